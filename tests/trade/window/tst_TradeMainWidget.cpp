/*
 * Tests the order view from outside, through its widgets, its table model and a few slots called
 * by name. Each test starts from a reset environment, stores orders straight into the database,
 * builds a view with NewView() and then watches what Listed() reads from the table. Orders have to
 * be stored before Downloaded() announces them, because the record passed carries just the id.
 * Listing, downloads and reports finish in the event loop, so many checks poll with QTRY macros,
 * while a plain QCOMPARE right after an action states that the effect is immediate. The view is
 * destroyed after each test, before the user is set back.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/TradeExportDlg.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "settings/CUserConfig.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeOrderService;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::TradeMainWidget;
using Zentrova::trade::TradeTableModel;

namespace {

const QByteArray kStatistics = "zentrova.log.statistics";
const QByteArray kBuriedPoint = "zentrova.buried.point.add";
// Stored in store_order, this text marks an order as a warehouse order; Store() writes an empty
// string for the others.
const QString kWarehouse = QStringLiteral("岚仓订单");

zentrova::settings::CUserConfig &Config()
{
    return zentrova::settings::CUserConfig::Instance();
}

} // namespace

// The order view over a real order database and the fake order service: the
// tabs and what they list, the search, the automatic download and the
// orders it brings, the command buttons, the selection and the toggles.
class tst_TradeMainWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabsFollowTheMerchantType_data();
    void tabsFollowTheMerchantType();
    void tabsListTheirOrders();
    void searchShowsItsResultUntilTheTabChanges();
    void failedSearchSaysSo();
    void downloadStartsWithTheViewWhenConfigured();
    void stopDuringARequestKeepsTheButtonOffUntilStopped();
    void refusedDownloadShowsTheMarketplacesReason();
    void destroyingTheViewCutsTheDownloadShort();
    void downloadedOrdersJoinTheirTabInOneInsertion();
    void downloadedOrdersFollowTheTab_data();
    void downloadedOrdersFollowTheTab();
    void selectionShowsTheOrderAndReportsIt();
    void panelsMoveOnlyWithTheSelection();
    void headerClicksTurnOrKeepTheDirection();
    void detailAndSearchBarToggle();
    void remarkAndPasswordHaveNoCommandsOfTheirOwn();
    void startUpReportsTheDownloadMode();
    void downloadMenuOffersTheHistoryDownload();
    void exportTakesTheTickedOrders();
    void logisticsUpdateFollowsTheStartUp_data();
    void logisticsUpdateFollowsTheStartUp();
    void settingsLockTheModeWhileDownloading();

private:
    // Order id, state, warehouse, distribution centre; later ids are newer.
    void Store(qint64 id, int state, bool warehouse = false, const QString &centre = QString());
    TradeMainWidget *NewView(int userType = 0);
    // Looks inside tabbar_widget because the view holds other tab bars as well, such as the one
    // over the detail panels.
    QTabBar *Tabs() const;
    QTableView *Table() const;
    QToolButton *ToolButton(const char *name) const;
    // The order ids from column 0, top to bottom, so comparisons check the sorting as well as the
    // content.
    QList<qint64> Listed() const;
    // The text must match exactly, including the two spaces on either side.
    void ShowTab(const QString &text);
    void Downloaded(qint64 orderId);
    void Select(const QList<qint64> &orderIds);
    QList<qint64> SelectedIds() const;
    // The order each detail panel shows, and whether both are enabled.
    QString Panels() const;

    TradeRequestEnv m_env;
    // Declared after m_env, so that a view still alive at the end is destroyed before the
    // environment it works with.
    QScopedPointer<TradeMainWidget> m_view;
};

void tst_TradeMainWidget::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    m_env.ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
    m_env.ServiceServer().On(kBuriedPoint, FakeApiReply::Json("{}"));
    QVERIFY(Config().InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("viewer")));
}

void tst_TradeMainWidget::init()
{
    QVERIFY(m_env.Reset());
    // The replies from initTestCase() are set again after Reset(), so every test starts with both
    // report methods answered.
    m_env.ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
    m_env.ServiceServer().On(kBuriedPoint, FakeApiReply::Json("{}"));
    // Downloads start when a test asks for them. Tests that want one at start-up switch this on
    // before NewView().
    QVERIFY(Config().SetAutoDownloadOrder(false));
    QVERIFY(Config().SetDownloadOrderOption(1));
}

void tst_TradeMainWidget::cleanup()
{
    m_view.reset();
    TradeRequestEnv::SetUser();
}

void tst_TradeMainWidget::Store(qint64 id, int state, bool warehouse, const QString &centre)
{
    // The minute comes from the id and the waybill number runs against it: order 7 gets 09:07 and
    // JD93, order 6 gets 09:06 and JD94. Ids must stay below 60 for a later id to be newer, as the
    // minute starts again at 0. A failed QVERIFY leaves this helper but not the test that called
    // it.
    QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,store_order,cky2_name,"
                                           "order_start_time,awb_no) VALUES (%1,%2,'%3','%4','2026-12-01T09:%5:00','JD%6')")
                                .arg(id)
                                .arg(state)
                                .arg(warehouse ? kWarehouse : QString(), centre)
                                .arg(id % 60, 2, 10, QLatin1Char('0'))
                                .arg(100 - id)));
}

TradeMainWidget *tst_TradeMainWidget::NewView(int userType)
{
    // The user is set before the view is built because the tabs and buttons depend on the merchant
    // type. On a second call the new view is constructed first and reset() then deletes the old
    // one.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_view.reset(new TradeMainWidget);
    m_view->resize(1200, 700);
    // The view has to be shown, since isVisible() is false for a child of a hidden window.
    m_view->show();
    return m_view.data();
}

QTabBar *tst_TradeMainWidget::Tabs() const
{
    return m_view->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
}

QTableView *tst_TradeMainWidget::Table() const
{
    return m_view->findChild<QTableView *>(QStringLiteral("m_tableView"));
}

QToolButton *tst_TradeMainWidget::ToolButton(const char *name) const
{
    return m_view->findChild<QToolButton *>(QLatin1String(name));
}

QList<qint64> tst_TradeMainWidget::Listed() const
{
    QList<qint64> ids;
    const QAbstractItemModel *model = Table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data().toLongLong();
    return ids;
}

void tst_TradeMainWidget::ShowTab(const QString &text)
{
    // Setting the tab that is already current emits no change signal, so this does not list a tab
    // afresh. A test that needs that goes to another tab and back.
    for (int i = 0; i < Tabs()->count(); ++i) {
        if (Tabs()->tabText(i) == text)
            Tabs()->setCurrentIndex(i);
    }
    QCOMPARE(Tabs()->tabText(Tabs()->currentIndex()), text);
}

// The view takes the record, as from a download.
void tst_TradeMainWidget::Downloaded(qint64 orderId)
{
    // Only the id is set, so state and warehouse have to come from the stored row. The record is
    // handed to the slot and not deleted here. View and test share a thread, so the slot has run
    // when invokeMethod returns.
    auto *record = new Zentrova::utils::entity::OrderDataEntity;
    record->SetOrderId(orderId);
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), "OnOneOrderDownloadFinished",
                                      Q_ARG(Zentrova::utils::entity::OrderDataEntity *, record)));
}

void tst_TradeMainWidget::tabsFollowTheMerchantType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("sortingCentre");
    // Types 2 and 5 have the sorting centre button and nine tabs; type 911 has eight tabs and
    // begins with the abroad one.
    QTest::newRow("QSA") << 0 << "  等待出库  " << 7 << false;
    QTest::newRow("QSB") << 2 << "  等待出库  " << 9 << true;
    QTest::newRow("QSAL") << 5 << "  等待出库  " << 9 << true;
    QTest::newRow("QSA_ABROAD") << 911 << "  等待境外出库  " << 8 << false;
}

void tst_TradeMainWidget::tabsFollowTheMerchantType()
{
    QFETCH(int, userType);
    QFETCH(QString, first);
    QFETCH(int, tabs);
    QFETCH(bool, sortingCentre);
    NewView(userType);
    QCOMPARE(Tabs()->count(), tabs);
    QCOMPARE(Tabs()->tabText(0), first);
    QCOMPARE(Tabs()->tabText(tabs - 1), QStringLiteral("  全部订单  "));
    // For the other types the button does not exist at all, so findChild gives null; it is not
    // merely hidden.
    QCOMPARE(ToolButton("sortingCenterButton") != nullptr, sortingCentre);
    QCOMPARE(ToolButton("stockOutButton")->text(), QStringLiteral("出库"));
    // For this type the command's text follows the tab: 出库 on the first one, 发货 on the domestic
    // one.
    if (userType == 911) {
        ShowTab(QStringLiteral("  等待境内发货  "));
        QCOMPARE(ToolButton("stockOutButton")->text(), QStringLiteral("发货"));
        QCOMPARE(ToolButton("stockOutPrintButton")->toolTip(), QStringLiteral("把勾选的订单发货并打印出库单"));
    }
}

// The first listing is tab 0's own: states -1, 0 and 4 outside the warehouse.
void tst_TradeMainWidget::tabsListTheirOrders()
{
    // Orders 1 to 3 belong on tab 0. Order 4 has a fitting state but is a warehouse order, and 5
    // and 6 have the states listed under 已出库.
    Store(1, -1);
    Store(2, 0);
    Store(3, 4);
    Store(4, 0, true);
    Store(5, 8);
    Store(6, 2);
    NewView(0);
    QTRY_COMPARE(Listed(), (QList<qint64>{3, 2, 1}));
    QCOMPARE(Table()->horizontalHeader()->sortIndicatorSection(), 5);

    // Each of these two tabs brings its own sort column: 5 on the first tab, 15 on this one.
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Listed(), (QList<qint64>{6, 5}));
    QCOMPARE(Table()->horizontalHeader()->sortIndicatorSection(), 15);
    QCOMPARE(Table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    ShowTab(QStringLiteral("  岚仓订单  "));
    QTRY_COMPARE(Listed(), (QList<qint64>{4}));
    ShowTab(QStringLiteral("  全部订单  "));
    QTRY_COMPARE(Listed(), (QList<qint64>{6, 5, 4, 3, 2, 1}));
}

void tst_TradeMainWidget::searchShowsItsResultUntilTheTabChanges()
{
    Store(1, 0);
    Store(2, 0);
    Store(3, 0);
    NewView(0);
    QTRY_COMPARE(Listed().size(), 3);
    auto *panel = m_view->findChild<QWidget *>(QStringLiteral("AdvancedSearch"));
    panel->findChild<QLineEdit *>(QStringLiteral("m_OrderId_Edit"))->setText(QStringLiteral("2"));
    panel->findChild<QPushButton *>(QStringLiteral("m_SearchBtn"))->click();
    QTRY_COMPARE(Listed(), (QList<qint64>{2}));
    QTRY_VERIFY(m_env.StatisticsSent().contains(207009));

    // A downloaded order that belongs to the tab stays out of a search's result.
    Store(4, 0);
    Downloaded(4);
    // Downloaded rows are collected before they are inserted, so an unchanged list alone would
    // prove little. No row may be waiting either.
    QCOMPARE(qobject_cast<TradeTableModel *>(Table()->model())->PendingRowCount(), 0);
    QCOMPARE(Listed(), (QList<qint64>{2}));

    // Leaving the search lists the tab from the database again, so order 4, kept out until now,
    // appears in its sorted place.
    panel->findChild<QPushButton *>(QStringLiteral("m_RestoryBtn"))->click();
    QTRY_COMPARE(Listed(), (QList<qint64>{4, 3, 2, 1}));
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("m_OrderId_Edit"))->text(), QString());
    Store(5, 0);
    Downloaded(5);
    // A row joining a list already shown goes to the end, though order 5 is the newest. The next
    // listing from the database puts it first, as the last check of this test shows.
    QTRY_COMPARE(Listed(), (QList<qint64>{4, 3, 2, 1, 5}));

    panel->findChild<QLineEdit *>(QStringLiteral("m_OrderId_Edit"))->setText(QStringLiteral("3"));
    panel->findChild<QPushButton *>(QStringLiteral("m_SearchBtn"))->click();
    QTRY_COMPARE(Listed(), (QList<qint64>{3}));
    // The detour over another tab makes the change signal fire. Coming back drops the search
    // result and lists the whole tab.
    ShowTab(QStringLiteral("  全部订单  "));
    ShowTab(QStringLiteral("  等待出库  "));
    QTRY_COMPARE(Listed(), (QList<qint64>{5, 4, 3, 2, 1}));
}

void tst_TradeMainWidget::failedSearchSaysSo()
{
    Store(1, 0);
    NewView(0);
    QTRY_COMPARE(Listed().size(), 1);
    // Makes the search query fail. This has to wait until the first listing is done, which must
    // still succeed.
    QVERIFY(m_env.Db().Exec(QStringLiteral("DROP TABLE coupon_detail")));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // The capture must exist before the click, or the logged error would be missed.
    LogCapture log;
    m_view->findChild<QPushButton *>(QStringLiteral("m_SearchBtn"))->click();
    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('\n').contains(QStringLiteral("数据库查询失败")), qPrintable(answers.Seen().join('\n')));
    QVERIFY(log.Text().contains("数据库查询失败! sql："));
    // A failed search leaves an empty table, not the rows listed before.
    QCOMPARE(Listed(), QList<qint64>());
}

void tst_TradeMainWidget::downloadStartsWithTheViewWhenConfigured()
{
    QVERIFY(Config().SetAutoDownloadOrder(true));
    m_env.Orders().AddWaitingOrders(3, 85000001);
    NewView(0);
    // Checked without waiting: the download is already running when the view has been built.
    QCOMPARE(ToolButton("downloadButton")->text(), QStringLiteral("停止下载"));
    QTRY_COMPARE_WITH_TIMEOUT(Listed().size(), 3, 20000);
    QTRY_VERIFY(m_env.StatisticsSent().contains(207015));
}

void tst_TradeMainWidget::stopDuringARequestKeepsTheButtonOffUntilStopped()
{
    // The answer takes 3 seconds, which leaves time to press stop while the request is open.
    m_env.Orders().Failures().Delay(FakeOrderService::IncrementMethod, 3000);
    NewView(0);
    QCOMPARE(ToolButton("downloadButton")->text(), QStringLiteral("开始下载"));
    QSignalSpy state(m_view.data(), &TradeMainWidget::DownloadStateSignal);
    ToolButton("downloadButton")->click();
    QCOMPARE(ToolButton("downloadButton")->text(), QStringLiteral("停止下载"));
    QVERIFY(m_env.ServiceServer().WaitForCalls(1, 5000));
    // Stop is pressed once the request has reached the server; earlier, there would be no request
    // to interrupt.
    QTRY_VERIFY(!m_env.ServiceServer().CallsOf(FakeOrderService::IncrementMethod).isEmpty());

    ToolButton("downloadButton")->click();
    // After stop the text changes at once, but the button stays disabled until the running request
    // is over. This keeps a new download from being started on top of the old one.
    QVERIFY(!ToolButton("downloadButton")->isEnabled());
    QCOMPARE(ToolButton("downloadButton")->text(), QStringLiteral("开始下载"));
    QTRY_VERIFY(ToolButton("downloadButton")->isEnabled());
    // One signal for the start and one for the stop; the second carries false.
    QCOMPARE(state.size(), 2);
    QCOMPARE(state.at(1).at(0).toBool(), false);
}

// What the marketplace said stays in the status until the next cycle.
void tst_TradeMainWidget::refusedDownloadShowsTheMarketplacesReason()
{
    m_env.Orders().AddWaitingOrders(1, 85000001);
    // The list of waiting orders still succeeds and the fetch of the single order fails, so the
    // status can name order 85000001 together with the reason.
    m_env.Orders().Failures().Fail(FakeOrderService::OrderGetMethod, "40", QStringLiteral("参数格式错误"));
    NewView(0);

    ToolButton("downloadButton")->click();

    auto *status = m_view->findChild<QLabel *>(QStringLiteral("downloadStatus"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              QStringLiteral("下载失败，程序将在稍后重试！订单85000001下载失败：参数格式错误"), 20000);
}

// The stop cuts the waiting request short instead of waiting for its answer.
void tst_TradeMainWidget::destroyingTheViewCutsTheDownloadShort()
{
    m_env.Orders().Failures().Stall(FakeOrderService::IncrementMethod);
    QVERIFY(Config().SetAutoDownloadOrder(true));
    NewView(0);
    // The request has to be open before the view is destroyed, or there would be nothing to cut
    // short.
    QTRY_VERIFY(!m_env.ServiceServer().CallsOf(FakeOrderService::IncrementMethod).isEmpty());
    QElapsedTimer timer;
    // Only the destructor is timed. A destructor that waited for the stalled answer would go over
    // the 5 seconds.
    timer.start();
    m_view.reset();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void tst_TradeMainWidget::downloadedOrdersJoinTheirTabInOneInsertion()
{
    Store(1, 0);
    NewView(0);
    QTRY_COMPARE(Listed().size(), 1);
    // The spy is made after the first listing, so that listing's own insertion is not counted.
    QSignalSpy inserted(Table()->model(), &QAbstractItemModel::rowsInserted);
    Store(2, 0);
    Store(3, 0);
    Downloaded(2);
    Downloaded(3);
    // Both orders are still waiting at this point. They then go in together: three rows, but one
    // rowsInserted signal.
    QCOMPARE(Listed().size(), 1);
    QTRY_COMPARE(Listed().size(), 3);
    QCOMPARE(inserted.size(), 1);
}

void tst_TradeMainWidget::downloadedOrdersFollowTheTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("warehouse");
    // Says whether an order in this state and warehouse belongs on the tab after a download. It
    // holds for a new order, which then appears or not, and for a changed one, which then stays,
    // comes or goes.
    QTest::addColumn<bool>("joins");
    QTest::newRow("waiting on tab 0") << "  等待出库  " << 0 << false << true;
    // Tab 0's own listing does include state 4, as order 3 in tabsListTheirOrders shows. A
    // downloaded order in that state is nevertheless not added, and one already listed is taken
    // off.
    QTest::newRow("failed leaves tab 0") << "  等待出库  " << 4 << false << false;
    QTest::newRow("warehouse order leaves tab 0") << "  等待出库  " << 0 << true << false;
    QTest::newRow("warehouse order joins all") << "  全部订单  " << 0 << true << true;
    QTest::newRow("warehouse order joins its tab") << "  岚仓订单  " << 8 << true << true;
}

// Order 7 is new; order 1, listed on tab 0 and 11, changed in the download.
void tst_TradeMainWidget::downloadedOrdersFollowTheTab()
{
    QFETCH(QString, tab);
    QFETCH(int, state);
    QFETCH(bool, warehouse);
    QFETCH(bool, joins);
    Store(1, 0);
    // Order 2 keeps the warehouse tab from being empty, so the wait for a finished listing works
    // on every tab in the data.
    Store(2, 0, true);
    NewView(0);
    ShowTab(tab);
    QTRY_VERIFY(!Listed().isEmpty());
    Store(7, state, warehouse);
    Downloaded(7);
    // Where order 7 belongs on the tab, it has to be there before order 1 is changed.
    if (joins)
        QTRY_VERIFY(Listed().contains(7));
    // Order 1 gets the same state and warehouse as order 7, so both must end the same way. On the
    // warehouse tab it was not listed before and has to join.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET order_state=%1, store_order='%2' WHERE order_id=1")
                                .arg(state)
                                .arg(warehouse ? kWarehouse : QString())));
    Downloaded(1);
    QTRY_COMPARE(Listed().contains(1), joins);
    // Checked last, after order 1 has settled, which gives an order 7 that should stay out some
    // time to show up wrongly.
    QCOMPARE(Listed().contains(7), joins);
}

// Rows are added one by one, so the selection changes once for each id, in the order given. The
// ids must be listed, as indexOf gives -1 otherwise.
void tst_TradeMainWidget::Select(const QList<qint64> &orderIds)
{
    QItemSelectionModel *selection = Table()->selectionModel();
    selection->clearSelection();
    for (qint64 orderId : orderIds)
        selection->select(Table()->model()->index(Listed().indexOf(orderId), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QList<qint64> tst_TradeMainWidget::SelectedIds() const
{
    QList<qint64> ids;
    for (const QModelIndex &row : Table()->selectionModel()->selectedRows())
        ids << row.data().toLongLong();
    return ids;
}

// Gives for example "2/2 enabled": order panel, express panel, state. One disabled panel is enough
// for "disabled".
QString tst_TradeMainWidget::Panels() const
{
    const auto *order = m_view->findChild<Zentrova::trade::OrderWareDetail *>();
    const auto *express = m_view->findChild<Zentrova::trade::ExpressDetailDialog *>();
    return QStringLiteral("%1/%2 %3").arg(order->OrderId()).arg(express->OrderId())
        .arg(order->isEnabled() && express->isEnabled() ? "enabled" : "disabled");
}

// The detail panels move with the table's selection only: a filter that hides
// the order they show leaves them on it, and so does a filter that keeps
// selected, quietly, the orders it leaves shown.
void tst_TradeMainWidget::panelsMoveOnlyWithTheSelection()
{
    for (qint64 id = 1; id <= 3; ++id)
        Store(id, 0);
    NewView(0);
    QTRY_COMPARE(Listed(), (QList<qint64>{3, 2, 1}));
    // The cast relies on the view having installed a TradeHeaderView, whose edits are looked up by
    // column.
    QLineEdit *filter = static_cast<Zentrova::trade::TradeHeaderView *>(Table()->horizontalHeader())
                            ->FilterEdits()
                            .value(Zentrova::trade::kColumnOrderId);
    Select({2});
    QCOMPARE(Panels(), QStringLiteral("2/2 enabled"));
    filter->setText(QStringLiteral("3"));
    QCOMPARE(Listed(), QList<qint64>{3});
    // The filter hides order 2 and so takes it out of the selection, yet the panels stay on it and
    // stay enabled.
    QCOMPARE(SelectedIds(), QList<qint64>());
    QCOMPARE(Panels(), QStringLiteral("2/2 enabled"));

    filter->clear();
    Select({2, 3});
    // With two orders selected the panels show the first one selected, order 2.
    QCOMPARE(Panels(), QStringLiteral("2/2 enabled"));
    filter->setText(QStringLiteral("3"));
    QCOMPARE(SelectedIds(), QList<qint64>{3});
    // Order 3 is now the only one selected, but the filter dropped order 2 without a selection by
    // the user, so the panels do not follow.
    QCOMPARE(Panels(), QStringLiteral("2/2 enabled"));
    filter->clear();
    QCOMPARE(Listed(), (QList<qint64>{3, 2, 1}));
    // Clearing the filter shows the rows again but does not select order 2 again.
    QCOMPARE(SelectedIds(), QList<qint64>{3});
    QCOMPARE(Panels(), QStringLiteral("2/2 enabled"));

    Select({1});
    QCOMPARE(Panels(), QStringLiteral("1/1 enabled"));
}

void tst_TradeMainWidget::selectionShowsTheOrderAndReportsIt()
{
    // Order 1 has a distribution centre and order 2 has none; that difference brings up the status
    // message.
    Store(1, 0, false, QStringLiteral("华北仓"));
    Store(2, 0);
    NewView(0);
    QTRY_COMPARE(Listed(), (QList<qint64>{2, 1}));
    auto *status = m_view->findChild<QStatusBar *>(QStringLiteral("TreadeStatusBar"));
    // Row 1 is order 1, since the newer order 2 is on top.
    Table()->selectRow(1);
    QCOMPARE(status->currentMessage(),
             QStringLiteral("该订单是qsal类型订单，如果需要出库或修改运单号，请在商家后台进行操作。"));
    QVERIFY(m_env.ServiceServer().WaitForCalls(1, 5000));
    // Selecting one order sends one report, whose biz_id is that order's id. The count is taken
    // before the next row is selected.
    QTRY_COMPARE(m_env.ServiceServer().CallsOf(kBuriedPoint).size(), 1);
    const QVariantMap point = m_env.ServiceServer().CallsOf(kBuriedPoint).first().ParamJsonObject();
    QCOMPARE(point.value("op_type").toString(), QStringLiteral("105"));
    QCOMPARE(point.value("op_object").toString(), QStringLiteral("103"));
    QCOMPARE(point.value("biz_type").toString(), QStringLiteral("102"));
    QCOMPARE(point.value("biz_id").toString(), QStringLiteral("1"));
    Table()->selectRow(0);
    // The message is cleared at once when an order without a distribution centre is selected.
    QCOMPARE(status->currentMessage(), QString());

    LogCapture log;
    Table()->clearSelection();
    QVERIFY(log.Text().contains("没有选择任何订单！"));
    QVERIFY(!m_view->findChild<QWidget *>(QStringLiteral("OrderWareDetail"))->isEnabled());
    QVERIFY(!m_view->findChild<QWidget *>(QStringLiteral("ExpressDetailDialog"))->isEnabled());
}

void tst_TradeMainWidget::headerClicksTurnOrKeepTheDirection()
{
    Store(1, 0);
    Store(2, 0);
    NewView(0);
    QTRY_COMPARE(Listed(), (QList<qint64>{2, 1}));
    QHeaderView *header = Table()->horizontalHeader();
    // Emits the signal without a mouse click, so QHeaderView does not turn the indicator itself
    // and what changes is the view's own doing. Column 5 is already the sort column, so its
    // direction turns and the oldest order comes first.
    QVERIFY(QMetaObject::invokeMethod(header, "sectionClicked", Q_ARG(int, 5)));
    QCOMPARE(Listed(), (QList<qint64>{1, 2}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // A click on another column moves the sorting there and keeps the direction, here ascending.
    // The second click on column 1 then turns it.
    QVERIFY(QMetaObject::invokeMethod(header, "sectionClicked", Q_ARG(int, 1)));
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(QMetaObject::invokeMethod(header, "sectionClicked", Q_ARG(int, 1)));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The detail panel's 提交 saves a remark, and 订单导出 sends the password of
// its archive: no other button overwrites the one or numbers the other.
void tst_TradeMainWidget::remarkAndPasswordHaveNoCommandsOfTheirOwn()
{
    NewView(0);
    QStringList texts;
    // Buttons and menu actions are both collected, so that a command offered in either form would
    // be found.
    for (const QAbstractButton *button : m_view->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QAction *action : m_view->findChildren<QAction *>())
        texts << action->text();

    QVERIFY2(!texts.contains(QStringLiteral("修改卖家备注…")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(!texts.contains(QStringLiteral("发送解压密码")), qPrintable(texts.join(QLatin1Char('|'))));
}

void tst_TradeMainWidget::detailAndSearchBarToggle()
{
    NewView(0);
    auto *search = m_view->findChild<QWidget *>(QStringLiteral("AdvancedSearch"));
    QToolButton *toggle = ToolButton("searchToggleButton");
    QVERIFY(search->isHidden());
    QCOMPARE(toggle->text(), QStringLiteral("展开搜索栏"));
    toggle->click();
    QVERIFY(search->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("收起搜索栏"));

    auto *order = m_view->findChild<QWidget *>(QStringLiteral("OrderWareDetail"));
    auto *express = m_view->findChild<QWidget *>(QStringLiteral("ExpressDetailDialog"));
    QVERIFY(order->isVisible());
    QVERIFY(express->isHidden());
    // Picks the last tab bar with this object name, so the test depends on the order in which the
    // view creates its children.
    auto *details = m_view->findChildren<QTabBar *>(QStringLiteral("trademanage_tabbar")).last();
    details->setCurrentIndex(1);
    QVERIFY(order->isHidden());
    QVERIFY(express->isVisible());
    m_view->findChild<QAbstractButton *>(QStringLiteral("ShowBasicInforMsg"))->click();
    // One button hides the tab bar and both panels. Pressing it again brings back the panel that
    // was chosen before, the express one, and not the first.
    QVERIFY(details->isHidden() && order->isHidden() && express->isHidden());
    m_view->findChild<QAbstractButton *>(QStringLiteral("ShowBasicInforMsg"))->click();
    QVERIFY(details->isVisible() && express->isVisible() && order->isHidden());
}

void tst_TradeMainWidget::startUpReportsTheDownloadMode()
{
    NewView(0);
    // Option 1, set in init(), is reported as 207012 and option 0 as 207013. The report belongs to
    // the start of a view, so the second option needs a new view.
    QTRY_VERIFY_WITH_TIMEOUT(m_env.StatisticsSent().contains(207012), 6000);
    QVERIFY(Config().SetDownloadOrderOption(0));
    NewView(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_env.StatisticsSent().contains(207013), 6000);
}

void tst_TradeMainWidget::downloadMenuOffersTheHistoryDownload()
{
    NewView(0);
    QMenu *menu = ToolButton("downloadButton")->menu();
    QVERIFY(menu->isEmpty());
    // The menu is filled when it is about to open. The signal is sent twice to show that a second
    // opening does not add the action again.
    QVERIFY(QMetaObject::invokeMethod(menu, "aboutToShow"));
    QVERIFY(QMetaObject::invokeMethod(menu, "aboutToShow"));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("下载历史订单"));
}

// Without a ticked order the dialog does not open; the count's limits are
// ExportColumns::OrderCountHint's.
void tst_TradeMainWidget::exportTakesTheTickedOrders()
{
    Store(1, 0);
    Store(2, 0);
    NewView(0);
    QTRY_COMPARE(Listed().size(), 2);
    bool opened = false;
    ModalAnswers answers;
    // The first answer is for the message shown without a tick, the second for the export dialog.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then([&opened](QDialog *dialog) {
        // The pointer becomes a bool: true when the modal dialog holds a TradeExportDlg. Rejecting
        // it ends the dialog without an export.
        opened = dialog->findChild<Zentrova::trade::TradeExportDlg *>();
        dialog->reject();
        return true;
    });
    // Calling the slot directly reaches the refusal whatever state the button is in.
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), "OnExportToExcelBtnClicked"));
    QVERIFY(answers.Seen().first().contains(QStringLiteral("提示：请勾选要操作的订单！")));
    QVERIFY(Table()->model()->setData(Table()->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QTRY_VERIFY(ToolButton("exportButton")->isEnabled());
    // The click returns after the dialog has been rejected, so opened can be checked right away.
    ToolButton("exportButton")->click();
    QVERIFY(opened);
}

void tst_TradeMainWidget::logisticsUpdateFollowsTheStartUp_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("status");
    QTest::newRow("updated") << false << "物流信息更新成功";
    // The reason follows the colon, which is why the test compares just the beginning of the
    // message.
    QTest::newRow("failed") << true << "物流信息更新失败：";
}

// The merchant's companies reach the shared map and the search strip's
// company box; the message stays 2 seconds.
void tst_TradeMainWidget::logisticsUpdateFollowsTheStartUp()
{
    QFETCH(bool, fails);
    QFETCH(QString, status);
    if (fails)
        m_env.Orders().Failures().Fail(FakeOrderService::MerchantCompaniesMethod, "10800001", QStringLiteral("系统繁忙"));
    // Started before the view is built, so the time covers the whole wait after start-up. The
    // bound of 2850 ms below is 3000 ms less 5 %.
    QElapsedTimer clock;
    clock.start();
    NewView(0);
    auto *bar = m_view->findChild<QStatusBar *>(QStringLiteral("TreadeStatusBar"));

    QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().startsWith(status), 8000);

    // A coarse timer may fire up to 5 % early.
    QVERIFY(clock.elapsed() >= 2850);
    const auto *companies = m_view->findChild<QComboBox *>(QStringLiteral("m_DC_ComboBox"));
    // The company must be found after the first entry. A missing one gives -1, which also fails ">
    // 0", as expected when the request failed.
    QCOMPARE(companies->findText(QStringLiteral("岚港快递")) > 0, !fails);
    // The platform's companies are requested only after the merchant's own have arrived.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::PlatformCompaniesMethod).isEmpty(), fails);
    // The clock starts some time after the message appeared, because of the polling and the checks
    // above. Hence the lower bound is 1500 ms and not the full 2 seconds.
    clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().isEmpty(), 4000);
    QVERIFY(clock.elapsed() >= 1500);
}

// The settings dialog is made once and kept.
void tst_TradeMainWidget::settingsLockTheModeWhileDownloading()
{
    // The view starts downloading at once, so the first look at the settings happens during a
    // download.
    QVERIFY(Config().SetAutoDownloadOrder(true));
    NewView(0);
    QCOMPARE(ToolButton("downloadButton")->text(), QStringLiteral("停止下载"));
    QList<QDialog *> dialogs;
    QList<bool> modeEnabled;
    // Used for both openings. It notes the dialog and whether the mode can be changed, then
    // rejects the dialog so that the click that opened it can return.
    const ModalAnswers::Answer look = [&](QDialog *dialog) {
        dialogs << dialog;
        modeEnabled << dialog->findChild<QWidget *>(QStringLiteral("m_pDownloadAllBtn"))->isEnabled();
        dialog->reject();
        return true;
    };
    ModalAnswers answers;
    answers.Then(look);
    ToolButton("settingsButton")->click();
    // Stops the download, so the second opening finds the mode unlocked: false first, then true.
    ToolButton("downloadButton")->click();
    answers.Then(look);
    ToolButton("settingsButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(modeEnabled, (QList<bool>{false, true}));
    // The same pointer both times shows that closing the dialog did not lead to a new one.
    QCOMPARE(dialogs.first(), dialogs.last());
}

QTEST_MAIN(tst_TradeMainWidget)
#include "tst_TradeMainWidget.moc"
