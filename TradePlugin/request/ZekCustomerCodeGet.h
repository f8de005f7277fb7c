#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// The merchant's contract code with the express service, from the service
// server; every outcome reported by CustomerCodeGetFinished.
class ZekCustomerCodeGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekCustomerCodeGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // A failure carries an empty code and a non-empty err.
    void CustomerCodeGetFinished(const QString &strCustomerCode, const QString &err = QString());
};

} // namespace trade
} // namespace Zentrova
