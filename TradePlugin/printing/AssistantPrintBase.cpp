/*
 * Holds one printer and draws text, pictures and rich text on it. SetPrinterAndPaper has to come
 * before drawing, because it sets the scale by which MapRect multiplies template rectangles.
 * MapRect changes the caller's rectangle in place, so each rectangle may pass through it only
 * once. DrawDocument lays a document out for the printer, lets DocumentSlices choose the cuts and
 * paints the slices through DrawDocumentPage.
 */
#include "TradePlugin/printing/AssistantPrintBase.h"

#include "TradePlugin/printing/DocumentSlices.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/utils/ZLog.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <cmath>

namespace Zentrova {
namespace trade {

namespace {

QAbstractTextDocumentLayout::PaintContext BlackTextContext(const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.clip = clip;
    // The default palette follows the desktop, where text may be light; black keeps text without a
    // colour of its own readable on paper.
    context.palette.setBrush(QPalette::All, QPalette::Text, Qt::black);
    return context;
}

} // namespace

AssistantPrintBase::AssistantPrintBase(QObject *parent)
    : QObject(parent)
{
}

bool AssistantPrintBase::SelectPrinter(const QString &name)
{
    m_printer = PrintTarget::MakePrinter(name);
    // Kept even when no printer was made, so GetPrinterName checks the printer before returning
    // it.
    m_name = name;
    return !m_printer.isNull();
}

bool AssistantPrintBase::SetPrinterAndPaper(const QString &name, const QString &form, float width, float height)
{
    if (!SelectPrinter(name))
        return false;
    const bool ok = PaperForms::ApplyForm(m_printer.data(), name, form, width, height);
    if (!ok)
        ZLOG_ERROR("trade", tr("设置打印机失败！"));
    // Set even when the form failed, so that drawing still has a scale: 600 dpi gives 6.25.
    scale = float(m_printer->resolution() / 96.0);
    return ok;
}

QPrinter *AssistantPrintBase::GetPrinter() const
{
    if (!m_printer)
        ZLOG_ERROR("trade", tr("当前打印机为空！"));
    return m_printer.data();
}

QString AssistantPrintBase::GetPrinterName() const
{
    if (!m_printer) {
        ZLOG_ERROR("trade", tr("当前打印机为空，无法获取打印机名！"));
        return QString();
    }
    return m_name;
}

void AssistantPrintBase::NewPage()
{
    if (m_printer)
        m_printer->newPage();
}

// At scale 6.25 without offsets, a 100 by 30 box at 10,20 becomes 625 by 187 at 62,125, as
// fractions are dropped. The +1 and -1 are there because QRect's right and bottom are the last
// pixels inside it.
QRect &AssistantPrintBase::MapRect(QRect &rect) const
{
    const qint64 left = qint64(rect.left() * double(scale) + double(horizontalOffset));
    const qint64 top = qint64(rect.top() * double(scale) + double(verticalOffset));
    const qint64 width = qint64((rect.right() - rect.left() + 1) * double(scale));
    const qint64 height = qint64((rect.bottom() - rect.top() + 1) * double(scale));
    rect.setCoords(int(left), int(top), int(left + width - 1), int(top + height - 1));
    return rect;
}

void AssistantPrintBase::DrawText(QPainter *painter, QRect &rect, const QFont &font, int flags, const QString &text)
{
    if (!painter || !painter->isActive() || text.isEmpty())
        return;
    const QFont kept = painter->font();
    painter->setFont(font);
    painter->drawText(MapRect(rect), flags, text);
    painter->setFont(kept);
}

void AssistantPrintBase::DrawPixmap(QPainter *painter, QRect &rect, const QPixmap &pixmap)
{
    if (!painter || !painter->isActive())
        return;
    // The null source rectangle means the whole pixmap, stretched to the target without keeping
    // its proportions.
    painter->drawPixmap(MapRect(rect), pixmap, QRect());
}

void AssistantPrintBase::DrawDocumentInRect(QPainter *painter, QTextDocument *document, const QRect &deviceRect)
{
    if (!painter || !painter->isActive() || !document)
        return;
    // The rectangle is not mapped here, so it must already be in device pixels.
    DrawDocumentPage(painter, document, 0, deviceRect.height(), deviceRect.topLeft());
}

void AssistantPrintBase::DrawDocumentPage(QPainter *painter, QTextDocument *document, qreal top, qreal bottom,
                                          const QPoint &where)
{
    if (!painter || !painter->isActive() || !document || bottom <= top)
        return;
    painter->save();
    // Puts document line top at where: with top 5780 and where.y 236 the shift is -5544.
    painter->translate(where.x(), where.y() - top);
    const QRectF slice(0, top, document->pageSize().width(), bottom - top);
    painter->setClipRect(slice);
    // Lines that only touch the slice's edges belong to the neighbouring page.
    document->documentLayout()->draw(painter, BlackTextContext(slice.adjusted(0, 0.5, 0, -0.5)));
    painter->restore();
}

void AssistantPrintBase::DrawDocument(QPainter *painter, const QFont &font, QTextDocument *document, QRect &rect)
{
    if (!painter || !painter->isActive() || !document || !m_printer)
        return;
    // Makes the layout measure fonts at the printer's resolution, so its sizes are in the same
    // pixels as the mapped rectangle.
    document->documentLayout()->setPaintDevice(m_printer.data());
    document->setDefaultFont(font);
    MapRect(rect);
    // One strip as wide as the item, cut between lines into pages.
    document->setPageSize(QSizeF(rect.width(), -1));
    document->setTextWidth(rect.width());
    const QRect page = m_printer->pageRect();
    const int centimetre = int(m_printer->logicalDpiY() / 2.54);
    const qreal height = document->documentLayout()->documentSize().height();
    // The first slice ends a centimetre above the page's bottom, later ones keep a centimetre at
    // both ends. At 600 dpi, page height 7016 and top 1000, that is 5780 and 6544.
    const DocumentSlices slices(document, page.height() - rect.top() - centimetre,
                                page.height() - 2 * centimetre);
    const QList<QPair<qreal, qreal>> parts = slices.Parts(height);
    for (int i = 0; i < parts.size(); ++i) {
        // Without room below the item, the first slice starts on a new page like the others.
        if (i == 0 && slices.FirstOnThisPage()) {
            DrawDocumentPage(painter, document, parts.at(i).first, parts.at(i).second, rect.topLeft());
            continue;
        }
        const int state = m_printer->printerState();
        if (state == QPrinter::Aborted || state == QPrinter::Error)
            return;
        m_printer->newPage();
        DrawDocumentPage(painter, document, parts.at(i).first, parts.at(i).second,
                         QPoint(rect.left(), centimetre));
    }
}

} // namespace trade
} // namespace Zentrova
