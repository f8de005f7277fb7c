/*
 * Runs MultiThreadManager with a single worker that records the task ids it gets. A batch is set
 * up by adding the worker, giving the expected total and then queueing ids; each finished task is
 * reported by OneComplete and the end of the batch by AllComplete. The tests compare both signals,
 * the recorded runs and the manager's progress and results. Where a task must be caught while
 * running, a gate holds the worker until the test opens it.
 */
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
    // Called here because RunTask uses members of this class, which are already gone when the base
    // destructor runs.
    ~RecordingWorker() override { EndWorker(); }

    QList<qint64> Runs() const
    {
        // The worker's thread appends to the list, so it is copied under the lock.
        QMutexLocker lock(&m_mutex);
        return m_runs;
    }

    // The flag has no lock of its own and must be set before the first task is queued.
    void UseGate() { m_gated = true; }
    // Lets one run through. The semaphore counts, so opening the gate before a run reaches it is
    // not lost.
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
            // Signalled before blocking, so the test knows that this task is under way and cannot
            // finish on its own.
            m_entered.release();
            m_gate.acquire();
        }
        // The state becomes the task's result, made of id and number of runs so far: "完成2-2" is
        // task 2 as the second run. A stopped run leaves the state to Stop.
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
    // A reference, so the manager has to outlive the feeder's thread.
    MultiThreadManager &m_manager;
    int m_count;
};

// One worker under a manager that expects total tasks, with both completion signals watched.
struct OneWorkerBatch
{
    explicit OneWorkerBatch(int total, bool gated = false)
    {
        // The gate comes before the worker joins the manager, so no task can slip past it.
        if (gated)
            worker.UseGate();
        manager.AddThread(&worker);
        manager.SetTaskCount(total);
    }

    // Order matters: members are destroyed from the bottom up, so the worker outlives the manager
    // that was given its address, and the spies go first.
    RecordingWorker worker;
    MultiThreadManager manager;
    QSignalSpy one{&manager, &MultiThreadManager::OneComplete};
    QSignalSpy all{&manager, &MultiThreadManager::AllComplete};
};

struct Progress
{
    int finished = 0;
    int added = 0;
    int expected = 0;
};

Progress ProgressOf(MultiThreadManager &manager)
{
    Progress progress;
    manager.GetProgress(progress.finished, progress.added, progress.expected);
    return progress;
}

QList<qint64> Ids(const QSignalSpy &spy)
{
    QList<qint64> ids;
    // The first signal argument is the task id; the list keeps the order in which the signals
    // came.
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
    OneWorkerBatch batch(3);

    for (qint64 id : {1, 2, 3})
        batch.manager.AddTask(id);

    // wait() notices only signals that come after it starts, so AllComplete must arrive through
    // this thread's event loop and not from within AddTask.
    QVERIFY(batch.all.wait(5000));
    QCOMPARE(Ids(batch.one), (QList<qint64>{1, 2, 3}));
    QCOMPARE(batch.worker.Runs(), (QList<qint64>{1, 2, 3}));
    const Progress progress = ProgressOf(batch.manager);
    QCOMPARE(progress.finished, 3);
    QCOMPARE(progress.added, 3);
    QCOMPARE(batch.manager.GetResults().value(2), QStringLiteral("完成2-2"));
}

void tst_MultiThreadManager::allCompleteFollowsTheExpectedTotalAndNothingStartsAfter()
{
    OneWorkerBatch batch(3);
    // Runs at the moment of AllComplete and finds the third OneComplete already counted, which
    // fixes the order of the two signals.
    connect(&batch.manager, &MultiThreadManager::AllComplete, this, [&] { QCOMPARE(batch.one.size(), 3); });

    for (qint64 id : {1, 2, 3, 4})
        batch.manager.AddTask(id);

    QVERIFY(batch.all.wait(5000));
    // Gives the fourth task, one beyond the total of 3, time to show up if it were started after
    // all.
    QTest::qWait(100);
    QCOMPARE(batch.all.size(), 1);
    QCOMPARE(batch.one.size(), 3);
    QCOMPARE(batch.worker.Runs(), (QList<qint64>{1, 2, 3}));
}

void tst_MultiThreadManager::expectedTotalAboveTheTasksCompletesOnlyByStop()
{
    OneWorkerBatch batch(5);

    batch.manager.AddTask(1);
    batch.manager.AddTask(2);
    QTRY_COMPARE(batch.one.size(), 2);
    // Two of five tasks are done and none is left, yet the batch counts as unfinished.
    QVERIFY(!batch.all.wait(200));

    batch.manager.Stop();
    // Checked without running the event loop: Stop has to emit the signal before it returns.
    QCOMPARE(batch.all.size(), 1);
}

void tst_MultiThreadManager::lowerTotalSetLaterCompletesAtOnce()
{
    OneWorkerBatch batch(5);
    batch.manager.AddTask(1);
    batch.manager.AddTask(2);
    QTRY_COMPARE(batch.one.size(), 2);

    // Two tasks are already finished, so lowering the total to 2 completes the batch inside this
    // call. Setting it again must not announce it twice.
    batch.manager.SetTaskCount(2);
    QCOMPARE(batch.all.size(), 1);
    batch.manager.SetTaskCount(2);
    QCOMPARE(batch.all.size(), 1);
}

void tst_MultiThreadManager::stopDuringATaskWaitsAndIgnoresTheLateFinish()
{
    OneWorkerBatch batch(2, true);
    RecordingWorker &worker = batch.worker;
    batch.manager.AddTask(1);
    batch.manager.AddTask(2);
    // From here on task 1 is running and task 2 still waiting when Stop is called.
    QVERIFY(worker.WaitEntered());

    // Stop blocks this thread until the task ends, so another one must open the gate; the 50 ms
    // let Stop begin first.
    QScopedPointer<QThread> opener(QThread::create([&worker] {
        QThread::msleep(50);
        worker.Open();
    }));
    opener->start();
    batch.manager.Stop();

    // True only once RunTask has reached its end, which shows that Stop waited for it.
    QVERIFY(worker.LeftLastTask());
    QCOMPARE(batch.all.size(), 1);
    QTest::qWait(100);
    // The task ended after the stop, so it is not reported even with the event loop running.
    QCOMPARE(batch.one.size(), 0);
    QCOMPARE(batch.all.size(), 1);
    QCOMPARE(worker.Runs(), QList<qint64>{1});
    QCOMPARE(worker.GetState(), QStringLiteral("下载停止"));
    // The QThread object must not be deleted while its thread still runs.
    opener->wait();
}

void tst_MultiThreadManager::tasksAfterStopAreIgnored()
{
    RecordingWorker worker;
    MultiThreadManager manager;
    manager.AddThread(&worker);
    manager.Stop();

    manager.AddTask(7);

    QCOMPARE(ProgressOf(manager).added, 0);
    QTest::qWait(50);
    QVERIFY(worker.Runs().isEmpty());
}

void tst_MultiThreadManager::twoTasksWithOneIdBothRun()
{
    OneWorkerBatch batch(2);

    batch.manager.AddTask(9);
    batch.manager.AddTask(9);

    QVERIFY(batch.all.wait(5000));
    // Runs are kept apart although the ids are equal, but results are stored by id, so two runs
    // leave one entry.
    QCOMPARE(batch.worker.Runs(), (QList<qint64>{9, 9}));
    // The later finish wrote last.
    QCOMPARE(batch.manager.GetResults(), (QMap<qint64, QString>{{9, QStringLiteral("完成9-2")}}));
}

void tst_MultiThreadManager::resetStartsANewBatch()
{
    OneWorkerBatch batch(1);
    batch.manager.AddTask(1);
    QVERIFY(batch.all.wait(5000));

    // Clears counts and results but keeps the worker, which takes task 2 without being added
    // again.
    batch.manager.Reset();
    batch.manager.SetTaskCount(1);
    batch.manager.AddTask(2);

    QVERIFY(batch.all.wait(5000));
    QCOMPARE(batch.manager.GetResults().keys(), QList<qint64>{2});
    const Progress progress = ProgressOf(batch.manager);
    QCOMPARE(progress.finished, 1);
    QCOMPARE(progress.added, 1);
}

void tst_MultiThreadManager::tasksFromAnotherThreadEachRunOnce()
{
    const int count = 1000;
    OneWorkerBatch batch(count);

    // Tasks are added while the worker is already finishing earlier ones, so queueing and
    // completion overlap.
    Feeder feeder(batch.manager, count);
    feeder.start();

    QVERIFY(batch.all.wait(60000));
    // The batch may complete just before run() returns, and the feeder must have ended before it
    // is destroyed.
    feeder.wait();
    QList<qint64> expected;
    for (int i = 1; i <= count; ++i)
        expected << i;
    // One feeder and one worker leave a single possible order, so a lost, doubled or swapped task
    // would show.
    QCOMPARE(batch.worker.Runs(), expected);
    QCOMPARE(Ids(batch.one), expected);
    QCOMPARE(batch.manager.GetResults().size(), count);
}

void tst_MultiThreadManager::workerStopSetsItsState()
{
    RecordingWorker worker;
    QCOMPARE(worker.GetState(), QStringLiteral("未下载"));
    QVERIFY(worker.IsIdle());

    // Stopping works without a manager and without a task, and sets the state even though nothing
    // was running.
    worker.Stop();

    QCOMPARE(worker.GetState(), QStringLiteral("下载停止"));
    QVERIFY(worker.IsIdle());
}

QTEST_GUILESS_MAIN(tst_MultiThreadManager)
#include "tst_MultiThreadManager.moc"
