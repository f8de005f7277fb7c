#pragma once

#include "WarePlugin/csvimport/WareCSVOnlineUpdateImport.h"

namespace Zentrova {
namespace ware {

// Sets the stock of online SKUs from a CSV file of SKU编号 and 库存, one
// request per record.
class WareCSVStockImport : public WareCSVOnlineUpdateImport
{
    Q_OBJECT

public:
    explicit WareCSVStockImport(QObject *parent = nullptr);

    bool CheckFieldValue(const QString &title, const QString &value, QString &error) override;

protected:
    bool IsRecordComplete(const QVariantMap &record) const override;
    QString IncompleteText() const override;
    bool SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange, QString &error) override;

private:
    static bool IsStockText(const QString &value);
};

} // namespace ware
} // namespace Zentrova
