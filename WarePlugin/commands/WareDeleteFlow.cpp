/*
 * Works through the rows one at a time, online delete first where asked for, then the database, so
 * a row that stays online is not lost locally. Cancel only sets a flag and aborts the waiting
 * request; the loop reads the flag and ends by itself.
 */
#include "WarePlugin/commands/WareDeleteFlow.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/request/ZekWareDelete.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

WareDeleteFlow::WareDeleteFlow(QObject *parent)
    : QObject(parent)
{
}

void WareDeleteFlow::Cancel()
{
    // The flag goes first: DeleteWares tells an aborted request from a failed one by it.
    m_cancelled = true;
    if (m_exchange)
        m_exchange->Abort();
}

WareDeleteFlow::Tally WareDeleteFlow::DeleteWares(const QList<WARE_LIST_STRUCT> &rows,
                                                  const DeleteConfirmation &confirmation, bool localOnly)
{
    Tally tally;
    m_cancelled = false;
    for (const WARE_LIST_STRUCT &row : rows) {
        if (StopAsked())
            break;
        emit Progress(tally.processed + 1);
        // If the online delete succeeds despite a cancel, the row still leaves the database, and
        // the loop ends before the next row.
        const bool onlineGone = localOnly || DeleteOnline(row);
        // A delete cut short by the cancel is neither done nor failed.
        if (!onlineGone && m_cancelled)
            break;
        ++tally.processed;
        if (!onlineGone || !RemoveWareFromDb(tally.successes, row, confirmation.forGood))
            ++tally.failures;
        QCoreApplication::processEvents();
    }
    tally.cancelled = m_cancelled;
    return tally;
}

bool WareDeleteFlow::StopAsked()
{
    // Once set, the flag stays for the run and the callback is not asked again.
    if (!m_cancelled && m_stopAsked && m_stopAsked())
        m_cancelled = true;
    return m_cancelled;
}

bool WareDeleteFlow::DeleteOnline(const WARE_LIST_STRUCT &row)
{
    if (row.client_id.isEmpty() || row.ware_id <= 0) {
        ZLOG_WARN("ware", tr("待删除商品包含错误信息！"));
        return false;
    }
    request::ZekWareDelete remove;
    remove.wareId = row.ware_id;
    network::http::SyncHttpRequest exchange;
    m_exchange = &exchange;
    const bool deleted = remove.StartSyncRequest(m_timeoutMs, exchange);
    // exchange lives on this stack frame, so Cancel must not find its address afterwards.
    m_exchange = nullptr;
    if (deleted)
        return true;
    if (m_cancelled)
        return false;
    ZLOG_WARN("ware", tr("删除在线待售商品失败！"));
    return false;
}

bool WareDeleteFlow::RemoveWareFromDb(int &count, const WARE_LIST_STRUCT &row, bool forGood)
{
    if (!database::WareDBMgr::Instance()->GetWareDb()->RemoveWare(row.client_id, forGood)) {
        ZLOG_INFO("ware", tr("删除本地数据库商品失败！"));
        return false;
    }
    ++count;
    emit WareRemoved(row.client_id, row.shop_categorys);
    return true;
}

} // namespace ware
} // namespace Zentrova
