/*
 * Runs a print job that has no real printer and checks what closing does meanwhile: the question
 * is there only between begin and end, and a close cancels the run and its printer but returns
 * after the order under way has ended.
 */
#include "TradePlugin/printing/PrintRun.h"

#include <QTimer>
#include <QtTest>

using namespace Zentrova::trade;

namespace {

// A run whose printer only notes that it was told to stop.
class ProbeRun : public PrintRun
{
public:
    ProbeRun()
        : PrintRun(QStringLiteral("still printing, close?"), nullptr)
    {
    }

    void Begin() { BeginPrinting(); }
    void End() { EndPrinting(); }

    bool printerCancelled = false;

private:
    void CancelPrinter() override { printerCancelled = true; }
};

} // namespace

class tst_PrintRun : public QObject
{
    Q_OBJECT

private slots:
    void closeAsksOnlyWhilePrinting();
    void closeCancelsAndLetsTheOrderUnderWayEnd();
};

void tst_PrintRun::closeAsksOnlyWhilePrinting()
{
    ProbeRun run;
    QVERIFY(run.CloseQuestion().isEmpty());
    run.Begin();
    QCOMPARE(run.CloseQuestion(), QStringLiteral("still printing, close?"));
    run.End();
    QVERIFY(run.CloseQuestion().isEmpty());
    QVERIFY(!run.IsCancelled());
}

void tst_PrintRun::closeCancelsAndLetsTheOrderUnderWayEnd()
{
    ProbeRun run;
    run.SetCloseWaitMs(1000);
    run.Begin();
    // The order under way ends while the close waits.
    bool orderEnded = false;
    // A zero timer fires only once an event loop runs, so orderEnded can be true after
    // CancelForClose only if that call handles events while it waits.
    QTimer::singleShot(0, &run, [&] {
        orderEnded = true;
        run.End();
    });
    run.CancelForClose();
    QVERIFY(run.IsCancelled());
    QVERIFY(run.printerCancelled);
    QVERIFY(orderEnded);
    QVERIFY(!run.IsPrinting());
}

QTEST_GUILESS_MAIN(tst_PrintRun)
#include "tst_PrintRun.moc"
