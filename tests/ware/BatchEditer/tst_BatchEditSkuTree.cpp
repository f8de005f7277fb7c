/*
 * Tests batch editing of prices and stock for goods that may have SKUs, against a real database
 * filled with fixture goods. A tree is built over a list of rows, Init fills its items, and a rule
 * then turns each old value into a new one: Preview only shows the result, while Save also stores
 * it. Most checks compare up to three places that must agree: the database, the caller's rows and
 * the tree's items. Each test starts with a new user and freshly written goods, so edits and
 * triggers of one do not reach the next.
 */
#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditer/BatchEditSkuTree.h"
#include "WarePlugin/query/WareListQuery.h"
#include "support/CategoryFixture.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::CategoryFixture;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;

// Goods 0 has no SKU, goods 2 two: "1000:2000" at 15.74 and "1000:2001" at
// 18.74, stock 7 each, market price 21.48.
namespace {

// Ignores the old value, like a page on which the user types one value for all goods.
BatchEditSkuTree::Rule Fixed(const QVariant &value)
{
    return [value](const QVariant &) { return value; };
}

// The numbers choose the goods, not the positions: Rows({0, 2}) puts goods 2 at index 1, which is
// how the tests address it.
QList<WARE_LIST_STRUCT> Rows(const QList<int> &numbers)
{
    QList<WARE_LIST_STRUCT> rows;
    for (int i : numbers)
        rows << GoodsFixture::Ware(i);
    return rows;
}

// The goods the list shows under "更改未上传的商品".
QStringList NotUploadedIds()
{
    // The tab's number goes to TabCondition, so the test filters with the same condition as the
    // list itself.
    const int notUploadedTab = 2;
    return WareDbEnv::ListedIds(WareQuery(WareQuery::ListHead() + QStringLiteral("WHERE 1=1"))
                                    .Append(WareListQuery::TabCondition(notUploadedTab)));
}

const char kOverMarket[] = "提示：商品岚港价和SKU岚港价不能大于市场价";

} // namespace

class tst_BatchEditSkuTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsItemsWithTheirSkus();
    void currentSkuPriceIsRoundedFromItsCents();
    void pricesOverTheMarketPriceAreLeftOut();
    void rangeTakesTheUncheckedSkusPrice();
    void itemWithoutSkusTakesThePagesPrice();
    void zeroPriceIsLeftOutAsThePreviewShowed();
    void stockTotalOverTheLimitStoresNothing();
    void uncheckedSkuCountsWithItsStock();
    void negativeStockKeepsTheStock();
    void refusedStatementLeavesRowsAsBefore();
    void skuNamesComeFromTheCategoriesOrTheCache();
    void changedGoodsAreListedAsNotUploaded_data();
    void changedGoodsAreListedAsNotUploaded();

private:
    // Runs the query on the Ware database, past the tree, so a check sees what was really written.
    QVariant Stored(const QString &sql) const { return m_env->Scalar(QStringLiteral("Ware"), sql); }

    QScopedPointer<WareDbEnv> m_env;
};

void tst_BatchEditSkuTree::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_BatchEditSkuTree::init()
{
    // Runs before every test and every data row. The user has to be changed first, so that the
    // goods are written to the new user's database.
    m_env->UseNewUser();
    QVERIFY(GoodsFixture::Write(3));
}

void tst_BatchEditSkuTree::showsItemsWithTheirSkus()
{
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree price(BATCH_EDIT_QX_PRICE, rows);
    price.Init();
    // One price is shown alone; goods 2 below shows the range from its lowest to its highest SKU
    // price.
    QCOMPARE(price.Items().at(0).current, QString("15.00"));
    QVERIFY(price.Items().at(0).skus.isEmpty());
    QCOMPARE(price.Items().at(1).current, QString("15.74-18.74"));
    QCOMPARE(price.Items().at(1).skus.at(1).current, QString("18.74"));
    QCOMPARE(price.Items().at(1).skus.at(1).attributes, QString("1000:2001"));

    BatchEditSkuTree stock(BATCH_EDIT_STOCK, rows);
    stock.Init();
    QCOMPARE(stock.Items().at(0).current, QString::number(rows.at(0).stock_num));
    // An item's stock is the sum over its SKUs, here 7 + 7.
    QCOMPARE(stock.Items().at(1).current, QString("14"));
    QCOMPARE(stock.Items().at(1).skus.at(0).current, QString("7"));
}

void tst_BatchEditSkuTree::currentSkuPriceIsRoundedFromItsCents()
{
    // 12.50 lies exactly between two whole prices, so it shows which way the rounding goes.
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_sku SET qx_price=1250 WHERE attributes='1000:2000'"));
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    BatchEditSkuTree tree(BATCH_EDIT_QX_PRICE, rows);
    tree.Init();
    QCOMPARE(tree.Items().at(0).skus.at(0).current, QString("12.50"));
    QList<QVariant> passed;
    // Notes each old value it is given and returns it unchanged, so the test sees exactly what a
    // rule receives.
    const auto record = [&passed](const QVariant &old) {
        passed << old;
        return old;
    };
    QStringList messages;
    tree.Preview(record, messages);
    // The rule gets whole prices, not the text shown: 12.50 arrives as 13 and 18.74 as 19.
    QCOMPARE(passed.value(0).toLongLong(), qint64(13));
    QCOMPARE(passed.value(1).toLongLong(), qint64(19));
}

void tst_BatchEditSkuTree::pricesOverTheMarketPriceAreLeftOut()
{
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree tree(BATCH_EDIT_QX_PRICE, rows);
    tree.Init();
    // Starts from the rounded price: 15.74 becomes 16 + 5 = 21, within the market price of 21.48,
    // while 18.74 becomes 19 + 5 = 24 and is over it.
    const auto plusFive = [](const QVariant &old) { return QVariant(old.toDouble() + 5); };
    QStringList messages;
    tree.Preview(plusFive, messages);
    QCOMPARE(messages, QStringList{kOverMarket});
    // The refused SKU shows no new price but still counts in its item's range with the old one,
    // hence 18.74-21.00.
    QCOMPARE(tree.Items().at(1).skus.at(1).after, QString());
    QCOMPARE(tree.Items().at(1).after, QString("18.74-21.00"));
    // After the preview the database still holds the old 15.00.
    QCOMPARE(Stored("SELECT qx_price FROM ware_data WHERE client_id='fixture-000000'").toLongLong(), qint64(1500));

    // The messages are cleared because Preview and Save are each expected to give the warning
    // once.
    messages.clear();
    // A price left out is a warning, not a failure: Save returns true and stores the others.
    QVERIFY(tree.Save(plusFive, messages));
    QCOMPARE(messages, QStringList{kOverMarket});
    QCOMPARE(Stored("SELECT group_concat(qx_price) FROM ware_sku WHERE client_id='fixture-000002'").toString(),
             QString("2100,1874"));
    // The ware row has its own copy of the price and the range, which must follow the SKUs: lowest
    // 1874, highest 2100.
    QCOMPARE(Stored("SELECT qx_price || ',' || min_qxprice || ',' || max_qxprice FROM ware_data "
                    "WHERE client_id='fixture-000002'")
                 .toString(),
             QString("2100,1874,2100"));
    // The tree writes into the caller's list, so the rows handed over must outlive it.
    QCOMPARE(rows.at(1).min_qxprice, qint64(1874));
    QCOMPARE(tree.Items().at(1).current, QString("18.74-21.00"));
    QCOMPARE(tree.Items().at(1).skus.at(0).current, QString("21.00"));
    QCOMPARE(Stored("SELECT qx_price FROM ware_data WHERE client_id='fixture-000000'").toLongLong(), qint64(2000));
}

void tst_BatchEditSkuTree::rangeTakesTheUncheckedSkusPrice()
{
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    BatchEditSkuTree tree(BATCH_EDIT_QX_PRICE, rows);
    tree.Init();
    // Items() gives access to the tree's own items, so the box is unticked directly, as a user
    // would do it. It has to come after Init, which fills the items.
    tree.Items()[0].skus[1].checked = false;
    QStringList messages;
    QVERIFY(tree.Save(Fixed(20.0), messages));
    QVERIFY(messages.isEmpty());
    // The unchecked SKU stays at 18.74 and the other goes to 20.00, so the range spans the old
    // price and the new one.
    QCOMPARE(tree.Items().at(0).after, QString("18.74-20.00"));
    QCOMPARE(tree.Items().at(0).skus.at(1).after, QString());
    QCOMPARE(rows.at(0).min_qxprice, qint64(1874));
    QCOMPARE(rows.at(0).max_qxprice, qint64(2000));
    QCOMPARE(
        Stored("SELECT min_qxprice || '-' || max_qxprice FROM ware_data WHERE client_id='fixture-000002'").toString(),
        QString("1874-2000"));
}

void tst_BatchEditSkuTree::itemWithoutSkusTakesThePagesPrice()
{
    QList<WARE_LIST_STRUCT> rows = Rows({0});
    BatchEditSkuTree tree(BATCH_EDIT_QX_PRICE, rows);
    tree.Init();
    QStringList messages;
    QVERIFY(tree.Save(Fixed(19.0), messages));
    // Without SKUs the price is also both ends of the range: 19.0 is stored as 1900 cents in all
    // three columns.
    QCOMPARE(Stored("SELECT qx_price || ',' || min_qxprice || ',' || max_qxprice FROM ware_data "
                    "WHERE client_id='fixture-000000'")
                 .toString(),
             QString("1900,1900,1900"));
    QCOMPARE(rows.at(0).qx_price, qint64(1900));
    QCOMPARE(rows.at(0).max_qxprice, qint64(1900));
    // After a save the new price has become the current one and still stands in the "after" column
    // too.
    QCOMPARE(tree.Items().at(0).current, QString("19.00"));
    QCOMPARE(tree.Items().at(0).after, QString("19.00"));
}

// A formula may bring a 岚港价 to 0: preview and save both leave it out, so
// nothing is stored that the preview did not show.
void tst_BatchEditSkuTree::zeroPriceIsLeftOutAsThePreviewShowed()
{
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree tree(BATCH_EDIT_QX_PRICE, rows);
    tree.Init();
    QStringList messages;
    tree.Preview(Fixed(0.0), messages);
    // Three prices are refused here, that of goods 0 and those of two SKUs, yet the message comes
    // once.
    QCOMPARE(messages, QStringList{"提示：商品岚港价和SKU岚港价必须大于0"});
    QCOMPARE(tree.Items().at(0).after, QString());
    QCOMPARE(tree.Items().at(1).skus.at(0).after, QString());
    messages.clear();
    // Save returns true although every price was left out; the checks below show that no price of
    // 0 was stored.
    QVERIFY(tree.Save(Fixed(0.0), messages));
    QCOMPARE(messages, QStringList{"提示：商品岚港价和SKU岚港价必须大于0"});
    QCOMPARE(Stored("SELECT count(*) FROM ware_data WHERE qx_price<=0").toInt(), 0);
    QCOMPARE(Stored("SELECT count(*) FROM ware_sku WHERE qx_price<=0").toInt(), 0);
    QCOMPARE(rows.at(0).qx_price, GoodsFixture::Ware(0).qx_price);
}

void tst_BatchEditSkuTree::stockTotalOverTheLimitStoresNothing()
{
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree tree(BATCH_EDIT_STOCK, rows);
    tree.Init();
    QStringList messages;
    // Two SKUs at 500000000 make 1000000000, over the limit, while goods 0 with a single 500000000
    // would be within it.
    tree.Preview(Fixed(500000000), messages);
    QCOMPARE(messages, QStringList{"提示：商品总库存必须小于999999999"});
    messages.clear();
    // Unlike a refused price, a total over the limit stops the whole save: goods 0 keeps its stock
    // as well.
    QVERIFY(!tree.Save(Fixed(500000000), messages));
    QCOMPARE(messages, QStringList{"提示：商品总库存必须小于999999999"});
    QCOMPARE(Stored("SELECT stock_num FROM ware_data WHERE client_id='fixture-000000'").toLongLong(),
             GoodsFixture::Ware(0).stock_num);
    QCOMPARE(Stored("SELECT group_concat(stock_num) FROM ware_sku WHERE client_id='fixture-000002'").toString(),
             QString("7,7"));
    QCOMPARE(rows.at(0).stock_num, GoodsFixture::Ware(0).stock_num);
    QCOMPARE(tree.Items().at(0).current, QString::number(GoodsFixture::Ware(0).stock_num));
}

void tst_BatchEditSkuTree::uncheckedSkuCountsWithItsStock()
{
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    BatchEditSkuTree tree(BATCH_EDIT_STOCK, rows);
    tree.Init();
    tree.Items()[0].skus[1].checked = false;
    QStringList messages;
    // 999999993 alone is under the limit, but the unchecked SKU adds its 7 and brings the total to
    // 1000000000.
    QVERIFY(!tree.Save(Fixed(999999993), messages));
    QCOMPARE(messages, QStringList{"提示：商品总库存必须小于999999999"});
    messages.clear();
    // The same tree can be saved again after a refusal: 100 for the checked SKU and the other's 7
    // give 107.
    QVERIFY(tree.Save(Fixed(100), messages));
    QVERIFY(messages.isEmpty());
    QCOMPARE(Stored("SELECT group_concat(stock_num) FROM ware_sku WHERE client_id='fixture-000002'").toString(),
             QString("100,7"));
    QCOMPARE(Stored("SELECT stock_num FROM ware_data WHERE client_id='fixture-000002'").toLongLong(), qint64(107));
    QCOMPARE(rows.at(0).stock_num, qint64(107));
    QCOMPARE(tree.Items().at(0).current, QString("107"));
}

void tst_BatchEditSkuTree::negativeStockKeepsTheStock()
{
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    BatchEditSkuTree tree(BATCH_EDIT_STOCK, rows);
    tree.Init();
    // Both SKUs hold 7, so both are given -1. Had a refused value been replaced before the rule
    // saw it, 0 would come back instead.
    const auto firstNegative = [](const QVariant &old) { return QVariant(old.toLongLong() == 7 ? -1 : 0); };
    QStringList messages;
    // Negative values are left out with a message and Save still succeeds, so the total remains
    // 14.
    QVERIFY(tree.Save(firstNegative, messages));
    QCOMPARE(messages, QStringList{"提示：商品库存必须大于0"});
    QCOMPARE(Stored("SELECT stock_num FROM ware_data WHERE client_id='fixture-000002'").toLongLong(), qint64(14));
}

void tst_BatchEditSkuTree::refusedStatementLeavesRowsAsBefore()
{
    // The trigger refuses only the second SKU of goods 2, so the save fails after other statements
    // may already have run.
    QVERIFY(m_env->ExecStatement("Ware", "CREATE TRIGGER refuse BEFORE UPDATE ON ware_sku "
                                         "WHEN NEW.attributes='1000:2001' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree tree(BATCH_EDIT_STOCK, rows);
    tree.Init();
    QStringList messages;
    QVERIFY(!tree.Save(Fixed(50), messages));
    // A database failure shows only in the return value; the messages are for values the rules
    // refuse.
    QVERIFY(messages.isEmpty());
    // Goods 0 was not refused itself, yet its row, its cell and its stored stock must all stay as
    // they were: a save holds for all goods or for none.
    QCOMPARE(rows.at(0).stock_num, GoodsFixture::Ware(0).stock_num);
    QCOMPARE(tree.Items().at(0).current, QString::number(GoodsFixture::Ware(0).stock_num));
    QCOMPARE(tree.Items().at(1).skus.at(0).current, QString("7"));
    QCOMPARE(Stored("SELECT stock_num FROM ware_data WHERE client_id='fixture-000000'").toLongLong(),
             GoodsFixture::Ware(0).stock_num);
    QCOMPARE(Stored("SELECT group_concat(stock_num) FROM ware_sku WHERE client_id='fixture-000002'").toString(),
             QString("7,7"));
}

void tst_BatchEditSkuTree::skuNamesComeFromTheCategoriesOrTheCache()
{
    QVERIFY(CategoryFixture::WriteAttribute(9702, 1000, "颜色", {2000, 2001}));
    // Gives the SKU a second pair, 1001:3000, for which no attribute has been written.
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_sku SET attributes='1000:2000^1001:3000' WHERE attributes='1000:2000'"));
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    BatchEditSkuTree tree(BATCH_EDIT_STOCK, rows);
    tree.Init();
    // The trailing space is expected: the pairs' names are joined with a space, and the unknown
    // pair adds an empty name after it.
    QCOMPARE(tree.Items().at(0).skus.at(0).name, QString("颜色2000 "));
    QCOMPARE(tree.Items().at(0).skus.at(1).name, QString("颜色2001"));
    // Parts that are not exactly two fields, such as "bad" and "1000:2001:9", are skipped together
    // with their space.
    QCOMPARE(tree.GetSkuAttrText("bad^1000:2001:9^1000:2000"), QString("颜色2000"));
}

void tst_BatchEditSkuTree::changedGoodsAreListedAsNotUploaded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("secondChecked");
    QTest::addColumn<QStringList>("listed");

    const QStringList both{"fixture-000000", "fixture-000002"};
    QTest::newRow("price") << int(BATCH_EDIT_QX_PRICE) << QVariant(19.0) << true << both;
    QTest::newRow("price, second unchecked")
        << int(BATCH_EDIT_QX_PRICE) << QVariant(19.0) << false << QStringList{"fixture-000000"};
    QTest::newRow("stock") << int(BATCH_EDIT_STOCK) << QVariant(50) << true << both;
    // The empty QVariant is invalid, which makes the rule return the old value: saving an
    // unchanged stock must not list the goods.
    QTest::newRow("stock as it is") << int(BATCH_EDIT_STOCK) << QVariant() << true << QStringList();
}

// Both goods start uploaded; an invalid value keeps each one's own.
void tst_BatchEditSkuTree::changedGoodsAreListedAsNotUploaded()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(bool, secondChecked);
    QFETCH(QStringList, listed);
    QList<WARE_LIST_STRUCT> rows = Rows({0, 2});
    BatchEditSkuTree tree(kind, rows);
    tree.Init();
    tree.Items()[1].checked = secondChecked;
    const auto rule = [value](const QVariant &old) { return value.isValid() ? value : old; };
    QStringList messages;

    QVERIFY(tree.Save(rule, messages));

    QCOMPARE(NotUploadedIds(), listed);
    // 0 marks goods waiting for upload and -1 uploaded ones. The row in memory has to carry the
    // same mark as the database, from which the list is read.
    QCOMPARE(rows.at(0).upload_status, listed.contains("fixture-000000") ? 0 : -1);
    QCOMPARE(rows.at(1).upload_status, listed.contains("fixture-000002") ? 0 : -1);
}

QTEST_GUILESS_MAIN(tst_BatchEditSkuTree)
#include "tst_BatchEditSkuTree.moc"
