#pragma once

#include "TradePlugin/templatefiles/SlipFieldCatalogue.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

// The slip template editor's records against the slip template store,
// without widgets: what the canvas loads for a group of the shown template,
// what saving writes, new templates and paper sizes. A name the store no
// longer holds is written nowhere, so no other template is touched.
class SlipTemplateRecords
{
    Q_DECLARE_TR_FUNCTIONS(SlipTemplateRecords)

public:
    // How the editor shows a loaded record.
    enum class Role {
        // A catalogue field: shown as its record says, its tree row checked likewise.
        Field,
        // A field the catalogue does not list in its group: drawn and saved as loaded.
        Unsupported,
        // A free text, without tree row.
        FreeText,
        // A stand-in for a field the template lacks: hidden, its row unchecked.
        Missing
    };

    struct LoadedItem
    {
        TEMPLATE_ITEM_INFO record;
        Role role = Role::Field;
    };

    enum class SaveResult {
        Saved,
        // The store holds no template of the name: nothing is written.
        NoRecord,
        // The file could not be written.
        NotWritten
    };

    // The records of one group of the named template in their order, then
    // the stand-ins for the fields it lacks; an unsupported field is logged.
    static QList<LoadedItem> LoadGroupItems(const QString &templateName, const QString &group);
    // The message about a field the template's group cannot hold.
    static QString UnsupportedText(const QString &templateName, const QString &itemText);
    // The canvas's records by group saved over the named template, which keeps
    // its paper; deleted free texts are left out, hidden fields kept.
    static SaveResult SaveTemplate(const QString &templateName, const SlipFieldCatalogue::GroupRecords &groups);
    // A new template with the default layout, added to the store and written;
    // false when its file was not written.
    static bool CreateNewTemplate(const QString &name, float widthMm, float heightMm);
    // The paper of the loaded template in memory only; false without one.
    static bool ChangeTemplateSize(const QString &name, float widthMm, float heightMm);
    static QString MissingTemplateText(const QString &name);

private:
    static Role RoleOf(const QString &group, const TEMPLATE_ITEM_INFO &record);
    static bool HasType(const QList<TEMPLATE_ITEM_INFO> &records, const QString &type);
};

} // namespace trade
} // namespace Zentrova
