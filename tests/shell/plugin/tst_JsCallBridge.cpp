/*
 * Tests how JsCallBridge answers the JSON commands of a plug-in page. The manager, the plug-in's
 * authorisation and the user's data are set up once; init then gives each test or data row a new
 * bridge with scripted dialogs and a sink that appends to m_replies. Call sends a command and
 * finds its reply by call id, and Result unwraps the JSON in it. Scripts for the page's callbacks
 * arrive in the same list under call id 0.
 */
#include "PluginManagerFixture.h"

#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/plugin/JsCallBridge.h"
#include "shell/plugin/JsCallUi.h"
#include "shell/plugin/PluginManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Zentrova::Plugin::JsCallBridge;
using Zentrova::Plugin::JsCallUi;
using Zentrova::Plugin::PluginManager;
using Zentrova::core::plugin::PluginInfo;
using Zentrova::test::PluginManagerFixture;

namespace {

const int kPluginId = 12;
const QString kPage = QStringLiteral("http://isv.example.com:8080/apps/12/index.html");
// Scheme, host and port of kPage. The two must change together, or the bridge refuses the default
// calls.
const QString kOrigin = QStringLiteral("http://isv.example.com:8080");
const QString kLoginFreePage = QStringLiteral("https://passport.zentrova.com/uc/nplogin?t=x&ReturnUrl=y");
// The quotes show whether the name is escaped properly on its way through the nested JSON.
const QString kShopName = QStringLiteral("橙岭\"小店\"");

} // namespace

// A callId of 0 marks text the bridge sent on its own account, such as a callback script. Call
// also returns 0 with empty text when it found no single reply.
struct Reply
{
    quint32 callId;
    QString text;
};

// What the merchant does in the dialogs, scripted; every question is counted.
class ScriptedUi : public JsCallUi
{
public:
    enum Outcome { Succeeds, Fails, Canceled };

    QString GetSaveFileName(const QString &caption, const QString &proposed, const QString &filter) override
    {
        // The arguments are joined with bars so that a test can compare a whole dialog call as one
        // string. The arg overload with several values fills them in one pass, so a percent sign
        // in a value is not taken for a placeholder.
        asked << QStringLiteral("save|%1|%2|%3").arg(caption, proposed, filter);
        return chosenPath;
    }
    QString GetOpenFileName(const QString &caption, const QString &proposed, const QString &filter) override
    {
        asked << QStringLiteral("open|%1|%2|%3").arg(caption, proposed, filter);
        return chosenPath;
    }
    void RunDownload(const QString &url, const QString &filePath, const DownloadFinished &finished,
                     const DownloadCanceled &canceled) override
    {
        asked << QStringLiteral("download|%1|%2").arg(url, filePath);
        // The outcome is reported before RunDownload returns, so the callback script lands in
        // m_replies ahead of the reply to the command itself. A failed download still passes on
        // the path; a cancelled one has none to pass.
        if (outcome == Canceled)
            canceled();
        else
            finished(outcome == Succeeds, filePath);
    }

    // Left empty, it plays a merchant who closes the dialog without choosing a file.
    QString chosenPath;
    Outcome outcome = Succeeds;
    QStringList asked;
};

namespace {

// Text that does not parse, or whose top level is no object, gives an empty object. A broken reply
// therefore shows up as a missing value in the comparisons.
QJsonObject Object(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

// The reply JSON inside a callback script "name(<JSON string literal>)".
QJsonObject CallbackArgument(const QString &script, const QString &name)
{
    if (!script.startsWith(name + QLatin1Char('(')) || !script.endsWith(QLatin1Char(')')))
        return QJsonObject();
    // Cuts off the name, the opening bracket and the closing one: for done("x"), 9 characters with
    // a name of 4, it takes 3 characters from position 5, which is "x" with its quotes.
    const QString literal = script.mid(name.size() + 1, script.size() - name.size() - 2);
    // QJsonDocument wants an array or object at the top, so the bare literal is wrapped in an
    // array. A script that passes two arguments gives two elements and is rejected.
    const QJsonArray wrapped = QJsonDocument::fromJson(('[' + literal + ']').toUtf8()).array();
    return wrapped.size() == 1 ? Object(wrapped.at(0).toString()) : QJsonObject();
}

// Builds a command with the right version and keys. A null params leaves the field out altogether,
// while "{}" sends an empty object. The values are filled in one pass, so percent codes in params,
// such as the %20 of the file dialog test, stay as they are.
QString Command(const QString &method, const QString &params, const QString &extra = QString())
{
    return QStringLiteral("{\"method\":\"%1\",%2\"version\":\"1.0\",\"appkey\":\"key-12\",\"appsecret\":\"secret-12\"%3}")
        .arg(method, params.isNull() ? QString() : QStringLiteral("\"params\":%1,").arg(params), extra);
}

} // namespace

// Qt Test runs the slots in the order they are declared. A slot ending in _data supplies the rows
// for the test of the same name, and init runs again before each row.
class tst_JsCallBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void userInfoAnswersTheUserAsJson();
    void refusedCommandsRunNothing_data();
    void refusedCommandsRunNothing();
    void loginFreePageMayCallToo();
    void pushedMessagesReachARegisteredPageWhileForwarding();
    void downloadOutcomeGoesToTheCallback_data();
    void downloadOutcomeGoesToTheCallback();
    void downloadWithoutATargetAnswers13();
    void fileDialogsAnswerThePathAsAString_data();
    void fileDialogsAnswerThePathAsAString();

private:
    Reply Call(const QString &text, const QString &origin = kOrigin);
    QJsonObject Result(const Reply &reply) const;

    PluginManagerFixture m_fixture;
    JsCallBridge *m_bridge = nullptr;
    ScriptedUi m_ui;
    QList<Reply> m_replies;
    // Raised before use, so the first call has id 1 and 0 stays free for callback scripts. It is
    // not reset between tests.
    quint32 m_lastCallId = 0;
};

void tst_JsCallBridge::initTestCase()
{
    QVERIFY(m_fixture.Start());
    PluginManager *manager = m_fixture.NewManager();
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.AddWebPlugin(kPluginId, 3, QStringLiteral("店铺装修"));
    // This token, not the user's own access token, is what get_user_info must return as tocken.
    m_fixture.Service().Authorise(kPluginId, QStringLiteral("tok-\"12\""));
    QString error;
    QVERIFY(manager->GetPluginInfo(kPluginId));
    QCOMPARE(manager->IsAuth(kPluginId, error), int(PluginManager::Authorised));
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    user->SetShopName(kShopName);
    user->SetUid(QStringLiteral("u-1"));
}

void tst_JsCallBridge::init()
{
    // Deleting the null pointer of the first round does nothing.
    delete m_bridge;
    m_bridge = new JsCallBridge;
    PluginInfo info;
    info.call_back_url = kPage;
    // The start address opens a second permitted origin beside that of the call-back address.
    info.start_url = kLoginFreePage;
    info.app_key = QStringLiteral("key-12");
    info.app_secret_key = QStringLiteral("secret-12");
    m_bridge->SetPlugin(kPluginId, info);
    m_bridge->SetUi(&m_ui);
    m_bridge->SetReplySink([this](quint32 callId, const QString &text) { m_replies.append({callId, text}); });
    m_replies.clear();
    // Assigning keeps the object's address, which the bridge already holds from SetUi, and
    // restores the defaults: no path, success, nothing asked.
    m_ui = ScriptedUi();
}

void tst_JsCallBridge::cleanupTestCase()
{
    delete m_bridge;
    // The manager's warning handler points into m_fixture, so the manager has to go while the
    // fixture still exists.
    PluginManager::DestroyInstance();
}

// Looks only at replies added while OnJsCall runs, so the bridge has to answer before returning.
// Callback scripts with id 0 are passed over. With no reply or several, the result is an empty
// Reply, which Result turns into an empty object, and the caller's comparison of the code fails.
Reply tst_JsCallBridge::Call(const QString &text, const QString &origin)
{
    const quint32 callId = ++m_lastCallId;
    const int before = m_replies.size();
    m_bridge->OnJsCall(callId, text, origin);
    int answers = 0;
    Reply answer{0, QString()};
    for (int i = before; i < m_replies.size(); ++i) {
        if (m_replies.at(i).callId == callId) {
            ++answers;
            answer = m_replies.at(i);
        }
    }
    // Exactly one reply per command, whatever became of it.
    if (answers != 1)
        qWarning("%d replies to call %u", answers, callId);
    return answers == 1 ? answer : Reply{0, QString()};
}

// The reply is JSON with the single key "result", whose value is a string that holds JSON again,
// so it is parsed twice. Any further key gives an empty object.
QJsonObject tst_JsCallBridge::Result(const Reply &reply) const
{
    const QJsonObject outer = Object(reply.text);
    if (outer.keys() != QStringList{QStringLiteral("result")})
        return QJsonObject();
    return Object(outer.value(QStringLiteral("result")).toString());
}

void tst_JsCallBridge::userInfoAnswersTheUserAsJson()
{
    const QJsonObject result = Result(Call(Command(QStringLiteral("get_user_info"), QStringLiteral("{}"))));
    QCOMPARE(result.value(QStringLiteral("method")).toString(), QStringLiteral("get_user_info"));
    QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    // Message text and key names are compared letter by letter, with the spelling the bridge
    // sends.
    QCOMPARE(result.value(QStringLiteral("msg")).toString(), QStringLiteral("excute method success"));
    const QJsonObject user = result.value(QStringLiteral("value")).toObject();
    QCOMPARE(user.value(QStringLiteral("nickname")).toString(), kShopName);
    QCOMPARE(user.value(QStringLiteral("assisantid")).toString(), QString::fromLatin1(PluginManagerFixture::ClientId));
    QCOMPARE(user.value(QStringLiteral("tocken")).toString(), QStringLiteral("tok-\"12\""));
    QCOMPARE(user.value(QStringLiteral("uid")).toString(), QStringLiteral("u-1"));
    QCOMPARE(user.value(QStringLiteral("from")).toString(), QStringLiteral("pc"));
    QCOMPARE(user.value(QStringLiteral("version")).toString(), QStringLiteral("4.2.1.0"));
}

// Most rows take a command that would be accepted and spoil one thing, so the expected code points
// to the check that refused it.
void tst_JsCallBridge::refusedCommandsRunNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("msg");
    const QString download = QStringLiteral("download_file");
    const QString user = QStringLiteral("get_user_info");
    // The null string leaves out the params field; the rows below with "{}" have it.
    QTest::newRow("no params") << Command(user, QString()) << kOrigin << 3 << "without this filed:params";
    QTest::newRow("version 2.0") << Command(user, "{}").replace("\"1.0\"", "\"2.0\"") << kOrigin << 1
                                 << "method is not exist";
    QTest::newRow("empty url") << Command(download, "{\"url\":\"\"}") << kOrigin << 11 << "url is empty";
    QTest::newRow("no url") << Command(download, "{}") << kOrigin << 10 << "no url field";
    // Neither host nor path has a dot here. The next row does have one, in its file name, so there
    // it is the scheme that must be refused.
    QTest::newRow("no dot") << Command(download, "{\"url\":\"http://localhost/file\"}") << kOrigin << 12
                            << "url is not invalid";
    QTest::newRow("not the web") << Command(download, "{\"url\":\"file:///etc/passwd.txt\"}") << kOrigin << 12
                                 << "url is not invalid";
    // The search text occurs only in the appkey value, so the secret stays right and code 18
    // cannot come from it.
    QTest::newRow("wrong appkey") << Command(user, "{}").replace("key-12", "key-13") << kOrigin << 18
                                  << "appkey invalid";
    QTest::newRow("wrong appsecret") << Command(user, "{}").replace("secret-12", "secret-13") << kOrigin << 19
                                     << "appsecret invalid";
    QTest::newRow("empty appkey") << Command(user, "{}").replace("key-12", "") << kOrigin << 18 << "appkey invalid";
    QTest::newRow("another origin") << Command(user, "{}") << QStringLiteral("http://evil.example.com:8080") << -1
                                    << "other reasons";
    // The same host without the port 8080 is a different origin.
    QTest::newRow("another port") << Command(user, "{}") << QStringLiteral("http://isv.example.com") << -1
                                  << "other reasons";
    QTest::newRow("no origin") << Command(user, "{}") << QString() << -1 << "other reasons";
    QTest::newRow("no json") << QStringLiteral("get_user_info") << kOrigin << 2 << "json is not invalid";
    QTest::newRow("unknown method") << Command(QStringLiteral("run_program"), "{}") << kOrigin << 1
                                    << "method is not exist";
    // The callback name is put in front of a bracket in a script, so anything but a name would run
    // as code. A dotted name such as page.onMsg is accepted in a later test.
    QTest::newRow("script as callback")
        << Command(QStringLiteral("reg_receive_msgs"), "{\"callback\":\"alert(1);f\"}") << kOrigin << -1
        << "other reasons";
    // The address is valid here, so only the space in the callback name can cause the refusal, and
    // it must come before the save dialog opens.
    QTest::newRow("script as download callback")
        << Command(download, "{\"url\":\"http://h.example/a.zip\",\"callback\":\"a b\"}") << kOrigin << -1
        << "other reasons";
}

void tst_JsCallBridge::refusedCommandsRunNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, origin);
    QFETCH(int, code);
    QFETCH(QString, msg);
    // With a path ready, a download let through by mistake would go on past the save dialog.
    m_ui.chosenPath = QStringLiteral("/tmp/never.zip");
    const QJsonObject result = Result(Call(text, origin));
    QCOMPARE(result.value(QStringLiteral("code")).toString(), QString::number(code));
    QCOMPARE(result.value(QStringLiteral("msg")).toString(), msg);
    QCOMPARE(result.value(QStringLiteral("value")).toString(), QString());
    // This matters for the download rows. The other commands open no dialog, so for them the code
    // and message are the proof.
    QVERIFY(m_ui.asked.isEmpty());
}

// Sends the origin of the start address, without its path and query, in place of the plug-in
// page's origin.
void tst_JsCallBridge::loginFreePageMayCallToo()
{
    const QJsonObject result = Result(Call(Command(QStringLiteral("get_user_info"), QStringLiteral("{}")),
                                           QStringLiteral("https://passport.zentrova.com")));
    QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
}

// A message needs both a registered callback and forwarding switched on. The test tries forwarding
// alone, then the callback alone, and expects silence both times; with both in place exactly one
// script arrives.
void tst_JsCallBridge::pushedMessagesReachARegisteredPageWhileForwarding()
{
    const QString pushed = QStringLiteral("{\"order\":\"单号\\\"1\\\"\",\"n\":2}");
    m_bridge->SetMsgForwarding(true);
    m_bridge->OnMsgReceived(pushed);
    QVERIFY(m_replies.isEmpty());
    const QJsonObject registered =
        Result(Call(Command(QStringLiteral("reg_receive_msgs"), QStringLiteral("{\"callback\":\"page.onMsg\"}"))));
    QCOMPARE(registered.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    // The registration's own reply is in the list and would upset the counts below.
    m_replies.clear();
    m_bridge->SetMsgForwarding(false);
    m_bridge->OnMsgReceived(pushed);
    QVERIFY(m_replies.isEmpty());
    m_bridge->SetMsgForwarding(true);
    m_bridge->OnMsgReceived(pushed);
    QCOMPARE(m_replies.size(), 1);
    QCOMPARE(m_replies.at(0).callId, 0u);
    const QString script = Object(m_replies.at(0).text).value(QStringLiteral("callback")).toString();
    const QJsonObject argument = CallbackArgument(script, QStringLiteral("page.onMsg"));
    // For pushed messages the method field holds the callback's name; for a download it holds the
    // command's name.
    QCOMPARE(argument.value(QStringLiteral("method")).toString(), QStringLiteral("page.onMsg"));
    QCOMPARE(argument.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    // A message that is itself JSON arrives as an object the page can use directly, not as text to
    // parse.
    const QJsonObject value = argument.value(QStringLiteral("value")).toObject();
    QCOMPARE(value.value(QStringLiteral("order")).toString(), QStringLiteral("单号\"1\""));
    // Text that is no JSON arrives as a string.
    m_replies.clear();
    // The quotes, bracket and semicolon must stay inside the string literal. If they ended it
    // early, CallbackArgument would find no valid argument and return an empty object.
    m_bridge->OnMsgReceived(QStringLiteral("新订单\"'); alert('x"));
    const QJsonObject plain =
        CallbackArgument(Object(m_replies.value(0).text).value(QStringLiteral("callback")).toString(),
                         QStringLiteral("page.onMsg"));
    QCOMPARE(plain.value(QStringLiteral("value")).toString(), QStringLiteral("新订单\"'); alert('x"));
}

void tst_JsCallBridge::downloadOutcomeGoesToTheCallback_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("hasPath");
    QTest::newRow("downloaded") << int(ScriptedUi::Succeeds) << 0 << true;
    QTest::newRow("failed") << int(ScriptedUi::Fails) << 14 << true;
    // No file results from a cancelled download, so the filepath key must be absent and not just
    // empty.
    QTest::newRow("cancelled") << int(ScriptedUi::Canceled) << 15 << false;
}

void tst_JsCallBridge::downloadOutcomeGoesToTheCallback()
{
    QFETCH(int, outcome);
    QFETCH(int, code);
    QFETCH(bool, hasPath);
    const QString url = QStringLiteral("https://dl.example.com/files/报表.tar.gz");
    m_ui.outcome = ScriptedUi::Outcome(outcome);
    m_ui.chosenPath = QStringLiteral("/tmp/报表\".tar.gz");
    const Reply reply = Call(Command(QStringLiteral("download_file"),
                                     QStringLiteral("{\"url\":\"%1\",\"callback\":\"done\"}").arg(url)));
    // The direct reply holds just an empty string, because the outcome goes to the callback.
    // Result would give an empty object for it, so the outer object is compared instead.
    QCOMPARE(Object(reply.text), QJsonObject({{QStringLiteral("result"), QString()}}));
    // The proposed name is the last part of the address, and the filter uses only the last suffix:
    // 报表.tar.gz gives gz.
    QCOMPARE(m_ui.asked.value(0), QStringLiteral("save|保存文件|报表.tar.gz|文件类型(*gz)"));
    // The callback script comes first and the reply second, since ScriptedUi reports the outcome
    // within the call.
    QCOMPARE(m_replies.size(), 2);
    QCOMPARE(m_replies.at(0).callId, 0u);
    const QJsonObject argument = CallbackArgument(
        Object(m_replies.at(0).text).value(QStringLiteral("callback")).toString(), QStringLiteral("done"));
    QCOMPARE(argument.value(QStringLiteral("method")).toString(), QStringLiteral("download_file"));
    QCOMPARE(argument.value(QStringLiteral("code")).toString(), QString::number(code));
    const QJsonObject value = argument.value(QStringLiteral("value")).toObject();
    QCOMPARE(value.value(QStringLiteral("url")).toString(), url);
    QCOMPARE(value.contains(QStringLiteral("filepath")), hasPath);
    if (hasPath)
        QCOMPARE(value.value(QStringLiteral("filepath")).toString(), m_ui.chosenPath);
}

// init left the chosen path empty, so the save dialog yields nothing. Without a callback, code 13
// comes back in the reply itself.
void tst_JsCallBridge::downloadWithoutATargetAnswers13()
{
    const QJsonObject result =
        Result(Call(Command(QStringLiteral("download_file"), QStringLiteral("{\"url\":\"http://h.example/a.zip\"}"))));
    QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("13"));
    // The one entry is the save dialog; a second would mean that a download was started.
    QCOMPARE(m_ui.asked.size(), 1);
}

void tst_JsCallBridge::fileDialogsAnswerThePathAsAString_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("save") << QStringLiteral("get_save_file") << QStringLiteral("save");
    QTest::newRow("open") << QStringLiteral("get_open_file") << QStringLiteral("open");
}

void tst_JsCallBridge::fileDialogsAnswerThePathAsAString()
{
    QFETCH(QString, method);
    QFETCH(QString, dialog);
    // Quote and backslash must survive both layers of JSON in the reply.
    m_ui.chosenPath = QStringLiteral("/tmp/a\"b\\c.xls");
    // Title and default name are percent-encoded UTF-8 and must reach the dialog decoded: a%20b
    // becomes "a b", and the title becomes 导出. The suffix is put in the filter's brackets as it
    // is.
    const QString params = QStringLiteral("{\"title\":\"%E5%AF%BC%E5%87%BA\",\"defaultname\":\"a%20b\",\"suffix\":\"*.xls\"}");
    const QJsonObject result = Result(Call(Command(method, params)));
    QCOMPARE(result.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    QCOMPARE(result.value(QStringLiteral("value")).toString(), m_ui.chosenPath);
    // Comparing the whole list also proves that no second dialog was opened.
    QCOMPARE(m_ui.asked, QStringList{dialog + QStringLiteral("|导出|a b|文件类型(*.xls)")});
}

// A core application is enough, as ScriptedUi takes the place of real dialogs. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(tst_JsCallBridge)
#include "tst_JsCallBridge.moc"
