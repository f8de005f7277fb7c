#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/shipping/StockOutRules.h"
#include "TradePlugin/window/SlipPrintControls.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrintPreviewDialog;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbNoCheckEdit;
class SlipPrintRun;
class StockOutControls;
class StockOutPrintOprator;

// "订单出库并打印": ships the orders handed over with the out-storage
// operator and prints each shipped order's slip right after it, with the
// printer, paper, offsets and remark of the slip print and the company,
// start number, merge and insured choices of the out-storage dialog.
// Shown as the content of BaseDialog<T>.
class StockOutPrintDialog : public QFrame
{
    Q_OBJECT

public:
    explicit StockOutPrintDialog(QWidget *parent = nullptr);
    ~StockOutPrintDialog() override;

    // Takes the orders over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill);
    QPrintPreviewDialog *Preview() const;
    // The operator's waits; tests shorten them.
    void SetWaits(int outStorageMs, int printPauseMs);

signals:
    void OneOrderStockoutFinishedSignals(qint64 orderId, int state, const QString &errMsg);
    void OneOrderStockoutPrintedSignals(qint64 orderId);
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnPreviewBtnClicked();
    void OnOutPrintBtnClicked();

private:
    void BuildForm();
    QGroupBox *BuildLogisticsBox();
    QGroupBox *BuildOffsetBox();
    void Init();
    void CreateOperator();
    void StartPlatformExpress();
    // Keeps the company, prepares the slip printer and hands both to the operator.
    void PrepareOperator();

    QGroupBox *m_logisticsBox = nullptr;
    QComboBox *m_expressComboBox = nullptr;
    QPushButton *m_updateLogisticsBtn = nullptr;
    AwbNoCheckEdit *m_awbNoEdit = nullptr;
    QPushButton *m_downloadTemplateBtn = nullptr;
    QCheckBox *m_guaranteeValueCBox = nullptr;
    QCheckBox *m_mergeOrder = nullptr;
    QLabel *m_infoLable = nullptr;
    QLabel *m_infoLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_outPrintBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QLabel *m_sfLabelInfo = nullptr;

    QList<ORDER_LIST_STRUCT> m_rows;
    SlipPrintRun *m_slips = nullptr;
    SlipPrintControls::Widgets m_slip;
    SlipPrintControls *m_controls = nullptr;
    StockOutControls *m_logistics = nullptr;
    QSharedPointer<StockOutPrintOprator> m_operator;
    int m_userType = 0;
    StockOutRules m_rules;
    int m_outStorageWaitMs = 60000;
    int m_printPauseMs = 1600;
};

} // namespace trade
} // namespace Zentrova
