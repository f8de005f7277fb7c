/*
 * Paints the template under the scene, moves or hides the selected items by key, and turns a
 * dropped field row into a request for a new item. Sizes come in as millimetres and are kept as
 * pixels, which TemplateRect() joins with the scroll position; painting and the drop test both
 * rest on that rectangle. Items are not created here: a fitting drop only emits a signal with the
 * scene position.
 */
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"

#include "TradePlugin/core/TemplateDropData.h"
#include "TradePlugin/core/TemplateItemGeometry.h"
#include "TradePlugin/core/TemplateItemInfo.h"
#include "TradePlugin/templatecanvas/TemplateItemBase.h"
#include "common/utils/ZLog.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <functional>

namespace Zentrova {
namespace trade {

namespace {

// Runs act on each selected item in the scene's order; an item of another
// class ends the loop.
void ForEachSelectedItem(QGraphicsScene *scene, const std::function<void(TemplateItemBase *)> &act)
{
    if (!scene)
        return;
    // selectedItems() returns a list of its own, so act may hide an item, which also deselects it,
    // without upsetting the loop.
    for (QGraphicsItem *selected : scene->selectedItems()) {
        TemplateItemBase *item = dynamic_cast<TemplateItemBase *>(selected);
        if (!item) {
            ZLOG_ERROR("trade", QStringLiteral("QGraphicsItem转换为TemplateItemBase出错 "));
            return;
        }
        act(item);
    }
}

} // namespace

ExpressGraphicsView::ExpressGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
}

void ExpressGraphicsView::LoadBackground(const QString &picturePath, int widthMm, int heightMm)
{
    m_picturePath = picturePath;
    QString refusal;
    if (!m_picture.Load(picturePath, &refusal))
        ZLOG_ERROR("trade", refusal.isEmpty() ? tr("加载图像") + picturePath + tr("失败 !") : refusal);
    // The size is set even when the picture failed to load, so the scene and the drop area still
    // match the paper.
    SetTemplateSize(widthMm, heightMm);
}

void ExpressGraphicsView::SetTemplateSize(int widthMm, int heightMm)
{
    m_templateWidth = TemplateItemGeometry::PixelsFromMm(widthMm);
    m_templateHeight = TemplateItemGeometry::PixelsFromMm(heightMm);
    if (scene())
        scene()->setSceneRect(0, 0, m_templateWidth, m_templateHeight);
    // The minimum never exceeds the view's present size: a view 800 wide asks for 600 under a 600
    // pixel template, but stays at 800 under one of 900.
    setMinimumSize(qMin(width(), m_templateWidth), qMin(height(), m_templateHeight));
    viewport()->update();
}

void ExpressGraphicsView::MoveSelectedItems(int dx, int dy)
{
    ForEachSelectedItem(scene(), [dx, dy](TemplateItemBase *item) { item->MoveItemBy(dx, dy); });
}

void ExpressGraphicsView::DeleteSelectedItems()
{
    ForEachSelectedItem(scene(), [](TemplateItemBase *item) { item->DeleteItem(); });
}

void ExpressGraphicsView::keyPressEvent(QKeyEvent *event)
{
    if (!scene() || scene()->selectedItems().isEmpty() || !KeyOnSelection(event->key()))
        QGraphicsView::keyPressEvent(event);
}

bool ExpressGraphicsView::KeyOnSelection(int key)
{
    switch (key) {
    case Qt::Key_Delete:
        DeleteSelectedItems();
        return true;
    case Qt::Key_Left:
        MoveSelectedItems(-1, 0);
        return true;
    case Qt::Key_Up:
        MoveSelectedItems(0, -1);
        return true;
    case Qt::Key_Right:
        MoveSelectedItems(1, 0);
        return true;
    case Qt::Key_Down:
        MoveSelectedItems(0, 1);
        return true;
    default:
        return false;
    }
}

QRect ExpressGraphicsView::TemplateRect() const
{
    // Only the origin is mapped, so the rectangle follows scrolling but not a zoom of the view.
    return QRect(mapFromScene(QPointF(0, 0)), QSize(m_templateWidth, m_templateHeight));
}

void ExpressGraphicsView::paintEvent(QPaintEvent *event)
{
    {
        // This painter must be gone before the base class paints the items, since two painters
        // cannot be active on one viewport; hence the inner block.
        QPainter painter(viewport());
        painter.setPen(QPen(palette().windowText().color()));
        painter.setFont(font());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.eraseRect(rect());
        const QRect templateRect = TemplateRect();
        if (m_picturePath.isEmpty())
            painter.drawRect(templateRect);
        else if (!m_picture.IsNull())
            painter.drawPixmap(templateRect.topLeft(), m_picture.At(templateRect.size()));
    }
    QGraphicsView::paintEvent(event);
}

bool ExpressGraphicsView::RowFitsTemplate(const QPoint &pointer, const TemplateDropData &data) const
{
    const QRect templateRect = TemplateRect();
    // Both corners of the dragged row must lie inside: pointer (100, 50) with hotSpot (10, 5) and
    // toBottomRight (60, 15) tests (90, 45) and (160, 65).
    return templateRect.contains(pointer - data.hotSpot) && templateRect.contains(pointer + data.toBottomRight);
}

void ExpressGraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(TemplateDropData::kMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ExpressGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(TemplateDropData::kMimeType)
        && RowFitsTemplate(event->pos(), TemplateDropData::FromBytes(mime->data(TemplateDropData::kMimeType))))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ExpressGraphicsView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime->hasFormat(TemplateDropData::kMimeType)) {
        event->ignore();
        return;
    }
    const TemplateDropData data = TemplateDropData::FromBytes(mime->data(TemplateDropData::kMimeType));
    if (!RowFitsTemplate(event->pos(), data) || data.type != QLatin1String(kCustomTextType)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Taking off hotSpot gives the row's top left corner, so the item appears where the row was
    // seen, not at the pointer.
    emit AddDefCustomTextItem(mapToScene(event->pos() - data.hotSpot));
}

} // namespace trade
} // namespace Zentrova
