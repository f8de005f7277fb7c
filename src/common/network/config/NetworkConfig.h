#pragma once

#include "base/CSingleton.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace Zentrova {
namespace utils {
class IniSetting;
}

namespace network {
namespace config {

// Every server address of the program, read once from config/network.ini (each key with a
// built-in default) and the proxy values of config/networkproxy.ini.
class NetworkConfig : public CSingleton<NetworkConfig>
{
    friend class CSingleton<NetworkConfig>;

public:
    enum Field {
        LoginUrl,
        ApiServerUrl,
        ServerUrl,
        KlServerUrl,
        TemplateUrl,
        HelpUrl,
        ImagesUrl,
        FeedbackUrl,
        OrderInfo,
        NotificationUrl,
        ProxyType,
        ProxyServerAddress,
        ProxyPort,
        ProxyUserName,
        ProxyPassword,
        CategoryAttribUrl,
        WareUrl,
        WareItemUrl,
        WebPortalUrl,
        MsgServerUrl,
        DotLogUrl,
        ZvServerUrl,
        IsvTestUrl,
        ShopInfoUrl,
        KDLogUrl,
        TimeServerUrl,
        PolicyUrl,
        MsgSubscribeUrl,
        MsgUrl,
        OpServerUrl,
        PlatformUrl,
        RedirectUrl,
        PfApiServerUrl,
        PhoneVerification,
        CertUrl,
        SkinUrl,
        ImgZoneUrl,
        FieldCount
    };

    static QString GetConfigFilePath();

    // Switches every address between the ".com" and ".net" hosts, in memory and in network.ini.
    void ChangeEnvironment();

    QString GetLoginUrl() const { return m_values[LoginUrl]; }
    QString GetApiServerUrl() const { return m_values[ApiServerUrl]; }
    QString GetServerUrl() const { return m_values[ServerUrl]; }
    QString GetKlServerUrl() const { return m_values[KlServerUrl]; }
    QString GetTemplateUrl() const { return m_values[TemplateUrl]; }
    QString GetHelpUrl() const { return m_values[HelpUrl]; }
    QString GetImagesUrl() const { return m_values[ImagesUrl]; }
    QString GetFeedbackUrl() const { return m_values[FeedbackUrl]; }
    QString GetOrderInfo() const { return m_values[OrderInfo]; }
    QString GetNotificationUrl() const { return m_values[NotificationUrl]; }
    QString GetType() const { return m_values[ProxyType]; }
    QString GetServerAddress() const { return m_values[ProxyServerAddress]; }
    QString GetPort() const { return m_values[ProxyPort]; }
    QString GetUserName() const { return m_values[ProxyUserName]; }
    QString GetPassword() const { return m_values[ProxyPassword]; }
    QString GetCategoryAttribUrl() const { return m_values[CategoryAttribUrl]; }
    QString GetWareUrl() const { return m_values[WareUrl]; }
    QString GetWareItemUrl() const { return m_values[WareItemUrl]; }
    QString GetWebPortalUrl() const { return m_values[WebPortalUrl]; }
    QString GetMsgServerUrl() const { return m_values[MsgServerUrl]; }
    QString GetDotLogUrl() const { return m_values[DotLogUrl]; }
    QString GetZvServerUrl() const { return m_values[ZvServerUrl]; }
    QString GetIsvTestUrl() const { return m_values[IsvTestUrl]; }
    QString GetShopInfoUrl() const { return m_values[ShopInfoUrl]; }
    QString GetKDLogUrl() const { return m_values[KDLogUrl]; }
    QString GetTimeServerUrl() const { return m_values[TimeServerUrl]; }
    QString GetPolicyUrl() const { return m_values[PolicyUrl]; }
    QString GetMsgSubscribeUrl() const { return m_values[MsgSubscribeUrl]; }
    QString GetMsgUrl() const { return m_values[MsgUrl]; }
    QString GetOpServerUrl() const { return m_values[OpServerUrl]; }
    QString GetPlatformUrl() const { return m_values[PlatformUrl]; }
    QString GetRedirectUrl() const { return m_values[RedirectUrl]; }
    // The address that opens target without a second login: the "redirecturl"
    // template with the login-free token and the target, each percent-encoded
    // so that neither can end its query value early.
    QString GetLoginFreeUrl(const QByteArray &token, const QString &target) const;
    QString GetPfApiServerUrl() const { return m_values[PfApiServerUrl]; }
    QString GetPhoneVerificationUrl() const { return m_values[PhoneVerification]; }
    QString GetCertUrl() const { return m_values[CertUrl]; }
    QString GetSkinUrl() const { return m_values[SkinUrl]; }
    // The picture host that the picture space's paths are relative to.
    QString GetImgZoneUrl() const { return m_values[ImgZoneUrl]; }

    // Largest body a gzip reply may inflate to ([http] maxinflatedmib).
    qint64 GetMaxInflatedBytes() const { return m_maxInflatedBytes; }

private:
    NetworkConfig();

    void ReadConfig();
    void ReadNetworkIni();
    void ReadHttpLimits(utils::IniSetting &ini);
    void ReadProxyIni();
    static void SwitchDomainInFile(const QString &from, const QString &to);

    std::array<QString, FieldCount> m_values;
    qint64 m_maxInflatedBytes = 0;
};

} // namespace config
} // namespace network
} // namespace Zentrova
