/*
 * Holds the fields shared by message records and exposes each through a Qt property, so code that
 * has only the meta-object can read and write them by name. The accessors back those properties,
 * and the private members start with defaults that mark a record not yet filled in.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// The common part of a system message. Property names are the column names of
// the message tables, which lets the generic writer store a record as it is.
class MsgBaseEntity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 id READ GetId WRITE SetId)
    Q_PROPERTY(qint16 source READ GetSource WRITE SetSource)
    Q_PROPERTY(qint16 type READ GetType WRITE SetType)
    Q_PROPERTY(QString category READ GetCategory WRITE SetCategory)
    Q_PROPERTY(QString item READ GetItem WRITE SetItem)
    Q_PROPERTY(QDateTime time READ GetTime WRITE SetTime)
    Q_PROPERTY(QString platform READ GetPlatform WRITE SetPlatform)
    Q_PROPERTY(bool isread READ GetIsRead WRITE SetIsRead)

public:
    enum ENUM_MSG_TYPE { MSG_TYPE_SYSTEM = 1, MSG_TYPE_SERVICE_NO = 2 };
    // These are numbers while the category property is text, so comparing the two needs a
    // conversion.
    enum ENUM_MSG_CATEGORY { MSG_CATEGORY_OFFICIAL = 1, MSG_CATEGORY_TRADE = 2 };
    enum Order_State_Type { ORDER_STATE_DELETED = 2, ORDER_STATE_LOCKED = 3 };

    explicit MsgBaseEntity(QObject *parent = nullptr);
    ~MsgBaseEntity() override;

    quint64 GetId() const;
    void SetId(quint64 id);
    // Not virtual: SystemMsgEntity declares its own pair, so a call through a MsgBaseEntity
    // pointer uses this class's member.
    qint16 GetSource() const;
    void SetSource(qint16 source);
    qint16 GetType() const;
    void SetType(qint16 type);
    QString GetCategory() const;
    void SetCategory(const QString &category);
    QString GetItem() const;
    void SetItem(const QString &item);
    QDateTime GetTime() const;
    void SetTime(const QDateTime &time);
    QString GetPlatform() const;
    void SetPlatform(const QString &platform);
    bool GetIsRead() const;
    void SetIsRead(bool isRead);

private:
    // All bits set, 18446744073709551615, so an id never assigned can be told from zero.
    quint64 m_id = ~quint64(0);
    qint16 m_source = -1;
    qint16 m_type = -1;
    QString m_category;
    QString m_item;
    QDateTime m_time;
    QString m_platform;
    bool m_isRead = false;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
