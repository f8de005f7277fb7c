#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// The categories the merchant may sell in.
class ZekWarecatsGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWarecatsGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // The elements (maps) of the last answer.
    QList<QVariant> itemCats;

};

} // namespace request
} // namespace ware
} // namespace Zentrova
