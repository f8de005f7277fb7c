/*
 * Sends fifty goods through the goods export and back through the import, and compares the two
 * stores. The store of a first user is filled, put into text by StoreContents and exported to a
 * CSV; the file is then imported under a second, fresh user, whose store is put into text the same
 * way. The two texts must be equal. Client ids are left out of them, so an item counts as the same
 * by its title and values.
 */
#include "ExportFixture.h"
#include "ware/csvimport/LocalImportRun.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/csvexport/WareCSVCommodityExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "WarePlugin/csvimport/WareCSVItemsImport.h"
#include "support/GoodsFixture.h"
#include "ware/WareRequestEnv.h"

#include <QtTest>

using Zentrova::test::ExportRun;
using Zentrova::test::GoodsFixture;
using Zentrova::test::LocalImportRun;
using Zentrova::test::RunExport;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareCSVCommodityExport;
using Zentrova::ware::WareCSVItemsImport;

namespace {

const int kGoods = 50;

// Every goods-dimension column but the two picture columns.
const QStringList kColumns{"ware_id", "title", "attributes", "cid", "shop_categorys", "sku_id", "skus",
                           "item_num", "cubage", "cost_price", "qx_price", "market_price", "weight", "upc_code",
                           "stock_num", "pack_listing", "service", "desc", "special_attr", "outer_id",
                           "property_alias"};

// The columns joined by "|" in one text; a NULL column would make it NULL.
QString Joined(const QStringList &columns)
{
    QStringList texts;
    // For title and item_num this gives ifnull(title,'')||'|'||ifnull(item_num,''), one text per
    // row.
    for (const QString &column : columns)
        texts << QStringLiteral("ifnull(%1,'')").arg(column);
    return texts.join(QStringLiteral("||'|'||"));
}

} // namespace

// The goods dimension is the platform's goods CSV: what the export writes,
// the platform goods CSV import reads back into another user's store.
class tst_GoodsExportImportedBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fiftyGoodsComeBackWithTheirPricesAndSkus();

private:
    // Title, prices and shop categories of every item, and every SKU by its
    // item's title, in one sorted text each.
    QStringList StoreContents();
    void UseUserWithShopCategories();

    WareRequestEnv m_env;
    QTemporaryDir m_out;
};

void tst_GoodsExportImportedBack::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(2);
}

void tst_GoodsExportImportedBack::UseUserWithShopCategories()
{
    // Order matters: the loader is one shared instance and is reloaded last, once the new user's
    // categories are in the store.
    m_env.Db().UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(GoodsFixture::WriteSellerCategories(GoodsFixture::SellerCategories()));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
}

QStringList tst_GoodsExportImportedBack::StoreContents()
{
    // The inner sort makes the text independent of the order in which the goods were stored, which
    // the import need not keep.
    const QString goods = QStringLiteral("SELECT group_concat(t, char(10)) FROM (SELECT %1 AS t FROM ware_data "
                                         "ORDER BY 1)")
                              .arg(Joined({"title", "qx_price", "market_price", "cost_price", "shop_categorys",
                                           "item_num"}));
    // SKUs are tied to their item by client_id but listed under its title, so differing client ids
    // in the two stores don't matter.
    const QString skus = QStringLiteral("SELECT group_concat(t, char(10)) FROM (SELECT %1 AS t FROM ware_sku s "
                                        "JOIN ware_data d ON d.client_id=s.client_id ORDER BY 1)")
                             .arg(Joined({"d.title", "s.attributes", "s.qx_price", "s.outer_id", "s.stock_num"}));
    return {m_env.Db().Scalar("Ware", goods).toString(), m_env.Db().Scalar("Ware", skus).toString()};
}

void tst_GoodsExportImportedBack::fiftyGoodsComeBackWithTheirPricesAndSkus()
{
    UseUserWithShopCategories();
    QVERIFY(GoodsFixture::Write(kGoods));
    const QStringList exported = StoreContents();
    // Fifty rows joined by line feeds hold 49 of them; more would mean a value has a line feed of
    // its own.
    QCOMPARE(exported.at(0).count(QLatin1Char('\n')), kGoods - 1);
    // With no SKUs group_concat gives NULL, an empty text here, and the comparison of SKUs at the
    // end could pass without proving anything.
    QVERIFY(!exported.at(1).isEmpty());
    QStringList clientIds;
    for (int i = 0; i < kGoods; ++i)
        clientIds << GoodsFixture::Ware(i).client_id;
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    const QString path = m_out.filePath(QStringLiteral("goods.csv"));
    const ExportRun run = RunExport(exporter, path, kColumns, clientIds);
    QVERIFY2(run.result, qPrintable(run.error));

    // From here on the current store is a new one, so the goods StoreContents finds were brought
    // in by the import.
    UseUserWithShopCategories();
    WareCSVItemsImport importer;
    const LocalImportRun imported = LocalImportRun::Run(importer, path);
    QVERIFY2(imported.checked, qPrintable(imported.checkError));
    QCOMPARE(imported.storedIds.size(), kGoods);
    const QStringList contents = StoreContents();
    QCOMPARE(contents.at(0), exported.at(0));
    QCOMPARE(contents.at(1), exported.at(1));
}

QTEST_GUILESS_MAIN(tst_GoodsExportImportedBack)
#include "tst_GoodsExportImportedBack.moc"
