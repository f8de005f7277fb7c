#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/query/WARECLASSDATA.h"
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/window/WareMainWidgetForm.h"
#include "common/core/ui/PluginWidgetBase.h"
#include "common/core/ui/VaProgressDialog.h"

#include <QItemSelection>
#include <QMap>
#include <QModelIndex>
#include <QScopedPointer>

class QLabel;
class QMenu;
class QProgressBar;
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
// WareClassView, WareContextMenuPlan); the tool bar, its menus and the
// context menu reach the window's slots, which hand the commands to their
// groups (WareEditCommands, WareRowCommands, WareOnlineCommands,
// WareCategoryCommands, WareTransferCommands); the window builds, wires,
// shows the category updates' progress and reacts. Whatever leaves the
// edited item or acts on goods asks about the editor's changes first and
// goes no further when their save is refused.
class WareMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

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
    // By category version, of everything when bFulldoseGet, in the progress window.
    void OnCategoryDownload(bool bFulldoseGet);
    void OnCategoryDownload();
    // Category by category, in the progress window.
    void OnCatsDownloadByVKS();
    void OnSelectWareChanged(QItemSelection selected, QItemSelection deselected);
    void OnShowAdvanceSearchMenu();
    void OnShowCSVImportMenu();
    void OnQuickImport();
    void OnVenderImport();
    void OnMenuDownloadImportBookTemplate();
    void OnMenuDownloadOnlineImportTemplate();
    void OnMenuImportCSV();
    void OnCSVExportBtnClk();
    // Adds the submenu of the marketplace's import templates to parent.
    void showDownloadTemplateMenu(QString title, QMenu *parent);
    void OnShowCSVExportMenu();
    void OnExportBookAudioVedioMenu();
    void OnViewDoubleClicked(QModelIndex index);
    void OnWareClassificationSwitch();
    // pData is the receiver's and released here.
    void OnOneWareDownloadFinished(WareDataEntity *pData, WareDataEntity::ENUM_WARE_STATUS srcStatus,
                                   QString strSrcSellerCats);
    void OnTabarCurrentChanged(int index);
    void OnWareDownloadStop();
    void OnViewContextMenu(QPoint pos);
    void OnAutoSynCatsFinished();
    void OnAutoSynSetValue(int value);
    void OnSynCatsByHandFinished();
    void OnSynByHandSetValue(int value);
    void OnQXCatsSetValue(int val);
    void OnQXCatsFinished();
    void OnUploadWareBtnClicked();
    void OnCancelCatsDownload();
    void OnShowCatsMenu();
    void OnPartCatsDownload();
    void OnFullCatsDownload();
    void OnAdvaceSearchBtnClicked();
    void OnSearchRepeatWare();
    void OnSearchNoShopCategoryWare();
    // The stored search statement's values stay with it while its text is strWhere.
    void OnSearchWare(QString strWhere);
    void OnClearSearchWare();
    void OnShowNewWareMenu();
    void OnMenuNewWareTemplate();
    void OnNewWareBtnClk();
    void OnTemplateToNewWare();
    void OnBatchEditClicked();
    void OnShowBatchEditMenu();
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
    void OnMenuDeleteWare();
    void OnMenuRestoreWare();
    void OnMenuUploadWare();
    void OnMenuMoreTemplate();
    void OnMenuOpenWareUrl();
    void OnMenuCopyWare();
    void OnMenuPasteWare();
    void OnMenuCopyWareIdToClipboard();
    void OnRefreshWareShowMsg(WARE_LIST_STRUCT wareStruct);
    void OnUploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType, int nSucceed,
                         QString strSellerCats);
    void OnFirstInitData();
    void OnDeleteLocalWare();
    void OnSettingsBtnClicked();
    void OnShowAdvancedSearchClicked();
    void OnAddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid);

private:
    // A tool-bar button running the slot.
    QToolButton *AddToolButton(const QString &icon, const QString &text, const QString &tip, const char *slot);
    // The menu's slot fills it on showing.
    QMenu *AttachMenu(QToolButton *button, const char *menuSlot);
    void InitToolBar();
    void InitSettingsToolBar();
    void InitTabBar();
    void InitSearchBar();
    void InitEditor();
    void InitStatusBar();
    void InitConnections();
    void ConnectSelection(bool connected);
    QFrame *NewLine(QWidget *parent);
    // The command groups the slots hand their work to.
    void InitCommandGroups();
    void InitEditDialogs();
    void ConnectCommandGroups();
    // A search statement with its values: the tree keeps it, the search runs on its text.
    void SearchFor(const WareQuery &query);

    // Category updates: the day's own in the status bar, by hand in the progress window.
    void StartAutoCategoryUpdate();
    void AddCatsProgressBar();
    void StartCatsByHand(bool byCategory, bool fulldoseGet);
    void ShowCatsProgress();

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
    // The day's category update in the status bar; null when none runs.
    QProgressBar *m_catsProgressBar = nullptr;
    // The progress window of a category update by hand, kept once made.
    QScopedPointer<core::ui::VaProgressDialog> m_catsProgressDlg;
    int m_selectClassType = -1;
    // The tree item and the tab whose goods the list shows.
    WARECLASSDATA_PTR m_listedClass;
    int m_listedTabId = -1;
    WARE_CLASS m_listedClassType = WARE_CLASS_NONE;
    QString m_selectClientId;
    QMap<int, QString> m_tabTexts;
    WareEditDialogs *m_editDialogs = nullptr;
    WareTransferCommands *m_transfer = nullptr;
    WareEditCommands *m_edits = nullptr;
    WareRowCommands *m_rows = nullptr;
    WareOnlineCommands *m_online = nullptr;
    WareCategoryCommands *m_categories = nullptr;
};

} // namespace ware
} // namespace Zentrova
