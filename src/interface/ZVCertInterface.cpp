#include "interface/ZVCertInterface.h"

#include "common/utils/ScriptLiteral.h"
#include "common/utils/ZLog.h"
#include "interface/CertSettings.h"
#include "interface/ZVCertCheck.h"
#include "interface/ZVCertSwitch.h"
#include "interface/ZVGetCertList.h"
#include "interface/control/CertControl.h"
#include "platform/hubnest/Hubnest.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

const int kRequestTimeOutMs = 180000;
const char kControlName[] = "zvCertControl";

QString Flag(bool value)
{
    return QString::number(value ? 1 : 0);
}

// A secret keeps its place in a log line, not its value; an empty one stays visibly empty.
QString Hidden(const QString &secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("***");
}

// The client identifier, MD5, lower-case hex: what the certificate signs.
QString Challenge()
{
    const QString uuid = CSingleton<hubnest::Hubnest>::Instance()->GetUUID();
    return QString::fromLatin1(QCryptographicHash::hash(uuid.toLatin1(), QCryptographicHash::Md5).toHex());
}

// The page answers an array of exactly two strings: serial number and signature.
bool ReadSignature(const QVariant &result, QString &serialNumber, QString &signedData)
{
    const QVariantList list = result.type() == QVariant::List ? result.toList() : QVariantList();
    if (list.size() != 2 || list.at(0).type() != QVariant::String || list.at(1).type() != QVariant::String)
        return false;
    serialNumber = list.at(0).toString();
    signedData = list.at(1).toString();
    return true;
}

} // namespace

ZVCertInterface::ZVCertInterface(QWidget *parent)
    : QWebView(parent)
    , m_pageUrl(Interface::CertSettings().GetPageUrl())
    , m_pControl(new Interface::CertControl(this))
{
    settings()->setAttribute(QWebSettings::PluginsEnabled, true);
    settings()->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    // Connected before loading: a page may finish before anyone waits for it.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &ZVCertInterface::OnWindowObjectCleared);
    connect(this, &QWebView::loadFinished, this, &ZVCertInterface::OnLoadFinished);
    LoadPage();
    m_certSwitch.reset(new ZVCertSwitch(this));
    m_getCertList.reset(new ZVGetCertList(this));
    m_certCheck.reset(new ZVCertCheck(this));
}

// ~QWebView reports a load still under way as failed; by then this object's
// own members are gone, so the page is no longer listened to.
ZVCertInterface::~ZVCertInterface()
{
    disconnect(this, &QWebView::loadFinished, this, &ZVCertInterface::OnLoadFinished);
    disconnect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
               &ZVCertInterface::OnWindowObjectCleared);
}

bool ZVCertInterface::CheckInstalled()
{
    if (m_installed)
        return true;
    // A load still under way is waited for first: reloading would cut it off,
    // and its failure would end the wait for the new one.
    WaitForLoad();
    if (!m_installed) {
        LoadPage();
        WaitForLoad();
    }
    return m_installed;
}

bool ZVCertInterface::CertCheck()
{
    if (!m_certSwitch->StartSyncRequest(kRequestTimeOutMs))
        return false;
    ZLOG_ERROR("main", QStringLiteral("数字证书开关：%1").arg(Flag(m_certSwitch->IsEnabled())));
    if (!m_certSwitch->IsEnabled())
        return true;
    if (!CheckInstalled() || !m_getCertList->StartSyncRequest(kRequestTimeOutMs))
        return false;
    m_certList = m_getCertList->GetCertList();
    ZLOG_ERROR("main", QStringLiteral("当前账号有效数字证书列表：%1").arg(Hidden(m_certList)));
    return !m_certList.isEmpty() && CertSign();
}

bool ZVCertInterface::CertSign()
{
    const bool result = SignAndVerify(Challenge());
    ZLOG_ERROR("main", QStringLiteral("证书有效性校验结果：%1").arg(Flag(result)));
    return result;
}

void ZVCertInterface::OnLoadFinished(bool ok)
{
    m_loading = false;
    if (ok) {
        const QVariant installed = page()->mainFrame()->evaluateJavaScript(QStringLiteral("checkInstall()"));
        if (!installed.isNull() && installed.toBool())
            m_installed = true;
    }
    ZLOG_ERROR("main", QStringLiteral("数字证书控件环境检测结果为：%1").arg(Flag(m_installed)));
    emit initFinished();
}

void ZVCertInterface::OnWindowObjectCleared()
{
    if (IsLocalPage())
        page()->mainFrame()->addToJavaScriptWindowObject(QLatin1String(kControlName), m_pControl);
}

void ZVCertInterface::LoadPage()
{
    m_loading = true;
    if (m_pageUrl.isValid())
        load(m_pageUrl);
    else
        OnLoadFinished(false);
}

void ZVCertInterface::WaitForLoad()
{
    QEventLoop loop;
    connect(this, &ZVCertInterface::initFinished, &loop, &QEventLoop::quit);
    if (m_loading)
        loop.exec();
}

bool ZVCertInterface::IsLocalPage() const
{
    const QUrl url = page()->mainFrame()->url();
    return url.scheme() == QLatin1String("qrc") || url.isLocalFile();
}

bool ZVCertInterface::SignAndVerify(const QString &challenge)
{
    using utils::JsStringLiteral;
    const QVariant result = page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("filterAndSign(%1, %2)").arg(JsStringLiteral(challenge), JsStringLiteral(m_certList)));
    QString serialNumber;
    QString signedData;
    if (!ReadSignature(result, serialNumber, signedData))
        return false;
    m_certCheck->SetOriToSign(challenge);
    m_certCheck->SetSignedData(signedData);
    m_certCheck->SetSerialNumber(serialNumber);
    ZLOG_ERROR("main", QStringLiteral("源数据：%1，签名数据：%2，证书编号：%3")
                           .arg(Hidden(challenge), Hidden(signedData), serialNumber));
    return m_certCheck->StartSyncRequest(kRequestTimeOutMs) && m_certCheck->GetResult();
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
