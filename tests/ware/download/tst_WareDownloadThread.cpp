/*
 * Runs a WareDownloadThread against a fake marketplace and checks what it announces, hands over
 * and leaves behind. Before each test the market is reset and a new thread is connected to
 * handlers that collect its messages, totals and ware ids in member lists. A test prepares wares
 * or errors, sets a condition, then starts the thread and waits for its end. The assertions
 * compare the lists with the calls the fake gateway recorded. The filter checks stand apart: they
 * pass input texts to WareDownloadFilter::Fill and start no download.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/download/WareDownloadFilter.h"
#include "WarePlugin/download/WareDownloadThread.h"
#include "support/FakeApiCall.h"

#include <QElapsedTimer>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::WareDownloadFilter;
using Zentrova::ware::WareDownloadThread;
using Zentrova::ware::entity::WareDataEntity;

namespace {

// The tests use this one name to look up search calls, to make the search fail or stall, and to
// replace its answer.
const char kSearch[] = "zeltro.wares.search";

// Leaves wareId at its initial value, since AddWare returns the id to work with. A test that needs
// a known id sets wareId on the result before adding it.
FakeMarketplace::Ware MarketWare(const QString &title)
{
    FakeMarketplace::Ware ware;
    ware.title = title;
    ware.cid = 88;
    ware.fields.insert(QStringLiteral("ware_status"), QStringLiteral("NEVER_UP"));
    ware.fields.insert(QStringLiteral("logo"), QStringLiteral("jfs/t1/logo.jpg"));
    return ware;
}

WareDownloadFilter KeywordFilter(const QString &keyword)
{
    WareDownloadFilter filter;
    filter.keyword = keyword;
    return filter;
}

// Each arg call fills the lowest-numbered marker still left, so the calls must stay in the order
// total, finished, succeeded, failed. Summary(prefix, 3, 3, 2, 1) reads as 3 wares in all, 3
// finished, 2 succeeded, 1 failed: a failed ware counts as finished too.
QString Summary(const char *prefix, int total, int finished, int succeeded, int failed)
{
    return QString::fromUtf8(prefix)
           + QStringLiteral("本次共需下载%1个商品，已完成%2个，其中成功%3个，失败%4个！")
                 .arg(total)
                 .arg(finished)
                 .arg(succeeded)
                 .arg(failed);
}

} // namespace

class tst_WareDownloadThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void filterChecks_data();
    void filterChecks();
    void singleWareIdDownloadsWithoutSearch();
    void oneFailureIsKeptAndRetriedAlone();
    void searchWithNothingFoundEnds();
    void searchFailureEndsWithItsError();
    void onlyTheValidIdsAreAwaited();
    void cancelWithAHeldReplyReturnsAtOnce_data();
    void cancelWithAHeldReplyReturnsAtOnce();

private:
    // Starts the download and waits for its end.
    bool RunDownload();

    WareRequestEnv m_env;
    QScopedPointer<WareDownloadThread> m_thread;
    // Kept in order of arrival, because the tests look at the first and the last message of a run.
    QStringList m_messages;
    QList<qint64> m_stored;
    // Holds each announced total rather than the latest one, so a total corrected during the
    // download shows as a second entry.
    QList<qint64> m_totals;
};

void tst_WareDownloadThread::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_WareDownloadThread::init()
{
    m_env.ResetMarket();
    m_messages.clear();
    m_stored.clear();
    m_totals.clear();
    m_thread.reset(new WareDownloadThread);
    connect(m_thread.data(), &WareDownloadThread::DownloadWareStatusMessageSignal, this,
            [this](const QString &message) { m_messages << message; });
    connect(m_thread.data(), &WareDownloadThread::NeedDownloadTotalSignal, this,
            [this](qint64 total) { m_totals << total; });
    // The handler owns the entity it receives: it notes the id first and then deletes the entity,
    // which would otherwise leak with each ware.
    connect(m_thread.data(), &WareDownloadThread::OnWareHandleFinishedSignal, this, [this](WareDataEntity *ware) {
        m_stored << ware->GetWareId();
        delete ware;
    });
}

// Ends the thread before the next init resets the market, so no download of an earlier test can
// still be asking it. After a test that already deleted the thread this does nothing.
void tst_WareDownloadThread::cleanup()
{
    m_thread.reset();
}

// The spy is connected before Start, so it is in place by the time the download can end. Its wait
// runs an event loop, which also delivers signals queued from another thread to the handlers of
// init. The result is true only if the stop signal came within 20 seconds and the thread then
// finished within 5.
bool tst_WareDownloadThread::RunDownload()
{
    QSignalSpy stopped(m_thread.data(), &WareDownloadThread::DownloadWareStopSignal);
    m_thread->Start();
    return stopped.wait(20000) && m_thread->wait(5000);
}

// An empty message marks a row that must be accepted. The id rows sit on the length limits: 9 and
// 19 digits are refused, 10 and 18 are accepted.
void tst_WareDownloadThread::filterChecks_data()
{
    QTest::addColumn<QString>("wareId");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("endDays");
    QTest::addColumn<QString>("message");

    const QString wrongId = QStringLiteral("<font color=red>请确认商品编号是否正确！</font>");
    const QString wrongPrice = QStringLiteral("<font color=red>请确认岚港价范围是否正确！</font>");
    QTest::newRow("nine digits") << "123456789" << "" << "" << 1 << wrongId;
    QTest::newRow("nineteen digits") << "1234567890123456789" << "" << "" << 1 << wrongId;
    QTest::newRow("ten digits") << "1234567890" << "" << "" << 1 << "";
    // Prices 9 to 1 and an end one day before the start would each be refused alone; with a valid
    // id neither is looked at.
    QTest::newRow("id ignores the rest") << "123456789012345678" << "9" << "1" << -1 << "";
    QTest::newRow("low above high") << "" << "20" << "10" << 1 << wrongPrice;
    QTest::newRow("low alone") << "" << "20" << "" << 1 << "";
    QTest::newRow("high alone") << "" << "" << "20" << 1 << "";
    QTest::newRow("equal prices") << "" << "20" << "20" << 1 << "";
    // The start is 1 May 2026, 8:00, so -1 puts the end on 30 April at the same hour.
    QTest::newRow("end before start") << "" << "" << "" << -1
                                      << QStringLiteral("<font color=red>请确认时间范围是否正确！</font>");
}

void tst_WareDownloadThread::filterChecks()
{
    QFETCH(QString, wareId);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, endDays);
    QFETCH(QString, message);
    WareDownloadFilter::Texts texts;
    texts.wareId = wareId;
    texts.lowPrice = low;
    texts.highPrice = high;
    texts.startTime = QDateTime(QDate(2026, 5, 1), QTime(8, 0));
    texts.endTime = texts.startTime.addDays(endDays);
    WareDownloadFilter filter;
    QString shown;

    // Fill returns true exactly for the rows without a message, and the text it shows must then
    // stay empty.
    QCOMPARE(filter.Fill(texts, shown), message.isEmpty());

    QCOMPARE(shown, message);
    // The price fields are compared just for accepted rows without an id. A bound left empty is
    // stored as -1, so "low alone" gives 20 and -1.
    if (message.isEmpty() && wareId.isEmpty()) {
        QCOMPARE(filter.startPrice, low.isEmpty() ? -1 : low.toInt());
        QCOMPARE(filter.endPrice, high.isEmpty() ? -1 : high.toInt());
    }
    if (message.isEmpty() && !wareId.isEmpty())
        QCOMPARE(filter.wareId, wareId.toLongLong());
}

// A ware id in the filter takes precedence over the keyword: the total is known to be 1 from the
// start, and the first message already reports 0 of 1 instead of a running search.
void tst_WareDownloadThread::singleWareIdDownloadsWithoutSearch()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("单个商品"));
    ware.wareId = 1234567890123;
    m_env.Market().AddWare(ware);
    // The keyword would match no ware here, so a download that searched after all would end with
    // nothing stored.
    WareDownloadFilter filter = KeywordFilter(QStringLiteral("不会查"));
    filter.wareId = ware.wareId;
    m_thread->SetCondition(filter);

    QVERIFY(RunDownload());

    QVERIFY(m_env.Gateway().CallsOf(kSearch).isEmpty());
    QCOMPARE(m_totals, QList<qint64>{1});
    QCOMPARE(m_stored, QList<qint64>{ware.wareId});
    QCOMPARE(m_messages.first(), QStringLiteral("已下载0个商品，共1个商品"));
    QCOMPARE(m_messages.last(), Summary("已完成商品下载，", 1, 1, 1, 0));
    QVERIFY(m_thread->IsStopped());
    QVERIFY(m_thread->GetFailures().isEmpty());
}

// A run with failures leaves the failed ids in the thread, and starting the same thread again
// without a new condition downloads just those. Here the middle one of three wares fails first and
// succeeds on the second run.
void tst_WareDownloadThread::oneFailureIsKeptAndRetriedAlone()
{
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << m_env.Market().AddWare(MarketWare(QStringLiteral("三件之%1").arg(i)));
    m_env.Market().FailWare(ids.at(1), "15", QStringLiteral("读取失败"));
    m_thread->SetCondition(KeywordFilter(QStringLiteral("三件之")));

    QVERIFY(RunDownload());

    QCOMPARE(m_messages.first(), QStringLiteral("正在查询满足条件的商品数，请稍后……"));
    QCOMPARE(m_messages.last(), Summary("已完成商品下载，", 3, 3, 2, 1));
    QCOMPARE(m_totals, QList<qint64>{3});
    // The failure in the middle does not end the download: the third ware still arrives after the
    // first.
    QCOMPARE(m_stored, (QList<qint64>{ids.at(0), ids.at(2)}));
    // Failures are keyed by ware id, and the value contains the marketplace's error text.
    QCOMPARE(m_thread->GetFailures().keys(), QList<qint64>{ids.at(1)});
    QVERIFY(m_thread->GetFailures().value(ids.at(1)).contains(QStringLiteral("读取失败")));

    // The failure is lifted so the retry can succeed, and the recorded calls and stored ids are
    // emptied so the checks below see the second run alone. The messages are not cleared, which is
    // why just the last one is compared.
    m_env.Market().ClearFailures();
    m_env.Gateway().ClearCalls();
    m_stored.clear();
    QVERIFY(RunDownload());

    QVERIFY(m_env.Gateway().CallsOf(kSearch).isEmpty());
    QCOMPARE(m_env.WareGetIds(), QList<qint64>{ids.at(1)});
    QCOMPARE(m_stored, QList<qint64>{ids.at(1)});
    // The retry counts from its own list, so the summary says 1 of 1 and not 3 of 3.
    QCOMPARE(m_messages.last(), Summary("已完成商品下载，", 1, 1, 1, 0));
    QVERIFY(m_thread->GetFailures().isEmpty());
}

void tst_WareDownloadThread::searchWithNothingFoundEnds()
{
    m_thread->SetCondition(KeywordFilter(QStringLiteral("没有这样的商品")));

    QVERIFY(RunDownload());

    QCOMPARE(m_messages.last(), QStringLiteral("无商品需要下载"));
    QVERIFY(m_thread->IsStopped());
    QVERIFY(m_env.WareGetIds().isEmpty());
}

// A failing search still ends the thread in the regular way, with the stop signal, and the
// marketplace's error text is in the last message.
void tst_WareDownloadThread::searchFailureEndsWithItsError()
{
    m_env.Market().Fail(kSearch, "21", QStringLiteral("查询太频繁"));
    m_thread->SetCondition(KeywordFilter(QStringLiteral("x")));

    QVERIFY(RunDownload());

    QVERIFY(m_messages.last().contains(QStringLiteral("查询太频繁")));
    QVERIFY(m_thread->IsStopped());
}

// Five announced, three valid and one deleted listed, then a page without
// entries:
// the download ends by itself after the three.
void tst_WareDownloadThread::onlyTheValidIdsAreAwaited()
{
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << m_env.Market().AddWare(MarketWare(QStringLiteral("有效%1").arg(i)));
    // Replaces the market's own search answer, while the wares themselves are still read from the
    // market. The ids are captured by value, so the handler does not depend on the local list.
    m_env.Gateway().On(kSearch, [ids](const FakeApiCall &call) {
        // The page is read as a JSON string; a JSON number would turn into an empty text here and
        // so into page 0.
        const int page = QJsonDocument::fromJson(call.paramJson).object().value("page").toString().toInt();
        QString entries;
        for (qint64 id : ids)
            entries += QStringLiteral("{\"ware_id\":\"%1\",\"status\":\"VALID\"},").arg(id);
        // Each valid entry ends with a comma, so this last one must come without a comma to keep
        // the array well formed.
        entries += QStringLiteral("{\"ware_id\":\"7\",\"status\":\"DELETE\"}");
        return FakeApiReply::Response("ware_info_by_info_search_response",
                                      page == 1 ? QStringLiteral("{\"total\":5,\"ware_infos\":[%1]}").arg(entries).toUtf8()
                                                : QByteArray("{\"total\":5,\"ware_infos\":[]}"));
    });
    m_thread->SetCondition(KeywordFilter(QStringLiteral("有效")));

    QVERIFY(RunDownload());

    // Page 1 lists 4 of the 5 announced entries, so a second page is asked for; it is empty, and
    // no third request follows.
    QCOMPARE(m_env.Gateway().CallsOf(kSearch).size(), 2);
    // The total is first taken from the search as 5 and then corrected to the 3 valid ids. Without
    // the correction the summary would wait for wares that do not come.
    QCOMPARE(m_totals, (QList<qint64>{5, 3}));
    QCOMPARE(m_stored, ids);
    QCOMPARE(m_messages.last(), Summary("已完成商品下载，", 3, 3, 3, 0));
}

// The held column names the call that gets no complete answer. With stopFirst the thread is
// stopped and then deleted; otherwise it is deleted while still running.
void tst_WareDownloadThread::cancelWithAHeldReplyReturnsAtOnce_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("stop during the search") << QByteArray(kSearch) << true;
    QTest::newRow("stop during a ware read") << QByteArray("zeltro.ware.get") << true;
    QTest::newRow("stop during a picture page") << QByteArray("zeltro.ware.propimgs.search") << true;
    QTest::newRow("deleted during the search") << QByteArray(kSearch) << false;
    QTest::newRow("deleted during a ware read") << QByteArray("zeltro.ware.get") << false;
}

// The marketplace never finishes its answer: cancelling or closing cuts the
// request short, and the download's threads are gone once it returns.
void tst_WareDownloadThread::cancelWithAHeldReplyReturnsAtOnce()
{
    QFETCH(QByteArray, held);
    QFETCH(bool, stopFirst);
    m_env.Market().AddWare(MarketWare(QStringLiteral("卡住的下载")));
    m_env.Market().Stall(held);
    m_thread->SetCondition(KeywordFilter(QStringLiteral("卡住的下载")));
    m_thread->Start();
    // Waits until the held call has reached the gateway, so the cancel meets an open request and
    // not a thread that has yet to send one.
    QTRY_VERIFY(!m_env.Gateway().CallsOf(held).isEmpty());
    QElapsedTimer clock;
    clock.start();

    if (stopFirst) {
        m_thread->Stop();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(m_thread->wait(1000));
    }
    // The clock keeps running from before Stop, so stopping, waiting and deleting share a budget
    // of one second. Rows without stopFirst test the destructor's own cancelling.
    m_thread.reset();

    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_stored.isEmpty());
}

// The main function sets up an application object without a GUI, enough for the event loop. The
// moc include after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_WareDownloadThread)
#include "tst_WareDownloadThread.moc"
