#pragma once

#include "WarePlugin/csvimport/WareCSVOnlineUpdateImport.h"

namespace Zentrova {
namespace ware {

// Sets the item numbers (货号) of online goods from a CSV file of 商品编号
// and 货号, one request per record; a changed item stored locally gets the
// new number too, without telling the goods list.
class WareCSVItemNumberImport : public WareCSVOnlineUpdateImport
{
    Q_OBJECT

public:
    explicit WareCSVItemNumberImport(QObject *parent = nullptr);

    bool CheckFieldValue(const QString &title, const QString &value, QString &error) override;

protected:
    bool IsRecordComplete(const QVariantMap &record) const override;
    QString IncompleteText() const override;
    bool SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange, QString &error) override;

private:
    // What the local copy fails at only reaches a debug line.
    static void UpdateLocalWare(const QString &wareId, const QString &itemNum);
};

} // namespace ware
} // namespace Zentrova
