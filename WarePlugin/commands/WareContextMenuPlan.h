#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {

// One entry of the goods table's context menu: a command with its text (in
// the main window's translation context) and the data its slot reads, or a
// separator.
struct WareMenuEntry
{
    enum Command {
        Separator,
        Check,
        Uncheck,
        SelectAll,
        Delete,
        TemplateToNewWare,
        CopyWare,
        PasteWare,
        Upload,
        OpenWareUrl,
        CopyWareIds,
        Restore,
        NewWare,
        NewTemplate
    };

    Command command = Separator;
    const char *text = nullptr;
    QVariant data;
    bool enabled = true;

    bool operator==(const WareMenuEntry &other) const;
};

// What the goods table's context menu offers in a class: on a row the
// check and delete entries and those of the class, beside the rows only the
// new-goods and paste entries of templates and the local store. Pasting
// works once something was copied.
class WareContextMenuPlan
{
public:
    // rowClientId: the goods item under the cursor, handed to the new goods
    // made from a template.
    static QList<WareMenuEntry> Entries(WARE_CLASS classType, bool onRow, bool canPaste,
                                        const QString &rowClientId = QString());
};

} // namespace ware
} // namespace Zentrova
