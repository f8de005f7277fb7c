#include "WarePlugin/download/SellerCatsStore.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "common/utils/entity/SetEntityProperties.h"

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
    bool result = true;
    if (!cats.isEmpty())
        result = database::WareDBMgr::Instance()->GetWareDb()->ReplaceSellerCats(cats);
    qDeleteAll(cats);
    return result;
}

} // namespace ware
} // namespace Zentrova
