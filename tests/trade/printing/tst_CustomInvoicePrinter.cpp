/*
 * Checks the slip printer from the stored order to the finished page. A typical test writes a
 * template with WriteSlip, saves an order with Store, builds a printer with Make and runs Print,
 * then compares the words, page count or size of the PDF. The sequence matters: the template has
 * to exist before Make applies its paper size, and the order before Print, which passes ids alone.
 * The database environment and application folder serve the whole run, while init gives each test
 * a new user. A few tests skip the PDF and check client text, table HTML or settings directly.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/CustomInvoicePrinter.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PathUtils.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/FakeSkinFolder.h"
#include "support/LogCapture.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/PdfToolOutput.h"
#include "support/TestPaths.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;
using Groups = WaybillTemplateFixture::Groups;
using Printer = QSharedPointer<CustomInvoicePrinter>;
using OrderPtr = QSharedPointer<OrderDataEntity>;

namespace {

// Tests that need several orders count up from this id.
const qint64 kId = 87000001;
const char kSlip[] = "发货单";

// The price is in hundredths: 1999 prints as 19.99, and a quantity of 3 gives a row total of
// 59.97. The sku id is the same on each call, so a second item in one order needs another set by
// the caller.
OrderItemEntityPtr MakeItem(qint64 orderId, const QString &name, const QString &attributes, quint32 quantity)
{
    OrderItemEntityPtr item(new OrderItemEntity);
    item->SetOrderId(orderId);
    item->SetSkuId(5000);
    item->SetSkuName(name);
    item->SetAttributes(attributes);
    item->SetProductNo(QStringLiteral("A100"));
    item->SetOuterSkuId(QStringLiteral("S1"));
    item->SetQxPrice(1999);
    item->SetItemTotal(quantity);
    return item;
}

// The amount 5997 is 3 × 1999, the total of the single default item. Items get sku ids from 7000
// up and outer ids C0, C1 and so on, so a row can be found on the page by its own text. With items
// = 0 the list stays empty for the caller to fill.
OrderPtr MakeOrder(qint64 id, int items = 1)
{
    OrderPtr order(new OrderDataEntity);
    order->SetOrderId(id);
    order->SetOrderState(1);
    order->SetShouldPay(5997);
    order->SetFullname(QStringLiteral("张伟"));
    order->SetMobile(QStringLiteral("13812345678"));
    QList<OrderItemEntityPtr> list;
    for (int i = 0; i < items; ++i) {
        OrderItemEntityPtr item = MakeItem(id, QStringLiteral("杯子"), QString(), 3);
        item->SetSkuId(7000 + i);
        item->SetOuterSkuId(QStringLiteral("C%1").arg(i));
        list << item;
    }
    order->SetItemList(list);
    return order;
}

// Puts the box before the text, the reverse of the fixture's order, so that items without a text
// of their own can leave it out.
TEMPLATE_ITEM_INFO Item(const QString &type, const QRect &box, const QString &text = QString())
{
    return WaybillTemplateFixture::Item(type, text, box);
}

// The order's id and name, the caption of the goods and the goods table.
Groups SlipGroups()
{
    Groups groups;
    groups.insert(QStringLiteral("ClientInfo"), {Item(QStringLiteral("OrderId"), QRect(10, 20, 300, 30)),
                                                 Item(QStringLiteral("ClientName"), QRect(10, 60, 300, 30))});
    // The table is the lowest item, so it can grow downwards and over the page end without
    // covering another one.
    groups.insert(QStringLiteral("WaresInfo"), {Item(QStringLiteral("WaresInfo"), QRect(10, 100, 200, 30)),
                                                Item(QStringLiteral("WaresInfoDetail"), QRect(10, 140, 700, 40))});
    return groups;
}

// Runs of spaces and line breaks become one space, so expected texts need not know how cells and
// lines are spaced. Two neighbouring cells read as "19.99 59.97".
QString Words(const QString &pdf)
{
    return PdfText::Read(pdf).simplified();
}

} // namespace

// The custom-template slip printer on the PDF target, its pages read back with
// poppler's tools; the templates are written into the user's folder.
class tst_CustomInvoicePrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void paperIsTheTemplates();
    void charactersBeyondTheBmpReadBack();
    void unknownTemplateDrawsNothing();
    void anotherTemplateNamePrintsThatTemplate();
    void offsetMovesEveryItem();
    void paperTypeAboveSixKeepsTheSize();
    void runReportsEachOrder();
    void clientTexts_data();
    void clientTexts();
    void phones_data();
    void phones();
    void skuAttributes_data();
    void skuAttributes();
    void goodsTableEscapesAndPrices();
    void goodsTableGoesOnOverPages();
    void hiddenItemsAndMissingLogoLeaveBlank();
    void logoIsDrawn();
    void installedDefaultTemplateIsSeededAndPrints();

private:
    static void WriteSlip(const QString &name, const Groups &groups, const QSizeF &paper = QSizeF(100, 80));
    static void Store(const OrderPtr &order);
    static Printer Make(const QString &name = kSlip, float offsetMm = 0);
    static QString Print(const Printer &printer, const QList<qint64> &ids, bool preview = false);

    QTemporaryDir m_appDir;
    // Built once in initTestCase; init only switches it to a new user.
    QScopedPointer<TradeDbEnv> m_db;
};

void tst_CustomInvoicePrinter::initTestCase()
{
    m_db.reset(new TradeDbEnv);
    QVERIFY(m_db->IsValid());
    // The plug-in's installed folder and the users' folders of this run alone.
    QVERIFY(m_appDir.isValid());
    // Has to come before a test asks for a plug-in folder, so that templates and the logo are
    // written below the temporary folder.
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
}

void tst_CustomInvoicePrinter::init()
{
    m_db->UseNewUser();
    QVERIFY(OrdersFixture::Write(0));
    // A user of its own: an empty templates folder and PDF folder.
    static int users = 0;
    // The counter is static, so it goes on from test to test and from data row to data row:
    // slips1, slips2 and so on.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slips%1").arg(++users));
    // The store outlives a test, so it is cleared along with the change of user.
    InvoiceTemplateStore::Instance()->Clear();
    PaperForms::Clear();
}

// Writes the template below the current user's folder, so init must have set the user first. The
// store is cleared after the write, and the lookup then shows that the new template can be found
// under its name before a test relies on it.
void tst_CustomInvoicePrinter::WriteSlip(const QString &name, const Groups &groups, const QSizeF &paper)
{
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/") + name;
    QVERIFY(WaybillTemplateFixture::Write(folder, groups, paper));
    InvoiceTemplateStore::Instance()->Clear();
    QVERIFY2(InvoiceTemplateStore::Instance()->FindTemplate(name), qPrintable(folder));
}

// The printer is given ids, not orders, so an order has to be saved here before it can be printed.
// Tests that pass the entity straight to ClientText or WareTableHtml don't need this.
void tst_CustomInvoicePrinter::Store(const OrderPtr &order)
{
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(order.data(), existed, false));
}

// Call it after WriteSlip: ApplyPaperSettings takes the paper from the named template, and a name
// that is not found leaves the size at 0 × 0. offsetMm is the horizontal offset.
Printer tst_CustomInvoicePrinter::Make(const QString &name, float offsetMm)
{
    Printer printer(new CustomInvoicePrinter(PrintTarget::PdfName(), InvoicePrinterInterface::CustomTemplate, name,
                                             nullptr, offsetMm, 0));
    printer->ApplyPaperSettings();
    return printer;
}

// Preview and print runs both end up in the PDF printer's output file, so either can be read back
// in the same way.
QString tst_CustomInvoicePrinter::Print(const Printer &printer, const QList<qint64> &ids, bool preview)
{
    if (preview)
        printer->PreviewOrders(ids);
    else
        printer->PrintOrders(ids);
    return printer->GetPrinter()->outputFileName();
}

void tst_CustomInvoicePrinter::paperIsTheTemplates()
{
    WriteSlip(kSlip, SlipGroups());
    Store(MakeOrder(kId));
    const Printer printer = Make();
    QCOMPARE(printer->PaperSizeMm(), QSizeF(100, 80));
    const QString file = Print(printer, {kId});
    // 100 × 80 mm in points.
    QCOMPARE(PdfPages::Size(file), QStringLiteral("283 x 227 pts"));
    // The expected words go through PdfText::Normalised because they are compared with text read
    // out of a PDF, not with the string that was drawn.
    QVERIFY2(Words(file).contains(PdfText::Normalised(QStringLiteral("订单编号：%1").arg(kId))), qPrintable(Words(file)));
}

// An ideograph of extension B and an emoji in the buyer's name read back
// as printed.
void tst_CustomInvoicePrinter::charactersBeyondTheBmpReadBack()
{
    WriteSlip(kSlip, SlipGroups());
    const OrderPtr order = MakeOrder(kId);
    // Both characters take a surrogate pair in a QString, two QChars each. Code that handled one
    // QChar at a time would split them and the name would not read back.
    order->SetFullname(QStringLiteral("𠮷野家😀"));
    Store(order);
    const QString file = Print(Make(), {kId});
    QCOMPARE(PdfToolOutput::Complaints(file), QString());
    QVERIFY2(Words(file).contains(PdfText::Normalised(QStringLiteral("客户姓名：𠮷野家😀"))), qPrintable(Words(file)));
}

// The order is stored and another template exists, so the missing name alone makes the order fail.
// The run still reports it once, with false, and the order's id does not get onto a page.
void tst_CustomInvoicePrinter::unknownTemplateDrawsNothing()
{
    WriteSlip(kSlip, SlipGroups());
    Store(MakeOrder(kId));
    const Printer printer = Make(QStringLiteral("没有这个模板"));
    QCOMPARE(printer->PaperSizeMm(), QSizeF(0, 0));
    QSignalSpy spy(printer.data(), &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    const QString file = Print(printer, {kId});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QVERIFY(!Words(file).contains(QString::number(kId)));
}

void tst_CustomInvoicePrinter::anotherTemplateNamePrintsThatTemplate()
{
    WriteSlip(kSlip, SlipGroups());
    WriteSlip(QStringLiteral("备用单"), {{QStringLiteral("OtherInfo"),
                                          {Item(QStringLiteral("otherMsg"), QRect(10, 10, 300, 30),
                                                QStringLiteral("谢谢惠顾"))}}},
              QSizeF(120, 90));
    Store(MakeOrder(kId));
    const Printer printer = Make();
    // SetPaperType changes the template of an existing printer; ApplyPaperSettings is called again
    // so that the paper follows, from 100 × 80 to 120 × 90 mm.
    printer->SetPaperType(InvoicePrinterInterface::CustomTemplate, QStringLiteral("备用单"));
    printer->ApplyPaperSettings();
    QCOMPARE(printer->TemplateName(), QStringLiteral("备用单"));
    const QString file = Print(printer, {kId});
    // Compares the whole page, so an item left over from the first template would fail here.
    QCOMPARE(Words(file), QStringLiteral("谢谢惠顾"));
}

// 2.00 mm at 1200 dpi is 94 printer pixels; x 10 is 125 pixels, so the item
// starts at 219 pixels, 13.14 pt.
void tst_CustomInvoicePrinter::offsetMovesEveryItem()
{
    WriteSlip(kSlip, {{QStringLiteral("OtherInfo"),
                       {Item(QStringLiteral("otherMsg"), QRect(10, 10, 300, 30), QStringLiteral("甲乙"))}}});
    Store(MakeOrder(kId));
    const Printer printer = Make(kSlip, 2.0f);
    QCOMPARE(printer->GetPrinter()->resolution(), 1200);
    // 2 / 25.4 * 1200 is 94.49; the conversion to int drops the fraction.
    QCOMPARE(int(printer->HorizontalOffset()), 94);
    const QList<PdfText::Word> words = PdfText::Words(Print(printer, {kId}), 1);
    QCOMPARE(words.size(), 1);
    // One printer pixel is 72 / 1200 = 0.06 pt, so the tolerance of 0.05 pt still catches an
    // offset that is wrong by a single pixel.
    QVERIFY2(qAbs(words.first().box.left() - 219 * 72.0 / 1200) < 0.05, qPrintable(QString::number(words.first().box.left())));
}

void tst_CustomInvoicePrinter::paperTypeAboveSixKeepsTheSize()
{
    WriteSlip(kSlip, SlipGroups());
    const Printer printer = Make();
    // Starts capturing before the call under test, which logs the error as it runs.
    LogCapture log;
    // 9 is out of range, yet the number is kept as given; the paper stays at the template's size
    // and the mistake shows in the log.
    printer->SetPaperType(9, kSlip);
    QCOMPARE(printer->PaperTypeNumber(), 9);
    QCOMPARE(printer->PaperSizeMm(), QSizeF(100, 80));
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("出库单打印纸张类型错误")));
}

void tst_CustomInvoicePrinter::runReportsEachOrder()
{
    WriteSlip(kSlip, SlipGroups());
    // The orders are saved first: after the rename below, order_item is a view, and SQLite does
    // not write through a plain view.
    for (int i = 0; i < 3; ++i)
        Store(MakeOrder(kId + i));
    // Order 2's item row holds a sku id no entity can read.
    QVERIFY(m_db->Exec(QStringLiteral("ALTER TABLE order_item RENAME TO order_item_rows")));
    // In SQLite, abs() of the smallest 64-bit integer raises an overflow error instead of
    // returning a value. The CASE reaches it only for kId + 1, so the rows of the other two orders
    // read as usual.
    QVERIFY(m_db->Exec(QStringLiteral(
        "CREATE VIEW order_item AS SELECT order_id, CASE WHEN order_id = %1 THEN abs(-9223372036854775807 - 1) "
        "ELSE sku_id END AS sku_id, sku_name, qx_price, item_total, product_no, outer_sku_id, attributes "
        "FROM order_item_rows").arg(kId + 1)));
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    const QString file = Print(printer, {kId, kId + 1, kId + 2});
    QCOMPARE(spy.size(), 3);
    // One signal for each order, in the order of the ids. The failure in the middle is reported
    // with false and does not stop the run.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spy.at(i).at(0).toLongLong(), kId + i);
        QCOMPARE(spy.at(i).at(1).toBool(), i != 1);
    }
    // The failed order takes up no page, not even a blank one, so the third order lands on page 2.
    QCOMPARE(PdfPages::Count(file), 2);
    QVERIFY(PdfText::Read(file, 2).contains(QString::number(kId + 2)));
}

// The amount is 5997 hundredths from MakeOrder. The order has no stock-out time set, so only that
// label remains. Invoice text is split at ";": with three parts or more the first three are laid
// out with tabs and a line break and a fourth is dropped, while two parts come back unchanged. A
// type that is not a client text gives an empty string.
void tst_CustomInvoicePrinter::clientTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("text");
    const QString none;
    QTest::newRow("amount") << "Price" << none << QStringLiteral("应收金额：￥59.97元");
    QTest::newRow("notice") << "InformFirst" << none << QStringLiteral("是否送货前通知：否");
    QTest::newRow("null date") << "StockoutTime" << none << QStringLiteral("出库时间：");
    QTest::newRow("three invoice parts")
        << "BillInfo" << QStringLiteral("类型:普通;抬头:个人;内容:明细;多余")
        << QStringLiteral("类型：普通\t\t\t\t\t\t抬头：个人\n内容：明细");
    QTest::newRow("two invoice parts") << "BillInfo" << QStringLiteral("类型:普通;抬头:个人")
                                       << QStringLiteral("类型:普通;抬头:个人");
    QTest::newRow("other type") << "Logo" << none << none;
}

void tst_CustomInvoicePrinter::clientTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, invoice);
    QFETCH(QString, text);
    WriteSlip(kSlip, SlipGroups());
    const OrderPtr order = MakeOrder(kId);
    order->SetInvoiceInfo(invoice);
    // The entity is passed in directly, so no order is stored and no page is drawn; the tabs and
    // the line break can be compared as they are.
    QCOMPARE(Make()->ClientText(type, *order), text);
}

// A preview masks the numbers and a print run shows them whole. In these rows 11 digits keep the
// first three and last four, 12 digits keep four at each end, and 7 digits keep one at each end.
// Spaces around a number are trimmed before the two are compared, and a telephone equal to the
// mobile is shown once.
void tst_CustomInvoicePrinter::phones_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 masked") << "13812345678" << "13812345678" << true << QStringLiteral("联系电话：138****5678");
    QTest::newRow("7 masked") << "1234567" << "" << true << QStringLiteral("联系电话：1*****7");
    QTest::newRow("1 masked") << "5" << "5" << true << QStringLiteral("联系电话：55");
    QTest::newRow("empty") << "" << "" << true << QStringLiteral("联系电话：");
    QTest::newRow("telephone 12 masked") << "13812345678" << "010123456789" << true
                                         << QStringLiteral("联系电话：138****5678 0101****6789");
    QTest::newRow("print whole") << " 13812345678 " << "010123456789" << false
                                 << QStringLiteral("联系电话：13812345678 010123456789");
    QTest::newRow("equal telephone once") << "13812345678" << "13812345678 " << false
                                          << QStringLiteral("联系电话：13812345678");
}

// As the page shows them, through a preview or a print run.
void tst_CustomInvoicePrinter::phones()
{
    QFETCH(QString, mobile);
    QFETCH(QString, telephone);
    QFETCH(bool, preview);
    QFETCH(QString, text);
    // Phone is the only item on the slip, so the words of the whole page can be compared with the
    // expected text.
    WriteSlip(kSlip, {{QStringLiteral("ClientInfo"), {Item(QStringLiteral("Phone"), QRect(10, 10, 360, 30))}}});
    const OrderPtr order = MakeOrder(kId);
    order->SetMobile(mobile);
    order->SetTelephone(telephone);
    Store(order);
    QCOMPARE(Words(Print(Make(), {kId}, preview)), PdfText::Normalised(text));
}

// The cell is the product number, the attributes in brackets and the quantity after a colon. "^"
// separates attribute values and becomes a space, so 白色^XL with quantity 2 gives A100(白色 XL):2.
// Without attributes the brackets go too.
void tst_CustomInvoicePrinter::skuAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("cell");
    QTest::newRow("two values") << QStringLiteral("白色^XL") << QStringLiteral("A100(白色 XL):2");
    QTest::newRow("one value") << QStringLiteral("XL") << QStringLiteral("A100(XL):2");
    QTest::newRow("none") << QString() << QStringLiteral("A100:2");
}

void tst_CustomInvoicePrinter::skuAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(QString, cell);
    OrderPtr order = MakeOrder(kId, 0);
    order->SetItemList({MakeItem(kId, QStringLiteral("T恤 白色 XL"), attributes, 2)});
    // The ">" and "</td>" around the text tie the match to a complete cell, so extra text before
    // or after it fails.
    QVERIFY2(CustomInvoicePrinter::WareTableHtml(*order).contains(QStringLiteral(">%1</td>").arg(cell)),
             qPrintable(CustomInvoicePrinter::WareTableHtml(*order)));
}

// Marketplace text cannot cut the table or draw a local picture into it.
void tst_CustomInvoicePrinter::goodsTableEscapesAndPrices()
{
    // The table box reaches 710 template pixels, about 188 mm, so it fits on this 210 mm page but
    // not on the default 100 mm one.
    WriteSlip(kSlip, SlipGroups(), QSizeF(210, 148));
    OrderPtr order = MakeOrder(kId, 0);
    OrderItemEntityPtr item = MakeItem(kId, QStringLiteral("杯子"), QString(), 3);
    // The tags have to read back as plain characters. If they were taken as markup, the page would
    // show only a bold x.
    item->SetOuterSkuId(QStringLiteral("<b>x</b>"));
    OrderItemEntityPtr second = MakeItem(kId, QStringLiteral("碗"), QString(), 1);
    // MakeItem gave both items the sku id 5000; this keeps the two rows of the order apart.
    second->SetSkuId(5001);
    second->SetOuterSkuId(QStringLiteral("a<b"));
    order->SetItemList({item, second});
    Store(order);
    const QString text = Words(Print(Make(), {kId}));
    for (const QString &expected : {QStringLiteral("<b>x</b>"), QStringLiteral("19.99 59.97"),
                                    QStringLiteral("a<b"), QStringLiteral("碗")})
        QVERIFY2(text.contains(expected), qPrintable(text));
}

// Eighty rows cannot fit on an 80 mm page. Each outer id must appear exactly once over all pages,
// so no row is lost or repeated at a break.
void tst_CustomInvoicePrinter::goodsTableGoesOnOverPages()
{
    WriteSlip(kSlip, SlipGroups());
    Store(MakeOrder(kId, 80));
    const QString file = Print(Make(), {kId});
    QVERIFY(PdfPages::Count(file) > 1);
    const QString text = PdfText::Read(file);
    for (int i = 0; i < 80; ++i)
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bC%1\\b").arg(i))), 1);
}

void tst_CustomInvoicePrinter::hiddenItemsAndMissingLogoLeaveBlank()
{
    TEMPLATE_ITEM_INFO hidden = Item(QStringLiteral("ShoppingList"), QRect(10, 60, 200, 30));
    hidden.show = false;
    WriteSlip(kSlip, {{QStringLiteral("Header"), {Item(QStringLiteral("QXLogo"), QRect(10, 10, 100, 40)), hidden}},
                      {QStringLiteral("OtherInfo"),
                       {Item(QStringLiteral("otherMsg"), QRect(10, 100, 200, 30), QStringLiteral("谢谢"))}}});
    Store(MakeOrder(kId));
    LogCapture log;
    const QString file = Print(Make(), {kId});
    QCOMPARE(Words(file), QStringLiteral("谢谢"));
    // No logo file is installed at this point; the printer leaves the space empty without logging
    // anything that names it.
    QVERIFY2(!log.Text().contains("logo"), log.Text().constData());
}

void tst_CustomInvoicePrinter::logoIsDrawn()
{
    const QString images = Zentrova::network::config::GetSystemTradePluginDir() + QStringLiteral("images/");
    QVERIFY(QDir().mkpath(images));
    QFile logo(images + QStringLiteral("logo.png"));
    QVERIFY(logo.open(QIODevice::WriteOnly));
    logo.write(FakeSkinFolder::Png(0xFF0000));
    // Closing flushes the picture to disk before the printer opens the file.
    logo.close();
    WriteSlip(kSlip, {{QStringLiteral("Header"), {Item(QStringLiteral("QXLogo"), QRect(0, 0, 96, 96))}}});
    Store(MakeOrder(kId));
    const QString file = Print(Make(), {kId});
    // The application folder is shared by the whole run, so the logo is removed again; a test that
    // expects none would otherwise find it.
    QVERIFY(logo.remove());
    QProcess images2;
    images2.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // Also false when pdfimages could not be started, so a machine without the tool fails here.
    QVERIFY(images2.waitForFinished());
    // pdfimages names the type of each picture in its list. The heading lines do not contain
    // "image", so the word stands for a real entry.
    QVERIFY2(images2.readAllStandardOutput().contains("image"), "no picture on the page");
}

// The plug-in's installed folder as the build lays it out: the logo and the
// default template, which a user without it receives on first use.
void tst_CustomInvoicePrinter::installedDefaultTemplateIsSeededAndPrints()
{
    const QString installed = Zentrova::network::config::GetSystemTradePluginDir();
    QVERIFY(QDir().mkpath(installed));
    QVERIFY(Zentrova::utils::CopyDirectory(SourceDir() + QStringLiteral("/TradePlugin/installed"), installed, true));
    // Makes the store look again now that the installed folder has been filled. WriteSlip is not
    // called, so the template can come only from there.
    InvoiceTemplateStore::Instance()->Clear();
    OrderPtr order = MakeOrder(kId);
    // Three parts, so the invoice text is laid out part by part and not printed as one string.
    order->SetInvoiceInfo(QStringLiteral("类型:普通;抬头:个人;内容:明细"));
    Store(order);
    const Printer printer = Make(InvoiceTemplateStore::DefaultTemplateName());
    QCOMPARE(printer->PaperSizeMm(), QSizeF(214, 140));
    const QString file = Print(printer, {kId});
    // Only after printing, which needs the logo; the folder is shared with the other tests.
    QVERIFY(QDir().remove(installed + QStringLiteral("images/logo.png")));
    const QString text = Words(file);
    // Two captions from the template, then the order's id, amount and invoice title, which shows
    // that the template was filled with the stored order.
    for (const QString &expected : {QStringLiteral("购物清单"), QStringLiteral("商品信息"), QString::number(kId),
                                    QStringLiteral("59.97"), PdfText::Normalised(QStringLiteral("抬头：个人"))})
        QVERIFY2(text.contains(expected), qPrintable(text));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    QVERIFY(images.waitForFinished());
    QVERIFY2(images.readAllStandardOutput().contains("image"), "no logo on the page");
}

QTEST_MAIN(tst_CustomInvoicePrinter)
#include "tst_CustomInvoicePrinter.moc"
