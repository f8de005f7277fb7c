/*
 * Reads a goods CSV record by record and stores each as a local item, with the writes gathered
 * into transactions. Import drives the loop; ImportRecord has the subclass build an item through
 * MakeWare, saves it and parks it in m_pending. CommitBatch then announces the parked items by
 * signal, or deletes them when the commit fails. m_pending, m_inTransaction and m_counts have to
 * change together, since a failed commit turns counted successes into failures.
 */
#include "WarePlugin/csvimport/LocalWareImportImpl.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace Zentrova {
namespace ware {

LocalWareImportImpl::LocalWareImportImpl(QObject *parent)
    : WareCSVImportImpl(parent)
{
}

LocalWareImportImpl::~LocalWareImportImpl()
{
    // Items still pending were never handed on by signal, so they are still this object's to
    // delete.
    DropPending();
}

bool LocalWareImportImpl::Import()
{
    bool result = false;
    {
        // The block makes the log end its life before EndImport runs.
        CSVImportLogTracert log(nullptr, tr("导入"));
        m_counts = ImportCounts();
        m_db = database::WareDBMgr::Instance()->GetWareDb();
        if (SkipHeaderRows()) {
            while (MayImportNextRecord()) {
                result = ImportCountedRecord(log);
                // Failed records add nothing to m_pending, so only stored items fill a batch.
                // CommitBatch stands first in the && so that it runs even after a failed record;
                // the other way round, a false result would skip the commit.
                if (m_pending.size() >= kBatchRecords)
                    result = CommitBatch(log) && result;
            }
        }
        // Commits what never filled a batch: 1200 stored items commit at 500 and 1000 in the loop,
        // and the last 200 here. It has to come before the signal and the report, because a failed
        // commit lowers the success count they use.
        result = CommitBatch(log) && result;
        m_db.reset();
        emit DotLogDataSignal(DotLogName(), int(m_counts.succeeded));
        if (RecordsLeftAfterLimit())
            log.WriteLog(tr("已达到单次导入的最大值：%1").arg(kMaxImportRecords));
        // Goods imports tell the limit in the log only; the summary says done.
        ReportImportResult(m_counts.current, m_counts.succeeded, m_counts.failed, false);
        CloseAndOfferLog(log);
    }
    EndImport();
    return result;
}

bool LocalWareImportImpl::SkipHeaderRows()
{
    PassTitleRows();
    return true;
}

bool LocalWareImportImpl::ImportRecord(const QStringList &fields, QString &error)
{
    if (fields.isEmpty()) {
        error = tr("解析后数据为空！");
        return false;
    }
    // Holds the item until it is parked, so a failed save deletes it on return.
    std::unique_ptr<entity::WareDataEntity> ware(MakeWare(fields, error));
    if (!ware)
        return false;
    if (!StoreInBatch(ware.get())) {
        error = tr("保存数据库失败！");
        return false;
    }
    // The record's number is kept with the item, because a failed commit has to log it long after
    // m_counts.current has moved on.
    m_pending.append({m_counts.current, ware.release()});
    return true;
}

entity::WareDataEntity *LocalWareImportImpl::NewLocalWare(const QVariantMap &record)
{
    auto *ware = new entity::WareDataEntity(record.value(QStringLiteral("client_id")).toString());
    utils::entity::SetEntityProperties(record, ware);
    // Status and times are set after the record's own properties, so they win over anything the
    // record filled in for them.
    ware->SetWareStatus(entity::WareDataEntity::WARE_LOCAL);
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    ware->SetCreated(now);
    ware->SetModified(now);
    return ware;
}

// Every column's pictures come from the same folder, so a folder whose own
// name holds ".csv" is still found.
// A folder that is a link, or holds one on its way, would hand the import
// files from anywhere: its real path must lie inside the CSV's own folder.
QString LocalWareImportImpl::PictureFolder() const
{
    // The greedy first group reaches to the last fitting dot: D:/a.csv/goods.csv gives
    // D:/a.csv/goods. A file name without a three-character extension gives no folder.
    static const QRegularExpression withExtension(QStringLiteral("^([\\w\\W]+)\\.\\S{3}$"));
    const QRegularExpressionMatch match = withExtension.match(m_filePath);
    if (!match.hasMatch())
        return QString();
    const QString folder = match.captured(1);
    const QString real = QFileInfo(folder).canonicalFilePath();
    const QString chosen = QFileInfo(m_filePath).canonicalPath();
    // real is empty for a folder that does not exist, and its path is then returned all the same.
    // The added slash keeps /data/goods2 from counting as inside /data/goods.
    if (!real.isEmpty() && (chosen.isEmpty() || !real.startsWith(chosen + QLatin1Char('/')))) {
        ZLOG_INFO("ware", QStringLiteral("pictures folder lies outside the CSV's folder: %1").arg(folder));
        return QString();
    }
    return folder + QDir::separator();
}

// The item's own savepoint nests in the batch's transaction: a failing item
// leaves nothing behind and the batch goes on.
bool LocalWareImportImpl::StoreInBatch(entity::WareDataEntity *ware)
{
    if (!m_db)
        return false;
    // The transaction opens with the first item to store, so a file without usable records opens
    // none. When opening fails, the item fails and the next one tries again.
    if (!m_inTransaction)
        m_inTransaction = m_db->BeginTransaction();
    return m_inTransaction && m_db->SaveWareWithImages(ware);
}

bool LocalWareImportImpl::CommitBatch(CSVImportLogTracert &log)
{
    if (!m_inTransaction)
        return true;
    // Cleared before the commit, so that after either outcome the next item opens a new
    // transaction.
    m_inTransaction = false;
    if (!m_db->Commit()) {
        m_db->Rollback();
        for (const PendingWare &pending : qAsConst(m_pending))
            LogFailedRecord(log, pending.record, tr("保存数据库失败！"));
        // The pending records already stood among the successes: with 500 pending, 1000 successes
        // drop to 500 and the failures rise by 500.
        m_counts.succeeded -= m_pending.size();
        m_counts.failed += m_pending.size();
        DropPending();
        return false;
    }
    for (const PendingWare &pending : qAsConst(m_pending))
        emit OneWareImportFinishedSignal(pending.ware, entity::WareDataEntity::ENUM_WARE_STATUS(-1),
                                         pending.ware->GetShopCategorys());
    // Cleared without deleting, since the items have just gone out with the signal.
    m_pending.clear();
    return true;
}

void LocalWareImportImpl::DropPending()
{
    for (const PendingWare &pending : qAsConst(m_pending))
        delete pending.ware;
    m_pending.clear();
}

void LocalWareImportImpl::MapFields(const ColumnPairs &columns)
{
    for (const auto &column : columns)
        m_fieldMap.insert(QString::fromUtf8(column.first), QString::fromLatin1(column.second));
}

void LocalWareImportImpl::StoreCheckedColumns(const QStringList &fields, const QString &refusedLine,
                                              const ColumnStore &store)
{
    // A record may be shorter or longer than the title row: 5 fields under 8 titles fill the first
    // 5 columns, and fields beyond the titles are ignored.
    const int columns = qMin(fields.size(), m_headerTitles.size());
    for (int column = 0; column < columns; ++column) {
        const QString &title = m_headerTitles.at(column);
        QString value = fields.at(column).trimmed();
        QString columnError;
        // CheckFieldValue may rewrite value, and store gets the rewritten text. A refused column
        // is only logged; the record goes on with the others.
        if (CheckFieldValue(title, value, columnError))
            store(title, value);
        else
            ZLOG_DEBUG("contol", refusedLine.arg(columnError).arg(m_counts.current));
    }
}

} // namespace ware
} // namespace Zentrova
