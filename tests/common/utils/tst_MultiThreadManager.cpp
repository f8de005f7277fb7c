#include "common/utils/DownloadThreadBase.h"
#include "common/utils/MultiThreadManager.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::utils::DownloadThreadBase;
using Zentrova::utils::MultiThreadManager;

namespace {

// Notes every task it runs; with a gate it waits there until released.
class RecordingWorker : public DownloadThreadBase
{
public:
    ~RecordingWorker() override { EndWorker(); }

    QList<qint64> Runs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_runs;
    }

    void UseGate() { m_gated = true; }
    void Open() { m_gate.release(); }
    // Returns once a gated run has reached its gate.
    bool WaitEntered() { return m_entered.tryAcquire(1, 5000); }
    bool LeftLastTask() const { return m_left; }

protected:
    void RunTask() override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_runs.append(GetTaskId());
        }
        m_left = false;
        if (m_gated) {
            m_entered.release();
            m_gate.acquire();
        }
        if (!IsStopRequested())
            SetState(QStringLiteral("完成%1-%2").arg(GetTaskId()).arg(m_runs.size()));
        m_left = true;
    }

private:
    mutable QMutex m_mutex;
    QList<qint64> m_runs;
    bool m_gated = false;
    QSemaphore m_gate;
    QSemaphore m_entered;
    std::atomic<bool> m_left{false};
};

// Queues its ids on the manager from a thread of its own.
class Feeder : public QThread
{
public:
    Feeder(MultiThreadManager &manager, int count)
        : m_manager(manager)
        , m_count(count)
    {
    }

protected:
    void run() override
    {
        for (int i = 1; i <= m_count; ++i)
            m_manager.AddTask(i);
    }

private:
    MultiThreadManager &m_manager;
    int m_count;
};

QList<qint64> Ids(const QSignalSpy &spy)
{
    QList<qint64> ids;
    for (const QList<QVariant> &arguments : spy)
        ids << arguments.at(0).toLongLong();
    return ids;
}

} // namespace

class tst_MultiThreadManager : public QObject
{
    Q_OBJECT

private slots:
    void tasksOnOneWorkerRunInArrivalOrder();
    void allCompleteFollowsTheExpectedTotalAndNothingStartsAfter();
    void expectedTotalAboveTheTasksCompletesOnlyByStop();
    void lowerTotalSetLaterCompletesAtOnce();
    void stopDuringATaskWaitsAndIgnoresTheLateFinish();
    void tasksAfterStopAreIgnored();
    void twoTasksWithOneIdBothRun();
    void resetStartsANewBatch();
    void tasksFromAnotherThreadEachRunOnce();
    void workerStopSetsItsState();
};

void tst_MultiThreadManager::tasksOnOneWorkerRunInArrivalOrder()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(3);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);

    for (qint64 id : {1, 2, 3})
        manager.AddTask(id);

    QVERIFY(all.wait(5000));
    QCOMPARE(Ids(one), (QList<qint64>{1, 2, 3}));
    QCOMPARE(worker.Runs(), (QList<qint64>{1, 2, 3}));
    int finished = 0, added = 0, expected = 0;
    manager.GetProgress(finished, added, expected);
    QCOMPARE(finished, 3);
    QCOMPARE(added, 3);
    QCOMPARE(manager.GetResults().value(2), QStringLiteral("完成2-2"));
}

void tst_MultiThreadManager::allCompleteFollowsTheExpectedTotalAndNothingStartsAfter()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(3);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);
    connect(&manager, &MultiThreadManager::AllComplete, this, [&] { QCOMPARE(one.size(), 3); });

    for (qint64 id : {1, 2, 3, 4})
        manager.AddTask(id);

    QVERIFY(all.wait(5000));
    QTest::qWait(100);
    QCOMPARE(all.size(), 1);
    QCOMPARE(one.size(), 3);
    QCOMPARE(worker.Runs(), (QList<qint64>{1, 2, 3}));
}

void tst_MultiThreadManager::expectedTotalAboveTheTasksCompletesOnlyByStop()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(5);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);

    manager.AddTask(1);
    manager.AddTask(2);
    QTRY_COMPARE(one.size(), 2);
    QVERIFY(!all.wait(200));

    manager.Stop();
    QCOMPARE(all.size(), 1);
}

void tst_MultiThreadManager::lowerTotalSetLaterCompletesAtOnce()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(5);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);
    manager.AddTask(1);
    manager.AddTask(2);
    QTRY_COMPARE(one.size(), 2);

    manager.SetTaskCount(2);
    QCOMPARE(all.size(), 1);
    manager.SetTaskCount(2);
    QCOMPARE(all.size(), 1);
}

void tst_MultiThreadManager::stopDuringATaskWaitsAndIgnoresTheLateFinish()
{
    RecordingWorker worker;
    worker.UseGate();
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(2);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);
    manager.AddTask(1);
    manager.AddTask(2);
    QVERIFY(worker.WaitEntered());

    QScopedPointer<QThread> opener(QThread::create([&worker] {
        QThread::msleep(50);
        worker.Open();
    }));
    opener->start();
    manager.Stop();

    QVERIFY(worker.LeftLastTask());
    QCOMPARE(all.size(), 1);
    QTest::qWait(100);
    QCOMPARE(one.size(), 0);
    QCOMPARE(all.size(), 1);
    QCOMPARE(worker.Runs(), QList<qint64>{1});
    QCOMPARE(worker.GetState(), QStringLiteral("下载停止"));
    opener->wait();
}

void tst_MultiThreadManager::tasksAfterStopAreIgnored()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.Stop();

    manager.AddTask(7);

    int finished = 0, added = 0, expected = 0;
    manager.GetProgress(finished, added, expected);
    QCOMPARE(added, 0);
    QTest::qWait(50);
    QVERIFY(worker.Runs().isEmpty());
}

void tst_MultiThreadManager::twoTasksWithOneIdBothRun()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(2);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);

    manager.AddTask(9);
    manager.AddTask(9);

    QVERIFY(all.wait(5000));
    QCOMPARE(worker.Runs(), (QList<qint64>{9, 9}));
    // The later finish wrote last.
    QCOMPARE(manager.GetResults(), (QMap<qint64, QString>{{9, QStringLiteral("完成9-2")}}));
}

void tst_MultiThreadManager::resetStartsANewBatch()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(1);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);
    manager.AddTask(1);
    QVERIFY(all.wait(5000));

    manager.Reset();
    manager.SetTaskCount(1);
    manager.AddTask(2);

    QVERIFY(all.wait(5000));
    QCOMPARE(manager.GetResults().keys(), QList<qint64>{2});
    int finished = 0, added = 0, expected = 0;
    manager.GetProgress(finished, added, expected);
    QCOMPARE(finished, 1);
    QCOMPARE(added, 1);
}

void tst_MultiThreadManager::tasksFromAnotherThreadEachRunOnce()
{
    const int count = 1000;
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.SetTaskCount(count);
    QSignalSpy one(&manager, &MultiThreadManager::OneComplete);
    QSignalSpy all(&manager, &MultiThreadManager::AllComplete);

    Feeder feeder(manager, count);
    feeder.start();

    QVERIFY(all.wait(60000));
    feeder.wait();
    QList<qint64> expected;
    for (int i = 1; i <= count; ++i)
        expected << i;
    QCOMPARE(worker.Runs(), expected);
    QCOMPARE(Ids(one), expected);
    QCOMPARE(manager.GetResults().size(), count);
}

void tst_MultiThreadManager::workerStopSetsItsState()
{
    RecordingWorker worker;
    QCOMPARE(worker.GetState(), QStringLiteral("未下载"));
    QVERIFY(worker.IsIdle());

    worker.Stop();

    QCOMPARE(worker.GetState(), QStringLiteral("下载停止"));
    QVERIFY(worker.IsIdle());
}

QTEST_GUILESS_MAIN(tst_MultiThreadManager)
#include "tst_MultiThreadManager.moc"
