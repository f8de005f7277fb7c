#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// The values of one attribute.
class ZekWareAttvalueGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareAttvalueGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Input, set before the run.
    qint64 attributeId = 0;
    // The elements (maps) of the last answer.
    QList<QVariant> attValues;

};

} // namespace request
} // namespace ware
} // namespace Zentrova
