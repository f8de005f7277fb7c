/*
 * Searches order numbers page by page. The setters fill the page, states and time range,
 * GetParamJson turns them into parameters, and RequstResult adds the new numbers of each reply to
 * one list and judges whether more pages are needed. That list lives across runs until
 * BeforeRequest empties it.
 */
#include "TradePlugin/request/ZekSearchOrder.h"

#include "TradePlugin/request/OrderSearchPages.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

// Index n names the bit of value 1 << n, so the order has to follow StateBit: index 3 belongs to
// 8, WaitGoodsReceiveConfirm.
const char *const kStateNames[] = {"WAIT_SELLER_STOCK_OUT",        "SEND_TO_DISTRIBUTION_CENER",
                                   "DISTRIBUTION_CENTER_RECEIVED", "WAIT_GOODS_RECEIVE_CONFIRM",
                                   "RECEIPTS_CONFIRM",             "FINISHED_L",
                                   "TRADE_CANCELED",               "LOCKED",
                                   "WAIT_SELLER_DELIVERY"};

} // namespace

ZekSearchOrder::ZekSearchOrder(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekSearchOrder::SetPage(int page)
{
    m_page = page;
}

void ZekSearchOrder::SetPageSize(int pageSize)
{
    m_pageSize = pageSize;
}

void ZekSearchOrder::SetOrderStates(int states)
{
    m_orderStates = states;
}

void ZekSearchOrder::SetDateRange(const QDateTime &start, const QDateTime &end)
{
    m_startTime = start;
    m_endTime = end;
    m_dateRangeOn = true;
}

QList<qint64> ZekSearchOrder::GetOrderIds() const
{
    return m_orderIds;
}

int ZekSearchOrder::GetOrderTotal() const
{
    return m_orderTotal;
}

bool ZekSearchOrder::IsAllFetched() const
{
    return m_allFetched;
}

QStringList ZekSearchOrder::StateNames(int states)
{
    QStringList names;
    // States 257 is 1 + 256 and gives the first and the last name. Bits beyond the table are
    // ignored, and 0 gives an empty list.
    for (int bit = 0; bit < int(sizeof(kStateNames) / sizeof(kStateNames[0])); ++bit) {
        if (states & (1 << bit))
            names << QLatin1String(kStateNames[bit]);
    }
    return names;
}

void ZekSearchOrder::BeforeRequest()
{
    // Only the numbers start afresh; the page, states and range stay as set.
    m_orderIds.clear();
}

QByteArray ZekSearchOrder::GetMethod() const
{
    return QByteArrayLiteral("zeltro.order.search");
}

QByteArray ZekSearchOrder::GetParamJson() const
{
    network::request::JsonObjectText json;
    json.Add(QStringLiteral("page"), QString::number(m_page))
        .Add(QStringLiteral("page_size"), QString::number(m_pageSize))
        .Add(QStringLiteral("order_state"), StateNames(m_orderStates).join(QLatin1Char(',')))
        .Add(QStringLiteral("optional_fields"), "order_id")
        .Add(QStringLiteral("dateType"), "1");
    if (m_dateRangeOn)
        json.Add(QStringLiteral("start_date"), SearchTimeText(m_startTime))
            .Add(QStringLiteral("end_date"), SearchTimeText(m_endTime));
    return json.Utf8();
}

bool ZekSearchOrder::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    // A failed page leaves the numbers, the total and the fetched flag as the page before left
    // them.
    if (!CheckResultError(result, json)) {
        ZLOG_ERROR("trade", tr("查询订单信息失败"));
        return false;
    }
    const QVariant search = ValueAt(json, {"order_search_response", "order_search"});
    // A missing total reads as 0.
    m_orderTotal = search.toMap().value(QStringLiteral("order_total")).toInt();
    const int newIds = AppendNewOrderIds(search, m_orderIds);
    // Judged from the numbers collected over the pages so far, the reported total and how many
    // this page added.
    m_allFetched = AllOrderIdsFetched(m_orderIds.size(), m_orderTotal, newIds);
    return true;
}

} // namespace trade
} // namespace Zentrova
