/*
 * Renders the answer to a command as JSON text and wraps it either as a direct result or as a
 * script that calls a function of the page.
 */
#include "shell/plugin/JsCallResult.h"

#include "common/network/request/JsonObjectText.h"
#include "common/network/request/JsonScalarText.h"
#include "shell/plugin/JsCallErrInfo.h"

#include <QRegularExpression>

namespace Zentrova {
namespace Plugin {

using network::request::JsonObjectText;
using network::request::JsonStringText;

QString JsCallResult::ToJson() const
{
    return JsonObjectText()
        .Add(QStringLiteral("method"), method)
        .Add(QStringLiteral("code"), QString::number(code))
        .AddRaw(QStringLiteral("value"), value)
        .Add(QStringLiteral("msg"), JsCallErrInfo::Message(code))
        .Text();
}

QString JsCallResult::ResultReply() const
{
    return JsonObjectText().Add(QStringLiteral("result"), ToJson()).Text();
}

QString JsCallResult::CallbackReply(const QString &callbackName) const
{
    // The answer is escaped here as a string literal of the script, and the script once more by
    // Add. callbackName goes in as it stands, so IsCallbackName has to accept it first.
    const QString script = callbackName + QLatin1Char('(') + JsonStringText(ToJson()) + QLatin1Char(')');
    return JsonObjectText().Add(QStringLiteral("callback"), script).Text();
}

bool JsCallResult::IsCallbackName(const QString &name)
{
    // Takes "app.onDone" and "$cb"; refuses "a..b", "1a" and "f(x)".
    static const QRegularExpression kName(
        QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*$"));
    return name.size() <= 256 && kName.match(name).hasMatch();
}

} // namespace Plugin
} // namespace Zentrova
