/*
 * Holds the application's settings in one shared object and builds the network proxy from them.
 * ReadSettings loads the member items and then the proxy password, which is kept readable in
 * memory and sealed in the store. Shop infos and plug-in values have no member: they go through
 * GetStrItem and SetItem at each call. CreateNetworkProxy relies on GetNetworkProxyType to rule
 * out an unusable address or port before it fills in the rest.
 */
#include "settings/CAppSettings.h"

#include "common/utils/SecretBox.h"

using Zentrova::utils::SecretBox;

namespace zentrova {
namespace settings {

namespace {

// These section and key names are part of the stored format: after a change, values saved under
// the old name are no longer found.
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
    // Built at the first call and destroyed when the program exits.
    static CAppSettings settings;
    return settings;
}

CAppSettings::CAppSettings()
    : m_autoRun(*this, kAppGeneral, kAutoRun, true)
    , m_proxyType(*this, kProxy, kType, PROXY_NONE)
    , m_proxyServerAddress(*this, kProxy, kServerAddress)
    , m_proxyServerPort(*this, kProxy, kPort)
    , m_proxyUserName(*this, kProxy, kUserName)
{
}

CAppSettings::~CAppSettings()
{
    UnInit();
}

void CAppSettings::ReadSettings()
{
    m_autoRun.Load();
    m_proxyType.Load();
    m_proxyServerAddress.Load();
    m_proxyServerPort.Load();
    m_proxyUserName.Load();
    ReadProxyPassword();
}

void CAppSettings::ReadProxyPassword()
{
    const QString stored = GetStrItem(kProxy, kPassword);
    // Cleared first, so that a password from an earlier read doesn't survive when OpenText yields
    // nothing.
    m_proxyPassword.clear();
    if (SecretBox::IsSealedText(stored)) {
        SecretBox::ForCurrentUser().OpenText(stored, m_proxyPassword); // a lost key leaves no password
        return;
    }
    m_proxyPassword = stored;
    // Earlier versions kept the password as typed: seal it where it lies.
    QString sealed;
    // If sealing fails, the stored text stays as it is and the next ReadSettings tries again.
    if (!stored.isEmpty() && SecretBox::ForCurrentUser().SealText(stored, sealed))
        StoreItem(kProxy, kPassword, sealed);
}

bool CAppSettings::GetAutoRun() const
{
    return m_autoRun.Get();
}

CAppSettings::enumProxyType CAppSettings::GetProxyType() const
{
    // The stored number isn't checked here. One outside the enumeration passes through, and
    // GetNetworkProxyType treats it as no proxy.
    return static_cast<enumProxyType>(m_proxyType.Get());
}

QString CAppSettings::GetProxyServerAddress() const
{
    return m_proxyServerAddress.Get();
}

QString CAppSettings::GetProxyServerPort() const
{
    return m_proxyServerPort.Get();
}

QString CAppSettings::GetProxyUserName() const
{
    return m_proxyUserName.Get();
}

QString CAppSettings::GetProxyPassword() const
{
    return m_proxyPassword;
}

bool CAppSettings::SetAutoRun(bool autoRun)
{
    return m_autoRun.Set(autoRun);
}

bool CAppSettings::SetProxyType(enumProxyType type)
{
    return m_proxyType.Set(int(type));
}

bool CAppSettings::SetProxyServerAddress(const QString &address)
{
    return m_proxyServerAddress.Set(address);
}

bool CAppSettings::SetProxyServerPort(const QString &port)
{
    return m_proxyServerPort.Set(port);
}

bool CAppSettings::SetProxyUserName(const QString &userName)
{
    return m_proxyUserName.Set(userName);
}

bool CAppSettings::SetProxyPassword(const QString &password)
{
    // Set before sealing, so the password works for this session even if it can't be saved. In
    // that case the store keeps its former value. An empty password skips sealing and is stored as
    // empty text.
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

// Mind the order: value comes first here, while SetItem takes the key first.
bool CAppSettings::SetPluginNewFeaturesShow(const QString &value, const QString &key)
{
    return SetItem(kPlugin, key, value);
}

QNetworkProxy::ProxyType CAppSettings::GetNetworkProxyType() const
{
    QNetworkProxy::ProxyType mapped = QNetworkProxy::NoProxy;
    if (GetProxyType() == PROXY_SOCKS5)
        mapped = QNetworkProxy::Socks5Proxy;
    else if (GetProxyType() == PROXY_HTTP)
        mapped = QNetworkProxy::HttpProxy;
    // The chosen type counts only with an address and a port from 1 to 65535. A SOCKS5 setting
    // with port "abc" (read as 0) or "70000" therefore gives NoProxy, though GetProxyType still
    // reports SOCKS5.
    const int port = PortNumber(GetProxyServerPort());
    if (GetProxyServerAddress().isEmpty() || port < 1 || port > kHighestPort)
        return QNetworkProxy::NoProxy;
    return mapped;
}

// Types other than these two, such as DefaultProxy, are stored as PROXY_NONE.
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
    proxy.setHostName(GetProxyServerAddress());
    // The cast loses nothing, because GetNetworkProxyType has already checked the range; 70000
    // would otherwise become 4464.
    proxy.setPort(quint16(PortNumber(GetProxyServerPort())));
    // Without a user name the password isn't passed on either.
    if (!GetProxyUserName().isEmpty()) {
        proxy.setUser(GetProxyUserName());
        proxy.setPassword(m_proxyPassword);
    }
    return proxy;
}

} // namespace settings
} // namespace zentrova
