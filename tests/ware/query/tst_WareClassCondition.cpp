/*
 * Checks that the SQL condition built for a class-tree item lists exactly the goods that belong to
 * that item. The expected ids come from a second statement of the rule, applied in memory to the
 * fixture's goods; the listed ids come from running the condition in the test database.
 * initTestCase has to open that database and write the goods first, because the tests themselves
 * only query.
 */
#include "ware/ClassTreeFixture.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::ClassTreeFixture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::WareClassCondition;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareQuery;
using Zentrova::ware::database::WareDBMgr;

namespace {

using Pair = QPair<qint64, qint64>;

// Turns "1-3;2-6" into (1,3) and (2,6). Empty parts are skipped, so an empty text gives no pairs
// at all, which Belongs reads as ungrouped.
QList<Pair> PairsOf(const QString &shopCategorys)
{
    QList<Pair> pairs;
    for (const QString &pair : shopCategorys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        pairs << Pair(pair.section(QLatin1Char('-'), 0, 0).toLongLong(), pair.section(QLatin1Char('-'), 1).toLongLong());
    return pairs;
}

// The rule stated on its own: whole parent-child pairs, a first level taking its children.
bool Belongs(const ClassTreeFixture::Goods &goods, qint64 parentId, qint64 cid)
{
    const QList<Pair> pairs = PairsOf(goods.shopCategorys.toString());
    // -1/-1 is the item of the whole class, where the status alone decides.
    if (parentId == -1 && cid == -1)
        return true;
    if (parentId == 0 && cid == 0)
        return pairs.isEmpty();
    for (const Pair &pair : pairs) {
        // Under parent 0 the first half of a pair is enough, so "1-3" belongs to first level 1;
        // elsewhere both halves must match. Numbers are compared, not text, which keeps 11 apart
        // from 1.
        if (parentId == 0 ? pair.first == cid : pair == Pair(parentId, cid))
            return true;
    }
    return false;
}

QStringList Expected(int classType, qint64 parentId, qint64 cid)
{
    const QList<int> statuses = WareClassStatuses().Statuses(classType);
    QStringList ids;
    for (const ClassTreeFixture::Goods &goods : ClassTreeFixture::AllGoods()) {
        if (statuses.contains(goods.status) && Belongs(goods, parentId, cid))
            ids << goods.clientId;
    }
    // The comparison with the listed ids is sensitive to order, so fixture order is not enough
    // here.
    ids.sort();
    return ids;
}

QStringList Listed(const WareQuery &condition)
{
    // The condition follows WHERE directly, so an empty one would leave an incomplete statement.
    // That case is checked with IsEmpty instead of being listed.
    return WareDbEnv::ListedIds(WareQuery(WareQuery::ListHead() + QStringLiteral("WHERE ")).Append(condition));
}

} // namespace

class tst_WareClassCondition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemConditionListsExactlyItsGoods_data();
    void itemConditionListsExactlyItsGoods();
    void firstLevelIgnoresIdsThatContainItsDigits();
    void noStatusesGiveNoCondition();

private:
    // Null until initTestCase creates the environment; deleted together with the test object.
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareClassCondition::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(ClassTreeFixture::Write());
}

void tst_WareClassCondition::itemConditionListsExactlyItsGoods_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<qint64>("parentId");
    QTest::addColumn<qint64>("cid");
    const qint64 big = ClassTreeFixture::BigCid;
    for (int classType = 1; classType <= 6; ++classType)
        QTest::addRow("class %d", classType) << classType << qint64(-1) << qint64(-1);
    for (int classType : {2, 3}) {
        QTest::addRow("ungrouped of %d", classType) << classType << qint64(0) << qint64(0);
        // The ids 1, 11, 12 and 112 contain one another's digits, so a condition matching part of
        // an id would list too many goods.
        for (qint64 cid : {qint64(1), qint64(2), qint64(11), qint64(12), qint64(112), big})
            QTest::addRow("first level %lld of %d", cid, classType) << classType << qint64(0) << cid;
        for (const Pair &pair : {Pair(1, 3), Pair(1, 4), Pair(2, 5), Pair(2, 6), Pair(12, 34), Pair(112, 1121), Pair(big, big + 1)})
            QTest::addRow("second level %lld-%lld of %d", pair.first, pair.second, classType)
                << classType << pair.first << pair.second;
    }
}

void tst_WareClassCondition::itemConditionListsExactlyItsGoods()
{
    QFETCH(int, classType);
    QFETCH(qint64, parentId);
    QFETCH(qint64, cid);
    const QStringList expected = Expected(classType, parentId, cid);
    QCOMPARE(Listed(WareClassCondition::ForItem(WareClassStatuses().Statuses(classType), parentId, cid)), expected);
}

void tst_WareClassCondition::firstLevelIgnoresIdsThatContainItsDigits()
{
    // extra-01 is the one good listed under first level 11, so finding it under 1 would mean that
    // digits were matched instead of whole ids.
    const QStringList onSaleUnder1 = Listed(WareClassCondition::ForItem({8, 520}, 0, 1));
    QVERIFY(onSaleUnder1.contains(QStringLiteral("extra-02")));
    QVERIFY(onSaleUnder1.contains(QStringLiteral("extra-11")));
    QVERIFY(!onSaleUnder1.contains(QStringLiteral("extra-01")));
    QVERIFY(!onSaleUnder1.contains(QStringLiteral("extra-03")));
    QCOMPARE(Listed(WareClassCondition::ForItem({8, 520}, 0, 11)), QStringList({"extra-01"}));
    QVERIFY(Listed(WareClassCondition::ForItem({8, 520}, 0, 0)).contains(QStringLiteral("extra-08")));
}

void tst_WareClassCondition::noStatusesGiveNoCondition()
{
    // Even the whole-class item gives an empty condition without statuses, not one that matches
    // all goods.
    QVERIFY(WareClassCondition::ForItem({}, -1, -1).IsEmpty());
}

QTEST_GUILESS_MAIN(tst_WareClassCondition)
#include "tst_WareClassCondition.moc"
