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
class WareTransferCommands;

// The goods window's editing commands: new goods, blank, as a template or
// from one, the stored item's editor on a double click, the batch edits of
// the ticked goods, the advanced search and the settings page. Their
// dialogs are WareEditDialogs'; this fills the menus, asks about the
// editor's changes first and takes what the dialogs saved into the list.
class WareEditCommands : public QObject
{
    Q_OBJECT

public:
    // All of them are the window's and live as long as it does; the batch
    // edit menu's import entries run the transfer's imports.
    WareEditCommands(const WareWindowParts &parts, WareEditDialogs *dialogs, WareTransferCommands *transfer,
                     QMenu *newWareMenu, QMenu *batchEditMenu);

public slots:
    // Fill the menus as they show.
    void OnShowNewWareMenu();
    void OnShowBatchEditMenu();

    void OnNewWareBtnClk();
    void OnMenuNewWareTemplate();
    // The template in the menu entry's data.
    void OnTemplateToNewWare();
    void OnMenuMoreTemplate();
    void OnViewDoubleClicked(QModelIndex index);
    void OnBatchEditClicked();
    void OnBatchEditTitle();
    void OnBatchEditAd();
    void OnBatchEditPackingList();
    void OnBatchEditService();
    void OnBatchEditShopCategory();
    void OnBatchEditQxPrice();
    void OnBatchEditMarketPrice();
    void OnBatchEditCostPrice();
    void OnBatchEditStock();
    void OnBatchEditDescription();
    void OnBatchEditSize();
    void OnAdvaceSearchBtnClicked();
    void OnSettingsBtnClicked();

private:
    void OpenEditorForNew(const NewWareMenu::EditorRequest &request);
    // A new item joins the list when the selected tree item shows it, else
    // the tree switches to its class and selects it there.
    void PlaceNewWare(const WARE_LIST_STRUCT &row);
    void OpenBatchEdit(int editType);

    WareWindowParts m_parts;
    WareEditDialogs *m_dialogs;
    WareTransferCommands *m_transfer;
    QMenu *m_newWareMenu;
    QMenu *m_batchEditMenu;
};

} // namespace ware
} // namespace Zentrova
