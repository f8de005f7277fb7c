#pragma once

#include "settings/CAppSettingsBase.h"
#include "settings/SettingValue.h"

#include <QNetworkProxy>

namespace zentrova {
namespace settings {

// The installation's settings shared by every user: start with the session
// and the proxy, cached; shop-information and plug-in feature entries, uncached.
class CAppSettings : public CAppSettingsBase
{
    Q_OBJECT

public:
    enum enumProxyType : int { PROXY_NONE = 0, PROXY_SOCKS5 = 1, PROXY_HTTP = 2 };

    static CAppSettings &Instance();
    ~CAppSettings() override;

    bool GetAutoRun() const;
    enumProxyType GetProxyType() const;
    QString GetProxyServerAddress() const;
    QString GetProxyServerPort() const;
    QString GetProxyUserName() const;
    QString GetProxyPassword() const;

    // Each setter keeps the new value also when the write fails.
    bool SetAutoRun(bool autoRun);
    bool SetProxyType(enumProxyType type);
    bool SetProxyServerAddress(const QString &address);
    bool SetProxyServerPort(const QString &port);
    bool SetProxyUserName(const QString &userName);
    // Stored sealed with the user's secret key, never as typed.
    bool SetProxyPassword(const QString &password);

    QString GetShowShopInfos();
    bool SetShowShopInfos(const QString &infos);
    QString GetPluginNewFeaturesShow(const QString &key);
    bool SetPluginNewFeaturesShow(const QString &value, const QString &key);

    // NoProxy unless the type is known, the address set and the port usable.
    QNetworkProxy::ProxyType GetNetworkProxyType() const;
    bool SetNetworkProxyType(QNetworkProxy::ProxyType type);
    QNetworkProxy CreateNetworkProxy() const;

protected:
    void ReadSettings() override;

private:
    CAppSettings();
    void ReadProxyPassword();

    SettingValue<bool> m_autoRun;
    SettingValue<int> m_proxyType;
    SettingValue<QString> m_proxyServerAddress;
    SettingValue<QString> m_proxyServerPort;
    SettingValue<QString> m_proxyUserName;
    QString m_proxyPassword;
};

} // namespace settings
} // namespace zentrova
