/*
 * Asks the message server for the categories of messageType and turns the reply into shared
 * records. MsgQueryBase drives it: it empties the list, checks the reply and its code, then hands
 * the object named by ResponseName to ReadResults. Set messageType before the parameters are
 * built.
 */
#include "message/request/MsgAllCategoryQuery.h"

#include "message/request/MsgCategoryParam.h"

namespace Zentrova {
namespace message {

MsgAllCategoryQuery::MsgAllCategoryQuery(QObject *parent)
    : MsgQueryBase(parent)
{
}

QByteArray MsgAllCategoryQuery::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.category.query");
}

QByteArray MsgAllCategoryQuery::GetParamJson() const
{
    return MsgCategoryParam(messageType);
}

// MsgCategoryQuery finds its reply under the same name, though its method differs.
QString MsgAllCategoryQuery::ResponseName() const
{
    return QStringLiteral("message_category_get_response");
}

void MsgAllCategoryQuery::ClearResults()
{
    categoryInfos.clear();
}

void MsgAllCategoryQuery::ReadResults(const QVariantMap &response)
{
    // An absent or empty array makes no pass, so a successful run may still leave the list empty.
    for (const QVariantMap &object : ElementsOf(response.value(QStringLiteral("message_categorys")))) {
        auto info = QSharedPointer<_tagMsgCategoryInfo>::create();
        info->category_describe = object.value(QStringLiteral("category_describe")).toString();
        info->category_identity = object.value(QStringLiteral("category_identity")).toString();
        info->category_name = object.value(QStringLiteral("category_name")).toString();
        info->icon_url = object.value(QStringLiteral("icon_url")).toString();
        info->platform = object.value(QStringLiteral("platform")).toString();
        info->id = object.value(QStringLiteral("id")).toInt();
        info->message_type = object.value(QStringLiteral("message_type")).toInt();
        info->sortIndex = object.value(QStringLiteral("sortIndex")).toInt();
        info->status = object.value(QStringLiteral("status")).toInt();
        categoryInfos.append(info);
    }
}

} // namespace message
} // namespace Zentrova
