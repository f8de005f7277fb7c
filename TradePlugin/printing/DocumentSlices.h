#pragma once

#include <QList>
#include <QPair>
#include <QVector>

class QTextDocument;

namespace Zentrova {
namespace trade {

// Cuts a laid-out document into page slices between its lines, so that no
// line (no table row) is drawn half on one page and again on the next: the
// first slice at most firstHeight high (none when that is not positive),
// every further one at most pageHeight.
class DocumentSlices
{
public:
    DocumentSlices(QTextDocument *document, qreal firstHeight, qreal pageHeight);

    bool FirstOnThisPage() const { return m_first > 0; }
    // (top, bottom) of each slice in document pixels, covering 0 to height.
    QList<QPair<qreal, qreal>> Parts(qreal height) const;

private:
    qreal CutAtOrAbove(qreal want, qreal floor) const;

    QVector<QPair<qreal, qreal>> m_lines;
    qreal m_first;
    qreal m_page;
};

} // namespace trade
} // namespace Zentrova
