// The picking list of 2 000 orders of three items (6 000 rows, about 180 A4
// pages) out of 100 000 orders of the orders fixture, printed by
// PickingPrinter into a PDF file; as the reference one SELECT of the same
// items and the same rows (numbers, texts, lines, page breaks) drawn by a
// bare QPainter loop. Prints how their times compare.

#include "BenchReport.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TurnsBench.h"
#include "support/AwbTemplateEnv.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QSqlQuery>

using namespace Zentrova;

namespace {

const int kOrders = 100000;
const int kPrinted = 2000;

// Filled once by ChooseOrders and read by both sides, so that they print the same orders.
QList<qint64> &Ids()
{
    static QList<qint64> ids;
    return ids;
}

// Orders of three items are every fourth; spread over the whole table.
void ChooseOrders()
{
    // The step is 100000 / 4 / 2000 = 12 groups of four: the indexes run 3, 51, 99 up to 95955,
    // which stays below 100000. The 3 picks the order of three items in each group.
    for (int k = 0; k < kPrinted; ++k)
        Ids() << test::OrdersFixture::OrderId(3 + 4 * (k * (kOrders / 4 / kPrinted)));
}

bool Ours()
{
    trade::PickingPrinter printer(trade::PrintTarget::PdfName(), 1);
    printer.ApplyPaperSettings();
    printer.PrintOrders(Ids());
    return QFileInfo(printer.GetPrinter()->outputFileName()).size() > 0;
}

struct Row
{
    QString productNo, name, skuId;
    int quantity;
};

QList<Row> SelectRows()
{
    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    QStringList ids;
    for (const qint64 id : Ids())
        ids << QString::number(id);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(
        QStringLiteral("SELECT product_no,sku_name,outer_sku_id,item_total FROM order_item WHERE order_id IN (%1)")
            .arg(ids.join(',')));
    QList<Row> rows;
    // The values fill Row in the order of its fields, so the SELECT list and the struct have to
    // change together.
    while (query.next())
        rows.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toInt()});
    return rows;
}

// The table's rows as the printer lays them out, without its steps.
void DrawRows(QPainter &painter, QPrinter &printer, const QList<Row> &rows)
{
    // One unit is a dot at 300 dpi. On a printer of 1200 dpi u is 4, and the left margin of 80
    // units becomes 320 device pixels.
    const double u = printer.logicalDpiX() / 300.0;
    const double width = printer.pageRect(QPrinter::DevicePixel).width();
    const double height = printer.pageRect(QPrinter::DevicePixel).height();
    const double right = width - 80 * u;
    // Seven edges bound six columns, of 120, 290, the rest, 225, 120 and 225 units. The name
    // column takes what the page leaves over: width less 1140 units.
    const double edges[] = {80 * u, 200 * u, 490 * u, right - 570 * u, right - 345 * u, right - 225 * u, right};
    painter.setFont(trade::PrintFonts::LayoutFont(10));
    // Made for the printer, so that text is measured at its resolution and not at the screen's.
    const QFontMetricsF metrics(painter.font(), &printer);
    double y = 400 * u;
    int number = 1;
    for (const Row &row : rows) {
        // The name column of width less 1140 units, less 6 units on either side.
        const double fit = width - 1152 * u;
        double h = 100 * u;
        // A name that fits on one line keeps the row at 100 units. A longer one is measured
        // wrapped: 180 units of text make a row of 192, and text lower than 100 units still makes
        // one of 112.
        if (metrics.horizontalAdvance(row.name) > fit)
            h = qMax(metrics.boundingRect(QRectF(0, 0, fit, h), Qt::TextWrapAnywhere, row.name).height(), 100 * u)
                + 12 * u;
        // A row that would reach into the lowest 80 units moves whole to a new page, which begins
        // at 140 units instead of 400. Rows draw no top line of their own, so it is drawn here.
        if (height - 80 * u <= y + h) {
            painter.drawText(QPoint(int(right), int(height - 60 * u)), QString::number(number));
            printer.newPage();
            y = 140 * u;
            painter.drawLine(QPoint(int(edges[0]), int(y)), QPoint(int(right), int(y)));
        }
        for (const double x : edges)
            painter.drawLine(QPoint(int(x), int(y)), QPoint(int(x), int(y + h)));
        painter.drawLine(QPoint(int(edges[0]), int(y + h)), QPoint(int(right), int(y + h)));
        const auto cell = [&](int i) {
            return QRect(int(edges[i] + 6 * u), int(y + 6 * u), int(edges[i + 1] - edges[i]), int(h));
        };
        painter.drawText(cell(0), Qt::AlignCenter, QString::number(number++));
        painter.drawText(cell(1), Qt::AlignCenter, row.productNo);
        painter.drawText(cell(2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, row.name);
        painter.drawText(cell(3), Qt::AlignCenter, row.skuId);
        painter.drawText(cell(4), Qt::AlignCenter, QString::number(row.quantity));
        y += h;
    }
}

bool Reference()
{
    QSharedPointer<QPrinter> printer = trade::PrintTarget::MakePrinter(trade::PrintTarget::PdfName());
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer->setPageSize(QPageSize(QPageSize::A4));
    trade::PrintTarget::PrepareJob(printer.data(), trade::PrintTarget::PdfName(), QStringLiteral("reference"));
    const QList<Row> rows = SelectRows();
    QPainter painter(printer.data());
    DrawRows(painter, *printer, rows);
    // end comes first in the condition and so always runs, finishing the PDF; the count then
    // checks that all 6000 rows were selected.
    return painter.end() && rows.size() == kPrinted * 3;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    test::TradeDbEnv db;
    test::AwbTemplateEnv folders;
    if (!db.IsValid() || !folders.IsValid() || !test::OrdersFixture::Write(kOrders))
        return 1;
    ChooseOrders();
    TurnsBench::Add("PickingListInTurns", {"Picking list, 2 000 orders, 6 000 rows", 1.5, InTurns::ProcessCpu, 5, 1},
                    &Ours, &Reference);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
