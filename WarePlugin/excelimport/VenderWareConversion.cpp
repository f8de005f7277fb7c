/*
 * Groups the workbook's rows by the identifying column and converts one group per step into a
 * goods item saved to the database. Saved items wait in a pending list until their batch commits,
 * and are then handed to the receiver through the signal. An item that cannot be saved is logged,
 * counted as failed and freed. Finish, which the destructor also calls, commits a batch that is
 * still partly filled.
 */
#include "WarePlugin/excelimport/VenderWareConversion.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/excelimport/SkuPriceRange.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace Zentrova {
namespace ware {

namespace {

void LogNotSaved(const entity::WareDataEntity *ware)
{
    ZLOG_ERROR("ware", QCoreApplication::translate("QObject", "保存数据库失败 :  %1").arg(ware->GetTitle()));
}

} // namespace

VenderWareConversion::VenderWareConversion(const QList<VenderColumn> &columns, int identifyColumn, qint64 cid,
                                           QObject *parent)
    : QObject(parent)
    , m_fields(columns)
    , m_cid(cid)
    , m_db(database::WareDBMgr::Instance()->GetWareDb())
{
    // value() gives a default column for an index out of range, so such a column yields no groups
    // and no items.
    const QStringList cells = columns.value(identifyColumn).cells;
    // Texts "A", "B", "A" give A rows 0 and 2, and B row 1.
    for (int row = 0; row < cells.size(); ++row)
        m_groups[cells.at(row)].append(row);
    // Taken after the map is complete, since inserting could invalidate the iterator.
    m_next = m_groups.constBegin();
}

VenderWareConversion::~VenderWareConversion()
{
    Finish();
}

void VenderWareConversion::ConvertNext()
{
    if (!HasNext())
        return;
    std::unique_ptr<WareDataEntity> ware(BuildWare(m_next.value()));
    // Moves on before the save, so a failed item is not tried again and the caller's loop always
    // ends.
    ++m_next;
    if (!Store(ware.get())) {
        LogNotSaved(ware.get());
        ++m_failed;
        return;
    }
    // Ownership passes to the pending list; until here the unique_ptr frees an item that was not
    // saved.
    m_pending.append(ware.release());
    if (m_pending.size() >= kBatchWares)
        CommitBatch();
}

void VenderWareConversion::Finish()
{
    CommitBatch();
}

VenderWareConversion::WareDataEntity *VenderWareConversion::BuildWare(const QList<int> &rows) const
{
    auto *ware = new WareDataEntity(QUuid::createUuid().toString());
    ware->SetCid(m_cid);
    InitImportedWare(ware);
    // The item's own fields come from the group's first row, even when the rows differ.
    m_fields.FillWareFromRow(rows.first(), ware);
    // A group of one row gets no SKUs, and its price range is not set here.
    if (rows.size() > 1) {
        for (int row : rows)
            AddSkuFromRow(m_fields, row, ware);
        SetPriceRangeFromSkus(ware);
    }
    return ware;
}

void VenderWareConversion::AddSkuFromRow(const VenderRowFields &fields, int row, WareDataEntity *ware)
{
    entity::WareSkuEntityPtr sku(new entity::WareSkuEntity);
    fields.FillSku(row, sku.data());
    // The item's own server time: the clock is read once per item, not per row.
    sku->SetWareId(0);
    sku->SetCreated(ware->GetCreated());
    sku->SetModified(ware->GetCreated());
    sku->SetClientId(ware->GetClientId());
    // The store keeps one SKU per attribute values, the later row's; the
    // item's list says so too, so that its price range is the stored one.
    QList<entity::WareSkuEntityPtr> &skus = ware->SkuList();
    const auto same = std::find_if(skus.begin(), skus.end(), [&sku](const entity::WareSkuEntityPtr &other) {
        return other->GetAttributes() == sku->GetAttributes();
    });
    // Replacing in place keeps the earlier SKU's position in the list.
    if (same != skus.end())
        *same = sku;
    else
        skus.append(sku);
}

void VenderWareConversion::InitImportedWare(WareDataEntity *ware)
{
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    ware->SetWareId(0);
    ware->SetWareStatus(WareDataEntity::WARE_LOCAL);
    ware->SetCreated(now);
    ware->SetModified(now);
}

// The item's own savepoint nests in the batch's transaction: a failing item
// leaves nothing behind and the batch goes on.
bool VenderWareConversion::Store(WareDataEntity *ware)
{
    if (!m_db)
        return false;
    // The first item of a batch opens the transaction. If that fails the item fails, and the next
    // one tries again.
    if (!m_inTransaction)
        m_inTransaction = m_db->BeginTransaction();
    int statusBefore = 0;
    QString shopCategorysBefore;
    return m_inTransaction && m_db->SaveWare(ware, true, statusBefore, shopCategorysBefore);
}

void VenderWareConversion::CommitBatch()
{
    if (!m_inTransaction)
        return;
    // Cleared before the outcome is known: after a commit or a rollback alike, the next item must
    // open a new transaction.
    m_inTransaction = false;
    if (!m_db->Commit()) {
        m_db->Rollback();
        for (const WareDataEntity *ware : qAsConst(m_pending))
            LogNotSaved(ware);
        // The rollback undoes the whole batch, so every pending item counts as failed, although
        // each was saved without error.
        m_failed += m_pending.size();
        DropPending();
        return;
    }
    // The list is copied and emptied before the signals go out, so a slot that calls back into
    // this object cannot announce or delete items already handed over.
    const QList<WareDataEntity *> stored = m_pending;
    m_pending.clear();
    for (WareDataEntity *ware : stored)
        emit OneWareImportFinished(ware, WareDataEntity::WARE_STATUS_UNKNOWN, ware->GetShopCategorys());
}

void VenderWareConversion::DropPending()
{
    qDeleteAll(m_pending);
    m_pending.clear();
}

} // namespace ware
} // namespace Zentrova
