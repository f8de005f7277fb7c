#include "settings/CAppSettings.h"

#include "common/utils/SecretBox.h"

using Zentrova::utils::SecretBox;

namespace zentrova {
namespace settings {

namespace {

const QString kAppGeneral = QStringLiteral("General");
const QString kAutoRun = QStringLiteral("AutoRun");
const QString kShowShopInfos = QStringLiteral("ShowShopInfos");
const QString kProxy = QStringLiteral("Proxy");
const QString kType = QStringLiteral("Type");
const QString kServerAddress = QStringLiteral("ServerAddress");
const QString kPort = QStringLiteral("Port");
const QString kUserName = QStringLiteral("UserName");
const QString kPassword = QStringLiteral("Password");
const QString kPlugin = QStringLiteral("Plugin");

const int kHighestPort = 65535;

// A port text that is no number reads as 0 and so is never usable.
int PortNumber(const QString &port)
{
    return port.toInt();
}

} // namespace

CAppSettings &CAppSettings::Instance()
{
    static CAppSettings settings;
    return settings;
}

CAppSettings::CAppSettings() = default;

CAppSettings::~CAppSettings()
{
    UnInit();
}

void CAppSettings::ReadSettings()
{
    m_autoRun = GetNumItem(kAppGeneral, kAutoRun, 1) != 0;
    m_proxyType = static_cast<enumProxyType>(GetNumItem(kProxy, kType, PROXY_NONE));
    m_proxyServerAddress = GetStrItem(kProxy, kServerAddress);
    m_proxyServerPort = GetStrItem(kProxy, kPort);
    m_proxyUserName = GetStrItem(kProxy, kUserName);
    ReadProxyPassword();
}

void CAppSettings::ReadProxyPassword()
{
    const QString stored = GetStrItem(kProxy, kPassword);
    m_proxyPassword.clear();
    if (SecretBox::IsSealedText(stored)) {
        SecretBox::ForCurrentUser().OpenText(stored, m_proxyPassword); // a lost key leaves no password
        return;
    }
    m_proxyPassword = stored;
    // Earlier versions kept the password as typed: seal it where it lies.
    QString sealed;
    if (!stored.isEmpty() && SecretBox::ForCurrentUser().SealText(stored, sealed))
        StoreItem(kProxy, kPassword, sealed);
}

bool CAppSettings::GetAutoRun() const
{
    return m_autoRun;
}

CAppSettings::enumProxyType CAppSettings::GetProxyType() const
{
    return m_proxyType;
}

QString CAppSettings::GetProxyServerAddress() const
{
    return m_proxyServerAddress;
}

QString CAppSettings::GetProxyServerPort() const
{
    return m_proxyServerPort;
}

QString CAppSettings::GetProxyUserName() const
{
    return m_proxyUserName;
}

QString CAppSettings::GetProxyPassword() const
{
    return m_proxyPassword;
}

bool CAppSettings::SetAutoRun(bool autoRun)
{
    m_autoRun = autoRun;
    return SetItem(kAppGeneral, kAutoRun, autoRun ? 1 : 0);
}

bool CAppSettings::SetProxyType(enumProxyType type)
{
    m_proxyType = type;
    return SetItem(kProxy, kType, int(type));
}

bool CAppSettings::SetProxyServerAddress(const QString &address)
{
    m_proxyServerAddress = address;
    return SetItem(kProxy, kServerAddress, address);
}

bool CAppSettings::SetProxyServerPort(const QString &port)
{
    m_proxyServerPort = port;
    return SetItem(kProxy, kPort, port);
}

bool CAppSettings::SetProxyUserName(const QString &userName)
{
    m_proxyUserName = userName;
    return SetItem(kProxy, kUserName, userName);
}

bool CAppSettings::SetProxyPassword(const QString &password)
{
    m_proxyPassword = password;
    QString stored;
    // Without a usable key the password is not saved at all rather than saved in the clear.
    if (!password.isEmpty() && !SecretBox::ForCurrentUser().SealText(password, stored))
        return false;
    return SetItem(kProxy, kPassword, stored);
}

QString CAppSettings::GetShowShopInfos()
{
    return GetStrItem(kAppGeneral, kShowShopInfos);
}

bool CAppSettings::SetShowShopInfos(const QString &infos)
{
    return SetItem(kAppGeneral, kShowShopInfos, infos);
}

QString CAppSettings::GetPluginNewFeaturesShow(const QString &key)
{
    return GetStrItem(kPlugin, key);
}

bool CAppSettings::SetPluginNewFeaturesShow(const QString &value, const QString &key)
{
    return SetItem(kPlugin, key, value);
}

QNetworkProxy::ProxyType CAppSettings::GetNetworkProxyType() const
{
    QNetworkProxy::ProxyType mapped = QNetworkProxy::NoProxy;
    if (m_proxyType == PROXY_SOCKS5)
        mapped = QNetworkProxy::Socks5Proxy;
    else if (m_proxyType == PROXY_HTTP)
        mapped = QNetworkProxy::HttpProxy;
    const int port = PortNumber(m_proxyServerPort);
    if (m_proxyServerAddress.isEmpty() || port < 1 || port > kHighestPort)
        return QNetworkProxy::NoProxy;
    return mapped;
}

bool CAppSettings::SetNetworkProxyType(QNetworkProxy::ProxyType type)
{
    enumProxyType stored = PROXY_NONE;
    if (type == QNetworkProxy::Socks5Proxy)
        stored = PROXY_SOCKS5;
    else if (type == QNetworkProxy::HttpProxy)
        stored = PROXY_HTTP;
    return SetProxyType(stored);
}

QNetworkProxy CAppSettings::CreateNetworkProxy() const
{
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    proxy.setType(GetNetworkProxyType());
    if (proxy.type() == QNetworkProxy::NoProxy)
        return proxy;
    proxy.setHostName(m_proxyServerAddress);
    proxy.setPort(quint16(PortNumber(m_proxyServerPort)));
    if (!m_proxyUserName.isEmpty()) {
        proxy.setUser(m_proxyUserName);
        proxy.setPassword(m_proxyPassword);
    }
    return proxy;
}

} // namespace settings
} // namespace zentrova
