/*
 * Registers goods types with Qt's meta-type system, which looks up each argument of a queued
 * signal by its written name when it copies the argument into the event.
 */
#include "WarePlugin/Database/entity/WareMetaTypes.h"

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QMetaType>

namespace Zentrova {
namespace ware {
namespace entity {

void RegisterWareMetaTypes()
{
    qRegisterMetaType<WARE_LIST_STRUCT>("WARE_LIST_STRUCT");
    qRegisterMetaType<WARE_CLASS>("WARE_CLASS");
    // Only the pointer is copied into the event, so the entity must still be alive when the
    // receiver runs.
    qRegisterMetaType<WareDataEntity *>("WareDataEntity*");
    qRegisterMetaType<WareDataEntity::ENUM_WARE_STATUS>("WareDataEntity::ENUM_WARE_STATUS");
    // The same types as the signals of the goods download spell them.
    qRegisterMetaType<WareDataEntity *>("entity::WareDataEntity*");
    qRegisterMetaType<WareDataEntity::ENUM_WARE_STATUS>("entity::WareDataEntity::ENUM_WARE_STATUS");
    qRegisterMetaType<WareImgEntityPtr>("WareImgEntityPtr");
    qRegisterMetaType<QList<WareImgEntityPtr>>("QList<WareImgEntityPtr>");
    qRegisterMetaType<SellerCatsEntityPtr>("SellerCatsEntityPtr");
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
