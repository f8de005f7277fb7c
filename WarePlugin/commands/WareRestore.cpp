/*
 * Asks the database to restore each item by both of its ids with the local-store status; a refusal
 * leaves its client id out and does not stop the rest.
 */
#include "WarePlugin/commands/WareRestore.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"

namespace Zentrova {
namespace ware {

QStringList WareRestore::Restore(const QList<WareKey> &wares)
{
    const auto db = database::WareDBMgr::Instance()->GetWareDb();
    QStringList restored;
    for (const WareKey &ware : wares) {
        if (db->RestoreWare(ware.client_id, ware.ware_id, entity::WareDataEntity::WARE_LOCAL))
            restored << ware.client_id;
    }
    return restored;
}

} // namespace ware
} // namespace Zentrova
