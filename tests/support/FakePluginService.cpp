/*
 * Answers the plug-in calls of a fake service server out of maps and lists held in memory. The
 * constructor binds method names to member functions through Serve, which first compares the
 * request path and then lets the chosen function read the current state and build a JSON reply.
 * Tests fill that state through the public setters before or between calls, and some calls change
 * it in turn: subscriptions, hidden categories, tokens and ratings. Adding a category or plug-in
 * also sets up HTTP routes for its icon and archive, and an archive's SHA-256 goes into the
 * application's plugins.ini. A consent page's link leads back to a route here that stores a token,
 * which the next authorisation check then returns.
 */
#include "support/FakePluginService.h"

#include "support/FakeApiCall.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <zlib.h>

#include <cstdlib>

namespace Zentrova {
namespace test {

namespace {

// The same template builds both the route that serves a file and the address the replies hand out,
// so the two agree as long as both use these constants with the plug-in's or category's id.
const QString kCategoryIconPath = QStringLiteral("/plugin/category/%1.png");
const QString kPluginIconPath = QStringLiteral("/plugin/icon/%1.png");
const QString kArchivePath = QStringLiteral("/plugin/archive/%1.zip");
const QString kGrantPath = QStringLiteral("/plugin/authorize/grant");
// The page the server sends in place of an access token: the shell shows it
// as it stands and takes a click on its link as the merchant's consent.
const QString kConsentPage = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h3>授权 %1</h3>"
                                            "<p>授权后，插件可以查看和管理本店铺的数据。</p>"
                                            "<a id=\"grant\" href=\"%2\">同意授权</a></body></html>");

// Puts the members and the result code under one root object named after the response, so a
// refusal with code 5 and no members reads {"name":{"code":5}}. The code is inserted last and
// replaces a member already called "code".
FakeApiReply ResponseOf(const QString &name, QVariantMap members, int code = 0)
{
    members.insert(QStringLiteral("code"), code);
    const QVariantMap root{{name, members}};
    return FakeApiReply::Json(QJsonDocument::fromVariant(root).toJson(QJsonDocument::Compact));
}

// As a deployment names what it serves over plain http, in the file and
// group the shell reads.
void NameArchiveDigest(int pluginId, const QByteArray &archive)
{
    utils::IniSetting ini(network::config::ConfigFilePath(QStringLiteral("plugins.ini")));
    // The key is the plug-in id in decimal and the value 64 lower-case hex digits, as toHex writes
    // them. Adding the same id again overwrites the entry.
    ini.SetValue(QStringLiteral("archivesha256"), QString::number(pluginId),
                 QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex()));
    ini.Sync();
}

// Reads a comma-separated id list. Empty parts are skipped, so an empty text gives an empty list
// rather than a single 0; a part that is not a number becomes 0. "3, 5,,x" gives 3, 5, 0.
QList<int> IdsOf(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(part.trimmed().toInt());
    return ids;
}

// The icons are drawn pixel by pixel and written as PNG by hand: the test
// servers need no graphics library.
const int kIconSize = 48;

// PNG stores its integers with the highest byte first. Shifting gives that order whatever the
// host's own byte order is: 48 becomes 00 00 00 30.
QByteArray BigEndian32(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// Builds one PNG chunk: length, type, data, CRC. The length counts the data alone while the CRC
// covers type and data, which is why the two are joined first. For IEND the length is 0 and the
// CRC runs over the four type letters.
QByteArray PngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(typed.constData()), typed.size());
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(quint32(crc));
}

// Measures how far the pixel lies outside the inner core, which spans 12 to 35 on both axes, and
// accepts it within a radius of 10. At (2, 20) the distances are 10 and 0, so it is inside; at (2,
// 2) they are 10 and 10, and 200 exceeds 100, so the corner is cut off.
bool InRoundedSquare(int x, int y)
{
    const int inset = 2;
    const int radius = 10;
    const int low = inset + radius;
    const int high = kIconSize - 1 - inset - radius;
    const int dx = x < low ? low - x : (x > high ? x - high : 0);
    const int dy = y < low ? low - y : (y > high ? y - high : 0);
    return x >= inset && y >= inset && x < kIconSize - inset && y < kIconSize - inset
           && dx * dx + dy * dy <= radius * radius;
}

// 0 a circle, 1 a diamond, anything else a bar, centred.
bool InMark(int shape, int x, int y)
{
    // Distances are taken from pixel 24. The circle has radius 10, the diamond reaches 13 pixels
    // along each axis, and the bar covers x 13 to 35 and y 21 to 27, so all three fit within the
    // rounded square.
    const int dx = std::abs(x - kIconSize / 2);
    const int dy = std::abs(y - kIconSize / 2);
    if (shape == 0)
        return dx * dx + dy * dy <= 100;
    if (shape == 1)
        return dx + dy <= 13;
    return dx < 12 && dy < 4;
}

// Gives four bytes in the order red, green, blue, alpha, matching the colour type DrawnIcon
// declares. Outside the square they are all zero, hence transparent; the mark is opaque white. For
// 0x3366CC the background pixel is 33 66 CC FF.
QByteArray IconPixel(quint32 rgb, int shape, int x, int y)
{
    if (!InRoundedSquare(x, y))
        return QByteArray(4, '\0');
    if (InMark(shape, x, y))
        return QByteArray(4, '\xff');
    const char pixel[4] = {char(rgb >> 16), char(rgb >> 8), char(rgb), '\xff'};
    return QByteArray(pixel, 4);
}

// The pages hold Chinese text, so the charset in the header has to match the UTF-8 encoding done
// here.
FakeHttpResponse Html(const QString &body)
{
    return FakeHttpResponse::Text(body.toUtf8()).SetHeader("Content-Type", "text/html; charset=utf-8");
}

} // namespace

const QByteArray FakePluginService::CategoryMethod = "zentrova.plugin.category.get";
const QByteArray FakePluginService::HiddenGetMethod = "zentrova.plugin.category.hidden.get";
const QByteArray FakePluginService::HiddenSetMethod = "zentrova.plugin.category.hidden.set";
const QByteArray FakePluginService::SubscribeQueryMethod = "zentrova.plugin.subscribe.query";
const QByteArray FakePluginService::SubscribeChangeMethod = "zentrova.plugin.subscribe.batch.build";
const QByteArray FakePluginService::PluginListMethod = "zentrova.plugin.item.get";
const QByteArray FakePluginService::OnePluginMethod = "zentrova.plugin.item.getone";
const QByteArray FakePluginService::AuthCheckMethod = "zentrova.plugin.authorize.get";
const QByteArray FakePluginService::AuthSubmitMethod = "zentrova.plugin.authorize.submit";
const QByteArray FakePluginService::TestTokenMethod = "zentrova.isv.test.accesstoken.get";
const QByteArray FakePluginService::TestAuthPageMethod = "zentrova.isv.test.authorizepage.get";
const QByteArray FakePluginService::TradePrivilegeMethod = "zentrova.auth.check";
const QByteArray FakePluginService::EvaluationGetMethod = "zentrova.plugin.item.evaluation.get";
const QByteArray FakePluginService::EvaluationAddMethod = "zentrova.plugin.item.evaluation.add";

// Only the bindings are made here. The answers look up their data when a call arrives, so
// categories, plug-ins and tokens may be added after construction and take effect with the next
// call.
FakePluginService::FakePluginService(FakeServiceServer &server)
    : m_server(server)
{
    RegisterCatalogue();
    RegisterAuthorisation();
    RegisterDeveloperTest();
    RegisterRating();
    RouteGrantLink();
}

void FakePluginService::AddCategory(const Category &category)
{
    // A category with the same id is replaced. The icon gets a route only when it has bytes, the
    // same test AnswerCategories uses to decide whether to send an address.
    m_categories.insert(category.id, category);
    if (!category.icon.isEmpty())
        m_server.Http().Route("GET", kCategoryIconPath.arg(category.id),
                              FakeHttpResponse::Text(category.icon).SetHeader("Content-Type", "image/png"));
}

void FakePluginService::AddPlugin(const Plugin &plugin)
{
    m_plugins.insert(plugin.id, plugin);
    if (!plugin.icon.isEmpty())
        m_server.Http().Route("GET", kPluginIconPath.arg(plugin.id),
                              FakeHttpResponse::Text(plugin.icon).SetHeader("Content-Type", "image/png"));
    // Without an archive there is neither a route nor a digest; RecordOf then falls back to
    // downloadUrl or an empty address.
    if (plugin.archive.isEmpty())
        return;
    m_server.Http().Route("GET", kArchivePath.arg(plugin.id),
                          FakeHttpResponse::Text(plugin.archive).SetHeader("Content-Type", "application/zip"));
    // The digest must be taken over the very bytes the route serves. A changed archive therefore
    // has to go through AddPlugin again, or file and digest no longer match.
    NameArchiveDigest(plugin.id, plugin.archive);
}


// Builds the address whether or not an icon was ever added, so a caller that may have none must
// check that first, as AnswerCategories does.
QString FakePluginService::CategoryIconUrl(int categoryId) const
{
    return m_server.Http().Url(kCategoryIconPath.arg(categoryId));
}

QString FakePluginService::PluginIconUrl(int pluginId) const
{
    return m_server.Http().Url(kPluginIconPath.arg(pluginId));
}

QString FakePluginService::ArchiveUrl(int pluginId) const
{
    return m_server.Http().Url(kArchivePath.arg(pluginId));
}

void FakePluginService::SetHidden(const QStringList &categoryIds)
{
    m_hidden = categoryIds;
}

QStringList FakePluginService::Hidden() const
{
    return m_hidden;
}

void FakePluginService::SetSubscriptions(const QMap<int, QList<int>> &subscriptions)
{
    // Replaces the whole map, category id to plug-in ids, whereas a change sent by the client
    // replaces the lists of the categories it names and leaves the others.
    m_subscriptions = subscriptions;
}

QMap<int, QList<int>> FakePluginService::Subscriptions() const
{
    return m_subscriptions;
}

void FakePluginService::SetAuthUser(const QString &uid, const QString &nickName)
{
    m_uid = uid;
    m_nickName = nickName;
}

void FakePluginService::Authorise(int pluginId, const QString &token)
{
    // Overwrites an earlier token. Being authorised means having an entry here, so even an empty
    // token counts as authorised.
    m_tokens.insert(pluginId, token);
}

bool FakePluginService::IsAuthorised(int pluginId) const
{
    return m_tokens.contains(pluginId);
}

QString FakePluginService::TokenOf(int pluginId) const
{
    // Gives a null string for a plug-in without an entry; use IsAuthorised to tell that from an
    // empty token.
    return m_tokens.value(pluginId);
}

QString FakePluginService::ConsentPage(int categoryId, int pluginId) const
{
    // The link carries both ids, though the grant route reads just plugin_id.
    const QString grant =
        m_server.Http().Url(QStringLiteral("%1?category_id=%2&plugin_id=%3").arg(kGrantPath).arg(categoryId).arg(pluginId));
    const QString name = m_plugins.contains(pluginId) ? m_plugins.value(pluginId).name : QString::number(pluginId);
    // Both values are escaped because they land in HTML: the "&" between the query items becomes
    // "&amp;" inside href, which a browser turns back. Passing both to one arg call fills them in
    // a single pass, so a "%2" within a plug-in's name stays as text.
    return kConsentPage.arg(name.toHtmlEscaped(), grant.toHtmlEscaped());
}

void FakePluginService::AddTestApp(const QString &appKey, const QString &appSecret, const QString &token)
{
    m_testApps.insert(appKey, qMakePair(appSecret, token));
}

QString FakePluginService::TestConsentPage(int categoryId) const
{
    // Has the same layout as the real consent page, but its link goes to about:blank, so following
    // it stores no token here.
    return kConsentPage.arg(QStringLiteral("测试插件 %1").arg(categoryId), QStringLiteral("about:blank"));
}

void FakePluginService::SetTradePrivilege(const QByteArray &handleResultJson)
{
    // Kept as raw JSON and spliced into the reply without parsing, so it must be a complete JSON
    // value; a string needs its own quotes.
    m_tradePrivilege = handleResultJson;
}

QByteArray FakePluginService::DrawnIcon(quint32 rgb, int shape)
{
    QByteArray rows;
    for (int y = 0; y < kIconSize; ++y) {
        // A PNG row starts with a filter byte, and 0 means the pixels follow unfiltered. Each row
        // is thus 1 + 48 × 4 = 193 bytes, and the 48 rows make 9264.
        rows.append('\0');
        for (int x = 0; x < kIconSize; ++x)
            rows.append(IconPixel(rgb, shape, x, y));
    }
    QByteArray header = BigEndian32(kIconSize) + BigEndian32(kIconSize);
    // Bit depth 8, colour type 6 (RGBA), then the standard compression and filter methods and no
    // interlacing. The explicit length is needed because the bytes include zeros, at which a plain
    // C string would end.
    header.append("\x08\x06\x00\x00\x00", 5);
    // qCompress puts a four-byte length before the zlib stream. IDAT must hold the bare stream, so
    // mid(4) cuts that length off.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header)
           + PngChunk("IDAT", qCompress(rows).mid(4)) + PngChunk("IEND", QByteArray());
}

void FakePluginService::RegisterCatalogue()
{
    const QString service = QStringLiteral("zvserverurl");
    Serve(CategoryMethod, service, &FakePluginService::AnswerCategories);
    Serve(HiddenGetMethod, service, &FakePluginService::AnswerHiddenGet);
    Serve(HiddenSetMethod, service, &FakePluginService::AnswerHiddenSet);
    Serve(SubscribeQueryMethod, service, &FakePluginService::AnswerSubscribeQuery);
    Serve(SubscribeChangeMethod, service, &FakePluginService::AnswerSubscribeChange);
    Serve(PluginListMethod, service, &FakePluginService::AnswerPluginList);
    Serve(OnePluginMethod, service, &FakePluginService::AnswerOnePlugin);
}

void FakePluginService::RegisterAuthorisation()
{
    Serve(AuthCheckMethod, QStringLiteral("zvserverurl"), &FakePluginService::AnswerAuthCheck);
    Serve(AuthSubmitMethod, QStringLiteral("zvserverurl"), &FakePluginService::AnswerAuthSubmit);
    // The check is marked as encrypted in both directions on the server, while
    // AnswerTradePrivilege itself composes plain JSON.
    m_server.SetEncryption(TradePrivilegeMethod, FakeServiceServer::EncryptedParamsAndReply);
    Serve(TradePrivilegeMethod, QStringLiteral("certurl"), &FakePluginService::AnswerTradePrivilege);
}

void FakePluginService::RegisterRating()
{
    Serve(EvaluationGetMethod, QStringLiteral("zvserverurl"), &FakePluginService::AnswerEvaluationGet);
    Serve(EvaluationAddMethod, QStringLiteral("zvserverurl"), &FakePluginService::AnswerEvaluationAdd);
}

void FakePluginService::SetEvaluation(int pluginId, const Evaluation &evaluation)
{
    // Setting a summary again replaces the old one, canEvaluate included, so a test can give back
    // the right to rate that a rating took away.
    m_evaluations.insert(pluginId, evaluation);
}

QList<FakePluginService::Rating> FakePluginService::Ratings() const
{
    return m_ratings;
}

void FakePluginService::RegisterDeveloperTest()
{
    Serve(TestTokenMethod, QStringLiteral("isvtesturl"), &FakePluginService::AnswerTestToken);
    Serve(TestAuthPageMethod, QStringLiteral("isvtesturl"), &FakePluginService::AnswerTestAuthPage);
}

// The consent page's link, as a browser would follow it.
void FakePluginService::RouteGrantLink()
{
    m_server.Http().Route("GET", kGrantPath, [this](const FakeHttpRequest &request) {
        const int pluginId = request.query.queryItemValue(QStringLiteral("plugin_id")).toInt();
        // A token already present is kept, so following the link twice or after a test's own
        // Authorise changes nothing. The id is not looked up in m_plugins, unlike in
        // AnswerAuthSubmit, and a missing plugin_id reads as 0.
        if (!m_tokens.contains(pluginId))
            Authorise(pluginId, QStringLiteral("plugin-token-%1").arg(pluginId));
        return Html(QStringLiteral("<html><body>授权成功</body></html>"));
    });
}

void FakePluginService::Serve(const QByteArray &method, const QString &networkIniKey,
                              FakeApiReply (FakePluginService::*answer)(const FakeApiCall &))
{
    // The key is turned into a path once, at registration, and the handler keeps its own copy.
    const QString path = FakeNetworkEnvironment::PathOf(networkIniKey);
    // The handler holds this object's address, so the object must stay alive and in place while
    // calls can still reach the server. A known method sent to another path gets a 404 error
    // before any answer function runs, so state stays unchanged; this keeps the service, test and
    // parameter addresses apart.
    m_server.On(method, [this, path, answer](const FakeApiCall &call) {
        if (call.path != path)
            return FakeApiReply::Error("404", QStringLiteral("此地址没有该方法"));
        return (this->*answer)(call);
    });
}

FakeApiReply FakePluginService::AnswerCategories(const FakeApiCall &)
{
    QVariantList categories;
    // The map yields categories by ascending id, not by sortIndex; ordering by sort_index is left
    // to the receiver.
    for (const Category &category : m_categories) {
        QVariantMap item{{QStringLiteral("id"), category.id},
                         {QStringLiteral("sort_index"), category.sortIndex},
                         {QStringLiteral("name"), category.name},
                         {QStringLiteral("identity"), category.identity},
                         {QStringLiteral("type"), category.type}};
        // The member is present even without an icon, then as an empty string, while limited_show
        // below is dropped altogether when negative.
        item.insert(QStringLiteral("icon_url"), category.icon.isEmpty() ? QString() : CategoryIconUrl(category.id));
        if (category.limitedShow >= 0)
            item.insert(QStringLiteral("limited_show"), category.limitedShow);
        categories.append(item);
    }
    return ResponseOf(QStringLiteral("plugin_category_get_response"), {{QStringLiteral("plugin_categorys"), categories}});
}

FakeApiReply FakePluginService::AnswerHiddenGet(const FakeApiCall &)
{
    const QVariantMap hidden{{QStringLiteral("category_ids"), m_hidden.join(QLatin1Char(','))}};
    return ResponseOf(QStringLiteral("plugin_category_hidden_response"),
                      {{QStringLiteral("plugin_category_hidden"), hidden}});
}

FakeApiReply FakePluginService::AnswerHiddenSet(const FakeApiCall &call)
{
    const QString ids = call.ParamJsonObject().value(QStringLiteral("category_ids")).toString();
    // Splitting an empty text would give a list with one empty string, so clearing the hidden
    // categories needs its own case. "3,5" replaces the former list with "3" and "5".
    m_hidden = ids.isEmpty() ? QStringList() : ids.split(QLatin1Char(','));
    return ResponseOf(QStringLiteral("plugin_category_hidden_response"), {});
}

FakeApiReply FakePluginService::AnswerSubscribeQuery(const FakeApiCall &call)
{
    const QList<int> asked = IdsOf(call.ParamJsonObject().value(QStringLiteral("category_id")).toString());
    QVariantList subscribes;
    // Flattens the map into one row per pair: with 3 subscribed to 7 and 8, asking for "3" gives
    // the rows (3, 7) and (3, 8). A category whose list is empty yields no row, just like one
    // never subscribed.
    for (auto it = m_subscriptions.cbegin(); it != m_subscriptions.cend(); ++it) {
        if (!asked.contains(it.key()))
            continue;
        for (const int pluginId : it.value())
            subscribes.append(QVariantMap{{QStringLiteral("category_id"), it.key()},
                                          {QStringLiteral("plugin_id"), pluginId}});
    }
    return ResponseOf(QStringLiteral("plugin_subscribe_query_response"),
                      {{QStringLiteral("plugin_subscribes"), subscribes}});
}

// The server reads {plugin_subscribe:[...]} with its key unquoted; anything
// else is refused with code 7.
FakeApiReply FakePluginService::AnswerSubscribeChange(const FakeApiCall &call)
{
    const QString name = QStringLiteral("plugin_subscribe_batch_build_response");
    const QByteArray prefix = "{plugin_subscribe:";
    const QByteArray text = call.paramJson;
    QJsonParseError error;
    // The unquoted key keeps the whole text from being valid JSON, so the wrapper is cut away and
    // the array inside is parsed alone: {plugin_subscribe:[{"category_id":3,"plugin_ids":"7,8"}]}
    // leaves [{"category_id":3,"plugin_ids":"7,8"}].
    const QJsonDocument list = QJsonDocument::fromJson(text.mid(prefix.size()).chopped(1), &error);
    // A refusal returns before the loop, so a malformed request changes no subscription.
    if (!text.startsWith(prefix) || !text.endsWith('}') || error.error != QJsonParseError::NoError || !list.isArray())
        return ResponseOf(name, {{QStringLiteral("update_subscribe"), false}}, 7);
    for (const QJsonValue &entry : list.array()) {
        const QJsonObject object = entry.toObject();
        // The category's list is replaced, not extended, and an empty plugin_ids leaves it with no
        // plug-ins. QJsonValue does not convert between types: category_id must be a JSON number,
        // or it reads as 0, and plugin_ids a string, or it reads as empty.
        m_subscriptions.insert(object.value(QStringLiteral("category_id")).toInt(),
                               IdsOf(object.value(QStringLiteral("plugin_ids")).toString()));
    }
    return ResponseOf(name, {{QStringLiteral("update_subscribe"), true}});
}

FakeApiReply FakePluginService::AnswerPluginList(const FakeApiCall &call)
{
    const QList<int> asked = IdsOf(call.ParamJsonObject().value(QStringLiteral("category_ids")).toString());
    QVariantList items;
    // Picks by the plug-in's own categoryId, independent of subscriptions, in ascending order of
    // plug-in id.
    for (const Plugin &plugin : m_plugins) {
        if (asked.contains(plugin.categoryId))
            items.append(OverviewOf(plugin));
    }
    return ResponseOf(QStringLiteral("plugin_item_get_response"), {{QStringLiteral("plugin_items"), items}});
}

FakeApiReply FakePluginService::AnswerOnePlugin(const FakeApiCall &call)
{
    const int pluginId = call.ParamJsonObject().value(QStringLiteral("plugin_id")).toInt();
    // An unknown id, or a missing one read as 0, is answered with code 5 and no plugin_item.
    if (!m_plugins.contains(pluginId))
        return ResponseOf(QStringLiteral("plugin_item_getone_response"), {}, 5);
    return ResponseOf(QStringLiteral("plugin_item_getone_response"),
                      {{QStringLiteral("plugin_item"), RecordOf(m_plugins.value(pluginId))}});
}

FakeApiReply FakePluginService::AnswerAuthCheck(const FakeApiCall &call)
{
    const QVariantMap sent = call.ParamJsonObject();
    const int pluginId = sent.value(QStringLiteral("plugin_id")).toInt();
    QVariantMap authorize = GrantOf(pluginId);
    // The reply holds either the grant or the page, never both: without a token the whole map is
    // replaced, so uid and nick name are not sent either. Asking does not authorise; that takes
    // the page's link or AnswerAuthSubmit.
    if (!IsAuthorised(pluginId))
        authorize = {{QStringLiteral("authorize_page"),
                      ConsentPage(sent.value(QStringLiteral("category_id")).toInt(), pluginId)}};
    return ResponseOf(QStringLiteral("plugin_authorize_get_response"), {{QStringLiteral("plugin_authorize"), authorize}});
}

FakeApiReply FakePluginService::AnswerAuthSubmit(const FakeApiCall &call)
{
    const int pluginId = call.ParamJsonObject().value(QStringLiteral("plugin_id")).toInt();
    if (!m_plugins.contains(pluginId))
        return ResponseOf(QStringLiteral("plugin_authorize_get_response"), {}, 5);
    // Grants directly, without the consent page, using the same token form as the link: plug-in 7
    // gets "plugin-token-7". An existing token is kept and returned, so repeated submits give the
    // same answer.
    if (!IsAuthorised(pluginId))
        Authorise(pluginId, QStringLiteral("plugin-token-%1").arg(pluginId));
    return ResponseOf(QStringLiteral("plugin_authorize_get_response"),
                      {{QStringLiteral("plugin_authorize"), GrantOf(pluginId)}});
}

FakeApiReply FakePluginService::AnswerTestToken(const FakeApiCall &call)
{
    const QVariantMap sent = call.ParamJsonObject();
    const QString appKey = sent.value(QStringLiteral("app_key")).toString();
    const QString name = QStringLiteral("isv_test_token_get_response");
    // An unknown key and a wrong secret are both refused with code 9, so the caller cannot tell
    // them apart. In each stored pair, first is the secret and second the token.
    if (!m_testApps.contains(appKey) || m_testApps.value(appKey).first != sent.value(QStringLiteral("app_secret")))
        return ResponseOf(name, {}, 9);
    return ResponseOf(name, {{QStringLiteral("access_token"), m_testApps.value(appKey).second},
                             {QStringLiteral("uid"), m_uid},
                             {QStringLiteral("nick_name"), m_nickName}});
}

FakeApiReply FakePluginService::AnswerTestAuthPage(const FakeApiCall &call)
{
    const int categoryId = call.ParamJsonObject().value(QStringLiteral("category_id")).toInt();
    const QVariantMap authorize{{QStringLiteral("authorize_page"), TestConsentPage(categoryId)}};
    return ResponseOf(QStringLiteral("plugin_authorize_get_response"), {{QStringLiteral("plugin_authorize"), authorize}});
}

FakeApiReply FakePluginService::AnswerTradePrivilege(const FakeApiCall &)
{
    // Put together as text because the stored value is already JSON. With the initial value the
    // reply body is {"code":0,"handleResult":"true"}, where "true" is a string and not a boolean.
    QByteArray members = "\"code\":0";
    if (!m_tradePrivilege.isEmpty())
        members += ",\"handleResult\":" + m_tradePrivilege;
    return FakeApiReply::Response("zentrova.handle.result.response", '{' + members + '}');
}

FakeApiReply FakePluginService::AnswerEvaluationGet(const FakeApiCall &call)
{
    const QString name = QStringLiteral("plugin_item_evaluation_getone_response");
    // Here server_id is compared with the whole serverCode, whereas AnswerEvaluationAdd compares
    // the part after the dash. No match gives 0, which leads to code 3 unless a summary was set
    // under id 0.
    const int pluginId = PluginOfServerCode(call.ParamJsonObject().value(QStringLiteral("server_id")).toString(), false);
    if (!m_evaluations.contains(pluginId))
        return ResponseOf(name, {}, 3);
    // The contains test above has to come first, since operator[] on a non-const map would insert
    // a default summary for an unknown id.
    const Evaluation &evaluation = m_evaluations[pluginId];
    const QVariantMap summary{{QStringLiteral("can_evaluation"), evaluation.canEvaluate},
                              {QStringLiteral("score"), evaluation.score},
                              {QStringLiteral("use_count"), evaluation.useCount}};
    return ResponseOf(name, {{QStringLiteral("plugin_item_evaluation"), summary}});
}

FakeApiReply FakePluginService::AnswerEvaluationAdd(const FakeApiCall &call)
{
    const QString name = QStringLiteral("plugin_item_evaluation_add_response");
    const QVariantMap sent = call.ParamJsonObject();
    Rating rating;
    rating.serverId = sent.value(QStringLiteral("server_id")).toString();
    rating.itemCode = sent.value(QStringLiteral("item_code")).toString();
    rating.quality = sent.value(QStringLiteral("service_quality")).toInt();
    // The key is read in exactly this spelling; under any other the attitude would come out as 0.
    rating.attitude = sent.value(QStringLiteral("service_attritude")).toInt();
    rating.describeMatch = sent.value(QStringLiteral("describe_correspond")).toInt();
    // The comment arrives as Base64 over UTF-8, so it is decoded in that order to bring back
    // non-ASCII text.
    rating.comment = QString::fromUtf8(QByteArray::fromBase64(sent.value(QStringLiteral("content")).toByteArray()));
    const int pluginId = PluginOfServerCode(rating.serverId, true);
    // Two details must name the same plug-in: server_id through its serverCode, and item_code as
    // the plug-in id in decimal. A mismatch, or a plug-in without a summary, gives code 3.
    if (!m_evaluations.contains(pluginId) || rating.itemCode != QString::number(pluginId))
        return ResponseOf(name, {}, 3);
    if (!m_evaluations[pluginId].canEvaluate)
        return ResponseOf(name, {}, 8);
    // The right is taken and the rating stored after all checks have passed, so a refused attempt
    // leaves no trace in Ratings and does not use up the right.
    m_evaluations[pluginId].canEvaluate = false;
    m_ratings.append(rating);
    // Counted after the append, so the first rating gets id 9001 and the second 9002.
    return ResponseOf(name, {{QStringLiteral("evaluation_id"), 9000 + m_ratings.size()}});
}

int FakePluginService::PluginOfServerCode(const QString &code, bool afterDash) const
{
    for (const Plugin &plugin : m_plugins) {
        const int dash = plugin.serverCode.indexOf(QLatin1Char('-'));
        // With serverCode "A-12" the lookup expects "12" when afterDash is set and "A-12"
        // otherwise. A code without a dash is compared whole in both cases. If several plug-ins
        // match, the lowest id wins, as the map is walked in id order.
        const QString known = afterDash && dash >= 0 ? plugin.serverCode.mid(dash + 1) : plugin.serverCode;
        if (!plugin.serverCode.isEmpty() && known == code)
            return plugin.id;
    }
    return 0;
}

// The short form used in the plug-in list; RecordOf starts from it too, so a member added here
// also shows up in the full record unless it is removed there.
QVariantMap FakePluginService::OverviewOf(const Plugin &plugin) const
{
    return {{QStringLiteral("id"), plugin.id},
            {QStringLiteral("sort_index"), plugin.sortIndex},
            {QStringLiteral("category_id"), plugin.categoryId},
            {QStringLiteral("name"), plugin.name},
            {QStringLiteral("icon_url"), plugin.icon.isEmpty() ? QString() : PluginIconUrl(plugin.id)},
            {QStringLiteral("sp_nick"), plugin.spNick},
            {QStringLiteral("introduce"), plugin.introduce}};
}

QVariantMap FakePluginService::RecordOf(const Plugin &plugin) const
{
    QVariantMap record = OverviewOf(plugin);
    record.remove(QStringLiteral("introduce"));
    record.insert(QStringLiteral("dev_type"), plugin.devType);
    // Tests for null, not for empty: an empty but non-null showType is still sent as an empty
    // string.
    if (!plugin.showType.isNull())
        record.insert(QStringLiteral("show_type"), plugin.showType);
    record.insert(QStringLiteral("nplogin_flag"), plugin.nploginFlag ? 1 : 0);
    // An explicit downloadUrl wins even when an archive is served here; otherwise the archive's
    // own address is used, and with neither the member is an empty string.
    record.insert(QStringLiteral("download_url"), !plugin.downloadUrl.isEmpty() ? plugin.downloadUrl
                                                  : plugin.archive.isEmpty() ? QString()
                                                                             : ArchiveUrl(plugin.id));
    record.insert(QStringLiteral("call_back_url"), plugin.callBackUrl);
    record.insert(QStringLiteral("app_key"), plugin.appKey);
    record.insert(QStringLiteral("app_secret_key"), plugin.appSecret);
    record.insert(QStringLiteral("plugin_version"), plugin.version);
    // The percent-encoding works on the UTF-8 bytes and yields plain ASCII, so fromLatin1 loses
    // nothing: "a b" becomes "a%20b".
    record.insert(QStringLiteral("describe"), QString::fromLatin1(QUrl::toPercentEncoding(plugin.describe)));
    record.insert(QStringLiteral("server_code"), plugin.serverCode);
    return record;
}

// For a plug-in without a token access_token comes out empty, so callers settle authorisation
// themselves: AnswerAuthCheck swaps this map for the consent page, AnswerAuthSubmit stores a token
// first.
QVariantMap FakePluginService::GrantOf(int pluginId) const
{
    return {{QStringLiteral("access_token"), TokenOf(pluginId)},
            {QStringLiteral("uid"), m_uid},
            {QStringLiteral("nick_name"), m_nickName}};
}

} // namespace test
} // namespace Zentrova
