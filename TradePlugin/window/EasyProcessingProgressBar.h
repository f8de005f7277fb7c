#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class EasyProcessingRun;

// "处理结果": shows one-step processing's run as it goes, three steps, a
// progress bar and four result lines, and passes each order's outcome on to
// the order view. Showing the window starts the run; it starts once only
// and the window will not close while the run goes on. Made without a
// dialog, it only shows the previews of the held orders.
class EasyProcessingProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit EasyProcessingProgressBar(QWidget *parent = nullptr);
    ~EasyProcessingProgressBar() override;

    // Takes the orders over while it holds none; reads the settings again.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders);
    // 0 the slips, 1 the waybills; the preview replaces the one before.
    void ShowPrintPreview(int kind);
    EasyProcessingRun *Run() const { return m_run; }
    QPrintPreviewDialog *Preview() const { return m_preview; }

signals:
    void OneOrderStockoutFinishedSignals(qint64 orderId, int nState, const QString &errorMsg);
    void OneOrderStockoutPrintedSignals(qint64 orderId);
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);
    void UpdateAwbPrintState(QList<qint64> orderIds);
    void PreviewClosed();
    void start();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnStart();
    void OnClose();

private:
    void BuildForm();
    void OnStepChanged(int step);
    void OnFiguresChanged();
    void OnProgressChanged(int value, int maximum);
    QString StockOutStepText() const;

    EasyProcessingRun *m_run = nullptr;
    QPointer<QPrintPreviewDialog> m_preview;
    QLabel *m_invoiceLabel = nullptr;
    QLabel *m_printExpressLabel = nullptr;
    QLabel *m_finishedLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_invoiceResultLabel = nullptr;
    QLabel *m_failureLabel = nullptr;
    QLabel *m_printInvoiceResultLabel = nullptr;
    QLabel *m_printExpressResultLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace trade
} // namespace Zentrova
