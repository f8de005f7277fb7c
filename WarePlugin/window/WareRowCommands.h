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

public slots:
    void OnMenuRestoreWare();
    void OnMenuCopyWare();
    void OnMenuCopyWareIdToClipboard();
    void OnMenuPasteWare();
    // The entry's data tells a local delete (true) from the online delete of
    // goods waiting for sale (false).
    void OnMenuDeleteWare();
    // The ticked goods, locally.
    void OnDeleteLocalWare();

private:
    QModelIndexList SelectedRows() const;
    void AddPastedRow(const WARE_LIST_STRUCT &row, WARE_CLASS classType);
    void AskAndDelete(const QList<WARE_LIST_STRUCT> &rows, bool localOnly);
    void DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation, bool localOnly);

    WareWindowParts m_parts;
    QStringList m_copiedClientIds;
};

} // namespace ware
} // namespace Zentrova
