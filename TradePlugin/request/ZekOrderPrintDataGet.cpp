/*
 * Fetches the print data of one order and keeps it for the caller. The order number must be set
 * before every run, because it is reset to 0 after success and failure alike, while the print data
 * stays readable until the next reply arrives.
 */
#include "TradePlugin/request/ZekOrderPrintDataGet.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

ZekOrderPrintDataGet::ZekOrderPrintDataGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekOrderPrintDataGet::SetOrderId(qint64 orderId)
{
    m_orderId = orderId;
}

qint64 ZekOrderPrintDataGet::GetOrderId() const
{
    return m_orderId;
}

QVariant ZekOrderPrintDataGet::GetPrintData() const
{
    return m_printData;
}

void ZekOrderPrintDataGet::AfterResult()
{
    m_orderId = 0;
}

QByteArray ZekOrderPrintDataGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.print.data.get");
}

QByteArray ZekOrderPrintDataGet::GetParamJson() const
{
    return network::request::JsonObjectText().Add(QStringLiteral("order_id"), QString::number(m_orderId)).Utf8();
}

QString ZekOrderPrintDataGet::GetResponseKey() const
{
    return QStringLiteral("order_printdata_response");
}

bool ZekOrderPrintDataGet::RequstResult(network::http::HTTP_RETURN_STATE,
                                        const network::http::HTTP_RETURN_RESULT &result)
{
    // Reading has to come first: its failure log names the order number, which AfterResult() sets
    // to 0.
    const bool ok = ReadPrintData(result);
    AfterResult();
    return ok;
}

bool ZekOrderPrintDataGet::ReadPrintData(const network::http::HTTP_RETURN_RESULT &result)
{
    m_printData.clear();
    QVariant json;
    if (!CheckResultError(result, json)) {
        ZLOG_ERROR("trade", tr("订单%1获取打印数据失败").arg(m_orderId));
        return false;
    }
    // The key comes from a virtual method, so a derived request can read another reply member. If
    // a level is absent, the data is an invalid QVariant and the run still returns true.
    m_printData = json.toMap().value(GetResponseKey()).toMap().value(QStringLiteral("order_printdata"));
    return true;
}

} // namespace trade
} // namespace Zentrova
