#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/request/ShopInfoItem.h"

#include <QDate>
#include <QList>
#include <QMap>

namespace Zentrova {
namespace network {
namespace request {

// The shop figures of one day for the dashboard. The dashboard sets the date
// and reads the figures after finished(); a failed run keeps the last figures.
class ZVGetShopInfo : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVGetShopInfo(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QDate requestDate;
    // Figures by group, groups in ascending order, each group in reply order.
    QMap<QString, QList<ShopInfoItem>> shopInfo;

signals:
    void finished();

private:
    void FillFigures(const QVariantList &figures);
};

} // namespace request
} // namespace network
} // namespace Zentrova
