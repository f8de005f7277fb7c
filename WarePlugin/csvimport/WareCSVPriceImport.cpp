/*
 * Sends one price update per CSV record, for a SKU id with its price and an optional market price.
 * CheckFieldValue filters the fields, IsRecordComplete insists on the two required ones, and
 * SendUpdate relies on both, reading the values by the same keys the constructor pairs with the
 * titles.
 */
#include "WarePlugin/csvimport/WareCSVPriceImport.h"

#include "WarePlugin/request/ZekWareSkuPriceUpdate.h"

#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

const char kPriceSkuId[] = "sku_id";
const char kPriceValue[] = "price";
const char kPriceMarketPrice[] = "market_price";

} // namespace

WareCSVPriceImport::WareCSVPriceImport(QObject *parent)
    : WareCSVOnlineUpdateImport({tr("*SKU编号"), tr("*sku岚港价"), tr("市场价")}, {kPriceSkuId, kPriceValue, kPriceMarketPrice},
                                QStringLiteral("Price"), parent)
{
}

// The ids are checked as the stock update checks its own: a text that is no
// id would go out as SKU 0.
bool WareCSVPriceImport::CheckFieldValue(const QString &title, const QString &value, QString &error)
{
    error.clear();
    if (title.isEmpty() || value.isEmpty()) {
        error = tr("%1字段的值为空！").arg(title);
        return false;
    }
    // 市场价 has no rule of its own here; it only has to be non-empty.
    const bool invalid = (title.contains(tr("sku岚港价")) && !IsPriceText(value))
                         || (title == tr("*SKU编号") && !IsIdText(value));
    if (invalid)
        error = InvalidValueText(title);
    return !invalid;
}

// At most nine integer digits and two decimals, above zero.
bool WareCSVPriceImport::IsPriceText(const QString &value)
{
    static const QRegularExpression price(QStringLiteral("^(([1-9][0-9]{0,8})|0)?(\\.[0-9]{0,2})?$"));
    // Each part of the pattern is optional, so "." and "0.00" match too; the comparison with zero
    // refuses them, while ".5" passes.
    return price.match(value).hasMatch() && value.toDouble() > 0;
}

bool WareCSVPriceImport::IsRecordComplete(const QVariantMap &record) const
{
    // The size is not compared with the field map, because a record without a market price is
    // complete.
    return record.contains(kPriceSkuId) && record.contains(kPriceValue);
}

QString WareCSVPriceImport::IncompleteText() const
{
    return tr("部分或全部数据无效或为空，请检查导入文件！");
}

bool WareCSVPriceImport::SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange,
                                    QString &error)
{
    request::ZekWareSkuPriceUpdate update;
    update.skuId = record.value(kPriceSkuId).toLongLong();
    update.price = record.value(kPriceValue).toString();
    // A missing key gives an empty text, so the request is sent without a market price value.
    update.marketPrice = record.value(kPriceMarketPrice).toString();
    if (update.StartSyncRequest(kRequestTimeoutMs, exchange))
        return true;
    error = tr("SKU编号%1更新价格失败——%2").arg(record.value(kPriceSkuId).toString(), update.GetErrorMsg());
    return false;
}

} // namespace ware
} // namespace Zentrova
