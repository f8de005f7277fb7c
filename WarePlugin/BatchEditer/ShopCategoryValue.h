#pragma once

#include "WarePlugin/Database/entity/SellerCatsEntity.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace Zentrova {
namespace ware {

// One top-level shop category with the children that can be chosen under it.
struct ShopCategoryNode
{
    entity::SellerCatsEntityPtr category;
    QList<entity::SellerCatsEntityPtr> children;
};

// A chosen category: a child with its parent, or a top-level category
// without children as both.
using ShopCategoryChoice = QPair<entity::SellerCatsEntityPtr, entity::SellerCatsEntityPtr>;

// The shop-category batch edit without its tree widget: which categories can
// be chosen, how many may be, and the value the chosen ones give.
class ShopCategoryValue
{
public:
    static constexpr int kMaxCategories = 10;

    // Two levels, in the order of cats (ordered by parent id, then index): a
    // child whose parent is not a top-level category cannot be chosen.
    static QList<ShopCategoryNode> Arrange(const QList<entity::SellerCatsEntityPtr> &cats);
    static bool CheckCount(int count, QString &errorMsg);
    // Two texts, the id pairs ("1-3;12-12", what goods keep in shop_categorys)
    // and the name pairs ("上装/T恤;配饰/配饰") in the same order; an empty
    // list when nothing is chosen. Two values, so a "|" in a name is kept.
    static QStringList Build(const QList<ShopCategoryChoice> &chosen);
};

} // namespace ware
} // namespace Zentrova
