/*
 * Judges the crash handler from outside, since a process killed by a signal cannot inspect its own
 * report. RunChild spawns the crash_child program that lies beside the test, sends its standard
 * error to a file and waits for its end. The tests then set the wait status against the report
 * found in the dump folder or in that file. The last test works differently: it builds handlers in
 * the test process itself and compares the SIGSEGV disposition before and after.
 */
#include "platform/crash/CrashHandler.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using Zentrova::crash::CrashHandler;

namespace {

struct ChildEnd
{
    // Is -1 again after a failed spawn. The status then stays 0, which reads as a normal exit, so
    // WIFSIGNALED fails as well.
    pid_t pid = -1;
    int status = 0;
};

// Runs crash_child with its standard error sent to errFile; waits for its end.
ChildEnd RunChild(const QString &dumpDir, const QByteArray &kind, const QString &errFile)
{
    // Kept in named locals because argv takes raw pointers into these arrays, which must live
    // until posix_spawn returns.
    const QByteArray program =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/crash_child"));
    const QByteArray dir = QFile::encodeName(dumpDir);
    const QByteArray err = QFile::encodeName(errFile);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is opened in the child, so the test's own standard error stays where it was.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(dir.constData()),
                    const_cast<char *>(kind.constData()), nullptr};
    ChildEnd end;
    // posix_spawn returns an error number instead of setting errno, so 0 is the success value.
    if (posix_spawn(&end.pid, program.constData(), &actions, nullptr, argv, environ) == 0)
        waitpid(end.pid, &end.status, 0);
    else
        end.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return end;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void reportNamesTheCrashingFunction_data();
    void reportNamesTheCrashingFunction();
    void withoutDumpFolderReportGoesToStandardError();
    void oneHandlerGuardsTheProcessAtATime();
};

void tst_CrashHandler::reportNamesTheCrashingFunction_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("signo");
    QTest::addColumn<QByteArray>("signalName");
    QTest::addColumn<QByteArray>("function");

    QTest::newRow("null write") << QByteArray("segv") << int(SIGSEGV) << QByteArray("SIGSEGV")
                                << QByteArray("CrashChildWriteThroughNull");
    // In this row and those below, the signal is sent from inside the C library, so the expected
    // function is a caller further up the stack, not the innermost frame.
    QTest::newRow("abort") << QByteArray("abort") << int(SIGABRT) << QByteArray("SIGABRT")
                           << QByteArray("CrashChildAbort");
    QTest::newRow("fpe") << QByteArray("fpe") << int(SIGFPE) << QByteArray("SIGFPE")
                         << QByteArray("CrashChildRaise");
    QTest::newRow("ill") << QByteArray("ill") << int(SIGILL) << QByteArray("SIGILL")
                         << QByteArray("CrashChildRaise");
    QTest::newRow("bus") << QByteArray("bus") << int(SIGBUS) << QByteArray("SIGBUS")
                         << QByteArray("CrashChildRaise");
}

void tst_CrashHandler::reportNamesTheCrashingFunction()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, signo);
    QFETCH(QByteArray, signalName);
    QFETCH(QByteArray, function);

    QTemporaryDir dump;
    QVERIFY(dump.isValid());
    // The error file shares the dump folder; the crash-* filter below keeps it out of the count.
    const ChildEnd end = RunChild(dump.path(), kind, dump.filePath(QStringLiteral("stderr.txt")));
    QVERIFY(end.pid > 0);
    // The child returns 2 for missing arguments, 3 when the handler did not install and 4 when it
    // outlived the crash call.
    QVERIFY2(WIFSIGNALED(end.status), "the child must end by the signal, not exit");
    QCOMPARE(WTERMSIG(end.status), signo);

    const QStringList reports = QDir(dump.path()).entryList({QStringLiteral("crash-*")}, QDir::Files);
    QCOMPARE(reports.size(), 1);
    // Ties the report to this child: for pid 4242 the name is eight digits, six digits, then 4242.
    const QRegularExpression name(
        QStringLiteral("^crash-\\d{8}-\\d{6}-%1\\.txt$").arg(end.pid));
    QVERIFY2(name.match(reports.first()).hasMatch(), qPrintable(reports.first()));

    const QByteArray report = ReadAll(dump.filePath(reports.first()));
    QVERIFY(report.contains("signal: " + QByteArray::number(signo) + " (" + signalName + ")"));
    QVERIFY(report.contains("pid: " + QByteArray::number(end.pid)));
    QVERIFY2(report.contains(function), report.constData());
}

void tst_CrashHandler::withoutDumpFolderReportGoesToStandardError()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString errFile = work.filePath(QStringLiteral("stderr.txt"));
    // The null string still becomes an empty argument, so the child counts three arguments and
    // gets past its own check.
    const ChildEnd end = RunChild(QString(), "segv", errFile);
    QVERIFY(WIFSIGNALED(end.status));
    QCOMPARE(WTERMSIG(end.status), SIGSEGV);
    const QByteArray err = ReadAll(errFile);
    QVERIFY(err.contains("signal: 11 (SIGSEGV)"));
    QVERIFY(err.contains("CrashChildWriteThroughNull"));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{QStringLiteral("stderr.txt")});
}

void tst_CrashHandler::oneHandlerGuardsTheProcessAtATime()
{
    QTemporaryDir dump;
    struct sigaction before;
    // With a null new action, sigaction only reads the current disposition.
    sigaction(SIGSEGV, nullptr, &before);
    {
        CrashHandler first(dump.path());
        QVERIFY(first.IsInstalled());
        CrashHandler second(dump.path());
        QVERIFY(!second.IsInstalled());
    }
    // Both handlers are gone here, the refused one first, and the disposition must be the one
    // found at the start.
    struct sigaction after;
    sigaction(SIGSEGV, nullptr, &after);
    QCOMPARE(reinterpret_cast<void *>(after.sa_handler), reinterpret_cast<void *>(before.sa_handler));
    // The end of the first handler frees the place, so a later one can install again.
    CrashHandler again(dump.path());
    QVERIFY(again.IsInstalled());
}

QTEST_GUILESS_MAIN(tst_CrashHandler)
#include "tst_CrashHandler.moc"
