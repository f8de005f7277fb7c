/*
 * Turns each CSV record into one request that sets a goods' item number, then copies the accepted
 * number into the local store. The base class reads the file, passes each field through
 * CheckFieldValue and asks IsRecordComplete before it calls SendUpdate. The local copy is touched
 * only after the request succeeded, and its own failure does not change the record's result.
 */
#include "WarePlugin/csvimport/WareCSVItemNumberImport.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/request/ZekWareItemNumUpdate.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

namespace {

const char kItemWareId[] = "ware_id";
const char kItemNumValue[] = "item_num";

} // namespace

WareCSVItemNumberImport::WareCSVItemNumberImport(QObject *parent)
    : WareCSVOnlineUpdateImport({tr("商品编号"), tr("货号")}, {kItemWareId, kItemNumValue}, QStringLiteral("StockNum"), parent)
{
}

bool WareCSVItemNumberImport::CheckFieldValue(const QString &title, const QString &value, QString &error)
{
    error.clear();
    // An empty field fails without a text; RecordMap then leaves it out and the record ends up
    // incomplete.
    if (title.isEmpty() || value.isEmpty())
        return false;
    if (title == tr("商品编号") && !IsIdText(value)) {
        error = InvalidValueText(title);
        return false;
    }
    return true;
}

bool WareCSVItemNumberImport::IsRecordComplete(const QVariantMap &record) const
{
    // Two columns are mapped, so a record with an id but an empty 货号 holds 1 entry of 2 and is
    // refused before any request.
    return record.size() == m_fieldMap.size() && record.contains(kItemWareId) && record.contains(kItemNumValue);
}

QString WareCSVItemNumberImport::IncompleteText() const
{
    return tr("数据全部无效或为空！");
}

bool WareCSVItemNumberImport::SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange,
                                         QString &error)
{
    const QString wareId = record.value(kItemWareId).toString();
    request::ZekWareItemNumUpdate update;
    update.wareId = wareId.toLongLong();
    update.itemNum = record.value(kItemNumValue).toString();
    if (!update.StartSyncRequest(kRequestTimeoutMs, exchange)) {
        // Both values go into one arg() call, so a "%1" inside the id or the error text is not
        // taken for a placeholder.
        error = tr("商品编号%1更新货号失败——%2").arg(wareId, update.GetErrorMsg());
        return false;
    }
    UpdateLocalWare(wareId, update.itemNum);
    return true;
}

void WareCSVItemNumberImport::UpdateLocalWare(const QString &wareId, const QString &itemNum)
{
    auto wareDb = database::WareDBMgr::Instance()->GetWareDb();
    QList<WARE_LIST_STRUCT> rows;
    entity::WareDataEntity ware;
    // The order matters: rows.first() is only read once the query succeeded and gave a row, and
    // its client_id is the key LoadWare needs.
    if (!wareDb->QueryWareList(WareQuery::ListHead() + QStringLiteral("WHERE (ware_id=?)"), rows,
                               {wareId.toLongLong()})
        || rows.isEmpty() || !database::WareDBMgr::Instance()->LoadWare(rows.first().client_id, &ware, true)) {
        ZLOG_DEBUG("contol", tr("商品编号%1不存在").arg(wareId));
        return;
    }
    ware.SetItemNum(itemNum);
    if (!wareDb->SaveWareWithImages(&ware))
        ZLOG_DEBUG("contol", tr("商品编号%1更新本地数据库失败").arg(wareId));
}

} // namespace ware
} // namespace Zentrova
