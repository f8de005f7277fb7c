#pragma once

#include <QDateTime>
#include <QList>

namespace Zentrova {
namespace trade {

// What one manual download fetches: the orders of these ids, or, without
// ids, the orders of the states in the mask within start to end.
struct DOWNLOAD_ORDER_PARAM
{
    QList<qint64> ids;
    // Bits of ZekSearchOrder::StateBit.
    int stateMask = 1;
    QDateTime start;
    QDateTime end;

    // The end not before the start and at most one calendar month after it.
    bool IsRangeValid() const;
};

} // namespace trade
} // namespace Zentrova
