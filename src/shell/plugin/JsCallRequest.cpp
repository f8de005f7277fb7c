/*
 * Turns a page's JSON text into a request and checks its members in a fixed order, stopping at the
 * first fault. Parse turns away text that is no JSON object and leaves the rest to ReadMembers,
 * whose return value becomes the request's code. Members read before the fault stay filled, so
 * code has to be looked at before the others are used.
 */
#include "shell/plugin/JsCallRequest.h"

#include "common/utils/QxJsonParser.h"
#include "shell/plugin/JsCallErrInfo.h"

#include <QVariantMap>

namespace Zentrova {
namespace Plugin {

namespace {

// The members in the order their absence is reported; an empty value of the
// last three is a fault of its own.
struct RequiredMember
{
    const char *name;
    int missing;
    int empty;
};

const RequiredMember kRequiredMembers[] = {
    {"version", JsCallErrInfo::NoVersion, JsCallErrInfo::EmptyVersion},
    {"appkey", JsCallErrInfo::NoAppKey, JsCallErrInfo::AppKeyInvalid},
    {"appsecret", JsCallErrInfo::NoAppSecret, JsCallErrInfo::AppSecretInvalid},
};

int ReadMembers(const QVariantMap &root, JsCallRequest &request)
{
    const QLatin1String method("method");
    const QLatin1String params("params");
    if (!root.contains(method))
        return JsCallErrInfo::NoMethod;
    request.method = root.value(method).toString();
    // A missing params and one that is not an object, such as a string, both end here; an empty
    // object passes.
    if (root.value(params).type() != QVariant::Map)
        return JsCallErrInfo::NoParams;
    for (const RequiredMember &member : kRequiredMembers) {
        const QLatin1String name(member.name);
        if (!root.contains(name))
            return member.missing;
        // An object has no text form and counts as empty, while the number 0 becomes "0" and
        // passes.
        if (root.value(name).toString().isEmpty())
            return member.empty;
    }
    request.version = root.value(QLatin1String("version")).toString();
    request.appkey = root.value(QLatin1String("appkey")).toString();
    request.appsecret = root.value(QLatin1String("appsecret")).toString();
    const QVariantMap values = root.value(params).toMap();
    // A nested object as a value becomes an empty text, but its key stays in params.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        request.params.insert(it.key(), it.value().toString());
    return JsCallErrInfo::Success;
}

} // namespace

JsCallRequest JsCallRequest::Parse(const QString &text)
{
    JsCallRequest request;
    QByteArray json = text.toUtf8();
    QVariant root;
    utils::QxJsonParser parser;
    if (json.isEmpty() || !parser.Parse(json, root, true) || root.type() != QVariant::Map) {
        request.code = JsCallErrInfo::JsonInvalid;
        return request;
    }
    request.code = ReadMembers(root.toMap(), request);
    return request;
}

} // namespace Plugin
} // namespace Zentrova
