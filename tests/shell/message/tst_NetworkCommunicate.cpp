/*
 * Runs a NetworkCommunicate client against fake push and service servers and checks what it
 * requests, pulls, emits and logs. A typical test opens the stream, writes newline-ended JSON
 * lines into it, and then compares the pulls the fake recorded, in order, with an expected list.
 * Signal spies show which lists and messages the client handed on, and the captured log shows how
 * it reported failures. The environment and the log capture last for the whole run, while the
 * client is made by the tests and destroyed after each one. User data and the fake's records are
 * set again before each test, so counts of streams and pulls start from zero.
 */
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"
#include "shell/message/NetworkCommunicate.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

#include <memory>

using Zentrova::mainframe::network::NetworkCommunicate;
using Zentrova::network::config::NetworkConfig;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakePushServer;
using Zentrova::test::LogCapture;
using Zentrova::utils::HubnestHelp;

namespace {

// Distinctive values, so that searching the captured log for them shows whether a request was
// written out unmasked.
const QByteArray kToken = "tok-push-secret";
const QByteArray kAppKey = "key-push-secret";
const QString kUid = QStringLiteral("pushuser");
// The two pull methods. A cmd of 110000 leads to the first and 130000 to the second, and the first
// heartbeat on a stream leads to both, in this order.
const QByteArray kMessagePull("zentrova.message.pull");
const QByteArray kServiceNoPull("zentrova.serverno.pull");

// A reply body holding a single message, in which only the id varies.
QJsonArray OneMessage(quint64 id)
{
    return QJsonArray{FakePushServer::PushedMessage(id, 1, QStringLiteral("qx_official"), QStringLiteral("notice"),
                                                    QJsonObject{{"title", "t"}})};
}

// The client splits the stream at line feeds. Compact JSON contains no raw line break, so the one
// appended here ends exactly one message; indented output would fall apart into several broken
// lines.
QByteArray Line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// An address where nothing listens.
QString ClosedPortUrl()
{
    // Port 0 lets the system pick a free port. The number has to be read before close(), because
    // serverPort() returns 0 once the server has stopped listening.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/msgserverurl").arg(port);
}

// Changes the address in the ini file that the client's pulls go to. A test that uses this must
// put the fake's own address back, since the file is shared by the tests that follow.
void PointPullsAt(const QString &url)
{
    Zentrova::utils::IniSetting(NetworkConfig::GetConfigFilePath())
        .SetValue(QStringLiteral("apiserver"), QStringLiteral("msgserverurl"), url);
    // Dropped after the write, not before: an instance created in between could still hold the old
    // address.
    NetworkConfig::DestroyInstance();
}

} // namespace

// Lets FakeApiReply travel in a QVariant, which addColumn and QFETCH need for the rows of
// failedPulls. It has to stand outside the anonymous namespace, at global scope.
Q_DECLARE_METATYPE(FakeApiReply)

class tst_NetworkCommunicate : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the tests through these private slots. It calls initTestCase once, and init and
    // cleanup around every test and every data row. A slot ending in _data only supplies rows for
    // the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void emptyParameterMapGivesEmptyQuery();
    void signedQueryEncodesOnlyValuesThatWouldSplitTheForm();
    void streamRequestCarriesTheSignedMerchant();
    void withoutUserNoStreamIsOpened();
    void twoLinesInOneBlockAreHandledInOrder();
    void lineSplitOverTwoBlocksIsHandledOnce();
    void firstHeartbeatPullsBothLaterOnesNothing();
    void reconnectionPullsBothAgain();
    void heartbeatTimeSetsServerTime_data();
    void heartbeatTimeSetsServerTime();
    void notificationCmdChoosesThePull_data();
    void notificationCmdChoosesThePull();
    void otherProtocols();
    void pushedBodyGoesToPluginsOnly();
    void reconnectsComeThreeTimesShortThenLong();
    void loneLineFeedResetsTheReconnectCounter();
    void silentStreamIsEndedByTheWatchdog();
    void totalPullsMessagesAgain();
    void totalAfterServiceNumberPullPullsMessages();
    void nullBodyStopsTheFollowUp();
    void pullReplyIsLoggedByItsSizeOnly();
    void rejectedTimestampResyncsOnceThenStops();
    void failedPulls_data();
    void failedPulls();
    void unreachablePullServerLogsStatusZeroWithoutSecrets();
    void pullAskedForDuringAnotherWaitsForIt();
    void listsReachTheGuiThreadFromTheWorker();
    void stoppedClientNeitherReconnectsNorStartsAgain();

private:
    void StartClient();
    void OpenStream();
    QList<QByteArray> PullMethods() const;
    // The pulls made so far are exactly these, once they arrived and nothing followed for a moment.
    bool PullsAre(const QList<QByteArray> &expected);

    // Declared before m_client, so that at destruction the client goes first and its servers are
    // still there until then.
    std::unique_ptr<FakeNetworkEnvironment> m_env;
    std::unique_ptr<NetworkCommunicate> m_client;
    std::unique_ptr<LogCapture> m_log;
    // Borrowed from m_env and set in initTestCase; it must not be used after m_env is gone.
    FakePushServer *m_push = nullptr;
};

void tst_NetworkCommunicate::initTestCase()
{
    // Set up before the environment starts, so that the capture is in place for whatever is logged
    // from then on.
    m_log = std::make_unique<LogCapture>();
    QVERIFY(m_log->IsValid());
    m_env = std::make_unique<FakeNetworkEnvironment>();
    QVERIFY(m_env->Start());
    m_push = &m_env->PushServer();
    // A fixed answer for the time call; rejectedTimestampResyncsOnceThenStops expects this very
    // time back from HubnestHelp.
    m_env->ServiceServer().On("zentrova.server.time", FakeApiReply::Raw("2024-05-01 10:00:00"));
    HubnestHelp *hubnest = HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->SetAppKey(kAppKey);
    hubnest->SetUUID(QStringLiteral("uuid-push"));
}

// Sets the whole user again for each test, because withoutUserNoStreamIsOpened clears the uid of
// the shared user object. The model, vender id and sub-account flag come back in the stream
// request as "3", "7000000001" and "1".
void tst_NetworkCommunicate::init()
{
    auto *user = HubnestHelp::Instance()->GetCurrentUser();
    user->SetUid(kUid);
    user->SetAccessToken(kToken);
    user->SetModel(3);
    // Larger than 32 bits can hold (4294967295 at most), so a narrowed id would show up in the
    // request.
    user->SetVenderId(7000000001LL);
    user->SetSubAccount(true);
    m_push->Reset();
    m_env->ServiceServer().ClearCalls();
}

// The client goes first. If the stream ended while it was still running, it would take this for a
// lost connection and open another one.
void tst_NetworkCommunicate::cleanup()
{
    m_client.reset();
    if (m_push->HasOpenStream())
        m_push->EndStream();
}

void tst_NetworkCommunicate::StartClient()
{
    m_client = std::make_unique<NetworkCommunicate>();
    // Reconnection delays in milliseconds, the short one first. They are far enough apart for a
    // test to tell from the time between two streams which one was used.
    m_client->SetReconnectDelays(50, 1500);
    m_client->Start();
}

// Waits for the request to arrive and checks that the answer is still open, so that a push right
// after this has a stream to go into.
void tst_NetworkCommunicate::OpenStream()
{
    StartClient();
    QVERIFY(m_push->WaitForStreams(1));
    QVERIFY(m_push->HasOpenStream());
}

// The method names in the order the fake recorded the pulls, so comparing the list checks number,
// kind and order at once.
QList<QByteArray> tst_NetworkCommunicate::PullMethods() const
{
    QList<QByteArray> methods;
    for (const FakeApiCall &call : m_push->PullCalls())
        methods.append(call.Method());
    return methods;
}

bool tst_NetworkCommunicate::PullsAre(const QList<QByteArray> &expected)
{
    (void)QTest::qWaitFor([&] { return m_push->PullCalls().size() >= expected.size(); }, 5000);
    // Gives a surplus pull time to arrive. For an empty expected list the wait above ends at once,
    // as 0 >= 0, and this pause is then the whole time watched.
    QTest::qWait(200);
    if (PullMethods() == expected)
        return true;
    // QVERIFY around this call would report no more than "false", so the methods really seen are
    // printed here.
    qWarning() << "pulls:" << PullMethods();
    return false;
}

void tst_NetworkCommunicate::emptyParameterMapGivesEmptyQuery()
{
    // No parameters means no sign either: the result is empty, not a lone sign pair.
    QVERIFY(NetworkCommunicate::BuildSignedQuery({}).isEmpty());
}

void tst_NetworkCommunicate::signedQueryEncodesOnlyValuesThatWouldSplitTheForm()
{
    // Given out of order on purpose. QMap iterates by key, so both the signed text and the query
    // run a, b, c, d.
    const QMap<QString, QString> params{
        {"b", "x&y=1"}, {"a", "2024-05-01 10:00:00"}, {"c", "{\"k\":\"中\"}"}, {"d", "1+1%"}};
    const QByteArray query = NetworkCommunicate::BuildSignedQuery(params);
    const QByteArray secret = Zentrova::utils::KeySettings::Instance()->GetServiceSignConstant();
    // The signed text is the secret, then each key directly followed by its raw value, then the
    // secret again. Signing comes before encoding: b goes in as x&y=1, not as x%26y%3D1.
    const QByteArray signing = secret + "a2024-05-01 10:00:00bx&y=1c{\"k\":\"中\"}d1+1%" + secret;
    const QByteArray sign = QCryptographicHash::hash(signing, QCryptographicHash::Md5).toHex().toUpper();
    // Only &, =, + and % are escaped. The blank, colons, braces, quotes and the Chinese character
    // stay as they are, and sign is appended last, outside the key order.
    QCOMPARE(query, QByteArray("a=2024-05-01 10:00:00&b=x%26y%3D1&c={\"k\":\"中\"}&d=1%2B1%25&sign=") + sign);
}

void tst_NetworkCommunicate::streamRequestCarriesTheSignedMerchant()
{
    OpenStream();
    const FakePushServer::StreamCall call = m_push->StreamCalls().first();
    QVERIFY(call.signatureValid);
    // Comparing the complete key list makes a surplus parameter fail as well as a missing one.
    QCOMPARE(call.params.keys(), QList<QByteArray>({"assistant_id", "event_type", "model", "pin", "sign", "sub_pin",
                                                    "timestamp", "vender_id", "version"}));
    QCOMPARE(call.params.value("assistant_id"), QByteArray("uuid-push"));
    QCOMPARE(call.params.value("event_type"), QByteArray("1"));
    QCOMPARE(call.params.value("model"), QByteArray("3"));
    QCOMPARE(call.params.value("pin"), kUid.toUtf8());
    QCOMPARE(call.params.value("sub_pin"), QByteArray("1"));
    QCOMPARE(call.params.value("vender_id"), QByteArray("7000000001"));
    QVERIFY(QDateTime::fromString(QString::fromUtf8(call.params.value("timestamp")), "yyyy-MM-dd hh:mm:ss").isValid());
    QVERIFY(call.request.Header("Content-Type").startsWith("application/x-www-form-urlencoded"));
}

void tst_NetworkCommunicate::withoutUserNoStreamIsOpened()
{
    HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
    StartClient();
    // That nothing happens can only be seen by waiting; 200 ms is four times the short
    // reconnection delay.
    QTest::qWait(200);
    QVERIFY(m_push->StreamCalls().isEmpty());
    QVERIFY(m_log->Text().contains("no logged-in user"));
}

void tst_NetworkCommunicate::twoLinesInOneBlockAreHandledInOrder()
{
    OpenStream();
    // Both messages go out in one write, so the client must go on to the second line after
    // handling the first. The order of the pulls shows the order of handling.
    m_push->PushRaw(Line({{"protocol", 2}, {"cmd", 110000}}) + Line({{"protocol", 2}, {"cmd", 130000}}));
    QVERIFY(m_push->WaitForPulls(2));
    QCOMPARE(PullMethods(), QList<QByteArray>({kMessagePull, kServiceNoPull}));
}

void tst_NetworkCommunicate::lineSplitOverTwoBlocksIsHandledOnce()
{
    OpenStream();
    const QByteArray line = Line({{"protocol", 2}, {"cmd", 110000}});
    // QJsonObject writes its keys sorted, so the first 10 bytes are {"cmd":110 and the cut falls
    // inside the number. Parsing the piece too early would fail or see a wrong cmd.
    m_push->PushRaw(line.left(10));
    // Lets the first piece arrive alone; without the pause both pieces could reach the client as
    // one block.
    QTest::qWait(100);
    QVERIFY(m_push->PullCalls().isEmpty());
    m_push->PushRaw(line.mid(10));
    QVERIFY(PullsAre({kMessagePull}));
}

void tst_NetworkCommunicate::firstHeartbeatPullsBothLaterOnesNothing()
{
    OpenStream();
    m_push->Heartbeat(1400000000123);
    // The pulls of the first heartbeat must be in before the second one goes out, so that anything
    // further can be put down to the second.
    QVERIFY(m_push->WaitForPulls(2));
    m_push->Heartbeat(1400000001123);
    QVERIFY(PullsAre({kMessagePull, kServiceNoPull}));
    QVERIFY(m_log->Text().contains("[pushuser]第一次收到心跳后请求消息内容ParseMsg()"));
}

void tst_NetworkCommunicate::reconnectionPullsBothAgain()
{
    OpenStream();
    m_push->Heartbeat(1400000000123);
    QVERIFY(m_push->WaitForPulls(2));
    m_push->EndStream();
    QVERIFY(m_push->WaitForStreams(2));
    // WaitForStreams counts requests; the heartbeat also needs the new stream to be open.
    QVERIFY(QTest::qWaitFor([this] { return m_push->HasOpenStream(); }, 2000));
    // The same time as before, so the new pulls come from the stream being new, not from a changed
    // time.
    m_push->Heartbeat(1400000000123);
    QVERIFY(m_push->WaitForPulls(4));
    QCOMPARE(PullMethods(), QList<QByteArray>({kMessagePull, kServiceNoPull, kMessagePull, kServiceNoPull}));
}

// The time is in milliseconds and the signal carries whole seconds: 1400000000123 gives
// 1400000000. A time of 999 is less than one second and sets nothing, like a missing one. In the
// last row the protocol is text and still accepted, and 1400000000999 is cut down, not rounded up.
void tst_NetworkCommunicate::heartbeatTimeSetsServerTime_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("sets");
    QTest::newRow("milliseconds") << QByteArray("{\"protocol\":0,\"time\":1400000000123}") << true;
    QTest::newRow("below 1000") << QByteArray("{\"protocol\":0,\"time\":999}") << false;
    QTest::newRow("missing") << QByteArray("{\"protocol\":0}") << false;
    QTest::newRow("protocol as text") << QByteArray("{\"protocol\":\"0\",\"time\":1400000000999}") << true;
}

// A second heartbeat with another time follows, so that a line that sets
// nothing shows as the one value being the second one.
void tst_NetworkCommunicate::heartbeatTimeSetsServerTime()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, sets);
    OpenStream();
    QSignalSpy spy(m_client.get(), &NetworkCommunicate::SetServerTimeSignal);
    // Both lines go out as one block with the line under test first. Its own signal, if there is
    // one, is therefore the first the spy records.
    m_push->PushRaw(line + '\n' + Line({{"protocol", 0}, {"time", 1500000000000LL}}));
    QVERIFY(spy.wait());
    if (sets) {
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.first().first().toUInt(), 1400000000u);
    } else {
        QCOMPARE(spy.size(), 1);
    }
    QCOMPARE(spy.last().first().toUInt(), 1500000000u);
    // Dropping the last digit leaves room for a clock that runs on: 1500000000 to 1500000009 all
    // give 150000000.
    QCOMPARE(HubnestHelp::Instance()->GetServerTime().toSecsSinceEpoch() / 10, 150000000LL);
}

// The rows sit on the edges of the ranges: 110000 and 129999 pull messages, 130000 pulls service
// numbers, 109999 lies just below and pulls nothing. The column type is QJsonValue so that a cmd
// can also be text, as in "abc".
void tst_NetworkCommunicate::notificationCmdChoosesThePull_data()
{
    QTest::addColumn<QJsonValue>("cmd");
    QTest::addColumn<QList<QByteArray>>("pulls");
    const QList<QByteArray> none;
    QTest::newRow("110000") << QJsonValue(110000) << QList<QByteArray>{kMessagePull};
    QTest::newRow("129999") << QJsonValue(129999) << QList<QByteArray>{kMessagePull};
    QTest::newRow("130000") << QJsonValue(130000) << QList<QByteArray>{kServiceNoPull};
    QTest::newRow("109999") << QJsonValue(109999) << none;
    QTest::newRow("abc") << QJsonValue("abc") << none;
}

void tst_NetworkCommunicate::notificationCmdChoosesThePull()
{
    QFETCH(QJsonValue, cmd);
    QFETCH(QList<QByteArray>, pulls);
    OpenStream();
    m_push->Notify(cmd);
    QVERIFY(PullsAre(pulls));
}

void tst_NetworkCommunicate::otherProtocols()
{
    OpenStream();
    // Five lines in one block, handled in order. The last one lacks its cmd, and its log entry is
    // the one waited for, because once it is there the four before it have been handled too.
    m_push->PushRaw("{\"protocol\":1}\n{\"protocol\":4}\nnot json\n{\"cmd\":1}\n{\"protocol\":2}\n");
    QVERIFY(QTest::qWaitFor([this] { return m_log->Text().contains("非法消息，没有cmd字段，json:{\"protocol\":2}"); }, 5000));
    QVERIFY(PullsAre({}));
    const QByteArray log = m_log->Text();
    QVERIFY(log.contains("未知消息类型，protocol=4"));
    // Protocol 1 is known and needs no action, so unlike 4 it must leave no entry about an unknown
    // type.
    QVERIFY(!log.contains("未知消息类型，protocol=1"));
    QVERIFY(log.contains("消息解析失败，json:not json"));
    QVERIFY(log.contains("非法消息，json:{\"cmd\":1}"));
    QVERIFY(log.contains("非法消息，没有cmd字段，json:{\"protocol\":2}"));
}

// A body pushed on the stream itself reaches RecvOrderMessage alone. Pulled messages, by contrast,
// are sent through both signals, as totalPullsMessagesAgain shows.
void tst_NetworkCommunicate::pushedBodyGoesToPluginsOnly()
{
    OpenStream();
    QSignalSpy plugins(m_client.get(), &NetworkCommunicate::RecvOrderMessage);
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    m_push->PushBody(QJsonObject{{"orderId", 42}});
    QVERIFY(plugins.wait());
    QCOMPARE(plugins.first().first().toMap().value("orderId").toLongLong(), 42LL);
    // Also spins the event loop for 200 ms, which gives a wrongly sent list time to reach the spy
    // before it is counted.
    QVERIFY(PullsAre({}));
    QCOMPARE(library.size(), 0);
}

void tst_NetworkCommunicate::reconnectsComeThreeTimesShortThenLong()
{
    // Each stream ends at once without a byte.
    m_push->SetStreamAnswer(FakeHttpResponse::Text(QByteArray()));
    StartClient();
    // Six streams have five gaps between them, three short and two long: 3 * 50 + 2 * 1500 = 3150
    // ms, well inside the 6000 ms allowed.
    QVERIFY(m_push->WaitForStreams(6, 6000));
    const QList<FakePushServer::StreamCall> calls = m_push->StreamCalls();
    // The limits leave slack on both sides: a delay of 50 ms must stay under 1000, and one of 1500
    // must reach at least 1400.
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(calls.at(i).receivedMs - calls.at(i - 1).receivedMs < 1000, qPrintable(QString::number(i)));
    for (int i = 4; i <= 5; ++i)
        QVERIFY2(calls.at(i).receivedMs - calls.at(i - 1).receivedMs >= 1400, qPrintable(QString::number(i)));
}

void tst_NetworkCommunicate::loneLineFeedResetsTheReconnectCounter()
{
    OpenStream();
    // Uses up the three short reconnections. A fourth in a row would come after 1500 ms, too late
    // for the 1000 ms allowed further down.
    for (int ends = 1; ends <= 3; ++ends) {
        m_push->EndStream();
        QVERIFY(m_push->WaitForStreams(ends + 1, 1000));
    }
    QVERIFY(QTest::qWaitFor([this] { return m_push->HasOpenStream(); }, 1000));
    m_push->PushRaw("\n");
    // The line feed has to be read before the stream ends. It resets the counter but is no
    // message, so no pull may follow.
    QTest::qWait(100);
    QVERIFY(m_push->PullCalls().isEmpty());
    m_push->EndStream();
    // Stream 5 is the fourth reconnection; it arrives in time only because the counter started
    // again.
    QVERIFY(m_push->WaitForStreams(5, 1000));
}

// Builds the client by hand instead of through StartClient, because the watchdog time has to be
// set before Start. The server neither sends anything nor ends the stream, so a second request
// means that the client gave up the first: about 200 ms of silence plus the delay of 50 ms.
void tst_NetworkCommunicate::silentStreamIsEndedByTheWatchdog()
{
    m_client = std::make_unique<NetworkCommunicate>();
    m_client->SetReconnectDelays(50, 1500);
    m_client->SetStreamWatchdog(200);
    m_client->Start();
    QVERIFY(m_push->WaitForStreams(2, 2000));
}

void tst_NetworkCommunicate::totalPullsMessagesAgain()
{
    // Three replies with one message each. A single notification must fetch them all, because the
    // client pulls again as long as a reply says that more are waiting.
    for (quint64 id = 1; id <= 3; ++id)
        m_push->QueueMessages(kMessagePull, OneMessage(id));
    OpenStream();
    QSignalSpy plugins(m_client.get(), &NetworkCommunicate::RecvOrderMessage);
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    m_push->Notify(110000);
    QVERIFY(QTest::qWaitFor([&] { return library.size() == 3; }, 5000));
    QVERIFY(PullsAre({kMessagePull, kMessagePull, kMessagePull}));
    // One RecvOrderMessage for each message, and one list for each pull.
    QCOMPARE(plugins.size(), 3);
    QCOMPARE(library.first().first().toList().size(), 1);
    for (const FakeApiCall &call : m_push->PullCalls()) {
        QVERIFY(call.signatureValid);
        QCOMPARE(call.Param("access_token"), kToken);
        QCOMPARE(call.Param("app_key"), kAppKey);
        QCOMPARE(call.Param("v"), call.Method() == kMessagePull ? QByteArray("1.0") : QByteArray("2.0"));
        // The method's own parameters travel as one JSON object, apart from the common ones such
        // as v and app_key.
        QCOMPARE(call.paramJson, QByteArray("{\"assistant_id\":\"uuid-push\"}"));
        QVERIFY(!call.params.contains("platform") && !call.params.contains("format"));
    }
}

void tst_NetworkCommunicate::totalAfterServiceNumberPullPullsMessages()
{
    // The body is empty but the total is 2. The follow-up is a message pull, not a second service
    // number pull.
    m_push->QueueReply(kServiceNoPull, FakeApiReply::Json("{\"body\":[],\"total\":2}"));
    OpenStream();
    m_push->Notify(130000);
    QVERIFY(PullsAre({kServiceNoPull, kMessagePull}));
}

void tst_NetworkCommunicate::nullBodyStopsTheFollowUp()
{
    // The total alone would ask for another pull. A null body stops that, while the empty array in
    // the test above does not, and no list is sent on.
    m_push->QueueReply(kMessagePull, FakeApiReply::Json("{\"body\":null,\"total\":3}"));
    OpenStream();
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    m_push->Notify(110000);
    QVERIFY(PullsAre({kMessagePull}));
    QCOMPARE(library.size(), 0);
    QVERIFY(m_log->Text().contains("获取推送消息体为空"));
}

// The messages are the merchant's: the library logs how many came, not what they say.
void tst_NetworkCommunicate::pullReplyIsLoggedByItsSizeOnly()
{
    m_push->QueueMessages(kMessagePull,
                          QJsonArray{FakePushServer::PushedMessage(21, 1, QStringLiteral("qx_official"),
                                                                   QStringLiteral("notice"),
                                                                   QJsonObject{{"title", "机密的店铺通知"}})});
    OpenStream();
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    // One log serves all tests, so only the text added from here on counts. The offset is in
    // bytes, which is why the log is cut first and decoded afterwards.
    const int before = m_log->Text().size();
    m_push->Notify(110000);
    QVERIFY(library.wait(5000));
    const QString log = QString::fromUtf8(m_log->Text().mid(before));
    // Digits of any length, as the size depends on how the fake writes the reply.
    QVERIFY2(log.contains(QRegularExpression(QStringLiteral("\\[pushuser\\]获取消息内容OnGetMsgFinished\\(\\)：\\d+字节\n"))),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("机密的店铺通知")));
}

// The counter resets after the second rejection, so the third one re-synchronises again.
void tst_NetworkCommunicate::rejectedTimestampResyncsOnceThenStops()
{
    // The first notification uses two of these rejections: pull, time call, second pull, stop. The
    // next one meets the third rejection, calls for the time again, and its repeated pull is
    // accepted. That makes four pulls and two time calls.
    for (int i = 0; i < 3; ++i)
        m_push->QueueReply(kMessagePull, FakeApiReply::Error("1008", QStringLiteral("时间戳过期")));
    OpenStream();
    m_push->Notify(110000);
    QVERIFY(PullsAre({kMessagePull, kMessagePull}));
    QCOMPARE(m_env->ServiceServer().CallsOf("zentrova.server.time").size(), 1);
    // Compared to the minute, so that seconds passing since the time call do no harm.
    QCOMPARE(HubnestHelp::Instance()->GetServerTime().toString("yyyy-MM-dd hh:mm"), QString("2024-05-01 10:00"));
    m_push->Notify(110000);
    QVERIFY(PullsAre({kMessagePull, kMessagePull, kMessagePull, kMessagePull}));
    QCOMPARE(m_env->ServiceServer().CallsOf("zentrova.server.time").size(), 2);
    QVERIFY(m_log->Text().contains("获取推送消息失败，原因:时间戳过期"));
}

// Three ways to fail: an HTTP error status, a reply that is not JSON, and an error reply with its
// own message. In the last case the server's text must appear in the log.
void tst_NetworkCommunicate::failedPulls_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("status 500") << FakeApiReply::Raw("oops", 500)
                                << QByteArray("获取消息未知异常，Http State = 500 。");
    QTest::newRow("no json") << FakeApiReply::Raw("<html>") << QByteArray("获取推送消息失败");
    QTest::newRow("other error") << FakeApiReply::Error("17", QStringLiteral("签名错误"))
                                 << QByteArray("获取推送消息失败，原因:签名错误");
}

void tst_NetworkCommunicate::failedPulls()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QByteArray, logged);
    m_push->QueueReply(kMessagePull, reply);
    OpenStream();
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    m_push->Notify(110000);
    // None of these failures is retried, unlike the expired timestamp.
    QVERIFY(PullsAre({kMessagePull}));
    QVERIFY(QTest::qWaitFor([&] { return m_log->Text().contains(logged); }, 5000));
    QCOMPARE(library.size(), 0);
}

void tst_NetworkCommunicate::unreachablePullServerLogsStatusZeroWithoutSecrets()
{
    // Set before the client exists, so that it starts with the closed port.
    PointPullsAt(ClosedPortUrl());
    OpenStream();
    m_push->Notify(110000);
    const QByteArray logged("获取消息未知异常，Http State = 0 。");
    const bool seen = QTest::qWaitFor([&] { return m_log->Text().contains(logged); }, 5000);
    // Put back before the result is checked: a failing QVERIFY leaves the function at once, and
    // the tests after this one would then pull from the closed port.
    PointPullsAt(m_push->PullUrl());
    QVERIFY(seen);
    const QByteArray log = m_log->Text();
    QVERIFY(!log.contains(kToken));
    int requestLines = 0;
    for (const QByteArray &line : log.split('\n')) {
        if (!line.contains("/msgserverurl?") && !line.contains("/klserverurl?"))
            continue;
        ++requestLines;
        QVERIFY2(!line.contains(kAppKey), line.constData());
        QVERIFY2(line.contains("sign=***"), line.constData());
        // Applies just to lines that name an access_token, because the stream request has none
        // among its parameters.
        QVERIFY2(!line.contains("access_token") || line.contains("access_token=***"), line.constData());
    }
    // Makes sure that the loop has really looked at request lines; with none found its checks
    // would pass without having run.
    QVERIFY(requestLines >= 2);
    QVERIFY(log.contains("[pushuser] Request: "));
}

void tst_NetworkCommunicate::pullAskedForDuringAnotherWaitsForIt()
{
    m_push->QueueMessages(kMessagePull, OneMessage(9));
    // The checks below expect this reply at the first message pull and the queued message at the
    // second. The 300 ms keep the first pull busy while the two notifications arrive.
    m_push->QueueReply(kMessagePull, FakeApiReply::Json("{\"body\":[{\"slow\":1}],\"total\":0}").Delay(300));
    OpenStream();
    QSignalSpy library(m_client.get(), &NetworkCommunicate::SignalRecvOrderMsgs);
    m_push->Notify(110000);
    QVERIFY(m_push->WaitForPulls(1));
    m_push->Notify(130000);
    m_push->Notify(110000);
    QVERIFY(QTest::qWaitFor([&] { return library.size() == 3; }, 5000));
    QVERIFY(PullsAre({kMessagePull, kServiceNoPull, kMessagePull}));
    // The delayed list comes first. Had a later pull been sent alongside, its quicker reply would
    // have overtaken this one.
    QCOMPARE(library.first().first().toList().first().toMap().value("slow").toInt(), 1);
    QCOMPARE(library.last().first().toList().size(), 1);
}

void tst_NetworkCommunicate::listsReachTheGuiThreadFromTheWorker()
{
    m_push->QueueMessages(kMessagePull, OneMessage(5));
    QThread worker;
    // Has no parent, which moveToThread requires. It is deleted through deleteLater when the
    // worker finishes, so m_client stays empty in this test.
    auto *client = new NetworkCommunicate;
    client->SetReconnectDelays(50, 1500);
    client->moveToThread(&worker);
    connect(&worker, &QThread::started, client, &NetworkCommunicate::Start);
    connect(&worker, &QThread::finished, client, &QObject::deleteLater);
    QList<QThread *> threads;
    QList<int> sizes;
    // With this as the context object the lambda runs in the test's thread, although the signal is
    // emitted in the worker.
    connect(client, &NetworkCommunicate::SignalRecvOrderMsgs, this, [&](const QVariant &msgs) {
        threads.append(QThread::currentThread());
        sizes.append(msgs.toList().size());
    });
    worker.start();
    QVERIFY(m_push->WaitForStreams(1));
    QVERIFY(QTest::qWaitFor([this] { return m_push->HasOpenStream(); }, 2000));
    m_push->Heartbeat(1400000000123);
    QVERIFY(QTest::qWaitFor([&] { return threads.size() == 2; }, 5000));
    QCOMPARE(threads, QList<QThread *>({QThread::currentThread(), QThread::currentThread()}));
    // The first heartbeat pulls messages and then service numbers: one queued message, then an
    // empty list.
    QCOMPARE(sizes, QList<int>({1, 0}));
    worker.quit();
    // The thread must have ended before the QThread object goes out of scope at the end of this
    // function.
    QVERIFY(worker.wait(2000));
}

// The stream ends when stopped; a short reconnection delay would bring it
// back at once if the stop did not hold.
void tst_NetworkCommunicate::stoppedClientNeitherReconnectsNorStartsAgain()
{
    OpenStream();
    m_client->Stop();
    // Eight times the short delay of 50 ms, so a reconnection would have shown by now.
    QTest::qWait(400);
    m_client->Start();
    QTest::qWait(200);
    QCOMPARE(m_push->StreamCalls().size(), 1);
}

// Supplies a main() without a GUI application, as no widget is needed. The .moc is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_NetworkCommunicate)
#include "tst_NetworkCommunicate.moc"
