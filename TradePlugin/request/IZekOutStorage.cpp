/*
 * Ships orders one after another and carries the company and waybill from each to the next.
 * SetLogistics stores both, PrepareWaybillRule needs that company to decide on a rule, and
 * TakeOrder lets a row bring its own. The request text is built from these members; RequstResult
 * then reads the reply, emits OutStorageFinished and, after a success, calls NormalizeWaybill for
 * the next number. Subclasses supply the reply key and may replace the failure states and texts.
 */
#include "TradePlugin/request/IZekOutStorage.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/request/ZekOverseasDelivery.h"
#include "TradePlugin/request/ZekQsaOutStorage.h"
#include "TradePlugin/request/ZekQsalOutStorage.h"
#include "TradePlugin/request/ZekQsbOutStorage.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

const int kNoCompany = 0;
const int kMakersDelivery = 1274;
const int kPlatformExpress = 2087;
const qint64 kStillShipping = 70;

} // namespace

IZekOutStorage::IZekOutStorage(QObject *parent)
    : ZekRequestBase(parent)
    , m_userType(static_cast<qint16>(GetUserType()))
{
}

IZekOutStorage::~IZekOutStorage() = default;

std::unique_ptr<IZekOutStorage> IZekOutStorage::ForUserType(int userType)
{
    switch (userType) {
    case 0:
        return std::make_unique<ZekQsaOutStorage>();
    case 2:
        return std::make_unique<ZekQsbOutStorage>();
    case 5:
        return std::make_unique<ZekQsalOutStorage>();
    case 911:
        return std::make_unique<ZekOverseasDelivery>();
    default:
        return nullptr;
    }
}

// 10400001 gives ShippedBefore, 10400007 and 10400008 give OrderDeleted, and any other code, 0
// included, gives Failed.
int IZekOutStorage::StateOfCode(qint64 code)
{
    if (code == 10400001)
        return ShippedBefore;
    if (code == 10400007 || code == 10400008)
        return OrderDeleted;
    return Failed;
}

bool IZekOutStorage::ParseReply(const QByteArray &body, QVariantMap &reply)
{
    // Parse works on a copy, so the body is still as received when RequstResult logs it.
    QByteArray text = body;
    QVariant parsed;
    utils::QxJsonParser parser;
    if (body.isEmpty() || !parser.Parse(text, parsed, true) || parsed.type() != QVariant::Map)
        return false;
    reply = parsed.toMap();
    return true;
}

bool IZekOutStorage::ReadError(const QVariantMap &reply, qint64 &code, QString &reason)
{
    const auto error = reply.constFind(QStringLiteral("error_response"));
    if (error == reply.constEnd())
        return false;
    // An error_response that is no object becomes an empty map: code 0 and an empty reason, still
    // reported as an error.
    const QVariantMap answer = error.value().toMap();
    code = answer.value(QStringLiteral("code")).toLongLong();
    reason = answer.value(QStringLiteral("zh_desc")).toString();
    return true;
}

void IZekOutStorage::SetLogistics(int logisticsId, const QString &waybill)
{
    m_logisticsId = logisticsId;
    m_waybill = waybill;
}

void IZekOutStorage::TakeOrder(const ORDER_LIST_STRUCT &order)
{
    m_orderId = order.order_id;
    // A row without a waybill leaves the batch's company and number in place. One that has a
    // waybill replaces both, and NormalizeWaybill goes on from there.
    if (!order.awb_no.isEmpty()) {
        m_logisticsId = order.logisticsid;
        m_waybill = order.awb_no;
    }
}

// Companies 0 and 1274 carry no number, so it is cleared. With a rule, the waybill is replaced by
// what CreateAwb makes from the current one; without a rule it stays as it is.
void IZekOutStorage::NormalizeWaybill()
{
    if (m_logisticsId == kNoCompany || m_logisticsId == kMakersDelivery)
        m_waybill.clear();
    else if (m_waybillRule)
        m_waybill = m_waybillRule->CreateAwb(m_waybill);
}

void IZekOutStorage::PrepareWaybillRule(const QString &templateName)
{
    // A rule set earlier through SetWaybillRule wins, and the template name then has no effect.
    if (!m_waybillRule)
        m_waybillRule = MakeWaybillRule(m_logisticsId, templateName);
}

QSharedPointer<AwbCreateFactory> IZekOutStorage::MakeWaybillRule(int logisticsId, const QString &templateName)
{
    if (templateName.isEmpty() || logisticsId == kNoCompany || logisticsId == kMakersDelivery
        || logisticsId == kPlatformExpress)
        return QSharedPointer<AwbCreateFactory>();
    return QSharedPointer<AwbCreateFactory>::create(templateName);
}

void IZekOutStorage::SetWaybillRule(const QSharedPointer<AwbCreateFactory> &rule)
{
    m_waybillRule = rule;
}

QString IZekOutStorage::GetWaybill() const
{
    return m_waybill;
}

QDateTime IZekOutStorage::GetOutStorageTime() const
{
    return m_outStorageTime;
}

int IZekOutStorage::GetLogisticsId() const
{
    return m_logisticsId;
}

// Stores the next trade number in the mutable m_tradeNo, so build the text once per request.
// ParcelJson adds its two members behind these four.
network::request::JsonObjectText IZekOutStorage::ShipmentText() const
{
    m_tradeNo = NextTradeNumber();
    network::request::JsonObjectText json;
    json.Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .Add(QStringLiteral("logistics_id"), QString::number(m_logisticsId))
        .Add(QStringLiteral("waybill"), m_waybill)
        .Add(QStringLiteral("trade_no"), QString::number(m_tradeNo));
    return json;
}

QByteArray IZekOutStorage::ShipmentJson() const
{
    return ShipmentText().Utf8();
}

QByteArray IZekOutStorage::ParcelJson(int sendType, int packageNum) const
{
    return ShipmentText()
        .Add(QStringLiteral("send_type"), QString::number(sendType))
        .Add(QStringLiteral("package_num"), QString::number(packageNum))
        .Utf8();
}

int IZekOutStorage::FailureState(qint64 code) const
{
    return StateOfCode(code);
}

bool IZekOutStorage::IsStillShipping(qint64 code) const
{
    return code == kStillShipping;
}

int IZekOutStorage::ParseFailureState() const
{
    return Failed;
}

QString IZekOutStorage::ParseFailureText() const
{
    return QStringLiteral("出库失败");
}

QString IZekOutStorage::ParseFailureLog(const QByteArray &body) const
{
    return QStringLiteral("OutStorage RequstResult json parse failed! %1").arg(BodyForLog(body));
}

bool IZekOutStorage::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariantMap reply;
    if (!ParseReply(result.body, reply)) {
        ZLOG_ERROR("trade", ParseFailureLog(result.body));
        emit OutStorageFinished(m_orderId, ParseFailureState(), ParseFailureText());
        return false;
    }
    qint64 code = 0;
    QString reason;
    if (ReadError(reply, code, reason)) {
        // Code 70 skips this block, is logged below and then takes the success path: the run ends
        // as Shipped and the waybill moves on.
        if (!IsStillShipping(code)) {
            // The reason goes in last, so a %1 in the platform's text is not taken for a
            // placeholder.
            ZLOG_ERROR("trade", QStringLiteral("订单%1出库失败，code:%2,原因%3").arg(m_orderId).arg(code).arg(reason));
            emit OutStorageFinished(m_orderId, FailureState(code), reason);
            return false;
        }
        ZLOG_ERROR("trade", QStringLiteral("订单%1出库中，code:%2,原因%3").arg(m_orderId).arg(code).arg(reason));
    }
    const QVariant modified = ValueAt(reply, {ResponseKey().toUtf8().constData(), "modified"});
    // Set before the signal so that a directly connected receiver can read it. Text that does not
    // match the format, an empty one included, gives an invalid QDateTime.
    m_outStorageTime = QDateTime::fromString(modified.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    emit OutStorageFinished(m_orderId, Shipped, QString());
    NormalizeWaybill();
    return true;
}

} // namespace trade
} // namespace Zentrova
