#pragma once

#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"
#include "common/utils/QxJsonParser.h"
#include "database/dml/EntityRowBuilder.h"

#include <QVariant>
#include <QVector>

namespace Zentrova {
namespace ware {
namespace database {

// The stored values of category attribute values, in the column order of
// the value table's statement, made straight from the reply's objects: a
// full category download reads hundreds of thousands of them, and none
// becomes an entity. CategoryListsWriter stores them.
class CategoryValueRows
{
public:
    CategoryValueRows();

    // Appends the stored values of one attribute value read from object (a
    // map or a JSON object); anything else gives a value of initial fields.
    void Append(const QVariant &object, QVector<QVariant> &rows);
    void Append(const utils::QxJsonParser::Value &object, QVector<QVariant> &rows);

    int ColumnCount() const;

private:
    Zentrova::database::dml::EntityRowBuilder<entity::WareCategoryAttributeEntity> m_builder;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
