#include "interface/ZVCertSwitch.h"

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

const QString kHandleResult = QStringLiteral("handleResult");

// "true" as text turns protection on, any other text off. The JSON reader
// hands booleans over as the integers 1 and 0, so a number is on unless it is 0.
bool IsSwitchOn(const QVariant &value)
{
    if (value.type() == QVariant::String)
        return value.toString() == QLatin1String("true");
    return value.toLongLong() != 0;
}

} // namespace

ZVCertSwitch::ZVCertSwitch(QObject *parent)
    : ZVCertRequest(parent)
{
}

bool ZVCertSwitch::IsEnabled() const
{
    return m_enabled;
}

QByteArray ZVCertSwitch::GetMethod() const
{
    return QByteArrayLiteral("zentrova.cae.enable");
}

QByteArray ZVCertSwitch::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

void ZVCertSwitch::ResetResult()
{
}

void ZVCertSwitch::OnDecrypted()
{
    m_enabled = true;
}

QString ZVCertSwitch::RootKey() const
{
    return QStringLiteral("zentrova.handle.result.response");
}

QString ZVCertSwitch::FailureSentence() const
{
    return QStringLiteral("获取证书开关失败，请稍后再试！");
}

QString ZVCertSwitch::CodeFailureText(int code) const
{
    return QStringLiteral("获取证书开关失败，错误码%1").arg(code);
}

bool ZVCertSwitch::ReadResponse(const QVariantMap &response, const QByteArray &)
{
    if (response.contains(kHandleResult))
        m_enabled = IsSwitchOn(response.value(kHandleResult));
    return true;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
