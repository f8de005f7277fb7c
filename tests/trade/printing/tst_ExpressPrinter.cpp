/*
 * Prints waybills and platform labels from small templates that the tests write themselves, then
 * checks the PDF, the OneOrderExpressPrintSuc signals and the log. init gives each test a new
 * user, six stored orders, a new template environment and a sender. A test then writes its
 * template, may change the user type or the stored orders, calls Make and starts a job. Template
 * and user type come before Make, which applies the template's paper at once. The output file has
 * a name only after a job has started, so File is asked after printing.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/PdfToolOutput.h"
#include "support/PdfWords.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;

using Printer = QSharedPointer<ExpressPrinter>;
// Lets the id list travel in a QVariant: QSignalSpy stores signal arguments that way and the tests
// take them out with value<QList<qint64>>().
Q_DECLARE_METATYPE(QList<qint64>)

// The waybill printer on the PDF target: template waybills, merged waybills
// and the platform express labels, read back with poppler's tools and zbar.
class tst_ExpressPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nothingToPrintStartsNoJob();
    void unreadableOrderStopsTheRun();
    void cancelFromTheSecondSignal();
    void itemPlacement_data();
    void itemPlacement();
    void letterSpacing_data();
    void letterSpacing();
    void textBeyondTheBmpReadsBack_data();
    void textBeyondTheBmpReadsBack();
    void hiddenItemsAndCommoditiesOfQsb();
    void sortingCentreMissing();
    void mergedGroupIsOneWaybill();
    void orderWithoutRowIsReported();
    void paperSettings_data();
    void paperSettings();
    void previewDrawsThePictureOnce();
    void paperNoPrinterTakesIsRefused();
    void platformLabelsPerPackage_data();
    void platformLabelsPerPackage();
    void platformTwoOrdersAndPreview();
    void platformWithoutItemsStartsNoJob();
    void platformLabelBoxGrowsToItsLines();
    void platformLabelKeepsItsItemsClear();

private:
    static Printer Make(float horOffset = 0);
    static QString File(const Printer &printer);
    static QList<qint64> Ids(int count);
    void WriteTemplate(const WaybillTemplateFixture::Groups &groups, const QSizeF &paper = QSizeF(100, 180));
    static TEMPLATE_ITEM_INFO Text(const QString &type, const QString &text, int x = 20, int y = 20);
    static void SetUserType(int type);

    // Lives from initTestCase to the end of the run, while init only switches it to a new user.
    // m_env is built anew for each test.
    QScopedPointer<TradeDbEnv> m_db;
    QScopedPointer<AwbTemplateEnv> m_env;
};

namespace {

// Used both as the folder name under UserTemplatesDir() and as param.templateName. The two must
// agree, or the printer is in the "no template" case of paperSettings.
const char kTemplate[] = "测试快递";

// Fills in only the order id and the waybill number; the tests set package_num, mobile and the
// like in the order_data table instead. i counts from 1, as in Ids.
ORDER_LIST_STRUCT Row(int i, const QString &waybill)
{
    ORDER_LIST_STRUCT row;
    row.order_id = OrdersFixture::OrderId(i);
    row.awb_no = waybill;
    return row;
}

} // namespace

void tst_ExpressPrinter::initTestCase()
{
    // The spies need the list type registered at run time before they are constructed, or they
    // could not record the signal's argument.
    qRegisterMetaType<QList<qint64>>();
    m_db.reset(new TradeDbEnv);
}

void tst_ExpressPrinter::init()
{
    // Comes first, because the orders written next and the sender file further down belong to the
    // current user.
    m_db->UseNewUser();
    QVERIFY(OrdersFixture::Write(6));
    // The old environment has to go before the new one is built. A lone reset(new AwbTemplateEnv)
    // would construct the new object first and run the old one's destructor after it.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    PaperForms::Clear();
    // The user info is shared by the whole process and outlives a test, so the model is put back
    // to 0 here. Tests for model 2 set it again before they call Make.
    SetUserType(0);
    SENDER_INFO sender;
    sender.Name = "寄件人甲";
    sender.Province = "浙江";
    sender.Address = "文一路1号";
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
}

// Replaces the whole user info: everything except model goes back to its default.
void tst_ExpressPrinter::SetUserType(int type)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = type;
    UserInfo::Instance()->SetUserInfo(info);
}

// horOffset is in millimetres, as itemPlacement shows. Call this after WriteTemplate:
// ApplyPaperSettings(true) takes the page size from the template and leaves the page as it is when
// there is none.
Printer tst_ExpressPrinter::Make(float horOffset)
{
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = kTemplate;
    param.horOffset = horOffset;
    Printer printer(new ExpressPrinter(param));
    printer->ApplyPaperSettings(true);
    return printer;
}

// Empty until a job has started, which the tests of empty and refused runs rely on.
QString tst_ExpressPrinter::File(const Printer &printer)
{
    return printer->GetPrinter()->outputFileName();
}

// Orders 1 to count in rising order, so Ids(n).last() is the id of order n. init writes six
// orders; a larger count would name orders without a row.
QList<qint64> tst_ExpressPrinter::Ids(int count)
{
    QList<qint64> ids;
    for (int i = 1; i <= count; ++i)
        ids << OrdersFixture::OrderId(i);
    return ids;
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its body goes
// on.
void tst_ExpressPrinter::WriteTemplate(const WaybillTemplateFixture::Groups &groups, const QSizeF &paper)
{
    QVERIFY(WaybillTemplateFixture::Write(m_env->UserTemplatesDir() + kTemplate, groups, paper));
}

// The box is 300 x 40 template units, 96 to the inch. Fixed items such as otherMsg need the text;
// receiveName, orderId and their like are given an empty one and print the order's value.
TEMPLATE_ITEM_INFO tst_ExpressPrinter::Text(const QString &type, const QString &text, int x, int y)
{
    return WaybillTemplateFixture::Item(type, text, QRect(x, y, 300, 40));
}

void tst_ExpressPrinter::nothingToPrintStartsNoJob()
{
    WriteTemplate({{"OtherInfo", {Text("otherMsg", "FIXED")}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    printer->PrintOrders({});
    printer->PrintMergedOrders({});
    QVERIFY(File(printer).isEmpty());
    // The folder may not exist yet or may exist empty; both show that no file was begun.
    QVERIFY(!QDir(PrintTarget::PdfFolder()).exists() || QDir(PrintTarget::PdfFolder()).isEmpty());
    QVERIFY(spy.isEmpty());
}

void tst_ExpressPrinter::unreadableOrderStopsTheRun()
{
    WriteTemplate({{"Receiver", {Text("receiveName", "")}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    // The order table goes away once the first waybill is out.
    connect(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc, this,
            [&] { QVERIFY(m_db->Exec("ALTER TABLE order_data RENAME TO order_data_gone")); });
    LogCapture log;
    printer->PrintOrders(Ids(3));
    // Order 1 is out before the rename; orders 2 and 3 give neither a signal nor a page. An order
    // that merely has no row does not stop a run, see orderWithoutRowIsReported.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QList<qint64>>(), Ids(1));
    QCOMPARE(PdfPages::Count(File(printer)), 1);
    QVERIFY(PdfText::Read(File(printer)).contains(OrdersFixture::Order(1)->GetFullname()));
    QVERIFY(log.Has("ERROR", "trade", "打印快递单时获取订单数据失败！"));
}

void tst_ExpressPrinter::cancelFromTheSecondSignal()
{
    WriteTemplate({{"CommodityInfo", {Text("orderId", "")}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    connect(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc, this, [&] {
        // The spy was connected first and Qt calls slots in the order of connection, so size()
        // already counts the signal being handled. Cancelling in the second one leaves two of the
        // five waybills printed.
        if (spy.size() == 2)
            printer->SetCancel(true);
    });
    printer->PrintOrders(Ids(5));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(PdfPages::Count(File(printer)), 2);
    QVERIFY(PdfText::Read(File(printer), 2).contains(QString::number(Ids(2).last())));
}

void tst_ExpressPrinter::itemPlacement_data()
{
    QTest::addColumn<float>("offset");
    QTest::addColumn<qreal>("left");
    QTest::newRow("no offset: one inch") << 0.f << 72.0;
    // trunc(1.5 mm × 1200 / 25.4) = 70 px = 4.2 pt.
    QTest::newRow("1.50 mm") << 1.5f << 76.2;
    // The cut goes towards zero on this side too: -70.87 px becomes -70, which is -4.2 pt.
    // Rounding down to -71 would give 67.74 and miss the tolerance in itemPlacement.
    QTest::newRow("-1.50 mm") << -1.5f << 67.8;
}

void tst_ExpressPrinter::itemPlacement()
{
    QFETCH(float, offset);
    QFETCH(qreal, left);
    // 96 units at 96 to the inch put the text one inch from the left, at 72 pt, before the offset
    // is added.
    TEMPLATE_ITEM_INFO item = WaybillTemplateFixture::Item("otherMsg", "PLACED", QRect(96, 96, 192, 40));
    WriteTemplate({{"OtherInfo", {item}}});
    const Printer printer = Make(offset);
    printer->PrintOrders(Ids(1));
    const QRectF box = PdfWords::BoxOf(File(printer), 1, "PLACED");
    QVERIFY(!box.isNull());
    // One pixel at 1200 dpi is 0.06 pt, so a tolerance of 0.05 pt catches a shift by a single
    // pixel.
    QVERIFY2(qAbs(box.left() - left) < 0.05, qPrintable(QString::number(box.left())));
}

void tst_ExpressPrinter::letterSpacing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("normal");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("missing") << "" << true;
    QTest::newRow("200") << "200" << false;
}

void tst_ExpressPrinter::letterSpacing()
{
    QFETCH(QString, stored);
    QFETCH(bool, normal);
    WriteTemplate({{"OtherInfo", {Text("otherMsg", "SPACED"), Text("otherMsg", "NORMAL", 20, 100)}}});
    // Items are numbered from 1 within their group, so OtherInfo/1 is SPACED. NORMAL keeps the
    // fixture's spacing and serves as the measure of the printed face.
    QSettings ini(m_env->UserTemplatesDir() + kTemplate + "/template.ini", QSettings::IniFormat);
    if (stored.isEmpty())
        ini.remove("OtherInfo/1/FontLetterSpace");
    else
        ini.setValue("OtherInfo/1/FontLetterSpace", stored);
    // Puts the change on disk now. ini is still alive while the job runs, so saving in its
    // destructor would come too late for the printer.
    ini.sync();
    const Printer printer = Make();
    printer->PrintOrders(Ids(1));
    const qreal spaced = PdfWords::BoxOf(File(printer), 1, "SPACED").width();
    const qreal plain = PdfWords::BoxOf(File(printer), 1, "NORMAL").width();
    // The width SPACED has without extra spacing: NORMAL's printed width times the ratio of both
    // words' advances. Only the ratio enters, so the scale of the page cancels out.
    const qreal plainSpaced = plain * QFontMetricsF(QFont("DejaVu Serif", 10)).horizontalAdvance("SPACED")
                              / QFontMetricsF(QFont("DejaVu Serif", 10)).horizontalAdvance("NORMAL");
    QCOMPARE(qAbs(spaced - plainSpaced) < 1, normal);
}

void tst_ExpressPrinter::textBeyondTheBmpReadsBack_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("serif") << "宋体";
    QTest::newRow("sans") << "黑体";
}

// An ideograph of extension B and an emoji read back as printed, in the
// template's serif and sans faces.
void tst_ExpressPrinter::textBeyondTheBmpReadsBack()
{
    QFETCH(QString, font);
    // Four of the six characters lie beyond the BMP and take two QChars each, so the string is 10
    // long. Code that went by single QChars would tear the pairs apart.
    const QString text = QStringLiteral("𠮷野家😀𠀋😂");
    TEMPLATE_ITEM_INFO item = Text("otherMsg", text);
    item.FontName = font;
    WriteTemplate({{"OtherInfo", {item}}});
    const Printer printer = Make();
    printer->PrintOrders(Ids(1));
    QCOMPARE(PdfToolOutput::Complaints(File(printer)), QString());
    QVERIFY2(PdfText::Read(File(printer)).contains(text), qPrintable(PdfText::Read(File(printer))));
}

void tst_ExpressPrinter::hiddenItemsAndCommoditiesOfQsb()
{
    TEMPLATE_ITEM_INFO hidden = Text("otherMsg", "HIDDEN", 20, 60);
    hidden.show = false;
    WriteTemplate({{"OtherInfo", {Text("otherMsg", "SHOWN"), hidden}},
                   {"CommodityInfo", {Text("orderId", "", 20, 100)}}});
    // For model 2 the order number stays off the waybill although its item is not hidden. With
    // model 0 the same kind of item prints, as in cancelFromTheSecondSignal.
    SetUserType(2);
    const Printer printer = Make();
    printer->PrintOrders(Ids(1));
    const QString text = PdfText::Read(File(printer));
    QVERIFY(text.contains("SHOWN"));
    QVERIFY(!text.contains("HIDDEN"));
    QVERIFY(!text.contains(QString::number(Ids(1).first())));
}

void tst_ExpressPrinter::sortingCentreMissing()
{
    WriteTemplate({{"Receiver", {Text("receiveName", ""), Text("receiveAddr", "", 20, 80)}},
                   {"OtherInfo", {Text("otherMsg", "FIXED", 20, 140)}}});
    SetUserType(2);
    // The order's centre is not in the map filled below, so the receiver items stay blank. Neither
    // the order's own recipient nor the contact of the one known centre may take their place.
    QVERIFY(m_db->Exec(QString("UPDATE order_data SET cky2_name='西湖配送中心' WHERE order_id=%1").arg(Ids(1).first())));
    const Printer printer = Make();
    printer->SortingCenterInfos().insert("滨江配送中心", SORTING_CENTER_INFO("滨江配送中心", "滨江路9号", "联系人乙", "0571-1"));
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    LogCapture log;
    printer->PrintOrders(Ids(1));
    QCOMPARE(spy.size(), 1);
    const QString text = PdfText::Read(File(printer));
    QVERIFY(text.contains("FIXED"));
    QVERIFY(!text.contains(OrdersFixture::Order(1)->GetFullname()));
    QVERIFY(!text.contains("联系人乙"));
    // The message appends its own "配送中心" to the stored name, which already ends in it; hence the
    // doubled word.
    QVERIFY(log.Has("ERROR", "main", "西湖配送中心配送中心对应的分拣中心地址不存在"));
}

void tst_ExpressPrinter::mergedGroupIsOneWaybill()
{
    WriteTemplate({{"SenderInfo", {Text("senderName", "")}},
                   {"Receiver", {Text("receiveName", "", 20, 60)}},
                   {"CommodityInfo", {Text("orderId", "", 20, 100)}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    // The group runs 3, 1, 2. The receiver comes from its first id, not its lowest, and the order
    // numbers print joined by commas in the same sequence; a sorted group could not show either.
    const QList<qint64> group{Ids(3).at(2), Ids(3).at(0), Ids(3).at(1)};
    printer->PrintMergedOrders({group});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QList<qint64>>(), group);
    QCOMPARE(PdfPages::Count(File(printer)), 1);
    const QString text = PdfText::Read(File(printer));
    QVERIFY(text.contains("寄件人甲"));
    QVERIFY(text.contains(OrdersFixture::Order(3)->GetFullname()));
    QVERIFY(!text.contains(OrdersFixture::Order(1)->GetFullname()));
    QStringList ids;
    for (const qint64 id : group)
        ids << QString::number(id);
    QVERIFY2(text.contains(ids.join(",")), qPrintable(text));
}

void tst_ExpressPrinter::orderWithoutRowIsReported()
{
    WriteTemplate({{"SenderInfo", {Text("senderName", "")}}, {"Receiver", {Text("receiveName", "", 20, 60)}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    printer->PrintOrders({424242});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QList<qint64>>(), QList<qint64>{424242});
    // The waybill of an order without a row still prints with the sender, who does not depend on
    // the order. simplified() drops the line and page breaks around the name.
    QCOMPARE(PdfText::Read(File(printer)).simplified(), QString("寄件人甲"));
}

void tst_ExpressPrinter::paperSettings_data()
{
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("templateSize");
    QTest::newRow("applied") << true << true << true;
    // The platform's labels: a label printer's own paper is the label.
    QTest::newRow("not applied") << true << false << false;
    QTest::newRow("no template") << false << true << false;
}

void tst_ExpressPrinter::paperSettings()
{
    QFETCH(bool, withTemplate);
    QFETCH(bool, apply);
    QFETCH(bool, templateSize);
    if (withTemplate)
        WriteTemplate({{"OtherInfo", {Text("otherMsg", "FIXED")}}}, QSizeF(100, 180));
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = withTemplate ? kTemplate : "无此模板";
    ExpressPrinter printer(param);
    const QPageSize before = printer.GetPrinter()->pageLayout().pageSize();
    printer.ApplyPaperSettings(apply);
    const QPageSize after = printer.GetPrinter()->pageLayout().pageSize();
    QCOMPARE(after.isEquivalentTo(QPageSize(QSizeF(100, 180), QPageSize::Millimeter)), templateSize);
    // A page that does not take the template's size has to stay as it was, not end up at some
    // third size.
    QCOMPARE(after.isEquivalentTo(before), !templateSize);
    if (!withTemplate)
        return;
    printer.PrintOrders(Ids(1));
    // 100 × 180 mm.
    QCOMPARE(PdfPages::Size(printer.GetPrinter()->outputFileName()) == "283 x 510 pts", templateSize);
}

// A paper of metres would be defined on the printer and drawn at its size.
void tst_ExpressPrinter::paperNoPrinterTakesIsRefused()
{
    const auto groups = WaybillTemplateFixture::DemoGroups();
    QVERIFY(WaybillTemplateFixture::Write(m_env->UserTemplatesDir() + kTemplate, groups, QSizeF(5000, 5000)));
    LogCapture log;
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = kTemplate;
    ExpressPrinter printer(param);
    const QPageSize before = printer.GetPrinter()->pageLayout().pageSize();
    printer.ApplyPaperSettings(true);
    QVERIFY(printer.GetPrinter()->pageLayout().pageSize().isEquivalentTo(before));
    const QString refusal = QStringLiteral("模板%1的纸张5000*5000毫米超出打印机可用的范围！").arg(kTemplate);
    QCOMPARE(printer.Refusal(), refusal);
    QSignalSpy spy(&printer, &ExpressPrinter::OneOrderExpressPrintSuc);
    // After the refusal both kinds of run have to do nothing: no signal and no output file.
    printer.PrintOrders(Ids(2));
    printer.PreviewOrders(Ids(2));
    QVERIFY(spy.isEmpty());
    QVERIFY(printer.GetPrinter()->outputFileName().isEmpty());
    QVERIFY(log.Has("ERROR", "trade", refusal));
}

void tst_ExpressPrinter::previewDrawsThePictureOnce()
{
    const auto groups = WaybillTemplateFixture::DemoGroups();
    // At 96 to the inch, 230 x 127 mm are 869 x 480 pixels, the size the picture is looked for
    // below.
    QVERIFY(WaybillTemplateFixture::Write(m_env->UserTemplatesDir() + kTemplate, groups, QSizeF(230, 127)));
    QVERIFY(WaybillTemplateFixture::WriteBackground(m_env->UserTemplatesDir() + kTemplate, groups, QSizeF(230, 127)));
    const Printer printer = Make(3);
    QTemporaryDir dir;
    printer->GetPrinter()->setOutputFileName(dir.filePath("preview.pdf"));
    printer->PreviewOrders(Ids(3));
    QCOMPARE(PdfPages::Count(dir.filePath("preview.pdf")), 3);
    QProcess images;
    images.start("pdfimages", {"-list", dir.filePath("preview.pdf")});
    QVERIFY(images.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The picture at its own 869 × 480 pixels on each page, not a copy scaled to the 1200-dpi paper.
    QCOMPARE(lines.filter(QRegularExpression("^\\s+\\d+\\s+\\d+\\s+image\\s+869\\s+480 ")).size(), 3);
}

void tst_ExpressPrinter::platformLabelsPerPackage_data()
{
    QTest::addColumn<int>("packages");
    QTest::addColumn<int>("labels");
    QTest::newRow("three packages") << 3 << 3;
    QTest::newRow("no packages: one label") << 0 << 1;
}

void tst_ExpressPrinter::platformLabelsPerPackage()
{
    QFETCH(int, packages);
    QFETCH(int, labels);
    WriteTemplate(WaybillTemplateFixture::PlatformGroups());
    QVERIFY(m_db->Exec(QString("UPDATE order_data SET package_num=%1 WHERE order_id=%2").arg(packages).arg(Ids(1).first())));
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    printer->PrintPlatformOrders({Row(1, "LG20261205")});
    QCOMPARE(spy.size(), 1);
    const QString file = File(printer);
    QCOMPARE(PdfPages::Count(file), labels);
    for (int page = 1; page <= labels; ++page) {
        // Waybill number, package, number of packages and a closing hyphen: the second label of
        // three carries LG20261205-2-3-.
        const QString top = QString("LG20261205-%1-%2-").arg(page).arg(labels);
        QCOMPARE(PdfWords::Barcodes(file, page, 300), QStringList({"LG20261205", top}));
        QVERIFY(PdfText::Read(file, page).contains(QString("%1/%2").arg(page).arg(labels)));
    }
}

void tst_ExpressPrinter::platformTwoOrdersAndPreview()
{
    WriteTemplate(WaybillTemplateFixture::PlatformGroups());
    // Without a WHERE this changes all stored orders, so both rows printed below have the same
    // mobile.
    QVERIFY(m_db->Exec(QString("UPDATE order_data SET mobile='13912345678', package_num=1")));
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    const QList<ORDER_LIST_STRUCT> rows{Row(1, "LGA"), Row(2, "LGB")};
    printer->PrintPlatformOrders(rows);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(PdfPages::Count(File(printer)), 2);
    QVERIFY(PdfText::Read(File(printer), 1).contains("13912345678"));
    QTemporaryDir dir;
    printer->GetPrinter()->setOutputFileName(dir.filePath("preview.pdf"));
    printer->PreviewPlatformOrders(rows);
    // The count stays at 2, because a preview reports no order as printed.
    QCOMPARE(spy.size(), 2);
    const QString preview = PdfText::Read(dir.filePath("preview.pdf"), 2);
    QVERIFY2(preview.contains("139****5678"), qPrintable(preview));
    QVERIFY(!preview.contains("13912345678"));
}

void tst_ExpressPrinter::platformWithoutItemsStartsNoJob()
{
    // A Receiver item prints on a waybill from PrintOrders but gives a platform label nothing to
    // draw.
    WriteTemplate({{"Receiver", {Text("receiveName", "")}}});
    const Printer printer = Make();
    QSignalSpy spy(printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc);
    printer->PrintPlatformOrders({Row(1, "LGA")});
    QVERIFY(spy.isEmpty());
    QVERIFY(File(printer).isEmpty());
}

// A label is blank paper: a box one line high takes the order's three SKU
// lines below it instead of cutting them off. Read back at 96 dpi, where a
// pixel is a template unit.
void tst_ExpressPrinter::platformLabelBoxGrowsToItsLines()
{
    // As the installed label has it: one line high.
    WriteTemplate({{"OtherInfo", {WaybillTemplateFixture::Item("otherMsg", "商家SKUID", QRect(30, 100, 320, 24))}}});
    QVERIFY(m_db->Exec(QString("UPDATE order_data SET package_num=1 WHERE order_id=%1").arg(Ids(3).last())));
    // The test rests on the fixture's order 3 having three lines; with a single one the box would
    // have no need to grow.
    QCOMPARE(OrdersFixture::Order(3)->GetItemList().size(), 3);
    const Printer printer = Make();
    printer->PrintPlatformOrders({Row(3, "LG3")});
    QTemporaryDir dir;
    QCOMPARE(QProcess::execute("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile",
                                            File(printer), dir.filePath("label")}),
             0);
    const QImage label(dir.filePath("label.png"));
    QVERIFY(!label.isNull());
    int inked = 0;
    // The box covers rows 100 to 123, so the search runs over rows 125 to 183 below it. The
    // template has no other item, which means that dark pixels here come from the SKU lines.
    for (int y = 100 + 24 + 1; y < 100 + 24 + 60; ++y) {
        for (int x = 30; x < 330; ++x)
            inked += qGray(label.pixel(x, y)) < 128;
    }
    QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
}

// An order of thirty lines on the label: its lines, smaller, down to the
// caption below them, the last saying how many more there are; no text lies
// on another and both barcodes still read.
void tst_ExpressPrinter::platformLabelKeepsItsItemsClear()
{
    WriteTemplate(WaybillTemplateFixture::PlatformGroups());
    const qint64 id = Ids(1).first();
    QVERIFY(m_db->Exec(QString("UPDATE order_data SET package_num=1, fullname='欧阳娜娜丽丽' WHERE order_id=%1").arg(id)));
    QVERIFY(m_db->Exec(QString("DELETE FROM order_item WHERE order_id=%1").arg(id)));
    const int lines = 30;
    for (int i = 1; i <= lines; ++i) {
        // SKU101 to SKU130, each with quantity 2, print as "SKU101:2" and so on, so that every
        // line can be looked up by itself.
        QVERIFY(m_db->Exec(QString("INSERT INTO order_item (order_id, sku_id, sku_name, item_total, outer_sku_id) "
                                   "VALUES (%1, %2, '杯子', 2, 'SKU%2')").arg(id).arg(100 + i)));
    }
    const Printer printer = Make();
    printer->PrintPlatformOrders({Row(1, "LG20261205")});
    const QString file = File(printer);
    QCOMPARE(PdfPages::Count(file), 1);
    const QList<PdfText::Word> words = PdfText::Words(file, 1);
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            // Each pair of words is compared once. Boxes may touch or share less than half a point
            // in one direction; an overlap in both width and height fails.
            const QRectF both = words.at(i).box.intersected(words.at(j).box);
            QVERIFY2(both.width() < 0.5 || both.height() < 0.5, qPrintable(words.at(i).text + " on " + words.at(j).text));
        }
    }
    int shown = 0;
    // Counting stops at the first line not found, so the lines shown must be the first ones,
    // without a gap, for the note's number to fit.
    while (shown < lines && PdfWords::BoxOf(file, 1, QString("SKU%1:2").arg(101 + shown)).isValid())
        ++shown;
    // At least one line must be left over, or there would be no note to look for. With 12 lines
    // shown the note has to read "另有18行".
    QVERIFY2(shown >= 3 && shown < lines, qPrintable(QString::number(shown)));
    const QString text = PdfText::Read(file, 1);
    QVERIFY2(text.contains(QString("另有%1行").arg(lines - shown)), qPrintable(text));
    QVERIFY(text.contains("欧阳娜娜丽丽"));
    const QRectF caption = PdfWords::BoxOf(file, 1, "岚港快递");
    QVERIFY(PdfWords::BoxOf(file, 1, "另有").bottom() <= caption.top());
    QCOMPARE(PdfWords::Barcodes(file, 1, 300), QStringList({"LG20261205", "LG20261205-1-1-"}));
}

QTEST_MAIN(tst_ExpressPrinter)
#include "tst_ExpressPrinter.moc"
