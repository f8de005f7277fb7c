#pragma once

#include "TradePlugin/shipping/SORTING_CENTER_INFO.h"

#include <QList>

namespace Zentrova {
namespace trade {

// The user's SortingCenterInfo.ini (GetSortingCenterIniPath): the array
// SortingCenterInfo in QSettings' layout ("1\City=…", "size=…"), UTF-8.

// Reads at most this many entries: the file comes from outside, and its size
// key could announce billions.
constexpr int kMaxSortingCenters = 1000;

// The entries 1..size, each value as text; empty when path is empty or the
// file is missing. Entries past kMaxSortingCenters are logged and ignored.
QList<SORTING_CENTER_INFO> ReadSortingCenterInfo(const QString &path);
// Writes the entries in order and size; entries past them from an earlier,
// longer save stay, unread. False when the file did not take it.
bool WriteSortingCenterInfo(const QString &path, const QList<SORTING_CENTER_INFO> &centers);
// The message that refuses a save of centers, empty when they may be saved:
// every entry needs its centre and address (after trimming), and no centre
// may come twice (trimmed, case-sensitive).
QString SortingCenterFault(const QList<SORTING_CENTER_INFO> &centers);

} // namespace trade
} // namespace Zentrova
