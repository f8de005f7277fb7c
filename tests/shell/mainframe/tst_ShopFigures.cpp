/*
 * Checks how ShopFigures turns the replies of a fake shop service into named groups of figures,
 * and which choices it reads from and writes to the user settings. The settings stores, the fake
 * server and the log capture are shared by all cases. init() empties the settings table, restores
 * the figure list and resets the clock before each one. A case builds its own ShopFigures with
 * m_clock, starts it, and waits for Built. Later requests are made by calling OnTimer() directly
 * and waiting for Updated. The cases compare the items in memory with the rows in the settings
 * database.
 */
#include "shell/mainframe/ShopDataSettings.h"
#include "shell/mainframe/ShopFigures.h"
#include "shell/settings/SettingsStores.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"
#include "support/FakeShopService.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using Zentrova::mainframe::ShopDataItem;
using Zentrova::mainframe::ShopDataSettings;
using Zentrova::mainframe::ShopFigures;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeShopService;
using Zentrova::test::SettingsFixture;
using Zentrova::test::SettingsStores;
using Figure = FakeShopService::Figure;

namespace {

// Keeps the order of the list, so a comparison with the result checks the order of the cards as
// well as which ones are there.
QStringList KeysOf(const QVector<ShopDataItem *> &figures)
{
    QStringList keys;
    for (const ShopDataItem *figure : figures)
        keys.append(figure->key);
    return keys;
}

// The counterpart of KeysOf() for the focus. In the expected lists 1 is the figure in focus and 2
// a today figure out of focus, at the same positions as the keys.
QList<int> StatesOf(const QVector<ShopDataItem *> &figures)
{
    QList<int> states;
    for (const ShopDataItem *figure : figures)
        states.append(figure->focusState);
    return states;
}

// The two groups are interleaved and 金额 comes first, so the order 商品, 金额 that the tests expect
// cannot come from the order of the reply. ware_stock and amount_month have no "today" in their
// key and land among the other figures. amount_today must stay first, because the value checks use
// kTwoGroups.first().
const QList<Figure> kTwoGroups = {
    {QStringLiteral("amount_today"), QStringLiteral("今日成交额"), QStringLiteral("金额"), 500, 10},
    {QStringLiteral("ware_today_onsale"), QStringLiteral("在售商品"), QStringLiteral("商品"), 12, 1},
    {QStringLiteral("ware_today_new"), QStringLiteral("今日上新"), QStringLiteral("商品"), 2, 1},
    {QStringLiteral("ware_stock"), QStringLiteral("库存预警"), QStringLiteral("商品"), 3, 0},
    {QStringLiteral("amount_month"), QStringLiteral("本月成交额"), QStringLiteral("金额"), 9000, 10},
};

} // namespace

// QtTest runs the private slots as cases in the order declared, with init() before each case and
// before each row of a _data table.
class tst_ShopFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstReplyBuildsGroupsInNameOrderAndStoresFocus();
    void storedChoicesAreReadAtBuild();
    void storedFocusOfNoTodayFigureLeavesNoneInFocus();
    void todayIsOnlyTheLowerCaseWord_data();
    void todayIsOnlyTheLowerCaseWord();
    void laterReplyOnlyChangesValues();
    void failedFirstRequestBuildsNothingUntilTheNextTick();
    void refreshAsksForTheCurrentDayEveryHalfHour();
    void refreshAfterMidnightAsksForTheNewDay();
    void cardChoicesAreStoredPerFigure();
    void groupShowFollowsTheStoredVisibility();
    void iconsFollowTheGroupTable_data();
    void iconsFollowTheGroupTable();

private:
    // Starts figures for a day and waits for the first successful reply.
    bool StartAndBuild(ShopFigures &figures);
    // Reads the row straight from the database, past ShopFigures and ShopDataSettings. The result
    // is invalid when nothing is stored, which the cases use to prove that a choice was not
    // written.
    QVariant Stored(const QString &section) const;
    // Failed shop-figure replies the program logged so far.
    int Failures() const { return m_log.Text().count("shop.info.saf.get] request failed"); }

    // Collects log text over all cases, so Failures() is meaningful only as a difference from an
    // earlier count.
    Zentrova::test::LogCapture m_log;
    // What the figures take for now.
    QDateTime m_now;
    // Reads m_now at each call instead of copying it, so a case can move the time after it has
    // built its ShopFigures.
    const ShopFigures::Clock m_clock = [this] { return m_now; };
    SettingsStores m_stores;
    FakeNetworkEnvironment m_env;
    // Made in initTestCase(), as it needs the running server. Declared after m_env, so it is
    // destroyed before the environment whose server it was given.
    std::unique_ptr<FakeShopService> m_shop;
};

void tst_ShopFigures::initTestCase()
{
    // When one of these checks fails, QtTest runs none of the cases, so they may rely on the
    // stores and the server being up.
    QVERIFY(m_stores.Start());
    QVERIFY(m_env.Start());
    m_shop.reset(new FakeShopService(m_env.ServiceServer()));
}

void tst_ShopFigures::init()
{
    // A focus or visibility left by the case before would change the states the next build reads.
    QVERIFY(SettingsFixture::Exec(m_stores.DbPath(SettingsStores::UserConfig), QStringLiteral("DELETE FROM settings")));
    m_shop->SetFigures(kTwoGroups);
    m_shop->SetFailing(false);
    // Some cases count the requests they caused, so those of earlier cases must not be in the
    // list.
    m_env.ServiceServer().ClearCalls();
    // This day appears as 20261214 in the requests.
    m_now = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
}

// The spy is connected before Start(), so no Built signal is lost. wait() runs the event loop and
// gives up after 5 seconds with false, so callers wrap the call in QVERIFY.
bool tst_ShopFigures::StartAndBuild(ShopFigures &figures)
{
    QSignalSpy built(&figures, &ShopFigures::Built);
    figures.Start();
    return built.wait(5000) && figures.IsBuilt();
}

QVariant tst_ShopFigures::Stored(const QString &section) const
{
    return SettingsFixture::StoredValue(m_stores.DbPath(SettingsStores::UserConfig), section,
                                        QStringLiteral("ShopSec"));
}

void tst_ShopFigures::firstReplyBuildsGroupsInNameOrderAndStoresFocus()
{
    // Nothing is stored at this point, so the build has to choose the focus itself.
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    // The groups are sorted by character code: 商 is U+5546 and 金 is U+91D1.
    QCOMPARE(figures.Groups(), QStringList({QStringLiteral("商品"), QStringLiteral("金额")}));
    QCOMPARE(KeysOf(figures.TodayFigures(QStringLiteral("商品"))),
             QStringList({QStringLiteral("ware_today_onsale"), QStringLiteral("ware_today_new")}));
    // Without a stored choice the first today figure of the group gets the focus.
    QCOMPARE(StatesOf(figures.TodayFigures(QStringLiteral("商品"))), QList<int>({1, 2}));
    QCOMPARE(KeysOf(figures.OtherFigures(QStringLiteral("商品"))), QStringList({QStringLiteral("ware_stock")}));
    QCOMPARE(figures.OtherFigures(QStringLiteral("商品")).first()->focusState, int(ShopDataItem::Other));
    // The fake's value depends on the number of calls it has served, so the expected value is
    // worked out from the current count.
    QCOMPARE(figures.Figure(QStringLiteral("amount_today"))->value,
             FakeShopService::ValueAt(kTwoGroups.first(), m_shop->Calls()));
    QCOMPARE(figures.Figure(QStringLiteral("amount_today"))->name, QStringLiteral("今日成交额"));
    // Both groups' focus is remembered as soon as the cards are built.
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_onsale"));
    QCOMPARE(Stored(QStringLiteral("金额_Focus")).toString(), QStringLiteral("amount_today"));
    QCOMPARE(m_env.ServiceServer().LastCall().ParamJsonObject().value(QStringLiteral("date")).toString(),
             QStringLiteral("20261214"));
}

void tst_ShopFigures::storedChoicesAreReadAtBuild()
{
    // The choices must be stored before Start(), because they are read when the cards are built.
    QVERIFY(ShopDataSettings::SetFocusKey(QStringLiteral("商品"), QStringLiteral("ware_today_new")));
    QVERIFY(ShopDataSettings::SetFigureShown(QStringLiteral("ware_stock"), false));
    QVERIFY(ShopDataSettings::SetFigureShown(QStringLiteral("amount_month"), true));
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    // The focus is on the second figure here, the reverse of the default {1, 2}.
    QCOMPARE(StatesOf(figures.TodayFigures(QStringLiteral("商品"))), QList<int>({2, 1}));
    QVERIFY(!figures.Figure(QStringLiteral("ware_stock"))->show);
    QVERIFY(figures.Figure(QStringLiteral("amount_month"))->show);
    // The build keeps a stored focus instead of writing its default over it.
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_new"));
}

// A stored key that matches no today figure of the group is not replaced by the default. Both
// figures stay out of focus and the stored key is left alone, unlike the case with nothing stored,
// where the first figure is chosen.
void tst_ShopFigures::storedFocusOfNoTodayFigureLeavesNoneInFocus()
{
    QVERIFY(ShopDataSettings::SetFocusKey(QStringLiteral("商品"), QStringLiteral("gone_today")));
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    QCOMPARE(StatesOf(figures.TodayFigures(QStringLiteral("商品"))), QList<int>({2, 2}));
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("gone_today"));
}

// The word may stand anywhere in the key, but its case counts. pv_yesterday ends in "day" without
// containing "today", so it is not a today figure.
void tst_ShopFigures::todayIsOnlyTheLowerCaseWord_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("today");
    QTest::newRow("inside") << QStringLiteral("pv_today_all") << true;
    QTest::newRow("alone") << QStringLiteral("today") << true;
    QTest::newRow("capital") << QStringLiteral("pv_Today") << false;
    QTest::newRow("upper") << QStringLiteral("TODAY_pv") << false;
    QTest::newRow("none") << QStringLiteral("pv_yesterday") << false;
}

void tst_ShopFigures::todayIsOnlyTheLowerCaseWord()
{
    QFETCH(QString, key);
    QFETCH(bool, today);
    // One figure in a group of its own has to turn up in exactly one of the two lists.
    m_shop->SetFigures({{key, QStringLiteral("浏览量"), QStringLiteral("浏览量"), 1, 1}});
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    QCOMPARE(figures.TodayFigures(QStringLiteral("浏览量")).size(), today ? 1 : 0);
    QCOMPARE(figures.OtherFigures(QStringLiteral("浏览量")).size(), today ? 0 : 1);
    // A group without a today figure has nothing to focus on, so no focus row is written for it.
    QCOMPARE(Stored(QStringLiteral("浏览量_Focus")).isValid(), today);
}

void tst_ShopFigures::laterReplyOnlyChangesValues()
{
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    const QString firstValue = figures.Figure(QStringLiteral("amount_today"))->value;
    // The second reply adds one figure to a known group and one in a new group, to show that
    // neither gets a card after the build.
    QList<Figure> more = kTwoGroups;
    more.append({QStringLiteral("ware_today_sold"), QStringLiteral("今日售出"), QStringLiteral("商品"), 1, 1});
    more.append({QStringLiteral("uv_today"), QStringLiteral("今日访客数"), QStringLiteral("访客数"), 1, 1});
    m_shop->SetFigures(more);
    QSignalSpy updated(&figures, &ShopFigures::Updated);
    // Calls the timer's slot directly, as the real interval is half an hour.
    figures.OnTimer();
    QVERIFY(updated.wait(5000));
    QCOMPARE(figures.Groups(), QStringList({QStringLiteral("商品"), QStringLiteral("金额")}));
    QCOMPARE(figures.TodayFigures(QStringLiteral("商品")).size(), 2);
    // Figure() gives null for a key that has no card.
    QVERIFY(!figures.Figure(QStringLiteral("ware_today_sold")));
    QVERIFY(!figures.Figure(QStringLiteral("uv_today")));
    QCOMPARE(figures.Figure(QStringLiteral("amount_today"))->value,
             FakeShopService::ValueAt(kTwoGroups.first(), m_shop->Calls()));
    // Shows that the value really moved; with equal values the check above would pass without any
    // update.
    QVERIFY(figures.Figure(QStringLiteral("amount_today"))->value != firstValue);
    QVERIFY(!Stored(QStringLiteral("访客数_Focus")).isValid());
}

void tst_ShopFigures::failedFirstRequestBuildsNothingUntilTheNextTick()
{
    m_shop->SetFailing(true);
    // Taken before Start(), because the log still holds the failures of earlier cases.
    const int failuresBefore = Failures();
    ShopFigures figures(nullptr, m_clock);
    QSignalSpy built(&figures, &ShopFigures::Built);
    // A day of its own, so that a late request of this test is told apart
    // from the next test's requests.
    m_now.setDate(QDate(2026, 12, 1));
    figures.Start();
    // The failure is seen in the log, since a failed first request emits no Built to wait for.
    QTRY_COMPARE(Failures(), failuresBefore + 1);
    QCOMPARE(built.count(), 0);
    QVERIFY(!figures.IsBuilt());
    QVERIFY(figures.Groups().isEmpty());

    m_shop->SetFailing(false);
    // The timer runs although the first request failed, so the next tick is the retry.
    const QTimer *timer = figures.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // One tick by hand: a short interval would leave requests on their way
    // that the server records during the next test.
    figures.OnTimer();
    QVERIFY(built.wait(5000));
    QCOMPARE(figures.Groups().size(), 2);
}

void tst_ShopFigures::refreshAsksForTheCurrentDayEveryHalfHour()
{
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    const QTimer *timer = figures.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // 30 minutes of 60 seconds are 1800 seconds, or 1,800,000 milliseconds.
    QCOMPARE(timer->interval(), 1800000);
    QSignalSpy updated(&figures, &ShopFigures::Updated);
    figures.OnTimer();
    QVERIFY(updated.wait(5000));
    // Each comparison adds 1 when the day matches and 0 otherwise. The request of Start() and the
    // one of OnTimer() make 2.
    int asked = 0;
    for (const Zentrova::test::FakeApiCall &call : m_env.ServiceServer().CallsOf(FakeShopService::Method))
        asked += call.ParamJsonObject().value(QStringLiteral("date")).toString() == QLatin1String("20261214");
    QCOMPARE(asked, 2);
}

void tst_ShopFigures::refreshAfterMidnightAsksForTheNewDay()
{
    m_now = QDateTime(QDate(2026, 12, 14), QTime(23, 59, 50));
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    // 23:59:50 plus 20 seconds is 00:00:10 on the 15th. The day is therefore worked out for each
    // request and not kept from the start.
    m_now = m_now.addSecs(20);
    QSignalSpy updated(&figures, &ShopFigures::Updated);
    figures.OnTimer();
    QVERIFY(updated.wait(5000));
    const QList<Zentrova::test::FakeApiCall> calls = m_env.ServiceServer().CallsOf(FakeShopService::Method);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.first().ParamJsonObject().value(QStringLiteral("date")).toString(), QStringLiteral("20261214"));
    QCOMPARE(calls.last().ParamJsonObject().value(QStringLiteral("date")).toString(), QStringLiteral("20261215"));
}

void tst_ShopFigures::cardChoicesAreStoredPerFigure()
{
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    // The items are changed in place through the pointers, and nothing is stored until
    // StoreCardChoices() is called for the group.
    figures.Figure(QStringLiteral("ware_stock"))->show = false;
    // Both states are set by hand, so that the group still has one figure in focus when it is
    // stored.
    figures.Figure(QStringLiteral("ware_today_onsale"))->focusState = ShopDataItem::NotInFocus;
    figures.Figure(QStringLiteral("ware_today_new"))->focusState = ShopDataItem::InFocus;
    figures.StoreCardChoices(QStringLiteral("商品"));
    // Visibility is stored per figure key as "0" or "1". The today figures were never hidden, so
    // both get "1".
    QCOMPARE(Stored(QStringLiteral("ware_stock")).toString(), QStringLiteral("0"));
    QCOMPARE(Stored(QStringLiteral("ware_today_onsale")).toString(), QStringLiteral("1"));
    QCOMPARE(Stored(QStringLiteral("ware_today_new")).toString(), QStringLiteral("1"));
    // Replaces ware_today_onsale, which the build had stored as the default focus.
    QCOMPARE(Stored(QStringLiteral("商品_Focus")).toString(), QStringLiteral("ware_today_new"));
    // The other card's choices stay as they were.
    QVERIFY(!Stored(QStringLiteral("amount_month")).isValid());
}

void tst_ShopFigures::groupShowFollowsTheStoredVisibility()
{
    QVERIFY(ShopDataSettings::SetGroupShown(QStringLiteral("金额"), false));
    ShopFigures figures(nullptr, m_clock);
    QVERIFY(StartAndBuild(figures));
    // 商品 has no stored row, and a group without one counts as shown.
    const QMap<QString, bool> expected{{QStringLiteral("商品"), true}, {QStringLiteral("金额"), false}};
    QCOMPARE(figures.GroupShow(), expected);
    // Hiding a group does not remove it from the reply that is kept.
    QCOMPARE(figures.LastReply().keys(), QStringList({QStringLiteral("商品"), QStringLiteral("金额")}));
    QVERIFY(ShopDataSettings::SetGroupShown(QStringLiteral("金额"), true));
    QCOMPARE(Stored(QStringLiteral("金额_Show")).toString(), QStringLiteral("1"));
    // GroupShow() gives the new choice at once, with no request or rebuild in between.
    QVERIFY(figures.GroupShow().value(QStringLiteral("金额")));
}

void tst_ShopFigures::iconsFollowTheGroupTable_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("icon");
    QTest::newRow("goods") << QStringLiteral("商品") << QStringLiteral(":/images/circle5.png");
    QTest::newRow("orders") << QStringLiteral("单量") << QStringLiteral(":/images/circle7.png");
    QTest::newRow("per customer") << QStringLiteral("客单价") << QStringLiteral(":/images/circle3.png");
    QTest::newRow("deals") << QStringLiteral("成交") << QStringLiteral(":/images/circle1.png");
    QTest::newRow("page views") << QStringLiteral("浏览量") << QStringLiteral(":/images/circle4.png");
    QTest::newRow("visitors") << QStringLiteral("访客数") << QStringLiteral(":/images/circle2.png");
    QTest::newRow("amount") << QStringLiteral("金额") << QStringLiteral(":/images/circle6.png");
    // A group outside the table gets an empty icon name, not a default picture.
    QTest::newRow("unknown") << QStringLiteral("退款") << QString();
}

void tst_ShopFigures::iconsFollowTheGroupTable()
{
    QFETCH(QString, group);
    QFETCH(QString, icon);
    // IconOf() is static and needs neither a reply nor an object, so this case starts no figures.
    QCOMPARE(ShopFigures::IconOf(group), icon);
}

// Uses a QCoreApplication, so the tests need no display and must not create widgets.
QTEST_GUILESS_MAIN(tst_ShopFigures)

#include "tst_ShopFigures.moc"
