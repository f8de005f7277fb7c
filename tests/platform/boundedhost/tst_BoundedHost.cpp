/*
 * Runs requests through BoundedHost and HostPool against a small helper program and checks the
 * outcome, the answer and whether the same process is still there. TestLimits sets the bounds, Ask
 * sends one request under them, and comparing process ids tells a kept host from a new one. The
 * test rows are chosen around those bounds, so changing a limit means looking at the rows as well.
 */
#include "platform/boundedhost/BoundedHost.h"
#include "platform/boundedhost/HostPool.h"
#include "support/CpuClock.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using Zentrova::boundedhost::BoundedHost;
using Zentrova::boundedhost::HostLimits;
using Zentrova::boundedhost::HostPool;

// Needed so that an Outcome can go through addColumn and QFETCH, which carry values by meta type.
Q_DECLARE_METATYPE(BoundedHost::Outcome)

namespace {

// The bounds fit the test rows: 512 MiB of address space is below the 1 GiB that "allocate" asks
// for, and 32 MiB of answer lies between the 24 MiB echoed and the 40 MiB refused. The path needs
// a QCoreApplication, so call this from tests and not from a static initializer.
HostLimits TestLimits(int cpuMs = 1000)
{
    HostLimits limits;
    limits.program = QCoreApplication::applicationDirPath() + QStringLiteral("/BoundedTestHost");
    limits.addressSpace = qint64(512) << 20;
    limits.cpuMs = cpuMs;
    limits.maxAnswerBytes = qint64(32) << 20;
    limits.pipeBytes = 1 << 20;
    return limits;
}

BoundedHost::Outcome Ask(BoundedHost &host, const char *operation, const QByteArray &body)
{
    return host.Exchange(operation, body.constData(), body.size(), host.Limits().cpuMs);
}

QByteArray Noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed start gives the same bytes on every run, so a failure can be repeated. It must not
    // be zero, since shifts and XOR would then yield nothing but zeros.
    quint32 state = 2463534242u;
    for (char &c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    return bytes;
}

} // namespace

// The program's side of its helper processes: whatever a host does with a
// request, the program gets an answer or a breach within the limits, the
// host is ended and the next request finds a new one.
class tst_BoundedHost : public QObject
{
    Q_OBJECT

private slots:
    void answersComeBackWhole_data();
    void answersComeBackWhole();
    void breachEndsTheHostAndTheNextRequestWorks_data();
    void breachEndsTheHostAndTheNextRequestWorks();
    void runawayEndsAfterItsOwnCpuTime();
    void poolServesEveryThread();
    void poolKeepsOnlyRunningHosts();
};

void tst_BoundedHost::answersComeBackWhole_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a few bytes") << QByteArray("DEMO000100");
    QTest::newRow("as much as the head's buffer takes") << Noise(BoundedHost::KeptBytes - 10);
    QTest::newRow("a byte past it") << Noise(BoundedHost::KeptBytes - 9);
    QTest::newRow("a picture's worth") << Noise(24 << 20);
}

// Any bytes, small or of tens of MiB, come back as they went, the large in
// a buffer of their own taken without a copy.
void tst_BoundedHost::answersComeBackWhole()
{
    QFETCH(QByteArray, body);
    BoundedHost host(TestLimits());
    QCOMPARE(Ask(host, "echo", body), BoundedHost::Answered);
    QVERIFY(host.KindIs("echo"));
    QCOMPARE(host.Body().size, qint64(body.size()));
    const QByteArray answer = host.TakeBody();
    QCOMPARE(answer, body);
    const qint64 pid = host.ProcessId();
    // A second request on the same process shows that nothing of the first answer was left in the
    // way; a stray byte would spoil this one.
    QCOMPARE(Ask(host, "echo", "again"), BoundedHost::Answered);
    QCOMPARE(host.ProcessId(), pid);
}

void tst_BoundedHost::breachEndsTheHostAndTheNextRequestWorks_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<BoundedHost::Outcome>("outcome");
    QTest::newRow("loops past its CPU limit") << QByteArray("spin") << QByteArray() << BoundedHost::OverTime;
    QTest::newRow("allocates past its address space") << QByteArray("allocate") << QByteArray("1024")
                                                        << BoundedHost::Ended;
    QTest::newRow("crashes") << QByteArray("crash") << QByteArray() << BoundedHost::Ended;
    QTest::newRow("answers past the bound") << QByteArray("sized") << QByteArray::number(40 << 20)
                                            << BoundedHost::TooLong;
    QTest::newRow("is asked what it does not know") << QByteArray("unknown") << QByteArray()
                                                    << BoundedHost::Answered;
}

void tst_BoundedHost::breachEndsTheHostAndTheNextRequestWorks()
{
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, body);
    QFETCH(BoundedHost::Outcome, outcome);
    BoundedHost host(TestLimits(500));
    QCOMPARE(Ask(host, "echo", "first"), BoundedHost::Answered);
    const qint64 first = host.ProcessId();
    QCOMPARE(Ask(host, operation.constData(), body), outcome);
    // Outcomes other than Answered must leave no running process; the next Ask then has to start
    // one, which the differing process id shows below. An unknown operation is answered, so that
    // row keeps the first host.
    QCOMPARE(host.IsRunning(), outcome == BoundedHost::Answered);
    QCOMPARE(Ask(host, "echo", "next"), BoundedHost::Answered);
    QCOMPARE(host.TakeBody(), QByteArray("next"));
    QCOMPARE(host.ProcessId() == first, outcome == BoundedHost::Answered);
}

// The host's own CPU time ends it, a tenth past the limit at most, while
// the program waits without working.
void tst_BoundedHost::runawayEndsAfterItsOwnCpuTime()
{
    BoundedHost host(TestLimits(1000));
    QCOMPARE(Ask(host, "echo", QByteArray()), BoundedHost::Answered);
    // The first clock is for this process, which should use hardly any time while it waits; the
    // second adds children that have ended, so the spinning host shows up in it.
    const Zentrova::test::CpuClock own;
    const Zentrova::test::CpuClock all(Zentrova::test::CpuClock::WithEndedChildren);
    QCOMPARE(Ask(host, "spin", QByteArray()), BoundedHost::OverTime);
    QCOMPARE(host.FailedLimitMs(), 1000);
    QVERIFY2(own.elapsedMs() < 200, qPrintable(QString::number(own.elapsedMs())));
    QVERIFY2(all.elapsedMs() >= 1000 && all.elapsedMs() < 1400, qPrintable(QString::number(all.elapsedMs())));
}

// Hosts taken and given from many threads at once each answer their own
// thread's requests; no more than the pool's bound wait afterwards.
void tst_BoundedHost::poolServesEveryThread()
{
    HostPool pool(3);
    // Threads count their failures and the test compares the sum after the joins: a QCOMPARE
    // inside the lambda would leave the lambda and not the test.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&pool, &wrong, t] {
            for (int i = 0; i < 20; ++i) {
                std::unique_ptr<BoundedHost> host = pool.Take(TestLimits());
                if (!host)
                    host.reset(new BoundedHost(TestLimits()));
                // The number differs for each thread and round, since i stays below 100: thread 2
                // in round 3 sends "203" 3001 times, 9003 bytes. Another thread's answer would not
                // match.
                const QByteArray body = QByteArray::number(t * 100 + i).repeated(i * 1000 + 1);
                if (Ask(*host, "echo", body) != BoundedHost::Answered || host->TakeBody() != body)
                    ++wrong;
                pool.Give(std::move(host), 60000);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    QVERIFY(pool.IdleProcessIds().size() <= 3);
    QVERIFY(!pool.IdleProcessIds().contains(0));
}

// A host that ended while it waited, or whose idle while is past, is
// never handed out.
void tst_BoundedHost::poolKeepsOnlyRunningHosts()
{
    HostPool pool(2);
    std::unique_ptr<BoundedHost> host(new BoundedHost(TestLimits()));
    QCOMPARE(Ask(*host, "echo", "x"), BoundedHost::Answered);
    const qint64 pid = host->ProcessId();
    pool.Give(std::move(host), 60000);
    QCOMPARE(pool.IdleProcessIds(), QList<qint64>{pid});
    // Limits of 999 ms do not match the waiting host's 1000, so nothing is handed out and the host
    // stays in the pool for the next Take.
    QVERIFY(!pool.Take(TestLimits(999)));
    host = pool.Take(TestLimits());
    QVERIFY(host);
    QCOMPARE(host->ProcessId(), pid);
    host->Stop();
    pool.Give(std::move(host), 60000);
    QVERIFY(pool.IdleProcessIds().isEmpty());
    host.reset(new BoundedHost(TestLimits()));
    QCOMPARE(Ask(*host, "echo", "x"), BoundedHost::Answered);
    pool.Give(std::move(host), 0);
    // With an idle while of 0 the host is soon due. EndExpired runs in each try, and the inner
    // brackets keep its comma from splitting the macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT((pool.EndExpired(), pool.IdleProcessIds().isEmpty()), 5000);
    QVERIFY(!pool.Take(TestLimits()));
}

QTEST_GUILESS_MAIN(tst_BoundedHost)
#include "tst_BoundedHost.moc"
