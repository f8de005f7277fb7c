#pragma once

#include "WarePlugin/csvimport/WareCSVOnlineUpdateImport.h"

namespace Zentrova {
namespace ware {

// Sets the price, and the market price where one is given, of online SKUs
// from a CSV file of *SKU编号, *sku岚港价 and 市场价, one request per record.
class WareCSVPriceImport : public WareCSVOnlineUpdateImport
{
    Q_OBJECT

public:
    explicit WareCSVPriceImport(QObject *parent = nullptr);

    bool CheckFieldValue(const QString &title, const QString &value, QString &error) override;

protected:
    bool IsRecordComplete(const QVariantMap &record) const override;
    QString IncompleteText() const override;
    bool SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange, QString &error) override;

private:
    static bool IsPriceText(const QString &value);
};

} // namespace ware
} // namespace Zentrova
