/*
 * Reads an order message out of a pushed element or a stored detail text and derives the order
 * state it asks for. Both readers share ReadContent; the pushed one also checks the category and
 * fills in the id, item and time, which the stored one leaves to its caller.
 */
#include "TradePlugin/commands/OrderMessageReader.h"

#include "message/PushedMsgReader.h"

namespace Zentrova {
namespace trade {

namespace {

const char kOrderCategory[] = "qx_order";
// Message types and order states are separate number ranges: type 2 gives state 3, while type 3
// gives state 11.
const int kCancelType = 2;
const int kLockType = 3;
const int kCancelledState = 3;
const int kLockedState = 11;

// The keys a pushed content and a stored detail share.
void ReadContent(const QVariantMap &content, OrderMessage &message)
{
    // A missing or non-numeric type becomes 0, which StateOf maps to kNoState.
    message.type = qint16(content.value(QStringLiteral("type")).toInt());
    message.state = OrderMessageReader::StateOf(message.type);
    message.extend1 = message::PushedMsgReader::TrimmedText(content, "extend1");
    // The order id travels in extend1; a text that is not a number gives order id 0.
    message.orderId = message.extend1.toLongLong();
    message.extend2 = content.value(QStringLiteral("extend2")).toString();
}

} // namespace

bool OrderMessageReader::ReadPushed(const QVariant &element, OrderMessage &message)
{
    QVariantMap form;
    QVariantMap content;
    if (!message::PushedMsgReader::ReadFormAndContent(element, form, content)
        || form.value(QStringLiteral("category")).toString() != QLatin1String(kOrderCategory))
        return false;
    // Clears what a reused message still holds, but only after the checks, so a refused element
    // leaves it unchanged.
    message = OrderMessage();
    message.category = QLatin1String(kOrderCategory);
    message.item = form.value(QStringLiteral("item")).toString();
    message.id = content.value(QStringLiteral("id")).toULongLong();
    // The last field is milliseconds. A time in another form gives an invalid QDateTime, and the
    // message is still accepted.
    message.time = QDateTime::fromString(message::PushedMsgReader::TrimmedText(content, "time"),
                                         QStringLiteral("yyyy-MM-dd hh:mm:ss z"));
    ReadContent(content, message);
    return true;
}

// Leaves id, category, item and time as the caller set them; on failure the whole message is
// unchanged.
bool OrderMessageReader::ReadDetail(const QString &detail, OrderMessage &message)
{
    QVariantMap content;
    if (!message::PushedMsgReader::ReadObject(detail, content))
        return false;
    ReadContent(content, message);
    return true;
}

int OrderMessageReader::StateOf(int type)
{
    if (type == kCancelType)
        return kCancelledState;
    if (type == kLockType)
        return kLockedState;
    return kNoState;
}

} // namespace trade
} // namespace Zentrova
