/*
 * Declares the part of a service-number message that its row type builds on, with the values
 * reachable by property name as well as by accessor. It is a separate branch from MsgBaseEntity,
 * so neither converts to the other.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// The common part of a service-number message.
class ServiceNoMsgBaseEntity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 cmd READ GetCmd WRITE SetCmd)
    Q_PROPERTY(quint64 serviceno_id READ GetServiceNoId WRITE SetServiceNoId)
    Q_PROPERTY(qint16 source READ GetSource WRITE SetSource)
    Q_PROPERTY(bool isread READ GetIsRead WRITE SetIsRead)
    Q_PROPERTY(bool send_success READ GetSendSuccess WRITE SetSendSuccess)

public:
    explicit ServiceNoMsgBaseEntity(QObject *parent = nullptr);
    ~ServiceNoMsgBaseEntity() override;

    quint64 GetCmd() const;
    void SetCmd(quint64 cmd);
    quint64 GetServiceNoId() const;
    void SetServiceNoId(quint64 serviceNoId);
    qint16 GetSource() const;
    void SetSource(qint16 source);
    bool GetIsRead() const;
    void SetIsRead(bool isRead);
    bool GetSendSuccess() const;
    void SetSendSuccess(bool sendSuccess);

private:
    // Both numbers start with all bits set to mean unset; cast to a signed 64-bit integer, that
    // value reads as -1.
    quint64 m_cmd = ~quint64(0);
    quint64 m_serviceNoId = ~quint64(0);
    qint16 m_source = -1;
    bool m_isRead = false;
    bool m_sendSuccess = false;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
