#pragma once

#include "common/network/request/JsonObjectText.h"
#include "common/network/request/ZekServerRequestImpl.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace network {
namespace request {

// One counted use of a feature: "categoryId", "operationId" and "times".
typedef QMap<QString, int> LogStatisticsItem;

// Reports uses of features. The client identifier is the one of the moment the
// request is made; the reply is not examined.
class ZVLogStatistics : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVLogStatistics(QObject *parent = nullptr);

    void SetStatistics(const QList<LogStatisticsItem> &items);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;

private:
    static JsonObjectText ItemJson(const LogStatisticsItem &item);

    QString m_uuid;
    QList<LogStatisticsItem> m_items;
};

} // namespace request
} // namespace network
} // namespace Zentrova
