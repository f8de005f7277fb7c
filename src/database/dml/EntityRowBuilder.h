#pragma once

#include "common/utils/entity/SetEntityProperties.h"
#include "database/dml/SqlParams.h"

#include <QList>
#include <QMetaProperty>
#include <QPair>
#include <QVariant>
#include <QVector>

namespace Zentrova {
namespace database {
namespace dml {

// The stored values of a new entity of T filled by SetEntityPropertiesFrom,
// made without the entity: each found value takes the same conversion, then
// the one the property's write would make (a value it cannot take leaves the
// initial one), then the stored form of DMLImpl. A category download stores
// hundreds of thousands of values; this way none of them becomes an object.
// Only for entity classes whose setters keep what they are given and touch no
// other field; their tests compare both ways.
template <typename T>
class EntityRowBuilder
{
public:
    using Key = QPair<QMetaProperty, QString>;

    // columns: the stored properties in the order of the table's statement.
    explicit EntityRowBuilder(const QList<QMetaProperty> &columns)
    {
        for (const QMetaProperty &property : columns) {
            const Key key(property, QString::fromLatin1(property.name()));
            m_columns << Column{key, m_prototype.SpecialKeys().contains(key.second),
                                StoredForm(property.read(&m_prototype), true)};
        }
    }

    int ColumnCount() const { return m_columns.size(); }

    // Appends one row's values to rows; find(key, value) sets value and is
    // true when the source holds the key's name.
    template <typename Find>
    void Append(Find find, QVector<QVariant> &rows)
    {
        QVariant found;
        for (const Column &column : m_columns)
            rows << (find(column.key, found) ? Stored(column, found) : column.initial);
    }

private:
    struct Column
    {
        Key key;
        bool special;
        QVariant initial;
    };

    QVariant Stored(const Column &column, const QVariant &found)
    {
        const int type = column.key.first.userType();
        QVariant value = column.special ? m_prototype.ConvertValue(column.key.second, found)
                                        : utils::entity::ToPropertyType(found, type);
        if (!value.isValid() || (type != QMetaType::QVariant && value.userType() != type && !value.convert(type)))
            return column.initial;
        return StoredForm(value, true);
    }

    T m_prototype;
    QVector<Column> m_columns;
};

} // namespace dml
} // namespace database
} // namespace Zentrova
