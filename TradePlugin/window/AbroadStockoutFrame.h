#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class StockOutPrintOprator;

// What the two overseas out-storage dialogs share: their orders, one run of
// the out-storage operator with its progress and final counts, the cancel
// during the run and the question before a close cuts the run short. Each
// per-order result goes on to the order view.
class AbroadStockoutFrame : public QFrame
{
    Q_OBJECT

public:
    explicit AbroadStockoutFrame(QWidget *parent = nullptr);
    ~AbroadStockoutFrame() override;

    bool IsRunning() const { return m_running; }

signals:
    void OneOrderStockoutFinishedSignals(qint64 orderId, int state, QString errorMsg);

protected:
    // The widgets the run reports to.
    void SetRunWidgets(QLabel *resultLabel, QProgressBar *progressBar, QPushButton *cancelBtn);
    void InitProgress();
    // A new operator on the orders; the one before goes.
    void CreateOperator();
    // Runs through every order: returns when the operator's final report is in.
    void Run();
    // Asks the operator to stop before its next order; false when no run goes on.
    bool StopRun();
    void closeEvent(QCloseEvent *event) override;

    QList<ORDER_LIST_STRUCT> m_orders;
    QSharedPointer<StockOutPrintOprator> m_operator;

private slots:
    void OnOneOrderStockOutFinished(qint64 orderId, int pos, int state, const QString &errorMsg);
    void OnOrderStockOutFinished(bool isCancel, int nSucceedNum, int nFailedNum);

private:
    QLabel *m_resultLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    bool m_running = false;
};

} // namespace trade
} // namespace Zentrova
