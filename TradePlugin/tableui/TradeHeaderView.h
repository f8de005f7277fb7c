#pragma once

#include "common/core/ui/FilterHeaderView.h"

#include <QPoint>

class QPushButton;

namespace Zentrova {
namespace trade {

// The order list's horizontal header: a title band that reports a click on
// a title (not a move or a resize) and moves sections by dragging (column 0 stays first), and
// below it one filter edit per shown section with a button in the first
// section's place that clears them all.
class TradeHeaderView : public core::ui::FilterHeaderView
{
    Q_OBJECT

public:
    TradeHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~TradeHeaderView() override;

    // The first section's edit starts right of the clear button.
    QRect FilterEditRect(int logicalIndex) const override;
    QPushButton *ClearButton() const { return m_clearButton; }

public slots:
    // Empties every filter and reports one change.
    void OnLabelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void LayoutSection(int visual) override;

private:
    // A move that would shift column 0 or take its place.
    bool MovesFirstColumn(const QPoint &pos) const;

    QPushButton *m_clearButton = nullptr;
    // A press on a title: the section and where, or a press on a border.
    int m_pressed = -1;
    QPoint m_pressPos;
    bool m_resizing = false;
    // The press went past the drag distance: a move, no click.
    bool m_dragged = false;
};

} // namespace trade
} // namespace Zentrova
