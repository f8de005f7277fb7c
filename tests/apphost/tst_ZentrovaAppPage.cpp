/*
 * Runs a ZentrovaApp window against two local HTTP servers and a fake shell, and checks which URL
 * it loads, what a page gets back through JsInterface and how F12 treats the inspector. init()
 * builds servers, shell and channel in that order and fills the shared launch record. A test then
 * calls Open(), which creates the window and waits for its load result, and goes on through Eval()
 * and Navigate(). Outcomes are read from the page itself or from the requests and frames the fakes
 * recorded.
 */
#include "apphost/AppInfo.h"
#include "apphost/JsInterface.h"
#include "apphost/PluginPageUrl.h"
#include "apphost/QPluginWebView.h"
#include "apphost/ZentrovaApp.h"
#include "common/core/plugin/PluginInfo.h"
#include "platform/hostchannel/HostChannel.h"
#include "platform/hostchannel/HostLink.h"
#include "support/FakeHttpServer.h"
#include "support/FakeShellEnd.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QWebFrame>
#include <QWebInspector>
#include <QWebView>
#include <QtTest>

using Zentrova::core::plugin::PluginInfo;
using Zentrova::hostchannel::HostChannel;
using Zentrova::Plugin::AppInfo;
using Zentrova::Plugin::PluginPageUrl;
using Zentrova::Plugin::QPluginWebView;
using Zentrova::Plugin::ZentrovaApp;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::FakeShellEnd;

// The host's window in this process, with the shell's end of the channel and
// the plug-in's pages on fake servers; the embedding itself is the program
// test's business.
class tst_ZentrovaAppPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void signedQueryReachesThePageIntact();
    void loginFreeLoadsTheStartUrlUnsigned();
    void orderedUrlWins();
    void secondLoadSendsNoSecondResult();

    void commandCarriesItsOrigin();
    void resultReturnsAfterTheCallbackRan();
    void callbackOnlyReplyRuns();
    void unusableReplyGivesEmptyText_data();
    void unusableReplyGivesEmptyText();

    void otherOriginGetsNoCommandObject();
    void f12OpensHidesAndShowsTheInspector();
    void scriptBeginningAsABitmapRuns();

private:
    PluginInfo Plugin(const QString &path) const;
    // Opens the window for the plug-in and waits for its load result.
    bool Open(const PluginInfo &plugin);
    QVariant Eval(const QString &script) const;
    bool Navigate(const QUrl &url);

    FakeHttpServer *m_pages = nullptr;
    FakeHttpServer *m_otherPages = nullptr;
    FakeShellEnd *m_shell = nullptr;
    HostChannel *m_channel = nullptr;
    ZentrovaApp *m_window = nullptr;
};

namespace {

FakeHttpResponse Html(const QByteArray &body)
{
    return FakeHttpResponse::Html("<html><body>" + body + "</body></html>");
}

} // namespace

void tst_ZentrovaAppPage::init()
{
    m_pages = new FakeHttpServer;
    m_otherPages = new FakeHttpServer;
    // Two servers listening side by side give two different origins, which
    // otherOriginGetsNoCommandObject() relies on.
    QVERIFY(m_pages->Listen());
    QVERIFY(m_otherPages->Listen());
    for (const char *path : {"/app", "/app2", "/nplogin", "/ordered"})
        m_pages->Route("GET", QString::fromLatin1(path), Html(QByteArray("page ") + path));
    m_otherPages->Route("GET", QStringLiteral("/elsewhere"), Html("elsewhere"));

    m_shell = new FakeShellEnd;
    // The ampersand in the token would end the value early in a query string if it were left
    // unescaped; signedQueryReachesThePageIntact() looks for exactly that.
    m_shell->SetSecrets(QStringLiteral("a&b"), QStringLiteral("sec"));
    QVERIFY(m_shell->Start(false));
    // This process plays both ends, so its own pid is the one the shell expects and the one the
    // channel opens with.
    m_shell->ExpectHost(QCoreApplication::applicationPid());
    m_channel = new HostChannel;
    QVERIFY(m_channel->Open(m_shell->SocketPath(), QCoreApplication::applicationPid(), m_shell->ParentWindowId(),
                            5000));
    // The secrets have to be here before Token() is read below and before Plugin() reads
    // AppSecret().
    QVERIFY(m_channel->WaitForSecrets(5000));

    // The record belongs to a singleton that outlives a single test, so the fields are written
    // again each time. The uid and token come back in the signed query, so a change here also
    // changes what that test must expect.
    Zentrova::core::plugin::LaunchRecord *app = &AppInfo::Instance()->launch;
    app->uid = QStringLiteral("42");
    app->assistantId = QStringLiteral("{6f1c}");
    app->version = QStringLiteral("4.2.1.0");
    app->token = m_channel->Token();
}

void tst_ZentrovaAppPage::cleanup()
{
    // The window goes first because it was handed the channel. Its pointer is also cleared, since
    // only Open() sets it again: a test that ended before Open() would otherwise delete the old
    // window a second time.
    delete m_window;
    m_window = nullptr;
    delete m_channel;
    delete m_shell;
    delete m_pages;
    delete m_otherPages;
}

PluginInfo tst_ZentrovaAppPage::Plugin(const QString &path) const
{
    // Gives the plain signed case. Tests that need another start page change the returned copy
    // before passing it to Open().
    PluginInfo plugin;
    plugin.dev_type = PluginInfo::WebPlugin;
    plugin.call_back_url = m_pages->Url(path);
    plugin.app_secret_key = m_channel->AppSecret();
    return plugin;
}

bool tst_ZentrovaAppPage::Open(const PluginInfo &plugin)
{
    // Call this once per test, because cleanup() deletes only the window that m_window holds last.
    m_window = new ZentrovaApp(plugin, m_channel, 10000);
    // Only the frame's name is awaited, not its value. A test that cares about success compares
    // the whole frame, as with "LoadResult 1".
    return m_shell->WaitForFrame(QStringLiteral("LoadResult"));
}

QVariant tst_ZentrovaAppPage::Eval(const QString &script) const
{
    // Needs an open window. The script runs to its end before this returns, and a JavaScript
    // undefined comes back as a variant whose text is empty, so tests that must tell the two apart
    // check the type or use typeof.
    return m_window->PageView()->View()->page()->mainFrame()->evaluateJavaScript(script);
}

bool tst_ZentrovaAppPage::Navigate(const QUrl &url)
{
    // The spy is connected before load() so that an early finish is not missed.
    QSignalSpy loaded(m_window->PageView()->View(), &QWebView::loadFinished);
    m_window->PageView()->View()->load(url);
    // False on timeout as well as on a failed load; the short circuit keeps first() from being
    // called on an empty spy.
    return loaded.wait(10000) && loaded.first().first().toBool();
}

void tst_ZentrovaAppPage::signedQueryReachesThePageIntact()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    QCOMPARE(m_shell->Frames(), QStringList{QStringLiteral("LoadResult 1")});
    const QUrlQuery query = m_pages->RequestsTo(QStringLiteral("/app")).first().query;
    // Full decoding is needed here: the default form keeps an escaped ampersand as %26, so the
    // value would read "a%26b".
    QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("a&b"));
    QCOMPARE(query.queryItemValue(QStringLiteral("uid")), QStringLiteral("42"));
    QCOMPARE(query.queryItemValue(QStringLiteral("paramcount")), QStringLiteral("5"));
    QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("pc"));
    // Compared with literal text rather than a value computed here, so a change in how the query
    // is signed shows up as a failure.
    QCOMPARE(query.queryItemValue(QStringLiteral("sign")), QStringLiteral("FE56F59FC101AAE3AA2C3E9C74FA79AA"));
    QVERIFY(m_window->isVisible());
}

void tst_ZentrovaAppPage::loginFreeLoadsTheStartUrlUnsigned()
{
    PluginInfo plugin = Plugin(QStringLiteral("/app"));
    // With the flag set, start_url is loaded in place of call_back_url. The query must arrive as
    // just "t=T1", with none of the signed parameters added.
    plugin.nplogin_flag = true;
    plugin.start_url = m_pages->Url(QStringLiteral("/nplogin?t=T1"));
    QVERIFY(Open(plugin));
    QCOMPARE(m_pages->RequestsTo(QStringLiteral("/app")).size(), 0);
    const QList<Zentrova::test::FakeHttpRequest> requests = m_pages->RequestsTo(QStringLiteral("/nplogin"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().query.toString(), QStringLiteral("t=T1"));
}

void tst_ZentrovaAppPage::orderedUrlWins()
{
    PluginInfo plugin = Plugin(QStringLiteral("/app"));
    // The login-free settings are filled in too, so the test shows that ordered_url outranks both
    // other addresses.
    plugin.nplogin_flag = true;
    plugin.start_url = m_pages->Url(QStringLiteral("/nplogin"));
    plugin.ordered_url = m_pages->Url(QStringLiteral("/ordered?keep=1"));
    QVERIFY(Open(plugin));
    // Counting all requests, not only those to one path, shows that neither /app nor /nplogin was
    // fetched on the way.
    QCOMPARE(m_pages->Requests().size(), 1);
    QCOMPARE(m_pages->Requests().first().path, QStringLiteral("/ordered"));
    QCOMPARE(m_pages->Requests().first().query.toString(), QStringLiteral("keep=1"));
}

void tst_ZentrovaAppPage::secondLoadSendsNoSecondResult()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    QVERIFY(Navigate(m_pages->Url(QStringLiteral("/app2"))));
    // An absent frame can't be waited for, so a second result gets a little time to arrive before
    // the count.
    QTest::qWait(100);
    QCOMPARE(m_shell->CountFrames(QStringLiteral("LoadResult")), 1);
}

void tst_ZentrovaAppPage::commandCarriesItsOrigin()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    // The reply is registered under the method name, while the page sends the whole JSON text. Of
    // the reply, the page gets back only the "result" member.
    m_shell->SetReply(QStringLiteral("get_user_info"), QStringLiteral("{\"result\":\"ok\"}"));
    QCOMPARE(Eval(QStringLiteral("JsInterface.tzCallCmd('{\"method\":\"get_user_info\"}')")).toString(),
             QStringLiteral("ok"));
    // The origin is taken from the server's own URL, so the test needs no knowledge of its port.
    QVERIFY(m_shell->Frames().contains(QStringLiteral("Command {\"method\":\"get_user_info\"} @ %1")
                                           .arg(PluginPageUrl::OriginOf(QUrl(m_pages->Url())))));
}

void tst_ZentrovaAppPage::resultReturnsAfterTheCallbackRan()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    // The first reply carries both a result and a callback, and the callback issues a command of
    // its own while the first call is still under way. This covers re-entry as well as order.
    m_shell->SetReply(QStringLiteral("first"),
                      QStringLiteral("{\"result\":\"R1\",\"callback\":\"window.cbRan = JsInterface.tzCallCmd('nested');\"}"));
    m_shell->SetReply(QStringLiteral("nested"), QStringLiteral("{\"result\":\"N1\"}"));
    // JavaScript evaluates the sum from left to right, so cbRan is read once the first call has
    // returned. Had the callback run later, the text would be "R1|undefined" instead of "R1|N1".
    QCOMPARE(Eval(QStringLiteral("JsInterface.tzCallCmd('first') + '|' + window.cbRan")).toString(),
             QStringLiteral("R1|N1"));
}

void tst_ZentrovaAppPage::callbackOnlyReplyRuns()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    // The page has no command waiting, so this reply is a pure push: its callback must run without
    // a result to return. The Chinese text checks that non-ASCII characters survive the trip.
    QVERIFY(m_shell->Link()->SendReply(0, QStringLiteral("{\"callback\":\"window.pushed = '新订单';\"}")));
    QTRY_COMPARE(Eval(QStringLiteral("window.pushed")).toString(), QStringLiteral("新订单"));
}

void tst_ZentrovaAppPage::unusableReplyGivesEmptyText_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("not json") << "result: done";
    QTest::newRow("no result") << "{\"code\":0}";
    // An empty text marks the row for which no reply is registered, so the call has to run into
    // its timeout.
    QTest::newRow("silent shell") << "";
}

void tst_ZentrovaAppPage::unusableReplyGivesEmptyText()
{
    QFETCH(QString, reply);
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    if (!reply.isEmpty())
        m_shell->SetReply(QStringLiteral("cmd"), reply);
    // The shortened timeout keeps the silent row from holding up the run.
    m_channel->SetCallTimeout(400);
    const QVariant result = Eval(QStringLiteral("JsInterface.tzCallCmd('cmd')"));
    // The type is checked first because undefined would also convert to an empty text; the page
    // must get a real string.
    QCOMPARE(result.type(), QVariant::String);
    QCOMPARE(result.toString(), QString());
}

void tst_ZentrovaAppPage::otherOriginGetsNoCommandObject()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    QCOMPARE(Eval(QStringLiteral("typeof JsInterface")).toString(), QStringLiteral("object"));
    // Kept to compare after the round trip through the other origin.
    const Zentrova::Plugin::JsInterface *first = m_window->PageView()->CommandObject();
    QVERIFY(first);

    QVERIFY(Navigate(m_otherPages->Url(QStringLiteral("/elsewhere"))));
    // typeof yields "undefined" for a name that does not exist, where using the name directly
    // would throw.
    QCOMPARE(Eval(QStringLiteral("typeof JsInterface")).toString(), QStringLiteral("undefined"));

    QVERIFY(Navigate(m_pages->Url(QStringLiteral("/app2"))));
    QCOMPARE(Eval(QStringLiteral("typeof JsInterface")).toString(), QStringLiteral("object"));
    // Coming back to the plug-in's origin exposes the same object again instead of making a new
    // one.
    QCOMPARE(m_window->PageView()->CommandObject(), first);
}

void tst_ZentrovaAppPage::f12OpensHidesAndShowsTheInspector()
{
    QVERIFY(Open(Plugin(QStringLiteral("/app"))));
    m_window->resize(800, 600);
    m_window->activateWindow();
    // Qt matches window shortcuts only in the active window, so activation is awaited before any
    // key is sent.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QPluginWebView *page = m_window->PageView();
    // The inspector is created on demand: there is none until the first F12.
    QVERIFY(!page->Inspector());

    QTest::keyClick(page->View(), Qt::Key_F12);
    QVERIFY(page->Inspector());
    QTRY_VERIFY(page->Inspector()->isVisible());
    // Opening the inspector puts it in a vertical splitter with the page, the page on top at index
    // 0 and the inspector below at index 1.
    auto *splitter = qobject_cast<QSplitter *>(page->Inspector()->parentWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->indexOf(page->View()), 0);
    QCOMPARE(splitter->indexOf(page->Inspector()), 1);

    // Later presses only toggle visibility. The inspector stays in existence while hidden, so it
    // can still be asked for its state.
    QTest::keyClick(page->View(), Qt::Key_F12);
    QVERIFY(!page->Inspector()->isVisible());
    QTest::keyClick(page->View(), Qt::Key_F12);
    QVERIFY(page->Inspector()->isVisible());
}

// A map library's script begins "BM" as a bitmap does: the page asked for a
// script, so it runs.
void tst_ZentrovaAppPage::scriptBeginningAsABitmapRuns()
{
    m_pages->Route("GET", QStringLiteral("/map"), Html("<script src=\"/bmap.js\"></script>"));
    m_pages->Route("GET", QStringLiteral("/bmap.js"),
                   FakeHttpResponse::Text("BMapReady = 1;").SetHeader("Content-Type", "application/javascript"));
    QVERIFY(Open(Plugin(QStringLiteral("/map"))));
    // An unset variable converts to 0, so 1 can only mean that the script ran.
    QTRY_COMPARE(Eval(QStringLiteral("window.BMapReady")).toInt(), 1);
}

QTEST_MAIN(tst_ZentrovaAppPage)
#include "tst_ZentrovaAppPage.moc"
