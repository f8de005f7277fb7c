#pragma once

#include <QPoint>
#include <QTreeWidget>

namespace Zentrova {
namespace trade {

// The editors' field tree: only its drag row (user data 1) can be dragged,
// onto the canvas, where it becomes a custom text item; the drag carries
// where the pointer held the row.
class TemplateTreeWidget : public QTreeWidget
{
public:
    explicit TemplateTreeWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;

private:
    bool m_dragAllowed = false;
    QPoint m_hotSpot;
    QPoint m_toBottomRight;
};

} // namespace trade
} // namespace Zentrova
