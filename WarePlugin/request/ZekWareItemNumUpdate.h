#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Sets the item number of one ware.
class ZekWareItemNumUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareItemNumUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs.
    qint64 wareId = 0;
    QString itemNum;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
