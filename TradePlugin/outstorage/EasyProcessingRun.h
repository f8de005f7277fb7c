#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/shipping/EasyProcessingChoices.h"

#include <QList>
#include <QPair>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace trade {

class ExpressPrinter;
class InvoicePrinterInterface;
class SlipPrintRun;
class StockOutPrintOprator;

// One-step processing without widgets: ships the orders through the
// out-storage operator with the choices kept in trade.ini (the operator
// prints each shipped order's slip when slips are wanted), then prints the
// waybills of the shipped orders, one per order or one per merge group.
// Runs in the GUI thread; Start returns when the run has ended.
class EasyProcessingRun : public QObject
{
    Q_OBJECT

public:
    enum Step { StockOut, Waybills, Finished };

    explicit EasyProcessingRun(const QString &tradeIni, QObject *parent = nullptr);
    ~EasyProcessingRun() override;

    // Takes the rows over (leaving the caller's list empty) when none are
    // held yet; the settings are read again in either case.
    void SetOrders(QList<ORDER_LIST_STRUCT> &rows);
    const QList<ORDER_LIST_STRUCT> &Orders() const { return m_rows; }
    const EasyProcessingChoices::Settings &Settings() const { return m_settings; }
    // The operator's waits; tests shorten them.
    void SetWaits(int outStorageMs, int printPauseMs);

    // At most once per run object: a second call does nothing and answers false.
    bool Start();
    bool IsRunning() const { return m_running; }
    Step CurrentStep() const { return m_step; }

    int Shipped() const { return m_shippedIds.size(); }
    int NotShipped() const { return m_notShipped; }
    int Merged() const { return m_merged; }
    int SlipsPrinted() const { return m_slipsPrinted; }
    // Shipped orders whose slip was wanted but not printed.
    int SlipFailures() const;
    int WaybillsPrinted() const { return m_waybillsPrinted; }
    // Shipped orders without a printed waybill.
    int WaybillFailures() const;
    bool HasWaybillPrinter() const { return !m_waybillPrinter.isNull(); }

    // One line per order that did not ship, with the marketplace's reason
    // or the missing answer, in the order they were shipped.
    QStringList FailureLines() const;
    QString StockOutLine() const;
    QString SlipLine() const;
    QString WaybillLine() const;

    // The slip printer of the settings, made or reused for its paper.
    InvoicePrinterInterface *PrepareSlipPrinter();
    // A new waybill printer of the settings' template.
    ExpressPrinter *CreateWaybillPrinter();
    // Draw the held orders on the printers' own printers.
    void PreviewSlips();
    void PreviewWaybills();

signals:
    void StepChanged(int step);
    void ProgressChanged(int value, int maximum);
    void OneOrderStockoutFinishedSignals(qint64 orderId, int nState, const QString &errorMsg);
    void OneOrderStockoutPrintedSignals(qint64 orderId);
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);
    void UpdateAwbPrintState(QList<qint64> orderIds);
    // A result line changed.
    void FiguresChanged();
    void RunEnded();

private:
    void OnOneOrderStockOutFinished(qint64 orderId, int pos, int nState, const QString &errorMsg);
    void OnOneOrderStockoutPrintFinished(qint64 orderId);
    void OnOrderStockOutFinished(bool bCancel, int succeedNum, int failedNum, int mergeNum);
    void NameUnanswered();
    void OnOneOrderExpressPrintSuc(const QList<qint64> &orderIds);
    void PrintWaybills();
    bool FirstWaybillValid() const;
    QVector<QList<qint64>> MergeGroups() const;
    void End();

    QString m_tradeIni;
    EasyProcessingChoices::Settings m_settings;
    QList<ORDER_LIST_STRUCT> m_rows;
    QList<qint64> m_shippedIds;
    // Orders that did not ship, with why.
    QList<QPair<qint64, QString>> m_failures;
    SlipPrintRun *m_slips = nullptr;
    StockOutPrintOprator *m_operator = nullptr;
    QSharedPointer<ExpressPrinter> m_waybillPrinter;
    Step m_step = StockOut;
    bool m_started = false;
    bool m_running = false;
    int m_notShipped = 0;
    int m_merged = 0;
    int m_slipsPrinted = 0;
    int m_waybillsPrinted = 0;
    int m_outStorageWaitMs = 60000;
    int m_printPauseMs = 1600;
};

} // namespace trade
} // namespace Zentrova
