#pragma once

#include "common/core/plugin/PLUGIN_USER_INFO.h"

#include <QByteArray>
#include <QMutex>

namespace Zentrova {
namespace core {
namespace plugin {

// A native plug-in's copy of the user record the shell handed over. Worker
// threads read it while the GUI thread may set it, so a lock guards it.
class PluginUserRecord
{
public:
    // Copies everything but the uid, which the plug-in takes from Hubnest.
    void SetUserInfo(const PLUGIN_USER_INFO &info);
    PLUGIN_USER_INFO GetUserInfo() const;

    QByteArray GetAccessToken() const;
    QByteArray GetAppKey() const;
    QByteArray GetAppSecret() const;
    // The merchant model; -1 until the shell handed a record over.
    int GetUserType() const;
    // -1 until the shell handed a record over.
    qint64 GetVenderId() const;
    int GetFlashSale() const;

protected:
    PluginUserRecord();
    ~PluginUserRecord();

private:
    mutable QMutex m_mutex;
    PLUGIN_USER_INFO m_info;
};

} // namespace plugin
} // namespace core
} // namespace Zentrova
