#pragma once

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {
namespace entity {

// The marketplace's texts turned into the codes the goods records keep.

// cost_price, market_price, qx_price.
bool IsPriceKey(const QString &name);
// A price text in hundredths ("12.34" -> 1234, "" -> 0); invalid for a text
// that is no finite number, so that the price keeps its value.
QVariant PriceFromText(const QVariant &value);
// "Invalid" 1, "Delete" 0, anything else 2.
qint32 SkuStatusFromText(const QString &text);
// Category status: a number as it is; "deleted" -1, "unvalid" 0, "valid" 1
// in any case; anything else unchanged (and then mostly not storable).
QVariant CategoryStatusFromValue(const QVariant &value);
// The text "true" 1, "false" 0, anything else unchanged.
QVariant FlagFromText(const QVariant &value);
// A colour code begins with "#"; any other non-empty feature text is dropped.
QString ColourFromFeatures(const QString &features);

} // namespace entity
} // namespace ware
} // namespace Zentrova
