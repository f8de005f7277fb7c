/*
 * Covers turning a flat list of shop categories into a two-level tree, and chosen categories into
 * the pair of strings that is stored, one of ids and one of names. The helpers create categories
 * and reduce lists of them to their ids, so results can be compared by value. The limit on the
 * number of choices is tested separately.
 */
#include "WarePlugin/BatchEditer/ShopCategoryValue.h"

#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::ware::entity::SellerCatsEntity;
using Zentrova::ware::entity::SellerCatsEntityPtr;

namespace {

SellerCatsEntityPtr Category(qint64 cid, qint64 parentId, const QString &name)
{
    SellerCatsEntityPtr cat(new SellerCatsEntity);
    cat->SetCid(cid);
    cat->SetParentId(parentId);
    cat->SetName(name);
    return cat;
}

// Comparing the shared pointers themselves would test identity, so the lists are compared by
// category id, in order.
QList<qint64> Cids(const QList<SellerCatsEntityPtr> &cats)
{
    QList<qint64> cids;
    for (const SellerCatsEntityPtr &cat : cats)
        cids << cat->GetCid();
    return cids;
}

} // namespace

class tst_ShopCategoryValue : public QObject
{
    Q_OBJECT

private slots:
    void arrangesTwoLevels();
    void buildsIdsAndNamesInOrder();
    void nothingChosenGivesAnEmptyValue();
    void namesWithBarsStayWhole();
    void allowsAtMostTen_data();
    void allowsAtMostTen();
};

void tst_ShopCategoryValue::arrangesTwoLevels()
{
    // Ordered by parent id, then index, as the category cache hands them out.
    const QList<SellerCatsEntityPtr> cats{Category(1, 0, "上装"), Category(12, 0, "配饰"), Category(3, 1, "T恤"),
                                          Category(4, 1, "衬衫"), Category(7, 3, "短袖"), Category(9, 40, "孤儿")};
    // Category 7 hangs below 3, which is itself a child, and 9 names a parent that is not in the
    // list. Neither may appear in the result.
    const QList<ShopCategoryNode> nodes = ShopCategoryValue::Arrange(cats);

    QCOMPARE(nodes.size(), 2);
    QCOMPARE(nodes[0].category->GetCid(), qint64(1));
    QCOMPARE(Cids(nodes[0].children), QList<qint64>({3, 4}));
    QCOMPARE(nodes[1].category->GetCid(), qint64(12));
    QVERIFY(nodes[1].children.isEmpty());
}

void tst_ShopCategoryValue::buildsIdsAndNamesInOrder()
{
    const SellerCatsEntityPtr tops = Category(1, 0, "上装");
    const SellerCatsEntityPtr jewels = Category(12, 0, "配饰");
    // A top category that is chosen directly is paired with itself, which gives 12-12 in the ids.
    const QList<ShopCategoryChoice> chosen{{tops, Category(3, 1, "T恤")}, {tops, Category(4, 1, "衬衫")}, {jewels, jewels}};

    QCOMPARE(ShopCategoryValue::Build(chosen), QStringList({"1-3;1-4;12-12", "上装/T恤;上装/衬衫;配饰/配饰"}));
}

void tst_ShopCategoryValue::nothingChosenGivesAnEmptyValue()
{
    // No choice gives an empty list, not a list of two empty strings.
    QVERIFY(ShopCategoryValue::Build({}).isEmpty());
}

void tst_ShopCategoryValue::namesWithBarsStayWhole()
{
    // A bar or a %1 inside a name has to come through unchanged; chained QString::arg calls, for
    // example, would fill in the %1.
    const SellerCatsEntityPtr odd = Category(5, 0, "男|女 %1");
    QCOMPARE(ShopCategoryValue::Build({{odd, odd}}), QStringList({"5-5", "男|女 %1/男|女 %1"}));
}

void tst_ShopCategoryValue::allowsAtMostTen_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("none") << 0 << true;
    QTest::newRow("ten") << 10 << true;
    QTest::newRow("eleven") << 11 << false;
}

void tst_ShopCategoryValue::allowsAtMostTen()
{
    QFETCH(int, count);
    QFETCH(bool, allowed);

    QString errorMsg;
    QCOMPARE(ShopCategoryValue::CheckCount(count, errorMsg), allowed);
    QCOMPARE(errorMsg, allowed ? QString() : QStringLiteral("提示：店内分类最多只能设置10个！"));
}

QTEST_GUILESS_MAIN(tst_ShopCategoryValue)
#include "tst_ShopCategoryValue.moc"
