/*
 * Receives pushed messages, stores them, reminds the user and answers the queries for message
 * pages and unread counts. OnRecvMsgs sorts each element into lists and sends its reminder on the
 * way, then StoreMsgs writes the lists, trims the tables and reports new counts. Category and
 * service records arrive asynchronously from requests and fill the lookup maps that the queries,
 * the counts and the reminders depend on. Until they arrive, lookups by name fail and the totals
 * are zero. Plug-in messages that come before the plug-in categories are known are parked, and
 * OnPluginInitFinished settles them.
 */
#include "message/MsgManager.h"

#include "common/utils/DatabaseLoader.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/PushedElement.h"
#include "message/PushedMsgReader.h"
#include "message/request/MsgAllCategoryQuery.h"
#include "message/request/MsgCategoryQuery.h"
#include "message/request/MsgItemsQuery.h"
#include "message/request/MsgServernoQuery.h"
#include "platform/hubnest/CurrentUser.h"

namespace Zentrova {
namespace message {

namespace {

const int kItemsTimeOutMs = 10000;
const char kOfficialCategory[] = "qx_official";
const char kNewPluginItem[] = "plugin_center-new";
const char kSecurityCategory[] = "xitonganquan";
const char kSecurityItem[] = "qx_secrity_notice";
const char kOrderCategory[] = "qx_order";
const char kNewOrderItem[] = "qx_order-new";
const char kPluginCenterCategory[] = "plugin_center";
const char kPlatformCategory[] = "platform_message";
const char kBackgroundItem[] = "update_background_img";
// The two remind codes are compared with remind_type of a category and with the id of a service's
// chosen way. Any other code gives no reminder.
const int kRemindByBalloon = 0;
const int kRemindByTray = 1;

// The reminders' records cross to the widgets by name, also queued.
void RegisterReminderTypes()
{
    // A queued connection looks its argument types up by the text in the signal's signature, so
    // these bare names have to match the spelling used there.
    qRegisterMetaType<MsgManager::SystemMsgPtr>("SystemMsgPtr");
    qRegisterMetaType<MsgManager::ServiceMsgPtr>("ServiceMsgPtr");
    qRegisterMetaType<MsgManager::ServiceNoMsgEntityPtr>("ServiceNoMsgEntityPtr");
    qRegisterMetaType<MsgManager::MsgDataEntityPtr>("MsgDataEntityPtr");
}

// The ids of messages, for a line that says which ones a store refused.
template <class MsgPtr>
QString IdsText(const QList<MsgPtr> &msgs)
{
    QStringList ids;
    ids.reserve(msgs.size());
    for (const MsgPtr &msg : msgs)
        ids.append(QString::number(msg->GetId()));
    return ids.join(QLatin1Char(','));
}

// The detail of a stored message as a JSON object; false when it is empty or no JSON.
bool ReadDetail(const QString &detail, QVariantMap &fields)
{
    QByteArray text = detail.toUtf8();
    QVariant parsed;
    utils::QxJsonParser parser;
    if (text.isEmpty() || !parser.Parse(text, parsed, true))
        return false;
    // JSON that parses but is no object becomes an empty map and still counts as read, so each
    // field taken from it is empty or 0.
    fields = parsed.toMap();
    return true;
}

// The stored row's own columns, which every view record of a message carries.
// "source" is not among them: a system message's record keeps its own.
void CopyStoredMsgColumns(utils::entity::MsgDataEntity &out, const utils::entity::MsgDataEntity &in)
{
    // Id, type, category and the rest come from the row's columns; the texts of a view record come
    // from the parsed detail instead. The callers set the source themselves.
    out.SetId(in.GetId());
    out.SetType(in.GetType());
    out.SetCategory(in.GetCategory());
    out.SetItem(in.GetItem());
    out.SetTime(in.GetTime());
    out.SetPlatform(in.GetPlatform());
    out.SetIsRead(in.GetIsRead());
}

QString TrimmedText(const QVariantMap &fields, const char *key)
{
    // A missing key gives an empty string, the same as a key with only blanks.
    return fields.value(QLatin1String(key)).toString().trimmed();
}

} // namespace

// The order matters: CreateRequests has to run before the refresh calls and the last two lines,
// which use the request objects without testing them. The constructor only starts the requests;
// their replies come in later through the three finished slots.
MsgManager::MsgManager()
    : QObject(nullptr)
{
    RegisterReminderTypes();
    OpenStore();
    m_msgsCategoryMap.insert(MsgBaseEntity::MSG_CATEGORY_OFFICIAL, tr("岚港官方"));
    m_msgsCategoryMap.insert(MsgBaseEntity::MSG_CATEGORY_TRADE, tr("交易消息"));
    m_orderStateMap.insert(MsgBaseEntity::ORDER_STATE_DELETED, tr("删除"));
    m_orderStateMap.insert(MsgBaseEntity::ORDER_STATE_LOCKED, tr("锁定"));
    CreateRequests();
    RefreshMsgCategory();
    RefreshServernoInfo();
    m_allCategoryQuery->messageType = MsgBaseEntity::MSG_TYPE_SYSTEM;
    m_allCategoryQuery->StartRequest();
}

// The client category records are plain pointers owned by this class, so they have to be deleted
// by hand. The service and category infos are shared pointers and go by themselves.
MsgManager::~MsgManager()
{
    ClearClientCategories();
}

// Without the database library there is nothing to store into or read from;
// the manager still keeps its tables and says so once.
void MsgManager::OpenStore()
{
    database::DatabaseManage *manage = utils::DatabaseLoader::Instance()->GetManage();
    if (manage)
        m_msgDb = manage->GetMsgDb();
    if (!m_msgDb)
        ZLOG_ERROR("main", QStringLiteral("message database unavailable: messages are neither stored nor counted"));
}

// The requests are children as well, so that they can be found by type.
void MsgManager::CreateRequests()
{
    // The test keeps a second call from replacing a request or connecting its signal twice. Being
    // both a child and held by a smart pointer is no double ownership: the members are destroyed
    // before the QObject base, and a destroyed child leaves its parent's list.
    if (!m_categoryQuery) {
        m_categoryQuery.reset(new MsgCategoryQuery(this));
        connect(m_categoryQuery.data(), &MsgQueryBase::requestFinished, this,
                &MsgManager::OnMsgCategoryGetRequestFinished);
    }
    if (!m_servernoQuery) {
        m_servernoQuery.reset(new MsgServernoQuery(this));
        connect(m_servernoQuery.data(), &MsgQueryBase::requestFinished, this,
                &MsgManager::OnMsgServernoGetRequestFinished);
    }
    if (!m_allCategoryQuery) {
        m_allCategoryQuery.reset(new MsgAllCategoryQuery(this));
        connect(m_allCategoryQuery.data(), &MsgQueryBase::requestFinished, this,
                &MsgManager::OnMsgCategoryInfoGetFinished);
    }
}

void MsgManager::SetCountPerPage(int count)
{
    m_countPerPage = count;
}

int MsgManager::GetCountPerPage() const
{
    return m_countPerPage;
}

// Nothing is deleted here. The limit is read by the trim functions after the next successful
// store.
void MsgManager::SetMaxMsgCount(int count)
{
    m_maxMsgCount = count;
}

void MsgManager::SetMaxReserveDays(float days)
{
    m_maxReserveDays = days;
}

const QMap<MsgManager::MsgBaseEntity::ENUM_MSG_CATEGORY, QString> &MsgManager::GetMsgsCategoryMap() const
{
    return m_msgsCategoryMap;
}

const QMap<MsgManager::MsgBaseEntity::Order_State_Type, QString> &MsgManager::GetOrderStateMap() const
{
    return m_orderStateMap;
}

const QMap<QString, QString> &MsgManager::GetCategoryNameMap() const
{
    return m_categoryNameMap;
}

const QList<QSharedPointer<_tagMsgCategoryInfo>> &MsgManager::GetCategoryInfoList() const
{
    return m_categoryInfos;
}

const QList<QSharedPointer<_tagMsgServernoInfo>> &MsgManager::GetServernoInfoList() const
{
    return m_servernoInfos;
}

// For system messages these are the names of all client categories, for service messages only
// those of the services the user has checked. Any other type gives an empty list.
QStringList MsgManager::GetCategoryByParent(MsgType type)
{
    QStringList names;
    if (type == MsgBaseEntity::MSG_TYPE_SYSTEM) {
        for (const _tagMsgClientCategoryInfo *info : m_clientCategories.value(type))
            names.append(info->category_name);
    } else if (type == MsgBaseEntity::MSG_TYPE_SERVICE_NO) {
        for (const QSharedPointer<_tagMsgServernoInfo> &info : m_servernoInfos) {
            if (info->checked)
                names.append(info->servicenoName);
        }
    }
    return names;
}

QString MsgManager::QueryCategoryNameByIdentity(const QString &identity)
{
    // The record is borrowed from m_clientCategories and must not be kept beyond a refresh, which
    // deletes it. Only the name is handed out, and an unknown identity gives a null string.
    const _tagMsgClientCategoryInfo *info = m_clientCategoryByIdentity.value(identity);
    return info ? info->category_name : QString();
}

QString MsgManager::QueryServernoNameById(const QString &id)
{
    const QSharedPointer<_tagMsgServernoInfo> info = m_servernoById.value(id.toInt());
    return info ? info->servicenoName : QString();
}

// The old records go at once, not when the reply comes. Until then, and after a failed request,
// lookups by category name fail, the system unread total is 0 and MessageReminder finds no
// category to remind for.
void MsgManager::RefreshMsgCategory()
{
    ClearClientCategories();
    m_categoryQuery->messageType = MsgBaseEntity::MSG_TYPE_SYSTEM;
    m_categoryQuery->StartRequest();
}

// Only the subscriptions are cleared. The service list and the index by id stay in use until a
// good reply comes, so reminders for services go on meanwhile, while counts and pages by service
// name do not.
void MsgManager::RefreshServernoInfo()
{
    m_subscribedServiceNos.clear();
    m_servernoQuery->StartRequest();
}

// Has to be set before OnPluginInitFinished runs, which keeps only parked messages of these
// categories. While the list is empty, new plug-in messages are parked.
void MsgManager::SetPluginCategory(QList<QString> categories)
{
    m_pluginCategories = categories;
}

void MsgManager::OnCurPluginCategoryChanged(QString strPluginCategory)
{
    m_curPluginCategory = strPluginCategory;
}

// The three maps are cleared together: m_clientCategoryByIdentity points at the records deleted
// here and would otherwise be left with dangling pointers.
void MsgManager::ClearClientCategories()
{
    for (const QList<_tagMsgClientCategoryInfo *> &records : qAsConst(m_clientCategories))
        qDeleteAll(records);
    m_clientCategories.clear();
    m_categoryNameMap.clear();
    m_clientCategoryByIdentity.clear();
}

void MsgManager::OnMsgCategoryGetRequestFinished(bool bResult)
{
    if (!bResult || m_categoryQuery->messageType != MsgBaseEntity::MSG_TYPE_SYSTEM)
        return;
    // A reply that came without a refresh before it replaces the records too.
    const QList<_tagMsgClientCategoryInfo *> replaced = m_clientCategories.value(MsgBaseEntity::MSG_TYPE_SYSTEM);
    m_clientCategories.insert(MsgBaseEntity::MSG_TYPE_SYSTEM, m_categoryQuery->categoryInfos);
    for (_tagMsgClientCategoryInfo *record : replaced) {
        // The reply's list may hold pointers that were already in use here. Deleting those would
        // destroy records just taken over, so only the ones that are gone from the reply are
        // deleted.
        if (!m_categoryQuery->categoryInfos.contains(record))
            delete record;
    }
    // Has to come before the signals: the identity index still points at the records just deleted,
    // and the unread count takes its categories from the name map.
    IndexClientCategories();
    emit GetMsgCategoryFinished();
    EmitUnReadCountSignal();
}

// Later records with the same name or identity replace earlier ones.
void MsgManager::IndexClientCategories()
{
    m_categoryNameMap.clear();
    m_clientCategoryByIdentity.clear();
    for (const QList<_tagMsgClientCategoryInfo *> &records : qAsConst(m_clientCategories)) {
        for (_tagMsgClientCategoryInfo *record : records) {
            // The name leads to the identity the database uses, the identity leads to the full
            // record. The queries by name need the first, the reminders the second.
            m_categoryNameMap.insert(record->category_name, record->category_identity);
            m_clientCategoryByIdentity.insert(record->category_identity, record);
        }
    }
}

void MsgManager::OnMsgServernoGetRequestFinished(bool bResult)
{
    if (!bResult)
        return;
    m_servernoInfos = m_servernoQuery->servernoInfos;
    for (const QSharedPointer<_tagMsgServernoInfo> &info : qAsConst(m_servernoInfos)) {
        // Only checked services enter the map that counts, pages and read marks use. The index by
        // id takes every service, so a name can be found for one without a subscription too.
        if (info->checked)
            m_subscribedServiceNos.insert(info->servicenoName, info->servicenoId);
        m_servernoById.insert(info->servicenoId, info);
    }
    emit GetServerNoInfoFinished();
    EmitUnReadCountSignal();
}

// One blocking items request per category, in turn; a failed one leaves the
// category without items and remind ways.
void MsgManager::OnMsgCategoryInfoGetFinished(bool bResult)
{
    if (!bResult)
        return;
    m_categoryInfos = m_allCategoryQuery->categoryInfos;
    // The loop runs over its own copy of the list, so it stays valid if m_categoryInfos is
    // replaced while a request waits. Both lists share the same records, so what FillItemsOf
    // writes shows in GetCategoryInfoList as well.
    const QList<QSharedPointer<_tagMsgCategoryInfo>> infos = m_categoryInfos;
    for (const QSharedPointer<_tagMsgCategoryInfo> &info : infos)
        FillItemsOf(info);
}

void MsgManager::FillItemsOf(const QSharedPointer<_tagMsgCategoryInfo> &info)
{
    // The query has no parent and ends with this function. Its lists are taken over whatever the
    // outcome of the request was.
    QSharedPointer<MsgItemsQuery> query(new MsgItemsQuery);
    query->categoryIdentity = info->category_identity;
    query->StartSyncRequest(kItemsTimeOutMs);
    info->message_items = query->itemInfos;
    info->message_reminds = query->remindInfos;
}

// Turns a display name into the identity stored with the messages. On failure identity keeps its
// value, so callers have to test the result.
bool MsgManager::GetCateIdentity(const QString &name, QString &identity)
{
    const auto found = m_categoryNameMap.constFind(name);
    if (found == m_categoryNameMap.constEnd())
        return false;
    identity = found.value();
    return true;
}

// Knows only the subscribed services, unlike GetServiceNoName, which searches all of them. An
// unsubscribed service therefore has a name but no id here, and queries by its name fail.
bool MsgManager::GetServiceNoID(const QString &name, int &id)
{
    const auto found = m_subscribedServiceNos.constFind(name);
    if (found == m_subscribedServiceNos.constEnd())
        return false;
    id = found.value();
    return true;
}

bool MsgManager::GetServiceNoName(int id, QString &name)
{
    for (const QSharedPointer<_tagMsgServernoInfo> &info : qAsConst(m_servernoInfos)) {
        if (info->servicenoId == id) {
            name = info->servicenoName;
            return true;
        }
    }
    // On failure the name is emptied, so nothing from the caller's earlier use is left in it.
    name.clear();
    return false;
}

bool MsgManager::IsKnownType(const MsgType &type) const
{
    if (type == MsgBaseEntity::MSG_TYPE_SYSTEM || type == MsgBaseEntity::MSG_TYPE_SERVICE_NO)
        return true;
    ZLOG_ERROR("trade", tr("消息类型错误，既非系统消息，又非服务号消息"));
    return false;
}

// Guards the count queries: without a database they return false with count at 0, not with
// whatever the caller passed in.
bool MsgManager::HasStore(int &count) const
{
    if (m_msgDb)
        return true;
    count = 0;
    return false;
}

bool MsgManager::GetSystemMsgs(QList<SystemMsgPtr> &msgs, const QString &name, int page)
{
    QString identity;
    // Tested before the list is cleared, so an unknown name leaves the caller's messages alone. A
    // read that fails later leaves the list empty.
    if (!GetCateIdentity(name, identity) || !m_msgDb)
        return false;
    msgs.clear();
    QList<MsgDataEntityPtr> rows;
    if (!m_msgDb->GetMsgsByCategoryPage(rows, identity, m_countPerPage, page))
        return false;
    // Rows whose detail is no JSON are dropped in the conversion, so a page can hold fewer
    // messages than m_countPerPage even when more pages follow.
    CastToSystemMsgs(msgs, rows);
    return true;
}

bool MsgManager::GetServiceMsgs(QList<ServiceMsgPtr> &msgs, const QString &name, int page)
{
    QString identity;
    for (const _tagMsgClientCategoryInfo *info : m_clientCategories.value(MsgBaseEntity::MSG_TYPE_SERVICE_NO)) {
        if (info->category_name == name)
            identity = info->category_identity;
    }
    if (identity.isNull() || !m_msgDb)
        return false;
    msgs.clear();
    QList<MsgDataEntityPtr> rows;
    const bool read = name == QLatin1String(kOfficialCategory)
                          ? m_msgDb->GetMsgsByCategory(rows, identity)
                          : m_msgDb->GetMsgsByCategoryPage(rows, identity, m_countPerPage, page);
    if (!read)
        return false;
    CastToServiceMsgs(msgs, rows);
    return true;
}

// Uses the fixed category identity and not the name map, so it works before the category list has
// arrived.
bool MsgManager::GetOfficialNoticeMsgs(QList<ServiceMsgPtr> &msgs)
{
    msgs.clear();
    QList<MsgDataEntityPtr> rows;
    if (!m_msgDb || !m_msgDb->GetMsgsByCategory(rows, QLatin1String(kOfficialCategory)))
        return false;
    CastToServiceMsgs(msgs, rows);
    return true;
}

bool MsgManager::GetServiceNoMsgs(QList<ServiceNoMsgEntityPtr> &msgs, const QString &name, int page)
{
    int id = 0;
    if (!GetServiceNoID(name, id) || !m_msgDb)
        return false;
    msgs.clear();
    // Service messages are stored in their own form and need no conversion, unlike system
    // messages.
    return m_msgDb->GetServiceNoMsgsPage(msgs, id, m_countPerPage, page);
}

bool MsgManager::GetServiceNoMsgs(QList<ServiceNoMsgEntityPtr> &msgs)
{
    return m_msgDb && m_msgDb->GetAllServiceNoMsgs(msgs);
}

bool MsgManager::GetUnReadNewPluginMsgs(QMap<QString, QList<ServiceMsgPtr>> &msgs)
{
    msgs.clear();
    QList<MsgDataEntityPtr> rows;
    if (!m_msgDb || !m_msgDb->GetUnReadMsgsByItem(rows, QLatin1String(kNewPluginItem)))
        return false;
    QList<ServiceMsgPtr> converted;
    CastToServiceMsgs(converted, rows);
    // The key is extend1, the field that ReceiveServiceMsg matches against the plug-in categories.
    // Messages without it gather under the empty key.
    for (const ServiceMsgPtr &msg : qAsConst(converted))
        msgs[msg->GetExtend1()].append(msg);
    return true;
}

bool MsgManager::GetMsgsCount(const MsgType &type, const QString &name, int &count)
{
    if (!IsKnownType(type))
        return false;
    if (type == MsgBaseEntity::MSG_TYPE_SYSTEM) {
        QString identity;
        // The tests run from left to right. An unknown name ends the chain before HasStore, so
        // count is then left as it was; a missing database sets it to 0.
        return GetCateIdentity(name, identity) && HasStore(count) && m_msgDb->GetMsgsCount(identity, count);
    }
    int id = 0;
    return GetServiceNoID(name, id) && HasStore(count) && m_msgDb->GetServiceNoMsgsCount(id, count);
}

bool MsgManager::GetUnReadMsgCount(int &count)
{
    // No known category means nothing to count, which is a success with 0, even without a
    // database. EmitUnReadCountSignal needs both totals to succeed, so a false here would hold
    // back the service count too.
    if (m_categoryNameMap.isEmpty()) {
        count = 0;
        return true;
    }
    return HasStore(count) && m_msgDb->GetUnReadMsgCountByCategories(m_categoryNameMap.values(), count);
}

bool MsgManager::GetUnReadMsgCount(const QString &name, int &count)
{
    QString identity;
    return GetCateIdentity(name, identity) && HasStore(count) && m_msgDb->GetUnReadMsgCount(identity, count);
}

bool MsgManager::GetUnReadServiceNoMsgCount(int &count)
{
    // The same rule as for the categories: with no subscription the total is 0 and the database is
    // not asked.
    if (m_subscribedServiceNos.isEmpty()) {
        count = 0;
        return true;
    }
    return HasStore(count) && m_msgDb->GetUnReadServiceNoMsgCountByIds(m_subscribedServiceNos.values(), count);
}

bool MsgManager::GetUnReadServiceNoMsgCount(const QString &name, int &count)
{
    int id = 0;
    return GetServiceNoID(name, id) && HasStore(count) && m_msgDb->GetUnReadServiceNoMsgCount(id, count);
}

bool MsgManager::GetUnReadMsgCountByMsgType(const MsgType &type, int &count)
{
    if (!IsKnownType(type))
        return false;
    // Only two types pass IsKnownType, so whatever is not a system message here is a service
    // message.
    return type == MsgBaseEntity::MSG_TYPE_SYSTEM ? GetUnReadMsgCount(count) : GetUnReadServiceNoMsgCount(count);
}

bool MsgManager::GetUnReadMsgCountByMsgType(const MsgType &type, const QString &name, int &count)
{
    if (!IsKnownType(type))
        return false;
    return type == MsgBaseEntity::MSG_TYPE_SYSTEM ? GetUnReadMsgCount(name, count)
                                                  : GetUnReadServiceNoMsgCount(name, count);
}

bool MsgManager::GetUnReadMsgCountByItem(const QString &item, int &count)
{
    return HasStore(count) && m_msgDb->GetUnReadMsgCountByItem(item, count);
}

bool MsgManager::GetAllServiceNoMsgsCount(int &count)
{
    return HasStore(count) && m_msgDb->GetAllServiceNoMsgsCount(count);
}

bool MsgManager::SetMsgRead(const MsgType &type, quint64 id)
{
    if (!IsKnownType(type) || !m_msgDb)
        return false;
    const bool done = type == MsgBaseEntity::MSG_TYPE_SYSTEM ? m_msgDb->SetMsgRead(id)
                                                             : m_msgDb->SetServiceNoMsgRead(id);
    // The counts are sent only after the database has accepted the change, since
    // EmitUnReadCountSignal reads them back from it.
    if (done)
        EmitUnReadCountSignal();
    return done;
}

bool MsgManager::SetMsgRead(const MsgType &type, const QStringList &ids)
{
    if (!IsKnownType(type) || !m_msgDb)
        return false;
    const bool done = type == MsgBaseEntity::MSG_TYPE_SYSTEM ? m_msgDb->SetMsgReadByIds(ids)
                                                             : m_msgDb->SetServiceNoMsgReadByIds(ids);
    if (done)
        EmitUnReadCountSignal();
    return done;
}

bool MsgManager::SetMsgRead(const MsgType &type, const QString &name)
{
    if (!IsKnownType(type))
        return false;
    bool done = false;
    QString identity;
    int id = 0;
    // The name is resolved in the map of its own type: system names to a category identity,
    // service names to a numeric id. A name missing from that map marks nothing and sends no
    // counts.
    if (type == MsgBaseEntity::MSG_TYPE_SYSTEM)
        done = GetCateIdentity(name, identity) && m_msgDb && m_msgDb->SetMsgReadByCategory(identity);
    else
        done = GetServiceNoID(name, id) && m_msgDb && m_msgDb->SetServiceNoMsgReadByServiceNo(id);
    if (done)
        EmitUnReadCountSignal();
    return done;
}

bool MsgManager::SetAllServiceNoMsgRead()
{
    return m_msgDb && m_msgDb->SetAllServiceNoMsgRead();
}

// Handled is a mark apart from read. It decides which rows TrimMsgs may delete and does not send
// new unread counts.
bool MsgManager::SetMsgHandled(const QString &category)
{
    return m_msgDb && m_msgDb->SetMsgHandledByCategory(category);
}

bool MsgManager::SetMsgHandled(quint64 id)
{
    return m_msgDb && m_msgDb->SetMsgHandled(id);
}

bool MsgManager::CastToSystemMsg(SystemMsgPtr out, MsgDataEntityPtr in)
{
    QVariantMap detail;
    if (!out || !in)
        return false;
    // Runs before the first write to out, so a failed conversion leaves the caller's record
    // untouched.
    if (!ReadDetail(in->GetDetail(), detail)) {
        ZLOG_ERROR("main", tr("MsgManager::CastToSystemMsg: json parse failed!"));
        return false;
    }
    CopyStoredMsgColumns(*out, *in);
    out->SetSource(in->GetSource());
    out->SetPin(TrimmedText(detail, "pin"));
    // The numbers are read leniently: a missing or non-numeric venderid or type becomes 0 and does
    // not fail the conversion.
    out->SetVenderId(detail.value(QStringLiteral("venderid")).toULongLong());
    out->SetSubType(qint16(detail.value(QStringLiteral("type")).toInt()));
    out->SetContent(TrimmedText(detail, "content"));
    out->SetExtend1(TrimmedText(detail, "extend1"));
    out->SetExtend2(TrimmedText(detail, "extend2"));
    out->SetTitle(TrimmedText(detail, "title"));
    out->SetComment(TrimmedText(detail, "comment"));
    return true;
}

bool MsgManager::CastToServiceMsg(ServiceMsgPtr out, MsgDataEntityPtr in)
{
    QVariantMap detail;
    if (!out || !in)
        return false;
    if (!ReadDetail(in->GetDetail(), detail)) {
        ZLOG_ERROR("main", tr("MsgManager::CastToServiceMsg: json parse failed!"));
        return false;
    }
    CopyStoredMsgColumns(*out, *in);
    out->SetSource(in->GetSource());
    out->SetTitle(TrimmedText(detail, "title"));
    out->SetContent(TrimmedText(detail, "content"));
    out->SetUrl(TrimmedText(detail, "url"));
    out->SetExtend1(TrimmedText(detail, "extend1"));
    out->SetExtend2(TrimmedText(detail, "extend2"));
    out->SetUserType(qint16(detail.value(QStringLiteral("usertype")).toInt()));
    return true;
}

// Appends to out without clearing it. Each row gets a record of its own, because the widgets may
// share the pointers; a row that fails to convert is left out and the rest go on.
void MsgManager::CastToSystemMsgs(QList<SystemMsgPtr> &out, QList<MsgDataEntityPtr> in)
{
    for (const MsgDataEntityPtr &msg : qAsConst(in)) {
        SystemMsgPtr converted(new utils::entity::SystemMsgEntity);
        if (CastToSystemMsg(converted, msg))
            out.append(converted);
    }
}

void MsgManager::CastToServiceMsgs(QList<ServiceMsgPtr> &out, QList<MsgDataEntityPtr> in)
{
    for (const MsgDataEntityPtr &msg : qAsConst(in)) {
        ServiceMsgPtr converted(new utils::entity::ServiceMsgEntity);
        if (CastToServiceMsg(converted, msg))
            out.append(converted);
    }
}

void MsgManager::EmitUnReadCountSignal()
{
    int categories = 0;
    int serviceNos = 0;
    // The total is sent only if both parts could be read: 3 unread in the categories and 2 in the
    // services give 5. If one fails, receivers keep their last total and do not get half of it.
    if (GetUnReadMsgCount(categories) && GetUnReadServiceNoMsgCount(serviceNos))
        emit SignalUnReadMsgChanged(categories + serviceNos);
    // New plug-in messages are counted by item and have a signal of their own. It does not depend
    // on whether the total above could be read.
    int newPlugins = 0;
    if (m_msgDb && m_msgDb->GetUnReadMsgCountByItem(QLatin1String(kNewPluginItem), newPlugins))
        emit SignalNewPluginMsgChanged(newPlugins);
}

// Only stores. Trimming, signals and new counts belong to StoreMsgs.
bool MsgManager::AddServiceNoMsgs(const QList<ServiceNoMsgEntityPtr> &msgs)
{
    return m_msgDb && m_msgDb->AddServiceNoMsgs(msgs);
}

// Reminders go out while the elements are sorted, so they come before the messages are stored. The
// unread counts follow from StoreMsgs, once the new rows can be counted. A value that is no list
// counts as an empty one and has no effect.
void MsgManager::OnRecvMsgs(QVariant nMsgs)
{
    ReceivedMsgs received;
    const QVariantList elements = nMsgs.toList();
    for (const QVariant &element : elements)
        ReceiveMsg(element, received);
    LogReceived(elements.size(), received);
    StoreMsgs(received.store, received.serviceNos, received.systemCount);
    if (m_msgDb && !m_msgDb->AddTempMsgs(received.parked) && !received.parked.isEmpty())
        ZLOG_ERROR("main", tr("暂存消息未能存入数据库，id：%1").arg(IdsText(received.parked)));
}

// Elements meant for another platform leave no trace; those that are no JSON
// are only counted.
void MsgManager::ReceiveMsg(const QVariant &element, ReceivedMsgs &received)
{
    PushedElement pushed(element);
    // Tested before Read, because service messages have a reader of their own that takes the raw
    // element. They must not be counted as unreadable or go through the platform test.
    if (PushedMsgReader::IsServiceNoMsg(pushed.Fields())) {
        HandleNewServiceNoMsg(element, received.serviceNos);
        return;
    }
    if (!pushed.Read()) {
        ++received.unreadable;
        return;
    }
    if (!PushedMsgReader::IsForThisClient(PushedMsgReader::Platform(pushed)))
        return;
    const MsgDataEntityPtr msg = PushedMsgReader::ReadMsgData(pushed);
    // System messages go on to the reminder in each case. A service message does so only if
    // ReceiveServiceMsg returns true, so one that was parked or matches no plug-in category stays
    // silent.
    if (msg->GetType() == MsgBaseEntity::MSG_TYPE_SYSTEM)
        ReceiveSystemMsg(msg, pushed, received);
    else if (msg->GetType() == MsgBaseEntity::MSG_TYPE_SERVICE_NO && !ReceiveServiceMsg(msg, pushed, received))
        return;
    MessageReminder(msg->GetCategory(), msg->GetItem(), msg);
}

// One line per list, not per message: a pull brings thousands, and their
// texts are the merchant's, not the log's.
void MsgManager::LogReceived(int elements, const ReceivedMsgs &received) const
{
    if (elements == 0)
        return;
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // All eight values go into one arg() call, which replaces its places in a single pass, so a
    // percent sign within a value is not taken for a place. System messages are part of the stored
    // number, not added to it.
    ZLOG_INFO("main", tr("%1，%2收到消息%3条：存入%4条（系统消息%5条），暂存%6条，服务号消息%7条，无法解析%8条")
                          .arg(user ? user->GetUid() : QString(), QString::number(user ? user->GetVenderId() : 0),
                               QString::number(elements), QString::number(received.store.size()),
                               QString::number(received.systemCount), QString::number(received.parked.size()),
                               QString::number(received.serviceNos.size()), QString::number(received.unreadable)));
}

// The detail is the content already read, so only an element without one
// has no order to tell.
void MsgManager::ReceiveSystemMsg(const MsgDataEntityPtr &msg, const PushedElement &pushed, ReceivedMsgs &received)
{
    // This warning goes out even while the message centre is open. MessageReminder skips the same
    // item, so the user is not told twice.
    if (msg->GetCategory() == QLatin1String(kSecurityCategory) && msg->GetItem() == QLatin1String(kSecurityItem))
        emit SignalShowWarning(tr("您好，您有一条安全通知。"), tr("您的账号存在安全风险，请重新登录。"));
    received.store.append(msg);
    ++received.systemCount;
    // Only new orders are announced by SignalMsgReceived, and this happens before the message is
    // in the database. Other system messages are done once they are in the list.
    if (msg->GetCategory() != QLatin1String(kOrderCategory) || msg->GetItem() != QLatin1String(kNewOrderItem))
        return;
    if (!msg->GetDetail().isEmpty())
        emit SignalMsgReceived(PushedMsgReader::OrderJson(msg, pushed));
    else
        ZLOG_ERROR("main", tr("MsgManager::OnRecvMsgs: json parse failed!"));
}

// Plug-in-centre messages wait in the parking table until the plug-in
// categories are known; a background-image message is only announced.
bool MsgManager::ReceiveServiceMsg(const MsgDataEntityPtr &msg, const PushedElement &pushed, ReceivedMsgs &received)
{
    if (msg->GetCategory() == QLatin1String(kPluginCenterCategory) && msg->GetItem() == QLatin1String(kNewPluginItem)) {
        const QString pluginCategory = PushedMsgReader::Extend1(pushed);
        // A message for the plug-in category that is current is marked as read before it is stored
        // or parked, so it does not raise the count of new plug-in messages.
        if (pluginCategory == m_curPluginCategory)
            msg->SetIsRead(true);
        // An empty list contains nothing, so a parked message also leaves through the next test
        // with false: not stored now and without a reminder. With categories known, say a and b, a
        // message for c is dropped there and one for a is stored.
        if (m_pluginCategories.isEmpty())
            received.parked.append(msg);
        if (!m_pluginCategories.contains(pluginCategory))
            return false;
        received.store.append(msg);
        return true;
    }
    if (msg->GetCategory() == QLatin1String(kPlatformCategory) && msg->GetItem() == QLatin1String(kBackgroundItem)) {
        // The announcement carries extend1 of the message. True lets the usual reminder follow,
        // although nothing is stored.
        emit SignalNewBackgroundImgs(PushedMsgReader::Extend1(pushed));
        return true;
    }
    return false;
}

bool MsgManager::HandleNewServiceNoMsg(const QVariant &element, QList<ServiceNoMsgEntityPtr> &out)
{
    ServiceNoMsgEntityPtr msg;
    // A message that cannot be read is neither listed nor reminded of. A readable one is reminded
    // of at once, while it is stored only later with the whole list.
    if (!PushedMsgReader::ReadServiceNoMsg(element, msg))
        return false;
    out.append(msg);
    ServernoReminder(msg);
    return true;
}

// The two lists are stored independently, so a refusal of one does not stop the other. If 3
// messages are refused and 2 service messages accepted, the service signal is sent, the refused
// ids are logged and the result is false.
bool MsgManager::StoreMsgs(QList<MsgDataEntityPtr> &msgs, QList<ServiceNoMsgEntityPtr> &serviceNoMsgs,
                           int newSystemCount)
{
    if (msgs.isEmpty() && serviceNoMsgs.isEmpty())
        return true;
    // An empty list counts as stored, so it cannot spoil the result. Without a database a filled
    // list fails, and no line is logged below, since OpenStore has already reported it.
    const bool msgsStored = msgs.isEmpty() || (m_msgDb && m_msgDb->AddMsgs(msgs));
    if (!msgs.isEmpty() && msgsStored) {
        // OnPluginInitFinished passes 0 here, so settling parked messages does not announce new
        // system messages.
        if (newSystemCount > 0)
            emit SignalRecvSystemMsgs();
        TrimMsgs();
    } else if (m_msgDb && !msgsStored) {
        ZLOG_ERROR("main", tr("消息未能存入数据库，id：%1").arg(IdsText(msgs)));
    }
    const bool serviceNosStored = serviceNoMsgs.isEmpty() || (m_msgDb && m_msgDb->AddServiceNoMsgs(serviceNoMsgs));
    if (!serviceNoMsgs.isEmpty() && serviceNosStored) {
        emit SignalRecvServiceMsgs();
        TrimServiceNoMsgs();
    } else if (m_msgDb && !serviceNosStored) {
        ZLOG_ERROR("main", tr("服务号消息未能存入数据库，id：%1").arg(IdsText(serviceNoMsgs)));
    }
    // Comes after the trimming, so the counts describe the rows that are left.
    EmitUnReadCountSignal();
    return msgsStored && serviceNosStored;
}

// Only rows a plug-in has handled may go from the message table.
void MsgManager::TrimMsgs()
{
    int count = 0;
    // Both conditions have to hold. With a limit of 1000, 1000 rows delete nothing; 1001 rows
    // delete the handled ones beyond the reserve days. The table can stay over the limit when its
    // rows are recent or unhandled. StoreMsgs calls this only after a successful store, so the
    // database is present.
    if (m_msgDb->GetAllMsgsCount(count) && count > m_maxMsgCount)
        m_msgDb->DeleteHandledMsgsOlderThan(m_maxReserveDays);
}

void MsgManager::TrimServiceNoMsgs()
{
    int count = 0;
    // Here age alone decides, once the table holds more than the limit; no handled mark is asked
    // for.
    if (m_msgDb->GetAllServiceNoMsgsCount(count) && count > m_maxMsgCount)
        m_msgDb->DeleteServiceNoMsgsOlderThan(m_maxReserveDays);
}

// A parked message whose detail no longer reads as JSON cannot be matched to
// a plug-in category; it goes with the others that match none. A refused
// store leaves every parked message for the next set-up.
void MsgManager::OnPluginInitFinished(bool bSuccess, QString)
{
    QList<MsgDataEntityPtr> parked;
    // A failed set-up leaves the parked messages where they are, since the plug-in categories
    // cannot be relied on yet.
    if (!bSuccess || !m_msgDb || !m_msgDb->GetTempMsgsByItem(parked, QLatin1String(kNewPluginItem)))
        return;
    QList<MsgDataEntityPtr> kept;
    for (const MsgDataEntityPtr &msg : qAsConst(parked)) {
        QVariantMap detail;
        if (!PushedMsgReader::ReadObject(msg->GetDetail(), detail)) {
            ZLOG_ERROR("main", tr("MsgManager::OnPluginInitFinished: json parse failed!"));
            continue;
        }
        if (m_pluginCategories.contains(PushedMsgReader::TrimmedText(detail, "extend1")))
            kept.append(msg);
    }
    QList<ServiceNoMsgEntityPtr> none;
    // If no parked message matched, kept is empty and StoreMsgs returns true, so the parked rows
    // are deleted all the same. Storing first and deleting second means that a failure between the
    // two loses no message.
    if (StoreMsgs(kept, none, 0))
        m_msgDb->DeleteTempMsgsByItem(QLatin1String(kNewPluginItem));
}

void MsgManager::MessageReminder(const QString &category, const QString &item, MsgDataEntityPtr msg)
{
    const _tagMsgClientCategoryInfo *info = m_clientCategoryByIdentity.value(category);
    // An unknown category has no remind way to follow, and with the message centre open a reminder
    // would only repeat what the user can see there.
    if (!info || m_msgCenterOpen)
        return;
    // ReceiveSystemMsg has already shown a warning for this item.
    if (category == QLatin1String(kSecurityCategory) && item == QLatin1String(kSecurityItem))
        return;
    if (info->remind_type == kRemindByBalloon)
        OnShowBalloonWidget(msg);
    else if (info->remind_type == kRemindByTray)
        RemindByTray(msg->GetType(), QueryCategoryNameByIdentity(msg->GetCategory()));
}

// The first remind way the merchant chose; none chosen means the balloon.
void MsgManager::ServernoReminder(ServiceNoMsgEntityPtr msg)
{
    if (!msg)
        return;
    const int id = int(msg->GetServiceNoId());
    // Looks in the index of all services, so a service without a subscription can remind too. A
    // service that is in no reply so far gives no reminder.
    const QSharedPointer<_tagMsgServernoInfo> info = m_servernoById.value(id);
    if (!info || m_msgCenterOpen)
        return;
    int remind = kRemindByBalloon;
    // With way 0 unchecked and way 1 checked, remind becomes 1 and the tray is used. If both are
    // checked, the one listed first wins.
    for (const QSharedPointer<_tagMsgRemindInfo> &way : qAsConst(info->remindTypes)) {
        if (way->checked) {
            remind = way->id;
            break;
        }
    }
    QString name;
    if (remind == kRemindByBalloon) {
        OnShowBalloonWidget(msg);
    } else if (remind == kRemindByTray) {
        GetServiceNoName(id, name);
        RemindByTray(MsgBaseEntity::MSG_TYPE_SERVICE_NO, name);
    }
}

// Only the latest tray reminder is remembered for the click.
void MsgManager::RemindByTray(qint16 type, const QString &name)
{
    // The flag makes the next click on the tray open the centre. A second reminder before that
    // click overwrites the type and name of the first.
    m_trayWaiting = true;
    emit SignalTrayMessage(true);
    m_pendingCenterType = type;
    m_pendingCenterName = name;
}

void MsgManager::OnShowMessageCenter()
{
    // A click with no reminder waiting does nothing, so the type of -1 set below is never sent.
    if (!m_trayWaiting)
        return;
    // Lowered before the signals, so a receiver that calls back into this function returns at
    // once.
    m_trayWaiting = false;
    emit SignalTrayMessage(false);
    emit SignalShowMsgCenter(m_pendingCenterType, m_pendingCenterName);
    m_pendingCenterType = -1;
    m_pendingCenterName = QString();
}

void MsgManager::OnShowMessageCenter(const QString &strIdentity, const MsgType &type)
{
    if (type == MsgBaseEntity::MSG_TYPE_SYSTEM) {
        for (auto it = m_clientCategories.cbegin(); it != m_clientCategories.cend(); ++it) {
            for (const _tagMsgClientCategoryInfo *info : it.value()) {
                // The identity is searched in the lists of all types, and the type sent is that of
                // the list where it was found. The break leaves only the inner loop; the search
                // goes on with the next list. An unknown identity opens nothing.
                if (info->category_identity == strIdentity) {
                    emit SignalShowMsgCenter(qint16(it.key()), info->category_name);
                    break;
                }
            }
        }
    } else if (type == MsgBaseEntity::MSG_TYPE_SERVICE_NO) {
        // A service is identified by its number written as text, so "12" looks up service 12.
        const QSharedPointer<_tagMsgServernoInfo> info = m_servernoById.value(strIdentity.toInt());
        if (info)
            emit SignalShowMsgCenter(qint16(MsgBaseEntity::MSG_TYPE_SERVICE_NO), info->servicenoName);
    }
}

// While the flag is set, both reminder functions return early. Opening the centre also ends a
// waiting tray reminder; its type and name may stay behind, since OnShowMessageCenter does not use
// them without m_trayWaiting.
void MsgManager::SetMsgCenterExistFlag(bool open)
{
    m_msgCenterOpen = open;
    if (!open)
        return;
    m_trayWaiting = false;
    emit SignalTrayMessage(false);
}

void MsgManager::OnShowBalloonWidget(MsgDataEntityPtr pMsg)
{
    if (!pMsg)
        return;
    if (pMsg->GetType() == MsgBaseEntity::MSG_TYPE_SYSTEM) {
        SystemMsgPtr view(new utils::entity::SystemMsgEntity);
        // The balloon gets a view record made from the stored form. If the detail is no JSON, the
        // conversion has logged it and no balloon is shown. A message of neither type is passed
        // over.
        if (CastToSystemMsg(view, pMsg))
            emit SignalBalloonSystemMsg(view);
    } else if (pMsg->GetType() == MsgBaseEntity::MSG_TYPE_SERVICE_NO) {
        ServiceMsgPtr view(new utils::entity::ServiceMsgEntity);
        if (CastToServiceMsg(view, pMsg))
            emit SignalBalloonServiceMsg(view);
    }
}

void MsgManager::OnShowBalloonWidget(ServiceNoMsgEntityPtr pMsg)
{
    // The record goes out as it was received, so receivers share it with the list that is about to
    // be stored.
    if (pMsg)
        emit SignalBalloonServiceNoMsg(pMsg);
}

} // namespace message
} // namespace Zentrova
