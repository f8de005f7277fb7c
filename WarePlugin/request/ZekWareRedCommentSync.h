#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Tells the makers' server which new SKU of a flash-sale shop takes over the
// comments of an older one. The outcome is always readable in GetErrorMsg.
class ZekWareRedCommentSync : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareRedCommentSync(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs: the new SKU and the SKU whose comments it takes over.
    qint64 redSkuId = 0;
    qint64 oldSkuId = 0;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
