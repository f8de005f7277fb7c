#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/shipping/StockOutRules.h"

#include <QFrame>
#include <QList>
#include <QScopedPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbNoCheckEdit;
class StockOutControls;
class StockOutPrintOprator;

// "订单出库" ("境内发货" for the overseas shop): ships the orders the order
// list hands over with one run of the out-storage operator, without slips.
// The merchant picks the logistics company and the first waybill number and
// may merge orders of one receiver under one number; the platform express
// (岚港快递) takes its numbers from the platform and may declare an insured
// value. Each order's outcome goes on to the order list by signal.
// StockOutRules decides, the dialog shows. Shown in BaseDialog<T>, 500 x 320.
class StockOutDialog : public QFrame
{
    Q_OBJECT

public:
    explicit StockOutDialog(QWidget *parent = nullptr);
    ~StockOutDialog() override;

    // Takes the orders over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill);

signals:
    void OneOrderStockoutFinishedSignals(qint64 orderId, int state, const QString &errMsg);
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnOutStockBtnClicked();
    void OnStockMessage(const QString &msg);

private:
    void SetupUi();
    QWidget *NewLogisticsGroup();
    void RetranslateUi();
    void Init();
    void CreateOperator();
    void StartPlatformExpress();

    QComboBox *m_ExpressComboBox = nullptr;
    QPushButton *m_UpdateLogisticsBtn = nullptr;
    QLabel *m_Label_AwbNo = nullptr;
    AwbNoCheckEdit *m_AwbNoEdit = nullptr;
    QPushButton *m_DownloadTemplateBtn = nullptr;
    QCheckBox *m_pGuaranteeValueCBox = nullptr;
    QCheckBox *m_MergeOrder = nullptr;
    QLabel *m_Infolabel = nullptr;
    QProgressBar *m_ProgressBar = nullptr;
    QPushButton *m_OutStockBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
    QLabel *m_SFLabelInfo = nullptr;
    QWidget *m_groupBox = nullptr;
    QLabel *m_companyLabel = nullptr;
    QLabel *m_mergeHint = nullptr;

    QList<ORDER_LIST_STRUCT> m_orders;
    QScopedPointer<StockOutPrintOprator> m_operator;
    StockOutControls *m_controls = nullptr;
    StockOutRules m_rules;
};

} // namespace trade
} // namespace Zentrova
