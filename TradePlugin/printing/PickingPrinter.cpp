/*
 * Draws the picking list of several orders as one continuous table on a QPrinter, either as a
 * print job or as a preview. BeginSheet starts the painter and fills a Sheet, which then passes
 * through the drawing methods as their shared state: p and q carry the left and right ends of the
 * position reached, while page, row and total run on across orders. The paper type has to be set
 * before the printer name, and both before ApplyPaperSettings and printing.
 */
#include "TradePlugin/printing/PickingPrinter.h"

#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace Zentrova {
namespace trade {

namespace {

// Lengths are in 300ths of an inch: with ux at 2 on a 600 dpi printer, the margin of 80 takes 160
// pixels.
const double kMargin = 80;
const double kRowHeight = 100;
const double kPadding = 6;
const double kNumberWidth = 120;
const double kProductNoWidth = 290;
const double kPickedWidth = 225;
const double kQuantityWidth = 120;
// Room for the usual ids of a dozen characters at the row's size; longer
// ones wrap.
const double kSkuIdWidth = 300;
// The widths of the other columns, the margins and the name's paddings.
const double kBesideName = 1227;
const qreal kTitlePoints = 20;
const qreal kRowPoints = 10;

// Positions are worked out in floating point and cut to whole pixels when
// drawn.
QPoint Px(double x, double y)
{
    return QPoint(int(x), int(y));
}

QRect PxRect(double x, double y, double width, double height)
{
    return QRect(int(x), int(y), int(width), int(height));
}

// The column edges of the table from its left edge x0 and right edge right.
struct Columns
{
    // The fixed columns are measured from both sides and the name takes what is left. With x0 80,
    // right 2400 and ux 1 the edges are 80, 200, 490, 1755, 2055, 2175 and 2400, so the name gets
    // 1265.
    Columns(double x0, double right, double ux)
        : left(x0)
        , afterNumber(x0 + kNumberWidth * ux)
        , afterProductNo(afterNumber + kProductNoWidth * ux)
        , beforePicked(right - kPickedWidth * ux)
        , beforeQuantity(beforePicked - kQuantityWidth * ux)
        , beforeSkuId(beforeQuantity - kSkuIdWidth * ux)
        , right(right)
    {
    }

    QList<double> Edges() const
    {
        return {left, afterNumber, afterProductNo, beforeSkuId, beforeQuantity, beforePicked, right};
    }

    // Members are initialised in this order, not in that of the constructor's list, and several
    // edges build on the one before, so reordering them could read unset values.
    double left, afterNumber, afterProductNo, beforePicked, beforeQuantity, beforeSkuId, right;
};

void DrawVerticals(QPainter *painter, const Columns &columns, double top, double bottom)
{
    for (const double x : columns.Edges())
        painter->drawLine(Px(x, top), Px(x, bottom));
}

} // namespace

PickingPrinter::PickingPrinter(const QString &printerName, int paperType, QObject *parent)
    : QObject(parent)
{
    SetPaperType(paperType, QString());
    SetPrinterName(printerName);
}

PickingPrinter::~PickingPrinter() = default;

void PickingPrinter::SetPaperType(int paperType, const QString &paperName)
{
    m_PaperType = paperType;
    const QSizeF size = SlipPapers::Size(paperType);
    m_PaperWidth = float(size.width());
    m_PaperHeight = float(size.height());
    if (size.isEmpty()) {
        m_PaperWidth = m_PaperHeight = 0;
        ZLOG_ERROR("trade", tr("配货单打印纸张类型错误paperName=%1,paperType=%2").arg(paperName).arg(paperType));
    }
}

void PickingPrinter::SetCancel(bool cancel)
{
    m_Cancel = cancel;
}

QPrinter *PickingPrinter::GetPrinter() const
{
    if (!m_Printer)
        ZLOG_ERROR("trade", tr("获取当前打印机失败！"));
    return m_Printer.data();
}

// Makes a new QPrinter each time, even for the same name, so what ApplyPaperSettings set on the
// old one is gone. An empty name defines no form.
void PickingPrinter::SetPrinterName(const QString &printerName)
{
    m_Printer.reset();
    m_PrinterName = printerName;
    if (!printerName.isEmpty())
        PaperForms::DefinePaperForm(printerName, PaperForms::PickingForm, m_PaperWidth, m_PaperHeight);
    m_Printer = PrintTarget::MakePrinter(printerName);
}

void PickingPrinter::ApplyPaperSettings()
{
    if (!m_Printer)
        return;
    if (!PaperForms::SetupPrinterForm(PaperForms::PickingForm, m_PrinterName, m_PaperWidth, m_PaperHeight))
        ZLOG_ERROR("trade", tr("设置打印机失败！"));
    m_Printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // The PDF target keeps its PDF output; each job names its file.
    if (m_PrinterName != PrintTarget::PdfName())
        m_Printer->setOutputFormat(QPrinter::NativeFormat);
    // ExactMatch keeps Qt from taking a standard size that is merely close.
    m_Printer->setPageSize(QPageSize(QSizeF(m_PaperWidth, m_PaperHeight), QPageSize::Millimeter,
                                     PaperForms::PickingForm, QPageSize::ExactMatch));
}

void PickingPrinter::PrintOrders(const QList<qint64> &orderIds)
{
    if (orderIds.isEmpty() || !m_Printer)
        return;
    QPainter painter;
    Sheet sheet;
    if (!BeginSheet(painter, sheet, true)) {
        // Nothing reached paper: no order counts as printed.
        for (const qint64 id : orderIds)
            emit OneOrderPickingPrintedSignal(id, false);
        return;
    }
    DrawOrders(sheet, orderIds, true);
    PrintTarget::EndJob(painter, m_Printer.data());
}

// Draws on the same QPrinter as a job, but prepares no job, sends no signals and ignores a cancel.
void PickingPrinter::PreviewOrders(const QList<qint64> &orderIds)
{
    if (orderIds.isEmpty() || !m_Printer)
        return;
    QPainter painter;
    Sheet sheet;
    if (!BeginSheet(painter, sheet, false))
        return;
    DrawOrders(sheet, orderIds, false);
    painter.end();
}

bool PickingPrinter::BeginSheet(QPainter &painter, Sheet &sheet, bool job)
{
    QPrinter *printer = m_Printer.data();
    const bool prepared = !job || PrintTarget::PrepareJob(printer, m_PrinterName, tr("配货单"));
    if (!prepared || !painter.begin(printer)) {
        ZLOG_ERROR("trade", tr("打印机%1无法开始打印！").arg(m_PrinterName));
        return false;
    }
    // QFontInfo gives the size in points even for a font set in pixels, for which QFont itself
    // returns -1. The painter takes its font from the device when it begins, so this can't come
    // earlier.
    painter.setFont(PrintFonts::LayoutFont(QFontInfo(painter.font()).pointSizeF()));
    sheet.painter = &painter;
    sheet.ux = printer->logicalDpiX() / 300.0;
    sheet.uy = printer->logicalDpiY() / 300.0;
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    sheet.width = page.width();
    sheet.height = page.height();
    return true;
}

void PickingPrinter::DrawOrders(Sheet &sheet, const QList<qint64> &orderIds, bool printing)
{
    DrawTitle(sheet);
    DrawPrintTime(sheet);
    DrawTableHeader(sheet);
    database::OrderLineReader reader;
    for (const qint64 id : orderIds) {
        // A cancel is seen only between orders, so an order under way is drawn to its end. The
        // total and the page number still follow and close the part already drawn.
        if (printing && m_Cancel)
            break;
        // An order that can't be read is reported as failed and adds no rows, and the loop goes on
        // with the next.
        const bool ok = DrawOrder(sheet, reader, id);
        if (!printing)
            continue;
        emit OneOrderPickingPrintedSignal(id, ok);
        // The loop holds the thread, so this is where a click on cancel gets handled.
        if (ok)
            QCoreApplication::processEvents();
    }
    DrawGoodsTotal(sheet);
    DrawPageNumber(sheet);
}

void PickingPrinter::DrawTitle(Sheet &sheet)
{
    QPainter *painter = sheet.painter;
    const QString title = tr("配货清单");
    const QFont font = PrintFonts::LayoutFont(kTitlePoints);
    const double top = kMargin * sheet.uy;
    const double height = QFontMetricsF(font, m_Printer.data()).boundingRect(title).height();
    painter->save();
    painter->setFont(font);
    painter->drawText(PxRect(0, top, sheet.width, height), Qt::AlignCenter, title);
    painter->restore();
    sheet.p = QPointF(kMargin * sheet.ux, top + height);
}

void PickingPrinter::DrawPrintTime(Sheet &sheet)
{
    const QString time =
        utils::HubnestHelp::Instance()->GetServerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QFontMetricsF metrics(sheet.painter->font(), m_Printer.data());
    const double width = metrics.horizontalAdvance(time);
    // A point given to drawText is the baseline, so the time stands above p.y(), and p then moves
    // down by a line and a padding.
    sheet.painter->drawText(Px(sheet.width - kMargin * sheet.ux - width, sheet.p.y()), time);
    sheet.p = QPointF(kMargin * sheet.ux, sheet.p.y() + kPadding * sheet.uy + metrics.height());
}

void PickingPrinter::DrawTableHeader(Sheet &sheet)
{
    QPainter *painter = sheet.painter;
    const double top = sheet.p.y();
    const double bottom = top + kRowHeight * sheet.uy;
    const Columns columns(sheet.p.x(), sheet.width - kMargin * sheet.ux, sheet.ux);
    painter->save();
    QPen pen = painter->pen();
    pen.setWidth(2);
    painter->setPen(pen);
    painter->drawLine(Px(columns.left, top), Px(columns.right, top));
    painter->drawLine(Px(columns.left, bottom), Px(columns.right, bottom));
    DrawVerticals(painter, columns, top, bottom);
    const QList<double> edges = columns.Edges();
    const QStringList captions = {tr("序号"), tr("货号"), tr("商品名称"), tr("商家SKUID"), tr("数量"), tr("是否已配")};
    for (int i = 0; i < captions.size(); ++i)
        painter->drawText(PxRect(edges.at(i), top, edges.at(i + 1) - edges.at(i), bottom - top), Qt::AlignCenter,
                          captions.at(i));
    painter->restore();
    sheet.p = QPointF(columns.left, bottom);
    sheet.q = QPointF(columns.right, bottom);
}

bool PickingPrinter::DrawOrder(Sheet &sheet, database::OrderLineReader &reader, qint64 orderId)
{
    QList<Line> lines;
    if (!reader.Read(orderId, lines)) {
        ZLOG_ERROR("trade", tr("PickingPrinter:打印面单时获取订单数据失败！"));
        return false;
    }
    QPainter *painter = sheet.painter;
    painter->save();
    QPen pen = painter->pen();
    pen.setWidth(2);
    painter->setPen(pen);
    // Set before the rows, since RowHeight measures with the painter's font. A page break among
    // the rows also draws its time and page number in this font.
    painter->setFont(PrintFonts::LayoutFont(kRowPoints));
    DrawOrderRows(sheet, lines);
    painter->restore();
    return true;
}

void PickingPrinter::DrawOrderRows(Sheet &sheet, const QList<Line> &lines)
{
    for (const Line &line : lines)
        DrawOrderRow(sheet, line);
}

// One row, or the taller of the wrapped name and SKU id and the two paddings.
double PickingPrinter::RowHeight(const Sheet &sheet, const Line &line) const
{
    const double row = kRowHeight * sheet.uy;
    const double wrapped = qMax(WrappedHeight(sheet, line.skuName, NameWidth(sheet)),
                                WrappedHeight(sheet, line.outerSkuId, SkuIdWidth(sheet)));
    // With uy 1 a row whose texts fit is 100 high, one wrapped to 90 becomes 112 and one wrapped
    // to 130 becomes 142.
    if (wrapped <= 0)
        return row;
    return wrapped >= row ? wrapped + 2 * kPadding * sheet.uy : row + 2 * kPadding * sheet.uy;
}

// 0 for a text that fits on one line.
double PickingPrinter::WrappedHeight(const Sheet &sheet, const QString &text, double width) const
{
    const QFontMetricsF metrics(sheet.painter->font(), m_Printer.data());
    if (metrics.horizontalAdvance(text) <= width)
        return 0;
    // The room's height doesn't limit the result: the bounding rectangle grows past it as lines
    // are added.
    const QRectF room(0, 0, width, kRowHeight * sheet.uy);
    return metrics.boundingRect(room, Qt::TextWrapAnywhere, text).height();
}

// kBesideName is 1055 for the five fixed columns, 160 for the margins and 12 for the paddings. A
// page 2480 wide at ux 1 leaves 1253, which is the column's 1265 less 12.
double PickingPrinter::NameWidth(const Sheet &sheet) const
{
    return sheet.width - kBesideName * sheet.ux;
}

// The column less its paddings: the id is picked by, so it prints whole.
double PickingPrinter::SkuIdWidth(const Sheet &sheet) const
{
    return (kSkuIdWidth - 2 * kPadding) * sheet.ux;
}

void PickingPrinter::DrawOrderRow(Sheet &sheet, const Line &line)
{
    QPainter *painter = sheet.painter;
    const double height = RowHeight(sheet, line);
    // Decided before any of the row is drawn, so the row moves as a whole. On a page 3508 high
    // with uy 1 the limit is 3428: a row of 100 from 3330 goes to the next page, and so does one
    // that ends exactly at 3428.
    if (sheet.height - kMargin * sheet.uy <= sheet.p.y() + height) {
        NextPage(sheet);
        // NextPage moves p but leaves q at the old page's height. The new page repeats no header,
        // so the line drawn here closes the top of the row.
        sheet.q = QPointF(sheet.width - kMargin * sheet.ux, sheet.p.y());
        painter->drawLine(Px(sheet.p.x(), sheet.p.y()), Px(sheet.q.x(), sheet.q.y()));
    }
    const double top = sheet.p.y();
    const double dx = kPadding * sheet.ux;
    const double dy = kPadding * sheet.uy;
    const Columns columns(sheet.p.x(), sheet.q.x(), sheet.ux);
    DrawVerticals(painter, columns, top, top + height);
    sheet.p.ry() += height;
    sheet.q.ry() += height;
    painter->drawLine(Px(sheet.p.x(), sheet.p.y()), Px(sheet.q.x(), sheet.q.y()));
    const auto cell = [&](double left, double right) { return PxRect(left + dx, top + dy, right - left, height); };
    painter->drawText(cell(columns.left, columns.afterNumber), Qt::AlignCenter, QString::number(sheet.row));
    painter->drawText(cell(columns.afterNumber, columns.afterProductNo), Qt::AlignCenter, line.productNo);
    painter->drawText(cell(columns.beforeQuantity, columns.beforePicked), Qt::AlignCenter,
                      QString::number(line.itemTotal));
    // Comparing doubles exactly works because RowHeight returns this same product for a row that
    // fits; a wrapped row is at least two paddings taller.
    const bool plain = height == kRowHeight * sheet.uy;
    const int wrapping = Qt::AlignTop | Qt::TextWrapAnywhere;
    painter->drawText(PxRect(columns.beforeSkuId + dx, top + dy, SkuIdWidth(sheet), height),
                      Qt::AlignHCenter | (plain ? Qt::AlignVCenter : wrapping), line.outerSkuId);
    const int nameFlags = Qt::AlignLeft | (plain ? Qt::AlignVCenter : wrapping);
    // The cell is 12 units wider than NameWidth, so a wrapped name takes no more lines here than
    // RowHeight measured.
    painter->drawText(cell(columns.afterProductNo, columns.beforeSkuId), nameFlags, line.skuName);
    sheet.total += line.itemTotal;
    ++sheet.row;
}

void PickingPrinter::NextPage(Sheet &sheet)
{
    // The number belongs to the page being left, so it is drawn before newPage and counted up
    // after it.
    DrawPageNumber(sheet);
    m_Printer->newPage();
    ++sheet.page;
    sheet.p = QPointF(0, kMargin * sheet.uy);
    DrawPrintTime(sheet);
}

void PickingPrinter::DrawGoodsTotal(Sheet &sheet)
{
    const QString text = tr("商品总数：%1").arg(sheet.total);
    // Leaves a row's height under the table. If the text would then cross the bottom margin, it
    // goes to a new page below the print time.
    sheet.p.ry() += kRowHeight * sheet.uy;
    const double height = QFontMetricsF(sheet.painter->font(), m_Printer.data()).boundingRect(text).height();
    if (height + sheet.p.y() > sheet.height - kMargin * sheet.uy)
        NextPage(sheet);
    sheet.painter->drawText(Px(sheet.p.x(), sheet.p.y()), text);
}

void PickingPrinter::DrawPageNumber(Sheet &sheet)
{
    const QString text = QString::number(sheet.page);
    const QFontMetricsF metrics(sheet.painter->font(), m_Printer.data());
    // Taking off the text's own width lets 9 and 10 end at the same place on the right.
    const double x = sheet.width - kMargin * sheet.ux - metrics.horizontalAdvance(text) - kPadding * sheet.ux;
    const double y = sheet.height - metrics.height() - kPadding * sheet.uy;
    sheet.painter->drawText(Px(x, y), text);
}

} // namespace trade
} // namespace Zentrova
