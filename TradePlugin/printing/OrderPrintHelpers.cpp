/*
 * Waits by running a local event loop until a timer, or a sender's signal, quits it, and passes
 * order loading and template lookup on to the database and path helpers.
 */
#include "TradePlugin/printing/OrderPrintHelpers.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/TradePaths.h"

#include <QEventLoop>
#include <QTimer>

namespace Zentrova {
namespace trade {

namespace {

void RunLoopFor(QEventLoop &loop, int ms)
{
    QTimer timer;
    // A coarse timer may end a wait of 300 ms 5 % early.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    // The timer dies with this call, so a wait ended early leaves no later timeout behind.
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

} // namespace

void WaitMilliseconds(int ms)
{
    QEventLoop loop;
    RunLoopFor(loop, ms);
}

void WaitForEventFinished(QObject *sender, int ms)
{
    QEventLoop loop;
    // Connecting by name accepts any QObject that has this signal. One emitted before this point
    // is missed, and a null sender means the full wait.
    if (sender)
        QObject::connect(sender, SIGNAL(EvnetFinishedSignal()), &loop, SLOT(quit()));
    RunLoopFor(loop, ms);
}

bool LoadOrderForPrint(qint64 orderId, utils::entity::OrderDataEntity *order)
{
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    // False as well when there is no database to ask.
    return db && db->LoadOrder(orderId, order);
}

bool ExpressTemplateExists(QString &name, const QString &uid)
{
    const QString folder = FindWaybillTemplateFolder(name, uid);
    if (folder.isEmpty())
        return false;
    name = folder;
    return true;
}

} // namespace trade
} // namespace Zentrova
