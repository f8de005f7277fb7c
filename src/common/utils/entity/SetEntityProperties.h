#pragma once

#include "common/utils/entity/IEntity.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QVariantMap>

namespace Zentrova {
namespace utils {
namespace entity {

// The plain conversion of a map value to a property's type; other types go
// through unchanged and setProperty decides whether they fit.
QVariant ToPropertyType(const QVariant &value, int type);

// Fills entity from the map that value holds (a marketplace JSON object or an
// imported row). Properties are visited in declaration order, so a special
// key that writes other fields as a side effect wins over their own keys. A
// value that cannot be stored leaves its property unchanged.
template <typename T>
void SetEntityProperties(const QVariant &value, T *entity)
{
    const QVariantMap map = value.toMap();
    const QMetaObject &meta = T::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        const auto found = map.constFind(name);
        if (found == map.constEnd())
            continue;
        const QVariant converted = entity->SpecialKeys().contains(name)
                                       ? entity->ConvertValue(name, found.value())
                                       : ToPropertyType(found.value(), property.userType());
        // Qt writes a default value for an invalid variant; that would not be "unchanged".
        if (converted.isValid())
            entity->setProperty(property.name(), converted);
    }
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
