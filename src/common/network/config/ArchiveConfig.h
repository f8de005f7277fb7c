#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace config {

// The 7-Zip engine library named by config/archive.ini ([SevenZip]
// enginepath), the system's p7zip library when it names none.
QString SevenZipEnginePath();

} // namespace config
} // namespace network
} // namespace Zentrova
