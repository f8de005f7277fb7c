/*
 * Declares the object behind the Hubnest interface, which owns the clock, the user record and the
 * shared tables. It and m_user each inherit a LockedFields of their own, so reading a key never
 * waits for a change to the user record.
 */
#pragma once

#include "platform/hubnest/CurrentUserImpl.h"
#include "platform/hubnest/Hubnest.h"
#include "platform/hubnest/LockedFields.h"
#include "platform/hubnest/ServerClock.h"


namespace Zentrova {
namespace hubnest {

class HubnestImpl : public Hubnest, private LockedFields
{
public:
    HubnestImpl();
    ~HubnestImpl() override = default;

    CurrentUser *GetCurrentUser() override;
    void SetServerTime(uint secsSinceEpoch) override;
    QDateTime GetServerTime() const override;
    QDateTime GetLoginTime() const override;
    void SetUUID(const QString &uuid) override;
    QString GetUUID() const override;
    QString GetZentrovaVersion() const override;
    void SetAesKey(const QByteArray &key) override;
    QByteArray GetAesKey() const override;
    void SetAppSecret(const QByteArray &secret) override;
    QByteArray GetAppSecret() const override;
    void SetAppKey(const QByteArray &key) override;
    QByteArray GetAppKey() const override;
    QList<QPair<QString, QString>> &GetTemplateInfo() override;
    QMap<int, tag_LOGISTICS_INFO> &GetLogisticsInfo() override;

private:
    // Must stay declared before m_user, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    ServerClock m_clock;
    CurrentUserImpl m_user;
    QString m_uuid;
    QByteArray m_aesKey;
    QByteArray m_appSecret;
    QByteArray m_appKey;
    // Neither this list nor the map below is guarded by m_lock.
    QList<QPair<QString, QString>> m_templates;
    QMap<int, tag_LOGISTICS_INFO> m_logistics;
};

} // namespace hubnest
} // namespace Zentrova
