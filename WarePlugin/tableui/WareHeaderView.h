#pragma once

#include "common/core/ui/FilterHeaderView.h"

#include <QPoint>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace ware {

// The goods table's horizontal header: a label row that sorts on press and
// moves sections by dragging, and below it one filter edit per shown
// section.
class WareHeaderView : public core::ui::FilterHeaderView
{
    Q_OBJECT

public:
    WareHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~WareHeaderView() override;

    // The header of the table's frozen part: its check-box section carries
    // the clear button instead of an edit.
    void SetFrozen(bool frozen);

signals:
    void ClickClearFilters();

public slots:
    void OnLabelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void LayoutSection(int visual) override;

private:
    static bool IsFrozenColumn(int logicalIndex);
    void DragTo(const QPoint &pos);
    void ShowDragIndicator(int x);
    void EndPress();

    bool m_frozen = false;
    QPushButton *m_clearButton = nullptr;
    // A press on a label: the section, where, and whether it became a drag.
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_moving = false;
    int m_target = -1;
    bool m_resizing = false;
    QLabel *m_dragIndicator = nullptr;
};

} // namespace ware
} // namespace Zentrova
