#pragma once

#include <QString>

class QWidget;

namespace Zentrova {
namespace ware {

// Runs the marketplace category browser over parent, starting with no
// previous choice. True, with the category's trimmed path and id, only when
// the merchant accepted a category with a name.
bool PickMarketCategory(QWidget *parent, QString &name, qint64 &cid);

} // namespace ware
} // namespace Zentrova
