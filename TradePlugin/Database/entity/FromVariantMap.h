#pragma once

#include "common/utils/entity/SetEntityProperties.h"

#include <QVariant>

namespace Zentrova {
namespace utils {
namespace entity {

// Fills an order record from a platform JSON object read into a map: every
// property whose name is a key of the map, in property order, its special
// keys through the record's ConvertValue. Keys that name no property are
// ignored; properties without a key keep their values.
template <typename T>
void FromVariantMap(const QVariant &map, T *record)
{
    SetEntityProperties(map, record);
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
