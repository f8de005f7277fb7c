/*
 * Holds the plug-in catalogue of a run and serves what is done with it: icons, authorisation,
 * subscriptions, ratings and the loading of native libraries. InitData starts a chain of three
 * asynchronous requests, in which each finished handler starts the next and initFinished reports
 * the end. Later queries block on a synchronous request and keep its answer in maps that the other
 * methods share. Test plug-ins sit in the same maps under negative ids, by which the code keeps
 * them out of subscription and authorisation requests. Native libraries are loaded in worker
 * threads and stay loaded until the manager is destroyed.
 */
#include "shell/plugin/PluginManager.h"

#include "common/core/plugin/Plugin.h"
#include "common/core/plugin/PluginDir.h"
#include "common/network/config/AppPaths.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/KDLogOperateSingleton.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "message/MsgManager.h"
#include "platform/fileversion/FileVersion.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/plugin/LoadPluginThread.h"
#include "shell/plugin/PluginSettings.h"
#include "shell/plugin/TestPluginFile.h"
#include "shell/plugin/request/ISVGetAuthPage.h"
#include "shell/plugin/request/ISVGetToken.h"
#include "shell/plugin/request/QFileDownloader.h"
#include "shell/plugin/request/ZVAuth.h"
#include "shell/plugin/request/ZVAuthCheck.h"
#include "shell/plugin/request/ZVChangeSubscribePlugin.h"
#include "shell/plugin/request/ZVGetCategory.h"
#include "shell/plugin/request/ZVGetHiddenCategory.h"
#include "shell/plugin/request/ZVGetOnePlugin.h"
#include "shell/plugin/request/ZVGetPluginList.h"
#include "shell/plugin/request/ZVGetSubscribePlugin.h"
#include "shell/plugin/request/ZVPluginEvaluationAdd.h"
#include "shell/plugin/request/ZVPluginEvaluationGet.h"
#include "shell/plugin/request/ZVSetHiddenCategory.h"

#include <QtEndian>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QPluginLoader>

namespace Zentrova {
namespace Plugin {

using core::plugin::PluginInfo;

namespace {

// Categories are both requested and filed under this text, so GetCategoryNameList returns an empty
// list for another platform.
const QString kPlatform = QStringLiteral("pc");
// Catalogue, authorisation and change requests may take long on the server.
const int kServerTimeoutMs = 180000;
const int kIconTimeoutMs = 30000;
const int kRatingTimeoutMs = 10000;
const QString kTemplateDownloadUrl = QStringLiteral("DownloadUrl");
const QString kTemplateCallbackUrl = QStringLiteral("CallbackUrl");

// A test entry that still has the key's own name as its value, such as DownloadUrl=DownloadUrl,
// counts as not filled in. The comparison is case-sensitive.
bool IsTemplateValue(const QString &value, const QString &keyName)
{
    return value.isEmpty() || value == keyName;
}

QString FlagText(bool flag)
{
    return QString::number(flag ? 1 : 0);
}

// A plug-in's token is masked in every log line from now on.
void KeepToken(QMap<int, QString> &tokens, int pluginId, const QString &token)
{
    network::http::RememberSecretForLog(token);
    tokens.insert(pluginId, token);
}

// By the size the picture's structure declares, read without decoding; one
// that tells none is left to the gate.
// The size is read from the head of our own PNG of the checked pixels.
bool FitsCategoryIcon(const QByteArray &png)
{
    // A PNG begins with an 8-byte signature, a 4-byte chunk length and the 4 letters IHDR, so the
    // width stands at byte 16 and the height at byte 20, each as 4 big-endian bytes. 24 bytes are
    // thus the least that can be read, and the size test below comes first to keep side from
    // reading past the end.
    const auto side = [&png](int at) { return qFromBigEndian<quint32>(png.constData() + at); };
    const quint32 most = quint32(PluginManager::kMaxCategoryIconSide);
    return png.size() >= 24 && side(16) <= most && side(20) <= most;
}

} // namespace

PluginManager::PluginManager()
{
    // The requests have to exist before the connections below name them as senders.
    CreateRequests();
    // Queued, so RequestLoad returns before a thread is made, and nativePluginReady for a plug-in
    // already loaded does not reach the caller while it is still inside RequestLoad.
    connect(this, &PluginManager::loadPlugin, this, &PluginManager::CreateLoadThread, Qt::QueuedConnection);
    connect(m_getCategory, &request::ZVGetCategory::requestFinished, this, &PluginManager::OnGetCategoryFinished);
    connect(m_getHiddenCategory, &request::ZVGetHiddenCategory::requestFinished, this,
            &PluginManager::OnGetHiddenCategoryFinished);
    connect(m_getSubscribe, &request::ZVGetSubscribePlugin::requestFinished, this,
            &PluginManager::OnGetSubscriptionFinished);
    // Plug-in-centre messages wait for the categories; the message library
    // releases them once the chain has succeeded.
    connect(this, &PluginManager::initFinished, message::MsgManager::Instance(),
            &message::MsgManager::OnPluginInitFinished);
}

// Running loads end first; then every library goes, with its root object.
// The plug-ins' widgets must be gone by now (PluginWidgetManager goes first).
PluginManager::~PluginManager()
{
    // The loop works on a copy, and the member is emptied first, so it holds no pointer to a
    // thread that StopThread has deleted.
    const QList<LoadPluginThread *> threads = m_loadThreads;
    m_loadThreads.clear();
    for (LoadPluginThread *thread : threads)
        StopThread(thread);
    // These pointers lead to root objects inside the libraries and are void once the loaders
    // unload them, so they are dropped first.
    m_mapPlugins.clear();
    for (QPluginLoader *loader : qAsConst(m_loaders)) {
        loader->unload();
        delete loader;
    }
}

void PluginManager::CreateRequests()
{
    // One object per kind of request serves all calls of that kind. Its parameters and result are
    // overwritten by the next call, so a result has to be taken out before the same kind is
    // started again.
    m_getCategory = new request::ZVGetCategory(this);
    m_getPluginList = new request::ZVGetPluginList(this);
    m_getSubscribe = new request::ZVGetSubscribePlugin(this);
    m_changeSubscribe = new request::ZVChangeSubscribePlugin(this);
    m_authCheck = new request::ZVAuthCheck(this);
    m_auth = new request::ZVAuth(this);
    m_getOnePlugin = new request::ZVGetOnePlugin(this);
    m_getHiddenCategory = new request::ZVGetHiddenCategory(this);
    m_setHiddenCategory = new request::ZVSetHiddenCategory(this);
    m_testAuthPage = new request::ISVGetAuthPage(this);
    m_testToken = new request::ISVGetToken(this);
    m_evaluationGet = new request::ZVPluginEvaluationGet(this);
    m_evaluationAdd = new request::ZVPluginEvaluationAdd(this);
}

void PluginManager::SetWarningHandler(const WarningHandler &handler)
{
    m_warningHandler = handler;
}

void PluginManager::Warn(const QString &text, bool selectable) const
{
    ZLOG_WARN("main", QStringLiteral("Plugin warning: %1").arg(text));
    // The handler is optional; without one the warning is only logged.
    if (m_warningHandler)
        m_warningHandler(text, selectable);
}

// ---- The start-up chain ----

void PluginManager::InitData()
{
    // Only starts the chain and returns; the outcome comes with initFinished. A later call
    // refreshes the catalogue, since StoreCategories empties the category maps before it fills
    // them.
    m_getCategory->SetPlatform(kPlatform);
    ZLOG_INFO("main", QStringLiteral("Get Category of %1").arg(kPlatform));
    m_getCategory->StartRequest();
    ZLOG_INFO("main", QStringLiteral("Get Category Start!"));
}

void PluginManager::OnGetCategoryFinished(bool bResult)
{
    ZLOG_INFO("main", QStringLiteral("Get Category finished return %1").arg(FlagText(bResult)));
    if (!bResult) {
        FailChain(QStringLiteral("Get category errormsg: %1"), m_getCategory->GetErrorMsg());
        return;
    }
    StoreCategories(m_getCategory->GetCategories());
    // The message library gets the identities before initFinished tells it to release the messages
    // that wait for them.
    PassCategoriesToMessages();
    m_getHiddenCategory->StartRequest();
    ZLOG_INFO("main", QStringLiteral("Get Hidden Category Start!"));
}

void PluginManager::OnGetHiddenCategoryFinished(bool bResult)
{
    ZLOG_INFO("main", QStringLiteral("Get Hidden Category finished return %1").arg(FlagText(bResult)));
    if (!bResult) {
        FailChain(QStringLiteral("Get Hidden Category errormsg: %1"), m_getHiddenCategory->GetErrorMsg());
        return;
    }
    const QStringList ids = m_getHiddenCategory->GetHiddenCategoryIds();
    ZLOG_INFO("main", QStringLiteral("Get Hidden Category Result: %1").arg(ids.join(QLatin1Char(','))));
    HideCategories(ids);
    // Blocks until each missing icon has been tried, and the subscription query starts only then.
    // An icon that cannot be had is noted as a refusal and does not end the chain.
    DownloadCategoryIcons();
    StartSubscriptionQuery();
}

void PluginManager::OnGetSubscriptionFinished(bool bResult)
{
    ZLOG_INFO("main", QStringLiteral("Get Subscription finished return %1").arg(FlagText(bResult)));
    if (!bResult) {
        FailChain(QStringLiteral("Get Subscription finished errormsg: %1"), m_getSubscribe->GetErrorMsg());
        return;
    }
    // The server's answer replaces the whole map, which also drops the test ids an earlier round
    // added. The old test records are cleared next and the file is read last, because the new
    // records use the same ids again from -1 downwards.
    m_mapSubscriptions = m_getSubscribe->GetSubscribePlugins();
    ZLOG_INFO("main", QStringLiteral("Call ClearTestPlugin function to clear Test Plugin info"));
    ClearTestPlugin();
    ZLOG_INFO("main", QStringLiteral("Call ReadTestPluginData function to read Test Plugin info from file"));
    ReadTestPluginData();
    // Emitted after the test plug-ins are in, so a receiver finds them in the maps together with
    // the server's records.
    emit initFinished(true, QString());
    ZLOG_INFO("main", QStringLiteral("PluginManager Category, Hidden Category, Subscription init finished"));
}

void PluginManager::FailChain(const QString &logText, const QString &errorMsg)
{
    // Only the category maps are emptied; subscriptions, plug-in records and tokens keep what they
    // held. With no category left, IsCatalogueReady returns false.
    ClearCategories();
    emit initFinished(false, errorMsg);
    ZLOG_INFO("main", logText.arg(errorMsg));
}

void PluginManager::ClearCategories()
{
    m_mapCategoryList.clear();
    m_mapCategoryById.clear();
    m_mapCategoryByName.clear();
    m_mapCategoryByIdentity.clear();
}

void PluginManager::StoreCategories(const QList<PluginCategoryPtr> &categories)
{
    ClearCategories();
    m_mapCategoryList.insert(kPlatform, categories);
    for (const PluginCategoryPtr &category : categories) {
        // The list and the three maps share one record per category, so a flag changed through one
        // of them shows in the others. When two categories have the same name or identity, the
        // later one takes the map entry while the list keeps both.
        m_mapCategoryById.insert(category->id, category);
        m_mapCategoryByName.insert(category->name, category);
        m_mapCategoryByIdentity.insert(category->identity, category);
    }
}

// The message library files plug-in-centre messages by these identities, ascending.
void PluginManager::PassCategoriesToMessages()
{
    const QStringList identities = m_mapCategoryByIdentity.keys();
    ZLOG_INFO("main", QStringLiteral("Call MsgManager SetPluginCategory params: %1").arg(identities.join(QLatin1Char('|'))));
    message::MsgManager::Instance()->SetPluginCategory(identities);
}

void PluginManager::HideCategories(const QStringList &ids)
{
    for (const QString &id : ids) {
        // An id that is not in the catalogue gives a null record and is passed over. The flag is
        // only switched off here; categories that are not named keep the value they came with.
        if (const PluginCategoryPtr category = m_mapCategoryById.value(id.toInt()))
            category->visible = false;
    }
}

// Blocking, one icon after the other; an icon on disk is never fetched again.
void PluginManager::DownloadCategoryIcons()
{
    ZLOG_INFO("main", QStringLiteral("Download Plugin Category Icon!"));
    // The folder name goes through tr, so it follows the translation in use.
    const QString folder = core::plugin::GetPluginDir(tr("Category"));
    if (folder.isEmpty())
        return;
    // The refusals describe this round alone. An icon already on disk, or a category without an
    // icon address, leaves none.
    m_categoryIconRefusals.clear();
    const QList<PluginCategoryPtr> categories = m_mapCategoryByName.values();
    for (const PluginCategoryPtr &category : categories) {
        // The name becomes part of the file path below. One with a separator in it would lead to
        // another folder.
        if (!utils::IsSinglePathComponent(category->name)) {
            ZLOG_ERROR("main", QStringLiteral("Category name is no file name, no icon: %1").arg(category->name));
            continue;
        }
        const QString path = folder + QDir::separator() + category->name + QStringLiteral(".png");
        if (QFileInfo::exists(path)) {
            ZLOG_INFO("main", QStringLiteral("No need to download %1").arg(path));
            continue;
        }
        ZLOG_INFO("main", QStringLiteral("Download Icon from %1 to %2")
                              .arg(network::http::RedactUrlForLog(category->icon_url), path));
        QString refusal;
        // An empty address ends the condition before KeepCategoryIcon is called, so it is neither
        // fetched nor noted as refused.
        if (!category->icon_url.isEmpty() && !KeepCategoryIcon(category->icon_url, path, &refusal))
            m_categoryIconRefusals.insert(category->name, refusal);
    }
}

// The tool bar decodes what is kept, never the bytes that came.
bool PluginManager::KeepCategoryIcon(const QString &url, const QString &path, QString *refusal)
{
    using picture::PictureGate;
    // The download goes to a side file because DownloadCategoryIcons takes whatever exists at path
    // as finished and does not fetch it again. path therefore appears only after the picture has
    // passed the checks.
    const QString part = path + QStringLiteral(".part");
    if (!request::QFileDownloader().Download(url, part, kIconTimeoutMs, network::http::ReplyLimits::kPluginIcon)) {
        *refusal = QStringLiteral("图标下载失败");
        return false;
    }
    QFile arrived(part);
    const QByteArray bytes = arrived.open(QIODevice::ReadOnly) ? arrived.readAll() : QByteArray();
    // Removed as soon as its bytes are in memory, so none of the refusals below leaves the side
    // file behind.
    arrived.remove();
    PictureGate::Verdict verdict = PictureGate::Unreadable;
    const QByteArray png = PictureGate::CheckedCopy(bytes, &verdict);
    if (verdict != PictureGate::Fits) {
        ZLOG_WARN("main", PictureGate::RefusalText(path, verdict));
        *refusal = PictureGate::ReasonText(verdict);
        return false;
    }
    // Measured on the gate's own PNG and not on the bytes received, so the fixed offsets hold
    // whatever format arrived. A side of exactly kMaxCategoryIconSide still fits.
    if (!FitsCategoryIcon(png)) {
        ZLOG_WARN("main", QStringLiteral("Category icon larger than %1 pixels a side: %2").arg(kMaxCategoryIconSide).arg(path));
        *refusal = QStringLiteral("图标过大，超过%1×%1像素").arg(kMaxCategoryIconSide);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it at path only on commit. A write cut short
    // thus leaves no partial icon that the next round would take for a finished one.
    QSaveFile kept(path);
    if (kept.open(QIODevice::WriteOnly) && kept.write(png) == png.size() && kept.commit())
        return true;
    *refusal = QStringLiteral("图标保存失败");
    return false;
}

QString PluginManager::CategoryIconRefusal(const QString &name) const
{
    // Empty when nothing was refused, and also for a name that is not known.
    return m_categoryIconRefusals.value(name);
}

void PluginManager::StartSubscriptionQuery()
{
    QStringList ids;
    // The ids go out as one comma-separated text: categories 3 and 12 give "3,12".
    for (const int id : m_mapCategoryById.keys())
        ids.append(QString::number(id));
    const QString param = ids.join(QLatin1Char(','));
    m_getSubscribe->SetCategoryIds(param);
    ZLOG_INFO("main", QStringLiteral("Get Sebscription by Category Ids Params :%1").arg(param));
    m_getSubscribe->StartRequest();
    ZLOG_INFO("main", QStringLiteral("Get Sebscription Start!"));
}

// ---- Catalogue records ----

bool PluginManager::GetPluginInfo(int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin info PluginId : %1").arg(nPluginId));
    // A record already held is answered without the server. This also serves test plug-ins, whose
    // records were put into the map when their file was read, so no request goes out for their
    // negative ids.
    if (m_mapPluginInfo.contains(nPluginId))
        return true;
    m_getOnePlugin->SetPluginId(nPluginId);
    const bool fetched = m_getOnePlugin->StartSyncRequest(kServerTimeoutMs);
    const PluginInfoPtr info = m_getOnePlugin->GetPluginInfo();
    // Success without a record counts as a failure too, so the map never receives a null record
    // here. Nothing is kept about the failure, and the next call asks the server again.
    if (!fetched || !info) {
        Warn(QStringLiteral("获取插件详细信息失败"));
        ZLOG_ERROR("main", QStringLiteral("Get Plugin info PluginId : %1 ErrorMsg: %2")
                               .arg(nPluginId)
                               .arg(m_getOnePlugin->GetErrorMsg()));
        return false;
    }
    m_mapPluginInfo.insert(nPluginId, info);
    // Fetched once the record is held; a failed icon download does not change the result.
    DownloadPluginIcon(*info);
    return true;
}

void PluginManager::DownloadPluginIcon(const PluginInfo &info)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin Icon PluginId : %1").arg(info.id));
    const QString path = GetPluginIconPath(info.name);
    if (path.isEmpty()) {
        ZLOG_ERROR("main", QStringLiteral("Plugin name is no folder name, no icon: %1").arg(info.name));
        return;
    }
    if (QFileInfo::exists(path)) {
        ZLOG_INFO("main", QStringLiteral("Plugin Icon already exists PluginId : %1 Path: %2").arg(info.id).arg(path));
        return;
    }
    ZLOG_INFO("main", QStringLiteral("Plugin Icon download from %1 to %2")
                          .arg(network::http::RedactUrlForLog(info.icon_url), path));
    // The bytes are stored as they came. The picture gate checks them when LoadPluginIcon reads
    // the file.
    request::QFileDownloader().Download(info.icon_url, path, kIconTimeoutMs, network::http::ReplyLimits::kPluginIcon);
}

PluginManager::PluginInfoPtr PluginManager::FindPluginInfo(int nPluginId) const
{
    return m_mapPluginInfo.value(nPluginId);
}

PluginManager::PluginCategoryPtr PluginManager::FindCategory(const QString &name) const
{
    return m_mapCategoryByName.value(name);
}

PluginManager::PluginCategoryPtr PluginManager::FindCategoryById(int nCategoryId) const
{
    return m_mapCategoryById.value(nCategoryId);
}

PluginManager::PluginCategoryPtr PluginManager::FindCategoryByIdentity(const QString &identity) const
{
    return m_mapCategoryByIdentity.value(identity);
}

PluginManager::PluginOverviewPtr PluginManager::FindOverview(int nPluginId) const
{
    return m_mapOverviewById.value(nPluginId);
}

bool PluginManager::IsCatalogueReady() const
{
    // Both maps need an entry: categories without any subscription entry count as not ready.
    return !m_mapCategoryById.isEmpty() && !m_mapSubscriptions.isEmpty();
}

QString PluginManager::GetTestPluginIniPath()
{
    // No separator is added after the application folder, so GetAppDirPath has to return it with
    // one at the end.
    return network::config::GetAppDirPath() + QStringLiteral("plugin") + QDir::separator()
           + QStringLiteral("PluginInfo.ini");
}

QString PluginManager::GetPluginIconPath(const QString &name)
{
    const QString dir = core::plugin::GetPluginDir(name);
    return dir.isEmpty() ? QString() : dir + QDir::separator() + QStringLiteral("icon.png");
}

QImage PluginManager::LoadPluginIcon(const QString &name, QString *refusal)
{
    using picture::PictureGate;
    // A missing icon gives a null image and leaves refusal as it was. Refusal is written only when
    // a file exists and the gate turns it down, and it must then point to a string.
    const QString path = GetPluginIconPath(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QImage();
    const picture::CheckedPicture checked = PictureGate::LoadFile(path);
    if (!checked.Passed()) {
        ZLOG_WARN("main", PictureGate::RefusalText(path, checked.verdict));
        *refusal = PictureGate::ReasonText(checked.verdict);
    }
    return checked.image;
}

// ---- The developers' test plug-ins ----

void PluginManager::ClearTestPlugin()
{
    ZLOG_INFO("main", QStringLiteral("Clear Test Plugin Info"));
    // The member is emptied first and the loop runs over a copy, so no record being forgotten is
    // still listed as a test plug-in.
    const QList<PluginInfoPtr> records = m_testPlugins;
    m_testPlugins.clear();
    for (const PluginInfoPtr &record : records)
        ForgetTestRecord(record);
}

void PluginManager::ForgetTestRecord(const PluginInfoPtr &record)
{
    // The same object seen as an overview, so the comparisons below test identity and not content.
    // An entry that another plug-in has since taken over, for instance under the same name, is
    // left in place.
    const PluginOverviewPtr overview = record;
    if (m_mapPluginInfo.value(record->id) == record)
        m_mapPluginInfo.remove(record->id);
    if (m_mapOverviewById.value(record->id) == overview)
        m_mapOverviewById.remove(record->id);
    if (m_mapOverviewByName.value(record->name) == overview)
        m_mapOverviewByName.remove(record->name);
    for (QList<PluginOverviewPtr> &list : m_mapOverviewList)
        list.removeAll(overview);
    // The next reading of the file may give this id to a different test plug-in, which must not
    // inherit the token or the page. Subscriptions are not touched here; in the start-up chain the
    // server's answer has already replaced them.
    m_mapTokens.remove(record->id);
    m_mapAuthPages.remove(record->id);
}

void PluginManager::ReadTestPluginData()
{
    ZLOG_INFO("main", QStringLiteral("Read Test Plugin Info from file"));
    int id = -1;
    for (const TestPluginEntry &entry : TestPluginFile::Read(GetTestPluginIniPath())) {
        // The id moves on only when an entry is accepted. Of three entries with the second one
        // dropped, the first gets -1 and the third -2.
        if (AddTestPlugin(entry, id))
            --id;
    }
}

// False when the element is dropped; it then leaves no trace.
bool PluginManager::AddTestPlugin(const TestPluginEntry &entry, int id)
{
    // Test entries name their category by its display name, so the categories have to be stored
    // before the file is read.
    const PluginCategoryPtr category = m_mapCategoryByName.value(entry.category);
    if (!category) {
        Warn(QStringLiteral("插件类别不存在"));
        ZLOG_ERROR("main", QStringLiteral("Read Test Plugin Category Error CategoryName %1").arg(entry.category));
        return false;
    }
    const PluginInfoPtr record = MakeTestRecord(entry, id, category->id);
    if (entry.devType == PluginInfo::NativePlugin)
        return AcceptNativeTestPlugin(record);
    if (entry.devType == PluginInfo::WebPlugin)
        return AcceptWebTestPlugin(record, entry.authCallbackUrl);
    // Neither native nor web: nothing could open it, so it is not listed either.
    ZLOG_ERROR("main", QStringLiteral("Read Test Plugin DevType Error Name %1").arg(entry.name));
    return false;
}

PluginManager::PluginInfoPtr PluginManager::MakeTestRecord(const TestPluginEntry &entry, int id,
                                                            int categoryId) const
{
    // The record is only built here. It enters the shared maps when one of the two Accept methods
    // takes it, so a refused entry needs no removal.
    PluginInfoPtr record(new PluginInfo);
    record->id = id;
    record->sort_index = id;
    record->category_id = categoryId;
    record->name = entry.name;
    record->icon_url = entry.iconUrl;
    record->sp_nick = entry.spNick;
    record->dev_type = entry.devType;
    record->download_url = entry.downloadUrl;
    record->call_back_url = entry.callbackUrl;
    record->app_key = entry.appKey;
    record->app_secret_key = entry.appSecret;
    // Done before the secret is handed to the token request, so that log lines written from then
    // on can mask it.
    network::http::RememberSecretForLog(entry.appSecret);
    record->show_type = PluginInfo::DeveloperTestShow;
    return record;
}

// A native test plug-in is opened from the plug-in centre, not subscribed.
bool PluginManager::AcceptNativeTestPlugin(const PluginInfoPtr &record)
{
    if (IsTemplateValue(record->download_url, kTemplateDownloadUrl)) {
        Warn(QStringLiteral("DownloadUrl不能为空"));
        return false;
    }
    m_mapPluginInfo.insert(record->id, record);
    // The page may be empty when the request fails, which warns the developer; the plug-in is
    // accepted all the same. AcceptWebTestPlugin, by contrast, drops the entry in that case.
    m_mapAuthPages.insert(record->id, GetISVTestAuthPage(record->category_id));
    m_testPlugins.append(record);
    AddToCachedOverview(record);
    return true;
}

bool PluginManager::AcceptWebTestPlugin(const PluginInfoPtr &record, const QString &authCallbackUrl)
{
    if (IsTemplateValue(record->call_back_url, kTemplateCallbackUrl)) {
        ZLOG_ERROR("main", QStringLiteral("Read Test Plugin CallBackUrl Empty"));
        Warn(QStringLiteral("CallbackUrl不能为空"));
        return false;
    }
    // The page and the token are both fetched before the first map is changed, so a failure of
    // either leaves nothing to undo.
    const QString page = GetISVTestAuthPage(record->category_id);
    if (page.isEmpty())
        return false;
    const QString token = GetISVTestToken(record->app_key, record->app_secret_key, authCallbackUrl);
    if (token.isEmpty())
        return false;
    m_mapPluginInfo.insert(record->id, record);
    m_mapAuthPages.insert(record->id, page);
    KeepToken(m_mapTokens, record->id, token);
    // A web test plug-in counts as subscribed at once. The index operator creates the list when
    // the category has no subscription yet.
    m_mapSubscriptions[record->category_id].append(record->id);
    m_testPlugins.append(record);
    AddToCachedOverview(record);
    return true;
}

// A category list fetched before a refresh takes the new test records too,
// as the old ones left it.
void PluginManager::AddToCachedOverview(const PluginInfoPtr &record)
{
    const PluginCategoryPtr category = m_mapCategoryById.value(record->category_id);
    // A list not fetched yet must not be started here: GetPLuginOverviewList takes an existing
    // list for a complete one and would skip the server. When it does fetch, it adds the test
    // records itself.
    if (!category || !m_mapOverviewList.contains(category->name))
        return;
    m_mapOverviewList[category->name].append(record);
    m_mapOverviewById.insert(record->id, record);
    m_mapOverviewByName.insert(record->name, record);
}

// ---- Authorisation ----

int PluginManager::IsAuth(int nPluginId, QString &strErrorMsg)
{
    ZLOG_INFO("main", QStringLiteral("Check Plugin is Auth PluginId : %1").arg(nPluginId));
    strErrorMsg.clear();
    // Test plug-ins have no server check. AuthNeeded is returned for them even when a token is
    // held; their page was stored when the file was read and is found through GetAuthPage.
    if (nPluginId <= -1)
        return AuthNeeded;
    // A token held from earlier is enough, with no renewed check on the server.
    if (m_mapTokens.contains(nPluginId)) {
        ZLOG_ERROR("main", QStringLiteral("PluginId : %1 Token : (kept)").arg(nPluginId));
        return Authorised;
    }
    return CheckAuthOnServer(nPluginId, strErrorMsg);
}

int PluginManager::CheckAuthOnServer(int nPluginId, QString &strErrorMsg)
{
    ZLOG_ERROR("main", QStringLiteral("Call AuthCheck PluginId : %1").arg(nPluginId));
    const PluginInfoPtr info = FindPluginInfo(nPluginId);
    // A plug-in whose record has not been fetched is asked about with category 0.
    m_authCheck->SetPlugin(info ? info->category_id : 0, nPluginId);
    if (!m_authCheck->StartSyncRequest(kServerTimeoutMs)) {
        // Filled on this path only. IsAuth clears the text beforehand, so after AuthNeeded or
        // Authorised it is empty.
        strErrorMsg = m_authCheck->GetErrorMsg();
        ZLOG_ERROR("main", QStringLiteral("Auth Check failed PluginId : %1 errorMsg : %2").arg(nPluginId).arg(strErrorMsg));
        return AuthCheckFailed;
    }
    KeepAuthUser(m_authCheck->GetUid(), m_authCheck->GetNickName());
    const QString token = m_authCheck->GetAccessToken();
    // A successful reply without a token means the merchant still has to authorise, on the page
    // the server names in the same reply.
    if (token.isEmpty()) {
        m_mapAuthPages.insert(nPluginId, m_authCheck->GetAuthorizePage());
        return AuthNeeded;
    }
    KeepToken(m_mapTokens, nPluginId, token);
    return Authorised;
}

bool PluginManager::Auth(int nCategoryId, int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Plugin Auth CategoryId : %1 PluginId : %2").arg(nCategoryId).arg(nPluginId));
    // Reported as finished without the server. A web test plug-in got its token when the file was
    // read.
    if (nPluginId <= -1) {
        emit authFinished(nPluginId, QString());
        return true;
    }
    m_auth->SetPlugin(nCategoryId, nPluginId);
    if (!m_auth->StartSyncRequest(kServerTimeoutMs)) {
        const QString error = m_auth->GetErrorMsg();
        emit authFinished(nPluginId, error);
        ZLOG_ERROR("main", QStringLiteral("Plugin Auth failed CategoryId : %1 PluginId : %2 errorMsg : %3")
                               .arg(nCategoryId)
                               .arg(nPluginId)
                               .arg(error));
        return false;
    }
    // Token and user are stored before the signal, so a receiver that calls GetPluginToken gets
    // the new token. Each path through this method emits authFinished once.
    KeepToken(m_mapTokens, nPluginId, m_auth->GetAccessToken());
    KeepAuthUser(m_auth->GetUid(), m_auth->GetNickName());
    emit authFinished(nPluginId, QString());
    ZLOG_INFO("main", QStringLiteral("Plugin Auth Success CategoryId : %1 PluginId : %2").arg(nCategoryId).arg(nPluginId));
    return true;
}

void PluginManager::KeepAuthUser(const QString &uid, const QString &nickName)
{
    // Both setters ignore an empty value, so a reply that lacks the uid or the nick name does not
    // wipe the one already known.
    SetAuthUid(uid);
    SetAuthNickName(nickName);
}

QString PluginManager::GetAuthPage(int nPluginId) const
{
    return m_mapAuthPages.value(nPluginId);
}

QString PluginManager::GetPluginToken(int nPluginId) const
{
    return m_mapTokens.value(nPluginId);
}

QString PluginManager::GetAuthUid() const
{
    return m_strAuthUid;
}

QString PluginManager::GetAuthNickName() const
{
    return m_strAuthNickName;
}

void PluginManager::SetAuthUid(const QString &uid)
{
    if (!uid.isEmpty())
        m_strAuthUid = uid;
}

void PluginManager::SetAuthNickName(const QString &nickName)
{
    if (!nickName.isEmpty())
        m_strAuthNickName = nickName;
}

QString PluginManager::GetISVTestAuthPage(int nCategoryId)
{
    ZLOG_INFO("main", QStringLiteral("Get Test Plugin Auth Info CategoryId : %1").arg(nCategoryId));
    // An empty result stands for a failed request as well as for a reply without a page; only the
    // failure raises a warning.
    m_testAuthPage->SetCategoryId(nCategoryId);
    if (!m_testAuthPage->StartSyncRequest(kServerTimeoutMs)) {
        ZLOG_ERROR("plugin", QStringLiteral("Test Plugin Auth failed errorMsg: %1").arg(m_testAuthPage->GetErrorMsg()));
        Warn(QStringLiteral("获取测试插件授权页面失败"));
        return QString();
    }
    return m_testAuthPage->GetAuthorizePage();
}

QString PluginManager::GetISVTestToken(const QString &appKey, const QString &appSecret, const QString &redirectUrl)
{
    // The secret stays out of the log.
    ZLOG_INFO("main", QStringLiteral("Get Test Plugin Token AppKey : %1 RedirectUrl : %2")
                          .arg(appKey, network::http::RedactUrlForLog(redirectUrl)));
    m_testToken->SetParams(appKey, appSecret, redirectUrl);
    if (!m_testToken->StartSyncRequest(kServerTimeoutMs)) {
        const QString error = m_testToken->GetErrorMsg();
        ZLOG_ERROR("plugin", QStringLiteral("获取测试插件Token失败: %1").arg(error));
        Warn(error, true);
        return QString();
    }
    // Test tokens bring a user as well, so reading a web test plug-in can replace the uid and nick
    // name kept from an earlier authorisation.
    KeepAuthUser(m_testToken->GetUid(), m_testToken->GetNickName());
    return m_testToken->GetAccessToken();
}

// ---- Queries and changes ----

QStringList PluginManager::GetCategoryNameList(const QString &platform, bool needVisible) const
{
    ZLOG_INFO("main", QStringLiteral("Get Category Name List Need Visible Info %1").arg(FlagText(needVisible)));
    QStringList names;
    for (const PluginCategoryPtr &category : m_mapCategoryList.value(platform)) {
        // With needVisible a category has to be switched on, have at least one subscription and be
        // open to the shop. One that is switched on but has no subscribed plug-in is left out.
        // Without needVisible the names come back in full, in catalogue order.
        const bool shown = category->visible && !m_mapSubscriptions.value(category->id).isEmpty()
                           && category->limited_show;
        if (!needVisible || shown)
            names.append(category->name);
    }
    ZLOG_INFO("main", QStringLiteral("Get Category Name List return %1").arg(names.join(QLatin1Char('|'))));
    return names;
}

// All or nothing: one record that cannot be had empties the answer.
QList<PluginManager::PluginInfoPtr> PluginManager::GetSubscribePlugin(const QString &categoryName)
{
    ZLOG_INFO("main", QStringLiteral("Get Subscribe Plugin Info by Category Name %1").arg(categoryName));
    const PluginCategoryPtr category = m_mapCategoryByName.value(categoryName);
    if (!category)
        return {};
    const QList<int> ids = m_mapSubscriptions.value(category->id);
    QList<PluginInfoPtr> records;
    for (const int id : ids) {
        // A record not held yet costs a blocking request, and each failed one raises its own
        // warning.
        const PluginInfoPtr record = GetPluginInfo(id) ? FindPluginInfo(id) : PluginInfoPtr();
        if (record)
            records.append(record);
    }
    // With three subscribed ids and one failed fetch, 2 < 3 holds and the answer is empty. A
    // caller cannot tell this from a category without subscriptions.
    return records.size() < ids.size() ? QList<PluginInfoPtr>() : records;
}

bool PluginManager::IsSubscribed(int nCategoryId, int nPluginId) const
{
    return m_mapSubscriptions.value(nCategoryId).contains(nPluginId);
}

bool PluginManager::GetPLuginOverviewList(int nCategoryId)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin basic info of category %1").arg(nCategoryId));
    const PluginCategoryPtr category = m_mapCategoryById.value(nCategoryId);
    if (!category)
        return false;
    // A cached list is not fetched again. A failed fetch caches nothing, so the next call tries
    // once more.
    if (m_mapOverviewList.contains(category->name))
        return true;
    m_getPluginList->SetCategoryId(nCategoryId);
    if (!m_getPluginList->StartSyncRequest(kServerTimeoutMs)) {
        ZLOG_ERROR("main", QStringLiteral("Get Plugin basic info failed errorMsg：%1").arg(m_getPluginList->GetErrorMsg()));
        return false;
    }
    QList<PluginOverviewPtr> overviews = m_getPluginList->GetPlugins();
    // The server's list does not contain the test plug-ins, so those of this category are added
    // before the list is cached.
    for (const PluginInfoPtr &record : qAsConst(m_testPlugins)) {
        if (record->category_id == nCategoryId)
            overviews.append(record);
    }
    CacheOverviewList(category->name, overviews);
    return true;
}

void PluginManager::CacheOverviewList(const QString &categoryName, const QList<PluginOverviewPtr> &overviews)
{
    m_mapOverviewList.insert(categoryName, overviews);
    for (const PluginOverviewPtr &overview : overviews) {
        // For a name that occurs twice the later overview takes the name entry, and the test
        // records come last in the list.
        m_mapOverviewById.insert(overview->id, overview);
        m_mapOverviewByName.insert(overview->name, overview);
    }
}

bool PluginManager::NeedLoadOverviewList(const QString &categoryName) const
{
    const auto cached = m_mapOverviewList.constFind(categoryName);
    if (cached == m_mapOverviewList.constEnd())
        return true;
    for (const PluginOverviewPtr &overview : *cached) {
        // One server plug-in is enough to count the list as loaded. Ids -1 and 40 give false; -1
        // and -2 alone, or an empty list, give true.
        if (overview->id >= 0)
            return false;
    }
    return true;
}

QList<PluginManager::PluginOverviewPtr> PluginManager::GetPluginListByName(const QString &categoryName)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin Basic Info by Category Name %1").arg(categoryName));
    const PluginCategoryPtr category = m_mapCategoryByName.value(categoryName);
    // May block on the server at the first call for a category. An unknown category or a failed
    // fetch ends in an empty list.
    if (NeedLoadOverviewList(categoryName) && category)
        GetPLuginOverviewList(category->id);
    return m_mapOverviewList.value(categoryName);
}

bool PluginManager::ChangeSubscribePlugin(const QMap<QString, QStringList> &choices)
{
    ZLOG_INFO("main", QStringLiteral("Call Change Subscribe Plugin"));
    QMap<int, QList<int>> serverIds;
    QMap<int, QList<int>> testIds;
    SplitChoices(choices, serverIds, testIds);
    // The stored subscriptions are changed only after the server has agreed, so a refusal leaves
    // them as they were. When no category has anything to send, no request is made.
    if (!serverIds.isEmpty() && !SendSubscriptions(serverIds))
        return false;
    for (auto it = serverIds.cbegin(); it != serverIds.cend(); ++it)
        m_mapSubscriptions.insert(it.key(), it.value());
    // Has to follow the loop above, which replaces the complete list of a category; test ids
    // appended earlier would be lost.
    ApplyTestChoices(testIds);
    return true;
}

// Test plug-ins never reach the server; a single-choice category in which
// only a test plug-in was chosen sends nothing.
void PluginManager::SplitChoices(const QMap<QString, QStringList> &choices, QMap<int, QList<int>> &serverIds,
                                 QMap<int, QList<int>> &testIds) const
{
    for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
        const PluginCategoryPtr category = m_mapCategoryByName.value(it.key());
        if (!category)
            continue;
        QList<int> server;
        QList<int> test;
        for (const QString &name : it.value()) {
            // Names are known only from overview lists already fetched; one that is not found is
            // passed over. Ids from 1 upwards go to the server, the others stay local.
            if (const PluginOverviewPtr overview = m_mapOverviewByName.value(name))
                (overview->id >= 1 ? server : test).append(overview->id);
        }
        // A multiple-choice category with nothing chosen is entered with an empty list, which
        // tells the server that no plug-in is left. A single-choice one with only -1 chosen is
        // left out, so the server keeps its earlier choice.
        if (!category->single_choice || !server.isEmpty())
            serverIds.insert(category->id, server);
        testIds.insert(category->id, test);
    }
}

bool PluginManager::SendSubscriptions(const QMap<int, QList<int>> &serverIds)
{
    m_changeSubscribe->SetSubscribePlugins(serverIds);
    if (m_changeSubscribe->StartSyncRequest(kServerTimeoutMs))
        return true;
    ZLOG_ERROR("main", QStringLiteral("Call Change Subscribe Plugin failed errorMsg : %1")
                           .arg(m_changeSubscribe->GetErrorMsg()));
    return false;
}

void PluginManager::ApplyTestChoices(const QMap<int, QList<int>> &testIds)
{
    for (auto it = testIds.cbegin(); it != testIds.cend(); ++it) {
        const PluginCategoryPtr category = m_mapCategoryById.value(it.key());
        QList<int> &subscribed = m_mapSubscriptions[it.key()];
        // A single-choice category that holds 12 becomes just -1 when that test plug-in is chosen.
        // In a multiple-choice one the server part was replaced just before, so 12 and 15 with
        // test choice -1 give 12, 15, -1. Without a test choice nothing changes here.
        if (category && category->single_choice && !it.value().isEmpty())
            subscribed.clear();
        subscribed.append(it.value());
    }
}

// The server always gets the complete hidden set.
bool PluginManager::ChangeVisibleCategory(const QMap<QString, bool> &visibility)
{
    ZLOG_INFO("main", QStringLiteral("Call Change Visible Category"));
    QStringList hidden;
    for (const PluginCategoryPtr &category : qAsConst(m_mapCategoryById)) {
        // A category missing from the change counts with its stored flag. If 3 is hidden already
        // and only 5 is being hidden, both 3 and 5 are sent; leaving out 3 would show it again.
        if (!visibility.value(category->name, category->visible))
            hidden.append(QString::number(category->id));
    }
    m_setHiddenCategory->SetHiddenCategoryIds(hidden);
    if (!m_setHiddenCategory->StartSyncRequest(kServerTimeoutMs)) {
        ZLOG_ERROR("main", QStringLiteral("修改隐藏类别信息失败"));
        return false;
    }
    // The flags follow only after the server has taken the set, so a failure leaves the catalogue
    // as it was.
    for (auto it = visibility.cbegin(); it != visibility.cend(); ++it) {
        if (const PluginCategoryPtr category = m_mapCategoryByName.value(it.key()))
            category->visible = it.value();
    }
    return true;
}

QString PluginManager::GetFileVersion(const QString &filePath)
{
    return platform::FileVersion::Read(filePath);
}

bool PluginManager::HasNewFeatures(int nPluginId, bool &bShow) const
{
    bShow = false;
    // Works on records already held and fetches none, so GetPluginInfo has to have succeeded for
    // this plug-in before.
    const PluginInfoPtr info = FindPluginInfo(nPluginId);
    if (!info) {
        ZLOG_ERROR("plugin", QStringLiteral("获取插件Id=%1的信息失败").arg(nPluginId));
        return false;
    }
    if (info->describe.isEmpty()) {
        ZLOG_ERROR("plugin", QStringLiteral("插件Id=%1的新版插件介绍url为空").arg(nPluginId));
        return false;
    }
    const QString version = GetFileVersion(LoadPluginThread::LibraryPathOf(*info));
    // The introduction belongs to the catalogue's version and is due only when the installed
    // library has that same version. With another version bShow stays false, yet the method
    // returns true because the question could be answered.
    bShow = version.compare(info->plugin_version, Qt::CaseInsensitive) == 0;
    return true;
}

// ---- Ratings ----

bool PluginManager::GetEvaluationInfo(int nPluginId, PluginEvaluationInfoPtr &info)
{
    // A summary is held once per plug-in and serves later calls without the server. AddEvaluation
    // replaces it when it fetches the new one.
    const auto cached = m_mapEvaluations.constFind(nPluginId);
    if (cached != m_mapEvaluations.constEnd()) {
        info = *cached;
        return true;
    }
    if (!m_evaluationGet || !GetPluginInfo(nPluginId))
        return false;
    // Cannot be null: GetPluginInfo returns true only with the record in the map.
    const QString serverCode = FindPluginInfo(nPluginId)->server_code;
    if (serverCode.isEmpty()) {
        ZLOG_INFO("main", QStringLiteral("The server code of PluginId : %1 is null or empty。").arg(nPluginId));
        return false;
    }
    if (!FetchEvaluation(nPluginId, serverCode))
        return false;
    info = m_evaluationGet->GetResult();
    return true;
}

// The query keeps the summary it made; a null one leaves the cache as it was.
bool PluginManager::FetchEvaluation(int nPluginId, const QString &serverCode)
{
    m_evaluationGet->SetServerId(serverCode);
    if (!m_evaluationGet->StartSyncRequest(kRatingTimeoutMs)) {
        ZLOG_ERROR("main", QStringLiteral("Get Plugin evaluation PluginId : %1 ErrorMsg: %2")
                               .arg(nPluginId)
                               .arg(m_evaluationGet->GetErrorMsg()));
        return false;
    }
    if (const PluginEvaluationInfoPtr summary = m_evaluationGet->GetResult())
        m_mapEvaluations.insert(nPluginId, summary);
    return true;
}

bool PluginManager::AddEvaluation(int nPluginId, int quality, int attitude, int describeMatch,
                                  const QString &comment, int &evaluationId)
{
    if (!m_evaluationAdd || !GetPluginInfo(nPluginId))
        return false;
    const QString serverCode = FindPluginInfo(nPluginId)->server_code;
    if (serverCode.isEmpty())
        return false;
    m_evaluationAdd->SetServerId(serverCode);
    m_evaluationAdd->SetItemCode(QString::number(nPluginId));
    m_evaluationAdd->SetRatings(quality, attitude, describeMatch);
    m_evaluationAdd->SetContent(comment);
    // evaluationId is written only after this request has succeeded; on the earlier returns it
    // keeps the caller's value.
    if (!m_evaluationAdd->StartSyncRequest(kRatingTimeoutMs))
        return false;
    evaluationId = m_evaluationAdd->GetEvaluationId();
    // The rating is stored whatever the new summary's fate; a failed fetch keeps the one held.
    FetchEvaluation(nPluginId, serverCode);
    return true;
}

// ---- Native plug-ins ----

void PluginManager::RequestLoad(int nPluginId)
{
    emit loadPlugin(nPluginId);
}

void PluginManager::CreateLoadThread(int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Create Plugin Load Thread PluginId %1").arg(nPluginId));
    const PluginInfoPtr info = FindPluginInfo(nPluginId);
    // No signal is emitted for a plug-in whose record is not held or that is not native, so the
    // record has to be fetched before a load is requested.
    if (!info || info->dev_type != PluginInfo::NativePlugin)
        return;
    if (m_mapPlugins.contains(nPluginId)) {
        // Loaded earlier in this run: a new widget, and no second user record.
        emit nativePluginReady(nPluginId);
        return;
    }
    // Made without a parent, because the manager deletes it itself: LoadFinished with deleteLater,
    // or StopThread after waiting for it.
    auto *thread = new LoadPluginThread;
    thread->Setup(*info, m_mapTokens.value(nPluginId), PluginSettings::ArchiveSha256(nPluginId));
    // Listed before it starts, since IsLoading looks here and LoadFinished ignores a thread that
    // is not listed.
    m_loadThreads.append(thread);
    connect(thread, &LoadPluginThread::loadFinished, this, &PluginManager::LoadFinished);
    thread->setObjectName(QStringLiteral("LoadPluginThread"));
    thread->start(QThread::InheritPriority);
}

bool PluginManager::LoadFinished(bool bResult)
{
    ZLOG_INFO("main", QStringLiteral("Plugin Load Finished Result : %1").arg(FlagText(bResult)));
    auto *thread = qobject_cast<LoadPluginThread *>(sender());
    // Without a sender this was a plain call and not the signal. A thread missing from the list
    // has been handled or stopped already.
    if (!thread || thread->objectName() != QLatin1String("LoadPluginThread") || !m_loadThreads.contains(thread))
        return false;
    m_loadThreads.removeAll(thread);
    const int id = thread->GetPluginId();
    const bool loaded = bResult && thread->GetPlugin();
    // The loader has to be taken over before the thread is deleted, as the thread's destructor
    // unloads a library whose loader it still holds.
    if (loaded)
        AcceptLoadedPlugin(thread);
    // Deferred, because this slot runs while the thread object is still emitting its signal.
    thread->deleteLater();
    if (loaded)
        emit nativePluginReady(id);
    else
        emit nativePluginFailed(id);
    ZLOG_INFO("main", QStringLiteral("Plugin Load Finished Result : %1 PluginId : %2").arg(FlagText(loaded)).arg(id));
    ReportLoad(id, loaded);
    return true;
}

// The library stays loaded with its loader; the plug-in gets its user record once.
void PluginManager::AcceptLoadedPlugin(LoadPluginThread *thread)
{
    const int id = thread->GetPluginId();
    m_loaders.append(thread->TakeLoader());
    // Stored before LoadFinished emits nativePluginReady, so a receiver can get the plug-in from
    // FindLoadedPlugin.
    m_mapPlugins.insert(id, thread->GetPlugin());
    thread->GetPlugin()->SetUserInfo(MakeUserInfo(id));
}

void PluginManager::ReportLoad(int nPluginId, bool bResult) const
{
    const PluginInfoPtr info = FindPluginInfo(nPluginId);
    if (!info)
        return;
    utils::KDLogOperateSingleton::Instance()->LogOperate(nPluginId, bResult ? 1 : LoadFailedCode, info->category_id);
    // The plug-in's id is added to a base that tells success from failure: plug-in 15 is counted
    // as 202015 when it loaded and as 203015 when it did not.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(1, (bResult ? 202000 : 203000) + nPluginId, 1);
}

core::plugin::Plugin *PluginManager::FindLoadedPlugin(int nPluginId) const
{
    return m_mapPlugins.value(nPluginId);
}

core::plugin::PLUGIN_USER_INFO PluginManager::MakeUserInfo(int nPluginId) const
{
    core::plugin::PLUGIN_USER_INFO user;
    // A plug-in without a token gets an empty one. Without a record or a current user the matching
    // fields stay as the structure sets them up.
    user.access_token = m_mapTokens.value(nPluginId).toLatin1();
    if (const PluginInfoPtr info = FindPluginInfo(nPluginId)) {
        user.app_key = info->app_key.toLatin1();
        user.app_secret_key = info->app_secret_key.toLatin1();
    }
    if (const hubnest::CurrentUser *current = utils::HubnestHelp::Instance()->GetCurrentUser()) {
        user.uid = current->GetUid().toUtf8();
        user.vender_id = current->GetVenderId();
        user.shop_id = current->GetShopId();
        user.model = current->GetModel();
        user.flash_sale = current->GetFlashSaleMark();
    }
    return user;
}

bool PluginManager::IsLoading(int nPluginId) const
{
    // A plug-in counts as loading from CreateLoadThread until LoadFinished or StopLoad takes its
    // thread off the list.
    for (const LoadPluginThread *thread : m_loadThreads) {
        if (thread->GetPluginId() == nPluginId)
            return true;
    }
    return false;
}

void PluginManager::StopLoad(const QString &pluginName)
{
    ZLOG_INFO("main", QStringLiteral("Stop Load Plugin PluginName : %1").arg(pluginName));
    PluginInfoPtr found;
    // Threads know only the plug-in's id, so the name is looked up among the records held. The
    // first record with that name is taken.
    for (const PluginInfoPtr &info : qAsConst(m_mapPluginInfo)) {
        if (info->name == pluginName) {
            found = info;
            break;
        }
    }
    if (!found)
        return;
    const QList<LoadPluginThread *> threads = m_loadThreads;
    for (LoadPluginThread *thread : threads) {
        if (thread->objectName() == QLatin1String("LoadPluginThread") && thread->GetPluginId() == found->id) {
            ZLOG_INFO("main", QStringLiteral("Kill Load Plugin Thread PluginName : %1 PluginId : %2")
                                  .arg(pluginName)
                                  .arg(found->id));
            // Taken off the list before the wait. StopThread also cuts the connection, so a
            // stopped load is followed by neither nativePluginReady nor nativePluginFailed.
            m_loadThreads.removeAll(thread);
            StopThread(thread);
            return;
        }
    }
}

// Cooperative: the download's wait is cut short, a library load is awaited.
void PluginManager::StopThread(LoadPluginThread *thread)
{
    // Disconnected first, so the end of the thread no longer calls LoadFinished on a thread about
    // to be deleted. The wait blocks the caller until run has returned, and it cannot be left out:
    // destroying a QThread that is still running aborts the program. Deleting it also unloads a
    // library whose loader was not taken.
    disconnect(thread, nullptr, this, nullptr);
    thread->requestInterruption();
    thread->wait();
    delete thread;
}

} // namespace Plugin
} // namespace Zentrova
