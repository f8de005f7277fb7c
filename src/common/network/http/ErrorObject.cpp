/*
 * Wraps an error text in compact JSON; the text goes through Qt's JSON writer, so quotes and line
 * breaks in it come out escaped.
 */
#include "common/network/http/ErrorObject.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Zentrova {
namespace network {
namespace http {

QByteArray ErrorObject(const QString &errorText)
{
    const QJsonObject error{{QStringLiteral("code"), QStringLiteral("-1")}, {QStringLiteral("zh_desc"), errorText}};
    return QJsonDocument(QJsonObject{{QStringLiteral("error_response"), error}}).toJson(QJsonDocument::Compact);
}

} // namespace http
} // namespace network
} // namespace Zentrova
