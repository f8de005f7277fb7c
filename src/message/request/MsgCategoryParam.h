#pragma once

#include <QByteArray>

namespace Zentrova {
namespace message {

// The parameter text of both category requests; the server reads the keys unquoted.
QByteArray MsgCategoryParam(int messageType);

} // namespace message
} // namespace Zentrova
