#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace Zentrova {
namespace ware {

// The checked goods an export hands on: their client_ids in row order and
// the set of their marketplace categories.
struct WareExportSelection
{
    QStringList clientIds;
    QSet<qint64> cids;

    static WareExportSelection Of(const QList<WARE_LIST_STRUCT> &checkedRows);
    // The book and audio-video export leaves each client_id in the log "ware"
    // at error level, so a failed export can be traced to its goods.
    void LogClientIds() const;
    // The export's online-only option is offered for online goods: the
    // classes on sale and waiting for sale.
    static bool OnlineFlag(WARE_CLASS current);
    // The message when no goods are checked.
    static QString NothingCheckedText();
};

} // namespace ware
} // namespace Zentrova
