#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// The shop's own categories.
class ZekSellerCatsGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekSellerCatsGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // The "shopCats" list of the last answer.
    QVariant shopCats;

};

} // namespace request
} // namespace ware
} // namespace Zentrova
