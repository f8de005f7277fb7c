/*
 * Answers the message subscription methods of a FakeServiceServer from categories and service
 * numbers held in memory. The constructor registers the reads with Answer and the changes with
 * Change; both work on the same two lists, so a read after a change shows its effect. Overrides,
 * delays and failing identities are kept apart from the records and are looked up on each call.
 * The registered handlers hold a pointer to this object, so it must live as long as the server may
 * call them.
 */
#include "support/FakeMessageService.h"

#include "support/FakeApiCall.h"
#include "support/FakeServiceServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Zentrova {
namespace test {

namespace {

// Only ItemsReply asks for the status; the reminds inside a service number go without it. The
// checked flag is sent as the number 1 or 0, not as a JSON boolean.
QJsonArray RemindsJson(const QList<FakeMessageService::Remind> &reminds, bool withStatus)
{
    QJsonArray array;
    for (const FakeMessageService::Remind &remind : reminds) {
        QJsonObject object{{"id", remind.id}, {"remindName", remind.name}, {"checked", remind.checked ? 1 : 0}};
        if (withStatus)
            object.insert(QStringLiteral("status"), remind.status);
        array.append(object);
    }
    return array;
}

// Here the category's identity goes under "categoryIdentity", while the category's own record
// calls it "category_identity". The three flags are sent as 1 or 0.
QJsonObject ItemJson(const QString &categoryIdentity, const FakeMessageService::Item &item)
{
    return QJsonObject{{"categoryIdentity", categoryIdentity}, {"id", item.id},
                       {"messageIdentity", item.identity}, {"messageName", item.name},
                       {"messageDescribe", item.describe}, {"introduce", item.introduce},
                       {"isCheck", item.isCheck ? 1 : 0}, {"isDefault", item.isDefault ? 1 : 0},
                       {"isRequired", item.isRequired ? 1 : 0}, {"sortIndex", item.sortIndex},
                       {"status", item.status}};
}

QJsonObject CategoryJson(const FakeMessageService::Category &category, bool client)
{
    QJsonObject object{{"id", category.id}, {"category_identity", category.identity},
                       {"category_name", category.name}, {"sortIndex", category.sortIndex}};
    // The client query gets a short record with the remind type and stops here. The full record
    // below carries the description, icon, type and status, but no remind type.
    if (client) {
        object.insert(QStringLiteral("remind_type"), category.remindType);
        return object;
    }
    object.insert(QStringLiteral("category_describe"), category.describe);
    object.insert(QStringLiteral("icon_url"), category.iconUrl);
    object.insert(QStringLiteral("platform"), QStringLiteral("pc"));
    object.insert(QStringLiteral("message_type"), category.messageType);
    object.insert(QStringLiteral("status"), category.status);
    return object;
}

QJsonObject ServiceNoJson(const FakeMessageService::ServiceNo &serviceNo)
{
    return QJsonObject{{"servicenoId", serviceNo.id}, {"servicenoName", serviceNo.name},
                       {"checked", serviceNo.checked}, {"default", serviceNo.isDefault},
                       {"operable", serviceNo.operable}, {"logo", serviceNo.logo},
                       {"descr", serviceNo.descr}, {"contact", serviceNo.contact},
                       {"phone", serviceNo.phone}, {"status", serviceNo.status},
                       {"remindTypes", RemindsJson(serviceNo.reminds, false)}};
}

QByteArray Compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Any method other than these two gets the category name, the change methods included. Change does
// not go through here and names its answers itself.
QByteArray ResponseNameOf(const QByteArray &method)
{
    if (method == FakeMessageService::ItemsMethod)
        return "message_items_query_response";
    if (method == FakeMessageService::ServernoMethod)
        return "zentrova.serviceno.info.list.get_response";
    return "message_category_get_response";
}

} // namespace

const QByteArray FakeMessageService::AllCategoryMethod = "zentrova.message.category.query";
const QByteArray FakeMessageService::ClientCategoryMethod = "zentrova.message.category.client.query";
const QByteArray FakeMessageService::ItemsMethod = "zentrova.message.items.query";
// The methods are spelled "serverno" but the answers "serviceno"; the two spellings belong to
// different names and are not interchangeable.
const QByteArray FakeMessageService::ServernoMethod = "zentrova.serverno.infos";
const QByteArray FakeMessageService::SubscribeBuildMethod = "zentrova.message.subscribe.build";
const QByteArray FakeMessageService::SubscribeDelMethod = "zentrova.message.subscribe.del";
const QByteArray FakeMessageService::RemindUpdateMethod = "zentrova.message.remind.update";
const QByteArray FakeMessageService::ServernoSubMethod = "zentrova.serverno.sub";
const QByteArray FakeMessageService::ServernoRemindUpdateMethod = "zentrova.serverno.remind.update";

FakeMessageService::FakeMessageService(FakeServiceServer &server)
{
    // The lambda copies the method name, which it must: the list the loop runs over is gone once
    // the constructor returns, long before a call arrives.
    for (const QByteArray &method : {AllCategoryMethod, ClientCategoryMethod, ItemsMethod, ServernoMethod})
        server.On(method, [this, method](const FakeApiCall &call) { return Answer(method, call); });
    for (const QByteArray &method : {SubscribeBuildMethod, SubscribeDelMethod, RemindUpdateMethod,
                                     ServernoSubMethod, ServernoRemindUpdateMethod})
        server.On(method, [this, method](const FakeApiCall &call) { return Change(method, call); });
}

// Identities are not checked for duplicates. With two categories of one identity, changes reach
// the first, while ItemsReply joins the items of both and keeps the reminds of the last.
void FakeMessageService::AddCategory(const Category &category)
{
    m_categories.append(category);
}

void FakeMessageService::AddServiceNo(const ServiceNo &serviceNo)
{
    m_serviceNos.append(serviceNo);
}

// Forgets the records only; overrides, delays and failing identities stay until ClearOverrides.
void FakeMessageService::Clear()
{
    m_categories.clear();
    m_serviceNos.clear();
}

// A later override of the same method replaces the earlier one. For a change method it also means
// that the records are left as they are.
void FakeMessageService::Override(const QByteArray &method, const FakeApiReply &reply)
{
    m_overrides.insert(method, reply);
}

// Only Answer looks at this, so it slows reads and has no effect on the change methods.
void FakeMessageService::SetDelay(const QByteArray &method, int milliseconds)
{
    m_delays.insert(method, milliseconds);
}

// Delays one category's items, so that the answer for a category asked later can overtake it. It
// does not apply while the items method is overridden, because ItemsReply is not run then.
void FakeMessageService::SetItemsDelay(const QString &categoryIdentity, int milliseconds)
{
    m_itemsDelays.insert(categoryIdentity, milliseconds);
}

// Matches a category identity, a message identity or a service number id written as text. Reads
// still list the record; only changes naming it fail.
void FakeMessageService::FailFor(const QString &identity)
{
    m_failing.append(identity);
}

// Changes already made to the records stay.
void FakeMessageService::ClearOverrides()
{
    m_failing.clear();
    m_overrides.clear();
    m_delays.clear();
    m_itemsDelays.clear();
}

// For id 3 and identity "trade" this gives sort index 3 and one item with id 30 and identity
// "trade-item". The one remind takes remindType as its id and is checked, so it agrees with the
// category. The message type keeps its default, which decides the queries that list the category.
FakeMessageService::Category FakeMessageService::SimpleCategory(int id, const QString &identity,
                                                                const QString &name, int remindType)
{
    Category category;
    category.id = id;
    category.identity = identity;
    category.name = name;
    category.remindType = remindType;
    category.sortIndex = id;
    Item item;
    item.id = id * 10;
    item.identity = identity + QStringLiteral("-item");
    item.name = name;
    category.items << item;
    category.reminds << Remind{remindType, QStringLiteral("提醒"), true, 1};
    return category;
}

// Has a single remind, id 1 and checked, so a remind update with any other type leaves none
// checked.
FakeMessageService::ServiceNo FakeMessageService::SimpleServiceNo(int id, const QString &name, bool checked)
{
    ServiceNo serviceNo;
    serviceNo.id = id;
    serviceNo.name = name;
    serviceNo.checked = checked;
    serviceNo.reminds << Remind{1, QStringLiteral("托盘"), true, 0};
    return serviceNo;
}

FakeApiReply FakeMessageService::Reply(const QByteArray &method, const QByteArray &members)
{
    return FakeApiReply::Response(ResponseNameOf(method), members);
}

// Just a code without any list, for use with Override: code 5 gives {"code":5} as the content of
// the method's response.
FakeApiReply FakeMessageService::CodeReply(const QByteArray &method, int code)
{
    return Reply(method, "{\"code\":" + QByteArray::number(code) + '}');
}

QString FakeMessageService::ParamValue(const FakeApiCall &call, const QString &key)
{
    // Searches the text instead of parsing it, so keys may stand with or without quotes. The brace
    // or comma in front keeps a key from matching the tail of a longer one. Only quoted values are
    // found: {"remindType":"2"} gives 2, but {"remindType":2} gives an empty string, as a missing
    // key does.
    const QRegularExpression pattern(QStringLiteral("[{,]\\s*\"?%1\"?\\s*:\\s*(\"(?:[^\"\\\\]|\\\\.)*\")")
                                         .arg(QRegularExpression::escape(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(call.paramJson));
    if (!match.hasMatch())
        return QString();
    // The captured text still has its quotes and escapes. A JSON document holds an array or an
    // object, so the brackets make it parsable and the parser decodes the escapes.
    const QJsonArray value = QJsonDocument::fromJson("[" + match.captured(1).toUtf8() + "]").array();
    return value.isEmpty() ? QString() : value.first().toString();
}

FakeApiReply FakeMessageService::Answer(const QByteArray &method, const FakeApiCall &call) const
{
    // An override wins over the model, and the delay below applies to either. Whatever is not the
    // items or service number method is treated as a category query.
    FakeApiReply reply = m_overrides.contains(method) ? m_overrides.value(method)
                         : method == ItemsMethod      ? ItemsReply(call)
                         : method == ServernoMethod   ? ServernoReply()
                                                      : CategoryReply(method, call);
    if (m_delays.contains(method))
        reply.Delay(m_delays.value(method));
    return reply;
}

FakeApiReply FakeMessageService::CategoryReply(const QByteArray &method, const FakeApiCall &call) const
{
    // A missing message type becomes 0 and so selects the categories of type 0. They are listed in
    // the order they were added; sortIndex is sent but not used for sorting.
    const int messageType = ParamValue(call, QStringLiteral("message_type")).toInt();
    QJsonArray categories;
    for (const Category &category : m_categories) {
        if (category.messageType == messageType)
            categories.append(CategoryJson(category, method == ClientCategoryMethod));
    }
    return Reply(method, Compact(QJsonObject{{"code", 0}, {"message_categorys", categories}}));
}

FakeApiReply FakeMessageService::ItemsReply(const FakeApiCall &call) const
{
    const QString identity = ParamValue(call, QStringLiteral("category_identity"));
    QJsonArray items;
    QJsonArray reminds;
    for (const Category &category : m_categories) {
        // An unknown identity is no error: the answer then has code 0 and two empty lists.
        if (category.identity != identity)
            continue;
        for (const Item &item : category.items)
            items.append(ItemJson(identity, item));
        reminds = RemindsJson(category.reminds, true);
    }
    FakeApiReply reply =
        Reply(ItemsMethod, Compact(QJsonObject{{"code", 0}, {"message_items", items}, {"message_reminds", reminds}}));
    return reply.Delay(m_itemsDelays.value(identity, 0));
}

FakeApiReply FakeMessageService::ServernoReply() const
{
    QJsonArray list;
    for (const ServiceNo &serviceNo : m_serviceNos)
        list.append(ServiceNoJson(serviceNo));
    return Reply(ServernoMethod, Compact(QJsonObject{{"code", 0}, {"serviceno_info_list", list}}));
}

FakeApiReply FakeMessageService::Change(const QByteArray &method, const FakeApiCall &call)
{
    // Returns before any record is touched, so an overridden change has no effect on later reads.
    if (m_overrides.contains(method))
        return m_overrides.value(method);
    const bool done = ChangeRecords(method, call);
    // The code is 0 even when the change was refused. The outcome is in the text instead,
    // "success" or "failed" for a service number subscription and "true" or "false" for the other
    // changes.
    if (method == ServernoSubMethod)
        return FakeApiReply::Response("zentrova.serviceno.sub.get_response",
                                      Compact(QJsonObject{{"code", 0}, {"subResult", done ? "success" : "failed"}}));
    return FakeApiReply::Response("zentrova.handle.result.response",
                                  Compact(QJsonObject{{"code", 0}, {"handleResult", done ? "true" : "false"}}));
}

// Answers whether the change found its record. Setting a record to the state it already has counts
// as done.
bool FakeMessageService::ChangeRecords(const QByteArray &method, const FakeApiCall &call)
{
    const QString category = ParamValue(call, QStringLiteral("category_identity"));
    const QString message = ParamValue(call, QStringLiteral("message_identity"));
    const QString serviceNo = ParamValue(call, QStringLiteral("servicenoId"));
    // Checked before anything is altered, so a failing change leaves no trace. Parameters the call
    // does not have come back empty and are skipped.
    for (const QString &named : {category, message, serviceNo}) {
        if (!named.isEmpty() && m_failing.contains(named))
            return false;
    }
    const int remindType = ParamValue(call, QStringLiteral("remindType")).toInt();
    if (method == SubscribeBuildMethod || method == SubscribeDelMethod) {
        Category *record = CategoryOf(category);
        if (!record)
            return false;
        for (Item &item : record->items) {
            if (item.identity == message) {
                item.isCheck = method == SubscribeBuildMethod;
                return true;
            }
        }
        return false;
    }
    // Both remind updates differ only in whose list they change, so each picks its list here and
    // shares the loop below. The pointer stays null for other methods and for unknown records.
    QList<Remind> *reminds = nullptr;
    if (method == RemindUpdateMethod && CategoryOf(category))
        reminds = &CategoryOf(category)->reminds;
    if (method == ServernoRemindUpdateMethod && ServiceNoOf(serviceNo))
        reminds = &ServiceNoOf(serviceNo)->reminds;
    if (reminds) {
        // Exactly the remind asked for ends up checked: type 2 among 1, 2 and 3 clears 1 and 3. A
        // type that is not in the list clears them all and still counts as done.
        for (Remind &remind : *reminds)
            remind.checked = remind.id == remindType;
        return true;
    }
    if (method == ServernoSubMethod && ServiceNoOf(serviceNo)) {
        // Only the quoted value "1" subscribes; anything else, a missing flag included,
        // unsubscribes.
        ServiceNoOf(serviceNo)->checked = ParamValue(call, QStringLiteral("subFlag")) == QLatin1String("1");
        return true;
    }
    return false;
}

// Points into the list itself so that callers can change the record. The pointer must not be kept
// across AddCategory or Clear, which may move or remove it.
FakeMessageService::Category *FakeMessageService::CategoryOf(const QString &identity)
{
    for (Category &category : m_categories) {
        if (category.identity == identity)
            return &category;
    }
    return nullptr;
}

// Compares ids as text, so "07" does not find number 7, and a call without an id finds nothing.
// The pointer is as short-lived as the one from CategoryOf.
FakeMessageService::ServiceNo *FakeMessageService::ServiceNoOf(const QString &id)
{
    for (ServiceNo &serviceNo : m_serviceNos) {
        if (QString::number(serviceNo.id) == id)
            return &serviceNo;
    }
    return nullptr;
}

} // namespace test
} // namespace Zentrova
