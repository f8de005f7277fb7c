/*
 * Keeps the user record behind one mutex and hands out copies. The single-field getters all go
 * through GetUserInfo and lock anew on each call, so two in a row may see different records;
 * fields that must match come from one GetUserInfo.
 */
#include "common/core/plugin/PluginUserRecord.h"

#include <QMutexLocker>

namespace Zentrova {
namespace core {
namespace plugin {

PluginUserRecord::PluginUserRecord() = default;

PluginUserRecord::~PluginUserRecord() = default;

void PluginUserRecord::SetUserInfo(const PLUGIN_USER_INFO &info)
{
    QMutexLocker lock(&m_mutex);
    // Put back under the same lock, so no reader sees the incoming uid.
    const QByteArray uid = m_info.uid;
    m_info = info;
    m_info.uid = uid;
}

PLUGIN_USER_INFO PluginUserRecord::GetUserInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_info;
}

QByteArray PluginUserRecord::GetAccessToken() const
{
    return GetUserInfo().access_token;
}

QByteArray PluginUserRecord::GetAppKey() const
{
    return GetUserInfo().app_key;
}

QByteArray PluginUserRecord::GetAppSecret() const
{
    return GetUserInfo().app_secret_key;
}

int PluginUserRecord::GetUserType() const
{
    return GetUserInfo().model;
}

qint64 PluginUserRecord::GetVenderId() const
{
    return GetUserInfo().vender_id;
}

int PluginUserRecord::GetFlashSale() const
{
    return GetUserInfo().flash_sale;
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
