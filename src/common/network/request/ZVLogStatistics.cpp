#include "common/network/request/ZVLogStatistics.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonText.h"
#include "common/utils/HubnestHelp.h"

#include <QStringList>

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
    QStringList items;
    for (const LogStatisticsItem &item : m_items)
        items.append(ItemJson(item));
    return QStringLiteral("{\"assistId\":\"%1\",\"logStatistics\":[%2]}")
        .arg(JsonEscaped(m_uuid), items.join(QLatin1Char(',')))
        .toUtf8();
}

QString ZVLogStatistics::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetPlatformUrl();
}

QString ZVLogStatistics::ItemJson(const LogStatisticsItem &item)
{
    QStringList members;
    for (auto it = item.cbegin(); it != item.cend(); ++it)
        members.append(QStringLiteral("\"%1\":%2").arg(JsonEscaped(it.key())).arg(it.value()));
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace request
} // namespace network
} // namespace Zentrova
