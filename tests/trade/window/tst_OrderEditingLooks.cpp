/*
 * Builds the consignee edit, the package count dialog and a progress window, and hands each to
 * CheckLooksWhole under its own shot name. initTestCase puts the default skin in place before any
 * window is made. Both dialogs are filled from the sample order that Order() returns, while the
 * progress window takes its texts from a data table with one row for each state.
 */
#include "TradePlugin/window/ModifyConsigneeInfo.h"
#include "TradePlugin/window/SetOrderPackageDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/VaProgressDialog.h"
#include "common/core/ui/VaProgressFrame.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"

#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::ModifyConsigneeInfo;
using Zentrova::trade::SetOrderPackageDialog;

namespace {

ORDER_LIST_STRUCT Order()
{
    ORDER_LIST_STRUCT order;
    order.order_id = 8400000123;
    order.fullname = QStringLiteral("欧阳明月");
    order.mobile = QStringLiteral("13812345678");
    order.full_address = QStringLiteral("北京市朝阳区建国路八十八号现代城二号楼十九层一九零八室");
    order.package_num = 2;
    // The quantities here are plain text inside the item names; the package count is the separate
    // package_num, 2 against three items.
    order.item_texts = QStringList{QStringLiteral("纯棉圆领短袖T恤 白色 XL (数量:1)"),
                                   QStringLiteral("帆布单肩包 (数量:2)"), QStringLiteral("运动袜五双装 (数量:3)")};
    return order;
}

} // namespace

// The consignee edit, the package count and the synchronisation's progress
// window on a real X display with the default skin, at their fixed sizes.
class tst_OrderEditingLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void consigneeEditShowsItsThreeFields();
    void packageDialogShowsOrderItemsAndCount();
    void syncWindowShowsItsTexts_data();
    void syncWindowShowsItsTexts();
};

void tst_OrderEditingLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_OrderEditingLooks::consigneeEditShowsItsThreeFields()
{
    ORDER_LIST_STRUCT order = Order();
    BaseDialog<ModifyConsigneeInfo> dialog;
    // SetOrderInfo takes a pointer, so the order is declared before the dialog and outlives it.
    dialog.Content()->SetOrderInfo(&order);
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_consignee_edit"));
}

void tst_OrderEditingLooks::packageDialogShowsOrderItemsAndCount()
{
    BaseDialog<SetOrderPackageDialog> dialog;
    dialog.Content()->SetOrder(Order());
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_package_count"));
}

void tst_OrderEditingLooks::syncWindowShowsItsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shot");
    QTest::newRow("running") << "正在同步第2个商家备注，共3个订单" << "取消" << "trade_sync_running";
    QTest::newRow("done") << "同步完成3个订单状态及备注" << "确定" << "trade_sync_done";
}

void tst_OrderEditingLooks::syncWindowShowsItsTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, shot);
    Zentrova::core::ui::VaProgressDialog progress;
    progress.Create(QStringLiteral("正在同步订单状态..."), QStringLiteral("取消"), 0, 6);
    progress.SetValue(5);
    progress.SetText(text);
    // The button is created as 取消 for both rows; this call is what turns it into 确定 for the done
    // row.
    progress.SetButtonText(button);
    Zentrova::test::CheckLooksWhole(progress.frame->window(), shot);
}

QTEST_MAIN(tst_OrderEditingLooks)
#include "tst_OrderEditingLooks.moc"
