#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// What an order message says: the marketplace cancelled (type 2) or locked
// (type 3) an order. Read from a pushed list's element or from the detail
// text the message database kept; both are outside input and read without
// trust: a text that is no JSON object, or a message of another category,
// is refused.
struct OrderMessage
{
    quint64 id = 0;
    qint16 type = 0;
    // 3 for a cancel, 11 for a lock, kNoState for any other type.
    int state = -1;
    qint64 orderId = 0;
    QString category;
    QString item;
    QString extend1;
    QString extend2;
    QDateTime time;
};

class OrderMessageReader
{
public:
    static constexpr int kNoState = -1;

    // An element with "form" and "content" JSON texts of the category "qx_order".
    static bool ReadPushed(const QVariant &element, OrderMessage &message);
    // A stored message's detail text: type, extend1 and extend2.
    static bool ReadDetail(const QString &detail, OrderMessage &message);
    static int StateOf(int type);
};

} // namespace trade
} // namespace Zentrova
