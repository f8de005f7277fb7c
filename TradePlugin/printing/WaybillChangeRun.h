#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

namespace Zentrova {
namespace trade {

class IZekOrderWaybillUpdate;

// What "修改快递单号" decides and runs, without widgets: the rules a chosen
// company sets for the controls, the checks of the typed numbers, and the
// run that gives each order (or each merge group) its number, locally or
// through the marketplace's waybill update first. Every change that holds is
// reported by UpdateWaybillSignals; the opener stores it.
class WaybillChangeRun : public QObject
{
    Q_OBJECT

public:
    // What a chosen company makes of the controls.
    struct Controls
    {
        // A disabled number is also cleared.
        bool numberEnabled = true;
        bool mergeEnabled = true;
        // A disabled merge box is also unchecked.
        bool mergeUnchecked = false;
        bool startEnabled = true;
        // Hidden when empty.
        QString warning;
        // The template whose number script marks the typed numbers.
        QString numberTemplate;
    };

    // How the check before a run ends: a message box, a log line, or go.
    struct Verdict
    {
        bool go = false;
        QString message;
        QString log;
        bool errorLog = false;
    };

    WaybillChangeRun(const QList<ORDER_LIST_STRUCT> &rows, int userType, bool cod, bool sendToPlatform,
                     QObject *parent = nullptr);
    ~WaybillChangeRun() override;

    int RowCount() const { return m_rows.size(); }
    const ORDER_LIST_STRUCT &FirstRow() const { return m_rows.first(); }
    bool Cod() const { return m_cod; }
    // False when the changes must reach the marketplace and the user type has no request for it.
    bool CanSend() const;
    void SetMerge(bool merge);
    bool Merge() const { return m_merge; }
    // Merge groups when merging, else rows.
    int GetStepCount() const;
    int GetMergeCount() const;

    Controls ForCompany(const LOGISTICS_INFO &company) const;
    // Whether 修改 may go: a company chosen that allows the start, and
    // for a single row a number other than its own.
    bool StartAllowed(const LOGISTICS_INFO *current, const QString &text) const;
    // current: the chosen entry, null for none.
    Verdict CheckInput(const LOGISTICS_INFO *current, const QString &text) const;
    QString SelectionText() const;

    // Returns when the run ended; FinishedSignal has told its counts.
    void Start(int logisticsId, const QString &companyName, const QString &text);
    // A run waiting for an answer stops after it.
    void Cancel();
    bool IsRunning() const { return m_running; }
    // While waiting for an answer: waits for it, at most the answer wait.
    void WaitForAnswer();
    static QString EndText(bool cancelled, int rows, int succeeded, int failed, int merged, bool mergeShown);

    // How long each answer is waited for; tests shorten it.
    int m_answerWaitMs = 60000;

signals:
    void EvnetFinishedSignal();
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void PositionSignal(int position);
    void FinishedSignal(bool cancelled, int succeeded, int failed, int merged);

private:
    bool ChangeOne(const ORDER_LIST_STRUCT &row, const QString &number);
    void OnOneModifyAWBFinished(qint64 orderId, bool finish, const QString &errMsg);
    Verdict CheckNumbers(const LOGISTICS_INFO &company, const QStringList &numbers) const;
    void RunMerged(const QString &first, bool factory, const QString &companyName);
    void RunUnmerged(const QString &first, bool factory, const QString &companyName);

    QList<ORDER_LIST_STRUCT> m_rows;
    QVector<QList<int>> m_groups;
    int m_userType = 0;
    bool m_cod = false;
    bool m_sendToPlatform = true;
    bool m_merge = false;
    bool m_running = false;
    bool m_lastSuccess = false;
    bool m_stop = false;
    bool m_factoryShipping = false;
    int m_logisticsId = 0;
    int m_position = 0;
    qint64 m_currentOrderId = 0;
    QString m_currentWaybill;
};

} // namespace trade
} // namespace Zentrova
