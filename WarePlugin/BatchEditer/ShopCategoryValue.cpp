/*
 * Turns a flat category list into two-level nodes, limits how many choices are allowed, and joins
 * the chosen pairs into two stored texts. Arrange works in one pass and looks a parent up only
 * among the nodes met so far, so cats must list parents before their children.
 */
#include "WarePlugin/BatchEditer/ShopCategoryValue.h"

#include <QCoreApplication>
#include <QHash>

namespace Zentrova {
namespace ware {

QList<ShopCategoryNode> ShopCategoryValue::Arrange(const QList<entity::SellerCatsEntityPtr> &cats)
{
    QList<ShopCategoryNode> nodes;
    // Maps a top-level cid to its index in nodes; an index stays valid when append reallocates the
    // list, a pointer would not.
    QHash<qint64, int> topLevel;
    for (const entity::SellerCatsEntityPtr &cat : cats) {
        if (!cat)
            continue;
        if (cat->GetParentId() == 0) {
            topLevel.insert(cat->GetCid(), nodes.size());
            nodes.append({cat, {}});
        } else if (topLevel.contains(cat->GetParentId())) {
            nodes[topLevel.value(cat->GetParentId())].children.append(cat);
        }
    }
    return nodes;
}

bool ShopCategoryValue::CheckCount(int count, QString &errorMsg)
{
    if (count <= kMaxCategories)
        return true;
    errorMsg = QCoreApplication::translate("ShopCategoryBatchEditPage", "提示：店内分类最多只能设置10个！");
    return false;
}

QStringList ShopCategoryValue::Build(const QList<ShopCategoryChoice> &chosen)
{
    QStringList ids;
    QStringList names;
    for (const ShopCategoryChoice &choice : chosen) {
        // A top-level category chosen as both halves gives "12-12".
        ids << QStringLiteral("%1-%2").arg(choice.first->GetCid()).arg(choice.second->GetCid());
        names << QStringLiteral("%1/%2").arg(choice.first->GetName(), choice.second->GetName());
    }
    if (ids.isEmpty())
        return {};
    return {ids.join(QLatin1Char(';')), names.join(QLatin1Char(';'))};
}

} // namespace ware
} // namespace Zentrova
