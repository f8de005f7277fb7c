/*
 * Checks that an account has one holder at a time, within a process and across processes, and that
 * a refused caller can have the holder's window raised. Cases in one process use several
 * AccountLock objects; the others start a LockHolderProcess that takes the account, and then try
 * the same name here. Locks made without a folder depend on XDG_RUNTIME_DIR, which initTestCase
 * points at a temporary folder shared by the cases, so each case uses account names of its own.
 */
#include "LockHolderProcess.h"
#include "shell/app/ShellLocalClient.h"
#include "shell/app/ShellLocalServer.h"
#include "shell/login/AccountLock.h"
#include "shell/loginui/AccountWindows.h"
#include "shell/login/ShellWindowRaiser.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <thread>

#include <unistd.h>

using Zentrova::shell::AccountLock;
using Zentrova::shell::ShellLocalServer;
using Zentrova::shell::ShellWindowRaiser;
using Zentrova::test::LockHolderProcess;

class tst_AccountLock : public QObject
{
    Q_OBJECT

private slots:
    void lockPassesWithNoGap();
    // Qt Test runs this before the test functions, wherever it stands among the slots.
    void initTestCase();
    void oneHolderPerAccount();
    void accountNamesStayInTheFolder_data();
    void accountNamesStayInTheFolder();
    void secondProcessIsRefusedUntilTheFirstCrashes();
    void holderRaisesItsAccountWindow();
    void raiseCommandOfTheLocalServer();
    void squattedFolderKeepsTheCheck_data();
    void squattedFolderKeepsTheCheck();

private:
    QTemporaryDir m_runtime;
};

void tst_AccountLock::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
}

void tst_AccountLock::oneHolderPerAccount()
{
    AccountLock first;
    AccountLock second;
    QCOMPARE(first.Take(QStringLiteral("橙岭shop01")), AccountLock::Taken);
    // The refusal also holds between two objects of one process, where the holder's pid is our
    // own.
    QCOMPARE(second.Take(QStringLiteral("橙岭shop01")), AccountLock::HeldElsewhere);
    QCOMPARE(second.HolderPid(QStringLiteral("橙岭shop01")), QCoreApplication::applicationPid());
    // Names are compared exactly, case included.
    QCOMPARE(second.Take(QStringLiteral("橙岭SHOP01")), AccountLock::Taken);
    first.Release();
    // The second lock still holds the upper-case name here, and taking another account with the
    // same object must work.
    QCOMPARE(second.Take(QStringLiteral("橙岭shop01")), AccountLock::Taken);
    // A pid of 0 means that nobody holds the account.
    QCOMPARE(second.HolderPid(QStringLiteral("nobody")), qint64(0));
}

void tst_AccountLock::accountNamesStayInTheFolder_data()
{
    QTest::addColumn<QString>("account");
    // Names with path parts, and the empty name, must still give a lock file directly inside the
    // folder.
    QTest::newRow("parent") << QStringLiteral("../../escape");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escape");
    QTest::newRow("empty") << QString();
}

void tst_AccountLock::accountNamesStayInTheFolder()
{
    QFETCH(QString, account);
    const QString folder = m_runtime.filePath(QStringLiteral("zentrova"));
    AccountLock lock;
    QCOMPARE(lock.Take(account), AccountLock::Taken);
    const QFileInfo file(lock.LockFilePath(account));
    QCOMPARE(file.absolutePath(), folder);
    QVERIFY(file.exists());
    // In Qt's permission flags 0x0070 are the group bits and 0x0007 those of others, so the mask
    // proves that neither has any access.
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    lock.Release();
    // A normal release removes the file, unlike the crash in the next case, which leaves it
    // behind.
    QVERIFY(!QFileInfo::exists(file.filePath()));
}

void tst_AccountLock::secondProcessIsRefusedUntilTheFirstCrashes()
{
    LockHolderProcess holder;
    QVERIFY(holder.Start(QStringLiteral("shop-crash")));
    AccountLock lock;
    QCOMPARE(lock.Take(QStringLiteral("shop-crash")), AccountLock::HeldElsewhere);
    QCOMPARE(lock.HolderPid(QStringLiteral("shop-crash")), holder.Pid());
    holder.Crash();
    // The dead holder's file is still there; it must not keep the account.
    QVERIFY(QFileInfo::exists(lock.LockFilePath(QStringLiteral("shop-crash"))));
    QCOMPARE(lock.Take(QStringLiteral("shop-crash")), AccountLock::Taken);
}

void tst_AccountLock::holderRaisesItsAccountWindow()
{
    LockHolderProcess holder;
    QVERIFY(holder.Start(QStringLiteral("shop-raise")));
    AccountLock lock;
    QCOMPARE(lock.Take(QStringLiteral("shop-raise")), AccountLock::HeldElsewhere);
    QVERIFY(ShellWindowRaiser::AskHolderToRaise(lock, QStringLiteral("shop-raise")));
    QVERIFY(holder.WaitRaised());
    // With no holder there is no process to ask, so the call reports false.
    QVERIFY(!ShellWindowRaiser::AskHolderToRaise(lock, QStringLiteral("nobody")));
}

void tst_AccountLock::lockPassesWithNoGap()
{
    QTemporaryDir folder;
    AccountLock login(folder.path());
    QCOMPARE(login.Take(QStringLiteral("shop-pass")), AccountLock::Taken);
    AccountLock mainWindow(folder.path());
    // The move hands the held lock over without releasing it in between. Releasing the moved-from
    // object afterwards must not free the account, which the refusal of the second lock shows.
    mainWindow = std::move(login);
    login.Release();
    AccountLock second(folder.path());
    QCOMPARE(second.Take(QStringLiteral("shop-pass")), AccountLock::HeldElsewhere);
    mainWindow.Release();
    QCOMPARE(second.Take(QStringLiteral("shop-pass")), AccountLock::Taken);
}

void tst_AccountLock::raiseCommandOfTheLocalServer()
{
    ShellLocalServer server;
    QVERIFY(server.Listen());
    // Connected as the shell would do it, so that a command received by the server reaches the
    // real window search.
    connect(&server, &ShellLocalServer::raiseRequested, &Zentrova::shell::AccountWindows::Raise);
    QWidget mine;
    mine.setWindowTitle(QStringLiteral("橙岭工作台 - 橙岭shop01"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("橙岭工作台 - shop02"));
    QSignalSpy raised(&server, &ShellLocalServer::raiseRequested);
    const QString path = server.SocketPath();
    QByteArray answer;
    // The client blocks until its answer comes, while the server needs this thread's event loop to
    // produce it; hence the separate thread.
    std::thread client([&] {
        answer = Zentrova::shell::ShellLocalClient::SendCommand(path, ShellWindowRaiser::RaiseCommand(
                                                                          QStringLiteral("橙岭shop01")),
                                                                3000);
    });
    // The waiting macro runs the event loop, which lets the server accept the command and answer.
    QTRY_COMPARE(raised.count(), 1);
    // The answer is written by the thread, so it may be read only after the join.
    client.join();
    QCOMPARE(answer, QByteArray("ok"));
    QCOMPARE(raised.first().first().toString(), QStringLiteral("橙岭shop01"));
    // Neither window was shown by the test, so being visible means having been raised; the other
    // account's window must stay hidden.
    QVERIFY(mine.isVisible());
    QVERIFY(!other.isVisible());
}

void tst_AccountLock::squattedFolderKeepsTheCheck_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("link to someone's folder") << true;
    QTest::newRow("folder of another user") << false;
}

// Without a runtime folder the first choice is a fixed name in the shared
// temporary folder, which another user may have made first: the shell then
// uses its data folder, and a second holder of the account is still refused.
void tst_AccountLock::squattedFolderKeepsTheCheck()
{
    QFETCH(bool, link);
    // Handing a folder to another owner takes root rights, so an ordinary run covers just the
    // link.
    if (!link && getuid() != 0)
        QSKIP("making a folder of another user needs root");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString squatted = root.filePath(QStringLiteral("tmp/zentrova-%1").arg(getuid()));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("tmp"))));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("theirs"))));
    if (link) {
        QVERIFY(QFile::link(root.filePath(QStringLiteral("theirs")), squatted));
    } else {
        QVERIFY(QDir().mkpath(squatted));
        QCOMPARE(chown(QFile::encodeName(squatted).constData(), 65534, 65534), 0);
        // Open to everybody, so that the folder's owner is what rules it out and not missing
        // access.
        QVERIFY(QFile::setPermissions(squatted, QFileDevice::Permissions(0x7777)));
    }
    // The changed variables are put back before the first check of the results, because a failing
    // QCOMPARE returns at once and would leave them changed for later cases.
    const QList<QPair<const char *, QByteArray>> saved = {
        {"XDG_RUNTIME_DIR", qgetenv("XDG_RUNTIME_DIR")}, {"TMPDIR", qgetenv("TMPDIR")},
        {"XDG_DATA_HOME", qgetenv("XDG_DATA_HOME")}};
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    const QString folder = ShellLocalServer::SocketFolder();
    ShellLocalServer server;
    const bool listening = server.Listen();
    // Started while the changed variables are in force, so that holder and lock have to arrive at
    // the same fallback folder on their own.
    LockHolderProcess holder;
    const bool held = holder.Start(QStringLiteral("shop-squat"));
    AccountLock lock;
    const AccountLock::Result result = lock.Take(QStringLiteral("shop-squat"));
    for (const auto &variable : saved) {
        // qgetenv gives an empty value for an unset variable too, so empty is restored as unset.
        if (variable.second.isEmpty())
            qunsetenv(variable.first);
        else
            qputenv(variable.first, variable.second);
    }

    QCOMPARE(folder, root.filePath(QStringLiteral("data/zentrova/runtime")));
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    QVERIFY(listening);
    QVERIFY(server.SocketPath().startsWith(folder + QLatin1Char('/')));
    QVERIFY(held);
    QCOMPARE(result, AccountLock::HeldElsewhere);
    // Nothing may have been written through the link into the folder it points to.
    QVERIFY(QDir(root.filePath(QStringLiteral("theirs"))).isEmpty());
}

QTEST_MAIN(tst_AccountLock)

#include "tst_AccountLock.moc"
