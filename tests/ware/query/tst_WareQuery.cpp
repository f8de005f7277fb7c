/*
 * Checks the building blocks of the goods queries without a database, by comparing statement texts
 * and bound values directly. WareQuery holds a text, its values in placeholder order and a place
 * where a class condition can be filled in later. The other helpers supply what goes into it: the
 * statuses of a class, the condition made from them, and the statement for a set of search fields.
 * Each test builds its own objects, so none depends on another.
 */
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/query/WareSearchQuery.h"

#include <QtTest>

using Zentrova::ware::WareClassCondition;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareQuery;
using Zentrova::ware::WareSearchFields;
using Zentrova::ware::WareSearchQuery;

class tst_WareQuery : public QObject
{
    Q_OBJECT

private slots:
    void classPlaceTakesTheConditionAndItsValuesInOrder();
    void statementWithoutPlaceStaysAsItIs();
    void appendedPlaceKeepsItsPosition();
    void statusFallsIntoItsClass_data();
    void statusFallsIntoItsClass();
    void searchClassIsTheUnionOfForSaleOnSaleAndLocal();
    void categoriesMatchWholePairs_data();
    void categoriesMatchWholePairs();
    void statusConditionStopsBetweenTerms();
    void searchFieldsBecomeOneStatement();
};

void tst_WareQuery::classPlaceTakesTheConditionAndItsValuesInOrder()
{
    WareQuery query(QStringLiteral("SELECT 1 FROM ware_data WHERE title LIKE ? AND ("), {QStringLiteral("%a%")});
    // The place leaves no mark in the text, which simply reads "()" until a condition is filled
    // in.
    query.AppendClassPlace().Append(QStringLiteral(") AND upload_status=?"), {2});
    QVERIFY(query.HasClassPlace());
    QCOMPARE(query.Text(), QStringLiteral("SELECT 1 FROM ware_data WHERE title LIKE ? AND () AND upload_status=?"));

    const WareQuery filled =
        query.WithClassCondition(WareQuery(QStringLiteral("ware_status=? or ware_status=?"), {8, 520}));
    QVERIFY(!filled.HasClassPlace());
    QCOMPARE(filled.Text(), QStringLiteral("SELECT 1 FROM ware_data WHERE title LIKE ? AND (ware_status=? or "
                                           "ware_status=?) AND upload_status=?"));
    // Placeholders are bound by position, so 8 and 520 must land between "%a%" and 2. Added at the
    // end, they would give {"%a%", 2, 8, 520}, and the first status term would be compared with 2.
    QCOMPARE(filled.Values(), QVariantList({QStringLiteral("%a%"), 8, 520, 2}));
}

// A title such as "1 piece" is a value, never a placeholder.
void tst_WareQuery::statementWithoutPlaceStaysAsItIs()
{
    const WareQuery search = WareQuery(WareQuery::ListHead() + QStringLiteral(" WHERE title like ? escape '/'"),
                                       {QStringLiteral("%1 piece%")});
    // Without a place the condition is dropped, not appended: text and values both come back
    // unchanged.
    QCOMPARE(search.WithClassCondition(WareQuery(QStringLiteral("ware_status=?"), {8})), search);
}

void tst_WareQuery::appendedPlaceKeepsItsPosition()
{
    WareQuery inner(QStringLiteral("x=? AND ("), {1});
    inner.AppendClassPlace().Append(QStringLiteral(")"));
    WareQuery outer(QStringLiteral("y=? AND "), {2});
    // Appending must shift the inner place past the outer text and value. The place then follows
    // two values, so 3 comes last, after 2 and 1.
    outer.Append(inner);
    const WareQuery filled = outer.WithClassCondition(WareQuery(QStringLiteral("z=?"), {3}));
    QCOMPARE(filled.Text(), QStringLiteral("y=? AND x=? AND (z=?)"));
    QCOMPARE(filled.Values(), QVariantList({2, 1, 3}));
}

void tst_WareQuery::statusFallsIntoItsClass_data()
{
    // A row gives a status, the class currently shown and the class expected; -1 as the result
    // means that no class holds the status.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("currentClass");
    QTest::addColumn<int>("expected");
    QTest::newRow("local store") << 2014 << 1 << 4;
    QTest::newRow("on sale") << 8 << 4 << 2;
    // Class 6 holds status 8 as well, but being the current class does not let it win.
    QTest::newRow("search class is skipped") << 8 << 6 << 2;
    QTest::newRow("current class holds it") << 2014 << 4 << 4;
    QTest::newRow("audit failed") << 1026 << -1 << 3;
    QTest::newRow("template") << 2013 << 2 << 1;
    QTest::newRow("recycle bin") << 2015 << 4 << 5;
    QTest::newRow("unknown status") << 7 << 4 << -1;
    QTest::newRow("no status") << -1 << 2 << -1;
}

void tst_WareQuery::statusFallsIntoItsClass()
{
    QFETCH(int, status);
    QFETCH(int, currentClass);
    QFETCH(int, expected);
    QCOMPARE(WareClassStatuses().ClassOfStatus(status, currentClass), expected);
}

void tst_WareQuery::searchClassIsTheUnionOfForSaleOnSaleAndLocal()
{
    const WareClassStatuses classes;
    QCOMPARE(classes.Classes(), QList<int>({1, 2, 3, 4, 5, 6}));
    // The comparison includes the order: 1026 belongs to class 3, 8 to class 2 and 2014 to class
    // 4, so class 3's statuses lead and class 4's close the list.
    QCOMPARE(classes.Statuses(6), QList<int>({1, 2, 4, 513, 514, 516, 1026, 1028, 8, 520, 2014}));
    // A class number out of range gives an empty list, so callers need no range check of their
    // own.
    QVERIFY(classes.Statuses(7).isEmpty());
    QVERIFY(classes.Statuses(-1).isEmpty());
}

void tst_WareQuery::categoriesMatchWholePairs_data()
{
    QTest::addColumn<qint64>("parentId");
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("shopCategorys");
    QTest::addColumn<bool>("holds");
    // This is 4294967307, whose low 32 bits are 11. An id cut to 32 bits anywhere would be taken
    // for category 11, which the last row rules out.
    const qint64 big = (Q_INT64_C(1) << 32) + 11;
    QTest::newRow("class item") << qint64(-1) << qint64(-1) << "7-8" << true;
    QTest::newRow("ungrouped, empty") << qint64(0) << qint64(0) << "" << true;
    QTest::newRow("ungrouped, filed") << qint64(0) << qint64(0) << "1-3" << false;
    QTest::newRow("first level, own pair") << qint64(0) << qint64(12) << "12-12" << true;
    // One matching pair is enough, wherever it stands in the text.
    QTest::newRow("first level, child pair") << qint64(0) << qint64(1) << "2-6;1-3" << true;
    QTest::newRow("first level, digits of 11") << qint64(0) << qint64(1) << "11-11" << false;
    QTest::newRow("first level, digits of 112") << qint64(0) << qint64(12) << "112-1121" << false;
    // 12 is only the second half here; a first level matches the first half alone.
    QTest::newRow("first level, as a child id") << qint64(0) << qint64(12) << "2-12" << false;
    QTest::newRow("second level, exact") << qint64(1) << qint64(3) << "2-6;1-3" << true;
    QTest::newRow("second level, longer id") << qint64(1) << qint64(3) << "1-33" << false;
    QTest::newRow("second level, own pair only") << qint64(1) << qint64(3) << "1-1" << false;
    QTest::newRow("second level under category 2") << qint64(2) << qint64(5) << "2-5" << true;
    QTest::newRow("first level 5 is not 2-5") << qint64(0) << qint64(5) << "2-5" << false;
    // An empty category text belongs to 0/0 only, not to any first level.
    QTest::newRow("first level 3 is no ungrouped") << qint64(0) << qint64(3) << "" << false;
    QTest::newRow("above 2^32") << qint64(0) << big << QString("%1-%2").arg(big).arg(big + 1) << true;
    QTest::newRow("low bits of a big id") << qint64(0) << qint64(11) << QString("%1-%1").arg(big) << false;
}

void tst_WareQuery::categoriesMatchWholePairs()
{
    QFETCH(qint64, parentId);
    QFETCH(qint64, cid);
    QFETCH(QString, shopCategorys);
    QFETCH(bool, holds);
    QCOMPARE(WareClassCondition::HoldsCategories(parentId, cid, shopCategorys), holds);
}

void tst_WareQuery::statusConditionStopsBetweenTerms()
{
    int asked = 0;
    WareQuery condition(QStringLiteral("left over"));
    // The stop is asked for between terms and comes true at the second question, when one term may
    // already be built. The result is then false and the condition emptied, including the text it
    // held before the call.
    QVERIFY(!WareClassCondition::Statuses({1, 2, 4}, [&] { return ++asked == 2; }, condition));
    QVERIFY(condition.IsEmpty());
    // The same object is filled again and must start from nothing, without traces of the stopped
    // build.
    QVERIFY(WareClassCondition::Statuses({8, 520}, [] { return false; }, condition));
    QCOMPARE(condition.Text(), QStringLiteral("ware_status=? or ware_status=?"));
    QCOMPARE(condition.Values(), QVariantList({8, 520}));
}

void tst_WareQuery::searchFieldsBecomeOneStatement()
{
    WareSearchFields fields;
    fields.title = QStringLiteral("  ");
    fields.cid = 9703;
    // A title of blanks does not count as a search field, nor does a cid whose category text is
    // empty, so nothing is left to search for.
    QVERIFY(WareSearchQuery::Build(fields).IsEmpty());

    fields.itemNum = QStringLiteral("1 piece_%1");
    fields.category = QStringLiteral("T恤");
    fields.listingStatus = 2;
    const WareQuery query = WareSearchQuery::Build(fields);
    // With the category text set, the cid now counts, while the blank title still adds no term.
    QCOMPARE(query.Text(), WareQuery::ListHead()
                               + QStringLiteral(" WHERE item_num like ? escape '/' AND cid=? AND ware_status=?"));
    // "_" and "%" are escaped with "/" and the text is wrapped in "%", so "1 piece_%1" becomes "%1
    // piece/_/%1%". Listing status 2 is bound as ware status 2014.
    QCOMPARE(query.Values(), QVariantList({QStringLiteral("%1 piece/_/%1%"), Q_INT64_C(9703), 2014}));
    QVERIFY(!query.HasClassPlace());
}

QTEST_GUILESS_MAIN(tst_WareQuery)
#include "tst_WareQuery.moc"
