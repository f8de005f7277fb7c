/*
 * Shows the two shipping dialogs with the same three orders and passes each to CheckLooksWhole
 * under its own name. The skin, the user and the logistics company are set once in initTestCase,
 * before a dialog is built. Neither test presses a button, so nothing is shipped or printed.
 */
#include "TradePlugin/window/ModifySingleAWD.h"
#include "TradePlugin/window/StockOutPrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "trade/LogisticsTable.h"
#include "trade/TradeRequestEnv.h"

#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using namespace Zentrova::trade;

namespace {

QList<ORDER_LIST_STRUCT> Rows()
{
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < 3; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = 7100 + i;
        row.fullname = QStringLiteral("李四");
        row.mobile = QStringLiteral("13812345678");
        // Orders 7100 and 7101 have the same name, phone and address and so can merge; 7102
        // differs by its address and stays alone.
        row.full_address = i < 2 ? QStringLiteral("北京一号") : QStringLiteral("上海二号");
        // Has to be the id of the company that initTestCase registers, or the orders would refer
        // to an unknown one.
        row.logisticsid = 5;
        rows << row;
    }
    return rows;
}

} // namespace

// The waybill-number change and the out-storage-and-print dialogs on a real
// X display with the default skin, three orders of which two merge.
class tst_ShipPrintLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waybillChangeDialog();
    void stockOutPrintDialog();

private:
    Zentrova::test::TradeRequestEnv m_env;
};

void tst_ShipPrintLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
    Zentrova::test::TradeRequestEnv::SetUser(Zentrova::test::TradeRequestEnv::OrderSecret, 0);
    // The one company on offer; its id 5 is the one the rows carry.
    Zentrova::test::UseLogisticsCompanies({Zentrova::test::LogisticsCompany(5, QStringLiteral("演示快递"), false)});
}

void tst_ShipPrintLooks::waybillChangeDialog()
{
    BaseDialog<ModifySingleAWD> dialog;
    dialog.Content()->SetOrders(Rows(), false, true);
    dialog.show();
    // The window must be on the screen before its looks can be checked.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_modify_waybill"));
}

void tst_ShipPrintLooks::stockOutPrintDialog()
{
    BaseDialog<StockOutPrintDialog> dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows();
    dialog.Content()->SetOrders(rows, false, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_stock_out_print"));
}

QTEST_MAIN(tst_ShipPrintLooks)
#include "tst_ShipPrintLooks.moc"
