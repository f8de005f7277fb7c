#pragma once

#include <QStringList>

namespace Zentrova {
namespace ware {

// The eleven special attributes of a goods item in the order the goods CSV
// export writes them; the goods CSV import takes these and no others.
QStringList SpecialAttributeNames();

} // namespace ware
} // namespace Zentrova
