#include "TradePlugin/printing/OrderPrintHelpers.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "common/network/config/AppPaths.h"

#include <QDir>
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
    if (sender)
        QObject::connect(sender, SIGNAL(EvnetFinishedSignal()), &loop, SLOT(quit()));
    RunLoopFor(loop, ms);
}

bool LoadOrderForPrint(qint64 orderId, utils::entity::OrderDataEntity *order)
{
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    return db && db->LoadOrder(orderId, order);
}

bool ExpressTemplateExists(QString &name, const QString &uid)
{
    if (uid.trimmed().isEmpty() || name.trimmed().isEmpty())
        return false;
    const QString path = network::config::GetUserTemplatesDir(uid);
    const QDir dir(path);
    if (path.isEmpty() || !dir.exists())
        return false;
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        if (folder.startsWith(name, Qt::CaseSensitive)) {
            name = folder;
            return true;
        }
    }
    return false;
}

} // namespace trade
} // namespace Zentrova
