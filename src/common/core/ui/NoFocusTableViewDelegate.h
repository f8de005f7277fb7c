#pragma once

#include <QStyledItemDelegate>

namespace Zentrova {
namespace core {
namespace ui {

// Paints cells without the dotted focus frame that tables otherwise draw
// around the current cell.
class NoFocusTableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
