#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QString>

namespace Zentrova {
namespace ware {

// What deleting the chosen goods of a class means: the question put to the
// merchant, the word for the goods, whether they leave the database for good,
// the class their counts move to and the progress texts of the deletion.
struct DeleteConfirmation
{
    QString question;
    // "模板" for templates, "商品" otherwise.
    QString word;
    bool forGood = false;
    // False for the search result: its goods are only asked about.
    bool deletes = true;
    // Where the counts of deleted goods go; -1: nowhere.
    WARE_CLASS targetClass = WARE_CLASS_NONE;
    // The progress format with the word filled in ("%v" and "%m" stay).
    QString progressFormat;

    // localOnly: false only for the online delete of goods waiting for sale.
    // Asking about templates also empties the recent-template list of the
    // shared state, whatever the answer will be: it is read again when next needed.
    static DeleteConfirmation Build(WARE_CLASS current, bool localOnly);

    QString ProgressLabel() const;
    // The line shown when the deletion has ended.
    QString SummaryText(bool cancelled, int processed, int successes, int failures) const;
    QString FinishedFormat() const;
};

} // namespace ware
} // namespace Zentrova
