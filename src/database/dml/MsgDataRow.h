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
    // The column definitions of both tables.
    static QString CreateSql(const QString &table);
    // The entity of a row selected as "id,source,type,category,item,detail,time,platform,isread".
    static utils::entity::MsgDataEntityPtr Read(const QSqlQuery &query);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
