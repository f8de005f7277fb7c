#pragma once

#include "TradePlugin/window/SlipPrintControls.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QLabel;
class QPrintPreviewDialog;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class SlipPrintRun;

// "打印出库单": the selected orders' out-storage slips with the printer, the
// paper (a standard paper, a platform slip or one of the merchant's slip
// templates), the offsets and the seller's remark chosen here; a preview, and
// one print run with its progress, a cancel and its counts.
class InvoicePrintDialog : public QFrame
{
    Q_OBJECT

public:
    explicit InvoicePrintDialog(QWidget *parent = nullptr);
    ~InvoicePrintDialog() override;

    // Takes the order ids over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<qint64> &orderIds);
    QPrintPreviewDialog *Preview() const;

signals:
    void OneOrderStockoutPrintedSignals(qint64 orderId);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnPreviewBtnClicked();
    void OnPrintBtnClicked();
    void OnCancelBtnClicked();
    void OnOrderDone();

private:
    void BuildForm();
    void InitData();
    void FinishPrinting();

    QLabel *m_infoLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_printBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;

    SlipPrintRun *m_run = nullptr;
    SlipPrintControls::Widgets m_slip;
    SlipPrintControls *m_controls = nullptr;
};

} // namespace trade
} // namespace Zentrova
