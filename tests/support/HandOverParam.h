#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace test {

// A login hand-over parameter as a launcher makes it: the text in GB18030,
// filled with zero bytes to whole blocks, AES-256-CBC under the saved-password
// key by the openssl program, Base64. Empty when openssl fails.
QByteArray SealHandOverText(const QString &text);
// The parameter of "name|password".
QByteArray HandOverParam(const QString &name, const QString &password);

} // namespace test
} // namespace Zentrova
