/*
 * Looks up the fixed text of a reply code in a table.
 */
#include "shell/plugin/JsCallErrInfo.h"

namespace Zentrova {
namespace Plugin {

QString JsCallErrInfo::Message(int code)
{
    // The pages compare these texts, spelling included.
    static const char *const kMessages[] = {
        "other reasons",
        "excute method success",
        "method is not exist",
        "json is not invalid",
        "without this filed:params",
        "without this field:method",
        "without this field:callback",
        "Parameter can not be empty",
        "pointer is null",
        "no version field",
        "version is empty",
        "no url field",
        "url is empty",
        "url is not invalid",
        "user_not choose file path",
        "download failed",
        "user cancel download",
        "no appkey field",
        "no appsecret field",
        "appkey invalid",
        "appsecret invalid",
    };
    // The codes start at -1, so OtherReason is entry 0, Success entry 1 and AppSecretInvalid, 19,
    // the last entry, 20.
    const int index = code - OtherReason;
    if (index < 0 || index >= int(sizeof(kMessages) / sizeof(kMessages[0])))
        return QString();
    return QLatin1String(kMessages[index]);
}

} // namespace Plugin
} // namespace Zentrova
