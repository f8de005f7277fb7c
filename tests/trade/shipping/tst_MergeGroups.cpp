/*
 * Checks how order rows are gathered into groups that are merged. MergeKey turns a list of fields
 * into a digest, MergeKeyOf does so for a row and a user type, and BuildMergeGroups puts rows with
 * equal keys together as lists of row indexes. MergeCount then sums up the groups. The tests
 * follow that path, from fixed digests through pairs that must stay apart to whole groupings for
 * several user types.
 */
#include "TradePlugin/shipping/MergeGroups.h"

#include <QtTest>

using namespace Zentrova::trade;

typedef QVector<QList<int>> Groups;

// Which orders share a waybill: the key's bytes and separator, and the
// groups in the order their first rows come.
class tst_MergeGroups : public QObject
{
    Q_OBJECT

private slots:
    void keyIsMd5OfGb18030FieldsJoinedBySeparator_data();
    void keyIsMd5OfGb18030FieldsJoinedBySeparator();
    void differentReceiversGetDifferentKeys_data();
    void differentReceiversGetDifferentKeys();
    void groupsRowsByKeyInFirstSeenOrder_data();
    void groupsRowsByKeyInFirstSeenOrder();
};

namespace {

// The centre is empty unless given, which lets the receiver tests skip it and gives the centre
// tests a row without one.
ORDER_LIST_STRUCT Row(const QString &fullname, const QString &mobile, const QString &address,
                      const QString &centre = QString())
{
    ORDER_LIST_STRUCT row;
    row.fullname = fullname;
    row.mobile = mobile;
    row.full_address = address;
    row.cky2_name = centre;
    return row;
}

} // namespace

void tst_MergeGroups::keyIsMd5OfGb18030FieldsJoinedBySeparator_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("key");
    // Digests taken with Python's hashlib over the GB18030 encoding.
    QTest::newRow("receiver") << QStringList{QStringLiteral("张三"), QStringLiteral("13800000000"),
                                             QStringLiteral("北京市朝阳区一路1号")}
                              << QStringLiteral("1ad759c4c232609bb80c52de5bec0c04");
    // A single field has nothing to be joined to, so this digest covers the field's bytes alone.
    QTest::newRow("centre") << QStringList{QStringLiteral("华东仓")}
                            << QStringLiteral("c622e74d23e24576f05641724d2ba643");
    // One empty field gives zero bytes, and this is the well-known MD5 of empty input.
    QTest::newRow("empty") << QStringList{QString()} << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
}

void tst_MergeGroups::keyIsMd5OfGb18030FieldsJoinedBySeparator()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, key);
    // The comparison is exact, so the key must be in lowercase hex.
    QCOMPARE(MergeKey(fields), key);
}

void tst_MergeGroups::differentReceiversGetDifferentKeys_data()
{
    QTest::addColumn<ORDER_LIST_STRUCT>("first");
    QTest::addColumn<ORDER_LIST_STRUCT>("second");
    // Alike once every Chinese character becomes "?".
    QTest::newRow("same mobile, other name and address")
        << Row(QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京市一路1号"))
        << Row(QStringLiteral("李四"), QStringLiteral("13800000000"), QStringLiteral("上海市二路1号"));
    // Alike once the fields run together.
    QTest::newRow("digit moved from name to mobile")
        << Row(QStringLiteral("王五1"), QStringLiteral("3800000000"), QStringLiteral("北京市"))
        << Row(QStringLiteral("王五"), QStringLiteral("13800000000"), QStringLiteral("北京市"));
}

// Joined without a separator, both rows of the second pair would read 王五13800000000北京市 and share a
// key. Beyond differing keys, the rows must land in two groups of one, in row order.
void tst_MergeGroups::differentReceiversGetDifferentKeys()
{
    QFETCH(ORDER_LIST_STRUCT, first);
    QFETCH(ORDER_LIST_STRUCT, second);
    QVERIFY(MergeKeyOf(first, 0) != MergeKeyOf(second, 0));
    QCOMPARE(BuildMergeGroups({first, second}, 0), Groups({{0}, {1}}));
}

void tst_MergeGroups::groupsRowsByKeyInFirstSeenOrder_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<ORDER_LIST_STRUCT>>("rows");
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<int>("mergeCount");
    // a and b have different receivers but the same centre, so they stay apart when grouped by
    // receiver and fall together when grouped by centre.
    const ORDER_LIST_STRUCT a = Row(QStringLiteral("张三"), QStringLiteral("13800000000"),
                                    QStringLiteral("北京市朝阳区一路1号"), QStringLiteral("华东仓"));
    const ORDER_LIST_STRUCT b = Row(QStringLiteral("李四"), QStringLiteral("13900000000"),
                                    QStringLiteral("上海市二路1号"), QStringLiteral("华东仓"));
    const ORDER_LIST_STRUCT noCentre = Row(QStringLiteral("王五"), QStringLiteral("13700000000"),
                                           QStringLiteral("广州市三路1号"));
    // Row 3 joins the group opened by row 0 although b lies between them. The merge count takes in
    // the rows of groups larger than one: three from {0, 1, 3} and none from {2}.
    QTest::newRow("QSA: three of one receiver and one other")
        << 0 << QList<ORDER_LIST_STRUCT>{a, a, b, a} << Groups({{0, 1, 3}, {2}}) << 3;
    // b comes first here, so its group leads: the order follows the rows, not the key values.
    QTest::newRow("overseas shop merges by receiver")
        << 911 << QList<ORDER_LIST_STRUCT>{b, a, b} << Groups({{0, 2}, {1}}) << 2;
    // An empty centre is a key like others, so rows 0 and 2 form a group. Two groups of two give a
    // count of 4.
    QTest::newRow("QSB by centre, empty centres together")
        << 2 << QList<ORDER_LIST_STRUCT>{noCentre, a, noCentre, b}
        << Groups({{0, 2}, {1, 3}}) << 4;
    // Two groups of one row each merge nothing, so the count is 0 and not 2.
    QTest::newRow("QSAL by centre") << 5 << QList<ORDER_LIST_STRUCT>{a, noCentre} << Groups({{0}, {1}}) << 0;
    QTest::newRow("no rows") << 0 << QList<ORDER_LIST_STRUCT>() << Groups() << 0;
}

void tst_MergeGroups::groupsRowsByKeyInFirstSeenOrder()
{
    QFETCH(int, userType);
    QFETCH(QList<ORDER_LIST_STRUCT>, rows);
    QFETCH(Groups, groups);
    QFETCH(int, mergeCount);
    // The count is taken from the groups just built, so a wrong grouping stops the test at the
    // first comparison.
    const Groups built = BuildMergeGroups(rows, userType);
    QCOMPARE(built, groups);
    QCOMPARE(MergeCount(built), mergeCount);
}

QTEST_GUILESS_MAIN(tst_MergeGroups)
#include "tst_MergeGroups.moc"
