/*
 * Asks for the rating summary of one service and keeps it as a freshly built record. The service
 * id must be set before the run; RequstResult checks the reply through ReadResponse and replaces
 * the stored record only at the end of a successful run.
 */
#include "shell/plugin/request/ZVPluginEvaluationGet.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVPluginEvaluationGet::ZVPluginEvaluationGet(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVPluginEvaluationGet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.item.evaluation.get");
}

QByteArray ZVPluginEvaluationGet::GetParamJson() const
{
    // These three fields are the ones RequstResult copies into the summary, so the two lists must
    // change together.
    return network::request::JsonObjectText()
        .Add(QStringLiteral("server_id"), m_serverId)
        .Add(QStringLiteral("fields"), "score,can_evaluation,use_count")
        .Utf8();
}

QByteArray ZVPluginEvaluationGet::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool ZVPluginEvaluationGet::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    // The placeholder is added outside tr, so one translation serves both the text with a code and
    // the one without.
    const QString stem = tr("获取插件评论信息失败，请稍后再试！");
    const PluginReplyTexts texts{QStringLiteral("plugin_item_evaluation_getone_response"),
                                 stem + QStringLiteral(" (%1)"), stem};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    // A response without this member gives an empty map: the summary then says false, an empty
    // score and 0 uses, and the run still returns true.
    const QVariantMap item = response.value(QStringLiteral("plugin_item_evaluation")).toMap();
    PluginEvaluationInfoPtr info(new PluginEvaluationInfo);
    info->canEvaluation = item.value(QStringLiteral("can_evaluation")).toBool();
    info->score = item.value(QStringLiteral("score")).toString();
    info->useCount = item.value(QStringLiteral("use_count")).toInt();
    m_result = info;
    return true;
}

void ZVPluginEvaluationGet::SetServerId(const QString &serverId)
{
    // Stored whole; unlike ZVPluginEvaluationAdd::SetServerId, nothing is cut off before a dash.
    m_serverId = serverId;
}

PluginEvaluationInfoPtr ZVPluginEvaluationGet::GetResult() const
{
    return m_result;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
