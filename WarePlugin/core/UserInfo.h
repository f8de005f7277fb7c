#pragma once

#include "common/core/plugin/PLUGIN_USER_INFO.h"
#include "base/CSingleton.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

namespace Zentrova {
namespace ware {

// The goods plug-in's copy of the user record the shell handed over. Worker
// threads read it while the GUI thread may set it, so a lock guards it.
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
    int GetFlashSale() const;

private:
    UserInfo();
    ~UserInfo() override;

    mutable QMutex m_mutex;
    core::plugin::PLUGIN_USER_INFO m_info;
};

} // namespace ware
} // namespace Zentrova
