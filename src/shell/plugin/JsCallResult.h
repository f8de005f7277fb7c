#pragma once

#include <QString>

namespace Zentrova {
namespace Plugin {

// The answer to one command of a web plug-in page.
struct JsCallResult
{
    QString method;
    int code = 0;
    // JSON text, inserted as it is; the JSON empty string until a handler sets it.
    QString value = QStringLiteral("\"\"");

    // {"method":…,"code":"<code>","value":<value>,"msg":…}, every text escaped.
    QString ToJson() const;
    // {"result":"<ToJson as text>"}: what the page's waiting call returns.
    QString ResultReply() const;
    // {"callback":"<name>(<ToJson as a JSON string literal>)"}: run in the page.
    QString CallbackReply(const QString &callbackName) const;

    // Whether name can only name a function (a dotted JavaScript identifier),
    // so that it is safe to put into a script.
    static bool IsCallbackName(const QString &name);
};

} // namespace Plugin
} // namespace Zentrova
