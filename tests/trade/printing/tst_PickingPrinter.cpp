/*
 * Prints picking lists into PDF files and checks the layout from the words and boxes read back.
 * SaveOrder stores orders under new ids, Print applies the paper settings, runs the job and
 * returns the file name, and RowNumbers, PageNumber and Find pick words off a page by place or by
 * text. Expected places are written in the layout's unit and turned into points with kU. The
 * database serves the whole class, while the template environment and the paper forms are renewed
 * before each test.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/utils/HubnestHelp.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/PdfToolOutput.h"
#include "trade/TradeDbEnv.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

namespace {

// 1/300 inch in points, the unit the list is laid out in.
const double kU = 72.0 / 300.0;
// Paper types 1 and 3 in points.
const QSizeF kA4 = QSizeF(210, 297) * 72 / 25.4;
const QSizeF kThreePart = QSizeF(214, 140) * 72 / 25.4;
// Fits on one line in the name column, so its row has the lowest height, 100 units.
const QString kShort = QStringLiteral("帆布包");
// Two lines and three lines of Latin letters in the A4 name column at 10
// points; two lines of Chinese are higher than a row already.
const QString kTwoLines = QStringLiteral("ABCDEFGHIJ").repeated(8);
// There are no spaces in these names, so the layout has to break inside a word to wrap them.
const QString kThreeLines = QStringLiteral("ABCDEFGHIJ").repeated(13);

// Rows of equal, lowest height, so the count alone decides where a page is full.
QStringList Shorts(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << kShort;
    return names;
}

} // namespace

// The picking list printed into PDF files and read back with poppler's tools.
class tst_PickingPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ordersMakeOneNumberedTable();
    void rowHeightFollowsTheName_data();
    void rowHeightFollowsTheName();
    void skuIdsPrintWhole_data();
    void skuIdsPrintWhole();
    void namesBeyondTheBmpReadBack();
    void rowsGoOnOverPagesWithoutHeader();
    void totalThatDoesNotFitTakesAPageOfItsOwn();
    void paperTypes_data();
    void paperTypes();
    void unknownPaperTypeIsLogged();
    void unreadableOrderIsReportedAndTheNextPrinted();
    void cancelAfterTheFirstOrderEndsWithItsTotal();
    void emptyListStartsNoJob();
    void jobThatCannotBeginCountsNothing();

private:
    // An order of one line per name, quantities 1, 2, 3, … in line order;
    // the merchant's SKU ids S0, S1, … unless given.
    qint64 SaveOrder(const QStringList &names, const QStringList &skuIds = {});
    QString Print(PickingPrinter &printer, const QList<qint64> &ids);
    // The row numbers of the page, top to bottom.
    static QList<PdfText::Word> RowNumbers(const QList<PdfText::Word> &words);
    // The lowest word of the page.
    static PdfText::Word PageNumber(const QList<PdfText::Word> &words);
    static const PdfText::Word *Find(const QList<PdfText::Word> &words, const QString &text);

    QScopedPointer<TradeDbEnv> m_db;
    QScopedPointer<AwbTemplateEnv> m_env;
    // Counts on through all tests, because the database is not renewed between them and a repeated
    // id would meet an order already stored.
    qint64 m_nextId = 91000000;
};

void tst_PickingPrinter::initTestCase()
{
    m_db.reset(new TradeDbEnv);
    QVERIFY(OrdersFixture::Write(4));
}

void tst_PickingPrinter::init()
{
    // Destroys the old environment before the new one is constructed; a single reset would do it
    // the other way round.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    PaperForms::Clear();
}

// Returns 0 when the order could not be saved. Callers pass the id straight on to the printer, so
// such a failure shows only in their later checks.
qint64 tst_PickingPrinter::SaveOrder(const QStringList &names, const QStringList &skuIds)
{
    OrderDataEntity order;
    const qint64 id = m_nextId++;
    order.SetOrderId(id);
    QList<OrderItemEntityPtr> items;
    for (int i = 0; i < names.size(); ++i) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetOrderId(id);
        // Unique across orders as long as an order has no more than 100 lines: order 91000000
        // takes 9100000000 to 9100000099. These numbers need the 64 bits of id.
        item->SetSkuId(id * 100 + i);
        item->SetSkuName(names.at(i));
        item->SetItemTotal(quint32(i + 1));
        item->SetProductNo(QStringLiteral("P%1").arg(i));
        // A list shorter than the names is fine, since each missing entry falls back to S and the
        // line's index.
        item->SetOuterSkuId(skuIds.value(i, QStringLiteral("S%1").arg(i)));
        items << item;
    }
    order.SetItemList(items);
    bool existed = false;
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false) ? id : 0;
}

// GetPrinter is used unchecked, so the printer must exist after these two calls even for an empty
// list, where the file name is then empty.
QString tst_PickingPrinter::Print(PickingPrinter &printer, const QList<qint64> &ids)
{
    printer.ApplyPaperSettings();
    printer.PrintOrders(ids);
    return printer.GetPrinter()->outputFileName();
}

// Takes whole numbers whose middle lies between 80 and 200 units, which is 19.2 to 48 points from
// the left edge. The heading of that column is no number and drops out, and the page number stands
// too far right. The words are not sorted here, so the result has the order in which they were
// read.
QList<PdfText::Word> tst_PickingPrinter::RowNumbers(const QList<PdfText::Word> &words)
{
    QList<PdfText::Word> numbers;
    for (const PdfText::Word &word : words) {
        const double x = word.box.center().x();
        bool digits = false;
        word.text.toInt(&digits);
        if (digits && x > 80 * kU && x < 200 * kU)
            numbers << word;
    }
    return numbers;
}

// Box coordinates grow down the page, so the largest bottom is the lowest word. A page without
// words gives an empty text.
PdfText::Word tst_PickingPrinter::PageNumber(const QList<PdfText::Word> &words)
{
    PdfText::Word lowest{QString(), QRectF()};
    for (const PdfText::Word &word : words) {
        if (word.box.bottom() > lowest.box.bottom())
            lowest = word;
    }
    return lowest;
}

// The pointer leads into the caller's list, so that list must stay alive and unchanged while it is
// used. Of equal words the first one wins, and null means not found.
const PdfText::Word *tst_PickingPrinter::Find(const QList<PdfText::Word> &words, const QString &text)
{
    for (const PdfText::Word &word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

void tst_PickingPrinter::ordersMakeOneNumberedTable()
{
    // Fixes the printed date. The time of day is checked further down only for its form and place,
    // not its value.
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(
        uint(QDateTime(QDate(2026, 12, 1), QTime(9, 30)).toSecsSinceEpoch()));
    // Order 3 comes before order 2, so the signals must follow the given list and not the ids.
    const QList<qint64> ids = {OrdersFixture::OrderId(3), OrdersFixture::OrderId(2)};
    qint64 total = 0;
    for (const int i : {3, 2}) {
        for (const OrderItemEntityPtr &item : OrdersFixture::Order(i)->GetItemList())
            total += item->GetItemTotal();
    }
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    QSignalSpy spy(&printer, &PickingPrinter::OneOrderPickingPrintedSignal);
    const QString file = Print(printer, ids);
    QCOMPARE(spy.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(spy.at(i), QVariantList({ids.at(i), true}));

    QString text = PdfText::Read(file).simplified();
    // Cells may be read with spaces between them, so they are removed for the comparison. The call
    // changes text itself, so the total below is also searched without spaces.
    QVERIFY2(text.remove(' ').contains("序号货号商品名称商家SKUID数量是否已配"), qPrintable(text));
    QVERIFY2(text.contains(PdfText::Normalised(QStringLiteral("商品总数：%1").arg(total))), qPrintable(text));
    const QList<PdfText::Word> words = PdfText::Words(file, 1);
    QStringList numbers;
    for (const PdfText::Word &word : RowNumbers(words))
        numbers << word.text;
    // The two orders have five lines together, and the numbering does not start again at the
    // second.
    QCOMPARE(numbers, QStringList({"1", "2", "3", "4", "5"}));

    const PdfText::Word *title = Find(words, "配货清单");
    QVERIFY(title);
    QVERIFY(qAbs(title->box.center().x() - kA4.width() / 2) <= 1);
    QVERIFY(Find(words, "2026-12-01"));
    const PdfText::Word *time = nullptr;
    for (const PdfText::Word &word : words) {
        if (QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(word.text).hasMatch())
            time = &word;
    }
    QVERIFY(time);
    // The time ends at the right margin: 595.3 points of paper less 80 units, or 19.2 points,
    // gives 576.1.
    QVERIFY2(qAbs(time->box.right() - (kA4.width() - 80 * kU)) <= 1, qPrintable(QString::number(time->box.right())));
}

void tst_PickingPrinter::rowHeightFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("fits") << kShort << 100.0 << false;
    QTest::newRow("two lines") << kTwoLines << 112.0 << true;
    // Three lines of the row font, then the two paddings.
    const QSharedPointer<QPrinter> probe = PrintTarget::MakePrinter(PrintTarget::PdfName());
    // The metrics are in the printer's own dots. Dividing by 4 brings them to 1/300 inch, which
    // fits a target of 1200 dots per inch.
    const double line = QFontMetricsF(PrintFonts::LayoutFont(10), probe.data()).lineSpacing() / 4;
    QTest::newRow("three lines") << kThreeLines << 3 * line + 12 << true;
}

void tst_PickingPrinter::rowHeightFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(double, height);
    QFETCH(bool, wrapped);
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    // The tested name comes first and a one-line row follows it, so the second height is known to
    // be 100.
    const QString file = Print(printer, {SaveOrder({name, kShort})});
    const QList<PdfText::Word> words = PdfText::Words(file, 1);
    const QList<PdfText::Word> numbers = RowNumbers(words);
    QCOMPARE(numbers.size(), 2);
    // Numbers sit in the middle of their rows: the baselines are half of
    // both heights apart.
    const double measured = 2 * (numbers.at(1).box.bottom() - numbers.at(0).box.bottom()) - 100 * kU;
    // With a height of 112 the numbers are 106 units apart, or 25.44 points. Twice that less 24
    // gives 26.88 points, which is 112 units again. The tolerance of half a point is about 2
    // units, well below the 12 between the first two cases.
    QVERIFY2(qAbs(measured - height * kU) < 0.5, qPrintable(QString::number(measured / kU)));

    // A wrapped name is read back as several words, so its first two characters find the
    // beginning. In the one-line case both rows match, and the first is kept.
    const PdfText::Word *first = nullptr;
    for (const PdfText::Word &word : words) {
        if (!first && word.text.startsWith(name.left(2)))
            first = &word;
    }
    QVERIFY(first);
    // Left margin, number column, product number column and the padding inside the cell: 496
    // units, or 119 points.
    const double nameLeft = (80 + 120 + 290 + 6) * kU;
    QVERIFY2(qAbs(first->box.left() - nameLeft) < 1, qPrintable(QString::number(first->box.left())));
    const double rowTop = numbers.at(0).box.center().y() - (6 + height / 2) * kU;
    // A wrapped name starts at the top of its row, while a single line sits in the middle, level
    // with the row number.
    if (wrapped)
        QVERIFY2(first->box.top() - rowTop < 6 * kU + 2, qPrintable(QString::number(first->box.top() - rowTop)));
    else
        QVERIFY(qAbs(first->box.center().y() - numbers.at(0).box.center().y()) < 1.5);
}

void tst_PickingPrinter::skuIdsPrintWhole_data()
{
    QTest::addColumn<QString>("skuId");
    QTest::addColumn<bool>("taller");
    QTest::newRow("a line") << "OUT-3000004" << false;
    QTest::newRow("past the column") << "OUT-3000004-XL-BLUE-2026" << true;
}

// The merchant picks by this id: it prints whole, on more lines when it must.
void tst_PickingPrinter::skuIdsPrintWhole()
{
    QFETCH(QString, skuId);
    QFETCH(bool, taller);
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    // Both names are short, so only the SKU id can make the first row taller.
    const QString file = Print(printer, {SaveOrder({kShort, kShort}, {skuId, QStringLiteral("S1")})});
    const QList<PdfText::Word> words = PdfText::Words(file, 1);
    // To the right of the SKU column lie two more columns and the margin, 425 units or 102 points.
    // The column runs from about 421.3 to 493.3 points.
    const double right = kA4.width() - (80 + 225 + 120) * kU;
    const double left = right - 300 * kU;
    const QList<PdfText::Word> numbers = RowNumbers(words);
    QCOMPARE(numbers.size(), 2);
    QString printed;
    for (const PdfText::Word &word : words) {
        // A word must lie inside the column as a whole. An id that ran over the edge would be
        // missing from printed and fail the comparison.
        const bool inColumn = word.box.left() >= left && word.box.right() <= right;
        // The upper bound keeps the heading out and the lower one the second row's id, so only the
        // lines of the first id are joined.
        if (inColumn && word.box.top() > numbers.at(0).box.top() - 60 * kU && word.box.bottom() < numbers.at(1).box.top())
            printed += word.text;
    }
    QCOMPARE(printed, skuId);
    const double apart = numbers.at(1).box.top() - numbers.at(0).box.top();
    // Two lowest rows are 100 units apart, and the extra point allows for inexact boxes.
    QCOMPARE(apart > 100 * kU + 1, taller);
}

// An ideograph of extension B and an emoji in a name read back as printed.
void tst_PickingPrinter::namesBeyondTheBmpReadBack()
{
    // The first and last characters each take two QChars, so an output that handled single QChars
    // would break them.
    const QString name = QStringLiteral("𠮷野家拉面😀");
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    const QString file = Print(printer, {SaveOrder({name})});
    QCOMPARE(PdfToolOutput::Complaints(file), QString());
    const QString text = PdfText::Read(file);
    // Removes the spaces from a copy, so the failure message still shows the text as it was read.
    QVERIFY2(QString(text).remove(' ').contains(name), qPrintable(text));
}

void tst_PickingPrinter::rowsGoOnOverPagesWithoutHeader()
{
    PickingPrinter printer(PrintTarget::PdfName(), 3);
    // The rows need at least 16 x 100 units, and the paper is only about 1654 high with margins of
    // 80 above and below, so a second page is certain.
    const QString file = Print(printer, {SaveOrder(Shorts(10)), SaveOrder(Shorts(6))});
    const int pages = PdfPages::Count(file);
    QVERIFY(pages >= 2);
    QStringList numbers;
    for (int page = 1; page <= pages; ++page) {
        const QList<PdfText::Word> words = PdfText::Words(file, page);
        for (const PdfText::Word &word : RowNumbers(words))
            numbers << word.text;
        const PdfText::Word number = PageNumber(words);
        QCOMPARE(number.text, QString::number(page));
        // The page number stands low on the page, in the bottom 80 units, and in the right half.
        QVERIFY(number.box.bottom() > kThreePart.height() - 80 * kU);
        QVERIFY(number.box.left() > kThreePart.width() / 2);
    }
    // The numbering runs on over both the page break and the change of order, with no row lost or
    // printed twice.
    QCOMPARE(numbers, QString("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16").split(' '));
    const QList<PdfText::Word> second = PdfText::Words(file, 2);
    QVERIFY(!Find(second, "序号"));
    const QList<PdfText::Word> numbersOnTwo = RowNumbers(second);
    QVERIFY(!numbersOnTwo.isEmpty());
    QVERIFY(numbersOnTwo.first().box.top() > 80 * kU);
    // With no heading above it, the first number of page 2 starts between 19.2 and 60 points from
    // the top.
    QVERIFY(numbersOnTwo.first().box.top() < 250 * kU);
}

void tst_PickingPrinter::totalThatDoesNotFitTakesAPageOfItsOwn()
{
    PickingPrinter probe(PrintTarget::PdfName(), 3);
    // Counts how many rows the first page takes, so the test does not depend on font metrics.
    // Twenty rows of 100 units are more than the paper's height of about 1654, so that page is
    // sure to be full.
    const int fit = RowNumbers(PdfText::Words(Print(probe, {SaveOrder(Shorts(20))}), 1)).size();
    QVERIFY(fit > 0);
    PickingPrinter printer(PrintTarget::PdfName(), 3);
    // Exactly as many rows as fit, which leaves the total no room below them.
    const QString file = Print(printer, {SaveOrder(Shorts(fit))});
    QCOMPARE(PdfPages::Count(file), 2);
    const QList<PdfText::Word> first = PdfText::Words(file, 1);
    const QList<PdfText::Word> second = PdfText::Words(file, 2);
    QCOMPARE(RowNumbers(first).size(), fit);
    // No row moves over with the total, and the second page still gets its own number.
    QVERIFY(RowNumbers(second).isEmpty());
    QVERIFY(PdfText::Read(file, 2).contains(PdfText::Normalised("商品总数：")));
    QCOMPARE(PageNumber(first).text, QString("1"));
    QCOMPARE(PageNumber(second).text, QString("2"));
}

void tst_PickingPrinter::paperTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("size");
    QTest::newRow("A4") << 1 << "595 x 842 pts";
    // Type 2 is type 5 turned on its side: 210 mm is 595.3 points and 148 mm is 419.5, shown as
    // 420.
    QTest::newRow("A5 landscape") << 2 << "595 x 420 pts";
    QTest::newRow("A5 portrait") << 5 << "420 x 595 pts";
    QTest::newRow("three-part") << 3 << "607 x 397 pts";
}

void tst_PickingPrinter::paperTypes()
{
    QFETCH(int, type);
    QFETCH(QString, size);
    PickingPrinter printer(PrintTarget::PdfName(), type);
    QCOMPARE(PdfPages::Size(Print(printer, {OrdersFixture::OrderId(1)})), size);
}

void tst_PickingPrinter::unknownPaperTypeIsLogged()
{
    LogCapture log;
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    // The printer starts with a valid type, so the zeros below show that an unknown type drops the
    // old size and does not keep A4.
    printer.SetPaperType(7, "自定义纸");
    QCOMPARE(printer.PaperWidth(), 0.f);
    QCOMPARE(printer.PaperHeight(), 0.f);
    QVERIFY(log.Has("ERROR", "trade", "配货单打印纸张类型错误paperName=自定义纸,paperType=7"));
}

void tst_PickingPrinter::unreadableOrderIsReportedAndTheNextPrinted()
{
    // Saved ahead of the list because the handler compares against its id. It therefore has the
    // lowest id but is still printed second.
    const qint64 second = SaveOrder({"第二单"});
    const QList<qint64> ids = {SaveOrder({"第一单"}), second, SaveOrder({"第三单"})};
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    QList<bool> results;
    // The orders table is away while the second order is read.
    connect(&printer, &PickingPrinter::OneOrderPickingPrintedSignal, this, [&](qint64 id, bool ok) {
        // Sender and receiver live in one thread, so the handler runs inside the emit, before the
        // next order is read.
        results << ok;
        if (id == ids.at(0))
            QVERIFY(m_db->Exec("ALTER TABLE order_data RENAME TO order_data_away"));
        // Puts the table back before the third order is read. The database is shared, so the tests
        // after this one need it as well.
        if (id == second)
            QVERIFY(m_db->Exec("ALTER TABLE order_data_away RENAME TO order_data"));
    });
    LogCapture log;
    const QString text = PdfText::Read(Print(printer, ids));
    QCOMPARE(results, QList<bool>({true, false, true}));
    QVERIFY(log.Has("ERROR", "trade", "PickingPrinter:打印面单时获取订单数据失败！"));
    // The failed order leaves nothing in the list, and the rows around it are kept.
    QVERIFY(text.contains("第一单") && text.contains("第三单") && !text.contains("第二单"));
}

void tst_PickingPrinter::cancelAfterTheFirstOrderEndsWithItsTotal()
{
    const QList<qint64> ids = {SaveOrder({"甲", "乙"}), SaveOrder({"丙"}), SaveOrder({"丁"})};
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    QSignalSpy spy(&printer, &PickingPrinter::OneOrderPickingPrintedSignal);
    // The cancel is set while the first order is being reported, so it takes effect before the
    // second one is read.
    connect(&printer, &PickingPrinter::OneOrderPickingPrintedSignal, &printer, [&] { printer.SetCancel(true); });
    const QString file = Print(printer, ids);
    // Orders skipped by a cancel are not reported at all, unlike an unreadable order, which is
    // reported with false.
    QCOMPARE(spy.size(), 1);
    const QString text = PdfText::Read(file);
    QVERIFY(text.contains("甲") && text.contains("乙") && !text.contains("丙") && !text.contains("丁"));
    // The total covers just the printed lines: SaveOrder gave them the quantities 1 and 2, which
    // makes 3.
    QVERIFY(text.contains(PdfText::Normalised("商品总数：3")));
    QCOMPARE(PageNumber(PdfText::Words(file, 1)).text, QString("1"));
}

void tst_PickingPrinter::emptyListStartsNoJob()
{
    PickingPrinter printer(PrintTarget::PdfName(), 1);
    QSignalSpy spy(&printer, &PickingPrinter::OneOrderPickingPrintedSignal);
    QCOMPARE(Print(printer, {}), QString());
    QCOMPARE(spy.size(), 0);
    // The empty name alone would not reveal a file that was begun and left behind, so the folder
    // is checked too.
    QVERIFY(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).isEmpty());
}

void tst_PickingPrinter::jobThatCannotBeginCountsNothing()
{
    // Without print server an unknown name is the default printer, which
    // cannot begin.
    PickingPrinter printer("没有的打印机", 1);
    QSignalSpy spy(&printer, &PickingPrinter::OneOrderPickingPrintedSignal);
    const QList<qint64> ids = {OrdersFixture::OrderId(1), OrdersFixture::OrderId(2)};
    Print(printer, ids);
    // Each order is still answered with a signal, so a caller counting signals reaches the end of
    // its list even when the job never began.
    QCOMPARE(spy.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(spy.at(i), QVariantList({ids.at(i), false}));
    QVERIFY(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).isEmpty());
}

// Fonts and their metrics need a GUI application, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(tst_PickingPrinter)
#include "tst_PickingPrinter.moc"
