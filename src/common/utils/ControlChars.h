#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// The text without vertical tabs, form feeds, carriage returns, tabs and line
// feeds: a goods title, an ad text or an address is one line wherever it
// was typed or imported from.
QString RemoveControlChars(const QString &text);

} // namespace ware
} // namespace Zentrova
