/*
 * Asks the platform for the list of service numbers and turns the reply into shared records. The
 * request is described by small overrides that hand the base class its method name, address,
 * response name and failure text. ReadResults takes the list out of the response, and ReadServerno
 * converts one element at a time.
 */
#include "message/request/MsgServernoQuery.h"

#include "common/network/config/NetworkConfig.h"

namespace Zentrova {
namespace message {

MsgServernoQuery::MsgServernoQuery(QObject *parent)
    : MsgQueryBase(parent)
{
}

QByteArray MsgServernoQuery::GetMethod() const
{
    // Spelled serverno here but serviceno in the response name and the list key, so a search for
    // one spelling misses the other.
    return QByteArrayLiteral("zentrova.serverno.infos");
}

QByteArray MsgServernoQuery::GetParamJson() const
{
    return QByteArray();
}

QString MsgServernoQuery::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetPlatformUrl();
}

QString MsgServernoQuery::ResponseName() const
{
    return QStringLiteral("zentrova.serviceno.info.list.get_response");
}

QString MsgServernoQuery::FailureSentence() const
{
    return tr("获取服务号类别失败，请稍后再试！");
}

void MsgServernoQuery::ClearResults()
{
    servernoInfos.clear();
}

void MsgServernoQuery::ReadResults(const QVariantMap &response)
{
    // Appends, so ClearResults has to run first or a second reply would be added to the first. An
    // element that is no object still yields an entry, with id 0 and empty texts.
    for (const QVariantMap &object : ElementsOf(response.value(QStringLiteral("serviceno_info_list"))))
        servernoInfos.append(ReadServerno(object));
}

// The flags are read as booleans: true, a number other than 0 or a text other
// than "", "0" and "false" (what QVariant::toBool does with each of them).
QSharedPointer<_tagMsgServernoInfo> MsgServernoQuery::ReadServerno(const QVariantMap &object)
{
    auto info = QSharedPointer<_tagMsgServernoInfo>::create();
    // A missing or unreadable number becomes 0: "12" gives 12, "abc" gives 0.
    info->servicenoId = object.value(QStringLiteral("servicenoId")).toInt();
    info->servicenoName = object.value(QStringLiteral("servicenoName")).toString();
    info->checked = object.value(QStringLiteral("checked")).toBool();
    info->isDefault = object.value(QStringLiteral("default")).toBool();
    info->operable = object.value(QStringLiteral("operable")).toBool();
    info->logo = object.value(QStringLiteral("logo")).toString();
    info->descr = object.value(QStringLiteral("descr")).toString();
    info->contact = object.value(QStringLiteral("contact")).toString();
    info->phone = object.value(QStringLiteral("phone")).toString();
    info->status = object.value(QStringLiteral("status")).toInt();
    info->remindTypes = ReadReminds(object.value(QStringLiteral("remindTypes")), false);
    return info;
}

} // namespace message
} // namespace Zentrova
