#pragma once

#include "database/dml/DMLImpl.h"
#include "database/dml/FileChangeStamp.h"
#include "database/entity/MsgDataEntity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace database {
namespace dml {

// The table of the messages shown in the message centre.
class MsgItemDml : public DMLImpl<utils::entity::MsgDataEntity>
{
public:
    using MsgList = QList<utils::entity::MsgDataEntityPtr>;

    explicit MsgItemDml(const QSqlDatabase &db);
    ~MsgItemDml() override;

    QString TableName() const override;
    static QString CreateSql();
    // The centre pages a category by time and counts its unread rows.
    static QStringList IndexSql();

    bool AddMsgs(const MsgList &msgs);
    bool GetMsgsByItem(MsgList &msgs, const QString &item);
    bool GetMsgsByCategoryPage(MsgList &msgs, const QString &category, int pageSize, int pageIndex);
    bool GetMsgsByCategory(MsgList &msgs, const QString &category);
    // Appends to what msgs holds, oldest first.
    bool GetUnHandledMsgs(MsgList &msgs, const QString &category);
    bool GetUnReadMsgsByItem(MsgList &msgs, const QString &item);
    // Both counts are kept per category while the file is unchanged: each
    // walks the category's messages, and the message centre asks on every
    // opening, page and paint.
    bool GetMsgsCount(const QString &category, int &count);
    bool GetAllMsgsCount(int &count);
    bool GetUnReadMsgCount(const QString &category, int &count);
    // An empty list counts the unread messages whose category is empty.
    bool GetUnReadMsgCountByCategories(const QStringList &categories, int &count);
    bool GetUnReadMsgCountByItem(const QString &item, int &count);
    bool SetMsgReadByCategory(const QString &category);
    bool SetMsgReadByIds(const QStringList &ids);
    bool SetMsgRead(quint64 id);
    bool SetAllMsgRead();
    bool SetMsgHandled(quint64 id);
    bool SetMsgHandledByCategory(const QString &category);
    bool DeleteMsgsByItem(const QString &item);
    bool DeleteMsgsByCategory(const QString &category);
    // Messages never marked handled stay, whatever their age.
    bool DeleteHandledMsgsOlderThan(float days);

private:
    // Category -> count of the statement, run once while the file is unchanged.
    bool KeptCount(QHash<QString, int> &kept, const QString &sql, const QString &category, int &count);

    FileChangeStamp m_stamp;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_unreadCounts;
};

} // namespace dml
} // namespace database
} // namespace Zentrova
