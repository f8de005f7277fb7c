/*
 * Checks the decisions made before a shipping or printing dialog opens, using nothing but order
 * lists in memory. Each table row names a command, a user type, a tab and a few orders written as
 * letters. Run passes them to the matching check, which may also take orders out of the list.
 * Described turns the verdict and the remaining orders into one line, so a single comparison
 * covers the message, the log, the question and the values for the dialog.
 */
#include "TradePlugin/commands/OrderCommandChecks.h"

#include <QtTest>

using Zentrova::trade::OrderCommandChecks;
using Zentrova::trade::OrderCommandVerdict;

namespace {

// A plain name stands for the ticked orders and a name with Menu for the selected rows, where the
// check tells the two apart. The other commands have one form only.
enum Command { StockOut, StockOutMenu, Invoice, InvoiceMenu, Picking, Express, ExpressMenu, SubPackage, EasyProcess,
               EasyProcessLeft };

// An order by letters: w warehouse, q QSAL, a with a waybill number, c cash
// on delivery, p slip printed, P waybill printed.
ORDER_LIST_STRUCT O(const char *flags = "", int logisticsId = 2087)
{
    const QString f = QString::fromLatin1(flags);
    ORDER_LIST_STRUCT order;
    order.order_id = 1;
    order.logisticsid = logisticsId;
    if (f.contains(QLatin1Char('w')))
        order.store_order = QStringLiteral("岚仓订单");
    if (f.contains(QLatin1Char('q')))
        order.cky2_name = QStringLiteral("华东分拨中心");
    if (f.contains(QLatin1Char('a')))
        order.awb_no = QStringLiteral("JD0001");
    order.pay_type = f.contains(QLatin1Char('c')) ? 1 : 4;
    order.print_state = f.contains(QLatin1Char('p'));
    order.awb_print_state = f.contains(QLatin1Char('P'));
    return order;
}

using Orders = QList<ORDER_LIST_STRUCT>;

// The list is taken by reference because checks remove orders from it, and the caller describes
// what is left.
OrderCommandVerdict Run(Command command, int userType, int tab, Orders &orders)
{
    OrderCommandChecks::LogisticsMap logistics;
    // Company 2087 has an agreement and 55 has none. Ids such as 467 and 1274 are left out on
    // purpose, as a company missing from the map is a case of its own.
    logistics[2087].agreeFlag = true;
    logistics[55].agreeFlag = false;
    switch (command) {
    case StockOut:
        return OrderCommandChecks::StockOut(OrderCommandChecks::CheckedOrders, userType, orders);
    case StockOutMenu:
        return OrderCommandChecks::StockOut(OrderCommandChecks::SelectedRows, userType, orders);
    case Invoice:
        return OrderCommandChecks::PrintInvoice(OrderCommandChecks::CheckedOrders, userType, orders);
    case InvoiceMenu:
        return OrderCommandChecks::PrintInvoice(OrderCommandChecks::SelectedRows, userType, orders);
    case Picking:
        return OrderCommandChecks::PrintPicking(orders);
    case Express:
        return OrderCommandChecks::PrintExpress(OrderCommandChecks::CheckedOrders, userType, tab, orders, logistics);
    case ExpressMenu:
        return OrderCommandChecks::PrintExpress(OrderCommandChecks::SelectedRows, userType, tab, orders, logistics);
    case SubPackage:
        return OrderCommandChecks::SubPackagePrintExpress(userType, orders, logistics);
    case EasyProcess:
        return OrderCommandChecks::EasyProcess(userType, tab, orders);
    case EasyProcessLeft:
        return OrderCommandChecks::EasyProcessLeft(userType, orders);
    }
    return OrderCommandVerdict();
}

// The verdict in one line: the box and its text, the log line, the question,
// and what the dialog gets with the orders left.
QString Described(const OrderCommandVerdict &verdict, const Orders &left)
{
    QStringList parts;
    if (verdict.box != OrderCommandVerdict::NoBox)
        parts << (verdict.box == OrderCommandVerdict::ErrorBox ? QStringLiteral("error ") : QStringLiteral("info "))
                     + QString::fromUtf8(verdict.text);
    if (verdict.logText)
        parts << QStringLiteral("log ") + QString::fromUtf8(verdict.logText);
    if (verdict.question)
        parts << QStringLiteral("ask ") + QString::fromUtf8(verdict.question);
    if (verdict.open)
        parts << QStringLiteral("open %1 orders cod %2 waybill %3 logistics %4")
                     .arg(left.size())
                     .arg(verdict.cod)
                     .arg(verdict.waybill)
                     .arg(verdict.logisticsId);
    return parts.join(QStringLiteral("; "));
}

const char *const kWarehouseOnly = "info 提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态！";

} // namespace

// Lets the enum be a column of test data. The macro specialises a Qt template and so stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

// What the order view checks before a shipping or printing dialog opens.
class tst_OrderCommandChecks : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void listChecks();
    void overseasVerdicts_data();
    void overseasVerdicts();
};

void tst_OrderCommandChecks::verdicts_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("tab");
    QTest::addColumn<Orders>("orders");
    QTest::addColumn<QString>("verdict");
    // With an empty list the wording depends on the source: ticked orders and selected rows get
    // different texts, and the print commands of the menu say nothing at all.
    QTest::newRow("out-storage, none ticked") << StockOut << 0 << 0 << Orders() << "info 提示：请勾选要操作的订单";
    QTest::newRow("out-storage, none selected") << StockOutMenu << 0 << 0 << Orders() << "info 没有选择任何订单！";
    QTest::newRow("slips, none ticked") << Invoice << 0 << 0 << Orders() << "info 提示：请勾选要打印的订单";
    QTest::newRow("slips, none selected") << InvoiceMenu << 0 << 0 << Orders() << "";
    QTest::newRow("waybills, none ticked") << Express << 0 << 0 << Orders() << "info 提示：请勾选要打印的订单";
    QTest::newRow("waybills, none selected") << ExpressMenu << 0 << 0 << Orders() << "";
    // Here an empty selection is only logged and no box is shown.
    QTest::newRow("picking, none selected") << Picking << 0 << 0 << Orders() << "log 没有选择任何订单！";
    QTest::newRow("package waybills, none selected")
        << SubPackage << 0 << 2 << Orders() << "log OnMenuSubPackagePrintExpress selectitems is empty";
    // Warehouse orders are taken out first. If that empties the list, these four commands give the
    // same message.
    for (Command command : {StockOut, Invoice, Picking, Express})
        QTest::newRow(qPrintable(QStringLiteral("warehouse only, command %1").arg(command)))
            << command << 0 << 0 << Orders{O("w"), O("w")} << kWarehouseOnly;
    // A mixed list goes on without its warehouse orders and without a message: three orders become
    // two. Logistics is -1 because this command does not settle on a company.
    QTest::newRow("warehouse mix: out-storage") << StockOut << 0 << 0 << Orders{O("w"), O(), O()}
                                                << "open 2 orders cod 0 waybill 0 logistics -1";
    QTest::newRow("warehouse mix: picking") << Picking << 0 << 0 << Orders{O(), O("w")}
                                            << "open 1 orders cod 0 waybill 0 logistics -1";
    // Package waybills have their own text, which ends in a different mark from the shared one.
    QTest::newRow("warehouse, package waybills")
        << SubPackage << 0 << 2 << Orders{O("w")}
        << "info 提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态。";
    // One QSAL order is enough to refuse the whole list; it is not taken out as a warehouse order
    // would be.
    QTest::newRow("QSAL, out-storage")
        << StockOut << 0 << 0 << Orders{O(), O("q")}
        << "info 提示：您所选择的订单中包含QSAL订单，与商家类型不符，无法出库，请使用商家后台进行处理。";
    QTest::newRow("QSAL, slips") << Invoice << 0 << 0 << Orders{O("q")}
                                 << "info 提示：您所选择的订单中包含QSAL订单，与商家类型不符，请在商家后台进行操作。";
    QTest::newRow("QSAL, waybills") << Express << 0 << 2 << Orders{O("q")}
                                    << "info 提示：您所选择的订单中包含QSAL订单，与商家类型不符，请使用商家后台进行处理。";
    QTest::newRow("QSAL, package waybills")
        << SubPackage << 0 << 2 << Orders{O("q")}
        << "info 提示：您所选择的订单为QSAL订单，与商家类型不符，无法进行该操作，请使用商家后台进行处理。";
    // For user type 2 the same order is no obstacle.
    QTest::newRow("QSAL of a QSB merchant") << StockOut << 2 << 0 << Orders{O("q")}
                                            << "open 1 orders cod 0 waybill 0 logistics -1";
    // Orders with and without a number cannot go out together, as the dialog gets one waybill
    // value for the whole list.
    QTest::newRow("with and without waybill")
        << StockOut << 0 << 0 << Orders{O("a"), O()} << "info 提示：请将有运单号的订单与运单号为空的订单分开出库！";
    // The payment is mixed too, but it does not matter once every order has a number: the dialog
    // opens with waybill 1 and cod 0.
    QTest::newRow("all with waybill") << StockOut << 0 << 0 << Orders{O("a"), O("ac")}
                                      << "open 2 orders cod 0 waybill 1 logistics -1";
    QTest::newRow("cash on delivery mixed, out-storage")
        << StockOut << 0 << 0 << Orders{O("c"), O()} << "info 提示：请将货到付款订单与其他订单分别出库！";
    // The tab has no effect here, as Run does not pass it to StockOut. With all orders cash on
    // delivery, cod is 1.
    QTest::newRow("cash on delivery, out-storage") << StockOut << 911 << 10 << Orders{O("c"), O("c")}
                                                   << "open 2 orders cod 1 waybill 0 logistics -1";
    // User type 2 may mix the payments, and cod stays 0.
    QTest::newRow("cash on delivery mixed, QSB") << StockOut << 2 << 0 << Orders{O("c"), O()}
                                                 << "open 2 orders cod 0 waybill 0 logistics -1";
    QTest::newRow("cash on delivery mixed, waybills")
        << Express << 0 << 2 << Orders{O("c"), O()} << "info 提示：请将货到付款订单与其他订单分别打印！";
    // All waybills of one print have to be from the same company. This is the only row that
    // expects an error box.
    QTest::newRow("two companies") << Express << 0 << 2 << Orders{O("", 2087), O("", 467)}
                                   << "error   请选择使用相同快递公司的订单  ";
    QTest::newRow("non-agreement company") << Express << 0 << 2 << Orders{O("", 55)}
                                           << "info 非协议物流不支持快递单打印，请选择使用协议物流的订单 ！";
    // Only a company listed without an agreement is refused. 467 is not in the map, so it passes
    // and its id goes to the dialog.
    QTest::newRow("company not in the map") << ExpressMenu << 0 << 2 << Orders{O("c", 467)}
                                            << "open 1 orders cod 1 waybill 0 logistics 467";
    // Both ids count as self-delivery. They are refused on tab 2 but accepted on tab 7, where the
    // id is handed on unchanged, 0 included.
    for (int id : {0, 1274}) {
        QTest::newRow(qPrintable(QStringLiteral("self-delivery %1 on tab 2").arg(id)))
            << Express << 0 << 2 << Orders{O("", id)} << "info 厂家自送不支持快递单打印，请选择非厂家自送的订单！  ";
        QTest::newRow(qPrintable(QStringLiteral("self-delivery %1 on tab 7").arg(id)))
            << Express << 0 << 7 << Orders{O("", id)} << QStringLiteral("open 1 orders cod 0 waybill 0 logistics %1").arg(id);
    }
    // One printed slip among two orders brings up the question, and both orders stay in the list.
    // The button and the menu word it differently.
    QTest::newRow("printed slip, button") << Invoice << 0 << 2 << Orders{O("p"), O()}
                                          << "ask 提示：存在已经打印的订单，是否重复打印出库单？  ; open 2 orders cod 0 "
                                             "waybill 0 logistics -1";
    QTest::newRow("printed slip, menu") << InvoiceMenu << 0 << 2 << Orders{O("p")}
                                        << "ask 提示：存在已经打印的订单，是否重复打印？  ; open 1 orders cod 0 waybill 0 "
                                           "logistics -1";
    // Here the printed waybill counts, not the printed slip. Logistics is 2087, the company both
    // orders share.
    QTest::newRow("printed waybill") << Express << 0 << 2 << Orders{O(), O("P")}
                                     << "ask 提示：存在快递单已经打印的订单，是否重复打印快递单？; open 2 orders cod 0 "
                                        "waybill 0 logistics 2087";
    // Refusals of package waybills are logged as well as shown, and the log text may differ from
    // the box.
    QTest::newRow("package waybills, cash on delivery")
        << SubPackage << 0 << 2 << Orders{O("c")}
        << "info 很抱歉，货到付款订单不支持分包打印！; log 货到付款订单不支持分包打印";
    QTest::newRow("package waybills, SF") << SubPackage << 0 << 2 << Orders{O("", 467)}
                                          << "info 很抱歉，顺丰快递不支持分包打印！; log 顺丰快递不支持分包打印";
    QTest::newRow("package waybills, factory")
        << SubPackage << 0 << 2 << Orders{O("", 1274)}
        << "info 很抱歉，厂家自送不支持分包打印！; log 很抱歉，厂家自送不支持分包打印！";
    QTest::newRow("package waybills, non-agreement")
        << SubPackage << 911 << 2 << Orders{O("", 55)}
        << "info 非协议物流不支持分包打印，请选择使用协议物流的订单 ！; log 非协议物流不支持分包打印，请选择使用协议物流的订单 ！";
    QTest::newRow("one-step, none ticked") << EasyProcess << 0 << 0 << Orders() << "info 提示：请勾选要操作的订单。";
    QTest::newRow("one-step, QSAL")
        << EasyProcess << 0 << 0 << Orders{O("q")}
        << "info 提示：您所选择的订单中包含QSAL订单，与商家类型不符，无法出库，请使用商家后台进行处理。";
    // One-step processing works on tab 0 only; here the same kind of order is turned away on tab
    // 2.
    QTest::newRow("one-step, other tab") << EasyProcess << 0 << 2 << Orders{O()} << "info 提示：只处理未出库订单。";
    // Orders with a waybill number are already gone when the question is asked: of three orders
    // one is left.
    QTest::newRow("one-step, waybills dropped") << EasyProcess << 0 << 0 << Orders{O("a"), O(), O("a")}
                                                << "ask 提示：本操作会忽略已有运单号的订单，是否继续？; open 1 orders cod 0 "
                                                   "waybill 0 logistics -1";
    // An emptied list still opens here. It is EasyProcessLeft that meets the empty list and
    // reports that nothing is left to do.
    QTest::newRow("one-step, all with waybill") << EasyProcess << 0 << 0 << Orders{O("a")}
                                                << "ask 提示：本操作会忽略已有运单号的订单，是否继续？; open 0 orders cod 0 "
                                                   "waybill 0 logistics -1";
    QTest::newRow("one-step, nothing left") << EasyProcessLeft << 0 << 0 << Orders()
                                            << "info 提示：没有需要处理的订单。";
    QTest::newRow("one-step, cash on delivery mixed") << EasyProcessLeft << 0 << 0 << Orders{O("c"), O()}
                                                      << "info 提示：请将货到付款订单与其他订单分别出库。";
    QTest::newRow("one-step, cash on delivery") << EasyProcessLeft << 911 << 0 << Orders{O("c"), O("c")}
                                                << "open 2 orders cod 1 waybill 0 logistics -1";
    // Only the first order decides. The second is cash on delivery and has company 467, either of
    // which would be refused in first place.
    QTest::newRow("package waybills of the first") << SubPackage << 0 << 2 << Orders{O(), O("c", 467)}
                                                   << "open 2 orders cod 0 waybill 0 logistics 2087";
}

void tst_OrderCommandChecks::verdicts()
{
    QFETCH(Command, command);
    QFETCH(int, userType);
    QFETCH(int, tab);
    QFETCH(Orders, orders);
    QFETCH(QString, verdict);
    // Run changes the list that Described then counts. Described holds it by reference, so it sees
    // the orders left and not those passed in.
    QCOMPARE(Described(Run(command, userType, tab, orders), orders), verdict);
}

// The list checks on their own, as the one-step processing uses them too.
void tst_OrderCommandChecks::listChecks()
{
    // User type 1 is not checked for cash on delivery, so even a list of such orders gives 0.
    QCOMPARE(OrderCommandChecks::CheckedCodState(1, Orders{O("c")}), 0);
    QCOMPARE(OrderCommandChecks::CheckedCodState(0, Orders{O(), O()}), 0);
    // The answer has three values: 2 for a mixed list, next to the 0 for none and the 1 for all
    // that the dialog receives.
    QCOMPARE(OrderCommandChecks::WaybillPresence(Orders{O("a"), O()}), 2);
    QVERIFY(!OrderCommandChecks::RejectQsalOrders(2, Orders()));
    Orders none;
    // An empty list gives false, so callers have to deal with it separately.
    QVERIFY(!OrderCommandChecks::RemoveStoreOrders(none));
    Orders orders{O("a"), O(), O("ac")};
    // True means that something was dropped. Of three orders the one without a number stays, and a
    // second call finds nothing more to drop.
    QVERIFY(OrderCommandChecks::DropOrdersWithWaybill(orders));
    QCOMPARE(orders.size(), 1);
    QVERIFY(orders.first().awb_no.isEmpty());
    QVERIFY(!OrderCommandChecks::DropOrdersWithWaybill(orders));
}

// An overseas merchant's waiting orders ship with or without waybills and
// cash on delivery alike.
void tst_OrderCommandChecks::overseasVerdicts_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<Orders>("orders");
    QTest::addColumn<QString>("verdict");
    const int ticked = OrderCommandChecks::CheckedOrders;
    // The warehouse order is still taken out, four becoming three. The mixes that stop other
    // merchants pass, and cod and waybill are both 0.
    QTest::newRow("waybills and cash on delivery mixed")
        << ticked << Orders{O("a"), O("c"), O("w"), O()} << "open 3 orders cod 0 waybill 0 logistics -1";
    QTest::newRow("none ticked") << ticked << Orders() << "info 提示：请勾选要操作的订单";
    QTest::newRow("none selected") << int(OrderCommandChecks::SelectedRows) << Orders() << "info 没有选择任何订单！";
    QTest::newRow("warehouse only") << ticked << Orders{O("w")} << kWarehouseOnly;
}

void tst_OrderCommandChecks::overseasVerdicts()
{
    QFETCH(int, source);
    QFETCH(Orders, orders);
    QFETCH(QString, verdict);
    // The source travels through the table as a plain int and is turned back into the enum here.
    const OrderCommandVerdict got =
        OrderCommandChecks::OverseasStockOut(OrderCommandChecks::Source(source), orders);
    QCOMPARE(Described(got, orders), verdict);
}

QTEST_GUILESS_MAIN(tst_OrderCommandChecks)
#include "tst_OrderCommandChecks.moc"
