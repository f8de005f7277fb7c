#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {
class FakeMarketplace;
}

namespace sandbox {

// The CSV files of the online updates in the demo's samples folder: item
// numbers of the marketplace's goods, prices and stock of their SKUs, each
// file with a few rows the import refuses on purpose. Written anew on every
// start, since they name the ids the marketplace has now.
class DemoUpdateSamples
{
public:
    static QString Folder(const QString &appDir);
    static QString ItemNumberFile() { return QStringLiteral("item-numbers.csv"); }
    static QString StockFile() { return QStringLiteral("stock.csv"); }
    static QString PriceFile() { return QStringLiteral("sku-prices.csv"); }

    // False when a file can't be written.
    static bool Write(const QString &appDir, const test::FakeMarketplace &market);

private:
    static QStringList ItemNumberRecords(const test::FakeMarketplace &market);
    static QStringList StockRecords(const QList<qint64> &skuIds);
    static QStringList PriceRecords(const QList<qint64> &skuIds);
    static QList<qint64> SkuIds(const test::FakeMarketplace &market);
};

} // namespace sandbox
} // namespace Zentrova
