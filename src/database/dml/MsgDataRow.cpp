#include "database/dml/MsgDataRow.h"

#include <QVariant>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::MsgDataEntity;
using utils::entity::MsgDataEntityPtr;

QString MsgDataRow::CreateSql(const QString &table)
{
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

MsgDataEntityPtr MsgDataRow::Read(const QSqlQuery &query)
{
    MsgDataEntityPtr entity(new MsgDataEntity);
    entity->SetId(query.value(0).toULongLong());
    entity->SetSource(qint16(query.value(1).toInt()));
    entity->SetType(qint16(query.value(2).toInt()));
    entity->SetCategory(query.value(3).toString());
    entity->SetItem(query.value(4).toString());
    entity->SetDetail(query.value(5).toString());
    entity->SetTime(query.value(6).toDateTime());
    entity->SetPlatform(query.value(7).toString());
    entity->SetIsRead(query.value(8).toBool());
    return entity;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
