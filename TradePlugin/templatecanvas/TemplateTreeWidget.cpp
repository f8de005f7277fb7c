/*
 * Decides at the mouse press whether a drag may start, and remembers where in the row the pointer
 * was. Later moves reach QTreeWidget, which starts drags from them, only if that press allowed it;
 * mimeData then packs the remembered offsets.
 */
#include "TradePlugin/templatecanvas/TemplateTreeWidget.h"

#include "TradePlugin/core/TemplateDropData.h"
#include "TradePlugin/core/TemplateItemInfo.h"

#include <QMimeData>
#include <QMouseEvent>

namespace Zentrova {
namespace trade {

TemplateTreeWidget::TemplateTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
}

void TemplateTreeWidget::mousePressEvent(QMouseEvent *event)
{
    m_dragAllowed = false;
    const QModelIndex index = indexAt(event->pos());
    // The flag is read from column 0, whichever column was pressed.
    if (index.isValid() && index.sibling(index.row(), 0).data(Qt::UserRole).toInt() == 1) {
        const QRect row = visualRect(index);
        m_hotSpot = event->pos() - row.topLeft();
        // For a cell at (20, 40) of 100 by 20 pressed at (50, 45), the hot spot is (30, 5) and
        // this is (69, 14), as QRect's bottomRight is (119, 59).
        m_toBottomRight = row.bottomRight() - event->pos();
        m_dragAllowed = true;
    }
    QTreeWidget::mousePressEvent(event);
}

void TemplateTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    // any other row neither drags nor sweeps a selection
    if (m_dragAllowed)
        QTreeWidget::mouseMoveEvent(event);
}

QMimeData *TemplateTreeWidget::mimeData(const QList<QTreeWidgetItem *>) const
{
    QMimeData *data = new QMimeData;
    const TemplateDropData payload{QLatin1String(kCustomTextType), m_hotSpot, m_toBottomRight};
    data->setData(TemplateDropData::kMimeType, payload.ToBytes());
    return data;
}

} // namespace trade
} // namespace Zentrova
