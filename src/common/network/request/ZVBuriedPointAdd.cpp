#include "common/network/request/ZVBuriedPointAdd.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace network {
namespace request {

ZVBuriedPointAdd::ZVBuriedPointAdd(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

void ZVBuriedPointAdd::SetPointInfo(const QString &bizType, const QString &opObject, const QString &opType,
                                    const QString &bizId, int opTime, const QString &opContent,
                                    const QString &visitSource, const QString &accountType)
{
    m_bizType = bizType;
    m_opObject = opObject;
    m_opType = opType;
    m_bizId = bizId;
    m_opTime = opTime;
    m_opContent = opContent;
    m_visitSource = visitSource;
    m_accountType = accountType;
}

QByteArray ZVBuriedPointAdd::GetMethod() const
{
    return QByteArrayLiteral("zentrova.buried.point.add");
}

QByteArray ZVBuriedPointAdd::GetParamJson() const
{
    return QStringLiteral("{\"biz_type\":\"%1\",\"op_object\":\"%2\",\"op_type\":\"%3\",\"biz_id\":\"%4\","
                          "\"op_time\":%5,\"op_content\":\"%6\",\"visit_source\":\"%7\",\"account_type\":\"%8\"}")
        .arg(JsonEscaped(m_bizType), JsonEscaped(m_opObject), JsonEscaped(m_opType), JsonEscaped(m_bizId),
             QString::number(m_opTime), QString::fromLatin1(m_opContent.toUtf8().toBase64()),
             JsonEscaped(m_visitSource), JsonEscaped(m_accountType))
        .toUtf8();
}

QByteArray ZVBuriedPointAdd::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZVBuriedPointAdd::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json))
        return false;
    return !json.toMap().contains(QStringLiteral("timeout"));
}

} // namespace request
} // namespace network
} // namespace Zentrova
