/*
 * Turns the marketplace's shop category list into entities, hands them to the database in one call
 * and reports whether the write succeeded.
 */
#include "WarePlugin/download/SellerCatsStore.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "common/utils/ZLog.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

bool StoreSellerCats(const QVariant &shopCats)
{
    QList<entity::SellerCatsEntity *> cats;
    for (const QVariant &item : shopCats.toList()) {
        auto *cat = new entity::SellerCatsEntity;
        utils::entity::SetEntityProperties(item, cat);
        cats << cat;
    }
    // An answer without categories counts as success and skips the write.
    bool result = true;
    if (!cats.isEmpty())
        result = database::WareDBMgr::Instance()->GetWareDb()->ReplaceSellerCats(cats);
    // The entities belong to this function and are freed whether or not the write succeeded.
    qDeleteAll(cats);
    if (!result)
        ZLOG_ERROR("ware", SellerCatsNotStoredText());
    return result;
}

QString SellerCatsNotStoredText()
{
    return QCoreApplication::translate("SellerCatsStore", "店铺分类保存失败");
}

} // namespace ware
} // namespace Zentrova
