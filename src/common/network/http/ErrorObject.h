#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace network {
namespace http {

// The open-platform error object {"error_response":{"code":"-1","zh_desc":text}},
// so that request classes read a transport failure like any server error.
QByteArray ErrorObject(const QString &errorText);

} // namespace http
} // namespace network
} // namespace Zentrova
