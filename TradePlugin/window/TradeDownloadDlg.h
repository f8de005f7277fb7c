#pragma once

#include <QFrame>
#include <QList>
#include <QScopedPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {
class QueryDateTimeEdit;
}
} // namespace core

namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class DownloadAllOrderThread;
struct DOWNLOAD_ORDER_PARAM;

// "下载历史订单": the orders of the ids the merchant types, separated by
// semicolons, or of the ticked states within a range of at most a month.
// The download runs in DownloadAllOrderThread; the dialog checks the input,
// starts, cancels and retries it, shows progress and the summary, and lists
// the failed orders behind a link. A changed filter always starts a new
// download; "重试" downloads again what failed.
class TradeDownloadDlg : public QFrame
{
    Q_OBJECT

public:
    explicit TradeDownloadDlg(QWidget *parent = nullptr);
    ~TradeDownloadDlg() override;

    // The ticked state boxes' bits, hidden ones included.
    int GetStateMask() const;

signals:
    // The receiver owns the record; without one it is released.
    void OneOrderFineshedSignal(Zentrova::utils::entity::OrderDataEntity *pOrderData);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnSelectAllOption(bool bSelectAll);
    void OnStartDownload();
    void OnCancelDownload();
    void OnDownloadStop();
    void OnShowDownloadMsg();
    void OnOptionEdited(bool checked);
    void OnProgress(int nFinished, int nTotal);
    void FilterChanged();

private:
    void SetupUi();
    void RetranslateUi();
    void InitByUserType();
    void InitWidgets();
    void ConnectSignals();
    void CreateDownloadThread();
    bool ValidateInput();
    // The failed orders as the link shows them.
    QString DownloadMessage() const;
    void HandOver(Zentrova::utils::entity::OrderDataEntity *record);
    void SetInputEnabled(bool enabled);

    QGroupBox *m_filterGroup = nullptr;
    QLabel *m_idLabel = nullptr;
    QLineEdit *m_pTradeIdEdit = nullptr;
    QLabel *m_idNote = nullptr;
    QLabel *m_timeLabel = nullptr;
    core::ui::QueryDateTimeEdit *m_pStartTimeEdit = nullptr;
    QLabel *m_timeDash = nullptr;
    core::ui::QueryDateTimeEdit *m_pEndTimeEdit = nullptr;
    QLabel *m_stateLabel = nullptr;
    QCheckBox *m_pAllBtn = nullptr;
    QCheckBox *m_pWaitStockOutBtn = nullptr;
    QCheckBox *m_pSendToDistriCenterBtn = nullptr;
    QCheckBox *m_pDistriCenterReceivedBtn = nullptr;
    QCheckBox *m_pWatiReceive = nullptr;
    QCheckBox *m_pFinishedBtn = nullptr;
    QCheckBox *m_pTradeCancelBtn = nullptr;
    QCheckBox *m_pLockedBtn = nullptr;
    QCheckBox *m_pWaitSellerDeliver = nullptr;
    // The eight above, in the order of their bits.
    QList<QCheckBox *> m_stateBoxes;
    QLabel *m_pMsgLabel = nullptr;
    QLabel *m_pErrorLabel = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    QPushButton *m_pDownloadBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;

    DownloadAllOrderThread *m_thread = nullptr;
    QScopedPointer<DOWNLOAD_ORDER_PARAM> m_param;
};

} // namespace trade
} // namespace Zentrova
