/*
 * Deletes one ware and treats two marketplace errors as success, so a repeated delete can pass.
 * Otherwise the reply must echo the id that was sent.
 */
#include "WarePlugin/request/ZekWareDelete.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

const qint64 kDeleteGoneCode = 11200004;
const qint64 kDeleteMissingCode = 11200014;

} // namespace

ZekWareDelete::ZekWareDelete(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareDelete::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.delete");
}

QByteArray ZekWareDelete::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    return json.Utf8();
}

bool ZekWareDelete::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("ware_delete_response"), json, response)) {
        // CheckAnswer fills json on failure too, and the error code is read from there.
        const qint64 code = ErrorCodeOf(json);
        return code == kDeleteGoneCode || code == kDeleteMissingCode;
    }
    // A missing or non-numeric ware_id becomes 0. With wareId left at 0 the two would match, and
    // the lower bound is what rejects that pair.
    const qint64 answered = response.toMap().value(QStringLiteral("ware_id")).toLongLong();
    if (answered > 1 && answered == wareId)
        return true;
    ZLOG_ERROR("ware", tr("删除商品信息有误"));
    return false;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
