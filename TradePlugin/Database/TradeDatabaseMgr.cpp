/*
 * Creates the order database on first request and forwards table setup, vender checks and dropping
 * to it. The forwarding calls go through GetTradeDb, whose lock covers handing out the pointer but
 * not the operation that then runs on it.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"

#include "TradePlugin/Database/TradeDb.h"

#include <QMutexLocker>

namespace Zentrova {
namespace database {

TradeDatabaseMgr::TradeDatabaseMgr() = default;

TradeDatabaseMgr::~TradeDatabaseMgr() = default;

TradeDatabaseMgr *TradeDatabaseMgr::Instance()
{
    // Allocated once and not deleted here, so it stays reachable while other static objects are
    // destroyed at exit.
    static TradeDatabaseMgr *manager = new TradeDatabaseMgr;
    return manager;
}

QSharedPointer<TradeInterface> TradeDatabaseMgr::GetTradeDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tradeDb)
        m_tradeDb.reset(new TradeDb);
    return m_tradeDb;
}

bool TradeDatabaseMgr::InitTables()
{
    return GetTradeDb()->InitTables();
}

bool TradeDatabaseMgr::CheckVender(const QString &venderId)
{
    return GetTradeDb()->CheckVender(venderId);
}

TradeInterface::VenderCheck TradeDatabaseMgr::CheckVenderFile(const QString &venderId)
{
    return GetTradeDb()->CheckVenderFile(venderId);
}

bool TradeDatabaseMgr::DropAllTables()
{
    return GetTradeDb()->DropAllTables();
}

void TradeDatabaseMgr::SetOwnerName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_ownerName = name;
}

} // namespace database
} // namespace Zentrova
