/*
 * Fetches the shop's category list with a request that takes no input. GetMethod and GetParamJson
 * supply the call, and RequstResult stores what came back in shopCats.
 */
#include "WarePlugin/request/ZekSellerCatsGet.h"


namespace Zentrova {
namespace ware {
namespace request {

ZekSellerCatsGet::ZekSellerCatsGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekSellerCatsGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.sellercats.get");
}

QByteArray ZekSellerCatsGet::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

bool ZekSellerCatsGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("sellercats_get_response"), json, response))
        return false;
    // A missing member gives an invalid QVariant, so the type test fails the run, while an empty
    // list passes.
    shopCats = response.toMap().value(QStringLiteral("shopCats"));
    return shopCats.type() == QVariant::List;
}

} // namespace request
} // namespace ware
} // namespace Zentrova
