/*
 * Talks to a listening ShellLocalServer through a real local socket, with client and server in the
 * same thread. Each message is a frame, a four-byte big-endian length followed by the command;
 * "quit" is answered with "ok" and raises quitRequested, other commands get "unknown". Exchange()
 * does the client side for the tests, and initTestCase() has to start the server first.
 */
#include "platform/hostchannel/LocalFrame.h"
#include "shell/app/ShellLocalServer.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using Zentrova::hostchannel::LocalFrame;
using Zentrova::shell::ShellLocalServer;

class tst_ShellLocalServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void socketIsPrivate();
    void answersCommands_data();
    void answersCommands();
    void oversizedFrameDropsPeer();

private:
    // Sends raw bytes and collects the answers until `answers` arrived or the peer left.
    QList<QByteArray> Exchange(const QByteArray &bytes, int answers, bool *dropped = nullptr);

    QTemporaryDir m_runtime;
    ShellLocalServer m_server;
};

void tst_ShellLocalServer::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // The server object already exists at this point, so the socket folder has to be looked up no
    // earlier than Listen(), and the variable must be set before that call.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // A folder left open by someone else's umask is closed before use.
    QVERIFY(QDir().mkpath(m_runtime.filePath(QStringLiteral("zentrova"))));
    QFile::setPermissions(m_runtime.filePath(QStringLiteral("zentrova")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                              | QFile::ExeOther);
    QVERIFY(m_server.Listen());
}

void tst_ShellLocalServer::socketIsPrivate()
{
    const QString folder = m_runtime.filePath(QStringLiteral("zentrova"));
    QCOMPARE(m_server.SocketPath(), folder + QStringLiteral("/shell-%1").arg(QCoreApplication::applicationPid()));
    // In Qt's permission flags 0x0077 covers group and others; nothing may remain of the read and
    // execute rights that initTestCase() gave to others.
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    QCOMPARE(QFileInfo(m_server.SocketPath()).permissions() & 0x0077, QFile::Permissions());
}

QList<QByteArray> tst_ShellLocalServer::Exchange(const QByteArray &bytes, int answers, bool *dropped)
{
    QLocalSocket socket;
    socket.connectToServer(m_server.SocketPath());
    // Returns without touching dropped, so a failed connection cannot pass for a dropped one.
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(bytes);
    QByteArray buffer;
    QList<QByteArray> replies;
    (void)QTest::qWaitFor([&] {
        // The waiting loop runs the event loop, which the server needs to accept and answer. Bytes
        // of an incomplete frame stay in the buffer for the next round.
        buffer += socket.readAll();
        QByteArray frame;
        bool bad = false;
        while (LocalFrame::Take(buffer, frame, bad))
            replies << frame;
        return replies.size() >= answers || socket.state() == QLocalSocket::UnconnectedState;
    }, 5000);
    if (dropped)
        *dropped = socket.state() == QLocalSocket::UnconnectedState;
    return replies;
}

void tst_ShellLocalServer::answersCommands_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<int>("quits");
    QTest::newRow("quit") << LocalFrame::Encode("quit") << QList<QByteArray>{"ok"} << 1;
    QTest::newRow("unknown") << LocalFrame::Encode("front") << QList<QByteArray>{"unknown"} << 0;
    // Two frames arriving together must be split and answered in order.
    QTest::newRow("two in one write") << LocalFrame::Encode("hello") + LocalFrame::Encode("quit")
                                      << QList<QByteArray>{"unknown", "ok"} << 1;
}

void tst_ShellLocalServer::answersCommands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(int, quits);
    QSignalSpy quit(&m_server, &ShellLocalServer::quitRequested);
    QCOMPARE(Exchange(bytes, replies.size()), replies);
    QCOMPARE(quit.count(), quits);
}

void tst_ShellLocalServer::oversizedFrameDropsPeer()
{
    QByteArray huge(4, Qt::Uninitialized);
    // The header announces one byte more than allowed but just four bytes follow, so the server
    // has to refuse on the length alone, without waiting for the body.
    qToBigEndian<quint32>(quint32(LocalFrame::kMaxFrame + 1), huge.data());
    bool dropped = false;
    // One answer is asked for although none is expected: with zero the wait would end at once,
    // before the server could drop the connection.
    QVERIFY(Exchange(huge + "quit", 1, &dropped).isEmpty());
    QVERIFY(dropped);
}

QTEST_GUILESS_MAIN(tst_ShellLocalServer)
#include "tst_ShellLocalServer.moc"
