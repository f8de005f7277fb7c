#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/request/ZekRequestBase.h"
#include "common/network/request/JsonObjectText.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

class AwbCreateFactory;

// Ships a batch of orders, one SetOrder at a time, under one logistics
// company; after each success the waybill moves on by the template's rule.
// Every run ends with one OutStorageFinished, emitted before the waybill
// moves on, so a receiver connected directly reads what the order shipped with.
class IZekOutStorage : public ZekRequestBase
{
    Q_OBJECT

public:
    // Order states the runs end in.
    enum State { Shipped = 1, ShippedBefore = 2, OrderDeleted = 3, Failed = 4,
                 OverseasFailed = 13, OverseasShippedBefore = 14 };

    explicit IZekOutStorage(QObject *parent = nullptr);
    ~IZekOutStorage() override;

    // The class of the merchant's user type (0, 2, 5, 911); null for others.
    static std::unique_ptr<IZekOutStorage> ForUserType(int userType);
    // The state of a platform error code: shipped before, deleted or failed.
    static int StateOfCode(qint64 code);
    // False for an empty reply, no JSON or no object.
    static bool ParseReply(const QByteArray &body, QVariantMap &reply);
    // The code and "zh_desc" of the reply's error object; false without one.
    static bool ReadError(const QVariantMap &reply, qint64 &code, QString &reason);

    virtual void SetLogistics(int logisticsId, const QString &waybill);
    // Takes the row's own waybill and company when it has one, then starts.
    virtual void SetOrder(const ORDER_LIST_STRUCT &order) = 0;
    virtual void NormalizeWaybill();
    virtual QString ResponseKey() const = 0;
    // No rule for an empty name, no company, 1274 and 2087, or when one exists.
    virtual void PrepareWaybillRule(const QString &templateName);
    // The rule PrepareWaybillRule would make; null where it makes none.
    static QSharedPointer<AwbCreateFactory> MakeWaybillRule(int logisticsId, const QString &templateName);
    // A rule made once for a run that sends each order with a request of its own.
    void SetWaybillRule(const QSharedPointer<AwbCreateFactory> &rule);
    virtual QString GetWaybill() const;
    virtual QDateTime GetOutStorageTime() const;
    virtual int GetLogisticsId() const;

    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    void OutStorageFinished(qint64 orderId, int nState, QString errorMsg);

protected:
    // What the order rows all share: the order and a waybill of its own.
    virtual void TakeOrder(const ORDER_LIST_STRUCT &order);
    // The four-member parameter JSON with a new trade number.
    QByteArray ShipmentJson() const;
    // The same with the send type and the parcel count (QSB and QSAL).
    QByteArray ParcelJson(int sendType, int packageNum) const;
    // The state of a code that ends the run; code 70 goes on as a success.
    virtual int FailureState(qint64 code) const;
    virtual bool IsStillShipping(qint64 code) const;
    virtual int ParseFailureState() const;
    virtual QString ParseFailureText() const;
    virtual QString ParseFailureLog(const QByteArray &body) const;

    QSharedPointer<AwbCreateFactory> m_waybillRule;
    qint64 m_orderId = 0;
    int m_logisticsId = 0;
    QString m_waybill;
    QDateTime m_outStorageTime;
    qint16 m_userType = 0;
    mutable qint64 m_tradeNo = 0;

private:
    network::request::JsonObjectText ShipmentText() const;
};

} // namespace trade
} // namespace Zentrova
