/*
 * Supplies goods and seller categories for class tree tests, together with SQL that counts the
 * goods of a tree item. Write() stores the common goods, the categories and then the extra goods,
 * while AllGoods() returns the same goods in memory. Both draw on ExtraGoods() and kFixtureGoods,
 * so a row added there reaches the database and the expected list alike.
 */
#include "ClassTreeFixture.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "support/GoodsFixture.h"

#include <algorithm>

namespace Zentrova {
namespace test {

namespace {

const int kFixtureGoods = 40;

// A first-level category is paired with itself, as in "11-11", and a second-level one follows its
// parent, as in "112-1121". Several pairs are joined with semicolons.
QString Pair(qint64 parent, qint64 child)
{
    return QStringLiteral("%1-%2").arg(parent).arg(child);
}

QList<ClassTreeFixture::Goods> ExtraGoods()
{
    const qint64 big = ClassTreeFixture::BigCid;
    // A QVariant with a type but no value is bound as SQL NULL, which is not the same as an empty
    // string.
    const QVariant none{QVariant::String};
    return {{"extra-01", 8, "11-11"},
            {"extra-02", 8, "112-112;1-3"},
            {"extra-03", 8, "112-1121"},
            {"extra-04", 1, "112-1121"},
            {"extra-05", 8, Pair(big, big)},
            {"extra-06", 520, Pair(big, big + 1)},
            {"extra-07", 1, Pair(big, big + 1) + ";11-11"},
            {"extra-08", 8, none},
            {"extra-09", 2, none},
            {"extra-10", 2014, "1-4"},
            {"extra-11", 8, "1-3"},
            {"extra-12", 4, "12-12;11-11"},
            {"extra-13", 520, "12-34"}};
}

} // namespace

// The value is 4294967307. Category 11 exists as well, so an id cut to 32 bits would find the
// wrong goods instead of none.
const qint64 ClassTreeFixture::BigCid = (Q_INT64_C(1) << 32) + 11;

QList<CategoryFixture::SellerCat> ClassTreeFixture::SellerCats()
{
    QList<CategoryFixture::SellerCat> cats;
    for (const GoodsFixture::SellerCategory &cat : GoodsFixture::SellerCategories())
        cats << CategoryFixture::SellerCat{cat.cid, cat.parentId, cat.name, cat.index, cat.cid == 1 || cat.cid == 2};
    cats << CategoryFixture::SellerCat{11, 0, "箱包", 4, false} << CategoryFixture::SellerCat{112, 0, "鞋靴", 5, true}
         << CategoryFixture::SellerCat{BigCid, 0, "家居", 6, true}
         << CategoryFixture::SellerCat{1121, 112, "T恤(男)", 1, false}
         << CategoryFixture::SellerCat{BigCid + 1, BigCid, "床品", 1, false}
         << CategoryFixture::SellerCat{34, 12, "耳环", 1, false}
         << CategoryFixture::SellerCat{999, 555, "无主分类", 1, false};
    // Being stable, the sort keeps categories with equal parent and index in the order they were
    // added.
    std::stable_sort(cats.begin(), cats.end(), [](const CategoryFixture::SellerCat &a, const CategoryFixture::SellerCat &b) {
        return a.parentId != b.parentId ? a.parentId < b.parentId : a.index < b.index;
    });
    return cats;
}

QList<ClassTreeFixture::Goods> ClassTreeFixture::AllGoods()
{
    QList<Goods> goods;
    for (int i = 0; i < kFixtureGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        goods << Goods{ware.client_id, ware.ware_status, ware.shop_categorys};
    }
    return goods + ExtraGoods();
}

// Without seller categories an empty list is still written. The first failing step ends the call
// with false, and nothing here removes rows already stored.
bool ClassTreeFixture::Write(bool withSellerCats)
{
    if (!GoodsFixture::Write(kFixtureGoods)
        || !CategoryFixture::WriteSellerCats(withSellerCats ? SellerCats() : QList<CategoryFixture::SellerCat>()))
        return false;
    const auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    for (const Goods &goods : ExtraGoods()) {
        if (!db->ExecSql(QStringLiteral("INSERT INTO ware_data (client_id,ware_status,shop_categorys,title) "
                                        "VALUES (?,?,?,?)"),
                         {goods.clientId, goods.status, goods.shopCategorys, goods.clientId}))
            return false;
    }
    return true;
}

QString ClassTreeFixture::CountStatement(int classType, qint64 parentId, qint64 cid)
{
    QStringList statuses;
    for (int status : ware::WareClassStatuses().Statuses(classType))
        statuses << QString::number(status);
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM ware_data WHERE ware_status IN (%1)").arg(statuses.join(QLatin1Char(',')));
    if (parentId == -1 && cid == -1)
        return sql;
    // Has to come before the test for parentId alone, which would otherwise look for a category
    // with id 0.
    if (parentId == 0 && cid == 0)
        return sql + QStringLiteral(" AND ifnull(shop_categorys,'')=''");
    // The id must stand at the start or right after a semicolon. For 12 the patterns are '12-%'
    // and '%;12-%', which match "12-34" but not "112-1121".
    if (parentId == 0)
        return sql + QStringLiteral(" AND (shop_categorys LIKE '%1-%' OR shop_categorys LIKE '%;%1-%')").arg(cid);
    // The four patterns cover a pair that stands alone, first, last or in the middle. The closing
    // semicolon or end of text keeps 112-112 from matching "112-1121".
    return sql + QStringLiteral(" AND (shop_categorys='%1-%2' OR shop_categorys LIKE '%1-%2;%' OR "
                                "shop_categorys LIKE '%;%1-%2' OR shop_categorys LIKE '%;%1-%2;%')")
                     .arg(parentId)
                     .arg(cid);
}

} // namespace test
} // namespace Zentrova
