#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// The merchant's logistics companies, in place of table company_custom.
class ZekDeliveryLogisticsGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekDeliveryLogisticsGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // Emitted once per run; a non-empty err is a failed update, an empty
    // list included.
    void LogisticsGetFinished(const QString &err = QString());

private:
    // The companies stored; the answer was read either way.
    void Store(const QVariantList &list);
};

} // namespace trade
} // namespace Zentrova
