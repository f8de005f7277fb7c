/*
 * Checks two lookups over region lists, driven by tables of cases: the id found for a region's
 * name, and whether a received list of child regions still belongs to the parent now chosen by
 * name. Both tests search one fixed list of provinces, and each takes its rows from the slot of
 * the same name ending in _data.
 */
#include "TradePlugin/shipping/RegionLists.h"

#include <QtTest>

using namespace Zentrova::trade;

Q_DECLARE_METATYPE(QList<FourLevelAddress>)

// An id by its name, and whether an answer still belongs to the region chosen
// above it.
class tst_RegionLists : public QObject
{
    Q_OBJECT

private slots:
    void idOfTheFirstRegionNamed_data();
    void idOfTheFirstRegionNamed();
    void listBelongsToTheChosenParent_data();
    void listBelongsToTheChosenParent();
};

namespace {

FourLevelAddress Region(int id, const QString &name, int parentId)
{
    FourLevelAddress region;
    region.areaId = id;
    region.areaName = name;
    region.parentId = parentId;
    return region;
}

// Ids 2 and 3 share one name, so a search that kept the last match would return 3 and fail the
// "first of two" row.
const QList<FourLevelAddress> kProvinces{Region(1, "浙江", 0), Region(2, "江苏", 0), Region(3, "江苏", 0)};

} // namespace

void tst_RegionLists::idOfTheFirstRegionNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("found") << "浙江" << 1;
    QTest::newRow("first of two") << "江苏" << 2;
    QTest::newRow("missing") << "广东" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_RegionLists::idOfTheFirstRegionNamed()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QCOMPARE(FindAreaId(kProvinces, name), id);
}

void tst_RegionLists::listBelongsToTheChosenParent_data()
{
    QTest::addColumn<QList<FourLevelAddress>>("received");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("current");
    const QList<FourLevelAddress> zhejiang{Region(101, "浙江1市", 1), Region(102, "浙江2市", 1)};
    QTest::newRow("chosen") << zhejiang << "浙江" << true;
    // The list's parentId is 1 but the chosen name resolves to 2, so an answer that comes after
    // the choice has moved on is turned down.
    QTest::newRow("left since") << zhejiang << "江苏" << false;
    QTest::newRow("unknown parent") << QList<FourLevelAddress>{Region(901, "x", 9)} << "浙江" << false;
    // With no entry there is no parentId to compare, so an empty answer never counts as current.
    QTest::newRow("empty") << QList<FourLevelAddress>() << "浙江" << false;
}

void tst_RegionLists::listBelongsToTheChosenParent()
{
    QFETCH(QList<FourLevelAddress>, received);
    QFETCH(QString, chosen);
    QFETCH(bool, current);
    QCOMPARE(IsListOfCurrentParent(received, kProvinces, chosen), current);
}

QTEST_GUILESS_MAIN(tst_RegionLists)
#include "tst_RegionLists.moc"
