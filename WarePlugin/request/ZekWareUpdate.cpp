/*
 * Sends the update of an existing ware by way of IZekWareUpload, whose ReadAnswer takes the reply
 * from ware_update_response.
 */
#include "WarePlugin/request/ZekWareUpdate.h"

namespace Zentrova {
namespace ware {
namespace request {

ZekWareUpdate::ZekWareUpdate(QObject *parent)
    : IZekWareUpload(parent)
{
    m_propertyNames.insert(QStringLiteral("ware_id"));
}

QByteArray ZekWareUpdate::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.update");
}

// This request has no members of its own to add, so json stays as it was passed in.
void ZekWareUpdate::BuildExtraJson(network::request::JsonObjectText &) const
{
}

bool ZekWareUpdate::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    return ReadAnswer(result, QStringLiteral("ware_update_response"));
}

} // namespace request
} // namespace ware
} // namespace Zentrova
