/*
 * Sends a list of feature counts together with the client identifier, which is read once in the
 * constructor. SetStatistics replaces the whole list, and GetParamJson turns it into one array
 * with an object for each item. With no items the array is sent empty.
 */
#include "common/network/request/ZVLogStatistics.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonArrayText.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace network {
namespace request {

ZVLogStatistics::ZVLogStatistics(QObject *parent)
    : ZekServerRequestImpl(parent)
    , m_uuid(utils::HubnestHelp::Instance()->GetUUID())
{
}

void ZVLogStatistics::SetStatistics(const QList<LogStatisticsItem> &items)
{
    m_items = items;
}

QByteArray ZVLogStatistics::GetMethod() const
{
    return QByteArrayLiteral("zentrova.log.statistics");
}

QByteArray ZVLogStatistics::GetParamJson() const
{
    JsonArrayText items;
    for (const LogStatisticsItem &item : m_items)
        items.Append(ItemJson(item));
    return JsonObjectText().Add(QStringLiteral("assistId"), m_uuid).Add(QStringLiteral("logStatistics"), items).Utf8();
}

QString ZVLogStatistics::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetPlatformUrl();
}

// QMap iterates in key order, so members come out as categoryId, operationId, times, however the
// item was filled.
JsonObjectText ZVLogStatistics::ItemJson(const LogStatisticsItem &item)
{
    JsonObjectText members;
    for (auto it = item.cbegin(); it != item.cend(); ++it)
        members.Add(it.key(), it.value());
    return members;
}

} // namespace request
} // namespace network
} // namespace Zentrova
