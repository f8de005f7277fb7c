/*
 * Checks the statements that list the goods of a class-tree item under an upload tab, with or
 * without a search behind them. The generated goods are written once, and the expected ids are
 * worked out in memory from the same generator. All tests share one database and run in the order
 * they are declared. That order matters, since repeatedGoodsPutTheMostFrequentTitleFirst saves
 * further goods which noShopCategoryGoodsStayInTheirClass expects to find.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareListQuery.h"
#include "WarePlugin/query/WareSearchQuery.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareListQuery;
using Zentrova::ware::WareQuery;
using Zentrova::ware::WareSearchFields;
using Zentrova::ware::WareSearchQuery;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

namespace {

// Both the number of goods written and the bound of the loops that work out expectations; the two
// must stay equal.
const int kGoods = 260;

// Class 0 gives a null item, which stands for the shop root. Any other class carries a seller
// category, with -1/-1 meaning the class as a whole.
WARECLASSDATA_PTR Item(int classType, qint64 parentId = -1, qint64 cid = -1)
{
    if (classType == 0)
        return WARECLASSDATA_PTR();
    WARECLASSDATA_PTR item(new WARECLASSDATA);
    item->classType = classType;
    item->pSellerCat.reset(new Zentrova::ware::entity::SellerCatsEntity);
    item->pSellerCat->SetParentId(parentId);
    item->pSellerCat->SetCid(cid);
    return item;
}

bool InItem(const WARE_LIST_STRUCT &ware, int classType, qint64 parentId, qint64 cid)
{
    if (!WareClassStatuses().Contains(classType, ware.ware_status))
        return false;
    const QStringList pairs = ware.shop_categorys.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parentId == -1)
        return true;
    // The whole-class item has already returned, so cid 0 can only be the ungrouped item here.
    if (cid == 0)
        return pairs.isEmpty();
    for (const QString &pair : pairs) {
        // Parent 0 compares the first half as a number; a second level compares the whole pair as
        // text, so "1-3" does not match "1-33".
        if (parentId == 0 ? pair.section('-', 0, 0).toLongLong() == cid : pair == QStringLiteral("%1-%2").arg(parentId).arg(cid))
            return true;
    }
    return false;
}

QStringList Expected(int classType, qint64 parentId, qint64 cid, int tab, const QString &titlePart = QString())
{
    QStringList ids;
    // For class 0 the loop never runs and the result is empty.
    for (int i = 0; classType && i < kGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        // Tab 1 takes any upload status, tab 2 only 0 and tab 3 only 2. An empty titlePart is
        // contained in every title and so filters nothing.
        const bool tabHolds = tab == 1 || (tab == 2 && ware.upload_status == 0) || (tab == 3 && ware.upload_status == 2);
        if (InItem(ware, classType, parentId, cid) && tabHolds && ware.title.contains(titlePart))
            ids << ware.client_id;
    }
    return ids;
}

// Saves a good without any shop category, which is why these goods later count as uncategorised.
// before and cats only fill SaveWare's argument list; their values are not looked at.
bool SaveTitled(const QString &clientId, const QString &title, int status)
{
    WareDataEntity ware(clientId);
    ware.SetTitle(title);
    ware.SetWareStatus(qint16(status));
    int before = 0;
    QString cats;
    return WareDBMgr::Instance()->GetWareDb()->SaveWare(&ware, false, before, cats);
}

} // namespace

class tst_WareListQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemAndTabListExactlyTheirGoods_data();
    void itemAndTabListExactlyTheirGoods();
    void searchResultNeedsAStoredSearch();
    void repeatedGoodsPutTheMostFrequentTitleFirst();
    void noShopCategoryGoodsStayInTheirClass();

private:
    // Constructed with the test object, so the database is already set up when initTestCase checks
    // it.
    WareDbEnv m_env;
};

void tst_WareListQuery::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(GoodsFixture::Write(kGoods));
}

void tst_WareListQuery::itemAndTabListExactlyTheirGoods_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<qint64>("parentId");
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<int>("tab");
    QTest::newRow("shop root") << 0 << qint64(-1) << qint64(-1) << 1;
    for (int classType = 1; classType <= 5; ++classType) {
        for (int tab = 1; tab <= 3; ++tab)
            QTest::addRow("class %d tab %d", classType, tab) << classType << qint64(-1) << qint64(-1) << tab;
    }
    QTest::newRow("on sale without category") << 2 << qint64(0) << qint64(0) << 1;
    QTest::newRow("on sale 上装, upload failed") << 2 << qint64(0) << qint64(1) << 3;
    QTest::newRow("for sale T恤, not uploaded") << 3 << qint64(1) << qint64(3) << 2;
    QTest::newRow("for sale 配饰") << 3 << qint64(0) << qint64(12) << 1;
}

void tst_WareListQuery::itemAndTabListExactlyTheirGoods()
{
    QFETCH(int, classType);
    QFETCH(qint64, parentId);
    QFETCH(qint64, cid);
    QFETCH(int, tab);
    const WareQuery statement = WareListQuery().Statement(Item(classType, parentId, cid), tab, WareQuery());
    // The shop root is the one row that must give no statement, and it ends here because there is
    // nothing to run.
    QCOMPARE(statement.IsEmpty(), classType == 0);
    if (statement.IsEmpty())
        return;
    const QStringList expected = Expected(classType, parentId, cid, tab);
    // Without this, a row whose item holds no goods would pass on two empty lists and prove
    // nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(WareDbEnv::ListedIds(statement), expected);
}

// A typed "%1" stays a bound value; the search bar's statement has no class place.
void tst_WareListQuery::searchResultNeedsAStoredSearch()
{
    // Class 6 has no statement of its own: with an empty search the result is empty too.
    QVERIFY(WareListQuery().Statement(Item(6), 1, WareQuery()).IsEmpty());
    WareSearchFields fields;
    fields.title = QStringLiteral("T恤 1");
    const WareQuery search = WareSearchQuery::Build(fields);
    QStringList expected;
    for (int i = 0; i < kGoods; ++i) {
        if (GoodsFixture::Ware(i).title.contains(fields.title))
            expected << GoodsFixture::Ware(i).client_id;
    }
    QVERIFY(expected.size() > 1);
    QCOMPARE(WareDbEnv::ListedIds(WareListQuery().Statement(Item(6), 1, search)), expected);
    // As a wildcard, the percent sign would match any title containing a 1, such as those found
    // just before. The empty result shows it is searched for literally.
    fields.title = QStringLiteral("%1");
    QCOMPARE(WareDbEnv::ListedIds(WareListQuery().Statement(Item(6), 1, WareSearchQuery::Build(fields))),
             QStringList());
}

void tst_WareListQuery::repeatedGoodsPutTheMostFrequentTitleFirst()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(SaveTitled(QStringLiteral("thrice-%1").arg(i), QStringLiteral("三件套"), 2014));
    // The first of the two gets status 1, the second 8; both statuses belong to class 6.
    for (int i = 0; i < 2; ++i)
        QVERIFY(SaveTitled(QStringLiteral("twice-%1").arg(i), QStringLiteral("两件套"), i ? 8 : 1));
    // Status 2015 lies outside class 6, so this good is listed for its title but not counted. If
    // it were counted, both titles would stand at 3 and their order would be a tie.
    QVERIFY(SaveTitled(QStringLiteral("binned"), QStringLiteral("两件套"), 2015));

    const WareQuery statement = WareListQuery().Statement(Item(6), 1, WareListQuery::RepeatedGoods());
    QList<WARE_LIST_STRUCT> rows;
    // The rows are read directly because their titles and order matter here, not their ids.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->QueryWareList(statement.Text(), rows, statement.Values()));
    QStringList titles;
    for (const WARE_LIST_STRUCT &row : rows)
        titles << row.title;
    // The count stays with the searched classes; the rows take every title holder.
    QCOMPARE(titles, QStringList({"三件套", "三件套", "三件套", "两件套", "两件套", "两件套"}));
}

void tst_WareListQuery::noShopCategoryGoodsStayInTheirClass()
{
    const WareQuery statement = WareListQuery().Statement(Item(6), 1, WareListQuery::NoShopCategoryGoods());
    QStringList expected = Expected(6, 0, 0, 1);
    // These five were saved by the previous test. "binned" has no category either, but its status
    // keeps it out of class 6.
    expected << QStringLiteral("thrice-0") << QStringLiteral("thrice-1") << QStringLiteral("thrice-2")
             << QStringLiteral("twice-0") << QStringLiteral("twice-1");
    // The added ids sit at the end of the generated ones, so the list has to be put back in order
    // before comparing.
    expected.sort();
    QCOMPARE(WareDbEnv::ListedIds(statement), expected);
}

QTEST_GUILESS_MAIN(tst_WareListQuery)
#include "tst_WareListQuery.moc"
