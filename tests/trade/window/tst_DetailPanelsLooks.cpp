/*
 * Stores one order with two items and a coupon, then checks how it looks in the main trade view's
 * two detail panels and in the package waybill dialog. The panels are reached as a user would
 * reach them, by selecting the order's row and then switching the tab, and each is checked for the
 * order's id as well as for its looks. The setup must run in full first, since the view lists what
 * the database holds.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/SubPackagePrintExpressDlg.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "settings/CUserConfig.h"
#include "support/DefaultSkin.h"
#include "support/FakeApiReply.h"
#include "support/LooksWhole.h"
#include "support/TestPaths.h"
#include "trade/DetailPanelFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

using Zentrova::test::DetailPanelFixture;
using Zentrova::test::FakeApiReply;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::CouponDetailEntity;
using Zentrova::utils::entity::CouponDetailEntityPtr;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kOrder = 89000001;

// Returns the result of the save so that the caller can check it: QVERIFY returns without a value
// and cannot be used in a function that returns bool.
bool StoreOrder()
{
    OrderDataEntity order;
    order.SetOrderId(kOrder);
    order.SetPin(QStringLiteral("lan_buyer"));
    order.SetOrderRemark(QStringLiteral("请周末送达，谢谢"));
    order.SetSellerRemark(QStringLiteral("易碎，加固包装"));
    order.SetFullname(QStringLiteral("林晓"));
    order.SetFullAddress(QStringLiteral("浙江省杭州市西湖区文三路一百号"));
    order.SetMobile(QStringLiteral("13812345678"));
    order.SetTelephone(QStringLiteral("0571-88886666"));
    order.SetInvoiceInfo(QStringLiteral("发票类型:普通发票;发票内容:明细;发票抬头:个人"));
    order.SetAwbNo(QStringLiteral("YD10001"));
    // The amounts agree with each other: the items make 2 x 1999 + 2802 = 6800, freight adds 1000,
    // and the coupon of 500 below brings 7800 down to the total of 7300. Changing one of them
    // means changing the others.
    order.SetOrderSellerPrice(6800);
    order.SetFreightPrice(1000);
    order.SetOrderTotalPrice(7300);
    order.SetOrderStartTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    order.SetItemList({DetailPanelFixture::Item(kOrder, 11, QStringLiteral("纯棉衬衫 白色 L"), 1999, 2),
                       DetailPanelFixture::Item(kOrder, 12, QStringLiteral("真丝领带"), 2802, 1)});
    CouponDetailEntityPtr coupon(new CouponDetailEntity);
    coupon->SetOrderId(kOrder);
    coupon->SetCouponType(QStringLiteral("满减"));
    coupon->SetCouponPrice(500);
    order.SetCouponList({coupon});
    bool existed = false;
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false);
}

} // namespace

// Both detail panels under the order list and the package waybill dialog on a
// real X display with the default skin.
class tst_DetailPanelsLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelsShowTheSelectedOrder();
    void packageDialogFitsItsFixedSize();

private:
    TradeRequestEnv m_env;
};

void tst_DetailPanelsLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    // Both methods get an empty JSON object as their reply, so a call to either finds an answer on
    // the fake server.
    m_env.ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    m_env.ServiceServer().On("zentrova.buried.point.add", FakeApiReply::Json("{}"));
    QVERIFY(zentrova::settings::CUserConfig::Instance().InitUserConfig(
        zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("looks")));
    // Switched off before any view exists, so that downloaded orders do not join the stored one;
    // the panel test expects exactly one row.
    QVERIFY(zentrova::settings::CUserConfig::Instance().SetAutoDownloadOrder(false));
    QVERIFY(StoreOrder());
    // Comes before the sender is written, because the path of that ini file is built from
    // CurrentUid().
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("looks105"));
    QVERIFY(DetailPanelFixture::WriteSender(GetSenderInfoIniPath(CurrentUid())));
}

void tst_DetailPanelsLooks::panelsShowTheSelectedOrder()
{
    TradeMainWidget view;
    view.resize(1200, 760);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *table = view.findChild<QTableView *>(QStringLiteral("m_tableView"));
    // The row has to be there before it is selected: selectRow(0) on an empty table selects
    // nothing, and the panels would never receive the order.
    QTRY_COMPARE(table->model()->rowCount(), 1);
    table->selectRow(0);
    auto *items = view.findChild<OrderWareDetail *>();
    // Waits for the selection to reach the panel, so that the look is not checked on a panel that
    // is still empty.
    QTRY_COMPARE(items->OrderId(), kOrder);
    Zentrova::test::CheckLooksWhole(items, QStringLiteral("trade_detail_items"));
    QVERIFY(view.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_detail_items_under_list"))));
    // The lookup is by object name and takes the last match in child order, so another tab bar of
    // this name placed after it would receive the switch instead. Index 1 brings up the consignee
    // panel.
    view.findChildren<QTabBar *>(QStringLiteral("trademanage_tabbar")).last()->setCurrentIndex(1);
    auto *express = view.findChild<ExpressDetailDialog *>();
    QTRY_VERIFY(express->isVisible());
    // Compared without a retry, so the panel must already hold the order when it becomes visible.
    QCOMPARE(express->OrderId(), kOrder);
    Zentrova::test::CheckLooksWhole(express, QStringLiteral("trade_detail_consignee"));
    QVERIFY(view.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_detail_consignee_under_list"))));
}

// With the texts of a refused update in its information line.
void tst_DetailPanelsLooks::packageDialogFitsItsFixedSize()
{
    Zentrova::core::ui::BaseDialog<SubPackagePrintExpressDlg> dialog;
    ORDER_LIST_STRUCT row;
    row.order_id = kOrder;
    row.package_num = 3;
    dialog.Content()->SetOrder(row);
    // The texts are put straight into the child widgets after SetOrder(), so no print run is
    // needed to fill them and SetOrder() cannot overwrite them.
    dialog.findChild<QLineEdit *>(QStringLiteral("m_WaybillEdit"))->setText(QStringLiteral("DEMO000100"));
    dialog.findChild<QLabel *>(QStringLiteral("m_InfoLabel"))->setText(QStringLiteral("正在打印快递单..."));
    dialog.show();
    // Measured after show(), when the layout has been applied, so texts that push the content
    // beyond 520 x 350 are noticed here.
    QCOMPARE(dialog.Content()->size(), QSize(520, 350));
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_sub_package_print"));
}

QTEST_MAIN(tst_DetailPanelsLooks)
#include "tst_DetailPanelsLooks.moc"
