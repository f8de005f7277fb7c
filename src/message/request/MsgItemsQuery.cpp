/*
 * Asks for the items and remind ways of the category named by categoryIdentity, which must be set
 * before the parameters are built. One reply object carries two arrays: ReadItem converts the
 * items here, and the base class's ReadReminds converts the reminds. The base empties both lists
 * before it checks a reply, so a failed one leaves neither filled.
 */
#include "message/request/MsgItemsQuery.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace message {

MsgItemsQuery::MsgItemsQuery(QObject *parent)
    : MsgQueryBase(parent)
{
}

QByteArray MsgItemsQuery::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.items.query");
}

QByteArray MsgItemsQuery::GetParamJson() const
{
    // The server reads the keys unquoted; the identity goes in escaped, so
    // that no category identity can break the text.
    using network::request::JsonObjectText;
    return JsonObjectText(JsonObjectText::BareKeys)
        .Add(QStringLiteral("category_identity"), categoryIdentity)
        .Add(QStringLiteral("platform"), "pc")
        .Utf8();
}

QString MsgItemsQuery::ResponseName() const
{
    return QStringLiteral("message_items_query_response");
}

void MsgItemsQuery::ClearResults()
{
    itemInfos.clear();
    remindInfos.clear();
}

void MsgItemsQuery::ReadResults(const QVariantMap &response)
{
    for (const QVariantMap &object : ElementsOf(response.value(QStringLiteral("message_items"))))
        itemInfos.append(ReadItem(object));
    // Assigned, not appended, as ReadReminds returns a whole new list; true makes it read the
    // status of each remind as well.
    remindInfos = ReadReminds(response.value(QStringLiteral("message_reminds")), true);
}

QSharedPointer<_tagMsgItemInfo> MsgItemsQuery::ReadItem(const QVariantMap &object)
{
    auto item = QSharedPointer<_tagMsgItemInfo>::create();
    // Item keys are in camel case, unlike the underscored names of the arrays; a key spelt
    // otherwise would give 0 or an empty string, not an error.
    item->categoryIdentity = object.value(QStringLiteral("categoryIdentity")).toString();
    item->introduce = object.value(QStringLiteral("introduce")).toString();
    item->messageName = object.value(QStringLiteral("messageName")).toString();
    item->messageDescribe = object.value(QStringLiteral("messageDescribe")).toString();
    item->messageIdentity = object.value(QStringLiteral("messageIdentity")).toString();
    item->id = object.value(QStringLiteral("id")).toInt();
    item->sortIndex = object.value(QStringLiteral("sortIndex")).toInt();
    item->status = object.value(QStringLiteral("status")).toInt();
    item->isCheck = IntFlag(object.value(QStringLiteral("isCheck")));
    item->isDefault = IntFlag(object.value(QStringLiteral("isDefault")));
    item->isRequired = IntFlag(object.value(QStringLiteral("isRequired")));
    return item;
}

} // namespace message
} // namespace Zentrova
