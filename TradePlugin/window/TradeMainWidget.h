#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "common/core/ui/PluginWidgetBase.h"

#include <QItemSelection>
#include <QMap>
#include <QSet>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class AdvancedSearchDialog;
class CustomerCodeFetch;
class DownloadOrderThread;
class ExpressDetailDialog;
class LogisticsCompanies;
class OrderDownloadBar;
class OrderEditCommands;
class OrderPrintCommands;
class OrderStateFollow;
class OrderWareDetail;
class TradeListLoader;
class TradeTableModel;
class TradeTableView;

// The order page: the tool bar of order commands, the state tabs over the
// order table, the search strip, the detail panels under the table and a
// status bar. Each tab lists its states from the order database; the
// downloads add the orders they store to the tab they belong to, in batches
// at most a second apart.
class TradeMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit TradeMainWidget(QWidget *parent = nullptr);
    // Stops the download first: its stop cuts a waiting request short.
    ~TradeMainWidget() override;

signals:
    void EvnetFinishedSignal();
    void DownloadStateSignal(bool bStartDownload);
    void SenderInfoChanged();

public slots:
    // The shared logistics map and the search strip's companies from the order database.
    void OnReloadLogistics();

private slots:
    void OnDownloadBtnClicked();
    void OnTabarCurrentChanged(int index);
    void OnHasOrderChecked(bool bHasOrderChecked);
    void OnDetailTabBarChanged(int index);
    void OnSearchBtnClicked();
    void OnOneOrderDownloadFinished(Zentrova::utils::entity::OrderDataEntity *pOrderData);
    void OnOutTimer();
    void OnDownLoadStatusChanged(const QString &msg);
    void OnRecoverBtn();
    void OnViewHeaderClicked(int column);
    void OnSelectOrderChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void OnShowOrderBasicInforClicked();
    void OnShowAdvancedSearchClicked();
    void OnDownloadOrderStop();
    void OnInitTimerOut();
    void OnSettingsBtnClicked();
    void OnUpdateLogisticsBtnClicked();
    void OnUpdateLogisticsGetFinished(const QString &error);
    void OnListLoaded(bool success, int rows);
    void OnShowDownloadTradeMenu();
    void OnExportToExcelBtnClicked();
    void OnDownloadAllOrderBtnClicked();
    void OnViewContextMenu(const QPoint &pos);
    void OnMenuSelectAll();
    void OnMenuChecked();
    void OnMenuUnChecked();
    void OnCopyOrderID();
    void OnCopyOrderInfo();
    void OnMenuOrderDetails();
    void OnDeleteLocalOrder();
    void OnMenuModifyConsigneeInfo();
    void OnMenuEditPackageNum();
    void OnMenuModifiedAWB();
    void OnMenuUpdateOrderState();
    void OnStockOutPrintBtnClicked();
    void OnStockOutBtnClicked();
    void OnPrintInvoiceBtnClicked();
    void OnPrintExpressBtnClicked();
    void OnEasyProcessBtnClicked();
    void OnMenuStockOut();
    void OnMenuPrintInvoice();
    void OnMenuPrintExpress();
    void OnPrintPicking();
    void OnMenuSubPackagePrintExpress();
    void OnUpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill);
    void OnUpdateAwbPrintState(const QList<qint64> &orderIds);
    void OnSortingCenterAddrBtnClicked();

protected:
    // A pushed order message takes effect at once.
    void HandleNotifyMessage(QVariant message) override;

private:
    void BuildForm();
    void BuildTabBar();
    void BuildSearchPanel();
    void BuildTable();
    void BuildToolBars();
    QToolButton *AddToolButton(QToolBar *bar, const QString &icon, const QString &text, const QString &tip,
                               const QString &name);
    void BuildStatusBar();
    void BuildDetailArea();
    void BuildInterimCommands();
    void BuildCommandGroups();
    void ConnectSignals();
    void CreateDownloadThread();
    void SetDownloadButton(const QString &icon, const QString &text, const QString &tip);
    int CurrentTabCode() const;
    void ApplyTabTexts(int code);
    // Lists the orders of a tab code; the warehouse part follows the tab shown.
    void ListTab(int code);
    void SetOrderCommandsEnabled(bool enabled);
    void UpdateCommandButtons(int code);
    void ShowOrderDetail(qint64 orderId);
    void SendDownloadStatistics(const QString &level2, int operation);
    // The slot each context-menu entry runs; an entry without one shows
    // disabled. A command joins the menu with its line here.
    QMap<int, const char *> MenuTargets() const;
    QModelIndexList SelectedRows() const;
    bool IsWired(QAbstractButton *button) const;

    int m_userType = -1;
    QVBoxLayout *m_topLayout = nullptr;
    QHBoxLayout *m_toolBarLayout = nullptr;
    QVBoxLayout *m_viewLayout = nullptr;
    QTabBar *m_tabBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_settingsToolBar = nullptr;
    QToolButton *m_downloadBtn = nullptr;
    QToolButton *m_stockOutBtn = nullptr;
    QToolButton *m_stockOutPrintBtn = nullptr;
    QToolButton *m_printInvoiceBtn = nullptr;
    QToolButton *m_printExpressBtn = nullptr;
    QToolButton *m_easyProcessBtn = nullptr;
    QToolButton *m_sortingCenterBtn = nullptr;
    QToolButton *m_exportBtn = nullptr;
    QToolButton *m_syncStateBtn = nullptr;
    QToolButton *m_settingsBtn = nullptr;
    QToolButton *m_searchToggleBtn = nullptr;
    QMenu *m_downloadMenu = nullptr;
    QMenu *m_contextMenu = nullptr;
    QAbstractButton *m_showBasicInfoBtn = nullptr;
    // The command buttons whose command is connected; the others stay off
    // whatever is ticked, until the dialogs they open are there.
    QSet<QAbstractButton *> m_wired;
    DownloadOrderThread *m_downloadThread = nullptr;
    TradeTableModel *m_model = nullptr;
    TradeTableView *m_tableView = nullptr;
    TradeListLoader *m_loader = nullptr;
    QTimer *m_flushTimer = nullptr;
    QTimer *m_initTimer = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    OrderDownloadBar *m_interimDownloads = nullptr;
    int m_sortColumn = 5;
    bool m_sortAscending = false;
    bool m_searchShown = false;
    // The list being read is a search's, whose failure the merchant is told.
    bool m_loadingSearch = false;
    QString m_loadingSql;
    QTabBar *m_detailTabBar = nullptr;
    OrderWareDetail *m_orderDetail = nullptr;
    ExpressDetailDialog *m_expressDetail = nullptr;
    AdvancedSearchDialog *m_searchPanel = nullptr;
    OrderEditCommands *m_editCommands = nullptr;
    OrderPrintCommands *m_printCommands = nullptr;
    OrderStateFollow *m_stateFollow = nullptr;
    CustomerCodeFetch *m_customerCode = nullptr;
    // Kept between openings, so that the page last shown stays selected.
    QDialog *m_settingsDialog = nullptr;
    LogisticsCompanies *m_logistics = nullptr;
};

} // namespace trade
} // namespace Zentrova
