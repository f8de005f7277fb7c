#pragma once

#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace ware {

// The entries of the goods window's batch-edit menu, in their order: a batch
// edit of one field, a CSV import of a kind, or a separator.
class BatchEditMenu
{
public:
    struct Entry
    {
        QString text;
        // -1 when the entry is no batch edit.
        int batchEditType = -1;
        // The CSV import kind; 0 when the entry is no import.
        int importKind = 0;

        bool IsSeparator() const { return text.isEmpty(); }
    };

    // model: the merchant model of the user record; model 1 keeps no stock,
    // so its menu has no stock entries.
    static QList<Entry> Entries(int model);

    // Counts a batch edit at the service server; every batch edit starts with it.
    static void CountBatchEdit();
    // The message when no goods are checked.
    static QString NothingCheckedText();
};

} // namespace ware
} // namespace Zentrova
