#pragma once

#include "common/utils/entity/IEntity.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QPair>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace Zentrova {
namespace utils {
namespace entity {

// The plain conversion of a map value to a property's type; other types go
// through unchanged and the property's write decides whether they fit.
QVariant ToPropertyType(const QVariant &value, int type);

// The properties of T with their names, looked up once per type: records
// are filled by the hundred thousand in a category download.
template <typename T>
const QVector<QPair<QMetaProperty, QString>> &EntityProperties()
{
    static const QVector<QPair<QMetaProperty, QString>> properties = [] {
        QVector<QPair<QMetaProperty, QString>> list;
        const QMetaObject &meta = T::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i)
            list.append(qMakePair(meta.property(i), QString::fromLatin1(meta.property(i).name())));
        return list;
    }();
    return properties;
}

// Fills entity from the map that value holds (a marketplace JSON object or an
// imported row). Properties are visited in declaration order, so a special
// key that writes other fields as a side effect wins over their own keys. A
// value that cannot be stored leaves its property unchanged.
template <typename T>
void SetEntityProperties(const QVariant &value, T *entity)
{
    const QVariantMap map = value.toMap();
    for (const auto &property : EntityProperties<T>()) {
        const auto found = map.constFind(property.second);
        if (found == map.constEnd())
            continue;
        const QVariant converted = entity->SpecialKeys().contains(property.second)
                                       ? entity->ConvertValue(property.second, found.value())
                                       : ToPropertyType(found.value(), property.first.userType());
        // Qt writes a default value for an invalid variant; that would not be "unchanged".
        if (converted.isValid())
            property.first.write(entity, converted);
    }
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
