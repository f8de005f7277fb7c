/*
 * Runs real child processes to check that the end of a process is signalled once, and that an
 * unusable or already ended process id is refused. Tests that name a method run once for pidfd and
 * once for polling, with the rows coming from AddMethods.
 */
#include "platform/processwatch/ProcessWatcher.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::processwatch::ProcessWatcher;

// Lets the enum travel through QVariant, which the test table's columns need.
Q_DECLARE_METATYPE(ProcessWatcher::Method)

class tst_ProcessWatcher : public QObject
{
    Q_OBJECT

private slots:
    void endOfProcessIsReported_data();
    void endOfProcessIsReported();
    void noIdIsNotWatched_data();
    void noIdIsNotWatched();
    void endedProcessCannotBeWatched_data();
    void endedProcessCannotBeWatched();
};

namespace {

void AddMethods()
{
    QTest::addColumn<ProcessWatcher::Method>("method");
    QTest::newRow("pidfd") << ProcessWatcher::PidFd;
    QTest::newRow("polling") << ProcessWatcher::Polling;
}

} // namespace

void tst_ProcessWatcher::endOfProcessIsReported_data()
{
    AddMethods();
}

void tst_ProcessWatcher::endOfProcessIsReported()
{
    QFETCH(ProcessWatcher::Method, method);
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(sleeper.waitForStarted());

    ProcessWatcher watcher;
    QSignalSpy ended(&watcher, &ProcessWatcher::processEnded);
    QVERIFY(watcher.Watch(sleeper.processId(), method));
    // Catches a silent switch to the other method, which would leave one row testing the wrong
    // path.
    QCOMPARE(watcher.UsedMethod(), method);
    // The child sleeps for 30 seconds, so any signal within these 200 ms would be false.
    QVERIFY(!ended.wait(200));

    sleeper.kill();
    QVERIFY(ended.wait(3000));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!watcher.IsWatching());
}

void tst_ProcessWatcher::noIdIsNotWatched_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("negative") << qint64(-7);
    // 2^40 has only zeros in its low 32 bits, so cutting it to a 32-bit pid_t would give 0.
    QTest::newRow("beyond pid_t") << (qint64(1) << 40);
}

void tst_ProcessWatcher::noIdIsNotWatched()
{
    QFETCH(qint64, pid);
    ProcessWatcher watcher;
    QVERIFY(!watcher.Watch(pid));
    QVERIFY(!watcher.IsWatching());
}

void tst_ProcessWatcher::endedProcessCannotBeWatched_data()
{
    AddMethods();
}

void tst_ProcessWatcher::endedProcessCannotBeWatched()
{
    QFETCH(ProcessWatcher::Method, method);
    QProcess quick;
    quick.start(QStringLiteral("true"), QStringList());
    QVERIFY(quick.waitForStarted());
    const qint64 pid = quick.processId();
    // Also reaps the child; until then its id would still exist as a zombie.
    QVERIFY(quick.waitForFinished());
    ProcessWatcher watcher;
    QVERIFY(!watcher.Watch(pid, method));
}

QTEST_GUILESS_MAIN(tst_ProcessWatcher)
#include "tst_ProcessWatcher.moc"
