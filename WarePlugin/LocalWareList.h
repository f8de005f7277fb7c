#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QList>

namespace Zentrova {
namespace ware {

// The goods the plug-in's list shows, read from the goods database.
class LocalWareList
{
public:
    // Every item, most recently changed first.
    static bool Load(QList<WARE_LIST_STRUCT> &rows);
};

} // namespace ware
} // namespace Zentrova
