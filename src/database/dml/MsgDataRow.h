#pragma once

#include "database/entity/MsgDataEntity.h"

#include <QSqlQuery>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// messages and tempmessages share their columns, their CREATE text and the
// way a row is read back.
class MsgDataRow
{
public:
    // The columns a row is read from, in the order of Columns().
    enum Column { Id, Source, Type, Category, Item, Detail, Time, Platform, IsRead, ColumnCount };

    // The column definitions of both tables.
    static QString CreateSql(const QString &table);
    static QString Columns();
    // "SELECT <Columns()> FROM <table> <tail>", the only way rows for Read are selected.
    static QString SelectSql(const QString &table, const QString &tail);
    static utils::entity::MsgDataEntityPtr Read(const QSqlQuery &query);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
