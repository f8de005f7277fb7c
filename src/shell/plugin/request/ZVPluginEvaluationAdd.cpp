/*
 * Sends one rating of a plug-in and keeps the evaluation id the server answers with. The setters
 * fill the fields that GetParamJson writes into the body, so they belong before the run.
 * RequstResult reports through both its return value and requestFinished, and these two agree on
 * each path.
 */
#include "shell/plugin/request/ZVPluginEvaluationAdd.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVPluginEvaluationAdd::ZVPluginEvaluationAdd(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray ZVPluginEvaluationAdd::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.item.evaluation.add");
}

QByteArray ZVPluginEvaluationAdd::GetParamJson() const
{
    // Base64 text is plain ASCII, so fromLatin1 loses nothing; "ok" becomes "b2s=". Quotes and
    // line breaks in the comment therefore never reach the JSON text.
    return network::request::JsonObjectText()
        .Add(QStringLiteral("server_id"), m_serverId)
        .Add(QStringLiteral("item_code"), m_itemCode)
        .Add(QStringLiteral("service_quality"), m_quality)
        .Add(QStringLiteral("service_attritude"), m_attitude)
        .Add(QStringLiteral("describe_correspond"), m_describeMatch)
        .Add(QStringLiteral("content"), QString::fromLatin1(m_content.toUtf8().toBase64()))
        .Utf8();
}

QByteArray ZVPluginEvaluationAdd::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

// A reply without its member is a failure, not a refusal.
bool ZVPluginEvaluationAdd::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariantMap response;
    // The order matters: GetResponseObject works on the json that CheckResultError was given to
    // fill. When either fails, m_evaluationId keeps the value of an earlier run.
    if (!CheckResultError(result, json)
        || !GetResponseObject(json, QStringLiteral("plugin_item_evaluation_add_response"), response)) {
        emit requestFinished(false);
        return false;
    }
    // A non-zero code sets the id to 0, which also wipes the id of an earlier accepted rating.
    // Listeners still get true, so a refusal shows only in GetEvaluationId.
    const bool accepted = response.value(QStringLiteral("code")).toInt() == 0;
    m_evaluationId = accepted ? response.value(QStringLiteral("evaluation_id")).toInt() : 0;
    emit requestFinished(true);
    return true;
}

void ZVPluginEvaluationAdd::SetServerId(const QString &serverCode)
{
    // Only the first dash counts: "A-12-3" gives "12-3", "A-" gives an empty id, and a code
    // without a dash is kept whole.
    const int dash = serverCode.indexOf(QLatin1Char('-'));
    m_serverId = dash < 0 ? serverCode : serverCode.mid(dash + 1);
}

QString ZVPluginEvaluationAdd::GetServerId() const
{
    return m_serverId;
}

void ZVPluginEvaluationAdd::SetItemCode(const QString &itemCode)
{
    m_itemCode = itemCode;
}

void ZVPluginEvaluationAdd::SetRatings(int quality, int attitude, int describeMatch)
{
    m_quality = quality;
    m_attitude = attitude;
    m_describeMatch = describeMatch;
}

void ZVPluginEvaluationAdd::SetContent(const QString &text)
{
    m_content = text;
}

int ZVPluginEvaluationAdd::GetEvaluationId() const
{
    return m_evaluationId;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
