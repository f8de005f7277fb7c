/*
 * Runs SyncRedCommentThread against a fake marketplace and a real goods database and checks which
 * SKU pairs are sent, kept or dropped. A pair gets in through AddSyncPair or is written by Store
 * before the thread object exists; the tests then watch the calls the server recorded and the rows
 * that remain. A pair the marketplace takes loses its row, while one that is refused or cut short
 * keeps it. The server's time, the user's database and the fake's answer are shared, so init sets
 * them anew before each test.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/upload/SyncRedCommentThread.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::utils::HubnestHelp;
using Zentrova::ware::SyncRedCommentThread;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::RedSyncCommentEntity;
using Zentrova::ware::entity::RedSyncCommentEntityPtr;

namespace {

// Noon of a day, local time, so "earlier today" and "yesterday" stay apart.
const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0));

// The code is 0 in both cases: a refusal is a well-formed answer whose only difference is
// good_synchro being false.
QByteArray SynchroAnswer(bool taken)
{
    return "{\"zentrova.good.synchro_response\":{\"code\":0,\"good_synchro\":" + QByteArray(taken ? "true" : "false")
           + "}}";
}

// Reads the table anew on each call, so it can be polled. QMap sorts by the new SKU's id, which
// lets the tests compare keys() with a list in ascending order whatever order the rows come in.
QMap<qint64, RedSyncCommentEntityPtr> StoredPairs()
{
    QList<RedSyncCommentEntityPtr> pairs;
    WareDBMgr::Instance()->GetWareDb()->GetSyncComments(pairs);
    QMap<qint64, RedSyncCommentEntityPtr> byNewSku;
    for (const RedSyncCommentEntityPtr &pair : pairs)
        byNewSku.insert(pair->GetNewSkuid(), pair);
    return byNewSku;
}

// Writes the row directly, because AddSyncPair takes no dates. A null tried date stands for a pair
// that has not been sent yet.
bool Store(qint64 newSku, qint64 oriSku, const QDateTime &created, const QDateTime &tried)
{
    RedSyncCommentEntityPtr pair(new RedSyncCommentEntity);
    pair->SetNewSkuid(newSku);
    pair->SetOriSkuid(oriSku);
    pair->SetCreateDate(created);
    pair->SetLastReqDate(tried);
    return WareDBMgr::Instance()->GetWareDb()->SaveSyncComment(pair);
}

// A missing or unreadable parameter becomes 0, which is none of the ids the tests expect.
qint64 RedSku(const FakeApiCall &call)
{
    return call.ParamJsonObject().value(QStringLiteral("red_skuid")).toLongLong();
}

qint64 OriginalSku(const FakeApiCall &call)
{
    return call.ParamJsonObject().value(QStringLiteral("original_skuid")).toLongLong();
}

} // namespace

class tst_SyncRedCommentThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void unusablePairsStoreNothing_data();
    void unusablePairsStoreNothing();
    void startDropsExpiredAndSendsDuePairs();
    void failedSendIsTriedThreeTimesAndKept();
    void laterPairForSameSkuWins();
    void stopWhileWaitingReturnsAtOnce();
    void stopDuringSendCutsItShort_data();
    void stopDuringSendCutsItShort();

private:
    QList<FakeApiCall> SynchroCalls() { return m_env.Network().ServiceServer().CallsOf(FakeMarketplace::SynchroMethod); }
    void Answer(bool taken)
    {
        // A later On for the same method takes the place of this one, so init's Answer(true) also
        // ends the refusing or holding answer of an earlier test.
        m_env.Network().ServiceServer().On(FakeMarketplace::SynchroMethod, FakeApiReply::Json(SynchroAnswer(taken)));
    }

    WareRequestEnv m_env;
    LogCapture m_log;
};

void tst_SyncRedCommentThread::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_SyncRedCommentThread::init()
{
    // The new user starts with a store of its own, so the tables have to be created before a pair
    // can be saved.
    m_env.Db().UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    m_env.Network().ServiceServer().ClearCalls();
    // "Now" is the server's time, not the machine's, so the day boundaries in the tests hold at
    // whatever hour they run.
    HubnestHelp::Instance()->SetServerTime(uint(kNoon.toSecsSinceEpoch()));
    Answer(true);
}

void tst_SyncRedCommentThread::unusablePairsStoreNothing_data()
{
    QTest::addColumn<qint64>("newSku");
    QTest::addColumn<qint64>("oriSku");
    QTest::newRow("same ids") << qint64(5) << qint64(5);
    QTest::newRow("no new SKU") << qint64(0) << qint64(7);
    QTest::newRow("no original SKU") << qint64(7) << qint64(0);
    QTest::newRow("negative") << qint64(-3) << qint64(7);
}

void tst_SyncRedCommentThread::unusablePairsStoreNothing()
{
    QFETCH(qint64, newSku);
    QFETCH(qint64, oriSku);
    SyncRedCommentThread thread;
    thread.start();

    thread.AddSyncPair(newSku, oriSku);
    // A good pair behind the bad one gives the test something to wait for. When its call has come
    // and the store is empty, a bad pair that had been stored or sent would show as a row left
    // over or as a second call.
    thread.AddSyncPair(8, 9);

    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(1));
    QTRY_VERIFY(StoredPairs().isEmpty());
    QCOMPARE(SynchroCalls().size(), 1);
    QCOMPARE(RedSku(SynchroCalls().first()), qint64(8));
}

// Against noon of day 0: 101 was created 8 days ago and is expired; 102 is 6 days old and was last
// tried yesterday, so it is due; 103 was tried at 10:00 today and has to wait; 104 was never tried
// and is due.
void tst_SyncRedCommentThread::startDropsExpiredAndSendsDuePairs()
{
    QVERIFY(Store(101, 1, kNoon.addDays(-8), kNoon.addDays(-2)));
    QVERIFY(Store(102, 2, kNoon.addDays(-6), kNoon.addDays(-1)));
    QVERIFY(Store(103, 3, kNoon.addDays(-1), kNoon.addSecs(-2 * 3600)));
    QVERIFY(Store(104, 4, kNoon.addDays(-2), QDateTime()));
    const int logged = m_log.Text().size();

    SyncRedCommentThread thread;

    // Read before start(), so dropping and logging the expired pair is the work of the
    // constructor. Only the text added since `logged` is looked at.
    const QString log = QString::fromUtf8(m_log.Text().mid(logged));
    QVERIFY2(log.contains(QStringLiteral("同步闪购商品评论失败：商品新Sku编号：101，商品旧Sku编号：1，最后更新时间为%1，已过期")
                              .arg(kNoon.addDays(-2).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))),
             qPrintable(log));
    QVERIFY(log.startsWith(QStringLiteral("ERROR ware ")));
    QCOMPARE(StoredPairs().keys(), QList<qint64>({102, 103, 104}));

    thread.start();

    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(2));
    // Polled because a row is removed only after its answer has come back. 103 stays, and the call
    // count of 2 shows it wasn't sent.
    QTRY_COMPARE(StoredPairs().keys(), QList<qint64>({103}));
    QCOMPARE(SynchroCalls().size(), 2);
    QCOMPARE(RedSku(SynchroCalls().at(0)), qint64(102));
    QCOMPARE(OriginalSku(SynchroCalls().at(0)), qint64(2));
    QCOMPARE(RedSku(SynchroCalls().at(1)), qint64(104));
}

// Each call moves the server's clock on by 100 s, so the stored time tells
// which attempt it came from.
void tst_SyncRedCommentThread::failedSendIsTriedThreeTimesAndKept()
{
    // Shared with the handler, which stays registered with the server after this function returns;
    // a reference to a local counter would dangle.
    const auto calls = std::make_shared<int>(0);
    m_env.Network().ServiceServer().On(FakeMarketplace::SynchroMethod, [calls](const FakeApiCall &) {
        ++*calls;
        HubnestHelp::Instance()->SetServerTime(uint(kNoon.toSecsSinceEpoch()) + 100 * *calls);
        return FakeApiReply::Json(SynchroAnswer(false));
    });
    SyncRedCommentThread thread;
    thread.start();

    thread.AddSyncPair(201, 21);

    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(3));
    // value() gives a null pointer for a pair that isn't there, so that is checked first. The date
    // turns valid when the thread has recorded its attempts.
    QTRY_VERIFY(StoredPairs().value(201) && StoredPairs().value(201)->GetLastReqDate().isValid());
    const qint64 stored = StoredPairs().value(201)->GetLastReqDate().toSecsSinceEpoch();
    // The calls set the clock to noon plus 100, 200 and 300 s. The third attempt began when it
    // stood at 200, so that is the time expected; the 5 s allow for the clock running on.
    const qint64 third = kNoon.toSecsSinceEpoch() + 200;
    QVERIFY2(stored >= third && stored <= third + 5, qPrintable(QString::number(stored - third)));
    QCOMPARE(StoredPairs().value(201)->GetOriSkuid(), qint64(21));
    // With the thread stopped and joined no fourth call can come, which makes the count below
    // final.
    thread.Stop();
    QVERIFY(thread.wait(5000));
    QCOMPARE(*calls, 3);
}

void tst_SyncRedCommentThread::laterPairForSameSkuWins()
{
    SyncRedCommentThread thread;
    // The thread isn't running yet, so the row checked below is written by AddSyncPair itself: the
    // pair survives even if the thread never starts.
    thread.AddSyncPair(301, 31);
    thread.AddSyncPair(301, 32);

    QCOMPARE(StoredPairs().size(), 1);
    QCOMPARE(StoredPairs().value(301)->GetOriSkuid(), qint64(32));

    thread.start();

    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(1));
    QTRY_VERIFY(StoredPairs().isEmpty());
    QCOMPARE(SynchroCalls().size(), 1);
    QCOMPARE(OriginalSku(SynchroCalls().first()), qint64(32));
}

void tst_SyncRedCommentThread::stopWhileWaitingReturnsAtOnce()
{
    QElapsedTimer clock;
    {
        SyncRedCommentThread thread;
        thread.start();
        QTRY_VERIFY(thread.isRunning());
        clock.start();
        thread.Stop();
        QVERIFY(thread.wait(5000));
        QVERIFY(clock.elapsed() < 1000);

        // Left running without Stop(). Destroying a running QThread ends the program, so this
        // class's destructor has to stop and join on its own; the clock restarted last and read
        // after the block times that.
        SyncRedCommentThread destroyed;
        destroyed.start();
        QTRY_VERIFY(destroyed.isRunning());
        clock.restart();
    }
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(SynchroCalls().isEmpty());
}

void tst_SyncRedCommentThread::stopDuringSendCutsItShort_data()
{
    QTest::addColumn<QDateTime>("triedBefore");
    QTest::newRow("never tried") << QDateTime();
    QTest::newRow("tried yesterday") << kNoon.addDays(-1);
}

// The held send is cut short and counts as no attempt: the pair keeps the
// time it had and a start later the same day sends it; the next pair was
// never tried.
void tst_SyncRedCommentThread::stopDuringSendCutsItShort()
{
    QFETCH(QDateTime, triedBefore);
    // Stored before the thread object is built, so this pair is ahead of 402 and is the one whose
    // send is held.
    QVERIFY(Store(401, 41, kNoon.addDays(-2), triedBefore));
    m_env.Network().ServiceServer().On(FakeMarketplace::SynchroMethod, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    {
        SyncRedCommentThread thread;
        thread.AddSyncPair(402, 42);
        thread.start();
        QVERIFY(m_env.Network().ServiceServer().WaitForCalls(1));
        QElapsedTimer clock;
        // Started only after the request has reached the server, so the second allowed covers
        // breaking off the open request and not the time to send it.
        clock.start();

        thread.Stop();

        QVERIFY(thread.wait(5000));
        QVERIFY(clock.elapsed() < 1000);
    }
    QCOMPARE(SynchroCalls().size(), 1);
    QCOMPARE(StoredPairs().keys(), QList<qint64>({401, 402}));
    QCOMPARE(StoredPairs().value(401)->GetLastReqDate(), triedBefore);
    QVERIFY(!StoredPairs().value(402)->GetLastReqDate().isValid());

    // The server's clock is still at the same day. Had the cut-off send been recorded as a try,
    // 401 would have to wait like the pair tried two hours earlier in the start test, and the
    // store would not empty.
    Answer(true);
    SyncRedCommentThread later;
    later.start();
    QTRY_VERIFY(StoredPairs().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SyncRedCommentThread)
#include "tst_SyncRedCommentThread.moc"
