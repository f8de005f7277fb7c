#pragma once

#include <QString>
#include <QStyleOptionViewItem>

namespace Zentrova {
namespace ware {

// How the back-office import's tables draw their cells.

// The in-cell choice boxes, as tall as their cell.
QString VenderComboStyleSheet(int height);
// Centred text without the focus frame.
QStyleOptionViewItem CentredCellOption(const QStyleOptionViewItem &option);

} // namespace ware
} // namespace Zentrova
