/*
 * Deletes one property image and accepts two error codes as a finished delete. RequstResult tells
 * a passed reply, a reply without an error object and a marketplace error apart, and GetResult
 * hands out the stored answer.
 */
#include "WarePlugin/request/ZekWarePropimgDelete.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

const qint64 kPropimgGoneCode = 11400008;
const qint64 kPropimgMissingCode = 11400009;

} // namespace

ZekWarePropimgDelete::ZekWarePropimgDelete(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWarePropimgDelete::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.propimg.delete");
}

QByteArray ZekWarePropimgDelete::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    AddText(json, QStringLiteral("attribute_value_id"), AttributeValueText(attributeValueId));
    AddNumber(json, QStringLiteral("image_id"), imageId);
    return json.Utf8();
}

bool ZekWarePropimgDelete::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    const QString name = QStringLiteral("ware_propimg_delete_response");
    if (CheckAnswer(result, name, json, m_answer))
        return true;
    // With no error_response there is no code to judge, so the run fails, keeping whatever the
    // reply held under the expected name.
    if (!json.toMap().contains(QStringLiteral("error_response"))) {
        m_answer = json.toMap().value(name);
        return false;
    }
    const qint64 code = ErrorCodeOf(json);
    if (code != kPropimgGoneCode && code != kPropimgMissingCode)
        return false;
    // If the error reply has no such member, m_answer becomes an invalid QVariant, so callers must
    // go by the return value.
    m_answer = json.toMap().value(name);
    return true;
}

QVariant ZekWarePropimgDelete::GetResult() const
{
    return m_answer;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
