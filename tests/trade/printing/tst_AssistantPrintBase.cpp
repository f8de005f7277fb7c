/*
 * Checks the drawing base, mostly by printing into PDF files and reading them back. A printing
 * test sets the printer and paper on an AssistantPrintBase, then hands Print a lambda that draws;
 * Print opens the job, runs the lambda and returns the file's name for PdfPages and PdfText to
 * inspect. Boxes are given in template pixels, 96 to the inch, and the base multiplies them by its
 * scale to get printer pixels. The mapping and no-printer tests need no file and call the base
 * alone.
 */
#include "TradePlugin/printing/AssistantPrintBase.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "support/AwbTemplateEnv.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"

#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <functional>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::PdfPages;
using Zentrova::test::PdfText;

// The drawing base on the PDF target: page sizes, mapped rectangles and rich
// text that goes on over pages, read back from the files.
class tst_AssistantPrintBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paperSizeReachesThePdf_data();
    void paperSizeReachesThePdf();
    void mapRect_data();
    void mapRect();
    void emptyTextKeepsTheFont();
    void longTableGoesOnOverPages();
    void boxBelowTheLastCentimetreStartsOnTheNextPage();
    void noPrinterIsReported();
    void printFontsKeepDigitsAndLatin_data();
    void printFontsKeepDigitsAndLatin();

private:
    QString Print(AssistantPrintBase &base, const std::function<void(QPainter &)> &draw);
    // Lives for one test; init puts a new one in its place.
    QScopedPointer<AwbTemplateEnv> m_env;
};

void tst_AssistantPrintBase::init()
{
    // Destroys the old environment before the next is built. With reset(new ...) alone the new one
    // would be constructed while the old one still existed.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    PaperForms::Clear();
}

// Needs SetPrinterAndPaper to have succeeded on base, since it uses that printer. An empty name
// means that the job or the painter could not start and draw was not called.
QString tst_AssistantPrintBase::Print(AssistantPrintBase &base, const std::function<void(QPainter &)> &draw)
{
    if (!PrintTarget::PrepareJob(base.GetPrinter(), base.GetPrinterName(), "测试"))
        return QString();
    QPainter painter;
    if (!painter.begin(base.GetPrinter()))
        return QString();
    draw(painter);
    // The PDF is complete only once the painter has ended, so this comes before the name goes to a
    // reader.
    painter.end();
    return base.GetPrinter()->outputFileName();
}

void tst_AssistantPrintBase::paperSizeReachesThePdf_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<QString>("size");
    // Millimetres become points by / 25.4 * 72, rounded: 214 gives 606.6, so 607, and 140 gives
    // 396.9, so 397.
    QTest::newRow("three-part") << 214.f << 140.f << "607 x 397 pts";
    QTest::newRow("A5 landscape") << 210.f << 148.f << "595 x 420 pts";
}

void tst_AssistantPrintBase::paperSizeReachesThePdf()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(QString, size);
    AssistantPrintBase base;
    QVERIFY(base.SetPrinterAndPaper(PrintTarget::PdfName(), PaperForms::SlipForm, width, height));
    // 1200 dpi over 96 template pixels to the inch.
    QCOMPARE(base.scale, 12.5f);
    const QString file = Print(base, [](QPainter &painter) { painter.drawText(100, 100, "x"); });
    QVERIFY(!file.isEmpty());
    QCOMPARE(PdfPages::Size(file), size);
}

void tst_AssistantPrintBase::mapRect_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QRect>("mapped");
    // Position and size are scaled apart and cut to whole pixels. At 6.25 the left edge 10 gives
    // 62.5, so 62, and the width 100 gives 625, so the right edge is 62 + 625 - 1 = 686. Scaling
    // the corner 109 itself would give 681.
    QTest::newRow("600 dpi") << 6.25f << QRect(QPoint(62, 125), QPoint(686, 436));
    QTest::newRow("1200 dpi") << 12.5f << QRect(QPoint(125, 250), QPoint(1374, 874));
}

void tst_AssistantPrintBase::mapRect()
{
    QFETCH(float, scale);
    QFETCH(QRect, mapped);
    AssistantPrintBase base;
    base.scale = scale;
    QRect rect(QPoint(10, 20), QPoint(109, 69));
    QCOMPARE(base.MapRect(rect), mapped);
    // The argument is changed in place too, so a caller must not map the same rectangle twice.
    QCOMPARE(rect, mapped);
}

void tst_AssistantPrintBase::emptyTextKeepsTheFont()
{
    AssistantPrintBase base;
    QVERIFY(base.SetPrinterAndPaper(PrintTarget::PdfName(), PaperForms::SlipForm, 210, 148));
    QFont kept;
    QFont set("DejaVu Serif", 30);
    Print(base, [&](QPainter &painter) {
        kept = painter.font();
        QRect rect(10, 10, 100, 20);
        // An empty text leaves the rectangle in template pixels as well as the font alone.
        base.DrawText(&painter, rect, set, Qt::AlignLeft, QString());
        QCOMPARE(painter.font(), kept);
        QCOMPARE(rect, QRect(10, 10, 100, 20));
        base.DrawText(&painter, rect, set, Qt::AlignLeft, "有字");
        QCOMPARE(painter.font(), kept);
    });
}

void tst_AssistantPrintBase::longTableGoesOnOverPages()
{
    AssistantPrintBase base;
    QVERIFY(base.SetPrinterAndPaper(PrintTarget::PdfName(), PaperForms::SlipForm, 210, 148));
    QString html = "<table border=1>";
    for (int row = 1; row <= 60; ++row)
        html += QString("<tr><td>第%1行</td><td>row%1end</td></tr>").arg(row, 2, 10, QChar('0'));
    html += "</table>";
    QTextDocument document;
    document.setHtml(html);
    // 2 cm above the bottom of a 148 mm page: 148 - 20 mm in template pixels.
    const int top = int((148 - 20) / 25.4 * 96);
    // top is 483 and the page ends near 559, which leaves about 76 template pixels: room for the
    // first rows, too little for five.
    const QString file = Print(base, [&](QPainter &painter) {
        QRect rect(20, top, 500, 40);
        base.DrawDocument(&painter, QFont("DejaVu Sans", 10), &document, rect);
    });
    QVERIFY(PdfPages::Count(file) > 2);
    const QString text = PdfText::Read(file);
    int from = 0;
    for (int row = 1; row <= 60; ++row) {
        const QString cell = QString("row%1end").arg(row, 2, 10, QChar('0'));
        // Exactly once: a row at a page break is neither lost nor drawn on both pages.
        QCOMPARE(text.count(cell), 1);
        // Searching on from the last hit shows that the rows keep their order over the pages.
        const int at = text.indexOf(cell, from);
        QVERIFY2(at >= from, qPrintable(cell));
        from = at;
    }
    QVERIFY(!PdfText::Read(file, 1).contains("row05end"));
    QVERIFY(PdfText::Read(file, 1).contains("row01end"));
}

void tst_AssistantPrintBase::boxBelowTheLastCentimetreStartsOnTheNextPage()
{
    AssistantPrintBase base;
    QVERIFY(base.SetPrinterAndPaper(PrintTarget::PdfName(), PaperForms::SlipForm, 210, 148));
    QTextDocument document;
    document.setHtml("<p>below-the-edge</p>");
    const int top = int((148 - 5) / 25.4 * 96);
    // top is 540 of about 559, so some 19 template pixels are left, half a centimetre. The box
    // moves to page 2 as a whole instead of starting in that strip.
    const QString file = Print(base, [&](QPainter &painter) {
        QRect rect(20, top, 300, 40);
        base.DrawDocument(&painter, QFont("DejaVu Sans", 10), &document, rect);
    });
    QCOMPARE(PdfPages::Count(file), 2);
    QVERIFY(!PdfText::Read(file, 1).contains("below-the-edge"));
    QVERIFY(PdfText::Read(file, 2).contains("below-the-edge"));
}

void tst_AssistantPrintBase::noPrinterIsReported()
{
    AssistantPrintBase base;
    // Before SetPrinterAndPaper there is no printer, and MapRect yields an all-zero rectangle.
    QVERIFY(!base.GetPrinter());
    QCOMPARE(base.GetPrinterName(), QString());
    QRect rect(1, 2, 3, 4);
    QCOMPARE(base.MapRect(rect), QRect(0, 0, 0, 0));
}

void tst_AssistantPrintBase::printFontsKeepDigitsAndLatin_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("first");
    QTest::newRow("layout") << PrintFonts::LayoutFont(12) << "DejaVu Sans";
    QTest::newRow("宋体") << PrintFonts::TemplateFont("宋体", 12) << "DejaVu Serif";
    QTest::newRow("新宋体") << PrintFonts::TemplateFont("新宋体", 12) << "DejaVu Serif";
    QTest::newRow("黑体") << PrintFonts::TemplateFont("黑体", 12) << "DejaVu Sans";
}

void tst_AssistantPrintBase::printFontsKeepDigitsAndLatin()
{
    QFETCH(QFont, font);
    QFETCH(QString, first);
    // The family listed first is tried first, so it decides how digits and Latin letters look;
    // characters it lacks come from a fallback.
    QCOMPARE(font.families().first(), first);
    AssistantPrintBase base;
    QVERIFY(base.SetPrinterAndPaper(PrintTarget::PdfName(), PaperForms::SlipForm, 210, 148));
    const QString file = Print(base, [&](QPainter &painter) {
        QRect rect(20, 20, 600, 40);
        base.DrawText(&painter, rect, font, Qt::AlignLeft, "19.99 abc 138****0000 收货人地址");
    });
    QVERIFY2(PdfText::Read(file).contains("19.99 abc 138****0000 收货人地址"), qPrintable(PdfText::Read(file)));
}

// The Q_OBJECT class is defined in this .cpp, so moc's output is included after it.
QTEST_MAIN(tst_AssistantPrintBase)
#include "tst_AssistantPrintBase.moc"
