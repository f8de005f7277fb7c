/*
 * Prints order slips to PDF and compares words, positions, page counts, signals, log entries and
 * icon requests with the layout's numbers. The usual path is MakeOrder, changes to the order,
 * Store, Printer and Print; then PdfText::Words gives the words and BoxOf finds one. Printer sets
 * the user model before it constructs the printer. Expected places are layout units times kUnit,
 * in points; at 1200 dpi a unit is 4 pixels. init gives each test a user of its own and clears the
 * request list, so files and request counts do not mix between tests.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/printing/InvoicePrinter.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SlipTexts.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/KeySettings.h"
#include "platform/hubnest/CurrentUser.h"
#include "platform/picturegate/PictureGate.h"
#include "support/CpuClock.h"
#include "support/LogCapture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/PdfToolOutput.h"
#include "support/PictureBytes.h"
#include "support/SanitizedSlowdown.h"
#include "trade/TradeRequestEnv.h"

#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

namespace {

// User models as SetUser takes them. In the rows below, model 0 gets the standard slip, and 2 and
// 5 get the platform's.
const int kQsa = 0;
const int kQsb = 2;
const int kQsal = 5;
// Literals further down depend on this value: the check codes in checkCodeUsesTheConfiguredWord
// and the number looked for in the log by brokenGeneradeIsLeftOut. Tests with several orders use
// kId + i.
const qint64 kId = 86000001;
// One layout unit in points: 1/300 inch.
const double kUnit = 72.0 / 300.0;

// SKU numbers rise from 7000, so a test can find the row of item i by the word 7000 + i. With
// count 0 the list is empty.
QList<OrderItemEntityPtr> ShortItems(qint64 orderId, int count)
{
    QList<OrderItemEntityPtr> items;
    for (int i = 0; i < count; ++i) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetOrderId(orderId);
        item->SetSkuId(7000 + i);
        item->SetSkuName(QStringLiteral("杯子"));
        item->SetOuterSkuId(QStringLiteral("C%1").arg(i));
        // Money is in hundredths: 1999 prints as 19.99, and with a quantity of 3 the line comes to
        // 59.97.
        item->SetQxPrice(1999);
        item->SetItemTotal(3);
        items << item;
    }
    return items;
}

using OrderPtr = QSharedPointer<OrderDataEntity>;

// The order has left the store, with state 1 and a fixed out-storage time;
// waitingOrderPrintsTheServerTime sets state 0 instead. Callers change the returned object before
// they store it.
OrderPtr MakeOrder(qint64 id, int items = 1)
{
    OrderPtr order(new OrderDataEntity);
    order->SetOrderId(id);
    order->SetOrderState(1);
    order->SetOutBoundDate(QDateTime(QDate(2026, 12, 3), QTime(10, 20, 30)));
    order->SetOrderStartTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    order->SetPayType(4);
    order->SetShouldPay(5997);
    order->SetFullname(QStringLiteral("张伟"));
    order->SetMobile(QStringLiteral("13812345678"));
    order->SetFullAddress(QStringLiteral("北京市幸福路1号"));
    order->SetCodTimeName(QStringLiteral("工作日"));
    order->SetCky2Name(QStringLiteral("华北仓"));
    // Counts the lines, not the pieces: three lines of three pieces each give 3.
    // totalIsTheOrdersItemCount overrides it to tell the two apart.
    order->SetItemsCount(items);
    order->SetItemList(ShortItems(id, items));
    return order;
}

QList<PdfText::Word> WordsNamed(const QList<PdfText::Word> &words, const QString &text)
{
    QList<PdfText::Word> found;
    for (const PdfText::Word &word : words) {
        // Only whole words match, and the text looked for is normalised first, so a caption may be
        // passed as it is written in the layout.
        if (word.text == PdfText::Normalised(text))
            found << word;
    }
    return found;
}

// The topmost word of that text; a null box when there is none.
// The page's words run together: a text wrapped in a box comes in pieces.
QString Joined(const QList<PdfText::Word> &words)
{
    QString text;
    for (const PdfText::Word &word : words)
        text += word.text;
    return text;
}

// Slips can carry a value twice, such as the order number, and this picks the upper one. A later
// word replaces the box only when its top is smaller, so among equal tops the first found stays.
// Check isNull before using an edge: a null box answers 0.
QRectF BoxOf(const QList<PdfText::Word> &words, const QString &text)
{
    QRectF box;
    for (const PdfText::Word &word : WordsNamed(words, text)) {
        if (box.isNull() || word.box.top() < box.top())
            box = word.box;
    }
    return box;
}

// A text a layout drew: its base point and font in printer pixels.
struct DrawnText
{
    QPointF at;
    QString text;
    QFont font;
};

// Keeps the texts drawn on it and draws nothing.
class TextEngine : public QPaintEngine
{
public:
    // With all features claimed, QPainter emulates nothing by itself and hands texts on to
    // drawTextItem.
    TextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    // QPainter::begin fails if the engine's begin returns false, so this has to report success
    // although there is nothing to open.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Can stay empty, since a text item brings its font along and no other painter state is kept.
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        texts << DrawnText{at, item.text(), item.font()};
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;
};

// A page of the printer's size and resolution that keeps its texts.
class TextPage : public QPaintDevice
{
public:
    // Takes the printer's size in pixels and its resolution, so that font metrics and positions
    // worked out for this page are those of the printed one.
    explicit TextPage(const QPrinter &printer)
        : m_size(printer.width(), printer.height())
        , m_dpi(printer.resolution())
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<DrawnText> &Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Pixels to millimetres: at 1200 dpi, 9921 pixels are 210 mm.
            return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        // QPaintDevice divides this value by devicePixelRatioFScale() to get the ratio as a
        // fraction, so the scale itself stands for a ratio of 1.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            // The remaining metrics are the logical and physical resolutions, which are the same
            // here in both directions.
            return m_dpi;
        }
    }

private:
    QSize m_size;
    int m_dpi;
    // paintEngine() is const but has to return a pointer through which the painter changes the
    // engine.
    mutable TextEngine m_engine;
};

// The pixels a text inks when drawn alone on an area of a page of that
// resolution.
QImage Ink(const DrawnText &text, const QRect &area, int dpi)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Gives the image the printer's resolution, so that a font set in points comes out at the same
    // pixel size: 1200 dpi are 47244 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    painter.setFont(text.font);
    painter.setPen(Qt::black);
    // Moves the base point into the image's own coordinates. Whatever falls outside the area is
    // cut off, so the image shows just the ink within it.
    painter.drawText(text.at - area.topLeft(), text.text);
    return image;
}

int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return inked;
}

// Takes the two words in either order, because the caller compares each pair once, in the order in
// which the words were read.
bool IsNoticePair(const QString &one, const QString &other)
{
    const QString caption = PdfText::Normalised(QStringLiteral("是否送货前通知："));
    const auto answer = [](const QString &text) {
        return text == QStringLiteral("是") || text == QStringLiteral("否");
    };
    return (one == caption && answer(other)) || (other == caption && answer(one));
}

// Compares whole texts and returns the first match. Without one it returns an empty DrawnText, so
// callers check that the text is not empty before they measure it.
DrawnText TextNamed(const QList<DrawnText> &texts, const QString &text)
{
    for (const DrawnText &drawn : texts) {
        if (drawn.text == text)
            return drawn;
    }
    return DrawnText();
}

} // namespace

// The standard slip printer on the PDF target at 1200 dpi, its pages read
// back with poppler's tools; icons come from the fake image server.
class tst_InvoicePrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void layoutAndPlaces_data();
    void layoutAndPlaces();
    void paperTypes_data();
    void paperTypes();
    void emptyPrinterNameTakesTheDefaultWithoutAForm();
    void captionsOnlyInPreviewValuesInPlace();
    void payTexts_data();
    void payTexts();
    void phones_data();
    void phones();
    void checkCodeUsesTheConfiguredWord();
    void waitingOrderPrintsTheServerTime();
    void distributionLineAndSortingCode_data();
    void distributionLineAndSortingCode();
    void invoiceValues_data();
    void invoiceValues();
    void invoiceAndAddressMoveRowsDown_data();
    void invoiceAndAddressMoveRowsDown();
    void a5WrappedAddressMovesGoodsDown();
    void goodsRowsAndMoney_data();
    void goodsRowsAndMoney();
    void wrappedNameGrowsItsRow();
    void longValuesKeepApart_data();
    void longValuesKeepApart();
    void totalIsTheOrdersItemCount();
    void longValuesNeverOverprint_data();
    void longValuesNeverOverprint();
    void noticeAnswerHoldsNoCaptionInk_data();
    void noticeAnswerHoldsNoCaptionInk();
    void addressReadsBackAsPrinted_data();
    void addressReadsBackAsPrinted();
    void slipOfManyGlyphsReadsBackWithoutComplaint_data();
    void slipOfManyGlyphsReadsBackWithoutComplaint();
    void orderWithoutLinesPrintsItsOneEmptyItem();
    void goodsGoOnOverPages_data();
    void goodsGoOnOverPages();
    void sellerRemark_data();
    void sellerRemark();
    void brokenGeneradeIsLeftOut();
    void runReportsEachOrder();
    void laterJobPrintsTheOrderAsStoredThen();
    void presentIconIsNotFetched();
    void missingIconIsFetchedOnceAndDrawn();
    void badDownloadKeepsNoFile_data();
    void badDownloadKeepsNoFile();
    void stalledImageServerCostsOneTimeOut();

private:
    QSharedPointer<InvoicePrinter> Printer(int model, int paper, float offsetMm = 0);
    void Store(const OrderPtr &order);
    QString Print(InvoicePrinter &printer, const QList<qint64> &ids, bool preview = false);
    QList<PdfText::Word> PrintedWords(int model, int paper, const OrderPtr &order, int page = 1);
    static double PixelsLeft(const QImage &page, QRgb colour);

    TradeRequestEnv m_env;
};

void tst_InvoicePrinter::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_InvoicePrinter::init()
{
    QVERIFY(m_env.Reset());
    // A user of its own: an empty icon cache and PDF folder.
    static int users = 0;
    // The counter runs on through all tests and data rows, so no name comes twice in a run.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slips%1").arg(++users));
    PaperForms::Clear();
    m_env.ServiceServer().Http().ClearRequests();
}

// offsetMm moves the slip sideways, in millimetres. The user model is set before the printer is
// constructed and stays set for the jobs that follow; a test that needs another model calls this
// again.
QSharedPointer<InvoicePrinter> tst_InvoicePrinter::Printer(int model, int paper, float offsetMm)
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, model);
    QSharedPointer<InvoicePrinter> printer(new InvoicePrinter(PrintTarget::PdfName(), paper, nullptr, offsetMm, 0));
    printer->ApplyPaperSettings();
    return printer;
}

void tst_InvoicePrinter::Store(const OrderPtr &order)
{
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(
        order.data(), existed, false));
}

// Returns the file of the job just run. Tests that use one printer for two jobs read the first
// file before they start the second.
QString tst_InvoicePrinter::Print(InvoicePrinter &printer, const QList<qint64> &ids, bool preview)
{
    if (preview)
        printer.PreviewOrders(ids);
    else
        printer.PrintOrders(ids);
    return printer.GetPrinter()->outputFileName();
}

// Stores the order, prints it without an offset and reads one page, the first by default. Changes
// made to the order after this call do not reach the page.
QList<PdfText::Word> tst_InvoicePrinter::PrintedWords(int model, int paper, const OrderPtr &order, int page)
{
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper);
    return PdfText::Words(Print(*printer, {order->GetOrderId()}), page);
}

void tst_InvoicePrinter::layoutAndPlaces_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("paper");
    QTest::addColumn<float>("offsetMm");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("pageSize");
    const QString id = QString::number(kId);
    const QString a4 = QStringLiteral("595 x 842 pts");
    const QString a5 = QStringLiteral("420 x 595 pts");
    // 103.2 pt are 430 units of 0.24 pt.
    QTest::newRow("QSB paper 1: platform A4") << kQsb << 1 << 0.f << id << 103.2 << a4;
    // One millimetre at 1200 dpi is 47.24 pixels, cut to 47, which is 2.82 pt: 103.2 + 2.82 =
    // 106.02.
    QTest::newRow("platform A4, 1 mm offset") << kQsb << 1 << 1.f << id << 106.02 << a4;
    QTest::newRow("QSB paper 4: platform A5") << kQsb << 4 << 0.f << id << 72.0 << a5;
    QTest::newRow("QSAL paper 0: platform A4") << kQsal << 0 << 0.f << id << 103.2 << a4;
    QTest::newRow("QSA paper 5: standard A5") << kQsa << 5 << 0.f << id << 62.4 << a5;
    // Paper 4 gives model 0 an A5 page, but the number stands at 380 units, not at the 260 of the
    // A5 layout in the row above.
    QTest::newRow("QSA paper 4: standard full size") << kQsa << 4 << 0.f << id << 91.2 << a5;
    QTest::newRow("full size customer title") << kQsa << 1 << 0.f << QStringLiteral("客户信息") << 43.2 << a4;
    // The three-part paper is 214 x 140 mm, in points 606.6 x 396.9, reported as 607 x 397.
    QTest::newRow("three-part customer title") << kQsa << 3 << 0.f << QStringLiteral("客户信息") << 48.0
                                               << QStringLiteral("607 x 397 pts");
    QTest::newRow("three-part order id") << kQsa << 3 << 0.f << id << 96.0 << QStringLiteral("607 x 397 pts");
    // The notice's answer: V2 + 110, + 90, + 100 and + 90.
    const QString no = QStringLiteral("否");
    // 324 pt are 1350 units, which is 1240 + 110; the same sum gives 1130 + 90 = 1220 units, or
    // 292.8 pt, for the next row.
    QTest::newRow("platform A4 notice") << kQsb << 1 << 0.f << no << 324.0 << a4;
    QTest::newRow("platform A5 notice") << kQsb << 4 << 0.f << no << 292.8 << a5;
    QTest::newRow("standard full-size notice") << kQsa << 1 << 0.f << no << 312.0 << a4;
    QTest::newRow("standard A5 notice") << kQsa << 5 << 0.f << no << 276.0 << a5;
}

void tst_InvoicePrinter::layoutAndPlaces()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    QFETCH(float, offsetMm);
    QFETCH(QString, word);
    QFETCH(double, x);
    QFETCH(QString, pageSize);
    Store(MakeOrder(kId));
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper, offsetMm);
    const QString file = Print(*printer, {kId});
    QCOMPARE(PdfPages::Size(file), pageSize);
    const QRectF box = BoxOf(PdfText::Words(file, 1), word);
    QVERIFY2(!box.isNull(), qPrintable(PdfText::Read(file)));
    // Less than one printer pixel, which is 0.06 pt, so a text that is a single pixel off fails.
    QVERIFY2(qAbs(box.left() - x) < 0.05, qPrintable(QString::number(box.left())));
}

void tst_InvoicePrinter::paperTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("three-part") << 3 << QSizeF(214, 140) << false;
    QTest::newRow("platform A5") << 4 << QSizeF(148, 210) << false;
    QTest::newRow("template") << 6 << QSizeF(210, 148) << true;
    QTest::newRow("7") << 7 << QSizeF(210, 148) << true;
    QTest::newRow("negative") << -1 << QSizeF(210, 148) << true;
}

void tst_InvoicePrinter::paperTypes()
{
    QFETCH(int, type);
    QFETCH(QSizeF, size);
    QFETCH(bool, refused);
    QSharedPointer<InvoicePrinter> printer = Printer(kQsa, 2);
    // Opened after the printer was made, so that only messages from SetPaperType count.
    LogCapture log;
    printer->SetPaperType(type, QString());
    // A refused type is still kept as the number; what changes is the size, which becomes 210 x
    // 148 mm, and the error in the log.
    QCOMPARE(printer->PaperTypeNumber(), type);
    QCOMPARE(printer->PaperSizeMm(), size);
    QCOMPARE(log.Has("ERROR", "trade", QStringLiteral("出库单打印纸张类型错误")), refused);
}

void tst_InvoicePrinter::emptyPrinterNameTakesTheDefaultWithoutAForm()
{
    LogCapture log;
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, kQsa);
    InvoicePrinter printer(QString(), 1);
    QVERIFY(printer.GetPrinter());
    QCOMPARE(printer.GetPrinter()->printerName(), QPrinterInfo::defaultPrinterName());
    QVERIFY(!log.Text().contains("打开打印机失败"));
    // -1 means that no slip form is known under the PDF target's name; init cleared the forms, and
    // constructing the printer must not have added one.
    QCOMPARE(PaperForms::FindPaperIndex(PrintTarget::PdfName(), QString(), PaperForms::SlipForm), short(-1));
    const double dpi = printer.GetPrinter()->resolution();
    // HorizontalOffset keeps the fraction, 47.24 pixels for one millimetre at 1200 dpi. The
    // resolution is read from the default printer, so the comparison needs both printers to have
    // the same one.
    QCOMPARE(Printer(kQsb, 1, 1.0f)->HorizontalOffset(), float(dpi / 25.4));
}

// The platform's paper has the captions printed: a print run leaves them
// out and puts every value where the preview has it.
void tst_InvoicePrinter::captionsOnlyInPreviewValuesInPlace()
{
    const OrderPtr order = MakeOrder(kId);
    order->SetOrderRemark(QStringLiteral("请放门口"));
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    const QList<PdfText::Word> preview = PdfText::Words(Print(*printer, {kId}, true), 1);
    const QList<PdfText::Word> printed = PdfText::Words(Print(*printer, {kId}), 1);
    const QStringList captions = {"订单编号：", "出库时间：", "客户姓名：", "是否送货前通知：",
                                  "联系电话：", "送货时间：", "客户地址：", "备注："};
    // 1200 units are 288 pt. Above this line a print run leaves the captions to the paper; below
    // it the goods part may print captions of its own.
    const double slipCaptionsEnd = 1200 * kUnit;
    for (const QString &caption : captions) {
        QVERIFY2(BoxOf(preview, caption).top() < slipCaptionsEnd, qPrintable(caption));
        const QRectF onPaper = BoxOf(printed, caption);
        QVERIFY2(onPaper.isNull() || onPaper.top() > slipCaptionsEnd, qPrintable(caption));
    }
    for (const PdfText::Word &word : printed) {
        // Slip phones come in a plain and a masked form, as phones() shows, so the plain number of
        // the print run need not occur in the preview.
        if (word.text == order->GetMobile())
            continue;
        bool same = false;
        // A value may stand in several places, so one preview word of the same text with exactly
        // the same box is enough.
        for (const PdfText::Word &shown : WordsNamed(preview, word.text))
            same = same || shown.box == word.box;
        QVERIFY2(same, qPrintable(word.text));
    }
}

void tst_InvoicePrinter::payTexts_data()
{
    QTest::addColumn<int>("payType");
    QTest::addColumn<QString>("text");
    QTest::newRow("cash on delivery") << 1 << QStringLiteral("货到付款");
    QTest::newRow("campus pick-up") << 150 << QStringLiteral("校园自提");
    QTest::newRow("unknown") << 7 << QStringLiteral("未知付款方式");
}

void tst_InvoicePrinter::payTexts()
{
    QFETCH(int, payType);
    QFETCH(QString, text);
    const OrderPtr order = MakeOrder(kId);
    order->SetPayType(qint16(payType));
    QVERIFY(!BoxOf(PrintedWords(kQsb, 1, order), text).isNull());
}

void tst_InvoicePrinter::phones_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QString>("text");
    // Equal numbers are printed once. Of eleven characters the first three and the last four stay,
    // with four stars between them.
    QTest::newRow("11 characters, equal") << "abcdefghijk" << "abcdefghijk" << true << "abc****hijk";
    // The telephone is trimmed before the two are compared, so the blanks around it do not make it
    // a second number.
    QTest::newRow("5 characters, equal") << "abcde" << " abcde " << true << "a***e";
    QTest::newRow("one character") << "a" << "a" << true << "aa";
    QTest::newRow("telephone of 11") << "13812345678" << "01087654321" << true << "138****5678 010****4321";
    // A telephone of nine keeps two digits in front and three behind the stars; the one of seven
    // in the next row stays whole.
    QTest::newRow("telephone of 9") << "13812345678" << "123456789" << true << "138****5678 12****789";
    QTest::newRow("short telephone") << "13812345678" << "1234567" << true << "138****5678 1234567";
    QTest::newRow("print run") << "13812345678" << "01087654321" << false << "13812345678 01087654321";
    QTest::newRow("print run, equal") << "13812345678" << "13812345678" << false << "13812345678";
}

void tst_InvoicePrinter::phones()
{
    QFETCH(QString, mobile);
    QFETCH(QString, telephone);
    QFETCH(bool, mask);
    QFETCH(QString, text);
    QCOMPARE(SlipTexts::ContactPhones(mobile, telephone, mask), text);
}

void tst_InvoicePrinter::checkCodeUsesTheConfiguredWord()
{
    // md5("86000001-amberleaf") and md5("86000001-otherword"), digits 5 to 10.
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    // With nothing configured the printer falls back on its built-in word, so its code equals the
    // one worked out directly with that word.
    QCOMPARE(printer->MakeSlipCheckCode(kId), SlipTexts::CheckCode(kId, QStringLiteral("amberleaf")));
    QCOMPARE(SlipTexts::CheckCode(kId, QStringLiteral("amberleaf")), QStringLiteral("02c6b7"));
    QFile file(Zentrova::utils::KeySettings::GetConfigFilePath());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::Append));
    // The line break in front ends a last line that may be unfinished, so the section header
    // starts on a line of its own.
    file.write("\n[trade]\nslipcheckword=otherword\n");
    file.close();
    // A new printer is made after the file was written, and it has to take the word from there.
    QCOMPARE(Printer(kQsb, 1)->MakeSlipCheckCode(kId), QStringLiteral("28a01d"));
    // Has to happen before the next print: with the file still in place the slip would carry the
    // code of the other word.
    QVERIFY(file.remove());
    const QList<PdfText::Word> words = PrintedWords(kQsb, 1, MakeOrder(kId));
    // Its place, unless the out-storage time before it reaches that far.
    QVERIFY(BoxOf(words, QStringLiteral("02c6b7")).left() >= (1240 + 400) * kUnit);
}

void tst_InvoicePrinter::waitingOrderPrintsTheServerTime()
{
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)).toTime_t());
    const OrderPtr order = MakeOrder(kId);
    order->SetOrderState(0);
    const QRectF day = BoxOf(PrintedWords(kQsb, 1, order), QStringLiteral("2020-01-02"));
    // The clock is put back before the comparison, because a failing QCOMPARE leaves the function
    // at once and later tests would run with the year 2020.
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(QDateTime::currentDateTime().toTime_t());
    // The server's date stands where the out-storage time has its place, at 1240 units or 297.6
    // pt. The order's own out-storage date of 2026 is not used while its state is 0.
    QCOMPARE(day.left(), 1240 * kUnit);
}

void tst_InvoicePrinter::distributionLineAndSortingCode_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("sortingCode");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("QSB with a code") << kQsb << "S12" << "QSB";
    QTest::newRow("QSAL without") << kQsal << "" << "QSAL";
}

void tst_InvoicePrinter::distributionLineAndSortingCode()
{
    QFETCH(int, model);
    QFETCH(QString, sortingCode);
    QFETCH(QString, prefix);
    const OrderPtr order = MakeOrder(kId);
    order->SetSortingCode(sortingCode);
    const QList<PdfText::Word> words = PrintedWords(model, 1, order);
    const QRectF line = BoxOf(words, prefix);
    QVERIFY(!line.isNull());
    QCOMPARE(BoxOf(words, QStringLiteral("-")).left() > line.left(), true);
    QVERIFY(!BoxOf(words, QStringLiteral("华北仓")).isNull());
    // The caption and the code appear together or not at all: an order without a code must not
    // show a caption with nothing behind it.
    QCOMPARE(BoxOf(words, QStringLiteral("分拣代码：")).isNull(), sortingCode.isEmpty());
    if (!sortingCode.isEmpty())
        QCOMPARE(BoxOf(words, sortingCode).left(), 1970 * kUnit);
}

void tst_InvoicePrinter::invoiceValues_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("named parts") << "发票类型:普通发票;发票内容:明细;发票抬头:个人" << QStringList{"普通发票", "明细", "个人"};
    // Names win over places: the title comes first in the text but last in the result, whose order
    // is type, content, title.
    QTest::newRow("named out of order") << "发票抬头:个人;发票类型:普通发票;发票内容:明细"
                                        << QStringList{"普通发票", "明细", "个人"};
    // Without known names the place decides: first the type, second the title, third the content.
    // In the order of the result, 1, 2, 3 therefore become 1, 3, 2.
    QTest::newRow("unnamed parts") << "a:1;b:2;c:3" << QStringList{"1", "3", "2"};
    QTest::newRow("without colons") << "x;y;z" << QStringList{"x", "z", "y"};
    // The third part names itself the type, and the two left over give content 1 and title 2.
    QTest::newRow("one named, others in place") << "a:1;b:2;发票类型:增值税" << QStringList{"增值税", "1", "2"};
    // Fewer than three parts give an empty list rather than a partly filled one.
    QTest::newRow("two parts") << "a:1;b:2" << QStringList();
}

void tst_InvoicePrinter::invoiceValues()
{
    QFETCH(QString, info);
    QFETCH(QStringList, values);
    QCOMPARE(SlipTexts::InvoiceValues(info), values);
}

// Rows of the full-size slip move down by the invoice's extra line and by
// half a row for a wrapped address; the goods by a whole goods row each.
void tst_InvoicePrinter::invoiceAndAddressMoveRowsDown_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<double>("remarkDown");
    QTest::addColumn<double>("goodsDown");
    QTest::newRow("invoice") << "发票类型:普通发票;发票内容:明细;发票抬头:个人" << false << 90 * kUnit << 70 * kUnit;
    QTest::newRow("wrapped address") << "" << true << 45 * kUnit << 70 * kUnit;
    // Both effects add up: 90 + 45 = 135 units for the remark and 70 + 70 = 140 for the goods.
    QTest::newRow("both") << "a:1;b:2;c:3" << true << 135 * kUnit << 140 * kUnit;
}

void tst_InvoicePrinter::invoiceAndAddressMoveRowsDown()
{
    QFETCH(QString, info);
    QFETCH(bool, wrapped);
    QFETCH(double, remarkDown);
    QFETCH(double, goodsDown);
    const QList<PdfText::Word> plain = PrintedWords(kQsa, 1, MakeOrder(kId));
    // Another id keeps the plain order in the database, so that the two slips come from two
    // orders.
    const OrderPtr order = MakeOrder(kId + 1);
    order->SetInvoiceInfo(info);
    if (wrapped)
        order->SetFullAddress(QString(QStringLiteral("北京市朝阳区幸福路一号院")).repeated(5));
    const QList<PdfText::Word> moved = PrintedWords(kQsa, 1, order);
    // How far a text moved down against the plain slip, in points. BoxOf takes the topmost match
    // on both pages, so the same occurrence is compared.
    const auto down = [&](const QString &text) { return BoxOf(moved, text).top() - BoxOf(plain, text).top(); };
    QVERIFY(qAbs(down(QStringLiteral("备注：")) - remarkDown) < 0.3);
    QVERIFY(qAbs(down(QStringLiteral("商品信息")) - goodsDown) < 0.3);
    // Only the row with named parts prints words that can be looked up; the values 1, 2 and 3 of
    // the last row would be too common on a slip.
    if (info.startsWith(QStringLiteral("发票类型"))) {
        const QList<PdfText::Word> words = moved;
        const QRectF type = BoxOf(words, QStringLiteral("普通发票"));
        QCOMPARE(type.left(), 380 * kUnit);
        QCOMPARE(BoxOf(words, QStringLiteral("明细")).left(), 1200 * kUnit);
        QCOMPARE(BoxOf(words, QStringLiteral("个人")).left(), 380 * kUnit);
        // The title stands below the type on the invoice's second line, 90 units or 21.6 pt lower,
        // and starts at the same left edge.
        QVERIFY(qAbs(BoxOf(words, QStringLiteral("个人")).top() - type.top() - 90 * kUnit) < 0.3);
    }
}

// The A5 slip sets the address-row factor itself instead of reading the
// last full-size slip's.
void tst_InvoicePrinter::a5WrappedAddressMovesGoodsDown()
{
    const QList<PdfText::Word> plain = PrintedWords(kQsa, 5, MakeOrder(kId));
    const OrderPtr order = MakeOrder(kId + 1);
    order->SetFullAddress(QString(QStringLiteral("北京市朝阳区幸福路一号院")).repeated(5));
    const QList<PdfText::Word> moved = PrintedWords(kQsa, 5, order);
    const double down = BoxOf(moved, QStringLiteral("商品信息")).top() - BoxOf(plain, QStringLiteral("商品信息")).top();
    // A wrapped address costs 60 units here, 14.4 pt, where the full-size slip moves its goods by
    // 70.
    QVERIFY2(qAbs(down - 60 * kUnit) < 0.3, qPrintable(QString::number(down)));
}

void tst_InvoicePrinter::goodsRowsAndMoney_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("paper");
    QTest::newRow("platform A4, rows of 70") << kQsb << 1;
    QTest::newRow("platform A5, header row 60") << kQsb << 4;
    QTest::newRow("standard A5, header row 60") << kQsa << 5;
}

void tst_InvoicePrinter::goodsRowsAndMoney()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    const QList<PdfText::Word> words = PrintedWords(model, paper, MakeOrder(kId, 2));
    const QRectF first = BoxOf(words, QStringLiteral("7000"));
    const QRectF second = BoxOf(words, QStringLiteral("7001"));
    // An item row is 70 units, 16.8 pt, on all three papers. On A5 only the header row is 60 high,
    // and it does not enter the distance between two items.
    QVERIFY(qAbs(second.top() - first.top() - 70 * kUnit) < 0.05);
    QVERIFY(!BoxOf(words, QStringLiteral("19.99")).isNull());
    QVERIFY(!BoxOf(words, QStringLiteral("59.97")).isNull());
}

// A name past the wrap limit makes its row the wrapped text's height and 30 units.
void tst_InvoicePrinter::wrappedNameGrowsItsRow()
{
    const OrderPtr order = MakeOrder(kId, 2);
    const QString name = QString(QStringLiteral("加厚保温不锈钢真空杯")).repeated(8);
    // Ten characters eight times over. It must be set before Store, since the printer reads the
    // order from the database.
    order->GetItemList().first()->SetSkuName(name);
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    const QList<PdfText::Word> words = PdfText::Words(Print(*printer, {kId}), 1);
    // Metrics made for the printer give heights in its own pixels, 1200 to the inch, not in those
    // of the screen.
    QFontMetrics metrics(InvoicePrinter::BaseFont(), printer->GetPrinter());
    // The name's column in pixels, 4981 of the 9921 that A4 is wide at 1200 dpi. The printed text
    // is the name with the outer SKU in brackets behind it, so both are measured together.
    const int pixels = metrics.boundingRect(QRect(0, 0, 9921 - 3300 - 1040 - 600, 280), Qt::TextWordWrap,
                                            name + QStringLiteral(" (C0)")).height();
    // Makes sure that the text does wrap; on a single line the row would not grow and the test
    // would prove nothing.
    QVERIFY(pixels > metrics.height());
    const double rowPoints = pixels * 72.0 / 1200 + 30 * kUnit;
    const double apart = BoxOf(words, QStringLiteral("7001")).top() - BoxOf(words, QStringLiteral("7000")).top();
    // SKU numbers stand in the middle of their rows. From one to the next it is half the tall row
    // plus half a normal one, 35 units.
    QVERIFY2(qAbs(apart - (rowPoints / 2 + 35 * kUnit)) < 0.1, qPrintable(QString::number(apart)));
}

void tst_InvoicePrinter::longValuesKeepApart_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<int>("tableLeft");
    QTest::newRow("platform A4") << 1 << 595.0 << 130;
    QTest::newRow("platform A5") << 4 << 420.0 << 90;
}

// A 13-digit order number, the out-storage time and the amounts end before
// what follows them: the check code, "订购时间：" and the cells' borders.
void tst_InvoicePrinter::longValuesKeepApart()
{
    QFETCH(int, paper);
    QFETCH(double, pageWidth);
    QFETCH(int, tableLeft);
    const qint64 id = 1234567890123;
    const OrderPtr order = MakeOrder(id, 2);
    // Prints as 9999.99, and three pieces make 29999.97; these are the widest amounts the cells
    // are tried with here.
    order->GetItemList().first()->SetQxPrice(999999);
    const QList<PdfText::Word> words = PrintedWords(kQsb, paper, order);
    const QRectF time = BoxOf(words, QStringLiteral("10:20:30"));
    const QRectF code = BoxOf(words, SlipTexts::CheckCode(id, QStringLiteral("amberleaf")));
    QVERIFY(!time.isNull() && !code.isNull());
    QVERIFY2(time.right() < code.left(), qPrintable(QStringLiteral("%1 %2").arg(time.right()).arg(code.left())));
    QRectF number;
    // Looks for the lowest occurrence, the opposite of BoxOf: the number stands on the slip more
    // than once, and the one beside "订购时间：" is further down.
    for (const PdfText::Word &word : WordsNamed(words, QString::number(id))) {
        if (number.isNull() || word.box.top() > number.top())
            number = word.box;
    }
    const QRectF caption = BoxOf(words, QStringLiteral("订购时间："));
    QVERIFY(!number.isNull() && !caption.isNull());
    QVERIFY2(number.right() < caption.left(), qPrintable(QStringLiteral("%1 %2").arg(number.right()).arg(caption.left())));
    // Right-aligned money keeps the cell's pad, 5 units, from its right border.
    const double right = pageWidth - tableLeft * kUnit;
    const QRectF price = BoxOf(words, QStringLiteral("9999.99"));
    const QRectF subtotal = BoxOf(words, QStringLiteral("29999.97"));
    QVERIFY(!price.isNull() && !subtotal.isNull());
    // The subtotal's cell is 225 units wide, so the price cell ends that far left of the table's
    // border. Asking for 4 units of the pad's 5 leaves room for rounding.
    QVERIFY2(price.right() <= right - 225 * kUnit - 4 * kUnit, qPrintable(QString::number(price.right())));
    QVERIFY2(subtotal.right() <= right - 4 * kUnit, qPrintable(QString::number(subtotal.right())));
}

// The order's stored item count, as its waybill's num prints it, whatever
// its lines' quantities add up to: a slip and a waybill of one order agree.
void tst_InvoicePrinter::totalIsTheOrdersItemCount()
{
    const OrderPtr order = MakeOrder(kId, 3);
    order->SetItemsCount(7);
    const QList<int> pieces{4, 5, 4};
    // The quantities add up to 13, the lines to 3 and the stored count is 7, so the printed number
    // shows which of them was used.
    for (int i = 0; i < pieces.size(); ++i)
        order->GetItemList().at(i)->SetItemTotal(pieces.at(i));
    const QList<PdfText::Word> words = PrintedWords(kQsb, 1, order);
    const QRectF caption = BoxOf(words, QStringLiteral("商品总数："));
    QVERIFY(!caption.isNull());
    QString after;
    for (const PdfText::Word &word : words) {
        // Collects everything on the caption's line to its right, so the comparison also fails if
        // some other text follows the 7.
        if (qAbs(word.box.top() - caption.top()) < 2 && word.box.left() > caption.right())
            after += word.text;
    }
    QCOMPARE(after, QStringLiteral("7"));
}

void tst_InvoicePrinter::longValuesNeverOverprint_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("paper");
    QTest::newRow("platform A4") << kQsb << 1;
    QTest::newRow("platform A5") << kQsb << 4;
    QTest::newRow("standard A4") << kQsa << 1;
    QTest::newRow("standard A5") << kQsa << 5;
}

// A 13-digit order number, a name of six characters, a total of three
// digits and thirty lines: no text of any page lies on another. The notice's
// answer is the layout's own neighbour of its caption, judged by ink below.
void tst_InvoicePrinter::longValuesNeverOverprint()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    const OrderPtr order = MakeOrder(1234567890123, 30);
    order->SetFullname(QStringLiteral("欧阳娜娜丽丽"));
    order->SetItemsCount(128);
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper);
    const QString file = Print(*printer, {order->GetOrderId()});
    const int pages = PdfPages::Count(file);
    QVERIFY(pages >= 1);
    for (int page = 1; page <= pages; ++page) {
        const QList<PdfText::Word> words = PdfText::Words(file, page);
        for (int i = 0; i < words.size(); ++i) {
            for (int j = i + 1; j < words.size(); ++j) {
                if (IsNoticePair(words.at(i).text, words.at(j).text))
                    continue;
                // Touching boxes or less than half a point shared in one direction are allowed; an
                // overlap in both directions fails.
                const QRectF both = words.at(i).box.intersected(words.at(j).box);
                QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                         qPrintable(QStringLiteral("page %1: %2 on %3").arg(page).arg(words.at(i).text, words.at(j).text)));
            }
        }
    }
    // Keeping texts apart by dropping or cutting them would satisfy the loop above, so the long
    // values have to be found in full on the first page.
    const QString first = PdfText::Read(file, 1);
    QStringList values{QStringLiteral("1234567890123"), QStringLiteral("欧阳娜娜丽丽")};
    if (model == kQsb)
        values << QStringLiteral("商品总数：") << QStringLiteral("128");
    for (const QString &value : values)
        QVERIFY2(first.contains(PdfText::Normalised(value)), qPrintable(value + first));
}

void tst_InvoicePrinter::noticeAnswerHoldsNoCaptionInk_data()
{
    // Takes over the same four layouts; a column added there has to suit this test too.
    longValuesNeverOverprint_data();
}

// The caption's box may reach the answer's (on the standard A5 slip it
// does), but its ink, the "：" in the left half of its last glyph, does not.
void tst_InvoicePrinter::noticeAnswerHoldsNoCaptionInk()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    Store(MakeOrder(kId));
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper);
    TextPage page(*printer->GetPrinter());
    QPainter painter(&page);
    bool labels = true;
    // Draws one order straight onto the recording page, without a print job. The labels are on
    // because the platform layouts otherwise leave the caption to the paper, and there would be
    // nothing to compare.
    QVERIFY(printer->PrintOneOrder(&painter, kId, labels));
    painter.end();
    const DrawnText caption = TextNamed(page.Texts(), QStringLiteral("是否送货前通知："));
    const DrawnText answer = TextNamed(page.Texts(), QStringLiteral("否"));
    QVERIFY(!caption.text.isEmpty() && !answer.text.isEmpty());
    const QFontMetrics captionMetrics(caption.font, &page);
    const QFontMetrics answerMetrics(answer.font, &page);
    // Texts are recorded at their base line. Going up by the ascent gives the top left corner of
    // the box, in the page's pixels.
    const QRect captionBox(caption.at.toPoint() - QPoint(0, captionMetrics.ascent()),
                           QSize(captionMetrics.horizontalAdvance(caption.text), captionMetrics.height()));
    const QRect answerBox(answer.at.toPoint() - QPoint(0, answerMetrics.ascent()),
                          QSize(answerMetrics.horizontalAdvance(answer.text), answerMetrics.height()));
    // A counter-check: the caption does ink its own box, so the 0 on the next line cannot come
    // from a caption that was not drawn at all.
    QVERIFY(InkedPixels(Ink(caption, captionBox, page.logicalDpiY())) > 0);
    QCOMPARE(InkedPixels(Ink(caption, answerBox, page.logicalDpiY())), 0);
}

void tst_InvoicePrinter::addressReadsBackAsPrinted_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("radicals") << QStringLiteral("广东省广州市天河区大道中路88号民生大厦");
    QTest::newRow("beyond the BMP") << QStringLiteral("北京市𠮷野家大厦𠀋号😀");
}

// What a reader copies from the slip or searches it for is what was
// printed: no radical stands for 广, 大 or 金, and no character beyond
// the BMP is lost.
void tst_InvoicePrinter::addressReadsBackAsPrinted()
{
    QFETCH(QString, address);
    const OrderPtr order = MakeOrder(kId);
    order->SetFullAddress(address);
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(kQsa, 1);
    const QString file = Print(*printer, {kId});
    QCOMPARE(PdfToolOutput::Complaints(file), QString());
    // Uses pdftotext's output directly and compares it without Normalised, which the other tests
    // apply and which might hide a replaced character.
    const QString read = QString::fromUtf8(PdfToolOutput::Of("pdftotext", {"-enc", "UTF-8", file, "-"}, file));
    QVERIFY2(read.contains(address), qPrintable(read));
    QVERIFY2(read.contains(QStringLiteral("货款金额")), qPrintable(read));
}

void tst_InvoicePrinter::slipOfManyGlyphsReadsBackWithoutComplaint_data()
{
    longValuesNeverOverprint_data();
}

// 150 ideographs in the goods' names beside an address whose 广 and 大 have
// their glyph's map entries rewritten: the map runs over several sections.
void tst_InvoicePrinter::slipOfManyGlyphsReadsBackWithoutComplaint()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    const OrderPtr order = MakeOrder(kId, 30);
    order->SetFullAddress(QStringLiteral("广东省广州市天河区大道中路88号民生大厦"));
    ushort ideograph = 0x4E00;
    for (const OrderItemEntityPtr &item : order->GetItemList()) {
        QString name;
        // Each step of 37 gives a new character, 150 in all. The last is 0x4E00 + 150 x 37 =
        // 0x63AE, still within the block of common ideographs.
        while (name.size() < 5)
            name += QChar(ideograph += 37);
        item->SetSkuName(name);
    }
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper);
    const QString file = Print(*printer, {kId});
    QCOMPARE(PdfToolOutput::Complaints(file), QString());
    const QString read = QString::fromUtf8(PdfToolOutput::Of("pdftotext", {"-enc", "UTF-8", file, "-"}, file));
    for (const OrderItemEntityPtr &item : order->GetItemList())
        QVERIFY2(read.contains(item->GetSkuName()), qPrintable(item->GetSkuName() + read));
}

// An order stored without lines loads with one item of SKU 0 and empty
// texts: the goods table prints it as one row under its header.
void tst_InvoicePrinter::orderWithoutLinesPrintsItsOneEmptyItem()
{
    Store(MakeOrder(kId, 0));
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    const QList<PdfText::Word> words = PdfText::Words(Print(*printer, {kId}), 1);
    const QRectF header = BoxOf(words, QStringLiteral("商品名称(商家SKUID)"));
    QVERIFY(!header.isNull());
    QList<PdfText::Word> row;
    for (const PdfText::Word &word : words) {
        // One row of 70 units, 16.8 pt, directly below the header; words further down belong to
        // other parts of the slip.
        if (word.box.top() > header.bottom() && word.box.top() < header.bottom() + 70 * kUnit)
            row << word;
    }
    // Puts the words in the order of the columns, since the order in which they are read from the
    // file need not be that.
    std::sort(row.begin(), row.end(),
              [](const PdfText::Word &a, const PdfText::Word &b) { return a.box.left() < b.box.left(); });
    QStringList cells;
    for (const PdfText::Word &word : qAsConst(row))
        cells << word.text;
    // SKU 0, an empty name with the empty outer SKU in its brackets, quantity 0 and two amounts of
    // nothing.
    QCOMPARE(cells, (QStringList{"0", "()", "0", "0.00", "0.00"}));
}

void tst_InvoicePrinter::goodsGoOnOverPages_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("secondPageTop");
    QTest::addColumn<int>("firstOnSecond");
    // Platform A4: the table's top at 1660 + 35 units, its first item row 70
    // lower; a page's rows end at 3208 units, the bottom reserve's top.
    QTest::newRow("last item inside the reserve") << kQsb << 1 << 21 << 1 << 0.0 << 0;
    // Item i starts at 1765 + 70 x i units. Item 20 starts at 3165, above 3208, and still prints
    // on page one; item 21 would start at 3235, so 7021 opens page two.
    QTest::newRow("one more item") << kQsb << 1 << 22 << 2 << 1695.0 << 21;
    QTest::newRow("40 items") << kQsb << 1 << 40 << 2 << 1695.0 << 21;
    // The first row starts at 1285 units here: item 27 starts at 3175 and fits, item 28 would
    // start at 3245. Page two goes on near the top, at 215, not at the height of the first page's
    // table.
    QTest::newRow("QSA on A4 goes on at the top") << kQsa << 1 << 40 << 2 << 215.0 << 28;
    QTest::newRow("QSA on paper 0 as on A4") << kQsa << 0 << 40 << 2 << 215.0 << 28;
}

void tst_InvoicePrinter::goodsGoOnOverPages()
{
    QFETCH(int, model);
    QFETCH(int, paper);
    QFETCH(int, items);
    QFETCH(int, pages);
    QFETCH(double, secondPageTop);
    QFETCH(int, firstOnSecond);
    Store(MakeOrder(kId, items));
    QSharedPointer<InvoicePrinter> printer = Printer(model, paper);
    const QString file = Print(*printer, {kId});
    QCOMPARE(PdfPages::Count(file), pages);
    if (pages == 1)
        return;
    const QList<PdfText::Word> first = PdfText::Words(file, 1);
    const QList<PdfText::Word> second = PdfText::Words(file, 2);
    // The header is not repeated, which is why the next item's row can begin right at the top
    // line.
    QVERIFY(BoxOf(second, QStringLiteral("商品编号")).isNull());
    // The next item's row begins at the top line; its number sits 5 units and
    // half a row below, as the first page's first item does below its row top.
    const QRectF firstItem = BoxOf(first, QStringLiteral("7000"));
    // 1765 units on the platform slip and 1285 on the standard one, the tops of their first item
    // rows on page one.
    const double firstRowTop = (model == kQsb ? 1695 + 70 : 1250 - 70 + 35 + 70) * kUnit;
    const QRectF goingOn = BoxOf(second, QString::number(7000 + firstOnSecond));
    QVERIFY2(!goingOn.isNull(), qPrintable(PdfText::Read(file, 2)));
    // Compares the number's distance from its row's top on both pages, so the text's own height
    // and centring cancel out.
    QVERIFY2(qAbs((goingOn.top() - secondPageTop * kUnit) - (firstItem.top() - firstRowTop)) < 0.05,
             qPrintable(QString::number(goingOn.top())));
    QVERIFY(goingOn.bottom() < 842);
}

void tst_InvoicePrinter::sellerRemark_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("page");
    QTest::newRow("QSA with the flag") << kQsa << true << 3 << 1;
    QTest::newRow("QSA without the flag") << kQsa << false << 3 << 0;
    QTest::newRow("QSB with the flag") << kQsb << true << 3 << 0;
    // 27 item rows end at 1285 + 27 x 70 = 3175 units. The 33 left above 3208 are less than a row,
    // so the remark moves to page two.
    QTest::newRow("QSA, no room left") << kQsa << true << 27 << 2;
}

void tst_InvoicePrinter::sellerRemark()
{
    QFETCH(int, model);
    QFETCH(bool, flag);
    QFETCH(int, items);
    QFETCH(int, page);
    const OrderPtr order = MakeOrder(kId, items);
    order->SetSellerRemark(QStringLiteral("易碎轻放"));
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(model, 1);
    printer->SetPrintRemark(flag);
    const QString file = Print(*printer, {kId});
    int found = 0;
    const int pages = PdfPages::Count(file);
    for (int p = 1; p <= pages; ++p) {
        if (PdfText::Read(file, p).contains(PdfText::Normalised(QStringLiteral("商家备注：易碎轻放"))))
            found = p;
    }
    // Page 0 stands for a remark that was found nowhere: it needs both the standard slip and the
    // flag.
    QCOMPARE(found, page);
}

void tst_InvoicePrinter::brokenGeneradeIsLeftOut()
{
    const OrderPtr order = MakeOrder(kId);
    // Valid base64 whose content is no picture, so decoding succeeds and only the picture fails.
    order->SetGenerade(QByteArray("not a picture").toBase64());
    LogCapture log;
    const QList<PdfText::Word> words = PrintedWords(kQsb, 1, order);
    QVERIFY(log.Text().contains("86000001"));
    QVERIFY(!BoxOf(words, QString::number(kId)).isNull());
    // Here the slip says in print that the picture was left out; an icon that did not come leaves
    // no such note, see badDownloadKeepsNoFile.
    QVERIFY(Joined(words).contains(PdfText::Normalised(QStringLiteral("条码图片未打印"))));
}

// The second order's lines cannot be read: a view over them fails on it.
void tst_InvoicePrinter::runReportsEachOrder()
{
    for (int i = 0; i < 3; ++i)
        Store(MakeOrder(kId + i));
    QVERIFY(m_env.Db().Exec(QStringLiteral("ALTER TABLE order_item RENAME TO order_item_rows")));
    // abs() of the smallest 64-bit integer is an overflow error in SQLite. The value is written as
    // a subtraction because its digits alone do not fit an integer. CASE computes it for the
    // second order only, so the other two stay readable.
    QVERIFY(m_env.Db().Exec(QStringLiteral(
        "CREATE VIEW order_item AS SELECT order_id, CASE WHEN order_id = %1 THEN abs(-9223372036854775807 - 1) "
        "ELSE sku_id END AS sku_id, sku_name, qx_price, item_total, product_no, outer_sku_id, attributes "
        "FROM order_item_rows").arg(kId + 1)));
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    QSignalSpy spy(printer.data(), &InvoicePrinterInterface::OneOrderInvoicePrintedSignal);
    const QString file = Print(*printer, {kId, kId + 1, kId + 2});
    QCOMPARE(spy.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spy.at(i).at(0).toLongLong(), kId + i);
        // The second order is reported with false and the run goes on to the third.
        QCOMPARE(spy.at(i).at(1).toBool(), i != 1);
    }
    // The order that failed leaves no blank page behind, so the third order is on page two.
    QCOMPARE(PdfPages::Count(file), 2);
    QVERIFY(!BoxOf(PdfText::Words(file, 2), QString::number(kId + 2)).isNull());
}

// The orders a job read are not kept for the next job of the same printer.
void tst_InvoicePrinter::laterJobPrintsTheOrderAsStoredThen()
{
    Store(MakeOrder(kId));
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    QVERIFY(!BoxOf(PdfText::Words(Print(*printer, {kId}), 1), QStringLiteral("张伟")).isNull());
    // Changes the row directly in the database between two jobs of one printer; an order kept from
    // the first job would still show the old name.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET fullname='李娜' WHERE order_id=%1").arg(kId)));
    const QList<PdfText::Word> words = PdfText::Words(Print(*printer, {kId}), 1);
    QVERIFY(!BoxOf(words, QStringLiteral("李娜")).isNull());
    QVERIFY(BoxOf(words, QStringLiteral("张伟")).isNull());
}

void tst_InvoicePrinter::presentIconIsNotFetched()
{
    QVERIFY(QDir().mkpath(SlipIcons::Folder()));
    // The file is named after the pick-up type set below, 2, and lies in the icon folder of the
    // user that init has just chosen.
    QFile icon(SlipIcons::Folder() + QStringLiteral("2.png"));
    QVERIFY(icon.open(QIODevice::WriteOnly));
    icon.write(FakeSkinFolder::Png(0xFF0000));
    icon.close();
    const OrderPtr order = MakeOrder(kId);
    order->SetPickUpSignType(2);
    PrintedWords(kQsb, 1, order);
    QVERIFY(m_env.ServiceServer().Http().RequestsTo(QStringLiteral("/images/2.png")).isEmpty());
}

// The order-level icon stands one icon and 20 printer pixels right of the
// pick-up mark; the distribution line follows them.
void tst_InvoicePrinter::missingIconIsFetchedOnceAndDrawn()
{
    FakeSkinFolder &images = m_env.Network().ImageFolder();
    images.PutPicture(QStringLiteral("2.png"), FakeSkinFolder::Png(0xFF0000));
    images.PutPicture(QStringLiteral("orderlevel-3.png"), FakeSkinFolder::Png(0x0000FF));
    const OrderPtr order = MakeOrder(kId);
    order->SetPickUpSignType(2);
    order->SetOrderLevelType(3);
    Store(order);
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    // The same order twice in one run: its second slip needs both icons again and must not ask the
    // server for them a second time.
    const QString file = Print(*printer, {kId, kId});
    const FakeHttpServer &http = m_env.ServiceServer().Http();
    QCOMPARE(http.RequestsTo(QStringLiteral("/images/2.png")).size(), 1);
    QCOMPARE(http.RequestsTo(QStringLiteral("/images/orderlevel-3.png")).size(), 1);
    QVERIFY(QFile::exists(SlipIcons::Folder() + QStringLiteral("2.png")));
    QTemporaryDir dir;
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "150", "-f", "1", "-l", "1", "-png", "-singlefile",
                                                            file, dir.filePath("page")}),
             0);
    const QImage page(dir.filePath("page.png"));
    const double mark = PixelsLeft(page, qRgb(255, 0, 0));
    const double level = PixelsLeft(page, qRgb(0, 0, 255));
    // 250 units are 1000 printer pixels, which at 150 dpi are pixel 125 of the rendered page.
    QVERIFY2(qAbs(mark - 250 * 4 * 150 / 1200.0) <= 1, qPrintable(QString::number(mark)));
    // 380 printer pixels, the icon's 360 and the gap of 20, are 47.5 at 150 dpi; one pixel either
    // way is left for rendering.
    QVERIFY2(qAbs(level - mark - (360 + 20) * 150 / 1200.0) <= 1, qPrintable(QString::number(level - mark)));
}

void tst_InvoicePrinter::badDownloadKeepsNoFile_data()
{
    using Zentrova::picture::PictureGate;
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("named");
    // The body is a good PNG, so only the status can be the reason for refusing it. No reason text
    // is expected in the log here.
    QTest::newRow("not found") << 404 << FakeSkinFolder::Png(0xFF0000) << QString();
    QTest::newRow("no PNG") << 200 << QByteArray("<html>busy</html>") << PictureGate::ReasonText(PictureGate::WrongFormat);
    // A body that begins like a JPEG is refused as unreadable, not as the wrong format.
    QTest::newRow("JPEG") << 200 << QByteArray("\xFF\xD8\xFF\xE0 jpeg", 10)
                          << PictureGate::ReasonText(PictureGate::Unreadable);
    // The screen of 8192 x 8192, some 67 million pixels, decides although the only frame is tiny.
    QTest::newRow("GIF screen of 8192 x 8192 around a 10 x 10 frame")
        << 200 << Zentrova::test::Gif(QSize(8192, 8192), {QRect(0, 0, 10, 10)})
        << PictureGate::ReasonText(PictureGate::TooLarge);
}

// An icon that did not come, or came and was refused, leaves its place
// empty: nothing stands there, the distribution line starts where it does
// without an icon, and the refusal goes to the log.
void tst_InvoicePrinter::badDownloadKeepsNoFile()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, named);
    // Printed before the icon is asked for, as the measure of where the distribution line starts
    // on a slip without one.
    const QRectF lineWithoutIcon = BoxOf(PrintedWords(kQsb, 1, MakeOrder(kId)), QStringLiteral("QSB"));
    m_env.Network().ImageFolder().Put(QStringLiteral("1.png"), FakeHttpResponse::Text(body, status));
    const OrderPtr order = MakeOrder(kId);
    order->SetPickUpSignType(1);
    LogCapture log;
    const QList<PdfText::Word> words = PrintedWords(kQsb, 1, order);
    QVERIFY(!BoxOf(words, QString::number(kId)).isNull());
    QCOMPARE(QDir(SlipIcons::Folder()).entryList(QDir::Files), QStringList());
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("自提图标QPixmap 生成失败！")));
    QVERIFY2(!Joined(words).contains(PdfText::Normalised(QStringLiteral("图标未打印"))), qPrintable(Joined(words)));
    // Equal left edges mean that no room is kept for the icon that did not come.
    QCOMPARE(BoxOf(words, QStringLiteral("QSB")).left(), lineWithoutIcon.left());
    // The reason belongs in the log and must not appear on the slip.
    if (!named.isEmpty()) {
        QVERIFY2(!Joined(words).contains(PdfText::Normalised(named)), qPrintable(Joined(words)));
        QVERIFY2(log.Has("ERROR", "trade", named), log.Text().constData());
    }
}

// 50 orders share two icons the server never answers: each is asked for
// once and the run waits one time-out, not one per order.
void tst_InvoicePrinter::stalledImageServerCostsOneTimeOut()
{
    FakeSkinFolder &images = m_env.Network().ImageFolder();
    images.Put(QStringLiteral("2.png"), FakeHttpResponse::Hold());
    images.Put(QStringLiteral("orderlevel-1.png"), FakeHttpResponse::Hold());
    QList<qint64> ids;
    for (int i = 0; i < 50; ++i) {
        const OrderPtr order = MakeOrder(kId + i);
        order->SetPickUpSignType(2);
        order->SetOrderLevelType(1);
        Store(order);
        ids << kId + i;
    }
    QSharedPointer<InvoicePrinter> printer = Printer(kQsb, 1);
    // Must be set before the run. Waiting once per order would take 25 seconds with this value.
    printer->iconTimeOutMs = 500;
    // The requests counted below show the one time-out; the work of 50
    // pages is bounded by what it costs, which other work can't stretch.
    const Zentrova::test::CpuClock clock;
    const QString file = Print(*printer, ids);
    // Two seconds of processor time for 50 pages, stretched by a factor for builds that run slower
    // under a sanitizer. Waiting for the server uses none of it.
    const qint64 bound = 2000 * Zentrova::test::kSanitizedSlowdown;
    QVERIFY2(clock.elapsedMs() < bound, qPrintable(QString::number(clock.elapsedMs())));
    QCOMPARE(PdfPages::Count(file), 50);
    const FakeHttpServer &http = m_env.ServiceServer().Http();
    QCOMPARE(http.RequestsTo(QStringLiteral("/images/2.png")).size(), 1);
    QCOMPARE(http.RequestsTo(QStringLiteral("/images/orderlevel-1.png")).size(), 1);
    QCOMPARE(QDir(SlipIcons::Folder()).entryList(QDir::Files), QStringList());
}

// The PDF keeps pictures as JPEG: colours come back close, not equal.
double tst_InvoicePrinter::PixelsLeft(const QImage &page, QRgb colour)
{
    // Less than 40 of 255 in each channel: wide enough for JPEG's changes, and still far from
    // mixing up red, blue and white.
    const auto near = [colour](QRgb pixel) {
        return qAbs(qRed(pixel) - qRed(colour)) < 40 && qAbs(qGreen(pixel) - qGreen(colour)) < 40
               && qAbs(qBlue(pixel) - qBlue(colour)) < 40;
    };
    // Columns form the outer loop, so the first hit is the leftmost pixel of the colour anywhere
    // on the page. Without a hit the result is -1.
    for (int x = 0; x < page.width(); ++x) {
        for (int y = 0; y < page.height(); ++y) {
            if (near(page.pixel(x, y)))
                return x;
        }
    }
    return -1;
}

QTEST_MAIN(tst_InvoicePrinter)
#include "tst_InvoicePrinter.moc"
