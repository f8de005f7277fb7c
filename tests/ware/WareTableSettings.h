#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// Gives the goods table a user configuration of its own: the user's row in
// the system database and the user's settings database, in the settings
// fixture's temporary application folder.
bool InitWareTableSettings(const QString &uid);

} // namespace test
} // namespace Zentrova
