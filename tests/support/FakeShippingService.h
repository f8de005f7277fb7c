#pragma once

#include "support/FakeApiReply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace Zentrova {
namespace test {

// The shipping side of one shop on the fake gateway: the out-storage methods
// of every merchant type, the overseas ones and the waybill updates. Each
// order answers as it was told (success by default); a success keeps the
// order's logistics company and waybill. An order already out of storage
// answers the domestic out-storage with code 10400001, as the marketplace
// does. FakeOrderService routes the calls here, tells it how a shipped order
// changes and which orders are out of storage.
class FakeShippingService
{
public:
    // One call it took: the method and its parameters.
    struct Shipment
    {
        QByteArray method;
        QJsonObject params;
    };
    // What a shipped or updated order becomes: order id, logistics id, waybill.
    typedef std::function<void(qint64, const QString &, const QString &)> OrderChange;
    // Whether the order has left the warehouse.
    typedef std::function<bool(qint64)> ShippedCheck;
    static const QByteArray ShippedBeforeCode;

    static const QByteArray QsaOutStorageMethod;
    static const QByteArray QsbOutStorageMethod;
    static const QByteArray QsalOutStorageMethod;
    static const QByteArray OverseasDeliveryMethod;
    static const QByteArray OverseasOutStorageMethod;
    static const QByteArray QsaWaybillUpdateMethod;
    static const QByteArray QsbWaybillUpdateMethod;
    static const QByteArray QsalWaybillUpdateMethod;

    // The eight methods in the order above.
    static QList<QByteArray> Methods();
    // The answer key of an out-storage or overseas method; empty for updates.
    static QByteArray AnswerKey(const QByteArray &method);

    // Every later call for the order answers with reply, after the reply's delay.
    void AnswerOrder(qint64 orderId, const FakeApiReply &reply);
    // Every later call for the order answers with this error code.
    void FailOrder(qint64 orderId, const QByteArray &code, const QString &description);
    void OnOrderChange(const OrderChange &change);
    void SetShippedCheck(const ShippedCheck &check);
    // Every call it took, oldest first.
    QList<Shipment> Shipments() const;

    FakeApiReply Answer(const QByteArray &method, const QJsonObject &params);

private:
    QHash<qint64, FakeApiReply> m_answers;
    QList<Shipment> m_shipments;
    OrderChange m_change;
    ShippedCheck m_shipped;
};

} // namespace test
} // namespace Zentrova
