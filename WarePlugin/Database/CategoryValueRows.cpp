/*
 * Turns one attribute value, given as a variant map or a JSON object, into column values appended
 * to a flat vector. Both overloads give the shared builder a lookup that finds a member by
 * property name.
 */
#include "WarePlugin/Database/CategoryValueRows.h"

#include "WarePlugin/Database/dml/WareCategoryAttributeDml.h"

#include <QSqlDatabase>

namespace Zentrova {
namespace ware {
namespace database {

// Only the property list is wanted, so the table class gets an invalid connection and runs no SQL.
CategoryValueRows::CategoryValueRows()
    : m_builder(dml::WareCategoryAttributeDml(QSqlDatabase()).RowProperties())
{
}

void CategoryValueRows::Append(const QVariant &object, QVector<QVariant> &rows)
{
    // A variant that is no map converts to an empty one, so each lookup below reports nothing
    // found.
    const QVariantMap map = object.toMap();
    m_builder.Append(
        [&map](const QPair<QMetaProperty, QString> &key, QVariant &found) {
            const auto it = map.constFind(key.second);
            if (it == map.constEnd())
                return false;
            found = it.value();
            return true;
        },
        rows);
}

void CategoryValueRows::Append(const utils::QxJsonParser::Value &object, QVector<QVariant> &rows)
{
    m_builder.Append(
        [&object](const QPair<QMetaProperty, QString> &key, QVariant &found) {
            const utils::QxJsonParser::Value member = object.Member(key.first.name());
            if (!member.IsValid())
                return false;
            found = member.ToVariant();
            return true;
        },
        rows);
}

int CategoryValueRows::ColumnCount() const
{
    return m_builder.ColumnCount();
}

} // namespace database
} // namespace ware
} // namespace Zentrova
