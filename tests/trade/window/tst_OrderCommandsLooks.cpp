/*
 * Puts the order view's context menu and two order dialogs on screen and checks that nothing in
 * them is cut off. initTestCase() runs once and prepares what the tests share: the skin, a running
 * request environment with canned service replies, a user configuration and two stored orders. The
 * menu test reads those stored rows through a real TradeMainWidget, whereas the dialog tests hand
 * over orders built in memory by Orders(). The environment is not reset between tests, so the menu
 * test's row counts rest on what was inserted at the start.
 */
#include "TradePlugin/window/ExpressPrintDialog.h"
#include "TradePlugin/window/StockOutDialog.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "settings/CUserConfig.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "support/MenuChoice.h"
#include "support/TestPaths.h"
#include "trade/TradeRequestEnv.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeApiReply;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// Ids run upwards from 86000001, so Orders(3) ends at 86000003. Only the id is assigned, and a
// count of 0 gives an empty list.
QList<ORDER_LIST_STRUCT> Orders(int count)
{
    QList<ORDER_LIST_STRUCT> orders;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT order;
        order.order_id = 86000001 + i;
        orders << order;
    }
    return orders;
}

// Every entry's text within its row, the menu within the screen.
void CheckMenuFits(QMenu *menu)
{
    // A failing QVERIFY returns from this helper alone; the failure is recorded and the caller
    // carries on.
    QVERIFY(QApplication::desktop()->screenGeometry(menu).contains(menu->geometry()));
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The comparison is strict: in an entry 100 pixels wide a text of 99 passes and one of 100
        // fails.
        QVERIFY2(menu->fontMetrics().horizontalAdvance(action->text()) < menu->actionGeometry(action).width(),
                 qPrintable(action->text()));
    }
}

} // namespace

// The order table's context menu, the out-storage dialog and the stand-in
// waybill dialog on a real X display with the default skin.
class tst_OrderCommandsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenuFitsItsTexts_data();
    void contextMenuFitsItsTexts();
    void outStorageDialogShowsItsFormWhole();
    void outStorageWithWaybillsFitsItsFixedHeight();
    void waybillDialogLooksWhole();

private:
    TradeRequestEnv m_env;
};

void tst_OrderCommandsLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    m_env.ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    m_env.ServiceServer().On("zentrova.buried.point.add", FakeApiReply::Json("{}"));
    QVERIFY(zentrova::settings::CUserConfig::Instance().InitUserConfig(
        zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("looks")));
    // Needs the configuration opened just above. The menu test expects exactly one row per tab,
    // which a downloaded order would upset.
    QVERIFY(zentrova::settings::CUserConfig::Instance().SetAutoDownloadOrder(false));
    // The one argument fills both places of %1, so the rows are order 0 in state 0 and order 8 in
    // state 8, one for each tab the menu test opens.
    for (int state : {0, 8})
        QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,order_start_time) "
                                               "VALUES (%1,%1,'2026-12-01T09:00:00')")
                                    .arg(state)));
}

void tst_OrderCommandsLooks::contextMenuFitsItsTexts_data()
{
    // This is the value kept in the tab's data, not its position in the bar.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("shot");
    QTest::newRow("waiting") << 0 << "trade_context_menu_waiting";
    QTest::newRow("shipped") << 2 << "trade_context_menu_shipped";
}

void tst_OrderCommandsLooks::contextMenuFitsItsTexts()
{
    QFETCH(int, tab);
    QFETCH(QString, shot);
    TradeMainWidget view;
    view.resize(1200, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *tabs = view.findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toInt() == tab)
            tabs->setCurrentIndex(i);
    }
    auto *table = view.findChild<QTableView *>(QStringLiteral("m_tableView"));
    // Polls because the rows may arrive after the tab change; the selection and the cell position
    // below need the row to exist.
    QTRY_COMPARE(table->model()->rowCount(), 1);
    table->selectRow(0);
    // The slot takes the point in viewport coordinates and the cursor takes it in screen
    // coordinates, so both lie on the same row.
    const QPoint row = table->visualRect(table->model()->index(0, 1)).center();
    QCursor::setPos(table->viewport()->mapToGlobal(row));
    // The first callable opens the menu and the second inspects it while it is open.
    const QStringList entries = Zentrova::test::EntriesOfMenuShownBy(
        [&] { QMetaObject::invokeMethod(&view, "OnViewContextMenu", Q_ARG(QPoint, row)); }, QString(),
        [&](QMenu *menu) {
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            CheckMenuFits(menu);
            QVERIFY(menu->grab().save(Zentrova::test::ScreenshotPath(shot)));
        });
    // CheckMenuFits() would pass for a menu without entries, so one known entry is asked for as
    // well.
    QVERIFY(entries.contains(QStringLiteral("打印快递单")));
}

// Cash-on-delivery orders show the warning line under the buttons too.
void tst_OrderCommandsLooks::outStorageDialogShowsItsFormWhole()
{
    // The company is registered before the dialog is built, so it is already there when the orders
    // are set.
    LOGISTICS_INFO company;
    company.logisticsId = 1274;
    company.logisticsName = QStringLiteral("货到付款速递");
    company.isCod = true;
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(company.logisticsId, company);
    BaseDialog<StockOutDialog> dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(3);
    dialog.Content()->SetOrders(orders, true, false);
    dialog.show();
    QCOMPARE(dialog.Content()->size(), QSize(500, 320));
    // isVisible() is true only when the parents are shown too, so this has to follow show().
    QVERIFY(dialog.Content()->findChild<QWidget *>(QStringLiteral("m_SFLabelInfo"))->isVisible());
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_stock_out"));
}

void tst_OrderCommandsLooks::outStorageWithWaybillsFitsItsFixedHeight()
{
    BaseDialog<StockOutDialog> dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(12);
    dialog.Content()->SetOrders(orders, true, true);
    // The dialog gets 40 pixels more than its content, 190 against 150, for what surrounds the
    // content. Twelve orders must still look whole at that height.
    dialog.Content()->setFixedHeight(150);
    dialog.setFixedHeight(190);
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_stock_out_with_waybills"));
}

void tst_OrderCommandsLooks::waybillDialogLooksWhole()
{
    BaseDialog<ExpressPrintDialog> dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(2);
    dialog.Content()->SetOrders(orders, 2087, 2, false);
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_express_print"));
}

// Generates main(). The include below it brings in the meta-object code, which a Q_OBJECT class
// declared in a .cpp file needs.
QTEST_MAIN(tst_OrderCommandsLooks)
#include "tst_OrderCommandsLooks.moc"
