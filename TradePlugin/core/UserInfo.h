#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/PLUGIN_USER_INFO.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

namespace Zentrova {
namespace trade {

// The order plug-in's copy of the user record the shell handed over. The
// download threads read it while the GUI thread may set it, so a lock guards it.
class UserInfo : public QObject, public CSingleton<UserInfo>
{
    Q_OBJECT
    friend class CSingleton<UserInfo>;

public:
    // Copies everything but the uid, which the plug-in takes from Hubnest.
    void SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info);
    core::plugin::PLUGIN_USER_INFO GetUserInfo() const;

    QByteArray GetAccessToken() const;
    QByteArray GetAppKey() const;
    QByteArray GetAppSecret() const;
    // The merchant model; -1 until the shell handed a record over.
    int GetUserType() const;
    // -1 until the shell handed a record over.
    qint64 GetVenderId() const;

private:
    UserInfo();
    ~UserInfo() override;

    mutable QMutex m_mutex;
    core::plugin::PLUGIN_USER_INFO m_info;
};

} // namespace trade
} // namespace Zentrova
