/*
 * Fetches one plug-in by id and turns the answer into a PluginInfo record. SetPluginId comes
 * before the run, GetParamJson adds this client's id, and RequstResult lets ReadInfo build the
 * record that GetPluginInfo returns. A failed reply leaves the earlier record in place.
 */
#include "shell/plugin/request/ZVGetOnePlugin.h"

#include "common/network/http/LogRedaction.h"
#include "common/network/request/JsonText.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace Plugin {
namespace request {

using core::plugin::PluginInfo;
using core::plugin::PluginInfoPtr;

namespace {

// A key the item lacks gives empty text.
QString TextOf(const QVariantMap &item, const char *key)
{
    return item.value(QLatin1String(key)).toString();
}

// A missing or non-numeric value gives 0, which the flags in ReadInfo take as false.
int IntOf(const QVariantMap &item, const char *key)
{
    return item.value(QLatin1String(key)).toInt();
}

} // namespace

ZVGetOnePlugin::ZVGetOnePlugin(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVGetOnePlugin::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.item.getone");
}

QByteArray ZVGetOnePlugin::GetParamJson() const
{
    const QString clientId = utils::HubnestHelp::Instance()->GetUUID();
    // The client id goes in last, so a "%" sequence inside it is not taken for a place to fill.
    return QStringLiteral("{\"plugin_id\":%1, \"assistant_id\":\"%2\"}")
        .arg(m_nPluginId)
        .arg(network::request::JsonEscaped(clientId))
        .toUtf8();
}

QByteArray ZVGetOnePlugin::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZVGetOnePlugin::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_item_getone_response"),
                                 tr("获取插件基础信息接口调用失败，错误码%1"), tr("获取插件信息失败，请稍后再试！")};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    // An answer without plugin_item still yields a record, with empty texts and zero ids, and
    // counts as success.
    m_pPluginInfo = ReadInfo(response.value(QStringLiteral("plugin_item")).toMap());
    return true;
}

void ZVGetOnePlugin::SetPluginId(int pluginId)
{
    m_nPluginId = pluginId;
}

PluginInfoPtr ZVGetOnePlugin::GetPluginInfo() const
{
    return m_pPluginInfo;
}

PluginInfoPtr ZVGetOnePlugin::ReadInfo(const QVariantMap &item)
{
    PluginInfoPtr info(new PluginInfo);
    info->id = IntOf(item, "id");
    info->sort_index = IntOf(item, "sort_index");
    info->category_id = IntOf(item, "category_id");
    info->name = TextOf(item, "name");
    info->icon_url = TextOf(item, "icon_url");
    info->sp_nick = TextOf(item, "sp_nick");
    // Any dev_type other than 0 means a web plug-in; a missing one reads as 0 and means native.
    info->dev_type = IntOf(item, "dev_type") != 0 ? PluginInfo::WebPlugin : PluginInfo::NativePlugin;
    // The comparison is exact: "Normal" or a missing value gives OtherShow.
    info->show_type = TextOf(item, "show_type") == QLatin1String("normal") ? PluginInfo::NormalShow
                                                                           : PluginInfo::OtherShow;
    info->nplogin_flag = IntOf(item, "nplogin_flag") != 0;
    info->download_url = TextOf(item, "download_url");
    info->call_back_url = TextOf(item, "call_back_url");
    info->app_key = TextOf(item, "app_key");
    info->app_secret_key = TextOf(item, "app_secret_key");
    // Registers the secret with the log redaction before the record leaves this method, so keep it
    // ahead of any use of the record.
    network::http::RememberSecretForLog(info->app_secret_key);
    info->plugin_version = TextOf(item, "plugin_version");
    // The description arrives percent-encoded. The bytes are decoded first and read as UTF-8
    // afterwards, since one character can span several escapes: "%E4%BD%A0" is three bytes but the
    // single character 你.
    info->describe = QString::fromUtf8(QByteArray::fromPercentEncoding(TextOf(item, "describe").toUtf8()));
    info->server_code = TextOf(item, "server_code");
    return info;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
