#pragma once

#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"
#include "TradePlugin/request/DeliveryCompanyChange.h"

namespace Zentrova {
namespace trade {

// Adds one of the platform's companies to the merchant's list.
class ZekAddDeliveryCompany : public DeliveryCompanyChange
{
    Q_OBJECT

public:
    explicit ZekAddDeliveryCompany(QObject *parent = nullptr);

    // The request shares the company with the caller.
    void SetDeliveryCompany(const utils::entity::DeliveryCompanyEntityPtr &company);
    // The name the settings window's list uses.
    void SetCompany(const utils::entity::DeliveryCompanyEntityPtr &company);

    QByteArray GetMethod() const override;
    // delivery_company_id, name, remark, sort.
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // Emitted once per run.
    void signalAddFinished(bool bSuccess);

protected:
    QString AnswerKey() const override;
    QString FailureText() const override;
    QString FailureLog() const override;

private:
    int CompanyId() const;

    utils::entity::DeliveryCompanyEntityPtr m_company;
};

} // namespace trade
} // namespace Zentrova
