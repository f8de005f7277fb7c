#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/commands/DeleteConfirmation.h"
#include "WarePlugin/window/WareWindowParts.h"

#include <QModelIndexList>
#include <QObject>
#include <QStringList>

namespace Zentrova {
namespace ware {

// The goods list's commands on its rows: restoring from the recycle bin,
// copying goods and pasting them as new ones, copying their ids to the
// clipboard, and deleting them, locally or online. What they do to the
// goods is decided by WareRestore, WarePaste and WareDeleteFlow; this takes
// the rows in and out of the list and moves the class tree's counts.
class WareRowCommands : public QObject
{
    Q_OBJECT

public:
    explicit WareRowCommands(const WareWindowParts &parts);

    // Whether goods were copied, so that a paste has something to paste.
    bool HasCopied() const;

    void RestoreWare();
    void CopyWare();
    void CopyWareIdsToClipboard();
    void PasteWare();
    // The selected goods; the entry's data tells a local delete (true) from
    // the online delete of goods waiting for sale (false).
    void MenuDeleteWare(const QObject *from);
    // The ticked goods, locally.
    void DeleteLocalWare();

    // The question, word, progress format, target class and whether the
    // goods go for good, by the tree's current class.
    DeleteConfirmation BuildDeleteConfirmation(bool localOnly) const;
    // Deletes the rows with a progress window and its summary, the rows and
    // the class counts following.
    void DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation, bool localOnly);

private:
    QModelIndexList SelectedRows() const;
    void AddPastedRow(const WARE_LIST_STRUCT &row, WARE_CLASS classType);
    void AskAndDelete(const QList<WARE_LIST_STRUCT> &rows, bool localOnly);

    WareWindowParts m_parts;
    QStringList m_copiedClientIds;
};

} // namespace ware
} // namespace Zentrova
