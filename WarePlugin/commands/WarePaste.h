#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>
#include <QStringList>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// Pastes copied goods into the templates or the local store: each becomes
// a new local item with a new braced client id, no goods number, only the
// SKUs that have attributes (without their SKU ids) and copies of its
// pictures under the new id.
class WarePaste
{
public:
    explicit WarePaste(WARE_CLASS target);

    // Whether goods may be pasted into the class at all.
    static bool Accepts(WARE_CLASS target);

    // The stored rows, in order. Ends early (false) when the class takes no
    // paste or a copied item cannot be read; an item that cannot be stored
    // is skipped, its pictures removed again.
    bool Paste(const QStringList &clientIds, QList<WARE_LIST_STRUCT> &pasted) const;

private:
    bool PasteOne(const QString &clientId, QList<WARE_LIST_STRUCT> &pasted) const;
    void MakeNewItem(entity::WareDataEntity *ware) const;
    void RememberTemplate(const entity::WareDataEntity &ware) const;

    WARE_CLASS m_target;
};

} // namespace ware
} // namespace Zentrova
