#include "message/MsgManager.h"

#include "common/utils/DatabaseLoader.h"
#include "common/utils/QxJsonParser.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/request/MsgAllCategoryQuery.h"
#include "message/request/MsgCategoryQuery.h"
#include "message/request/MsgItemsQuery.h"
#include "message/request/MsgServernoQuery.h"

namespace Zentrova {
namespace message {

namespace {

const int kItemsTimeOutMs = 10000;
const char kOfficialCategory[] = "qx_official";
const char kNewPluginItem[] = "plugin_center-new";

// The detail of a stored message as a JSON object; false when it is empty or no JSON.
bool ReadDetail(const QString &detail, QVariantMap &fields)
{
    QByteArray text = detail.toUtf8();
    QVariant parsed;
    utils::QxJsonParser parser;
    if (text.isEmpty() || !parser.Parse(text, parsed, true))
        return false;
    fields = parsed.toMap();
    return true;
}

QString TrimmedText(const QVariantMap &fields, const char *key)
{
    return fields.value(QLatin1String(key)).toString().trimmed();
}

} // namespace

MsgManager::MsgManager()
    : QObject(nullptr)
{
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
    const _tagMsgClientCategoryInfo *info = m_clientCategoryByIdentity.value(identity);
    return info ? info->category_name : QString();
}

QString MsgManager::QueryServernoNameById(const QString &id)
{
    const QSharedPointer<_tagMsgServernoInfo> info = m_servernoById.value(id.toInt());
    return info ? info->servicenoName : QString();
}

void MsgManager::RefreshMsgCategory()
{
    ClearClientCategories();
    m_categoryQuery->messageType = MsgBaseEntity::MSG_TYPE_SYSTEM;
    m_categoryQuery->StartRequest();
}

void MsgManager::RefreshServernoInfo()
{
    m_subscribedServiceNos.clear();
    m_servernoQuery->StartRequest();
}

void MsgManager::SetPluginCategory(QList<QString> categories)
{
    m_pluginCategories = categories;
}

void MsgManager::OnCurPluginCategoryChanged(QString strPluginCategory)
{
    m_curPluginCategory = strPluginCategory;
}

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
        if (!m_categoryQuery->categoryInfos.contains(record))
            delete record;
    }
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
    const QList<QSharedPointer<_tagMsgCategoryInfo>> infos = m_categoryInfos;
    for (const QSharedPointer<_tagMsgCategoryInfo> &info : infos)
        FillItemsOf(info);
}

void MsgManager::FillItemsOf(const QSharedPointer<_tagMsgCategoryInfo> &info)
{
    QSharedPointer<MsgItemsQuery> query(new MsgItemsQuery);
    query->categoryIdentity = info->category_identity;
    query->StartSyncRequest(kItemsTimeOutMs);
    info->message_items = query->itemInfos;
    info->message_reminds = query->remindInfos;
}

bool MsgManager::GetCateIdentity(const QString &name, QString &identity)
{
    const auto found = m_categoryNameMap.constFind(name);
    if (found == m_categoryNameMap.constEnd())
        return false;
    identity = found.value();
    return true;
}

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
    if (!GetCateIdentity(name, identity) || !m_msgDb)
        return false;
    msgs.clear();
    QList<MsgDataEntityPtr> rows;
    if (!m_msgDb->GetMsgsByCategoryPage(rows, identity, m_countPerPage, page))
        return false;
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
        return GetCateIdentity(name, identity) && HasStore(count) && m_msgDb->GetMsgsCount(identity, count);
    }
    int id = 0;
    return GetServiceNoID(name, id) && HasStore(count) && m_msgDb->GetServiceNoMsgsCount(id, count);
}

bool MsgManager::GetUnReadMsgCount(int &count)
{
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
    if (!ReadDetail(in->GetDetail(), detail)) {
        ZLOG_ERROR("main", tr("MsgManager::CastToSystemMsg: json parse failed!"));
        return false;
    }
    out->SetId(in->GetId());
    out->SetType(in->GetType());
    out->SetCategory(in->GetCategory());
    out->SetItem(in->GetItem());
    out->SetTime(in->GetTime());
    out->SetPlatform(in->GetPlatform());
    out->SetIsRead(in->GetIsRead());
    out->SetSource(in->GetSource());
    out->SetPin(TrimmedText(detail, "pin"));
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
    out->SetId(in->GetId());
    out->SetSource(in->GetSource());
    out->SetType(in->GetType());
    out->SetCategory(in->GetCategory());
    out->SetItem(in->GetItem());
    out->SetTime(in->GetTime());
    out->SetPlatform(in->GetPlatform());
    out->SetIsRead(in->GetIsRead());
    out->SetTitle(TrimmedText(detail, "title"));
    out->SetContent(TrimmedText(detail, "content"));
    out->SetUrl(TrimmedText(detail, "url"));
    out->SetExtend1(TrimmedText(detail, "extend1"));
    out->SetExtend2(TrimmedText(detail, "extend2"));
    out->SetUserType(qint16(detail.value(QStringLiteral("usertype")).toInt()));
    return true;
}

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
    if (GetUnReadMsgCount(categories) && GetUnReadServiceNoMsgCount(serviceNos))
        emit SignalUnReadMsgChanged(categories + serviceNos);
    int newPlugins = 0;
    if (m_msgDb && m_msgDb->GetUnReadMsgCountByItem(QLatin1String(kNewPluginItem), newPlugins))
        emit SignalNewPluginMsgChanged(newPlugins);
}

} // namespace message
} // namespace Zentrova
