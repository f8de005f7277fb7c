/*
 * Collects order numbers from a time window, one page per run, and passes them on to the download
 * queue in the database. Mode and window are set first and decide which of two requests is built.
 * Each readable reply adds its new numbers to the collected list, queues those not yet written,
 * and then either ends the search or moves on to the next page. The list, its queued count, the
 * page and the done flag carry over from run to run until BeforeRequest() resets them.
 */
#include "TradePlugin/request/ZekOrderIncrementSearch.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/OrderSearchPages.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

const int kFullPageSize = 40;
const int kIncrementPageSize = 5;

// Gives 0 while there is no current user, and the request then carries "0" as its venderId.
qint64 CurrentVenderId()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetVenderId() : 0;
}

} // namespace

ZekOrderIncrementSearch::ZekOrderIncrementSearch(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekOrderIncrementSearch::SetMode(int mode)
{
    m_mode = mode;
}

void ZekOrderIncrementSearch::SetTimeWindow(const QDateTime &start, const QDateTime &end)
{
    m_startTime = start;
    m_endTime = end;
}

bool ZekOrderIncrementSearch::IsDone() const
{
    return m_done;
}

int ZekOrderIncrementSearch::GetPage() const
{
    return m_page;
}

QDateTime ZekOrderIncrementSearch::GetEndTime() const
{
    return m_endTime;
}

// The swap hands the list over without copying it. The queued count indexes into that list and
// must go back to 0 with it, or numbers collected later would pass for already written. Page and
// done flag stay as they are.
void ZekOrderIncrementSearch::TakeOrderIds(QList<qint64> &ids)
{
    ids.clear();
    ids.swap(m_orderIds);
    m_queued = 0;
}

// Starts a search from the beginning. Called between two pages of one search, it would send the
// paging back to page 1 and drop the numbers collected so far.
void ZekOrderIncrementSearch::BeforeRequest()
{
    m_page = 1;
    m_orderIds.clear();
    m_queued = 0;
    m_done = false;
}

QByteArray ZekOrderIncrementSearch::GetMethod() const
{
    return QByteArrayLiteral("zentrova.incr.order.get");
}

// The flag goes as a bare number, the other numbers as texts.
QByteArray ZekOrderIncrementSearch::GetParamJson() const
{
    // Any mode other than 0 counts as the full search.
    const bool full = m_mode != 0;
    network::request::JsonObjectText json;
    if (full)
        json.Add(QStringLiteral("optional_fields"), "order_id")
            .Add(QStringLiteral("end_time"), SearchTimeText(m_endTime));
    else
        json.Add(QStringLiteral("optional_fields"), "order_id,modified,order_start_time");
    // The increment request is fixed to page 1 with 5 rows and has no end time; the full one
    // follows m_page with 40 rows a page.
    json.Add(QStringLiteral("page"), QString::number(full ? m_page : 1))
        .Add(QStringLiteral("page_size"), QString::number(full ? kFullPageSize : kIncrementPageSize))
        .Add(QStringLiteral("order_state"), "WAIT_SELLER_STOCK_OUT")
        .Add(QStringLiteral("start_time"), SearchTimeText(m_startTime))
        .Add(QStringLiteral("venderId"), QString::number(CurrentVenderId()))
        .Add(QStringLiteral("flag"), full ? 1 : 0);
    return json.Utf8();
}

QString ZekOrderIncrementSearch::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetServerUrl();
}

QByteArray ZekOrderIncrementSearch::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZekOrderIncrementSearch::RequstResult(network::http::HTTP_RETURN_STATE,
                                           const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json) || !ReadPage(json)) {
        ZLOG_ERROR("trade", QStringLiteral("OrderIncrementSearch API request failed!"));
        return false;
    }
    return true;
}

bool ZekOrderIncrementSearch::ReadPage(const QVariant &json)
{
    const QVariant search = m_mode == 0 ? ValueAt(json, {"search_increment_order"})
                                        : ValueAt(json, {"order_search_response", "order_search"});
    // Leaving here keeps the page and the done flag unchanged, so the next run asks for the same
    // page again.
    if (search.type() != QVariant::Map)
        return false;
    const int newIds = AppendNewOrderIds(search, m_orderIds);
    QueueOrderIds();
    const qint64 total = search.toMap().value(QStringLiteral("order_total")).toUInt();
    m_done = m_mode == 0 || AllOrderIdsFetched(m_orderIds.size(), total, newIds);
    // GetPage() therefore names the page to ask for next while the search goes on, and the last
    // page read once it is done.
    if (!m_done)
        ++m_page;
    return true;
}

// Writing the whole list after every page made a long search quadratic: 51 000
// rows for 2 000 orders in pages of 40.
void ZekOrderIncrementSearch::QueueOrderIds()
{
    if (m_queued >= m_orderIds.size())
        return;
    // Only the unwritten tail is sent: with 80 numbers held and 40 queued, mid(40) gives the last
    // 40. If that write fails the count stays at 40, and after another page of 40 new numbers the
    // next call sends 80. A failed write is logged but does not fail the run.
    if (database::TradeDatabaseMgr::Instance()->GetTradeDb()->AddToDownloadQueue(m_orderIds.mid(m_queued)))
        m_queued = m_orderIds.size();
    else
        ZLOG_ERROR("trade", QStringLiteral("OrderIncrementSearch Request Data Save to DB failed!"));
}

} // namespace trade
} // namespace Zentrova
