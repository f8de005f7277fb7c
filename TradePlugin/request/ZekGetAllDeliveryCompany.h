#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace trade {

// Every logistics company the platform knows, in place of table
// delivery_company.
class ZekGetAllDeliveryCompany : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekGetAllDeliveryCompany(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // Emitted once per run.
    void signalGetAllFinished(bool bSuccess);

private:
    bool Store(const QVariantList &list);
};

} // namespace trade
} // namespace Zentrova
