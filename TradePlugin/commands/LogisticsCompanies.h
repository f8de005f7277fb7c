#pragma once

#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekDeliveryLogisticsGet;
class ZekGetAllDeliveryCompany;

// The merchant's logistics companies as the "物流公司" page keeps them: both
// lists updated from the platform, a platform company added, a chosen one
// deleted, the default set; after each change the shared logistics map
// (HubnestHelp::GetLogisticsInfo) is filled again from company_custom.
// Call it from the thread that reads the shared map.
class LogisticsCompanies : public QObject
{
    Q_OBJECT

public:
    // The platform's code for a company that is not on the merchant's list:
    // deleting it has nothing left to do on the platform.
    static const QString NotListedCode;

    explicit LogisticsCompanies(QObject *parent = nullptr);
    ~LogisticsCompanies() override;

    // The merchant's list, then, when that came without an error, the
    // platform's; the end comes through Updated.
    void Update();
    // Blocking; error receives the platform's reason.
    static bool Add(const utils::entity::DeliveryCompanyEntityPtr &company, QString &error);
    static bool Delete(int logisticsId, QString &error);
    static bool SetDefault(int logisticsId);

    static QList<utils::entity::CompanyCustomEntityPtr> Chosen();
    // The platform's companies the merchant has not chosen.
    static QList<utils::entity::DeliveryCompanyEntityPtr> Unchosen();
    // Null when the platform company id is chosen or unknown.
    static utils::entity::DeliveryCompanyEntityPtr UnchosenCompany(int id);
    // The shared logistics map from company_custom; left empty, and false,
    // when it can't be read.
    static bool ReloadLogisticsMap();

signals:
    // error is empty when both lists were stored.
    void Updated(const QString &error);

private:
    void MerchantListDone(const QString &error);
    void PlatformListDone(bool success);
    void Finish(const QString &error);

    QScopedPointer<ZekDeliveryLogisticsGet> m_merchantList;
    QScopedPointer<ZekGetAllDeliveryCompany> m_platformList;
};

} // namespace trade
} // namespace Zentrova
