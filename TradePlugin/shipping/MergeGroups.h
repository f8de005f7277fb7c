#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace trade {

// Orders that ship or print under one waybill: the same receiver for the
// user types 0 and 911, the same distribution centre for the others.

// Lower-case MD5 hex of the fields joined by 0x1F, hashed from their GB18030
// bytes: an 8-bit form without the codec turns every Chinese character into
// "?", and without the separator "王五1"+"3800000000" would equal
// "王五"+"13800000000".
QString MergeKey(const QStringList &fields);
QString MergeKeyOf(const ORDER_LIST_STRUCT &row, int userType);
// Row indexes grouped by key, groups in the order of their first row, each
// group in list order. An empty key is a key like any other.
QVector<QList<int>> BuildMergeGroups(const QList<ORDER_LIST_STRUCT> &rows, int userType);
// The rows that belong to groups of two or more.
int MergeCount(const QVector<QList<int>> &groups);

} // namespace trade
} // namespace Zentrova
