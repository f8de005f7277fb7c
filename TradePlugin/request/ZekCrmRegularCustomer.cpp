#include "TradePlugin/request/ZekCrmRegularCustomer.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace trade {

namespace {

const char kBuyerNotExist[] = "isv.buyer-not-exist:customer_pin";

} // namespace

ZekCrmRegularCustomer::ZekCrmRegularCustomer(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekCrmRegularCustomer::SetCustomerPin(const QByteArray &pin)
{
    m_customerPin = pin;
    m_decided = false;
    m_currentPage = 1;
    m_counted = 0;
}

void ZekCrmRegularCustomer::SetOrderTime(const QDateTime &orderTime)
{
    m_orderTime = orderTime;
}

void ZekCrmRegularCustomer::SetCurrentPage(int page)
{
    m_currentPage = page;
}

bool ZekCrmRegularCustomer::IsRegular() const
{
    return m_regular;
}

bool ZekCrmRegularCustomer::IsDecided() const
{
    return m_decided;
}

// The page stays as the caller set it: going back to the first page on every
// start would ask the first page forever.
void ZekCrmRegularCustomer::BeforeRequest()
{
    m_decided = false;
}

QByteArray ZekCrmRegularCustomer::GetMethod() const
{
    return QByteArrayLiteral("langang.crm.member.search");
}

QByteArray ZekCrmRegularCustomer::GetParamJson() const
{
    return network::request::JsonObjectText()
        .Add(QStringLiteral("customer_pin"), QString::fromUtf8(m_customerPin))
        .Add(QStringLiteral("current_page"), QString::number(m_currentPage))
        .Add(QStringLiteral("page_size"), QString::number(PageSize))
        .Utf8();
}

// A page without members ends the search too: a server whose total counts
// more members than it lists would otherwise be asked forever.
bool ZekCrmRegularCustomer::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json)) {
        if (m_errorCode != QLatin1String(kBuyerNotExist))
            return false;
        Decide(false);
        return true;
    }
    const QVariant found = ValueAt(json, {"langang_crm_member_search_responce", "crm_member_result"});
    const QVariantList members = ValueAt(found, {"crm_members"}).toList();
    for (const QVariant &member : members) {
        if (MatchMember(member.toMap()))
            return true;
    }
    m_counted += members.size();
    if (members.isEmpty() || ValueAt(found, {"total_result"}).toInt() == m_counted)
        Decide(false);
    return true;
}

void ZekCrmRegularCustomer::Decide(bool regular)
{
    m_regular = regular;
    m_decided = true;
}

// A buyer who traded only on the order's own day has just this order.
bool ZekCrmRegularCustomer::MatchMember(const QVariantMap &member)
{
    if (member.value(QStringLiteral("customer_pin")).toString().toUtf8().toLower() != m_customerPin)
        return false;
    const qint64 lastTradeSecs = qint64(member.value(QStringLiteral("last_trade_time")).toULongLong() / 1000);
    const QDate lastTrade = QDateTime::fromSecsSinceEpoch(lastTradeSecs).date();
    const int trades = member.value(QStringLiteral("trade_count")).toInt();
    Decide(lastTrade == m_orderTime.date() ? trades > 1 : trades > 0);
    return true;
}

} // namespace trade
} // namespace Zentrova
