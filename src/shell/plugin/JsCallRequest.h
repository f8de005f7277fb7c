#pragma once

#include <QMap>
#include <QString>

namespace Zentrova {
namespace Plugin {

// A web plug-in page's command as the shell reads it: a JSON object with
// "method", "params" (every value taken as text), "version", "appkey" and
// "appsecret".
struct JsCallRequest
{
    QString method;
    QMap<QString, QString> params;
    QString version;
    QString appsecret;
    QString appkey;
    // 0 when the text held every member; else the first one's code (JsCallErrInfo).
    int code = 0;

    static JsCallRequest Parse(const QString &text);
};

} // namespace Plugin
} // namespace Zentrova
