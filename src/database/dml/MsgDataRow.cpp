/*
 * Builds the CREATE and SELECT text for a message table whose name the caller passes, and turns a
 * selected row into an entity. SelectSql lists the columns in the order of kMsgColumns, and Read
 * fetches them by the positions of MsgDataRow::Column, so the two only work as a pair. Nothing is
 * kept between calls: the caller runs the query and steps it onto a row before calling Read.
 */
#include "database/dml/MsgDataRow.h"

#include "database/dml/SqlParams.h"

#include <QVariant>

#include <iterator>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::MsgDataEntity;
using utils::entity::MsgDataEntityPtr;

namespace {

const char *const kMsgColumns[] = {"id", "source", "type", "category", "item", "detail", "time", "platform", "isread"};
// Only the number of names is checked. Two swapped names would still compile and fill each other's
// fields, so the order has to follow the enum by hand.
static_assert(std::size(kMsgColumns) == MsgDataRow::ColumnCount, "one name per read column");

} // namespace

QString MsgDataRow::CreateSql(const QString &table)
{
    // IF NOT EXISTS leaves a table that is already there as it is, so a column added to this text
    // does not reach existing databases.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1("
                          "id\tINTEGER\tPRIMARY KEY,"
                          "source\tINTEGER\tDEFAULT -1,"
                          "type\tINTEGER\tDEFAULT -1,"
                          "category\tTEXT,"
                          "item\tTEXT,"
                          "detail\tTEXT,"
                          "time\tDATETIME,"
                          "platform\tTEXT,"
                          "isread\tINTEGER(1)\tDEFAULT 0,"
                          "plugin_handled\tINTEGER(1)\tDEFAULT 0)")
        .arg(table);
}

QString MsgDataRow::Columns()
{
    return ColumnList(kMsgColumns);
}

QString MsgDataRow::SelectSql(const QString &table, const QString &tail)
{
    // One arg call fills all three places at once, so a percent mark with a digit inside the tail
    // is not taken for a place to fill.
    return QStringLiteral("SELECT %1 FROM %2 %3").arg(Columns(), table, tail);
}

MsgDataEntityPtr MsgDataRow::Read(const QSqlQuery &query)
{
    MsgDataEntityPtr entity(new MsgDataEntity);
    // The id column is a signed 64-bit integer; a stored -1 comes back as 18446744073709551615.
    entity->SetId(query.value(Id).toULongLong());
    entity->SetSource(qint16(query.value(Source).toInt()));
    entity->SetType(qint16(query.value(Type).toInt()));
    entity->SetCategory(query.value(Category).toString());
    entity->SetItem(query.value(Item).toString());
    entity->SetDetail(query.value(Detail).toString());
    entity->SetTime(query.value(Time).toDateTime());
    entity->SetPlatform(query.value(Platform).toString());
    entity->SetIsRead(query.value(IsRead).toBool());
    return entity;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
