#pragma once

#include "WarePlugin/Database/entity/SKU_ATT_VALUE_TYPE.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"

#include <QMap>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace ware {

// The texts a SKU's sale attribute values travel in: a SKU's "aid:vid"
// pairs joined by "^", and the goods item's property_alias, "aid:vid:alias"
// parts joined by "^".

// What the merchant sees of a value: its alias, else its name.
QString SkuValueText(const SKU_ATT_VALUE_TYPE &value);

// By the value ids of the first two pairs of each SKU's attribute text; a
// text of one pair or none counts as (0, 0).
bool SkuAttributesLess(const entity::WareSkuEntityPtr &a, const entity::WareSkuEntityPtr &b);

// The (aid, vid) pairs of an attribute text by aid; parts that are no pair
// are passed over.
QMap<qint64, qint64> SkuAttributePairs(const QString &attributes);

// The aliases of a property_alias text by (aid, vid); a part of fewer than
// three pieces is passed over, pieces past the third are ignored, and a
// later part of the same value wins.
QMap<QPair<qint64, qint64>, QString> ParsePropertyAlias(const QString &text);

} // namespace ware
} // namespace Zentrova
