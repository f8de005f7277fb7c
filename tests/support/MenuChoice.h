#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// Picks the entry text of the next popup menu once it shows, for a menu a
// click opens with exec() and waits on.
void ChooseMenuEntry(const QString &text);

} // namespace test
} // namespace Zentrova
