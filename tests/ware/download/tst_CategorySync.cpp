/*
 * Checks the runs that bring a user's categories up to date, automatic or by hand, against a fake
 * marketplace. A run asks the service server or the gateway for the categories and the gateway for
 * the shop categories, reports progress and end by signals, and stores its time in the user's ini
 * file when it succeeds. That stored time decides whether the next automatic run is due. Each test
 * starts from a new user, new tables and a fixed server time, but the marketplace is shared, so
 * tests that break its category reply put it back.
 */
#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "ware/WareRequestEnv.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "support/LogCapture.h"

#include <QPointer>
#include <QtTest>

using Zentrova::test::FakeMarketplace;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CategorySync;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::database::WareDBMgr;

namespace {

// init() sets the server clock to this instant before each test, so yesterday and today in the
// test data are relative to 2026-12-14.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(9, 30));
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kCatsMethod[] = "zeltro.warecats.get";

} // namespace

class tst_CategorySync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void updateTimeRoundTrip();
    void unwritableIniFailsTheWrite();
    void autoUpdateWhenDue_data();
    void autoUpdateWhenDue();
    void secondSyncOnSameServerDateStartsNothing();
    void autoFailureStoresNothing_data();
    void autoFailureStoresNothing();
    void byHandRefusedDuringAutoUpdate();
    void byHandOutcome_data();
    void byHandOutcome();
    void cancellingDefaultWayAbortsRequest();
    void failedTimeWriteIsLogged();
    void closingCutsHeldRequestShort_data();
    void closingCutsHeldRequestShort();

private:
    QString IniPath();
    // The stored time as written; empty when there is none.
    QString StoredText();
    void Store(const QString &text);
    // Waits for the end of the run that spy listens to.
    static bool WaitForEnd(QSignalSpy &spy, int timeoutMs = 30000);

    // Declared before m_env, so the log capture exists first and is destroyed last.
    LogCapture m_log;
    WareRequestEnv m_env;
};

// The tree is put in once for all tests: 10 over 11 over 12 with group 5 at the leaf, and one shop
// category, whose name 新品 is looked for after a run.
void tst_CategorySync::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    FakeMarketplace &market = m_env.Market();
    market.AddCategory(10, 0, QStringLiteral("服饰"));
    market.AddCategory(11, 10, QStringLiteral("女装"));
    market.AddCategory(12, 11, QStringLiteral("连衣裙"));
    market.AddGroup(5, 12, QStringLiteral("基本"));
    market.AddSellerCategory(31, 0, QStringLiteral("新品"));
}

void tst_CategorySync::init()
{
    // The new user comes first: the tables are then created for that user, and IniPath() leads to
    // a file that does not exist yet.
    m_env.Db().UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    m_env.Market().ClearFailures();
    m_env.Network().ServiceServer().ClearCalls();
    m_env.Gateway().ClearCalls();
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(kServerNow.toSecsSinceEpoch());
}

void tst_CategorySync::updateTimeRoundTrip()
{
    QDateTime stored;
    QVERIFY(!CategorySync::ReadCategoryUpdateTime(stored));
    QVERIFY(CategorySync::WriteCategoryUpdateTime(QStringLiteral("2026-12-13 08:05:09")));
    QVERIFY(CategorySync::ReadCategoryUpdateTime(stored));
    QCOMPARE(stored, QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9)));
    QCOMPARE(Zentrova::utils::IniSetting(IniPath()).GetValue("Synchronize", "categoryUpdateTime").toString(),
             QStringLiteral("2026-12-13 08:05:09"));
}

// The ini file's place is taken by a folder: QSettings cannot write it.
void tst_CategorySync::unwritableIniFailsTheWrite()
{
    QVERIFY(QDir().mkpath(IniPath()));
    QVERIFY(!CategorySync::WriteCategoryUpdateTime(QStringLiteral("2026-12-14 09:30:00")));
}

void tst_CategorySync::autoUpdateWhenDue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("due");
    QTest::newRow("no ware.ini") << QString() << true;
    // The rule goes by date, not by hours passed: 23:59:59 the day before is 9 h 30 min 1 s before
    // the server time and due, while 00:00:01 is 9 h 29 min 59 s before it and not due.
    QTest::newRow("yesterday") << QStringLiteral("2026-12-13 23:59:59") << true;
    QTest::newRow("today, earlier") << QStringLiteral("2026-12-14 00:00:01") << false;
}

void tst_CategorySync::autoUpdateWhenDue()
{
    QFETCH(QString, stored);
    QFETCH(bool, due);
    if (!stored.isEmpty())
        Store(stored);
    CategorySync sync;
    // The spies are connected before the start, since the first progress is already expected when
    // StartAutoCategoryUpdate() returns, before the event loop has run.
    QSignalSpy running(&sync, &CategorySync::Running);
    QSignalSpy progress(&sync, &CategorySync::AutoProgress);
    QSignalSpy finished(&sync, &CategorySync::AutoFinished);
    QSignalSpy trees(CatsLoader::Instance(), &CatsLoader::sigUpdateSellerCatsFinished);
    QCOMPARE(sync.StartAutoCategoryUpdate(), due);
    if (!due) {
        QVERIFY(running.isEmpty());
        QVERIFY(m_env.Network().ServiceServer().Calls().isEmpty());
        QCOMPARE(StoredText(), stored);
        return;
    }
    QVERIFY(sync.IsAutoRunning());
    QCOMPARE(progress.first(), QVariantList({0, QStringLiteral("正在下载类目信息，进度0%")}));
    QVERIFY(WaitForEnd(finished));

    QVERIFY(!sync.IsAutoRunning());
    QCOMPARE(progress.last(), QVariantList({100, QStringLiteral("正在下载类目信息，进度100%")}));
    QCOMPARE(running, QList<QVariantList>({{true}, {false}}));
    const QString time = StoredText();
    // The date alone is fixed by the test; the time of day is taken as stored and goes into the
    // expected text.
    QCOMPARE(QDateTime::fromString(time, kTimeFormat).date(), kServerNow.date());
    QCOMPARE(finished.first(), QVariantList({true, QStringLiteral("类目同步已完成，最新一次同步时间%1").arg(time)}));
    const QVariantMap asked = m_env.Network().ServiceServer().LastCall().ParamJsonObject();
    // A new user has no stored category version, so the request starts from 0, in the row with a
    // stored time as well.
    QCOMPARE(asked.value(QStringLiteral("category_version")).toString(), QStringLiteral("0"));
    QCOMPARE(trees.size(), 1);
    bool ok = false;
    const auto sellerCats = CatsLoader::Instance()->GetSellerCats(ok);
    QVERIFY(ok);
    QCOMPARE(sellerCats.size(), 1);
    QCOMPARE(sellerCats.first()->GetName(), QStringLiteral("新品"));
}

void tst_CategorySync::secondSyncOnSameServerDateStartsNothing()
{
    {
        // The first object is gone before the second is made, so the refusal has to come from the
        // stored time and not from state in the object.
        CategorySync first;
        QSignalSpy finished(&first, &CategorySync::AutoFinished);
        QVERIFY(first.StartAutoCategoryUpdate());
        QVERIFY(WaitForEnd(finished));
    }
    const int calls = m_env.Network().ServiceServer().Calls().size();
    CategorySync second;
    QSignalSpy running(&second, &CategorySync::Running);
    QVERIFY(!second.StartAutoCategoryUpdate());
    QVERIFY(running.isEmpty());
    QCOMPARE(m_env.Network().ServiceServer().Calls().size(), calls);
}

void tst_CategorySync::autoFailureStoresNothing_data()
{
    QTest::addColumn<bool>("blankReason");
    QTest::addColumn<QString>("text");
    QTest::newRow("with reason") << false
                                 << QStringLiteral("类目同步失败，原因：类目数据请求失败,请稍后手动进行更新！！");
    // The gateway's reason of the shop categories' failure is blank.
    QTest::newRow("without reason") << true << QStringLiteral("类目同步失败，请稍后手动进行更新！！");
}

void tst_CategorySync::autoFailureStoresNothing()
{
    QFETCH(bool, blankReason);
    QFETCH(QString, text);
    // The two rows fail at different requests: the blank reason comes with the shop categories
    // from the gateway, the other row gets an empty body for the category data.
    if (blankReason)
        m_env.Market().Fail("zeltro.sellercats.get", "12000002", QStringLiteral("  "));
    else
        m_env.Market().BreakCategoryReply(FakeMarketplace::BrokenCategoryReply::EmptyBody);
    CategorySync sync;
    QSignalSpy finished(&sync, &CategorySync::AutoFinished);
    QSignalSpy trees(CatsLoader::Instance(), &CatsLoader::sigUpdateSellerCatsFinished);
    QVERIFY(sync.StartAutoCategoryUpdate());
    QVERIFY(WaitForEnd(finished));
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // the setting would stay in the shared marketplace.
    m_env.Market().BreakCategoryReply(FakeMarketplace::BrokenCategoryReply::None);

    QCOMPARE(finished.first(), QVariantList({false, text}));
    QVERIFY(StoredText().isEmpty());
    QCOMPARE(trees.size(), 1);
}

void tst_CategorySync::byHandRefusedDuringAutoUpdate()
{
    m_env.Market().Delay(FakeMarketplace::IncrCategoryMethod, 800);
    CategorySync sync;
    QSignalSpy running(&sync, &CategorySync::Running);
    QSignalSpy finished(&sync, &CategorySync::AutoFinished);
    QSignalSpy byHand(&sync, &CategorySync::ByHandFinished);
    QVERIFY(sync.StartAutoCategoryUpdate());
    QVERIFY(!sync.StartByHand(false));
    QVERIFY(!sync.StartByHand(true));
    QCOMPARE(CategorySync::AutoRunningText(), QStringLiteral("正在进行自动更新类目，请稍后再手动更新！"));
    QCOMPARE(running, QList<QVariantList>({{true}}));
    QVERIFY(WaitForEnd(finished));

    QCOMPARE(running, QList<QVariantList>({{true}, {false}}));
    QVERIFY(byHand.isEmpty());
    // The one call belongs to the automatic run; the refused tries sent nothing to this server.
    QCOMPARE(m_env.Network().ServiceServer().Calls().size(), 1);
    // The refusal ends with the run: the same object now takes a run by hand, which is awaited
    // before sync goes out of scope.
    QVERIFY(sync.StartByHand(false));
    QVERIFY(WaitForEnd(byHand));
}

void tst_CategorySync::byHandOutcome_data()
{
    QTest::addColumn<bool>("byCategory");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("refuseShopCats");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("format");
    const QString notStored = QStringLiteral("类目数据更新失败，原因：店铺分类保存失败，请稍后重试！");
    QTest::newRow("default way") << false << false << false << true << QStringLiteral("类目数据更新完成！");
    QTest::newRow("default way fails") << false << true << false << false
                                       << QStringLiteral("类目数据更新失败，原因：类目数据请求失败，请稍后重试！");
    QTest::newRow("default way, shop categories refused") << false << false << true << false << notStored;
    QTest::newRow("by category") << true << false << false << true << QStringLiteral("类目数据更新完成！");
    QTest::newRow("by category fails") << true << true << false << false
                                       << QStringLiteral("类目数据更新失败，原因：类目服务繁忙，请稍后重试！");
    QTest::newRow("by category fails, blank reason")
        << true << true << false << false << QStringLiteral("类目数据更新失败，请稍后重试！");
    QTest::newRow("by category, shop categories refused") << true << false << true << false << notStored;
}

void tst_CategorySync::byHandOutcome()
{
    QFETCH(bool, byCategory);
    QFETCH(bool, fail);
    QFETCH(bool, refuseShopCats);
    QFETCH(bool, success);
    QFETCH(QString, format);
    const QString yesterday = QStringLiteral("2026-12-13 10:00:00");
    Store(yesterday);
    // The reason is derived from the expected text: a text with 原因 makes the marketplace give
    // 类目服务繁忙, one without it a blank. It is used just in the rows that fail by category.
    const QString reason =
        format.contains(QStringLiteral("原因")) ? QStringLiteral("类目服务繁忙") : QStringLiteral(" ");
    if (fail && byCategory)
        m_env.Market().Fail(kCatsMethod, "12000002", reason);
    else if (fail)
        m_env.Market().BreakCategoryReply(FakeMarketplace::BrokenCategoryReply::EmptyBody);
    // The trigger makes SQLite abort inserts into seller_category, so the download works but the
    // store fails. It sits in this user's database and is left behind when init() changes the
    // user.
    if (refuseShopCats)
        QVERIFY(m_env.Db().ExecStatement("Ware", "CREATE TRIGGER refuse_shop_cats BEFORE INSERT ON seller_category "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    CategorySync sync;
    QSignalSpy progress(&sync, &CategorySync::ByHandProgress);
    QSignalSpy finished(&sync, &CategorySync::ByHandFinished);
    QSignalSpy trees(CatsLoader::Instance(), &CatsLoader::sigUpdateSellerCatsFinished);
    QVERIFY(sync.StartByHand(byCategory));
    QVERIFY(WaitForEnd(finished));
    m_env.Market().BreakCategoryReply(FakeMarketplace::BrokenCategoryReply::None);

    // The arguments are success, cancelled and text; a failure is not a cancel, so the second is
    // false in all rows.
    QCOMPARE(finished.first(), QVariantList({success, false, format}));
    QCOMPARE(trees.size(), 1);
    const QString stored = StoredText();
    if (success) {
        QCOMPARE(progress.last().first().toInt(), 100);
        QCOMPARE(QDateTime::fromString(stored, kTimeFormat).date(), kServerNow.date());
    } else {
        // A failed run must not move the time, or the next automatic run would no longer be due.
        QCOMPARE(stored, yesterday);
    }
    // The default way uses the gateway too, for the shop categories, so the method of the first
    // call tells the ways apart, not the mere presence of calls.
    const bool usedGateway =
        !m_env.Gateway().Calls().isEmpty() && m_env.Gateway().Calls().first().Method() == kCatsMethod;
    QCOMPARE(usedGateway, byCategory);
}

void tst_CategorySync::cancellingDefaultWayAbortsRequest()
{
    // The reply is held for 20 s and the test must be over in 15 s, so the request has to be
    // aborted and not waited out. Waiting for the call first makes sure that the cancel meets a
    // request already sent.
    m_env.Market().Delay(FakeMarketplace::IncrCategoryMethod, 20000);
    CategorySync sync;
    QSignalSpy finished(&sync, &CategorySync::ByHandFinished);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(sync.StartByHand(false));
    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(1));
    sync.CancelByHand();
    QVERIFY(WaitForEnd(finished, 10000));

    QVERIFY(timer.elapsed() < 15000);
    QCOMPARE(finished.first(), QVariantList({false, true, QStringLiteral("类目更新已取消")}));
    QVERIFY(StoredText().isEmpty());
    QCOMPARE(CategorySync::DoneButtonText(), QStringLiteral("确定"));
}

void tst_CategorySync::closingCutsHeldRequestShort_data()
{
    QTest::addColumn<bool>("byCategory");
    QTest::addColumn<QByteArray>("held");
    QTest::newRow("by category") << true << QByteArray(kCatsMethod);
    QTest::newRow("default way, shop categories") << false << QByteArray("zeltro.sellercats.get");
}

// The marketplace never finishes its answer: the request is cut short at
// once and the thread awaited.
void tst_CategorySync::closingCutsHeldRequestShort()
{
    QFETCH(bool, byCategory);
    QFETCH(QByteArray, held);
    m_env.Market().Stall(held);
    // QPointer turns null when its QThread is destroyed, so the check after the block shows that
    // the thread went with sync.
    QPointer<QThread> thread;
    QElapsedTimer clock;
    {
        CategorySync sync;
        QVERIFY(sync.StartByHand(byCategory));
        QVERIFY(QTest::qWaitFor(
            [&] { return !m_env.Gateway().CallsOf(held).isEmpty(); }, 10000));
        thread = sync.findChild<QThread *>();
        QVERIFY(thread && thread->isRunning());
        // Started as the last step of the block, so the clock times the destructor of sync alone.
        clock.start();
    }
    QVERIFY(!thread);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void tst_CategorySync::failedTimeWriteIsLogged()
{
    // A folder at the ini path makes the time write fail; the run itself still counts as a
    // success, and the log tells of the loss.
    QVERIFY(QDir().mkpath(IniPath()));
    CategorySync sync;
    QSignalSpy finished(&sync, &CategorySync::ByHandFinished);
    QVERIFY(sync.StartByHand(true));
    QVERIFY(WaitForEnd(finished));

    QCOMPARE(finished.first().first().toBool(), true);
    bool logged = false;
    // simplified() folds runs of spaces, so the match does not depend on the padding between INFO
    // and ware.
    for (const QByteArray &line : m_log.Text().split('\n'))
        logged = logged || (line.simplified().startsWith("INFO ware") && line.contains("类目同步最新更新时间保存失败"));
    QVERIFY(logged);
}

QString tst_CategorySync::IniPath()
{
    return Zentrova::network::config::GetWareIniPath(m_env.Db().Uid());
}

QString tst_CategorySync::StoredText()
{
    return Zentrova::utils::IniSetting(IniPath()).GetValue("Synchronize", "categoryUpdateTime").toString();
}

void tst_CategorySync::Store(const QString &text)
{
    QVERIFY(CategorySync::WriteCategoryUpdateTime(text));
}

bool tst_CategorySync::WaitForEnd(QSignalSpy &spy, int timeoutMs)
{
    // An end recorded before the call counts; wait() alone would look for a further one and time
    // out. False means no end within timeoutMs.
    return !spy.isEmpty() || spy.wait(timeoutMs);
}

QTEST_GUILESS_MAIN(tst_CategorySync)
#include "tst_CategorySync.moc"
