#include "message/request/MsgCategoryParam.h"

#include <QString>

namespace Zentrova {
namespace message {

QByteArray MsgCategoryParam(int messageType)
{
    return QStringLiteral("{message_type:\"%1\",platform:\"pc\"}").arg(messageType).toUtf8();
}

} // namespace message
} // namespace Zentrova
