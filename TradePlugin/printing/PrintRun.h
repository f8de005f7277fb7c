#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace trade {

// What every order print run shares: its orders, whether it prints, its
// cancel, its counts of orders printed and failed, the end text over those
// counts, and the question a close asks while it prints. A run reaches its printer
// through CancelPrinter. GUI thread only.
class PrintRun : public QObject
{
    Q_OBJECT

public:
    // How long a close waits after a cancel for the order under way to end.
    static constexpr int CloseWaitMs = 500;

    ~PrintRun() override;

    const QList<qint64> &OrderIds() const { return m_orderIds; }
    bool IsPrinting() const { return m_printing; }
    bool IsCancelled() const { return m_cancelled; }
    int Succeeded() const { return m_succeeded; }
    int Failed() const { return m_failed; }
    // The run ends before its next order.
    void Cancel();
    // The end of a run over its orders, with the counts in red; a cancel is logged.
    QString ResultText() const;

    // The question a close asks; empty while nothing prints, when the close may go at once.
    QString CloseQuestion() const;
    // The merchant said yes to it: the run is cancelled and the order under way given time to end.
    void CancelForClose();
    // Tests shorten the wait.
    void SetCloseWaitMs(int ms) { m_closeWaitMs = ms; }

protected:
    PrintRun(const QString &closeQuestion, QObject *parent);

    void SetOrderIds(const QList<qint64> &orderIds) { m_orderIds = orderIds; }
    void BeginPrinting() { m_printing = true; }
    void EndPrinting() { m_printing = false; }
    void ResetCounts();
    void CountOrder(bool succeeded);
    virtual void CancelPrinter() = 0;

private:
    QList<qint64> m_orderIds;
    QString m_closeQuestion;
    int m_closeWaitMs = CloseWaitMs;
    bool m_printing = false;
    bool m_cancelled = false;
    int m_succeeded = 0;
    int m_failed = 0;
};

} // namespace trade
} // namespace Zentrova
