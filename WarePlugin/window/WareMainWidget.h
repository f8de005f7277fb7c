#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/query/WARECLASSDATA.h"
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/window/WareMainWidgetForm.h"
#include "common/core/ui/PluginWidgetBase.h"

#include <QItemSelection>
#include <QMap>
#include <QModelIndex>
#include <QSet>

class QLabel;
class QMenu;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;

namespace Zentrova {
namespace ware {

class WareCategoryCommands;
class WareEditCommands;
class WareEditDialogs;
class WareEditerWidget;
class WareListLoader;
class WareOnlineCommands;
class WareRowCommands;
class WareSearch;
class WareTableViewModel;
class WareTransferCommands;

// The goods management the shell shows: a tool bar with its menus, the class
// tree, the search bar, tabs by upload state, the goods table with the editor
// of the selected item below it, and a status bar. The list follows the
// selected class, tab and search; single rows follow what the editor reports.
// What to list and offer is decided by the logic classes (WareListQuery,
// WareClassView, WareContextMenuPlan); the commands live in their groups
// (WareEditCommands, WareRowCommands, WareOnlineCommands,
// WareCategoryCommands, WareTransferCommands), which the tool bar, its menus
// and the context menu reach; the window builds, wires and reacts. Whatever
// leaves the edited item or acts on goods asks about the editor's changes
// first and goes no further when their save is refused.
class WareMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit WareMainWidget(QWidget *parent = nullptr);
    // Stops and awaits every thread the window started.
    ~WareMainWidget() override;

    // The condition of a class-tree item's goods; empty for the shop's root.
    static WareQuery BuildClassFilter(const WARECLASSDATA_PTR &item);

protected:
    // Whatever closes the window, the editor asks about its unsaved changes first.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnShowStatusMsg(QString msg, int index);
    void OnWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                QString strDstSellerCats);
    void OnSelectWareChanged(QItemSelection selected, QItemSelection deselected);
    void OnShowAdvanceSearchMenu();
    void OnWareClassificationSwitch();
    void OnTabarCurrentChanged(int index);
    void OnViewContextMenu(QPoint pos);
    void OnSearchRepeatWare();
    void OnSearchNoShopCategoryWare();
    void OnSearchWare(Zentrova::ware::WareQuery strWhere);
    void OnClearSearchWare();
    void OnRefreshWareShowMsg(WARE_LIST_STRUCT wareStruct);
    void OnFirstInitData();
    void OnShowAdvancedSearchClicked();

private:
    // A tool-bar button, disabled until its command is connected.
    QToolButton *AddToolButton(const QString &icon, const QString &text, const QString &tip);
    // The button's command is there: it runs the slot and follows the class's enabling.
    void ConnectButton(QToolButton *button, QObject *receiver, const char *slot);
    // The menu's slot fills it on showing.
    QMenu *AttachMenu(QToolButton *button);
    void InitToolBar();
    void InitSettingsToolBar();
    void InitTabBar();
    void InitSearchBar();
    void InitEditor();
    void InitStatusBar();
    void InitConnections();
    void ConnectSelection(bool connected);
    QFrame *NewLine(QWidget *parent);
    // The command groups with the tool bar's buttons and menus that reach them.
    void InitCommandGroups();
    void InitEditDialogs();
    void ConnectCommandGroups();

    void ApplyClassView(WARE_CLASS classType, int &sortColumn);
    void RebuildTabs(const QList<int> &tabs, int currentIndex);
    int CurrentTabId() const;
    int SortColumnOf(WARE_CLASS classType) const;
    void LoadWareList(const WARECLASSDATA_PTR &item, WARE_CLASS classType, int sortColumn, int tabId);
    void OnListRowsAdded();
    void OnListLoaded(bool success, int rows);
    // Selects the row a new-goods command asked for once it is listed;
    // complete: the list is all in, so the wish ends either way.
    void SelectPendingWare(bool complete);
    // False when the editor's save was refused: its changes stay unlocked.
    bool PromptAndLockEditor();
    // The tree and the tab bar point at the list shown again.
    void ReturnToListedView();
    // The listed row of the item; -1 when it is not listed.
    int RowOf(const QString &clientId) const;
    void SelectEditedRow();
    void SetButtonEnabled(QToolButton *button, bool enabled);
    void AddContextEntries(WARE_CLASS classType, const QModelIndex &index);
    QModelIndexList SelectedRows() const;
    // The embedded editor shows its item as stored again.
    void RefreshEditor();

    WareMainWidgetForm m_ui;
    QTabBar *m_tabBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_settingsToolBar = nullptr;
    QToolButton *m_newWareBtn = nullptr;
    QToolButton *m_catsBtn = nullptr;
    QToolButton *m_downloadBtn = nullptr;
    QToolButton *m_uploadBtn = nullptr;
    QToolButton *m_batchEditBtn = nullptr;
    QToolButton *m_advSearchBtn = nullptr;
    QToolButton *m_importBtn = nullptr;
    QToolButton *m_exportBtn = nullptr;
    QToolButton *m_deleteBtn = nullptr;
    QToolButton *m_settingsBtn = nullptr;
    QToolButton *m_searchBarBtn = nullptr;
    QMenu *m_newWareMenu = nullptr;
    QMenu *m_catsMenu = nullptr;
    QMenu *m_batchEditMenu = nullptr;
    QMenu *m_advSearchMenu = nullptr;
    QMenu *m_importMenu = nullptr;
    QMenu *m_exportMenu = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    WareSearch *m_search = nullptr;
    WareEditerWidget *m_editor = nullptr;
    WareTableViewModel *m_model = nullptr;
    WareListLoader *m_loader = nullptr;
    QMenu *m_contextMenu = nullptr;
    int m_selectClassType = -1;
    // The tree item and the tab whose goods the list shows.
    WARECLASSDATA_PTR m_listedClass;
    int m_listedTabId = -1;
    WARE_CLASS m_listedClassType = WARE_CLASS_NONE;
    QString m_selectClientId;
    QMap<int, QString> m_tabTexts;
    // Buttons whose command is there; the others stay disabled whatever the class.
    QSet<QToolButton *> m_workingButtons;
    WareEditDialogs *m_editDialogs = nullptr;
    WareTransferCommands *m_transfer = nullptr;
    WareEditCommands *m_edits = nullptr;
    WareRowCommands *m_rows = nullptr;
    WareOnlineCommands *m_online = nullptr;
    WareCategoryCommands *m_categories = nullptr;
};

} // namespace ware
} // namespace Zentrova
