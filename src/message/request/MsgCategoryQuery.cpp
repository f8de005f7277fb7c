/*
 * Fetches the client's categories through the checks of MsgQueryBase and appends one plain heap
 * record per array element, reading absent keys as 0 or an empty string.
 */
#include "message/request/MsgCategoryQuery.h"

#include "message/request/MsgCategoryParam.h"

namespace Zentrova {
namespace message {

MsgCategoryQuery::MsgCategoryQuery(QObject *parent)
    : MsgQueryBase(parent)
{
}

QByteArray MsgCategoryQuery::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.category.client.query");
}

QByteArray MsgCategoryQuery::GetParamJson() const
{
    return MsgCategoryParam(messageType);
}

QString MsgCategoryQuery::ResponseName() const
{
    return QStringLiteral("message_category_get_response");
}

// Drops the pointers without deleting the records. BeforeRequest and RequstResult both call it, so
// a taker must copy the list before this object handles another request or reply.
void MsgCategoryQuery::ClearResults()
{
    categoryInfos.clear();
}

void MsgCategoryQuery::ReadResults(const QVariantMap &response)
{
    for (const QVariantMap &object : ElementsOf(response.value(QStringLiteral("message_categorys")))) {
        auto *info = new _tagMsgClientCategoryInfo;
        info->id = object.value(QStringLiteral("id")).toInt();
        info->sortIndex = object.value(QStringLiteral("sortIndex")).toInt();
        info->remind_type = object.value(QStringLiteral("remind_type")).toInt();
        info->category_name = object.value(QStringLiteral("category_name")).toString();
        info->category_identity = object.value(QStringLiteral("category_identity")).toString();
        categoryInfos.append(info);
    }
}

} // namespace message
} // namespace Zentrova
