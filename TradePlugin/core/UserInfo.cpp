#include "TradePlugin/core/UserInfo.h"

#include <QMutexLocker>

namespace Zentrova {
namespace trade {

UserInfo::UserInfo() = default;

UserInfo::~UserInfo() = default;

void UserInfo::SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info)
{
    QMutexLocker lock(&m_mutex);
    const QByteArray uid = m_info.uid;
    m_info = info;
    m_info.uid = uid;
}

core::plugin::PLUGIN_USER_INFO UserInfo::GetUserInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_info;
}

QByteArray UserInfo::GetAccessToken() const
{
    return GetUserInfo().access_token;
}

QByteArray UserInfo::GetAppKey() const
{
    return GetUserInfo().app_key;
}

QByteArray UserInfo::GetAppSecret() const
{
    return GetUserInfo().app_secret_key;
}

int UserInfo::GetUserType() const
{
    return GetUserInfo().model;
}

qint64 UserInfo::GetVenderId() const
{
    return GetUserInfo().vender_id;
}

} // namespace trade
} // namespace Zentrova
