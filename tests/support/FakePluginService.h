#pragma once

#include "support/FakeApiReply.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeServiceServer;

// The service server's plug-in catalogue on a fake service server: categories
// with drawn icons, the merchant's hidden categories and subscriptions, each
// category's plug-ins and their full records, the authorisation of vendors'
// plug-ins (a token, or a consent page whose link grants it), the developers'
// test server (test apps with their token and consent page) and the encrypted
// trade-right check. Icons and plug-in archives are served for download on
// the same server. The catalogue methods answer only at the service address,
// the developers' methods only at the test address, the trade right only at
// the parameter-handling address, as the real servers are split.
class FakePluginService
{
public:
    struct Category
    {
        int id = 0;
        int sortIndex = 0;
        QString name;
        QString identity;
        // 1: single choice.
        int type = 2;
        // -1: the member is left out.
        int limitedShow = -1;
        // PNG bytes served as the category's icon; none: no icon address.
        QByteArray icon;
    };

    struct Plugin
    {
        int id = 0;
        int sortIndex = 0;
        int categoryId = 0;
        QString name;
        QString spNick;
        QString introduce;
        int devType = 0;
        // Null: the member is left out.
        QString showType = QStringLiteral("normal");
        bool nploginFlag = false;
        QString callBackUrl;
        QString appKey;
        QString appSecret;
        QString version = QStringLiteral("1.0.0.1");
        // Plain text; the record carries it percent-encoded.
        QString describe;
        QString serverCode;
        QByteArray icon;
        // Served as the plug-in's zip, its SHA-256 named in the application's
        // config/plugins.ini; none: no download address.
        QByteArray archive;
        // Offered as the download address instead, served elsewhere.
        QString downloadUrl;
    };

    static const QByteArray CategoryMethod;
    static const QByteArray HiddenGetMethod;
    static const QByteArray HiddenSetMethod;
    static const QByteArray SubscribeQueryMethod;
    static const QByteArray SubscribeChangeMethod;
    static const QByteArray PluginListMethod;
    static const QByteArray OnePluginMethod;
    static const QByteArray AuthCheckMethod;
    static const QByteArray AuthSubmitMethod;
    static const QByteArray TestTokenMethod;
    static const QByteArray TestAuthPageMethod;
    static const QByteArray TradePrivilegeMethod;
    static const QByteArray EvaluationGetMethod;
    static const QByteArray EvaluationAddMethod;

    // A plug-in's rating summary, found by its serverCode.
    struct Evaluation
    {
        QString score;
        int useCount = 0;
        bool canEvaluate = true;
    };

    // One rating as the server took it; the comment Base64-decoded.
    struct Rating
    {
        QString serverId;
        QString itemCode;
        int quality = 0;
        int attitude = 0;
        int describeMatch = 0;
        QString comment;
    };

    // Registers the methods and download routes on server, which must outlive this object.
    explicit FakePluginService(FakeServiceServer &server);

    void AddCategory(const Category &category);
    void AddPlugin(const Plugin &plugin);
    QString CategoryIconUrl(int categoryId) const;
    QString PluginIconUrl(int pluginId) const;
    QString ArchiveUrl(int pluginId) const;

    void SetHidden(const QStringList &categoryIds);
    QStringList Hidden() const;
    void SetSubscriptions(const QMap<int, QList<int>> &subscriptions);
    QMap<int, QList<int>> Subscriptions() const;

    // The merchant's identity that authorisation replies carry.
    void SetAuthUser(const QString &uid, const QString &nickName);
    void Authorise(int pluginId, const QString &token);
    bool IsAuthorised(int pluginId) const;
    QString TokenOf(int pluginId) const;
    // The consent page's HTML that the check sends for a plug-in not yet
    // authorised; its one link, fetched as a browser would, authorises it.
    QString ConsentPage(int categoryId, int pluginId) const;

    // A developer's test app: its key and secret get the token.
    void AddTestApp(const QString &appKey, const QString &appSecret, const QString &token);
    QString TestConsentPage(int categoryId) const;

    // The JSON value the trade-right check answers under "handleResult"
    // ("\"true\"", "\"false\"", ...); empty: the member is left out.
    void SetTradePrivilege(const QByteArray &handleResultJson);

    // The summary of the plug-in with this id (its serverCode must be set).
    // Rating a plug-in once is accepted and takes its right to rate; a second
    // rating of it is refused with code 8.
    void SetEvaluation(int pluginId, const Evaluation &evaluation);
    QList<Rating> Ratings() const;

    // A 48 × 48 PNG: a rounded square in the colour 0xRRGGBB with a white
    // mark of the given shape (0 circle, 1 diamond, 2 bar).
    static QByteArray DrawnIcon(quint32 rgb, int shape);

private:
    void RegisterCatalogue();
    void RegisterAuthorisation();
    void RegisterDeveloperTest();
    void RegisterRating();
    void RouteGrantLink();
    void Serve(const QByteArray &method, const QString &networkIniKey,
               FakeApiReply (FakePluginService::*answer)(const FakeApiCall &));

    FakeApiReply AnswerCategories(const FakeApiCall &call);
    FakeApiReply AnswerHiddenGet(const FakeApiCall &call);
    FakeApiReply AnswerHiddenSet(const FakeApiCall &call);
    FakeApiReply AnswerSubscribeQuery(const FakeApiCall &call);
    FakeApiReply AnswerSubscribeChange(const FakeApiCall &call);
    FakeApiReply AnswerPluginList(const FakeApiCall &call);
    FakeApiReply AnswerOnePlugin(const FakeApiCall &call);
    FakeApiReply AnswerAuthCheck(const FakeApiCall &call);
    FakeApiReply AnswerAuthSubmit(const FakeApiCall &call);
    FakeApiReply AnswerTestToken(const FakeApiCall &call);
    FakeApiReply AnswerTestAuthPage(const FakeApiCall &call);
    FakeApiReply AnswerTradePrivilege(const FakeApiCall &call);
    FakeApiReply AnswerEvaluationGet(const FakeApiCall &call);
    FakeApiReply AnswerEvaluationAdd(const FakeApiCall &call);
    // The plug-in whose serverCode is code, or with the part after its first
    // "-" equal to code when afterDash; 0 when none.
    int PluginOfServerCode(const QString &code, bool afterDash) const;

    QVariantMap OverviewOf(const Plugin &plugin) const;
    QVariantMap RecordOf(const Plugin &plugin) const;
    QVariantMap GrantOf(int pluginId) const;

    FakeServiceServer &m_server;
    QMap<int, Category> m_categories;
    QMap<int, Plugin> m_plugins;
    QStringList m_hidden;
    QMap<int, QList<int>> m_subscriptions;
    QString m_uid = QStringLiteral("uid-demo");
    QString m_nickName = QStringLiteral("橙岭小店");
    QHash<int, QString> m_tokens;
    // Test app key to its secret and token.
    QHash<QString, QPair<QString, QString>> m_testApps;
    QByteArray m_tradePrivilege = "\"true\"";
    QMap<int, Evaluation> m_evaluations;
    QList<Rating> m_ratings;
};

} // namespace test
} // namespace Zentrova
