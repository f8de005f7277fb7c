/*
 * Streams a file through SHA-256 and returns the hex digest.
 */
#include "common/utils/FileSha256.h"

#include <QCryptographicHash>
#include <QFile>

namespace Zentrova {
namespace utils {

QByteArray FileSha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData fails on a read error too, so no partial digest gets out.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

} // namespace utils
} // namespace Zentrova
