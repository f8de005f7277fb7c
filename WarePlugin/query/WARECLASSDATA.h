#pragma once

#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QMetaType>
#include <QSharedPointer>

// The data of one class-tree item: its count, the class it belongs to and
// its own copy of the category record, whose parent_id and cid mark the item
// as WareClassCondition reads them. Held by a shared pointer in the item, so
// it goes with the item.
struct WARECLASSDATA
{
    int nCount = 0;
    WARE_CLASS classType = WARE_CLASS_NONE;
    Zentrova::ware::entity::SellerCatsEntityPtr pSellerCat;
};

typedef QSharedPointer<WARECLASSDATA> WARECLASSDATA_PTR;

Q_DECLARE_METATYPE(WARECLASSDATA_PTR)
