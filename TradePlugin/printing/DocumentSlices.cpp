/*
 * Finds page cuts that avoid splitting text lines. The constructor records every line's top and
 * bottom, so the document must have its final width and font by then. Parts walks down the height
 * and asks CutAtOrAbove for each cut.
 */
#include "TradePlugin/printing/DocumentSlices.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Zentrova {
namespace trade {

DocumentSlices::DocumentSlices(QTextDocument *document, qreal firstHeight, qreal pageHeight)
    : m_first(firstHeight)
    , m_page(pageHeight)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        // Line rectangles are relative to their block's layout; this is its origin in the
        // document.
        const qreal top = layout->blockBoundingRect(block).top() - lines->boundingRect().top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QRectF line = lines->lineAt(i).rect();
            m_lines.append({top + line.top(), top + line.bottom()});
        }
    }
}

qreal DocumentSlices::CutAtOrAbove(qreal want, qreal floor) const
{
    qreal cut = want;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto &line : m_lines) {
            if (line.first < cut && cut < line.second) {
                cut = line.first;
                moved = true;
            }
        }
    }
    // A line taller than a page is cut where the page ends.
    return cut > floor ? cut : want;
}

QList<QPair<qreal, qreal>> DocumentSlices::Parts(qreal height) const
{
    QList<QPair<qreal, qreal>> parts;
    if (m_page <= 0)
        return parts;
    qreal top = 0;
    if (m_first > 0) {
        // Floor -1 permits a cut at 0, an empty slice that moves everything to the next page.
        const qreal cut = m_first >= height ? height : CutAtOrAbove(m_first, -1);
        parts.append({0, cut});
        top = cut;
    }
    while (top < height) {
        const qreal want = top + m_page;
        const qreal cut = want >= height ? height : CutAtOrAbove(want, top);
        parts.append({top, cut});
        top = cut;
    }
    return parts;
}

} // namespace trade
} // namespace Zentrova
