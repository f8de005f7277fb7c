/*
 * Creates, fills, reads, counts, flags and deletes the rows of service_no_messages. Every select
 * goes through SelectServiceNoSql and ReadServiceNoRow, which agree on the column order through
 * one enum, so a new read column needs an enumerator, a name and a line in the reader. Rows are
 * grouped by serviceno_id and ordered by time, and the two indexes follow that use. No counts are
 * kept in this class, so each count method runs its statement.
 */
#include "database/dml/ServiceNoMsgItemDml.h"

#include "database/dml/SqlParams.h"

#include <iterator>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::ServiceNoMsgEntity;
using utils::entity::ServiceNoMsgEntityPtr;

namespace {

// The columns a row is read from; the reader goes by these positions.
enum ServiceNoColumn {
    Id,
    Cmd,
    ServiceNoId,
    Source,
    IsRead,
    SendSuccess,
    Pin,
    Title,
    Type,
    Time,
    RecvTime,
    Extend1,
    Extend2,
    ChatType,
    TextType,
    MsgData,
    // Has to stay last: counting from Id at 0 it comes to 16, the number of columns read.
    ColumnCount
};
const char *const kServiceNoColumns[] = {"id",      "cmd",      "serviceno_id", "source", "isread",    "send_success",
                                "pin",     "title",    "type",         "time",   "recv_time", "extend1",
                                "extend2", "chatType", "textType",     "msgData"};
// Catches a name or an enumerator added on one side only. A different order on the two sides
// passes unnoticed and would put values into the wrong fields.
static_assert(std::size(kServiceNoColumns) == ColumnCount, "one name per read column");

QString SelectServiceNoSql(const QString &tail)
{
    return QStringLiteral("SELECT %1 FROM service_no_messages %2").arg(ColumnList(kServiceNoColumns), tail);
}

ServiceNoMsgEntityPtr ReadServiceNoRow(const QSqlQuery &query)
{
    ServiceNoMsgEntityPtr entity(new ServiceNoMsgEntity);
    entity->SetId(query.value(Id).toULongLong());
    entity->SetCmd(query.value(Cmd).toULongLong());
    // Read as signed and then cast, so the column default of -1 becomes 18446744073709551615 in
    // the entity.
    entity->SetServiceNoId(quint64(query.value(ServiceNoId).toLongLong()));
    // A NULL source reads as 0, since toInt returns 0 for it and the column has no default. The
    // cast keeps only 16 bits, so a value has to lie between -32768 and 32767 to come back
    // unchanged.
    entity->SetSource(qint16(query.value(Source).toInt()));
    entity->SetIsRead(query.value(IsRead).toBool());
    entity->SetSendSuccess(query.value(SendSuccess).toBool());
    entity->SetPin(query.value(Pin).toString());
    entity->SetTitle(query.value(Title).toString());
    entity->SetType(qint16(query.value(Type).toInt()));
    // A NULL time, or text that is no date, gives an invalid QDateTime rather than an error.
    entity->SetTime(query.value(Time).toDateTime());
    entity->SetRecvTime(query.value(RecvTime).toDateTime());
    entity->SetExtend1(query.value(Extend1).toString());
    entity->SetExtend2(query.value(Extend2).toString());
    entity->SetChatType(qint16(query.value(ChatType).toInt()));
    entity->SetTextType(qint16(query.value(TextType).toInt()));
    entity->SetMsgData(query.value(MsgData).toString());
    return entity;
}

} // namespace

ServiceNoMsgItemDml::ServiceNoMsgItemDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

ServiceNoMsgItemDml::~ServiceNoMsgItemDml() = default;

QString ServiceNoMsgItemDml::TableName() const
{
    return QStringLiteral("service_no_messages");
}

QString ServiceNoMsgItemDml::CreateSql()
{
    // The names here must match kServiceNoColumns, including the mixed case of chatType, textType
    // and msgData only by convention, as SQLite compares column names without regard to case.
    // Defaults apply when an insert leaves a column out, not when it writes NULL.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS service_no_messages("
                          "id\tINTEGER\tPRIMARY KEY,"
                          "cmd\tINTEGER\tDEFAULT -1,"
                          "serviceno_id\tINTEGER\tDEFAULT -1,"
                          "source\tINTEGER,"
                          "isread\tINTEGER(1)\tDEFAULT 0,"
                          "send_success\tINTEGER(1)\tDEFAULT 0,"
                          "pin\tTEXT,"
                          "title\tTEXT,"
                          "type\tINTEGER,"
                          "time\tDATETIME,"
                          "recv_time\tDATETIME,"
                          "extend1\tTEXT,"
                          "extend2\tTEXT,"
                          "chatType\tINTEGER,"
                          "textType\tINTEGER,"
                          "msgData\tTEXT)");
}

QStringList ServiceNoMsgItemDml::IndexSql()
{
    // Both start with serviceno_id because the queries fix it with =. The entries for one number
    // then lie in time order for paging, or are grouped by isread, which lets the unread count be
    // taken from the index without visiting the rows.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS service_no_messages_serviceno_time "
                           "ON service_no_messages(serviceno_id, time)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS service_no_messages_serviceno_isread "
                           "ON service_no_messages(serviceno_id, isread)")};
}

bool ServiceNoMsgItemDml::AddServiceNoMsgs(const MsgList &msgs)
{
    return Replace(msgs);
}

bool ServiceNoMsgItemDml::GetServiceNoMsgsPage(MsgList &msgs, int serviceNo, int pageSize, int pageIndex)
{
    msgs.clear();
    // Newest first, with pageIndex counted from 0: a pageSize of 50 and an index of 3 skip 150
    // rows. A page past the end matches no rows, which is not a failure of the statement.
    return SelectInto(msgs,
                      SelectServiceNoSql(QStringLiteral("WHERE serviceno_id=? ORDER BY time DESC LIMIT ? OFFSET ?")),
                      {serviceNo, pageSize, pageSize * pageIndex}, &ReadServiceNoRow);
}

bool ServiceNoMsgItemDml::GetAllServiceNoMsgs(MsgList &msgs)
{
    msgs.clear();
    // There is no LIMIT, so the whole table is loaded into msgs; the cost grows with every stored
    // message.
    return SelectInto(msgs,
                      SelectServiceNoSql(QStringLiteral("ORDER BY time DESC")),
                      {}, &ReadServiceNoRow);
}

bool ServiceNoMsgItemDml::GetAllServiceNoMsgsCount(int &count)
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM service_no_messages"), {}, count);
}

bool ServiceNoMsgItemDml::GetUnReadServiceNoMsgCountByIds(const QList<int> &serviceNos, int &count)
{
    QVariantList bound;
    for (int serviceNo : serviceNos)
        bound << serviceNo;
    // Three numbers give IN (?,?,?), with the values bound in the same order. A number listed
    // twice does not count its rows twice. For an empty list the text is IN (), which SQLite takes
    // as a set without members, so the count is 0.
    return Count(QStringLiteral("SELECT COUNT(*) FROM service_no_messages WHERE isread=0 AND serviceno_id IN (%1)")
                     .arg(Placeholders(bound.size())),
                 bound, count);
}

bool ServiceNoMsgItemDml::GetUnReadServiceNoMsgCount(int serviceNo, int &count)
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM service_no_messages WHERE serviceno_id=? AND isread=0"),
                 {serviceNo}, count);
}

bool ServiceNoMsgItemDml::GetAllUnReadServiceNoMsgCount(int &count)
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM service_no_messages WHERE isread=0"), {}, count);
}

bool ServiceNoMsgItemDml::GetServiceNoMsgsCount(int serviceNo, int &count)
{
    // Counts read and unread rows alike, so it gives the total that the pages of
    // GetServiceNoMsgsPage run through.
    return Count(QStringLiteral("SELECT COUNT(*) FROM service_no_messages WHERE serviceno_id=?"), {serviceNo},
                 count);
}

bool ServiceNoMsgItemDml::SetServiceNoMsgReadByIds(const QStringList &ids)
{
    // The same message ids as in the id column, given as decimal text: "42" is bound as the
    // integer 42, and text that is no number matches no row. An empty list changes nothing.
    QVariantList bound;
    for (const QString &id : ids)
        bound << ToIdValue(id);
    return RunStatement(
        QStringLiteral("UPDATE service_no_messages SET isread=1 WHERE id IN (%1)").arg(Placeholders(bound.size())),
        bound);
}

bool ServiceNoMsgItemDml::SetServiceNoMsgRead(quint64 id)
{
    // Bound as a signed 64-bit integer, the form in which SQLite holds the primary key.
    return RunStatement(QStringLiteral("UPDATE service_no_messages SET isread=1 WHERE id=?"), {ToSqlValue(id)});
}

bool ServiceNoMsgItemDml::SetServiceNoMsgReadByServiceNo(int serviceNo)
{
    return RunStatement(QStringLiteral("UPDATE service_no_messages SET isread=1 WHERE serviceno_id=?"),
                        {serviceNo});
}

bool ServiceNoMsgItemDml::SetAllServiceNoMsgRead()
{
    return RunStatement(QStringLiteral("UPDATE service_no_messages SET isread=1"));
}

bool ServiceNoMsgItemDml::DeleteAllServiceNoMsgs()
{
    // Removes the rows only; the table and its indexes stay and can be filled again at once.
    return RunStatement(QStringLiteral("DELETE FROM service_no_messages"));
}

bool ServiceNoMsgItemDml::DeleteServiceNoMsgsOlderThan(float days)
{
    // Both times are local text, so their difference in days is free of the zone offset. With a
    // limit of 30 a row aged 30.5 days goes and one aged exactly 30 stays. Rows whose time is NULL
    // or unreadable never satisfy the comparison and have to be removed in another way.
    return RunStatement(
        QStringLiteral("DELETE FROM service_no_messages WHERE julianday(?) - julianday(time) > ?"),
        {SqlNow(), SqlDays(days)});
}

} // namespace dml
} // namespace database
} // namespace Zentrova
