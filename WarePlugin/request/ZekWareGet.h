#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// One ware with every field the merchant's model has. A ware the marketplace
// no longer has still counts when the goods database holds it (not in the
// recycle bin): ware stays invalid and localClientId names the local record.
class ZekWareGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Input.
    qint64 wareId = 0;
    // Results: the "ware" map of the answer, or the local record of a missing ware.
    QVariant ware;
    QString localClientId;
    int localWareStatus = 0;
    // Sent as "fields"; made by the constructor from the user type.
    QString fields;

protected:
    virtual void InitFields();

private:
    bool LookUpLocalWare();
};

} // namespace request
} // namespace ware
} // namespace Zentrova
