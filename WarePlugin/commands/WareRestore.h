#pragma once

#include "WarePlugin/core/WareKey.h"

#include <QList>
#include <QStringList>

namespace Zentrova {
namespace ware {

// Puts goods of the recycle bin back into the local store.
class WareRestore
{
public:
    // One item after the other; the client ids of those the database took
    // back, in order. A refused item stays in the recycle bin.
    static QStringList Restore(const QList<WareKey> &wares);
};

} // namespace ware
} // namespace Zentrova
