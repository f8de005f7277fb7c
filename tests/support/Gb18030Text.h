#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// Writes text into a new file at path in GB18030, as the goods CSV files
// come; false when the file can't be written whole.
bool WriteGb18030(const QString &path, const QString &text);

} // namespace test
} // namespace Zentrova
