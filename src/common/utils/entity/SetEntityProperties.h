#pragma once

#include "common/utils/QxJsonParser.h"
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

// Fills entity from named values: find(property, value) sets value and is
// true when the source holds the property's name. Properties are visited in
// declaration order, so a special key that writes other fields as a side
// effect wins over their own keys. A value that cannot be stored leaves its
// property unchanged.
template <typename T, typename Find>
void SetEntityPropertiesFrom(Find find, T *entity)
{
    QVariant found;
    for (const auto &property : EntityProperties<T>()) {
        if (!find(property, found))
            continue;
        const QVariant converted = entity->SpecialKeys().contains(property.second)
                                       ? entity->ConvertValue(property.second, found)
                                       : ToPropertyType(found, property.first.userType());
        // Qt writes a default value for an invalid variant; that would not be "unchanged".
        if (converted.isValid())
            property.first.write(entity, converted);
    }
}

// Fills entity from the map that value holds (a marketplace JSON object or an
// imported row).
template <typename T>
void SetEntityProperties(const QVariant &value, T *entity)
{
    const QVariantMap map = value.toMap();
    SetEntityPropertiesFrom(
        [&map](const QPair<QMetaProperty, QString> &property, QVariant &found) {
            const auto it = map.constFind(property.second);
            if (it == map.constEnd())
                return false;
            found = it.value();
            return true;
        },
        entity);
}

// The same from a JSON object read in place; anything but an object fills nothing.
template <typename T>
void SetEntityProperties(const QxJsonParser::Value &object, T *entity)
{
    SetEntityPropertiesFrom(
        [&object](const QPair<QMetaProperty, QString> &property, QVariant &found) {
            const QxJsonParser::Value member = object.Member(property.first.name());
            if (!member.IsValid())
                return false;
            found = member.ToVariant();
            return true;
        },
        entity);
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
