/*
 * Fills one array of texts from a table that gives each NetworkConfig::Field its ini group, key
 * and default. The constructor walks the table twice: ReadNetworkIni takes the rows outside the
 * proxy group, ReadProxyIni the proxy rows from a separate file. The getters then only index the
 * array and read no file again. ChangeEnvironment is the one later writer, and it changes the
 * array and network.ini separately.
 */
#include "common/network/config/NetworkConfig.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

#include <QFile>
#include <QUrl>

namespace Zentrova {
namespace network {
namespace config {

namespace {

// One row of the table below, found by position: row n belongs to enum value n. A new field needs
// its row at the same place as its enumerator. A forgotten row still compiles, but moves every
// later field to the wrong key and leaves null pointers in the last row.
struct KeySpec
{
    const char *group;
    const char *key;
    const char *defaultValue;
};

const char ProxyGroup[] = "Proxy";

// Macros instead of constants, because the compiler joins only adjacent string literals into one;
// both are undefined again after the table.
#define ZV_SERVICE_HOST "http://assistant-api.zentrova.com"
#define ZV_BACK_OFFICE_HOST "shop.zentrova.com"

// In the order of NetworkConfig::Field. Every default host is a ".com" host but skinurl's.
const KeySpec Keys[NetworkConfig::FieldCount] = {
    {"login", "loginurl", ZV_SERVICE_HOST "/zentrova/loginjson"},
    {"apiserver", "url", "http://gw.api.zentrova.com/routerjson"},
    {"apiserver", "serverurl", ZV_SERVICE_HOST "/zentrova/apijson"},
    {"apiserver", "klserverurl", ZV_SERVICE_HOST "/async"},
    {"zeltrourl", "templateurl", ZV_SERVICE_HOST "/template/index.html"},
    {"zeltrourl", "helpurl", "http://www.zentrova.com"},
    {"zeltrourl", "imagesurl", ZV_SERVICE_HOST "/images/"},
    {"zeltrourl", "feedbackurl", "http://" ZV_BACK_OFFICE_HOST "/feedback/add.action?sysName=venderZentrova"},
    {"zeltrourl", "orderinfo", "http://order." ZV_BACK_OFFICE_HOST "/order/order_orderInfoPage.action"},
    {"zeltrourl", "notificationurl", ZV_SERVICE_HOST "/zentrova/appjson"},
    {ProxyGroup, "Type", ""},
    {ProxyGroup, "ServerAddress", ""},
    {ProxyGroup, "Port", ""},
    {ProxyGroup, "UserName", ""},
    {ProxyGroup, "Password", ""},
    {"zeltrourl", "categoryattriburl", "http://ware." ZV_BACK_OFFICE_HOST "/attrValue/attrValue_redirectVenderAttr.action"},
    {"zeltrourl", "wareurl", "http://ware." ZV_BACK_OFFICE_HOST "/onSaleWare/onSaleWare_viewProduct.action?wareId="},
    {"zeltrourl", "wareitemurl", "http://item.zentrova.com/%1.html"},
    {"zeltrourl", "webportalurl", ZV_SERVICE_HOST "/appstore/index.html"},
    {"apiserver", "msgserverurl", ZV_SERVICE_HOST "/message"},
    {"zeltrourl", "dotlogurl", "http://dot." ZV_BACK_OFFICE_HOST},
    {"apiserver", "zvserverurl", ZV_SERVICE_HOST "/zentrova/pluginjson"},
    {"apiserver", "isvtesturl", ZV_SERVICE_HOST "/zentrova/nappjson"},
    {"apiserver", "shopinfourl", ZV_SERVICE_HOST "/zentrova/shopinfosafjso"},
    {"apiserver", "kdlogurl", ZV_SERVICE_HOST "/zentrova/loggerjson"},
    {"apiserver", "timeserverurl", ZV_SERVICE_HOST "/zentrova/timejson"},
    {"zeltrourl", "policyurl", "http://assistant.zentrova.com/roleSubpin/queryRoleSubpinInfo.action?token="},
    {"zeltrourl", "msgsubscribeurl", "http://assistant.zentrova.com/message/messageSubPage.action?token=%1&platform=pc"},
    {"apiserver", "msgurl", ZV_SERVICE_HOST "/zentrova/messagejson"},
    {"apiserver", "opserverurl", ZV_SERVICE_HOST "/zentrova/platform"},
    {"apiserver", "platformurl", ZV_SERVICE_HOST "/zentrova/platform"},
    {"apiserver", "redirecturl", "http://passport.zentrova.com/uc/nplogin?t=%1&ReturnUrl=%2"},
    {"apiserver", "pfapiserverurl", ZV_SERVICE_HOST "/zentrova/allapijson"},
    {"apiserver", "phoneverification", ZV_SERVICE_HOST "/zentrova/verifycode/login"},
    {"apiserver", "certurl", ZV_SERVICE_HOST "/zentrova/parameterhandle"},
    {"apiserver", "skinurl", "http://assistant-api.zentrova.net/skin/pc/"},
    {"zeltrourl", "imgzoneurl", "http://img10.zentrova.com/imgzone/"},
};

#undef ZV_SERVICE_HOST
#undef ZV_BACK_OFFICE_HOST

// Compares the characters, not the pointers, and so decides which of the two files a row is read
// from.
bool IsProxyKey(const KeySpec &spec)
{
    return qstrcmp(spec.group, ProxyGroup) == 0;
}

// Well above the largest real reply (the category download's), far below
// what a hostile gzip reply can claim.
const qint64 kDefaultMaxInflatedMib = 256;
// A QByteArray holds less than 2 GiB.
const qint64 kLargestMaxInflatedMib = 1024;
// Being 64 bits wide, it keeps the products in ReadHttpLimits from overflowing: 1024 MiB gives
// 1073741824 bytes.
const qint64 kBytesPerMib = 1024 * 1024;

// The leading dot is part of the searched text, so "com" within a word is not replaced.
const QString ComDomain = QStringLiteral(".com");
const QString NetDomain = QStringLiteral(".net");

} // namespace

NetworkConfig::NetworkConfig()
{
    ReadConfig();
}

QString NetworkConfig::GetConfigFilePath()
{
    return ConfigFilePath(QStringLiteral("network.ini"));
}

void NetworkConfig::ReadConfig()
{
    ReadNetworkIni();
    ReadProxyIni();
}

// Only reads: a missing network.ini gives the defaults and is not created.
void NetworkConfig::ReadNetworkIni()
{
    utils::IniSetting ini(GetConfigFilePath());
    for (int field = 0; field < FieldCount; ++field) {
        const KeySpec &spec = Keys[field];
        // A proxy group inside network.ini is therefore without effect.
        if (IsProxyKey(spec))
            continue;
        m_values[size_t(field)] = ini.GetValue(QLatin1String(spec.group), QLatin1String(spec.key),
                                               QString::fromLatin1(spec.defaultValue))
                                      .toString();
    }
    ReadHttpLimits(ini);
}

void NetworkConfig::ReadHttpLimits(utils::IniSetting &ini)
{
    bool ok = false;
    const qint64 mib = ini.GetValue(QStringLiteral("http"), QStringLiteral("maxinflatedmib"), kDefaultMaxInflatedMib)
                           .toLongLong(&ok);
    // A value of 64 gives 67108864 bytes and 5000 is cut to 1024 MiB. Zero, a negative number or
    // text that is no number falls back to 256 MiB, so a bad entry cannot switch the limit off.
    m_maxInflatedBytes = (ok && mib > 0 ? qMin(mib, kLargestMaxInflatedMib) : kDefaultMaxInflatedMib) * kBytesPerMib;
}

void NetworkConfig::ReadProxyIni()
{
    const QString path = GetNetworkProxyIniPath();
    // Returning here leaves the five proxy values empty, which is also what a key missing from an
    // existing file gives.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    utils::IniSetting ini(path);
    for (int field = 0; field < FieldCount; ++field) {
        const KeySpec &spec = Keys[field];
        if (IsProxyKey(spec))
            m_values[size_t(field)] =
                ini.GetValue(QLatin1String(spec.group), QLatin1String(spec.key), QString()).toString();
    }
}

QString NetworkConfig::GetLoginFreeUrl(const QByteArray &token, const QString &target) const
{
    // Both texts go into one arg call, which fills the markers in a single pass. Percent-encoding
    // creates new ones: a token "a+b" becomes "a%2Bb", and a second, chained arg call would put
    // the target in place of its "%2".
    return m_values[RedirectUrl].arg(QString::fromLatin1(token.toPercentEncoding()),
                                     QString::fromLatin1(QUrl::toPercentEncoding(target)));
}

void NetworkConfig::ChangeEnvironment()
{
    // The login address alone decides the direction, for all fields at once. It has to be looked
    // at before the loop rewrites it.
    const bool onNet = m_values[LoginUrl].contains(NetDomain, Qt::CaseSensitive);
    const QString &from = onNet ? NetDomain : ComDomain;
    const QString &to = onNet ? ComDomain : NetDomain;
    // Replaces every occurrence in each value, wherever it stands in the text; a value without the
    // old domain stays as it is.
    for (QString &value : m_values)
        value.replace(from, to);
    SwitchDomainInFile(from, to);
}

void NetworkConfig::SwitchDomainInFile(const QString &from, const QString &to)
{
    const QString path = GetConfigFilePath();
    if (path.isEmpty())
        return;
    utils::IniSetting ini(path);
    // The list is taken before the loop starts writing through the same ini. It comes from the
    // file and not from the table, so keys unknown to the table are switched too, while no key is
    // added for a field that uses its default.
    const QStringList keys = ini.AllKeys();
    for (const QString &key : keys)
        ini.SetCurrentValue(key, ini.CurrentValue(key).toString().replace(from, to));
}

} // namespace config
} // namespace network
} // namespace Zentrova
