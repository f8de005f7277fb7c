/*
 * Answers shipping calls for one shop and records them. Answer decides in a fixed order: a reply
 * set for the order wins, then the check for orders already shipped, and only then does the call
 * succeed and report the change through the callback. The replies and both callbacks persist from
 * call to call, so a test sets them up beforehand and they hold until replaced.
 */
#include "support/FakeShippingService.h"

#include <QDateTime>
#include <QJsonDocument>

namespace Zentrova {
namespace test {

const QByteArray FakeShippingService::QsaOutStorageMethod("zeltro.order.qsa.outstorage");
const QByteArray FakeShippingService::QsbOutStorageMethod("zeltro.order.qsb.outstorage");
const QByteArray FakeShippingService::QsalOutStorageMethod("zeltro.order.qsal.outstorage");
const QByteArray FakeShippingService::OverseasDeliveryMethod("zeltro.overseas.order.qsa.delivery");
const QByteArray FakeShippingService::OverseasOutStorageMethod("zeltro.overseas.order.qsa.outstorage");
const QByteArray FakeShippingService::QsaWaybillUpdateMethod("zeltro.order.qsa.waybill.update");
const QByteArray FakeShippingService::QsbWaybillUpdateMethod("zeltro.order.qsb.waybill.update");
const QByteArray FakeShippingService::QsalWaybillUpdateMethod("zeltro.order.qsal.waybill.update");
const QByteArray FakeShippingService::ShippedBeforeCode("10400001");

QList<QByteArray> FakeShippingService::Methods()
{
    return {QsaOutStorageMethod,      QsbOutStorageMethod,    QsalOutStorageMethod,   OverseasDeliveryMethod,
            OverseasOutStorageMethod, QsaWaybillUpdateMethod, QsbWaybillUpdateMethod, QsalWaybillUpdateMethod};
}

QByteArray FakeShippingService::AnswerKey(const QByteArray &method)
{
    if (method == QsaOutStorageMethod)
        return QByteArrayLiteral("order_qsa_outstorage_response");
    if (method == QsbOutStorageMethod)
        return QByteArrayLiteral("order_qsb_outstorage_response");
    if (method == QsalOutStorageMethod)
        return QByteArrayLiteral("order_qsal_outstorage_response");
    if (method == OverseasDeliveryMethod)
        return QByteArrayLiteral("order_qsa_delivery_response");
    if (method == OverseasOutStorageMethod)
        return QByteArrayLiteral("overseas_order_qsa_outstorage_response");
    // Reached by the three waybill updates and by unknown methods. Answer takes the empty result
    // as the sign to use the key that the updates share.
    return QByteArray();
}

void FakeShippingService::AnswerOrder(qint64 orderId, const FakeApiReply &reply)
{
    m_answers.insert(orderId, reply);
}

void FakeShippingService::FailOrder(qint64 orderId, const QByteArray &code, const QString &description)
{
    AnswerOrder(orderId, FakeApiReply::Error(code, description));
}

void FakeShippingService::OnOrderChange(const OrderChange &change)
{
    // There is one callback at a time, and an empty function switches it off, since Answer tests
    // it before calling.
    m_change = change;
}

void FakeShippingService::SetShippedCheck(const ShippedCheck &check)
{
    m_shipped = check;
}

QList<FakeShippingService::Shipment> FakeShippingService::Shipments() const
{
    return m_shipments;
}

FakeApiReply FakeShippingService::Answer(const QByteArray &method, const QJsonObject &params)
{
    // Recorded before anything is decided, so refused calls show up in Shipments as well.
    m_shipments << Shipment{method, params};
    // The id is expected as a JSON string: "1001" gives 1001, while a JSON number or a missing key
    // gives 0.
    const qint64 orderId = params.value(QStringLiteral("order_id")).toString().toLongLong();
    const auto told = m_answers.constFind(orderId);
    // This returns before the change callback, so an order with a set reply never changes here,
    // even if that reply is a success.
    if (told != m_answers.constEnd())
        return told.value();
    // Only the domestic out-storage methods refuse a shipped order. A waybill update has to pass,
    // as it concerns an order that may well be out already.
    const bool domestic = method == QsaOutStorageMethod || method == QsbOutStorageMethod || method == QsalOutStorageMethod;
    if (domestic && m_shipped && m_shipped(orderId))
        return FakeApiReply::Error(ShippedBeforeCode, QStringLiteral("订单已出库"));
    // Called before the answer is built, so the order already has its new state when the client
    // learns of the success. Missing parameters arrive as empty strings.
    if (m_change)
        m_change(orderId, params.value(QStringLiteral("logistics_id")).toString(),
                 params.value(QStringLiteral("waybill")).toString());
    const QString modified = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QByteArray key = AnswerKey(method).isEmpty() ? QByteArrayLiteral("waybill_update_response")
                                                       : AnswerKey(method);
    // The id goes back as a string, as it came: order 1001 shipped by the first method gives
    // {"order_qsa_outstorage_response":{"modified":"...","order_id":"1001"}}.
    return FakeApiReply::Json(
        QJsonDocument(QJsonObject{{QLatin1String(key), QJsonObject{{"order_id", QString::number(orderId)},
                                                                  {"modified", modified}}}})
            .toJson(QJsonDocument::Compact));
}

} // namespace test
} // namespace Zentrova
