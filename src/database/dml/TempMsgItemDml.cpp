/*
 * Adds, reads and deletes rows of tempmessages, looked up by their item. The table text, the
 * column list and the row reader come from MsgDataRow, so a row read here has the same form as one
 * from messages.
 */
#include "database/dml/TempMsgItemDml.h"

#include "database/dml/MsgDataRow.h"

namespace Zentrova {
namespace database {
namespace dml {

TempMsgItemDml::TempMsgItemDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

TempMsgItemDml::~TempMsgItemDml() = default;

QString TempMsgItemDml::TableName() const
{
    return QStringLiteral("tempmessages");
}

QString TempMsgItemDml::CreateSql()
{
    return MsgDataRow::CreateSql(QStringLiteral("tempmessages"));
}

bool TempMsgItemDml::AddTempMsgs(const MsgList &msgs)
{
    return Replace(msgs);
}

bool TempMsgItemDml::GetTempMsgsByItem(MsgList &msgs, const QString &item)
{
    msgs.clear();
    // Reading leaves the rows in the table; they go only through DeleteTempMsgsByItem, so a caller
    // that has taken them over deletes them afterwards.
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE item=? ORDER BY time DESC")),
                      {item}, &MsgDataRow::Read);
}

bool TempMsgItemDml::DeleteTempMsgsByItem(const QString &item)
{
    return RunStatement(QStringLiteral("DELETE FROM tempmessages WHERE item=?"), {item});
}

} // namespace dml
} // namespace database
} // namespace Zentrova
