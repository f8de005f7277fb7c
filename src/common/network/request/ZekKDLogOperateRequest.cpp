/*
 * Packs one operation record into a single tab-separated text and sends it as the only member of
 * the parameter JSON. SetOperateCodes has to run before the request starts, since codes left unset
 * go out as -1. The identifier, version and server time are read when the form is filled, whereas
 * the access token dates from construction.
 */
#include "common/network/request/ZekKDLogOperateRequest.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"

#include <QStringList>

namespace Zentrova {
namespace network {
namespace request {

ZekKDLogOperateRequest::ZekKDLogOperateRequest(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekKDLogOperateRequest::SetOperateCodes(qint64 first, qint64 second, qint64 third)
{
    m_first = first;
    m_second = second;
    m_third = third;
}

QByteArray ZekKDLogOperateRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.log.operate");
}

QByteArray ZekKDLogOperateRequest::GetParamJson() const
{
    const utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    const QString none = QStringLiteral("NONE");
    // Fields are known by position alone: twelve of them, the last four "NONE". Keep the order and
    // fill an unused place rather than dropping it.
    const QStringList fields = {
        hubnest->GetUUID(),
        QString::number(m_first),
        QString::number(m_second),
        QString::number(m_third),
        QStringLiteral("pc"),
        hubnest->GetZentrovaVersion(),
        QStringLiteral("1"),
        QString::number(hubnest->GetServerTime().toMSecsSinceEpoch()),
        none, none, none, none,
    };
    // The server splits the text at tabs.
    return JsonObjectText().Add(QStringLiteral("logOperate"), fields.join(QLatin1Char('\t'))).Utf8();
}

QString ZekKDLogOperateRequest::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetKDLogUrl();
}

QByteArray ZekKDLogOperateRequest::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

// Signs with the service constant instead of the application secret the base class uses.
QByteArray ZekKDLogOperateRequest::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

} // namespace request
} // namespace network
} // namespace Zentrova
