#pragma once

#include "common/core/ui/NoFocusTableViewDelegate.h"

#include <QPixmap>

namespace Zentrova {
namespace trade {

// The order list's cells without a focus frame; a warehouse order carries
// its mark at the right end of the order number's cell.
class NoFocusDelegate : public core::ui::NoFocusTableViewDelegate
{
    Q_OBJECT

public:
    explicit NoFocusDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where the mark goes in a cell.
    static QRect MarkRect(const QRect &cell);

private:
    QPixmap m_mark;
};

} // namespace trade
} // namespace Zentrova
