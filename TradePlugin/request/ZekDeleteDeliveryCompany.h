#pragma once

#include "TradePlugin/request/DeliveryCompanyChange.h"

namespace Zentrova {
namespace trade {

// Takes one company off the merchant's list on the platform; the caller
// removes it from table company_custom. The platform's code "10800011"
// (GetErrorCode) means it was not on the list any more.
class ZekDeleteDeliveryCompany : public DeliveryCompanyChange
{
    Q_OBJECT

public:
    explicit ZekDeleteDeliveryCompany(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    // Written by the caller before each run.
    int m_nDeliveryCompanyId = -1;

signals:
    // Emitted once per run.
    void signalDeleteFinished(bool bSuccess);

protected:
    QString AnswerKey() const override;
    QString FailureText() const override;
    QString FailureLog() const override;
};

} // namespace trade
} // namespace Zentrova
