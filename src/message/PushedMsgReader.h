#pragma once

#include "database/entity/MsgDataEntity.h"
#include "database/entity/ServiceNoMsgEntity.h"

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace message {

class PushedElement;

// Reads the elements of a pushed message list into message records. An
// element's "form" and "content" are JSON objects written as strings; what
// the keys mean is the server's, read here without checks beyond the
// conversions each field needs.
class PushedMsgReader
{
public:
    using MsgDataEntityPtr = utils::entity::MsgDataEntityPtr;
    using ServiceNoMsgEntityPtr = utils::entity::ServiceNoMsgEntityPtr;

    // "cmd" 130001 to 139999: a message of a service number.
    static bool IsServiceNoMsg(const QVariant &element);
    static bool IsServiceNoMsg(const QVariantMap &fields);
    // Both objects, empty where the element lacks the key; false when a
    // present one is no JSON text.
    static bool ReadFormAndContent(const QVariant &element, QVariantMap &form, QVariantMap &content);
    // A service-number message of chat type 1; false for anything else.
    static bool ReadServiceNoMsg(const QVariant &element, ServiceNoMsgEntityPtr &msg);
    // The lower-cased form "platform"; a message is for us when it is "pc" or "all".
    static QString Platform(const QVariantMap &form);
    static QString Platform(const PushedElement &element);
    static bool IsForThisClient(const QString &platform);
    // A system (type 1) or service (type 2) message; other types get no time.
    static MsgDataEntityPtr ReadMsgData(const QVariant &element, const QVariantMap &form, const QVariantMap &content);
    static MsgDataEntityPtr ReadMsgData(const PushedElement &element);
    // What a new-order message tells the plug-in windows: id, category, item,
    // title, content, time and extend1, every text escaped as JSON.
    static QString OrderJson(const MsgDataEntityPtr &msg, const QVariantMap &content);
    static QString OrderJson(const MsgDataEntityPtr &msg, const PushedElement &element);
    // The content's "extend1", trimmed.
    static QString Extend1(const PushedElement &element);
    static QString TrimmedText(const QVariantMap &fields, const char *key);
    // A JSON object in text form; false when it is empty or no JSON.
    static bool ReadObject(const QString &text, QVariantMap &object);

private:
    // The same reading for a map and for a value parsed in place.
    template <class Object>
    static MsgDataEntityPtr MsgDataOf(const QVariantMap &fields, const Object &form, const Object &content);
    template <class Object>
    static QString OrderJsonOf(const MsgDataEntityPtr &msg, const Object &content);
};

} // namespace message
} // namespace Zentrova
