/*
 * Gives named access to the decoded parameters of one recorded call; an absent key reads as an
 * empty value.
 */
#include "support/FakeApiCall.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Zentrova {
namespace test {

QByteArray FakeApiCall::Method() const
{
    return Param("method");
}

QByteArray FakeApiCall::Timestamp() const
{
    return Param("timestamp");
}

QByteArray FakeApiCall::Param(const QByteArray &key) const
{
    return params.value(key);
}

QVariantMap FakeApiCall::ParamJsonObject() const
{
    // Text that is no JSON object ends up as an empty map.
    return QJsonDocument::fromJson(paramJson).object().toVariantMap();
}

} // namespace test
} // namespace Zentrova
