#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace utils {

// The file's SHA-256 digest in lower-case hex, as a configured fingerprint
// is written; empty when the file cannot be read whole.
QByteArray FileSha256(const QString &path);

} // namespace utils
} // namespace Zentrova
