/*
 * Describes a complete service-number record: the fields inherited from the base plus those
 * declared here, readable by accessor or by property name. Property lookup is case-sensitive and
 * the names mix styles, such as recv_time beside chatType, so they have to be written exactly as
 * declared. Records are QObjects and cannot be copied, which is why the shared pointer alias
 * exists for passing them around.
 */
#pragma once

#include "database/entity/ServiceNoMsgBaseEntity.h"

#include <QSharedPointer>

namespace Zentrova {
namespace utils {
namespace entity {

// A row of the service_no_messages table.
class ServiceNoMsgEntity : public ServiceNoMsgBaseEntity
{
    Q_OBJECT
    Q_PROPERTY(quint64 id READ GetId WRITE SetId)
    Q_PROPERTY(QString pin READ GetPin WRITE SetPin)
    Q_PROPERTY(QString title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(qint16 type READ GetType WRITE SetType)
    Q_PROPERTY(QDateTime time READ GetTime WRITE SetTime)
    Q_PROPERTY(QDateTime recv_time READ GetRecvTime WRITE SetRecvTime)
    Q_PROPERTY(QString extend1 READ GetExtend1 WRITE SetExtend1)
    Q_PROPERTY(QString extend2 READ GetExtend2 WRITE SetExtend2)
    Q_PROPERTY(qint16 chatType READ GetChatType WRITE SetChatType)
    Q_PROPERTY(qint16 textType READ GetTextType WRITE SetTextType)
    Q_PROPERTY(QString msgData READ GetMsgData WRITE SetMsgData)

public:
    explicit ServiceNoMsgEntity(QObject *parent = nullptr);
    ~ServiceNoMsgEntity() override;

    quint64 GetId() const;
    void SetId(quint64 id);
    QString GetPin() const;
    void SetPin(const QString &pin);
    QString GetTitle() const;
    void SetTitle(const QString &title);
    qint16 GetType() const;
    void SetType(qint16 type);
    QDateTime GetTime() const;
    void SetTime(const QDateTime &time);
    // Held apart from the message's own time; setting one does not fill in the other.
    QDateTime GetRecvTime() const;
    void SetRecvTime(const QDateTime &recvTime);
    QString GetExtend1() const;
    void SetExtend1(const QString &extend1);
    QString GetExtend2() const;
    void SetExtend2(const QString &extend2);
    qint16 GetChatType() const;
    void SetChatType(qint16 chatType);
    qint16 GetTextType() const;
    void SetTextType(qint16 textType);
    QString GetMsgData() const;
    void SetMsgData(const QString &msgData);

private:
    // All bits set until an id is assigned.
    quint64 m_id = ~quint64(0);
    QString m_pin;
    QString m_title;
    qint16 m_type = -1;
    // A default QDateTime is null and invalid, so isValid() tells whether a time was set.
    QDateTime m_time;
    QDateTime m_recvTime;
    QString m_extend1;
    QString m_extend2;
    // Minus one marks this and the text type as unset.
    qint16 m_chatType = -1;
    qint16 m_textType = -1;
    QString m_msgData;
};

using ServiceNoMsgEntityPtr = QSharedPointer<ServiceNoMsgEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
