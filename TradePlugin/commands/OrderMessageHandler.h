#pragma once

#include <QCoreApplication>
#include <QList>
#include <QVariant>

namespace Zentrova {
namespace trade {

struct OrderMessage;

// A state an order message stored, for the order list to follow.
struct OrderStateChange
{
    qint64 orderId = 0;
    int state = 0;
};

// Order messages applied to the order database: a cancel or a lock sets the
// order's state, unless the order already waits for the buyer's receipt.
// A message whose store failed stays unhandled in the message database, to
// be applied when the order view is next built.
class OrderMessageHandler
{
    Q_DECLARE_TR_FUNCTIONS(OrderMessageHandler)

public:
    // A pushed list: every cancel or lock stored is marked handled and
    // reported; other messages are left alone.
    static QList<OrderStateChange> ApplyPushed(const QVariant &list);
    // The stored unhandled order messages: those applied, and those that can
    // change nothing, are marked handled.
    static void ApplyStored();

private:
    static bool Store(const OrderMessage &message);
    static void Log(const OrderMessage &message);
};

} // namespace trade
} // namespace Zentrova
