/*
 * Downloads one order and keeps the order info of the reply for the caller to fetch, since no
 * signal is emitted here. The order number has to be set before the run, while the state filter
 * already has a value from the constructor. Both go into the request's JSON next to a fixed field
 * list.
 */
#include "TradePlugin/request/ZekOrderDownload.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

ZekOrderDownload::ZekOrderDownload(QObject *parent)
    : ZekRequestBase(parent)
    , m_optionalFields(QStringLiteral(
          "order_id,vender_id,pay_type,order_total_price,order_payment,order_seller_price,freight_price,"
          "seller_discount,order_state,order_state_remark,delivery_type,invoice_info,pin,order_remark,"
          "order_start_time,order_end_time,return_order,consignee_info,item_info_list,coupon_detail_list,"
          "vender_remark,logistics_id,waybill,order_type,store_order"))
    , m_orderState(QStringLiteral("WAIT_SELLER_STOCK_OUT"))
{
}

void ZekOrderDownload::SetOrderId(qint64 orderId)
{
    m_orderId = orderId;
}

void ZekOrderDownload::SetOrderState(const QString &state)
{
    m_orderState = state;
}

QVariant ZekOrderDownload::GetOrderInfo() const
{
    return m_orderInfo;
}

QByteArray ZekOrderDownload::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.get");
}

QByteArray ZekOrderDownload::GetParamJson() const
{
    return network::request::JsonObjectText()
        .Add(QStringLiteral("order_id"), QString::number(m_orderId))
        .Add(QStringLiteral("order_state"), m_orderState)
        .Blank()
        .Add(QStringLiteral("optional_fields"), m_optionalFields)
        .Utf8();
}

bool ZekOrderDownload::RequstResult(network::http::HTTP_RETURN_STATE,
                                    const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared before the check, so after a failed run GetOrderInfo() does not return the previous
    // order.
    m_orderInfo.clear();
    QVariant json;
    if (!CheckResultError(result, json)) {
        ZLOG_ERROR("trade", tr("订单%1 下载失败！%2").arg(m_orderId).arg(ReplyForLog(result.body)));
        return false;
    }
    // The run counts as successful whatever this path holds, so a caller has to look at
    // GetOrderInfo() too before treating the order as found.
    m_orderInfo = ValueAt(json, {"order_get_response", "order", "orderInfo"});
    return true;
}

} // namespace trade
} // namespace Zentrova
