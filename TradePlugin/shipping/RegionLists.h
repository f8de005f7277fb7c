#pragma once

#include "TradePlugin/request/FourLevelAddress.h"

#include <QList>

namespace Zentrova {
namespace trade {

// What the address editor's region boxes ask of the lists they show.

// The areaId of the first region named name; -1 when there is none.
int FindAreaId(const QList<FourLevelAddress> &regions, const QString &name);
// Whether received belongs to the region now chosen one level up: the
// parent its first entry names is found in parents under parentName. An
// answer for a region the user has left since is thereby told apart.
bool IsListOfCurrentParent(const QList<FourLevelAddress> &received, const QList<FourLevelAddress> &parents,
                           const QString &parentName);

} // namespace trade
} // namespace Zentrova
