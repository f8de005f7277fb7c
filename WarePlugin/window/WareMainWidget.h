#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/DeleteConfirmation.h"
#include "WarePlugin/commands/NewWareMenu.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/query/WARECLASSDATA.h"
#include "WarePlugin/window/WareMainWidgetForm.h"
#include "WarePlugin/query/WareQuery.h"
#include "common/core/ui/PluginWidgetBase.h"
#include "common/core/ui/VaProgressDialog.h"

#include <QItemSelection>
#include <QMap>
#include <QModelIndex>
#include <QScopedPointer>
#include <QSet>
#include <QStringList>

class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;

namespace Zentrova {
namespace ware {

class CategorySync;
class SyncRedCommentThread;
class WareEditDialogs;
class WareEditerWidget;
class WareListLoader;
class WareSearch;
class WareTableViewModel;
class WareTransferCommands;

// The goods management the shell shows: a tool bar with its menus, the class
// tree, the search bar, tabs by upload state, the goods table with the editor
// of the selected item below it, and a status bar. The list follows the
// selected class, tab and search; single rows follow what the editor, the
// download and the uploads report. What to list and offer is decided by the
// logic classes (WareListQuery, WareClassView, WareContextMenuPlan,
// WarePaste, WareRestore); the window only reacts. Whatever leaves the edited
// item or acts on goods asks about the editor's changes first and goes no
// further when their save is refused.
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
    void OnDownloadWare();
    void OnCategoryDownload();
    void OnCatsDownloadByVKS();
    void OnSelectWareChanged(QItemSelection selected, QItemSelection deselected);
    void OnShowAdvanceSearchMenu();
    void OnShowCSVImportMenu();
    void showDownloadTemplateMenu(QString title, QMenu *parent);
    void OnShowCSVExportMenu();
    void OnWareClassificationSwitch();
    void OnOneWareDownloadFinished(entity::WareDataEntity *pData,
                                   entity::WareDataEntity::ENUM_WARE_STATUS srcStatus, QString strSrcSellerCats);
    void OnTabarCurrentChanged(int index);
    void OnWareDownloadStop();
    void OnViewContextMenu(QPoint pos);
    void OnAutoSynSetValue(int value, const QString &text);
    void OnAutoSynCatsFinished(bool success, const QString &text);
    void OnSynCatsByHandFinished(bool success, bool cancelled, const QString &format);
    void OnSynByHandSetValue(int value);
    void OnCatsRunning(bool running);
    void OnUploadWareBtnClicked();
    void OnMenuDeleteWare();
    void OnDeleteLocalWare();
    void OnCancelCatsDownload();
    void OnShowCatsMenu();
    void OnPartCatsDownload();
    void OnFullCatsDownload();
    void OnSearchRepeatWare();
    void OnSearchNoShopCategoryWare();
    void OnSearchWare(Zentrova::ware::WareQuery strWhere);
    void OnClearSearchWare();
    void OnMenuRestoreWare();
    void OnMenuUploadWare();
    void OnMenuMoreTemplate();
    void OnMenuCopyWare();
    void OnMenuPasteWare();
    void OnMenuCopyWareIdToClipboard();
    void OnRefreshWareShowMsg(WARE_LIST_STRUCT wareStruct);
    void OnUploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType, int nSucceed,
                         QString strSellerCats);
    void OnFirstInitData();
    void OnShowAdvancedSearchClicked();
    void OnAddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid);

    // New goods, editing in a dialog, batch edits, the advanced search and settings.
    void OnShowNewWareMenu();
    void OnNewWareBtnClk();
    void OnMenuNewWareTemplate();
    void OnTemplateToNewWare();
    void OnViewDoubleClicked(QModelIndex index);
    void OnShowBatchEditMenu();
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
    // A tool-bar button; a null slot leaves it disabled until its command exists.
    QToolButton *AddToolButton(const QString &icon, const QString &text, const QString &tip, const char *slot);
    // The menu's slot fills it on showing; none yet for the menus of later work.
    // The button's command is there: it runs the slot and follows the class's enabling.
    void ConnectButton(QToolButton *button, QObject *receiver, const char *slot);
    QMenu *AttachMenu(QToolButton *button, const char *menuSlot);
    // A null slot gives a disabled entry, its command being still to come.
    QAction *AddMenuAction(QMenu *menu, const QString &text, QObject *receiver, const char *slot,
                           const QVariant &data = QVariant());
    void InitToolBar();
    void InitSettingsToolBar();
    void InitTabBar();
    void InitSearchBar();
    void InitEditor();
    void InitStatusBar();
    void StartCommentSync();
    void InitConnections();
    void ConnectSelection(bool connected);
    QFrame *NewLine(QWidget *parent);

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
    void AddPastedRow(const WARE_LIST_STRUCT &row, WARE_CLASS classType);
    void OpenUploadDialog(const QList<WARE_LIST_STRUCT> &rows);
    void ShowStoredRows(const QList<WARE_LIST_STRUCT> &rows);
    void AddContextEntries(WARE_CLASS classType, const QModelIndex &index);
    QModelIndexList SelectedRows() const;
    void AskAndDelete(const QList<WARE_LIST_STRUCT> &rows, bool localOnly);
    DeleteConfirmation BuildDeleteConfirmation(bool localOnly) const;
    void DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation, bool localOnly);
    void InitCategorySync();
    // Once a day the categories update on their own when the window opens.
    void StartAutoCategoryUpdate();
    void StartCatsByHand(bool byCategory);
    void ShowCatsProgress();
    void AddCatsProgressBar();

    void InitEditDialogs();
    void OpenEditorForNew(const NewWareMenu::EditorRequest &request);
    // A new item joins the list when the selected tree item shows it, else
    // the tree switches to its class and selects it there.
    void PlaceNewWare(const WARE_LIST_STRUCT &row);
    void OpenBatchEdit(int editType);
    // Imports, exports and product pages: their commands live in m_transfer.
    void InitTransferCommands();
    // The embedded editor shows its item as stored again.
    void RefreshEditor();

    WareMainWidgetForm m_ui;
    QTabBar *m_tabBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_settingsToolBar = nullptr;
    QToolButton *m_downloadBtn = nullptr;
    QToolButton *m_catsBtn = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QToolButton *m_importBtn = nullptr;
    QMenu *m_advSearchMenu = nullptr;
    QMenu *m_importMenu = nullptr;
    QMenu *m_exportMenu = nullptr;
    QToolButton *m_exportBtn = nullptr;
    QToolButton *m_uploadBtn = nullptr;
    QToolButton *m_batchEditBtn = nullptr;
    QToolButton *m_advSearchBtn = nullptr;
    QToolButton *m_newWareBtn = nullptr;
    QToolButton *m_deleteBtn = nullptr;
    QToolButton *m_settingsBtn = nullptr;
    QToolButton *m_searchBarBtn = nullptr;
    QMenu *m_newWareMenu = nullptr;
    QMenu *m_batchEditMenu = nullptr;
    QMenu *m_catsMenu = nullptr;
    WareSearch *m_search = nullptr;
    WareEditerWidget *m_editor = nullptr;
    WareTableViewModel *m_model = nullptr;
    WareListLoader *m_loader = nullptr;
    QMenu *m_contextMenu = nullptr;
    QProgressBar *m_catsProgressBar = nullptr;
    QScopedPointer<core::ui::VaProgressDialog> m_catsProgressDlg;
    CategorySync *m_catsSync = nullptr;
    SyncRedCommentThread *m_syncCommentThread = nullptr;
    int m_selectClassType = -1;
    // The tree item and the tab whose goods the list shows.
    WARECLASSDATA_PTR m_listedClass;
    int m_listedTabId = -1;
    WARE_CLASS m_listedClassType = WARE_CLASS_NONE;
    QString m_selectClientId;
    QStringList m_copiedClientIds;
    QMap<int, QString> m_tabTexts;
    // Buttons whose command is there; the others stay disabled whatever the class.
    QSet<QToolButton *> m_workingButtons;
    WareEditDialogs *m_editDialogs = nullptr;
    WareTransferCommands *m_transfer = nullptr;
};

} // namespace ware
} // namespace Zentrova
