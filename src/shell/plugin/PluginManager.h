#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/PLUGIN_USER_INFO.h"
#include "common/core/plugin/PluginCategory.h"
#include "common/core/plugin/PluginInfo.h"
#include "common/core/plugin/PluginOverview.h"
#include "shell/plugin/PluginEvaluationInfo.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QPluginLoader;

namespace Zentrova {

namespace core {
namespace plugin {
class Plugin;
}
} // namespace core

namespace Plugin {

namespace request {
class ZVGetCategory;
class ZVGetPluginList;
class ZVGetSubscribePlugin;
class ZVChangeSubscribePlugin;
class ZVAuthCheck;
class ZVAuth;
class ZVGetOnePlugin;
class ZVGetHiddenCategory;
class ZVSetHiddenCategory;
class ISVGetAuthPage;
class ISVGetToken;
class ZVPluginEvaluationGet;
class ZVPluginEvaluationAdd;
} // namespace request

class LoadPluginThread;
struct TestPluginEntry;

// The shell's plug-in catalogue and the flows around it: the start-up chain
// (categories, hidden categories, icons, subscriptions, the developers' test
// file), authorisation of vendors' plug-ins, the queries and changes of the
// home page and the plug-in centre, and the loading of native plug-ins in a
// worker thread. No widgets here: the pages and the plug-ins' widgets are made
// by PluginWidgetManager, which reacts to the signals below. Everything runs
// on the GUI thread; blocking requests spin a local event loop, so other slots
// may run in the middle of a call.
class PluginManager : public QObject, public CSingleton<PluginManager>
{
    Q_OBJECT
    friend class CSingleton<PluginManager>;

public:
    using PluginCategoryPtr = core::plugin::PluginCategoryPtr;
    using PluginOverviewPtr = core::plugin::PluginOverviewPtr;
    using PluginInfoPtr = core::plugin::PluginInfoPtr;
    // Shows a warning to the merchant: a modal box titled "橙岭工作台" with the
    // text; selectable: its text can be selected. The UI supplies it; without
    // one a warning is only logged.
    typedef std::function<void(const QString &text, bool selectable)> WarningHandler;

    enum AuthState { AuthCheckFailed = 0, AuthNeeded = 1, Authorised = 2 };
    enum { LoadFailedCode = -3 };

    ~PluginManager() override;

    void SetWarningHandler(const WarningHandler &handler);

    // The catalogue.
    void InitData();
    bool GetPluginInfo(int nPluginId);
    PluginInfoPtr FindPluginInfo(int nPluginId) const;
    PluginCategoryPtr FindCategory(const QString &name) const;
    PluginCategoryPtr FindCategoryById(int nCategoryId) const;
    PluginCategoryPtr FindCategoryByIdentity(const QString &identity) const;
    // The entry of a category's plug-in list fetched so far; null before.
    PluginOverviewPtr FindOverview(int nPluginId) const;
    // Categories and subscriptions are known: plug-ins may be opened.
    bool IsCatalogueReady() const;
    void ReadTestPluginData();
    void ClearTestPlugin();
    static QString GetTestPluginIniPath();
    // <appDir>/plugin/<name>/icon.png; empty for a name that is no plain folder name.
    static QString GetPluginIconPath(const QString &name);
    // The downloaded icon through the gate of outside pictures; null when it
    // is missing or refused, and then refusal says why when the file is there.
    static QImage LoadPluginIcon(const QString &name, QString *refusal);
    // Why the category's icon that came with the last catalogue was not kept,
    // for the merchant; empty when it was kept or none came.
    QString CategoryIconRefusal(const QString &name) const;
    // A category's icon is a strip of two cells, 127 × 42: no larger one is
    // kept, so a stored icon costs little to encode and decode.
    static constexpr int kMaxCategoryIconSide = 512;
    // Fetches a category's icon and keeps it at path only when it passes the
    // gate and fits the side above, as our own PNG of its checked pixels;
    // refusal says why not.
    static bool KeepCategoryIcon(const QString &url, const QString &path, QString *refusal);

    // Authorisation.
    int IsAuth(int nPluginId, QString &strErrorMsg);
    QString GetAuthPage(int nPluginId) const;
    QString GetPluginToken(int nPluginId) const;
    QString GetAuthUid() const;
    QString GetAuthNickName() const;
    void SetAuthUid(const QString &uid);
    void SetAuthNickName(const QString &nickName);
    QString GetISVTestAuthPage(int nCategoryId);
    QString GetISVTestToken(const QString &appKey, const QString &appSecret, const QString &redirectUrl);

    // Queries and changes.
    QStringList GetCategoryNameList(const QString &platform, bool needVisible) const;
    QList<PluginInfoPtr> GetSubscribePlugin(const QString &categoryName);
    bool IsSubscribed(int nCategoryId, int nPluginId) const;
    bool GetPLuginOverviewList(int nCategoryId);
    bool NeedLoadOverviewList(const QString &categoryName) const;
    QList<PluginOverviewPtr> GetPluginListByName(const QString &categoryName);
    bool ChangeSubscribePlugin(const QMap<QString, QStringList> &choices);
    bool ChangeVisibleCategory(const QMap<QString, bool> &visibility);
    static QString GetFileVersion(const QString &filePath);
    // Whether the plug-in has a new-features page to show now: true when the
    // library's version equals the catalogue's plugin_version. False, logged,
    // without record or introduction address.
    bool HasNewFeatures(int nPluginId, bool &bShow) const;

    // Ratings, by the record's server_code; the plug-in id in decimal is the
    // item code, as the catalogue carries none. A plug-in without server_code
    // has no rating. A summary once fetched is kept until a newer one comes.
    bool GetEvaluationInfo(int nPluginId, PluginEvaluationInfoPtr &info);
    bool AddEvaluation(int nPluginId, int quality, int attitude, int describeMatch, const QString &comment,
                       int &evaluationId);

    // Native plug-ins.
    void RequestLoad(int nPluginId);
    core::plugin::Plugin *FindLoadedPlugin(int nPluginId) const;
    // The record a native plug-in is handed; the shell's own values for this plug-in.
    core::plugin::PLUGIN_USER_INFO MakeUserInfo(int nPluginId) const;
    void StopLoad(const QString &pluginName);
    bool IsLoading(int nPluginId) const;

signals:
    void initFinished(bool bResult, QString strErrorMsg);
    void authFinished(int nPluginId, QString strErrorMsg);
    void msgDispatch(QVariant msg);
    void loadPlugin(int nPluginId);
    // The plug-in's library is loaded and has its user record: a widget may be asked for.
    void nativePluginReady(int nPluginId);
    // The load failed; the detail is in the log.
    void nativePluginFailed(int nPluginId);

public slots:
    bool Auth(int nCategoryId, int nPluginId);
    bool LoadFinished(bool bResult);

private slots:
    void OnGetCategoryFinished(bool bResult);
    void OnGetHiddenCategoryFinished(bool bResult);
    void OnGetSubscriptionFinished(bool bResult);
    void CreateLoadThread(int nPluginId);

private:
    PluginManager();

    void CreateRequests();
    void Warn(const QString &text, bool selectable = false) const;
    void FailChain(const QString &logText, const QString &errorMsg);
    void ClearCategories();
    void StoreCategories(const QList<PluginCategoryPtr> &categories);
    void PassCategoriesToMessages();
    void HideCategories(const QStringList &ids);
    void DownloadCategoryIcons();
    void StartSubscriptionQuery();
    void DownloadPluginIcon(const core::plugin::PluginInfo &info);

    bool AddTestPlugin(const TestPluginEntry &entry, int id);
    PluginInfoPtr MakeTestRecord(const TestPluginEntry &entry, int id, int categoryId) const;
    bool AcceptNativeTestPlugin(const PluginInfoPtr &record);
    bool AcceptWebTestPlugin(const PluginInfoPtr &record, const QString &authCallbackUrl);
    void AddToCachedOverview(const PluginInfoPtr &record);
    void ForgetTestRecord(const PluginInfoPtr &record);

    void KeepAuthUser(const QString &uid, const QString &nickName);
    int CheckAuthOnServer(int nPluginId, QString &strErrorMsg);

    void CacheOverviewList(const QString &categoryName, const QList<PluginOverviewPtr> &overviews);
    bool SendSubscriptions(const QMap<int, QList<int>> &serverIds);
    void SplitChoices(const QMap<QString, QStringList> &choices, QMap<int, QList<int>> &serverIds,
                      QMap<int, QList<int>> &testIds) const;
    void ApplyTestChoices(const QMap<int, QList<int>> &testIds);

    bool FetchEvaluation(int nPluginId, const QString &serverCode);

    void AcceptLoadedPlugin(LoadPluginThread *thread);
    void ReportLoad(int nPluginId, bool bResult) const;
    void StopThread(LoadPluginThread *thread);

    // 1-4: the categories by platform, id, name and identity.
    QMap<QString, QList<PluginCategoryPtr>> m_mapCategoryList;
    QMap<int, PluginCategoryPtr> m_mapCategoryById;
    QMap<QString, PluginCategoryPtr> m_mapCategoryByName;
    QMap<QString, PluginCategoryPtr> m_mapCategoryByIdentity;
    // 5-7: the categories' plug-in lists, fetched once, and their indexes.
    QMap<QString, QList<PluginOverviewPtr>> m_mapOverviewList;
    QMap<int, PluginOverviewPtr> m_mapOverviewById;
    QMap<QString, PluginOverviewPtr> m_mapOverviewByName;
    // 8: the full records.
    QMap<int, PluginInfoPtr> m_mapPluginInfo;
    // 9: the loaded native plug-ins; their loaders stay until the manager goes.
    QMap<int, core::plugin::Plugin *> m_mapPlugins;
    QList<QPluginLoader *> m_loaders;
    // 10: category id to the subscribed plug-in ids.
    QMap<int, QList<int>> m_mapSubscriptions;
    // 11, 12: tokens and consent pages by plug-in id.
    QMap<int, QString> m_mapTokens;
    QMap<int, QString> m_mapAuthPages;
    // 14: the running loads.
    QList<LoadPluginThread *> m_loadThreads;
    // 15: the developers' test records (negative ids).
    QList<PluginInfoPtr> m_testPlugins;
    // 16: the rating summaries by plug-in id.
    QMap<int, PluginEvaluationInfoPtr> m_mapEvaluations;
    // Category name to why the icon that came for it was not kept.
    QMap<QString, QString> m_categoryIconRefusals;

    request::ZVGetCategory *m_getCategory = nullptr;
    request::ZVGetPluginList *m_getPluginList = nullptr;
    request::ZVGetSubscribePlugin *m_getSubscribe = nullptr;
    request::ZVChangeSubscribePlugin *m_changeSubscribe = nullptr;
    request::ZVAuthCheck *m_authCheck = nullptr;
    request::ZVAuth *m_auth = nullptr;
    request::ZVGetOnePlugin *m_getOnePlugin = nullptr;
    request::ZVGetHiddenCategory *m_getHiddenCategory = nullptr;
    request::ZVSetHiddenCategory *m_setHiddenCategory = nullptr;
    request::ISVGetAuthPage *m_testAuthPage = nullptr;
    request::ISVGetToken *m_testToken = nullptr;
    request::ZVPluginEvaluationGet *m_evaluationGet = nullptr;
    request::ZVPluginEvaluationAdd *m_evaluationAdd = nullptr;

    QString m_strAuthUid;
    QString m_strAuthNickName;
    WarningHandler m_warningHandler;
};

} // namespace Plugin
} // namespace Zentrova
