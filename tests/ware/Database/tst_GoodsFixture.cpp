/*
 * Fills a ware database with 60 generated goods once and then reads them back, both through
 * WareDBMgr and with plain SQL. Expected values are computed again by asking GoodsFixture for the
 * same index, so the generator has to give equal results on repeated calls. The slots after
 * initTestCase() rely on the rows it wrote and create none themselves.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::GoodsFixture;
using Zentrova::ware::database::WareDBMgr;

class tst_GoodsFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goodsReadBackAsGenerated();
    void everyStatusAndCategoryIsThere();
    void skusAndTextsAreStored();
    void goodsChecksAgreeWithTheStoredMark();

private:
    QVariant Scalar(const QString &sql) const { return m_env.Scalar(QStringLiteral("Ware"), sql); }

    Zentrova::test::WareDbEnv m_env;
};

void tst_GoodsFixture::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // Needs the tables from the line above. A failed check in initTestCase() makes Qt Test skip
    // the other slots, so they can count on all 60 goods.
    QVERIFY(GoodsFixture::Write(60));
}

void tst_GoodsFixture::goodsReadBackAsGenerated()
{
    QList<WARE_LIST_STRUCT> rows;
    // The sort lets rows.at(i) be compared with GoodsFixture::Ware(i), so generated client ids
    // must sort in index order.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->QueryWareList(
        QStringLiteral("SELECT client_id, ware_id, cid, title, ware_status, item_num, cost_price, market_price, "
                       "qx_price, stock_num, modified, min_qxprice, max_qxprice, template_name, shop_categorys, "
                       "is_wareinfo_complete, ad_content, upload_status, error_msg From ware_data ORDER BY client_id"),
        rows, {}));
    // Must pass before rows.at(59) below, since QList::at() needs an index in range.
    QCOMPARE(rows.size(), 60);
    for (int i : {0, 10, 13, 26, 41, 59}) {
        const WARE_LIST_STRUCT expected = GoodsFixture::Ware(i);
        const WARE_LIST_STRUCT &read = rows.at(i);
        QCOMPARE(read.client_id, expected.client_id);
        QCOMPARE(read.ware_id, expected.ware_id);
        QCOMPARE(read.ware_status, expected.ware_status);
        QCOMPARE(read.item_num, expected.item_num);
        QCOMPARE(read.min_qxprice, expected.min_qxprice);
        QCOMPARE(read.max_qxprice, expected.max_qxprice);
        QCOMPARE(read.modified, expected.modified);
        QCOMPARE(read.shop_categorys, expected.shop_categorys);
        QCOMPARE(read.upload_status, expected.upload_status);
        QCOMPARE(read.is_wareinfo_complete, expected.is_wareinfo_complete);
    }
}

void tst_GoodsFixture::everyStatusAndCategoryIsThere()
{
    // Compares the number of distinct values, so a status listed twice in Statuses() would make
    // this fail.
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(DISTINCT ware_status) FROM ware_data")).toInt(),
             GoodsFixture::Statuses().size());
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM seller_category")).toInt(),
             GoodsFixture::SellerCategories().size());
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM seller_category WHERE parent_id=1")).toInt(), 2);
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM ware_data WHERE shop_categorys='12-12'")).toInt(), 8);
    // Goods in these two statuses must have no ware id, that is 0.
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM ware_data WHERE ware_status IN (2013,2014) AND ware_id<>0"))
                 .toInt(),
             0);
}

void tst_GoodsFixture::skusAndTextsAreStored()
{
    int skus = 0;
    for (int i = 0; i < 60; ++i)
        skus += GoodsFixture::Skus(i).size();
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM ware_sku")).toInt(), skus);
    QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM ware_ext")).toInt(), 60);
    QString desc;
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->GetDesc(GoodsFixture::Ware(5).client_id, desc));
    QCOMPARE(desc, GoodsFixture::Description(5));
}

// Goods are incomplete only on purpose, and then store what they lack.
void tst_GoodsFixture::goodsChecksAgreeWithTheStoredMark()
{
    int incomplete = 0;
    for (int i = 0; i < 60; ++i) {
        const WARE_LIST_STRUCT expected = GoodsFixture::Ware(i);
        Zentrova::ware::entity::WareDataEntity ware(expected.client_id);
        QVERIFY(WareDBMgr::Instance()->LoadWare(expected.client_id, &ware, false));
        QString reason;
        // The validator's result must equal the flag the generator set, for complete and
        // incomplete goods alike.
        QCOMPARE(WareDBMgr::Instance()->GoodsChecks().ValidateWare(&ware, reason), expected.is_wareinfo_complete);
        if (expected.is_wareinfo_complete)
            continue;
        ++incomplete;
        // Without this check two empty texts would count as agreement in the next comparison.
        QVERIFY(!reason.isEmpty());
        QCOMPARE(ware.GetErrorMsg(), reason);
    }
    // Keeps the loop from passing when no goods were incomplete: 10 must fail validation and 50
    // must pass.
    QCOMPARE(incomplete, 10);
}

QTEST_GUILESS_MAIN(tst_GoodsFixture)
#include "tst_GoodsFixture.moc"
