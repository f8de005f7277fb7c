/*
 * Turns each CSV record of an SKU number and a stock count into one synchronous request.
 * CheckFieldValue judges a single cell, IsRecordComplete demands both values, and SendUpdate
 * converts them to numbers without looking at the outcome, so it depends on both checks having
 * passed before.
 */
#include "WarePlugin/csvimport/WareCSVStockImport.h"

#include "WarePlugin/request/ZekSkuStockUpdate.h"

#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

const char kStockSkuId[] = "sku_id";
const char kStockQuantity[] = "quantity";

} // namespace

WareCSVStockImport::WareCSVStockImport(QObject *parent)
    : WareCSVOnlineUpdateImport({tr("SKU编号"), tr("库存")}, {kStockSkuId, kStockQuantity}, QStringLiteral("StockNum"),
                                parent)
{
}

bool WareCSVStockImport::CheckFieldValue(const QString &title, const QString &value, QString &error)
{
    error.clear();
    // A blank cell gives false with an empty error, which sets it apart from an invalid one.
    if (title.isEmpty() || value.isEmpty())
        return false;
    const bool invalid = (title == tr("SKU编号") && !IsIdText(value))
                         || (title.contains(tr("库存")) && !IsStockText(value));
    if (invalid)
        error = InvalidValueText(title);
    return !invalid;
}

// Digits that fit an int: a larger stock would go out as 0 and empty the SKU online.
bool WareCSVStockImport::IsStockText(const QString &value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool fits = false;
    value.toInt(&fits);
    // Both tests are needed: "-5" converts but is not all digits, while "3000000000" is all digits
    // but overflows an int.
    return fits && digits.match(value).hasMatch();
}

bool WareCSVStockImport::IsRecordComplete(const QVariantMap &record) const
{
    return record.size() == m_fieldMap.size() && record.contains(kStockSkuId) && record.contains(kStockQuantity);
}

QString WareCSVStockImport::IncompleteText() const
{
    return tr("数据全部无效或为空！");
}

bool WareCSVStockImport::SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange,
                                    QString &error)
{
    request::ZekSkuStockUpdate update;
    update.skuId = record.value(kStockSkuId).toLongLong();
    update.quantity = record.value(kStockQuantity).toInt();
    if (update.StartSyncRequest(kRequestTimeoutMs, exchange))
        return true;
    // One arg call fills both places, so a "%2" inside the SKU text is not replaced by the error
    // message.
    error = tr("SKU编号%1更新库存失败——%2").arg(record.value(kStockSkuId).toString(), update.GetErrorMsg());
    return false;
}

} // namespace ware
} // namespace Zentrova
