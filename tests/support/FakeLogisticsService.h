#pragma once

#include "support/FakeApiReply.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace Zentrova {
namespace test {

// The logistics side of one shop on the fake servers: the merchant's
// logistics companies and the platform's, and the marketplace's express
// service (id 2087) with its contract code, its waybill numbers handed out
// in order and the parcel data it was sent per order. FakeOrderService
// routes the calls here.
class FakeLogisticsService
{
public:
    // 演示快递, first on the merchant's list.
    static const int DemoId;
    static const int ExpressId;
    static const QString ContractCode;
    // The platform's code for a company that is not on the merchant's list.
    static const QByteArray NotListedCode;
    static const QString AmountMismatch;

    FakeLogisticsService();

    // Rows as the platform lists them: "logistics_id", "logistics_name",
    // "logistics_remark", "sequence", "agree_flag" ("协议物流"), "is_cod".
    QList<QJsonObject> MerchantCompanies() const;
    void SetMerchantCompanies(const QList<QJsonObject> &companies);
    // "id", "name", "description".
    QList<QJsonObject> PlatformCompanies() const;
    void SetPlatformCompanies(const QList<QJsonObject> &companies);
    // A company of the platform the merchant has chosen, last on both lists.
    void AddChosenCompany(int id, const QString &name, int sequence, bool cashOnDelivery);
    // The company's delete answers NotListedCode, as when the platform
    // dropped it meanwhile; it goes from the list all the same.
    void AnswerDeletedAlready(int id);
    // The parcel data last sent for each order, by order number.
    QMap<QString, QJsonObject> Parcels() const;
    // The next parcel sent for the order is refused with "金额不符".
    void RefuseAmountOnce(const QString &orderId);
    // The next parcel sent, of whatever order, is refused with "金额不符".
    void RefuseNextAmount();
    // Whether the next parcel of the order will be refused for its amount.
    bool WillRefuseAmount(const QString &orderId) const;
    // The next waybill number it hands out.
    QString NextWaybill() const;

    FakeApiReply MerchantList(const QJsonObject &params);
    FakeApiReply PlatformList(const QJsonObject &params);
    FakeApiReply Add(const QJsonObject &params);
    FakeApiReply Delete(const QJsonObject &params);
    FakeApiReply WaybillCodes(const QJsonObject &params);
    FakeApiReply SendParcel(const QJsonObject &params);
    FakeApiReply CustomerCode(const QJsonObject &params);

private:
    int MerchantIndex(int logisticsId) const;
    const QJsonObject *PlatformCompany(int id) const;

    QList<QJsonObject> m_merchant;
    QList<QJsonObject> m_platform;
    QMap<QString, QJsonObject> m_parcels;
    QSet<QString> m_refuseAmount;
    QSet<int> m_deletedAlready;
    bool m_refuseNext = false;
    qint64 m_nextWaybill = 0;
};

} // namespace test
} // namespace Zentrova
