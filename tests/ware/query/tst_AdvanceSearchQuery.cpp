/*
 * Checks how the fields of the advanced search become an SQL statement with bound values, and
 * whether that statement finds the right goods. The same rows exist twice: WriteRows puts them
 * into the database, and AllRows rebuilds them in memory. Each case brings the expected condition,
 * its values and a RowRule; Expected applies the rule to the rows in memory while Found runs the
 * query, and both lists must agree. Range checks and price parsing are tested on their own,
 * without reading rows.
 */
#include "WarePlugin/query/AdvanceSearchQuery.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

#include <functional>

using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::AdvanceSearchFields;
using Zentrova::ware::AdvanceSearchQuery;
using Zentrova::ware::WareClassCondition;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareQuery;
using Zentrova::ware::database::WareDBMgr;

namespace {

// Used for writing and for rebuilding the rows; with two different numbers the expected and the
// found goods would drift apart.
const int kFixtureGoods = 40;

// The in-memory twin of a database row, holding what the rules of the cases look at.
struct Row
{
    QString clientId;
    qint64 wareId;
    QString title;
    QString itemNum;
    qint64 cid;
    QString shopCategorys;
    int status;
    qint64 qxPrice;
    qint64 stock;
    // ISO text of fixed width, so comparing the strings also compares the times.
    QString onlineTime;
    QList<qint64> skuIds;
    QList<qint64> skuPrices;
};

using RowRule = std::function<bool(const Row &)>;

// Goods that only literal or exact matching tells apart, none with SKUs.
QList<Row> ExtraRows()
{
    // Later than every time used in the date cases, which keeps the on-sale rows extra-1 and
    // extra-2 out of their results.
    const QString noon = QStringLiteral("2024-01-01T12:00:00");
    // The rows work in pairs. Without escaping, 50%_off would also match "50 off" and a/b would
    // match "ab". A plain search for 5-7 would hit 15-7 and 5-71, and the last two prices differ
    // by a single cent.
    return {{"extra-1", 0, "50%_off 帽", "X1", 9800, "5-7", 8, 500, 3, noon, {}, {}},
            {"extra-2", 0, "50 off 帽", "X2", 9800, "15-7", 8, 500, 3, noon, {}, {}},
            {"extra-3", 0, "men's cap", "X3", 9800, "5-71", 2014, 500, 3, noon, {}, {}},
            {"extra-4", 0, "mens cap", "X4", 9800, "1-3;5-7", 2014, 500, 3, noon, {}, {}},
            {"extra-5", 0, "a/b 杯", "X5", 9800, "", 1, 123456789, 3, noon, {}, {}},
            {"extra-6", 0, "ab 杯", "X6", 9800, "", 1, 123456788, 3, noon, {}, {}}};
}

QList<Row> AllRows()
{
    QList<Row> rows;
    for (int i = 0; i < kFixtureGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        // The fixture's modified time stands in for the online time, in the same ISO format that
        // the rules compare with.
        Row row{ware.client_id, ware.ware_id, ware.title, ware.item_num, ware.cid, ware.shop_categorys,
                ware.ware_status, ware.qx_price, ware.stock_num, ware.modified.toString(Qt::ISODate), {}, {}};
        for (const GoodsFixture::Sku &sku : GoodsFixture::Skus(i)) {
            row.skuIds << sku.skuId;
            row.skuPrices << sku.qxPrice;
        }
        rows << row;
    }
    // The order of the rows does not matter, since Expected sorts the ids.
    return rows + ExtraRows();
}

bool WriteRows()
{
    if (!GoodsFixture::Write(kFixtureGoods))
        return false;
    // Values follow the order of the column names. No SKU rows are written, so a price search can
    // find these goods only by their own price.
    for (const Row &row : ExtraRows()) {
        if (!WareDBMgr::Instance()->GetWareDb()->ExecSql(
                QStringLiteral("INSERT INTO ware_data (client_id,ware_id,title,item_num,cid,shop_categorys,ware_status,"
                               "qx_price,stock_num,online_time) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {row.clientId, row.wareId, row.title, row.itemNum, row.cid, row.shopCategorys, row.status,
                 row.qxPrice, row.stock, row.onlineTime}))
            return false;
    }
    return true;
}

// The search result class, whose condition the list loading puts in the class place.
const QList<int> &SearchStatuses()
{
    // Worked out once and used for both sides, so goods whose status is outside the search class
    // drop out of the expected and the found list alike.
    static const QList<int> statuses = WareClassStatuses().Statuses(WARE_CLASS_SEARCH);
    return statuses;
}

QStringList Expected(const RowRule &rule)
{
    QStringList ids;
    for (const Row &row : AllRows()) {
        if (SearchStatuses().contains(row.status) && rule(row))
            ids << row.clientId;
    }
    // The lists are compared element by element, so the ids from the database must come in this
    // string order too.
    ids.sort();
    return ids;
}

QStringList Found(const WareQuery &query)
{
    // Build leaves an empty pair of brackets at the end of the statement. The class condition has
    // to fill it before the query can be run.
    return WareDbEnv::ListedIds(
        query.WithClassCondition(WareClassCondition::ClassItem(WareClassCondition::Statuses(SearchStatuses()))));
}

bool OnSale(const Row &row)
{
    // The same two statuses that the onSale condition binds.
    return row.status == 8 || row.status == 520;
}

// The item's own price or any SKU's within [from, to].
RowRule PriceWithin(qint64 from, qint64 to)
{
    // The bounds are captured by value because the rule is called long after PriceWithin has
    // returned.
    return [from, to](const Row &row) {
        if (row.qxPrice >= from && row.qxPrice <= to)
            return true;
        for (const qint64 price : row.skuPrices) {
            if (price >= from && price <= to)
                return true;
        }
        return false;
    };
}

RowRule TitleHas(const QString &text)
{
    // Takes the text literally, so % and _ have no special meaning here, just as the escaped
    // search must treat them.
    return [text](const Row &row) { return row.title.contains(text); };
}

// Lets a table row name only the fields it is about; all others keep their defaults.
AdvanceSearchFields Fields(const std::function<void(AdvanceSearchFields &)> &fill)
{
    AdvanceSearchFields fields;
    fill(fields);
    return fields;
}

QDateTime At(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

// QtTest stores table columns by meta type, so these types must be declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(AdvanceSearchFields)
Q_DECLARE_METATYPE(RowRule)
Q_DECLARE_METATYPE(AdvanceSearchQuery::RangeError)

class tst_AdvanceSearchQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldsBecomeABoundStatement_data();
    void fieldsBecomeABoundStatement();
    void rangesAreChecked_data();
    void rangesAreChecked();
    void priceTextInExactCents_data();
    void priceTextInExactCents();

private:
    // Created in initTestCase rather than with the test object, and released together with it.
    QScopedPointer<WareDbEnv> m_env;
};

void tst_AdvanceSearchQuery::initTestCase()
{
    // The environment comes first because WriteRows needs the database. If this function fails,
    // QtTest runs none of the tests.
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(WriteRows());
}

void tst_AdvanceSearchQuery::fieldsBecomeABoundStatement_data()
{
    QTest::addColumn<AdvanceSearchFields>("fields");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<RowRule>("rule");
    // The date cases expect this part as well, although they set no listing status: a search by
    // online time is limited to goods on sale.
    const QString onSale = QStringLiteral("(ware_status=? OR ware_status=?) AND ");

    // With no field filled the condition is empty and only the class place follows "where".
    QTest::newRow("nothing filled") << AdvanceSearchFields() << "" << QVariantList() << RowRule([](const Row &) { return true; });
    QTest::newRow("only the end date")
        << Fields([](AdvanceSearchFields &f) { f.onlineTo = At("2024-01-01T08:30:00"); })
        << "online_time <= ? AND " + onSale << QVariantList({"2024-01-01T08:30:00", 8, 520})
        << RowRule([](const Row &r) { return r.onlineTime <= "2024-01-01T08:30:00" && OnSale(r); });
    QTest::newRow("both dates")
        << Fields([](AdvanceSearchFields &f) {
               f.onlineFrom = At("2024-01-01T08:20:00");
               f.onlineTo = At("2024-01-01T08:50:00");
           })
        << "(online_time >= ? AND online_time <= ?) AND " + onSale
        << QVariantList({"2024-01-01T08:20:00", "2024-01-01T08:50:00", 8, 520}) << RowRule([](const Row &r) {
               return r.onlineTime >= "2024-01-01T08:20:00" && r.onlineTime <= "2024-01-01T08:50:00" && OnSale(r);
           });
    // Prices are bound in cents, 10 as 1000. Each bound appears twice, first for the SKU subquery
    // and then for the goods' own price, which gives four values.
    QTest::newRow("price 10 to 20")
        << Fields([](AdvanceSearchFields &f) {
               f.priceFrom = "10";
               f.priceTo = "20";
           })
        << "(client_id in (select client_id from ware_sku where qx_price >= ? AND qx_price <= ?) OR "
           "(qx_price >= ? AND qx_price <= ?)) AND "
        << QVariantList({1000, 2000, 1000, 2000}) << PriceWithin(1000, 2000);
    // The blank is trimmed and 70.5 becomes 7050. Goods without SKU rows are never in the
    // subquery, so only the OR part can find them. 1 << 60 stands for no upper limit.
    QTest::newRow("lower price alone keeps goods without SKUs")
        << Fields([](AdvanceSearchFields &f) { f.priceFrom = " 70.5 "; })
        << "(client_id in (select client_id from ware_sku where qx_price >= ?) OR qx_price >= ?) AND "
        << QVariantList({7050, 7050}) << PriceWithin(7050, Q_INT64_C(1) << 60);
    QTest::newRow("upper price alone")
        << Fields([](AdvanceSearchFields &f) { f.priceTo = "20.00"; })
        << "(client_id in (select client_id from ware_sku where qx_price <= ?) OR qx_price <= ?) AND "
        << QVariantList({2000, 2000}) << PriceWithin(0, 2000);
    // If the point were read as 0, a lower bound would show up in the text and in the values.
    QTest::newRow("a lone point counts as empty")
        << Fields([](AdvanceSearchFields &f) {
               f.priceFrom = ".";
               f.priceTo = "20";
           })
        << "(client_id in (select client_id from ware_sku where qx_price <= ?) OR qx_price <= ?) AND "
        << QVariantList({2000, 2000}) << PriceWithin(0, 2000);
    // Being one cent off would show: extra-5 costs exactly 123456789 and must be found, while
    // extra-6 costs 123456788 and must not.
    QTest::newRow("1234567.89 bound exactly")
        << Fields([](AdvanceSearchFields &f) { f.priceFrom = "1234567.89"; })
        << "(client_id in (select client_id from ware_sku where qx_price >= ?) OR qx_price >= ?) AND "
        << QVariantList({123456789, 123456789}) << PriceWithin(123456789, Q_INT64_C(1) << 60);
    QTest::newRow("upper stock alone") << Fields([](AdvanceSearchFields &f) { f.stockTo = "5"; })
                                       << "stock_num <= ? AND " << QVariantList({5})
                                       << RowRule([](const Row &r) { return r.stock <= 5; });
    QTest::newRow("stock range")
        << Fields([](AdvanceSearchFields &f) {
               f.stockFrom = "100";
               f.stockTo = "200";
           })
        << "stock_num >= ? AND stock_num <= ? AND " << QVariantList({100, 200})
        << RowRule([](const Row &r) { return r.stock >= 100 && r.stock <= 200; });
    // The bounds contradict each other on purpose. If either were used, goods would be missing;
    // finding all of them shows that both are dropped.
    QTest::newRow("no stock row for model 1")
        << Fields([](AdvanceSearchFields &f) {
               f.withStock = false;
               f.stockFrom = "100";
               f.stockTo = "5";
           })
        << "" << QVariantList() << RowRule([](const Row &) { return true; });
    // The slash is the escape character, so it is put before % and before _, and the outer percent
    // signs stay wildcards.
    QTest::newRow("title percent and underscore") << Fields([](AdvanceSearchFields &f) { f.title = "50%_off"; })
                                                  << "title like ? escape '/' AND " << QVariantList({"%50/%/_off%"})
                                                  << TitleHas("50%_off");
    // The quote needs no doubling because the text is bound and never becomes part of the
    // statement.
    QTest::newRow("title quote") << Fields([](AdvanceSearchFields &f) { f.title = "men's"; })
                                 << "title like ? escape '/' AND " << QVariantList({"%men's%"}) << TitleHas("men's");
    // The outer blanks are trimmed, and a slash in the title is doubled since it is the escape
    // character itself.
    QTest::newRow("title slash") << Fields([](AdvanceSearchFields &f) { f.title = " a/b "; })
                                 << "title like ? escape '/' AND " << QVariantList({"%a//b%"}) << TitleHas("a/b");
    // Semicolons around the stored list and around the pair make only whole entries match:
    // ";1-3;5-7;" contains ";5-7;", while ";15-7;" and ";5-71;" do not.
    QTest::newRow("shop category 5-7 is a whole pair")
        << Fields([](AdvanceSearchFields &f) {
               f.shopCategory = "长裤/5-7";
               f.shopCategorys = "5-7";
           })
        << "(';'||shop_categorys||';') like ? escape '/' AND " << QVariantList({"%;5-7;%"})
        << RowRule([](const Row &r) { return (";" + r.shopCategorys + ";").contains(";5-7;"); });
    // shopCategorys still holds the pair, but with shopCategory empty it must not limit the
    // search.
    QTest::newRow("emptied shop category keeps out its pair")
        << Fields([](AdvanceSearchFields &f) { f.shopCategorys = "5-7"; }) << "" << QVariantList()
        << RowRule([](const Row &) { return true; });
    QTest::newRow("on sale narrows a title")
        << Fields([](AdvanceSearchFields &f) {
               f.title = "T恤";
               f.listingStatus = 0;
           })
        << "title like ? escape '/' AND " + onSale << QVariantList({"%T恤%", 8, 520})
        << RowRule([](const Row &r) { return r.title.contains("T恤") && OnSale(r); });
    // The statuses are bound one by one, so the eight question marks must match the eight values
    // in number and order.
    QTest::newRow("waiting for sale")
        << Fields([](AdvanceSearchFields &f) { f.listingStatus = 1; }) << "ware_status in (?,?,?,?,?,?,?,?) AND "
        << QVariantList({1, 2, 4, 513, 514, 516, 1026, 1028})
        << RowRule([](const Row &r) { return QList<int>({1, 2, 4, 513, 514, 516, 1026, 1028}).contains(r.status); });
    QTest::newRow("local store") << Fields([](AdvanceSearchFields &f) { f.listingStatus = 2; })
                                 << "ware_status=? AND " << QVariantList({2014})
                                 << RowRule([](const Row &r) { return r.status == 2014; });
    // The SKU number 10000000130 does not fit into 32 bits. All conditions together must leave the
    // single goods item that the rule names.
    QTest::newRow("goods, item, category and SKU numbers")
        << Fields([](AdvanceSearchFields &f) {
               f.wareId = "1000000013";
               f.itemNum = "it";
               f.qxCategory = "某分类";
               f.cid = 9713;
               f.skuId = "10000000130";
           })
        << "ware_id=? AND item_num like ? escape '/' AND cid=? AND "
           "client_id in (select client_id from ware_sku where sku_id=?) AND "
        << QVariantList({Q_INT64_C(1000000013), "%it%", Q_INT64_C(9713), Q_INT64_C(10000000130)})
        << RowRule([](const Row &r) { return r.wareId == 1000000013; });
}

void tst_AdvanceSearchQuery::fieldsBecomeABoundStatement()
{
    QFETCH(AdvanceSearchFields, fields);
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(RowRule, rule);
    const WareQuery query = AdvanceSearchQuery::Build(fields);
    // Checked before the query is run, since Found depends on the place for the class condition.
    QVERIFY(query.HasClassPlace());
    QCOMPARE(query.Text(), WareQuery::ListHead() + QStringLiteral("where ") + condition + QStringLiteral("()"));
    QCOMPARE(query.Values(), values);
    const QStringList expected = Expected(rule);
    // Keeps a case from passing for nothing: with no matching row, a query that finds nothing at
    // all would look right.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(Found(query), expected);
}

void tst_AdvanceSearchQuery::rangesAreChecked_data()
{
    QTest::addColumn<AdvanceSearchFields>("fields");
    QTest::addColumn<AdvanceSearchQuery::RangeError>("error");
    QTest::newRow("nothing") << AdvanceSearchFields() << AdvanceSearchQuery::NoRangeError;
    // Both times lie on one day, so a check that compared only the dates would miss the error.
    QTest::newRow("end earlier on the same day") << Fields([](AdvanceSearchFields &f) {
        f.onlineFrom = At("2024-03-05T15:00:00");
        f.onlineTo = At("2024-03-05T09:30:00");
    }) << AdvanceSearchQuery::TimeRangeError;
    QTest::newRow("equal times pass") << Fields([](AdvanceSearchFields &f) {
        f.onlineFrom = At("2024-03-05T15:00:00");
        f.onlineTo = At("2024-03-05T15:00:00");
    }) << AdvanceSearchQuery::NoRangeError;
    // In cents this is 2000 against 1999, so a difference of one cent is enough.
    QTest::newRow("upper price below lower") << Fields([](AdvanceSearchFields &f) {
        f.priceFrom = "20";
        f.priceTo = "19.99";
    }) << AdvanceSearchQuery::PriceRangeError;
    // Read as 0, the point would be below 20 and give a price error; as an empty bound it leaves
    // nothing to compare.
    QTest::newRow("a lone point is no bound") << Fields([](AdvanceSearchFields &f) {
        f.priceFrom = "20";
        f.priceTo = ".";
    }) << AdvanceSearchQuery::NoRangeError;
    QTest::newRow("upper stock below lower") << Fields([](AdvanceSearchFields &f) {
        f.stockFrom = "10";
        f.stockTo = "9";
    }) << AdvanceSearchQuery::StockRangeError;
    // The same stock bounds as in the case before, but with withStock off they are ignored here
    // just as in Build.
    QTest::newRow("hidden stock is not checked") << Fields([](AdvanceSearchFields &f) {
        f.withStock = false;
        f.stockFrom = "10";
        f.stockTo = "9";
    }) << AdvanceSearchQuery::NoRangeError;
    // Both the times and the prices are the wrong way round; the time error is the one reported.
    QTest::newRow("time first") << Fields([](AdvanceSearchFields &f) {
        f.onlineFrom = At("2024-03-05T15:00:00");
        f.onlineTo = At("2024-03-04T15:00:00");
        f.priceFrom = "20";
        f.priceTo = "1";
    }) << AdvanceSearchQuery::TimeRangeError;
}

void tst_AdvanceSearchQuery::rangesAreChecked()
{
    QFETCH(AdvanceSearchFields, fields);
    QFETCH(AdvanceSearchQuery::RangeError, error);
    QCOMPARE(AdvanceSearchQuery::CheckRanges(fields), error);
}

void tst_AdvanceSearchQuery::priceTextInExactCents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isPrice");
    QTest::addColumn<qint64>("cents");
    // 99999999999 cents is beyond 32 bits, so the amount needs a 64-bit value.
    QTest::newRow("nine digits and two decimals") << "999999999.99" << true << Q_INT64_C(99999999999);
    QTest::newRow("large") << "1234567.89" << true << Q_INT64_C(123456789);
    // In double arithmetic 0.29 * 100 comes out just below 29, and cutting off the fraction would
    // give 28.
    QTest::newRow("binary trap") << "0.29" << true << Q_INT64_C(29);
    QTest::newRow("trailing point") << "12." << true << Q_INT64_C(1200);
    QTest::newRow("leading point") << ".5" << true << Q_INT64_C(50);
    QTest::newRow("blank") << "  " << false << Q_INT64_C(0);
    QTest::newRow("lone point") << "." << false << Q_INT64_C(0);
    // Far larger than a 64-bit number of cents can hold, so it must be refused rather than
    // converted.
    QTest::newRow("beyond any price") << "1e300" << false << Q_INT64_C(0);
}

void tst_AdvanceSearchQuery::priceTextInExactCents()
{
    QFETCH(QString, text);
    QFETCH(bool, isPrice);
    QFETCH(qint64, cents);
    // Starts at 0, and the refused texts expect 0 as well, so a failed call must not leave a
    // partial amount behind.
    qint64 read = 0;
    QCOMPARE(AdvanceSearchQuery::PriceInCents(text, read), isPrice);
    QCOMPARE(read, cents);
}

// No window is needed, so the tests run with a core application. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_AdvanceSearchQuery)
#include "tst_AdvanceSearchQuery.moc"
