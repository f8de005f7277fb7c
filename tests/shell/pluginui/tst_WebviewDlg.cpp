/*
 * Tests the dialog that shows a web page under its own title bar, using real pages from two local
 * HTTP servers. The servers stand for two origins: one serves the shell's own pages, the other a
 * foreign page reached by a redirect. Most tests load a page, run script in it or send mouse
 * events, then look at the view's address, the script object and the addresses passed to the
 * desktop. The desktop's URL handlers are replaced for the whole run by a catcher, whose list is
 * emptied before each test.
 */
#include "shell/pluginui/JsCallFuntions.h"
#include "shell/pluginui/QSubWindowTitleBar.h"
#include "shell/pluginui/WebviewDlg.h"
#include "support/FakeHttpServer.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

using Zentrova::Plugin::JsCallFuntions;
using Zentrova::Plugin::QSubWindowTitleBar;
using Zentrova::Plugin::WebviewDlg;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

const int kLoadMs = 10000;

// The body is inserted as raw HTML, so markup in it takes effect, and the page is sent as UTF-8.
FakeHttpResponse Page(const QString &body)
{
    return FakeHttpResponse::Html(QStringLiteral("<html><body>%1</body></html>").arg(body).toUtf8());
}

// The script runs to its end before this returns, and the result is turned into text. Slots that
// the script calls have therefore already run when the caller makes its checks.
QString Evaluate(WebviewDlg &dialog, const QString &script)
{
    return dialog.GetWebView()->page()->mainFrame()->evaluateJavaScript(script).toString();
}

// The spy is set up before the load begins, so a quick finish is not missed. False covers both a
// timeout and a finish that reports failure.
bool LoadAndWait(WebviewDlg &dialog, const QString &url)
{
    QSignalSpy loaded(dialog.GetWebView(), &QWebView::loadFinished);
    dialog.LoadUrl(url);
    return loaded.wait(kLoadMs) && loaded.first().first().toBool();
}

} // namespace

// Stands in for the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Called by name through QDesktopServices, so it has to remain a slot that takes a QUrl, and
    // its name has to match the string passed to setUrlHandler().
    void Open(const QUrl &url) { opened << url; }
};

class tst_WebviewDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sizeFallsBackToThreeHundred_data();
    void sizeFallsBackToThreeHundred();
    void titleBarAboveTheView();
    void scriptObjectStaysTheSameAcrossPages();
    void payOutLinkOpensOnlyWebAddresses_data();
    void payOutLinkOpensOnlyWebAddresses();
    void pageOfAnotherOriginGetsNoScriptObject();
    void delegatedLinkDoesNotNavigate();
    void dragByTheTitleMovesTheDialog();
    void closeButtonClosesTheDialog();

private:
    // Both servers run side by side on different ports, and a different port is enough to make a
    // different origin.
    FakeHttpServer m_ours;
    FakeHttpServer m_other;
    UrlCatcher m_browser;
};

void tst_WebviewDlg::initTestCase()
{
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    QVERIFY(m_ours.Listen());
    QVERIFY(m_other.Listen());
    m_ours.Route("GET", QStringLiteral("/help"),
                 Page(QStringLiteral("<a id=\"next\" href=\"/help/2\">下一页</a>")));
    m_ours.Route("GET", QStringLiteral("/help/2"), Page(QStringLiteral("第二页")));
    // The request starts at our own server and ends on the other one, so the address asked for and
    // the page shown differ in origin.
    m_ours.Route("GET", QStringLiteral("/away"), FakeHttpResponse::Redirect(m_other.Url(QStringLiteral("/page"))));
    m_other.Route("GET", QStringLiteral("/page"), Page(QStringLiteral("别人的页面")));
    // The file and ftp schemes are caught too. If the dialog wrongly opened such an address, it
    // would show up in the list instead of starting a program on the desktop.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "Open");
}

void tst_WebviewDlg::init()
{
    m_browser.opened.clear();
}

void tst_WebviewDlg::cleanupTestCase()
{
    // The handlers apply to the whole process and point to a member of this object, so they are
    // taken out before it is destroyed.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_WebviewDlg::sizeFallsBackToThreeHundred_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("size");
    // One bad side replaces both: 500 by -1 gives 300 by 300, not 500 by 300.
    QTest::newRow("zero width") << QSize(0, 200) << QSize(300, 300);
    QTest::newRow("negative height") << QSize(500, -1) << QSize(300, 300);
    QTest::newRow("help page") << QSize(600, 450) << QSize(600, 450);
}

void tst_WebviewDlg::sizeFallsBackToThreeHundred()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, size);
    WebviewDlg dialog;
    dialog.SetDlgSize(asked.width(), asked.height());
    QCOMPARE(dialog.size(), size);
}

void tst_WebviewDlg::titleBarAboveTheView()
{
    WebviewDlg dialog;
    dialog.SetTitle(QStringLiteral("帮助反馈"));
    dialog.SetTitleButtons(Qt::WindowCloseButtonHint);
    dialog.SetDlgSize(600, 450);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *bar = dialog.findChild<QSubWindowTitleBar *>();
    QVERIFY(bar);
    QVERIFY(bar->geometry().top() < dialog.GetWebView()->geometry().top());
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.GetWebView()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(dialog.GetWebView()->settings()->testAttribute(QWebSettings::LocalStorageEnabled));
    // No page has been loaded, so there is no script object yet.
    QVERIFY(!dialog.GetScriptObject());
}

void tst_WebviewDlg::scriptObjectStaysTheSameAcrossPages()
{
    WebviewDlg dialog;
    QVERIFY(LoadAndWait(dialog, m_ours.Url(QStringLiteral("/help"))));
    // The page's window object comes with its first script.
    QCOMPARE(Evaluate(dialog, QStringLiteral("typeof JsCallFuntions.PayOutLink")), QStringLiteral("function"));
    JsCallFuntions *first = dialog.GetScriptObject();
    QVERIFY(first);

    // A new spy, because the load finished by LoadAndWait() was recorded by one that no longer
    // exists.
    QSignalSpy loaded(dialog.GetWebView(), &QWebView::loadFinished);
    Evaluate(dialog, QStringLiteral("document.getElementById('next').click()"));
    QVERIFY(loaded.wait(kLoadMs));

    QCOMPARE(dialog.GetWebView()->url(), QUrl(m_ours.Url(QStringLiteral("/help/2"))));
    // A new page starts with a fresh script window, so the object has to be offered to it again.
    // The pointer must be unchanged while the function is still reachable from the second page.
    QCOMPARE(dialog.GetScriptObject(), first);
    QCOMPARE(Evaluate(dialog, QStringLiteral("typeof JsCallFuntions.PayOutLink")), QStringLiteral("function"));
}

void tst_WebviewDlg::payOutLinkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << QStringLiteral("http://shop.example/pay?id=1") << true;
    QTest::newRow("https") << QStringLiteral("https://shop.example/pay") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://shop.example/x") << false;
    // The scheme is an allowed one but the address names no host, so checking the scheme alone
    // would let it through.
    QTest::newRow("no host") << QStringLiteral("http:pay") << false;
}

void tst_WebviewDlg::payOutLinkOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    WebviewDlg dialog;
    QVERIFY(LoadAndWait(dialog, m_ours.Url(QStringLiteral("/help"))));
    const QUrl before = dialog.GetWebView()->url();

    // The address is put between single quotes in the script, so a table row must not contain one.
    Evaluate(dialog, QStringLiteral("JsCallFuntions.PayOutLink('%1')").arg(address));

    QCOMPARE(m_browser.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
    // Whether or not the link was opened outside, the dialog itself stays on its page.
    QCOMPARE(dialog.GetWebView()->url(), before);
}

void tst_WebviewDlg::pageOfAnotherOriginGetsNoScriptObject()
{
    WebviewDlg dialog;
    QVERIFY(LoadAndWait(dialog, m_ours.Url(QStringLiteral("/away"))));

    QCOMPARE(dialog.GetWebView()->url(), QUrl(m_other.Url(QStringLiteral("/page"))));
    // In script, typeof on a name that does not exist gives "undefined" instead of an error, so
    // the check works without the object.
    QCOMPARE(Evaluate(dialog, QStringLiteral("typeof JsCallFuntions")), QStringLiteral("undefined"));
    QVERIFY(!dialog.GetScriptObject());
}

void tst_WebviewDlg::delegatedLinkDoesNotNavigate()
{
    WebviewDlg dialog;
    // Chosen before the page is loaded. The dialog is also shown at a fixed size, since the click
    // needs a link that has been laid out.
    dialog.DelegateAllLinks();
    dialog.SetDlgSize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(LoadAndWait(dialog, m_ours.Url(QStringLiteral("/help"))));
    QSignalSpy clicked(dialog.GetWebView()->page(), &QWebPage::linkClicked);
    // Cleared after the page has loaded, so a later request can only stem from the click.
    m_ours.ClearRequests();
    // The rectangle is in page coordinates. They serve as view coordinates here because the page
    // has not been scrolled.
    const QRect link = dialog.GetWebView()->page()->mainFrame()->findFirstElement(QStringLiteral("#next")).geometry();
    QVERIFY(!link.isEmpty());

    QTest::mouseClick(dialog.GetWebView(), Qt::LeftButton, Qt::NoModifier, link.center());

    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toUrl(), QUrl(m_ours.Url(QStringLiteral("/help/2"))));
    QCOMPARE(dialog.GetWebView()->url(), QUrl(m_ours.Url(QStringLiteral("/help"))));
    // A quiet view is not proof enough, so the server is also asked whether the target was
    // fetched.
    QVERIFY(m_ours.RequestsTo(QStringLiteral("/help/2")).isEmpty());
}

void tst_WebviewDlg::dragByTheTitleMovesTheDialog()
{
    WebviewDlg dialog;
    dialog.SetDlgSize(400, 300);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint grip = dialog.findChild<QSubWindowTitleBar *>()->geometry().center();
    const QPoint start = dialog.mapToGlobal(grip);
    // Taken from the frame, because pos() counts from the frame's corner as well.
    const QPoint origin = dialog.frameGeometry().topLeft();

    // The events go straight to the dialog and not to the title bar, so their local points are in
    // dialog coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, grip, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(40, 25), start + QPoint(40, 25), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grip, start + QPoint(40, 25), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&dialog, &release);
    // The same move is sent once more after the release, and the dialog must still end up shifted
    // by exactly 40 and 25.
    QApplication::sendEvent(&dialog, &move);

    QCOMPARE(dialog.pos(), origin + QPoint(40, 25));
}

// As the home page has it: the dialog has a parent, so its title bar speaks.
void tst_WebviewDlg::closeButtonClosesTheDialog()
{
    // Declared before the dialog, so the dialog is destroyed first and leaves its parent. In the
    // other order the parent would try to delete an object that lives on the stack.
    QWidget home;
    WebviewDlg dialog(&home);
    dialog.SetTitleButtons(Qt::WindowCloseButtonHint);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The button is found by its object name. click() runs the connected slots before it returns,
    // so visibility can be checked right away.
    dialog.findChild<QPushButton *>(QStringLiteral("CloseBtn"))->click();

    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_WebviewDlg)

#include "tst_WebviewDlg.moc"
