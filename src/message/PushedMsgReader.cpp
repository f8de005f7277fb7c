/*
 * Turns the elements of a pushed list into message records and into the JSON text for plug-in
 * windows. An element arrives either as a QVariant, whose two inner texts ReadFormAndContent
 * parses into maps, or as a PushedElement that has already been read; the MemberOf overloads hide
 * the difference, so the same templates serve both. Service-number messages go their own way
 * through ReadServiceNoMsg, which parses a third text nested in the content. The functions keep
 * nothing between calls, so the caller passes the parsed objects from step to step.
 */
#include "message/PushedMsgReader.h"

#include "message/PushedElement.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/QxJsonParser.h"

#include <QDateTime>

namespace Zentrova {
namespace message {

namespace {

const qint64 kFirstServiceNoCmd = 130001;
const qint64 kLastServiceNoCmd = 139999;

// A member's name for both kinds of object a message is read from: a map
// looks it up as a QString, a parsed value by its bytes.
struct Key
{
    const char *name;
    QString text;
};

// Built once, so a map look-up makes no new QString per message. The two spellings of an entry
// must agree, or the two MemberOf overloads would read different members.
const Key kId{"id", QStringLiteral("id")};
const Key kType{"type", QStringLiteral("type")};
const Key kCategory{"category", QStringLiteral("category")};
const Key kItem{"item", QStringLiteral("item")};
const Key kPlatform{"platform", QStringLiteral("platform")};
const Key kTime{"time", QStringLiteral("time")};
const Key kTimestamp{"timestamp", QStringLiteral("timestamp")};
const Key kTitle{"title", QStringLiteral("title")};
const Key kContent{"content", QStringLiteral("content")};
const Key kExtend1{"extend1", QStringLiteral("extend1")};

QVariant MemberOf(const QVariantMap &object, const Key &key)
{
    return object.value(key.text);
}

QVariant MemberOf(const PushedElement::Value &object, const Key &key)
{
    return object.Member(key.name).ToVariant();
}

template <class Object>
QString TrimmedMember(const Object &object, const Key &key)
{
    return MemberOf(object, key).toString().trimmed();
}

// Lower-cases but does not trim: "PC" becomes "pc" and matches in IsForThisClient, while " pc"
// keeps its space and does not.
template <class Object>
QString PlatformOf(const Object &form)
{
    return MemberOf(form, kPlatform).toString().toLower();
}

// A key the element lacks leaves its object empty.
bool ReadMember(const QVariantMap &element, const char *key, QVariantMap &object)
{
    const QString name = QLatin1String(key);
    if (!element.contains(name))
        return true;
    // A key that is present with an empty text fails here, because ReadObject refuses empty text;
    // only an absent key may go without an object.
    return PushedMsgReader::ReadObject(element.value(name).toString(), object);
}

// count decimal digits of text from position at; -1 when one is missing.
int Digits(const QString &text, int at, int count)
{
    // Checked first so that text.at below stays within the text, even for an empty string.
    if (text.size() < at + count)
        return -1;
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool HasAt(const QString &text, int at, char c)
{
    return text.size() > at && text.at(at) == QLatin1Char(c);
}

// "yyyy-MM-dd hh:mm:ss", then fractionSeparator and the milliseconds in one to
// three digits; a date alone where the fraction is optional. Read by hand:
// Qt's date-time parse looks the local zone up at every step, and each
// look-up reads the zone file again.
QDateTime ReadTime(const QString &text, char fractionSeparator, bool fractionRequired)
{
    const QDate date(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
    if (!date.isValid() || !HasAt(text, 4, '-') || !HasAt(text, 7, '-'))
        return QDateTime();
    // A bare date such as "2024-05-06" has 10 characters and becomes midnight local time, unless
    // the caller insists on a fraction.
    if (text.size() == 10)
        return fractionRequired ? QDateTime() : QDateTime(date, QTime(0, 0));
    // The 19 characters of date and time plus the separator come before the fraction: a text of 23
    // gives 3 digits, one of 19 gives -1, meaning no fraction. A length of 20, a separator with
    // nothing after it, gives 0 and is refused below.
    const int fraction = text.size() - 20;
    if (!HasAt(text, 10, ' ') || !HasAt(text, 13, ':') || !HasAt(text, 16, ':') || fraction > 3
        || (fraction < 1 && (fractionRequired || text.size() != 19))
        || (fraction >= 1 && !HasAt(text, 19, fractionSeparator)))
        return QDateTime();
    const int milliseconds = fraction >= 1 ? Digits(text, 20, fraction) : 0;
    // Digits gives -1 for anything but digits, which QTime rejects, so a bad hour, minute, second
    // or fraction ends in an invalid QDateTime.
    const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2), milliseconds);
    return time.isValid() && milliseconds >= 0 ? QDateTime(date, time) : QDateTime();
}

void FillServiceNoMsg(utils::entity::ServiceNoMsgEntity &msg, const QVariantMap &element, const QVariantMap &form,
                      const QVariantMap &content, const QVariantMap &inner)
{
    msg.SetCmd(element.value(QStringLiteral("cmd")).toULongLong());
    msg.SetServiceNoId(form.value(QStringLiteral("serviceno_id")).toULongLong());
    msg.SetSource(qint16(element.value(QStringLiteral("source")).toInt()));
    msg.SetId(content.value(QStringLiteral("id")).toULongLong());
    msg.SetPin(content.value(QStringLiteral("pin")).toString());
    msg.SetTitle(content.value(QStringLiteral("title")).toString());
    msg.SetExtend1(content.value(QStringLiteral("extend1")).toString());
    msg.SetExtend2(content.value(QStringLiteral("extend2")).toString());
    msg.SetType(qint16(content.value(QStringLiteral("type")).toInt()));
    msg.SetTime(ReadTime(PushedMsgReader::TrimmedText(content, "time"), ' ', false));
    msg.SetRecvTime(QDateTime::currentDateTime());
    msg.SetChatType(qint16(inner.value(QStringLiteral("chatType")).toInt()));
    msg.SetTextType(qint16(inner.value(QStringLiteral("textType")).toInt()));
    msg.SetMsgData(inner.value(QStringLiteral("msgData")).toString());
    msg.SetIsRead(false);
    msg.SetSendSuccess(false);
}

} // namespace

bool PushedMsgReader::IsServiceNoMsg(const QVariant &element)
{
    return IsServiceNoMsg(element.toMap());
}

bool PushedMsgReader::IsServiceNoMsg(const QVariantMap &fields)
{
    const qint64 cmd = fields.value(QStringLiteral("cmd")).toLongLong();
    // A missing or non-numeric cmd has become 0 and falls outside the range; both bounds lie
    // inside it, so 139999 passes and 140000 does not.
    return cmd >= kFirstServiceNoCmd && cmd <= kLastServiceNoCmd;
}

bool PushedMsgReader::ReadFormAndContent(const QVariant &element, QVariantMap &form, QVariantMap &content)
{
    // ReadMember leaves a map alone when its key is absent, so without clearing, a reused map
    // would keep the previous element's members.
    form.clear();
    content.clear();
    const QVariantMap fields = element.toMap();
    return ReadMember(fields, "form", form) && ReadMember(fields, "content", content);
}

// Leaves msg as it was whenever it returns false, since the record is created only after the last
// check.
bool PushedMsgReader::ReadServiceNoMsg(const QVariant &element, ServiceNoMsgEntityPtr &msg)
{
    QVariantMap form;
    QVariantMap content;
    QVariantMap inner;
    if (!ReadFormAndContent(element, form, content))
        return false;
    if (content.contains(QStringLiteral("msg_content"))
        && !ReadObject(content.value(QStringLiteral("msg_content")).toString(), inner))
        return false;
    // Without msg_content the inner map stays empty, chatType reads as 0 and this test refuses the
    // element.
    if (inner.value(QStringLiteral("chatType")).toInt() != 1)
        return false;
    msg.reset(new utils::entity::ServiceNoMsgEntity);
    FillServiceNoMsg(*msg, element.toMap(), form, content, inner);
    return true;
}

QString PushedMsgReader::Platform(const QVariantMap &form)
{
    return PlatformOf(form);
}

QString PushedMsgReader::Platform(const PushedElement &element)
{
    return PlatformOf(element.Form());
}

bool PushedMsgReader::IsForThisClient(const QString &platform)
{
    return platform == QLatin1String("pc") || platform == QLatin1String("all");
}

// Expects form and content from an earlier ReadFormAndContent on the same element; they are not
// parsed again here.
PushedMsgReader::MsgDataEntityPtr PushedMsgReader::ReadMsgData(const QVariant &element, const QVariantMap &form,
                                                               const QVariantMap &content)
{
    const QVariantMap fields = element.toMap();
    return MsgDataOf(fields, form, content);
}

// PushedElement::Read must have returned true before, as it is what fills Form and Content.
PushedMsgReader::MsgDataEntityPtr PushedMsgReader::ReadMsgData(const PushedElement &element)
{
    return MsgDataOf(element.Fields(), element.Form(), element.Content());
}

template <class Object>
PushedMsgReader::MsgDataEntityPtr PushedMsgReader::MsgDataOf(const QVariantMap &fields, const Object &form,
                                                             const Object &content)
{
    MsgDataEntityPtr msg(new utils::entity::MsgDataEntity);
    // Read ahead of the rest because it also decides below which time member and which format
    // apply.
    const qint16 type = qint16(MemberOf(form, kType).toInt());
    msg->SetId(MemberOf(content, kId).toULongLong());
    msg->SetSource(qint16(fields.value(QStringLiteral("source")).toInt()));
    msg->SetType(type);
    msg->SetCategory(MemberOf(form, kCategory).toString());
    msg->SetItem(MemberOf(form, kItem).toString());
    msg->SetPlatform(PlatformOf(form));
    msg->SetDetail(fields.value(QStringLiteral("content")).toString());
    msg->SetIsRead(false);
    // A system message must carry milliseconds after a space, so "2024-05-06 07:08:09" alone gives
    // an invalid time; a service message uses "timestamp", where a point and milliseconds may
    // follow or be left out.
    if (type == utils::entity::MsgBaseEntity::MSG_TYPE_SYSTEM)
        msg->SetTime(ReadTime(TrimmedMember(content, kTime), ' ', true));
    else if (type == utils::entity::MsgBaseEntity::MSG_TYPE_SERVICE_NO)
        msg->SetTime(ReadTime(TrimmedMember(content, kTimestamp), '.', false));
    return msg;
}

QString PushedMsgReader::OrderJson(const MsgDataEntityPtr &msg, const QVariantMap &content)
{
    return OrderJsonOf(msg, content);
}

QString PushedMsgReader::OrderJson(const MsgDataEntityPtr &msg, const PushedElement &element)
{
    return OrderJsonOf(msg, element.Content());
}

// Keys, order and shape are what the plug-in pages read; the texts go as
// proper JSON strings so that a quote in a title cannot break the object.
template <class Object>
QString PushedMsgReader::OrderJsonOf(const MsgDataEntityPtr &msg, const Object &content)
{
    // Id, category and item come from the record, the rest from the parsed content, because
    // MsgDataOf stores the content only as one raw text. So msg must be non-null and built from
    // the same element.
    return network::request::JsonObjectText()
        .Add(QStringLiteral("id"), msg->GetId())
        .Add(QStringLiteral("category"), msg->GetCategory())
        .Add(QStringLiteral("item"), msg->GetItem())
        .Add(QStringLiteral("title"), TrimmedMember(content, kTitle))
        .Add(QStringLiteral("content"), TrimmedMember(content, kContent))
        .Add(QStringLiteral("time"), TrimmedMember(content, kTime))
        .Add(QStringLiteral("extend1"), TrimmedMember(content, kExtend1))
        .Text();
}

QString PushedMsgReader::Extend1(const PushedElement &element)
{
    return TrimmedMember(element.Content(), kExtend1);
}

QString PushedMsgReader::TrimmedText(const QVariantMap &fields, const char *key)
{
    return fields.value(QLatin1String(key)).toString().trimmed();
}

// Writes object only on success, so a caller's map keeps its earlier members when the text is
// refused.
bool PushedMsgReader::ReadObject(const QString &text, QVariantMap &object)
{
    QByteArray bytes = text.toUtf8();
    QVariant parsed;
    utils::QxJsonParser parser;
    if (bytes.isEmpty() || !parser.Parse(bytes, parsed, true))
        return false;
    object = parsed.toMap();
    return true;
}

} // namespace message
} // namespace Zentrova
