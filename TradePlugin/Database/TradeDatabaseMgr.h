#pragma once

#include "TradePlugin/Database/TradeInterface.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace database {

// Hands out the one order database of the process. It holds no connection:
// each operation opens the calling thread's own, so any thread may use it.
class TradeDatabaseMgr : public QObject
{
    Q_OBJECT

public:
    static TradeDatabaseMgr *Instance();

    QSharedPointer<TradeInterface> GetTradeDb();
    bool InitTables();
    bool CheckVender(const QString &venderId);
    TradeInterface::VenderCheck CheckVenderFile(const QString &venderId);
    bool DropAllTables();
    void SetOwnerName(const QString &name);

private:
    TradeDatabaseMgr();
    ~TradeDatabaseMgr() override;

    QMutex m_mutex;
    QSharedPointer<TradeInterface> m_tradeDb;
    QString m_ownerName;
};

} // namespace database
} // namespace Zentrova
