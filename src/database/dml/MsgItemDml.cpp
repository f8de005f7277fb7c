/*
 * Reads, counts, flags and deletes the rows of the messages table through the statement helpers of
 * the base class, with values bound rather than written into the SQL. Selects take both their
 * column list and their row reader from MsgDataRow, which keeps positions and fields in step. The
 * total and unread counts per category are answered from two maps until m_stamp reports a change;
 * the other counts run their statement on each call. A row carries two independent flags, isread
 * and plugin_handled, and only the second decides whether it may be deleted by age.
 */
#include "database/dml/MsgItemDml.h"

#include "database/dml/MsgDataRow.h"

namespace Zentrova {
namespace database {
namespace dml {

MsgItemDml::MsgItemDml(const QSqlDatabase &db)
    : DMLImpl(db)
    , m_stamp(db)
{
}

MsgItemDml::~MsgItemDml() = default;

QString MsgItemDml::TableName() const
{
    return QStringLiteral("messages");
}

QString MsgItemDml::CreateSql()
{
    return MsgDataRow::CreateSql(QStringLiteral("messages"));
}

QStringList MsgItemDml::IndexSql()
{
    // The column compared with = comes first in both. Within one category the entries of the first
    // index are then already in time order, so a page can be read from its end without sorting the
    // whole category.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS messages_category_time ON messages(category, time)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS messages_category_isread ON messages(category, isread)")};
}

bool MsgItemDml::AddMsgs(const MsgList &msgs)
{
    return Replace(msgs);
}

bool MsgItemDml::GetMsgsByItem(MsgList &msgs, const QString &item)
{
    // Cleared before the select runs, so the caller's earlier content is gone even when the call
    // fails.
    msgs.clear();
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE item=? ORDER BY time DESC")),
                      {item}, &MsgDataRow::Read);
}

bool MsgItemDml::GetMsgsByCategoryPage(MsgList &msgs, const QString &category, int pageSize, int pageIndex)
{
    msgs.clear();
    // pageIndex counts from 0: with a pageSize of 20, index 0 skips nothing and index 2 skips 40
    // rows. The product is computed as an int and has to stay within its range.
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE category=? ORDER BY time DESC LIMIT ? OFFSET ?")),
                      {category, pageSize, pageSize * pageIndex}, &MsgDataRow::Read);
}

bool MsgItemDml::GetMsgsByCategory(MsgList &msgs, const QString &category)
{
    msgs.clear();
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE category=? ORDER BY time DESC")),
                      {category}, &MsgDataRow::Read);
}

bool MsgItemDml::GetUnHandledMsgs(MsgList &msgs, const QString &category)
{
    // The flag has to be tested in the SQL, because plugin_handled is not among the columns that
    // Read copies into an entity. A caller cannot tell handled rows from unhandled ones
    // afterwards.
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE category=? AND plugin_handled=0 ORDER BY time ASC")),
                      {category}, &MsgDataRow::Read);
}

bool MsgItemDml::GetUnReadMsgsByItem(MsgList &msgs, const QString &item)
{
    msgs.clear();
    return SelectInto(msgs,
                      MsgDataRow::SelectSql(TableName(), QStringLiteral("WHERE isread=0 AND item=? ORDER BY time DESC")),
                      {item}, &MsgDataRow::Read);
}

// The stamp is taken before counting: a write that comes in between moves it
// again, so no count is kept past a change.
bool MsgItemDml::KeptCount(QHash<QString, int> &kept, const QString &sql, const QString &category, int &count)
{
    // Both maps are emptied although the caller asked for one. They share a single stamp, so the
    // change seen here concerns the other count as well, and its old values must not outlive this
    // check.
    if (m_stamp.Moved()) {
        m_counts.clear();
        m_unreadCounts.clear();
    }
    const auto known = kept.constFind(category);
    if (known != kept.constEnd()) {
        count = known.value();
        return true;
    }
    // A failed count is not stored, so the next call for this category runs the statement again.
    if (!Count(sql, {category}, count))
        return false;
    kept.insert(category, count);
    return true;
}

bool MsgItemDml::GetMsgsCount(const QString &category, int &count)
{
    // The maps are keyed by category alone, not by statement. Each map therefore belongs to one
    // SQL text; using m_counts with another text would return the wrong count for a known
    // category.
    return KeptCount(m_counts, QStringLiteral("SELECT COUNT(*) FROM messages WHERE category=?"), category, count);
}

bool MsgItemDml::GetAllMsgsCount(int &count)
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM messages"), {}, count);
}

bool MsgItemDml::GetUnReadMsgCount(const QString &category, int &count)
{
    return KeptCount(m_unreadCounts, QStringLiteral("SELECT COUNT(*) FROM messages WHERE category=? AND isread=0"),
                     category, count);
}

bool MsgItemDml::GetUnReadMsgCountByCategories(const QStringList &categories, int &count)
{
    // With no categories a single null string takes their place, so the list becomes IN (?) with
    // one value instead of an empty one. Three categories give IN (?,?,?). Rows whose category is
    // NULL are not counted in either case, as IN never matches NULL.
    const QStringList values = categories.isEmpty() ? QStringList(QString()) : categories;
    QVariantList bound;
    for (const QString &category : values)
        bound << category;
    return Count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE isread=0 AND category IN (%1)")
                     .arg(Placeholders(bound.size())),
                 bound, count);
}

bool MsgItemDml::GetUnReadMsgCountByItem(const QString &item, int &count)
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE item=? AND isread=0"), {item}, count);
}

bool MsgItemDml::SetMsgReadByCategory(const QString &category)
{
    return RunStatement(QStringLiteral("UPDATE messages SET isread=1 WHERE category=?"), {category});
}

bool MsgItemDml::SetMsgReadByIds(const QStringList &ids)
{
    // Ids arrive as text and are bound as integers where they parse: "12" becomes 12, while "abc"
    // stays text and matches no row. An empty list gives IN (), which SQLite accepts and which
    // updates nothing.
    QVariantList bound;
    for (const QString &id : ids)
        bound << ToIdValue(id);
    return RunStatement(
        QStringLiteral("UPDATE messages SET isread=1 WHERE id IN (%1)").arg(Placeholders(bound.size())), bound);
}

bool MsgItemDml::SetMsgRead(quint64 id)
{
    // The conversion keeps all 64 bits by binding a signed integer; the highest quint64 value is
    // bound as -1.
    return RunStatement(QStringLiteral("UPDATE messages SET isread=1 WHERE id=?"), {ToSqlValue(id)});
}

bool MsgItemDml::SetAllMsgRead()
{
    return RunStatement(QStringLiteral("UPDATE messages SET isread=1"));
}

bool MsgItemDml::SetMsgHandled(quint64 id)
{
    return RunStatement(QStringLiteral("UPDATE messages SET plugin_handled=1 WHERE id=?"), {ToSqlValue(id)});
}

bool MsgItemDml::SetMsgHandledByCategory(const QString &category)
{
    return RunStatement(QStringLiteral("UPDATE messages SET plugin_handled=1 WHERE category=?"), {category});
}

bool MsgItemDml::DeleteMsgsByItem(const QString &item)
{
    return RunStatement(QStringLiteral("DELETE FROM messages WHERE item=?"), {item});
}

bool MsgItemDml::DeleteMsgsByCategory(const QString &category)
{
    return RunStatement(QStringLiteral("DELETE FROM messages WHERE category=?"), {category});
}

bool MsgItemDml::DeleteHandledMsgsOlderThan(float days)
{
    // The bound time is local, like the stored ones, so the zone offset cancels out in the
    // difference; SQLite's own 'now' is UTC and would shift the age. The limit is rounded to one
    // decimal, 7.26 to 7.3, and a row exactly that old stays. A row without a time gives NULL for
    // the comparison and is kept.
    return RunStatement(
        QStringLiteral("DELETE FROM messages WHERE plugin_handled=1 AND julianday(?) - julianday(time) > ?"),
        {SqlNow(), SqlDays(days)});
}

} // namespace dml
} // namespace database
} // namespace Zentrova
