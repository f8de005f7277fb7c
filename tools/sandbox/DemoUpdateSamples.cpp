/*
 * Builds three small CSV files from the ids a fake marketplace holds at the moment of the call.
 * Write reads the SKU ids once and hands the same list to the stock and price records, so both
 * files name the same SKUs, while the item number records take goods ids straight from the
 * marketplace. Each record builder returns a header, the good rows and then the bad ones; Write
 * joins them and stores them as GB18030.
 */
#include "DemoUpdateSamples.h"

#include "support/FakeMarketplace.h"
#include "support/Gb18030Text.h"

#include <QDir>

namespace Zentrova {
namespace sandbox {

namespace {

const int kSampleRows = 3;
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString DemoUpdateSamples::Folder(const QString &appDir)
{
    return QDir(appDir).filePath(QStringLiteral("samples"));
}

bool DemoUpdateSamples::Write(const QString &appDir, const test::FakeMarketplace &market)
{
    const QDir folder(Folder(appDir));
    const QList<qint64> skuIds = SkuIds(market);
    // The chain stops at the first failure, so later files are not written while earlier ones
    // stay. join puts line ends only between records, hence the extra one after the last.
    return folder.mkpath(QStringLiteral("."))
           && test::WriteGb18030(folder.filePath(ItemNumberFile()), ItemNumberRecords(market).join(kLineEnd) + kLineEnd)
           && test::WriteGb18030(folder.filePath(StockFile()), StockRecords(skuIds).join(kLineEnd) + kLineEnd)
           && test::WriteGb18030(folder.filePath(PriceFile()), PriceRecords(skuIds).join(kLineEnd) + kLineEnd);
}

// Refused: a goods id of five digits, an empty item number.
QStringList DemoUpdateSamples::ItemNumberRecords(const test::FakeMarketplace &market)
{
    QStringList records{QStringLiteral("商品编号,货号")};
    const QList<qint64> wareIds = market.WareIds().mid(0, kSampleRows);
    for (int i = 0; i < wareIds.size(); ++i)
        records << QStringLiteral("%1,HH-%2").arg(wareIds.at(i)).arg(i + 1, 3, 10, QLatin1Char('0'));
    records << QStringLiteral("12345,HH-999");
    if (!wareIds.isEmpty())
        records << QStringLiteral("%1,").arg(wareIds.first());
    return records;
}

// Refused: a negative stock, one beyond an int.
QStringList DemoUpdateSamples::StockRecords(const QList<qint64> &skuIds)
{
    QStringList records{QStringLiteral("SKU编号,库存")};
    for (int i = 0; i < skuIds.size(); ++i)
        records << QStringLiteral("%1,%2").arg(skuIds.at(i)).arg(10 * (i + 1));
    // Both rows reuse a real SKU id, so only the stock can be at fault; 2147483648 is one more
    // than the largest 32-bit int.
    if (!skuIds.isEmpty())
        records << QStringLiteral("%1,-5").arg(skuIds.first()) << QStringLiteral("%1,2147483648").arg(skuIds.first());
    return records;
}

// The last SKU keeps its market price; refused: a price of 0, an id that is no number.
QStringList DemoUpdateSamples::PriceRecords(const QList<qint64> &skuIds)
{
    QStringList records{QStringLiteral("*SKU编号,*sku岚港价,市场价")};
    for (int i = 0; i < skuIds.size(); ++i) {
        // Three SKUs get 88.90, 89.90 and 90.90, the third with an empty market price; a single
        // SKU is also the last, so its market price is empty.
        const bool last = i + 1 == skuIds.size();
        records << QStringLiteral("%1,%2.90,%3").arg(skuIds.at(i)).arg(88 + i).arg(last ? QString() : QStringLiteral("199.00"));
    }
    if (!skuIds.isEmpty())
        records << QStringLiteral("%1,0.00,199.00").arg(skuIds.first());
    records << QStringLiteral("SKU-1,66.00,99.00");
    return records;
}

QList<qint64> DemoUpdateSamples::SkuIds(const test::FakeMarketplace &market)
{
    QList<qint64> ids;
    for (const qint64 wareId : market.WareIds()) {
        // Relies on FindWare knowing each id WareIds lists, since the result is dereferenced
        // directly. One goods item with three SKUs can fill the whole list.
        for (const test::FakeMarketplace::Sku &sku : market.FindWare(wareId)->skus) {
            if (ids.size() < kSampleRows)
                ids << sku.skuId;
        }
    }
    return ids;
}

} // namespace sandbox
} // namespace Zentrova
