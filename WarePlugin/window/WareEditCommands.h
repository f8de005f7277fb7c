#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/commands/NewWareMenu.h"
#include "WarePlugin/window/WareWindowParts.h"

#include <QModelIndex>
#include <QObject>

class QMenu;

namespace Zentrova {
namespace ware {

class WareEditDialogs;

// The goods window's editing commands: new goods, blank, as a template or
// from one, the stored item's editor on a double click, the batch edits of
// the ticked goods, the advanced search and the settings page. Their
// dialogs are WareEditDialogs'; this fills the menus, asks about the
// editor's changes first and takes what the dialogs saved into the list.
class WareEditCommands : public QObject
{
    Q_OBJECT

public:
    // All of them are the window's and live as long as it does.
    WareEditCommands(const WareWindowParts &parts, WareEditDialogs *dialogs, QMenu *newWareMenu, QMenu *batchEditMenu);

    // Fill the menus as they show, their entries running the receiver's
    // slots of the same names.
    void FillNewWareMenu(QObject *receiver);
    void FillBatchEditMenu(QObject *receiver);

    void NewWare();
    void NewTemplate();
    // The template in the menu entry's data.
    void TemplateToNewWare(const QObject *from);
    void MoreTemplates();
    void ViewDoubleClicked(const QModelIndex &index);
    // The batch edit of the type on the ticked goods.
    void OpenBatchEdit(int editType);
    void AdvanceSearch();
    void Settings();

private:
    void OpenEditorForNew(const NewWareMenu::EditorRequest &request);
    // A new item joins the list when the selected tree item shows it, else
    // the tree switches to its class and selects it there.
    void PlaceNewWare(const WARE_LIST_STRUCT &row);

    WareWindowParts m_parts;
    WareEditDialogs *m_dialogs;
    QMenu *m_newWareMenu;
    QMenu *m_batchEditMenu;
};

} // namespace ware
} // namespace Zentrova
