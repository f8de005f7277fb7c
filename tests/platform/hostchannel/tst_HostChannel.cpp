/*
 * Runs both ends of the host channel in one process: HostChannelServer with its HostLink on the
 * shell's side, HostChannel on the host's side, joined by a real local socket. A fresh server is
 * made for each test. Connect announces this process and window 77, opens the channel and returns
 * the server's link; the tests then send on one end and watch signals on the other. Both ends live
 * in the same thread, so Call has to let events run while it waits, or the link could not answer
 * it. The message tests need no connection and check encoding and decoding alone.
 */
#include "platform/hostchannel/HostChannel.h"
#include "platform/hostchannel/HostChannelServer.h"
#include "platform/hostchannel/HostLink.h"
#include "platform/hostchannel/HostMessage.h"
#include "platform/hostchannel/LocalFrame.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace Zentrova::hostchannel;

class tst_HostChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messagesSurviveTheFrame();
    void badPayloadsAreRefused_data();
    void badPayloadsAreRefused();
    void socketLivesInThePrivateFolder();

    void expectedHelloGetsTheSecrets();
    void helloIsRefused_data();
    void helloIsRefused();
    void secondHelloForTheWindowIsRefused();
    void oversizedFrameClosesTheLink();

    void callReturnsItsReplyWithTheOrigin();
    void otherFramesArriveWhileACallWaits();
    void nestedCallsAreMatchedById();
    void silentShellEndsTheCallAtTheTimeOut();
    void endOfTheLinkEndsTheCall();
    void loadResultReachesTheShell();

private:
    // Opens a host channel to the server as this process, for window 77.
    HostLink *Connect(HostChannel &channel);

    QTemporaryDir m_runtime;
    // Turns null when the server is deleted, so no stale pointer is left between tests.
    QPointer<HostChannelServer> m_server;
};

namespace {

const quint32 kWindow = 77;

// Take removes the frame from the buffer it is given. The empty buffer afterwards shows that the
// encoded length covers exactly one message with no bytes left over.
bool RoundTrip(const HostMessage &message, HostMessage &decoded)
{
    QByteArray buffer = message.Encode();
    QByteArray payload;
    bool bad = false;
    return LocalFrame::Take(buffer, payload, bad, kMaxHostFrame) && buffer.isEmpty()
           && HostMessage::Decode(payload, decoded);
}

} // namespace

// The sockets go into a folder of this run, removed when it ends.
void tst_HostChannel::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Has to be set before init creates the first server, which happens after this function.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void tst_HostChannel::init()
{
    // A new server per test keeps announcements and links of one test from reaching the next.
    m_server = new HostChannelServer;
    QVERIFY(m_server->Listen());
}

void tst_HostChannel::cleanup()
{
    delete m_server;
}

// Returns null when the channel does not open or the server reports no host in time, so callers
// check the result before use.
HostLink *tst_HostChannel::Connect(HostChannel &channel)
{
    QSignalSpy connected(m_server.data(), &HostChannelServer::hostConnected);
    // The announcement comes before Open because the server refuses a hello it was not told to
    // expect.
    m_server->ExpectHost(QCoreApplication::applicationPid(), kWindow);
    if (!channel.Open(m_server->SocketPath(), QCoreApplication::applicationPid(), kWindow, 2000))
        return nullptr;
    // wait counts only a signal emitted while it runs, so the hello has to be handled after Open
    // has returned.
    if (!connected.wait(2000))
        return nullptr;
    return connected.first().first().value<HostLink *>();
}

void tst_HostChannel::messagesSurviveTheFrame()
{
    HostMessage out;
    QVERIFY(RoundTrip(HostMessage::MakeHello(4321, 0x2a00007), out));
    QCOMPARE(out.GetType(), HostMessage::Hello);
    QCOMPARE(out.Pid(), qint64(4321));
    QCOMPARE(out.ParentWindow(), quint32(0x2a00007));

    // 0xffffffff is the largest window number and would turn into -1 if it passed through a signed
    // 32-bit integer. The result next to it really is signed.
    QVERIFY(RoundTrip(HostMessage::MakeLoadResult(0xffffffffu, -1), out));
    QCOMPARE(out.Window(), 0xffffffffu);
    QCOMPARE(out.Result(), -1);

    // The text is JSON inside a JSON payload, so its quotes must be escaped on the way out and
    // restored on the way in, with the Chinese characters intact.
    QVERIFY(RoundTrip(HostMessage::MakeCommand(9, QStringLiteral("{\"method\":\"店铺\"}"),
                                               QStringLiteral("http://127.0.0.1:8080")), out));
    QCOMPARE(out.CallId(), quint32(9));
    QCOMPARE(out.Text(), QStringLiteral("{\"method\":\"店铺\"}"));
    QCOMPARE(out.Origin(), QStringLiteral("http://127.0.0.1:8080"));

    QVERIFY(RoundTrip(
        HostMessage::MakeSecrets(QStringLiteral("a&b"), QStringLiteral("秘密"), QStringLiteral("http://h/?t=1")), out));
    QCOMPARE(out.Token(), QStringLiteral("a&b"));
    QCOMPARE(out.AppSecret(), QStringLiteral("秘密"));
    QCOMPARE(out.StartUrl(), QStringLiteral("http://h/?t=1"));

    // Id 0 is valid in a reply, where it marks one that answers no call; a command with id 0 is
    // refused.
    QVERIFY(RoundTrip(HostMessage::MakeReply(0, QStringLiteral("{\"callback\":\"f()\"}")), out));
    QCOMPARE(out.CallId(), quint32(0));

    QVERIFY(RoundTrip(HostMessage::MakeGeometry(QRect(10, 20, 800, 600)), out));
    QCOMPARE(out.Rect(), QRect(10, 20, 800, 600));
    QVERIFY(RoundTrip(HostMessage::MakeReanchor(), out));
    QCOMPARE(out.GetType(), HostMessage::Reanchor);
    QVERIFY(RoundTrip(HostMessage::MakeClose(), out));
    QCOMPARE(out.GetType(), HostMessage::Close);
}

void tst_HostChannel::badPayloadsAreRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    // The rows go from the outer shape inwards: no JSON, no object, no known type, then a member
    // that is missing, of the wrong kind or out of range.
    QTest::newRow("not json") << QByteArray("Close");
    QTest::newRow("array") << QByteArray("[\"Close\"]");
    QTest::newRow("no type") << QByteArray("{}");
    QTest::newRow("unknown type") << QByteArray("{\"type\":\"Paste\"}");
    QTest::newRow("missing member") << QByteArray("{\"type\":\"Reply\",\"id\":3}");
    QTest::newRow("text not a string") << QByteArray("{\"type\":\"Reply\",\"id\":3,\"text\":{}}");
    // 1.5 is a proper JSON number, so checking the kind of the member is not enough; the id must
    // also be whole.
    QTest::newRow("fractional id") << QByteArray("{\"type\":\"Reply\",\"id\":1.5,\"text\":\"\"}");
    QTest::newRow("command id 0") << QByteArray("{\"type\":\"Command\",\"id\":0,\"text\":\"\",\"origin\":\"\"}");
    QTest::newRow("result 2") << QByteArray("{\"type\":\"LoadResult\",\"window\":5,\"result\":2}");
    QTest::newRow("pid 0") << QByteArray("{\"type\":\"Hello\",\"pid\":0,\"parent\":5}");
    QTest::newRow("negative width")
        << QByteArray("{\"type\":\"Geometry\",\"x\":0,\"y\":0,\"width\":-1,\"height\":5}");
}

void tst_HostChannel::badPayloadsAreRefused()
{
    QFETCH(QByteArray, payload);
    // Starts as a valid Close, so finding Invalid afterwards shows that a failed Decode overwrites
    // the old message instead of leaving it to be acted on.
    HostMessage message = HostMessage::MakeClose();
    QVERIFY(!HostMessage::Decode(payload, message));
    QCOMPARE(message.GetType(), HostMessage::Invalid);
}

void tst_HostChannel::socketLivesInThePrivateFolder()
{
    const QFileInfo socket(m_server->SocketPath());
    QVERIFY(socket.exists());
    const QFileInfo folder(socket.absolutePath());
    // Masks out the owner's bits and expects nothing to remain: mode 0700 passes, while 0750
    // leaves group read and execute and fails.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
}

void tst_HostChannel::expectedHelloGetsTheSecrets()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QCOMPARE(link->Pid(), QCoreApplication::applicationPid());
    QCOMPARE(link->ParentWindow(), kWindow);
    QVERIFY(link->SendSecrets(QStringLiteral("tok&en"), QStringLiteral("app-secret"), QStringLiteral("http://h/?t=np")));
    // The secrets are already sent at this point; this wait lets the channel receive them before
    // its getters are read.
    QVERIFY(channel.WaitForSecrets(2000));
    QCOMPARE(channel.Token(), QStringLiteral("tok&en"));
    QCOMPARE(channel.AppSecret(), QStringLiteral("app-secret"));
    QCOMPARE(channel.StartUrl(), QStringLiteral("http://h/?t=np"));
}

void tst_HostChannel::helloIsRefused_data()
{
    QTest::addColumn<qint64>("expectedPid");
    QTest::addColumn<quint32>("expectedWindow");
    QTest::addColumn<qint64>("claimedPid");
    const qint64 self = QCoreApplication::applicationPid();
    // Pid 0 is this table's sign for making no announcement; the test then skips ExpectHost.
    QTest::newRow("not announced") << qint64(0) << kWindow << self;
    QTest::newRow("another window") << self << quint32(78) << self;
    // Announcement and claim agree with each other here, so only a comparison with the process
    // really at the other end of the socket can refuse the hello.
    QTest::newRow("claims another pid") << self + 1 << kWindow << self + 1;
}

void tst_HostChannel::helloIsRefused()
{
    QFETCH(qint64, expectedPid);
    QFETCH(quint32, expectedWindow);
    QFETCH(qint64, claimedPid);
    if (expectedPid > 0)
        m_server->ExpectHost(expectedPid, expectedWindow);
    QSignalSpy connected(m_server.data(), &HostChannelServer::hostConnected);
    HostChannel channel;
    QSignalSpy ended(&channel, &HostChannel::channelEnded);
    // Opening succeeds even for a host that will be refused. The refusal shows later, as the end
    // of the channel without hostConnected.
    QVERIFY(channel.Open(m_server->SocketPath(), claimedPid, kWindow, 2000));
    QVERIFY(ended.wait(2000));
    QCOMPARE(connected.count(), 0);
    QVERIFY(!channel.WaitForSecrets(100));
}

void tst_HostChannel::secondHelloForTheWindowIsRefused()
{
    HostChannel first;
    QVERIFY(Connect(first));
    // No second ExpectHost is made: one announcement admits one hello, and refusing the second
    // must leave the first channel open.
    HostChannel second;
    QSignalSpy ended(&second, &HostChannel::channelEnded);
    QVERIFY(second.Open(m_server->SocketPath(), QCoreApplication::applicationPid(), kWindow, 2000));
    QVERIFY(ended.wait(2000));
    QVERIFY(first.IsOpen());
}

void tst_HostChannel::oversizedFrameClosesTheLink()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QSignalSpy linkEnded(link, &HostLink::ended);
    // The shell refuses to send one, so the host must refuse one as well:
    // write the announcement by hand from the host's side.
    QLocalSocket raw;
    // Window 90 gives the raw socket a link of its own, beside the ordinary one for window 77.
    m_server->ExpectHost(QCoreApplication::applicationPid(), 90);
    QSignalSpy connected(m_server.data(), &HostChannelServer::hostConnected);
    raw.connectToServer(m_server->SocketPath());
    QVERIFY(raw.waitForConnected(2000));
    raw.write(HostMessage::MakeHello(QCoreApplication::applicationPid(), 90).Encode());
    QVERIFY(connected.wait(2000));
    auto *rawLink = connected.first().first().value<HostLink *>();
    QSignalSpy rawEnded(rawLink, &HostLink::ended);
    // Only the four-byte big-endian length is sent, one above the limit, and no payload follows.
    // The link must therefore end on the announced length, without waiting for the bytes.
    QByteArray huge(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(kMaxHostFrame + 1), huge.data());
    raw.write(huge);
    QVERIFY(rawEnded.wait(2000));
    // The text alone fills the limit, so the JSON around it pushes the frame over. SendReply fails
    // on the sending side and the link stays up.
    QVERIFY(!link->SendReply(1, QString(kMaxHostFrame, QLatin1Char('x'))));
    QCOMPARE(linkEnded.count(), 0);
}

void tst_HostChannel::callReturnsItsReplyWithTheOrigin()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QString origin;
    // Runs while Call below is waiting, in the same thread, so origin is set by the time Call
    // returns.
    connect(link, &HostLink::commandReceived, this, [&](quint32 id, const QString &text, const QString &from) {
        origin = from;
        link->SendReply(id, QStringLiteral("{\"result\":\"%1\"}").arg(text));
    });
    QCOMPARE(channel.Call(QStringLiteral("订单"), QStringLiteral("https://isv.example:8443")),
             QStringLiteral("{\"result\":\"订单\"}"));
    QCOMPARE(origin, QStringLiteral("https://isv.example:8443"));
}

void tst_HostChannel::otherFramesArriveWhileACallWaits()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QStringList seen;
    connect(&channel, &HostChannel::geometryRequested, this, [&](const QRect &r) {
        seen << QStringLiteral("geometry %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    });
    connect(&channel, &HostChannel::asyncReplyReceived, this, [&](const QString &t) { seen << t; });
    // Sends two frames that do not answer the call ahead of the one that does. Call must pass the
    // first two on as signals, in order, and return only on the reply with its own id.
    connect(link, &HostLink::commandReceived, this, [&](quint32 id, const QString &, const QString &) {
        link->SendGeometry(QRect(10, 20, 800, 600));
        link->SendReply(0, QStringLiteral("async"));
        link->SendReply(id, QStringLiteral("answer"));
    });
    QCOMPARE(channel.Call(QStringLiteral("cmd"), QString()), QStringLiteral("answer"));
    // Compared with no event loop run since Call returned, so both signals were delivered during
    // the wait.
    QCOMPARE(seen, QStringList({QStringLiteral("geometry 10,20 800x600"), QStringLiteral("async")}));
}

// The outer command is answered with an id 0 reply, whose signal arrives inside the outer Call and
// starts the inner one from there. The link then sends the outer reply before the inner. The inner
// Call must keep the outer reply for its owner and go on waiting for its own; only after it
// returns can the outer Call finish. Returning the first reply to arrive would swap the two
// answers.
void tst_HostChannel::nestedCallsAreMatchedById()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    quint32 outerId = 0;
    connect(link, &HostLink::commandReceived, this, [&](quint32 id, const QString &text, const QString &) {
        if (text == QLatin1String("outer")) {
            // Kept until the inner command arrives, which is when the outer call gets its answer.
            outerId = id;
            link->SendReply(0, QStringLiteral("call inner"));
            return;
        }
        // The outer reply comes first, while the inner call still waits.
        link->SendReply(outerId, QStringLiteral("outer reply"));
        link->SendReply(id, QStringLiteral("inner reply"));
    });
    QString inner;
    connect(&channel, &HostChannel::asyncReplyReceived, this,
            [&](const QString &) { inner = channel.Call(QStringLiteral("inner"), QString()); });
    QCOMPARE(channel.Call(QStringLiteral("outer"), QString()), QStringLiteral("outer reply"));
    QCOMPARE(inner, QStringLiteral("inner reply"));
}

void tst_HostChannel::silentShellEndsTheCallAtTheTimeOut()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QSignalSpy commands(link, &HostLink::commandReceived);
    channel.SetCallTimeout(300);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(channel.Call(QStringLiteral("cmd"), QString()), QString());
    // Allows 10 ms of timer rounding below the 300 set above.
    QVERIFY(clock.elapsed() >= 290);
    // The command did reach the link, so the empty answer comes from the silence. This record also
    // supplies the id of the abandoned call.
    QCOMPARE(commands.count(), 1);
    // A late reply for the abandoned call goes nowhere.
    link->SendReply(commands.first().first().toUInt(), QStringLiteral("late"));
    QSignalSpy async(&channel, &HostChannel::asyncReplyReceived);
    link->SendReply(0, QStringLiteral("next"));
    QVERIFY(async.wait(2000));
    // The late reply was sent first and travels ahead of this one. Had it been passed on as an
    // asynchronous reply, it would be the first entry.
    QCOMPARE(async.first().first().toString(), QStringLiteral("next"));
}

void tst_HostChannel::endOfTheLinkEndsTheCall()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QSignalSpy ended(&channel, &HostChannel::channelEnded);
    // The link is emitting commandReceived at this moment, so it must be deleted later from the
    // event loop and not within its own signal.
    connect(link, &HostLink::commandReceived, link, &QObject::deleteLater);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(channel.Call(QStringLiteral("cmd"), QString()), QString());
    QVERIFY(clock.elapsed() < 5000);
    // An empty answer is also what a time-out gives; the single channelEnded and the closed
    // channel tell the two cases apart.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!channel.IsOpen());
}

void tst_HostChannel::loadResultReachesTheShell()
{
    HostChannel channel;
    HostLink *link = Connect(channel);
    QVERIFY(link);
    QSignalSpy results(link, &HostLink::loadResultReceived);
    // The spy has to exist before the close request is sent, as signals emitted earlier are not
    // recorded.
    QSignalSpy close(&channel, &HostChannel::closeRequested);
    QVERIFY(channel.SendLoadResult(0x400005, 1));
    QVERIFY(results.wait(2000));
    QCOMPARE(results.first().at(0).toUInt(), 0x400005u);
    QCOMPARE(results.first().at(1).toInt(), 1);
    QVERIFY(link->SendClose());
    QVERIFY(close.wait(2000));
}

QTEST_GUILESS_MAIN(tst_HostChannel)
#include "tst_HostChannel.moc"
