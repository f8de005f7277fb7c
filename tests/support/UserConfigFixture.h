#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// Gives a table's test a user configuration of its own: the user's row in
// the system database and the user's settings database, in the settings
// fixture's temporary application folder.
bool InitUserConfig(const QString &uid);

} // namespace test
} // namespace Zentrova
