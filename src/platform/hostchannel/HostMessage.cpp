/*
 * Builds the channel's messages, turns them into frames and reads them back, with kTypeRules as
 * the one description of what a type must carry. A Make function stores its values as JSON in
 * m_fields, and Encode adds the type's name and the length prefix. Decode goes the other way: it
 * finds the rule by name, checks the members listed there and only then fills in the message. The
 * accessors check nothing themselves.
 */
#include "platform/hostchannel/HostMessage.h"

#include "platform/hostchannel/LocalFrame.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <initializer_list>

namespace Zentrova {
namespace hostchannel {

namespace {

const char kTypeKey[] = "type";
// The largest quint32, 2^32 - 1, which a double holds exactly; a whole number from 0 up to it
// passes the casts in ParentWindow, Window and CallId unchanged.
const double kMaxId = 4294967295.0;
const double kMaxPid = 4194304.0;

// One member a message must carry: a string, or an integer within [min, max].
struct MemberRule
{
    const char *key;
    bool isString;
    // Both bounds are inclusive. They are not looked at for a string, so string rules give 0, 0.
    double min;
    double max;
};

struct TypeRule
{
    HostMessage::Type type;
    const char *name;
    std::initializer_list<MemberRule> members;
};

// Encode and Decode both search this table, so a new type needs a row here: without one Encode
// returns an empty array and Decode refuses the name. With an empty member list the name alone is
// enough.
const TypeRule kTypeRules[] = {
    {HostMessage::Hello, "Hello", {{"pid", false, 1, kMaxPid}, {"parent", false, 0, kMaxId}}},
    {HostMessage::LoadResult, "LoadResult", {{"window", false, 0, kMaxId}, {"result", false, -1, 1}}},
    {HostMessage::Command, "Command", {{"id", false, 1, kMaxId}, {"text", true, 0, 0}, {"origin", true, 0, 0}}},
    {HostMessage::Secrets, "Secrets", {{"token", true, 0, 0}, {"appSecret", true, 0, 0}, {"startUrl", true, 0, 0}}},
    {HostMessage::Reply, "Reply", {{"id", false, 0, kMaxId}, {"text", true, 0, 0}}},
    {HostMessage::Geometry, "Geometry",
     {{"x", false, -32768, 32767}, {"y", false, -32768, 32767}, {"width", false, 0, 65535}, {"height", false, 0, 65535}}},
    {HostMessage::Reanchor, "Reanchor", {}},
    {HostMessage::Close, "Close", {}},
};

const TypeRule *RuleOf(HostMessage::Type type)
{
    for (const TypeRule &rule : kTypeRules)
        if (rule.type == type)
            return &rule;
    return nullptr;
}

const TypeRule *RuleNamed(const QString &name)
{
    for (const TypeRule &rule : kTypeRules)
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

// A missing member reads as an undefined value, neither string nor double, so it fails just like
// one of the wrong type. For "pid", 1 fits, 0 is below the minimum, and 1.5 fails because floor
// gives 1.
bool MemberFits(const QJsonObject &fields, const MemberRule &member)
{
    const QJsonValue value = fields.value(QLatin1String(member.key));
    if (member.isString)
        return value.isString();
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::floor(number) == number && number >= member.min && number <= member.max;
}

} // namespace

HostMessage::HostMessage(Type type, const QJsonObject &fields)
    : m_type(type)
    , m_fields(fields)
{
}

HostMessage HostMessage::MakeHello(qint64 pid, quint32 parentWindow)
{
    // QJsonValue has no constructor for unsigned integers, so a bare quint32 would be ambiguous; a
    // double takes any 32-bit id exactly.
    return HostMessage(Hello, {{"pid", double(pid)}, {"parent", double(parentWindow)}});
}

HostMessage HostMessage::MakeLoadResult(quint32 window, int result)
{
    return HostMessage(LoadResult, {{"window", double(window)}, {"result", result}});
}

HostMessage HostMessage::MakeCommand(quint32 callId, const QString &text, const QString &origin)
{
    return HostMessage(Command, {{"id", double(callId)}, {"text", text}, {"origin", origin}});
}

HostMessage HostMessage::MakeSecrets(const QString &token, const QString &appSecret, const QString &startUrl)
{
    return HostMessage(Secrets, {{"token", token}, {"appSecret", appSecret}, {"startUrl", startUrl}});
}

HostMessage HostMessage::MakeReply(quint32 callId, const QString &text)
{
    return HostMessage(Reply, {{"id", double(callId)}, {"text", text}});
}

// Values are not held against kTypeRules here: an x of 40000 would be encoded, and the receiver's
// Decode would refuse it as above 32767.
HostMessage HostMessage::MakeGeometry(const QRect &rect)
{
    return HostMessage(Geometry,
                       {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}});
}

HostMessage HostMessage::MakeReanchor()
{
    return HostMessage(Reanchor, QJsonObject());
}

HostMessage HostMessage::MakeClose()
{
    return HostMessage(Close, QJsonObject());
}

bool HostMessage::Decode(const QByteArray &payload, HostMessage &message)
{
    // Reset first, so that each early return leaves no values of an earlier message behind.
    message = HostMessage();
    if (payload.size() > kMaxHostFrame)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    if (!document.isObject())
        return false;
    QJsonObject fields = document.object();
    // A missing or non-string type reads as an empty string, which matches no name in the table.
    const TypeRule *rule = RuleNamed(fields.value(QLatin1String(kTypeKey)).toString());
    if (!rule)
        return false;
    for (const MemberRule &member : rule->members)
        if (!MemberFits(fields, member))
            return false;
    // The type now lives in m_type, and Encode puts the name back. Members the rule does not list
    // stay in the fields.
    fields.remove(QLatin1String(kTypeKey));
    message = HostMessage(rule->type, fields);
    return true;
}

// MakeReanchor() gives the 19-byte payload {"type":"Reanchor"}, so a frame of 23 bytes. An Invalid
// message has no rule and gives an empty array, which HostSocket::Send refuses.
QByteArray HostMessage::Encode() const
{
    const TypeRule *rule = RuleOf(m_type);
    if (!rule)
        return QByteArray();
    QJsonObject object = m_fields;
    object.insert(QLatin1String(kTypeKey), QLatin1String(rule->name));
    return LocalFrame::Encode(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Reads a double because toInt would return its default, 0, for ids above 2147483647. A member
// this type does not carry also reads as 0.
qint64 HostMessage::Number(const char *key) const
{
    return qint64(m_fields.value(QLatin1String(key)).toDouble());
}

QString HostMessage::String(const char *key) const
{
    return m_fields.value(QLatin1String(key)).toString();
}

qint64 HostMessage::Pid() const
{
    return Number("pid");
}

quint32 HostMessage::ParentWindow() const
{
    return quint32(Number("parent"));
}

quint32 HostMessage::Window() const
{
    return quint32(Number("window"));
}

int HostMessage::Result() const
{
    return int(Number("result"));
}

quint32 HostMessage::CallId() const
{
    return quint32(Number("id"));
}

QString HostMessage::Text() const
{
    return String("text");
}

QString HostMessage::Origin() const
{
    return String("origin");
}

QString HostMessage::Token() const
{
    return String("token");
}

QString HostMessage::AppSecret() const
{
    return String("appSecret");
}

QString HostMessage::StartUrl() const
{
    return String("startUrl");
}

QRect HostMessage::Rect() const
{
    return QRect(int(Number("x")), int(Number("y")), int(Number("width")), int(Number("height")));
}

} // namespace hostchannel
} // namespace Zentrova
