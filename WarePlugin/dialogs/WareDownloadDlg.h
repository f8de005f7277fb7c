/*
 * Declares the page that gathers download filters, hands them to a worker thread and reports what
 * came back. The private slots carry the flow: a start checks the fields and launches the thread,
 * progress updates the bar, and the stop slot restores the controls. The thread, the filter and
 * the last failures outlive a single slot call, because a retry and the failure table need them
 * afterwards.
 */
#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/download/WareDownloadFilter.h"

#include <QFrame>
#include <QMap>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QGridLayout;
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

namespace ware {

class WareDownloadThread;

// The goods download page, shown in a BaseDialog: it collects the filters,
// runs a WareDownloadThread and shows its progress, its summary and the
// goods that failed; after failures it offers "重试" for exactly those.
class WareDownloadDlg : public QFrame
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit WareDownloadDlg(QWidget *parent = nullptr);
    ~WareDownloadDlg() override;

signals:
    // Each stored item; the receiver owns pData.
    void OnOneWareHandleFinishedSignal(WareDataEntity *pData, WareDataEntity::ENUM_WARE_STATUS src,
                                       QString strSrcSellerCats);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Handles both the fresh download and the retry.
    void OnDownloadWareStart();
    void OnDownloadWareCancel();
    void OnGetDownloadTotal(qint64 total);
    void OnWareDownloadStop();
    void OnQXCatsBtnClicked();
    void OnShowDownloadMsg();
    void OnFilterEditChanged(const QString &text);
    void OnTimeEdit(const QDateTime &datetime);

private:
    void SetupUi();
    QGroupBox *CreateFilterGroup();
    void AddPriceRow(QGridLayout *grid, int row);
    void AddCategoryRow(QGridLayout *grid, int row);
    void AddStatusRow(QGridLayout *grid, int row);
    QLayout *CreateButtonRow();
    void InitDateFields();
    void InitConnections();
    void NewDownloadThread();
    void SetFiltersEnabled(bool enabled);
    // Fills m_filter from the fields; on false the reason is already shown in m_MsgLabel.
    bool CheckFilter();
    void OfferFreshDownload();
    bool IsDownloading() const;
    void CloseDialog();
    QString FailureTable() const;

    QGroupBox *m_filterGroup = nullptr;
    core::ui::QueryDateTimeEdit *dateTimeEdit_Start = nullptr;
    core::ui::QueryDateTimeEdit *dateTimeEdit_End = nullptr;
    QLineEdit *lineEdit_PriceLow = nullptr;
    QLineEdit *lineEdit_PriceHigh = nullptr;
    QLineEdit *lineEdit_QxCats = nullptr;
    QPushButton *Btn_QxCats = nullptr;
    QLineEdit *lineEdit_WareKeyWord = nullptr;
    QComboBox *comboBox_WareStatus = nullptr;
    QLineEdit *lineEdit_WareId = nullptr;
    QLabel *m_MsgLabel = nullptr;
    QLabel *m_DownloadErrMsg = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_DownloadWareBtn = nullptr;
    QPushButton *m_CancelDownloadBtn = nullptr;

    // Null before the first start. A retry keeps the object, a fresh download replaces it, and as
    // a child of the page it is deleted with it.
    QPointer<WareDownloadThread> m_thread;
    QString m_categoryName;
    // 0 means no category; it changes together with m_categoryName.
    qint64 m_categoryId = 0;
    WareDownloadFilter m_filter;
    // Ids with their failure reasons, copied from the thread so that the table can still be shown
    // after that thread has been replaced.
    QMap<qint64, QString> m_failures;
};

} // namespace ware
} // namespace Zentrova
