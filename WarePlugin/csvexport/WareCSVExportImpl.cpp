/*
 * Carries the steps that the export kinds share, from the target file to the closing message.
 * Prepare checks the lists, makes the writer and has the kind write its titles. RunItems then
 * opens a reader, hands the client_ids one by one to the kind's callback and closes the file, and
 * EndRun marks the run finished and sends the stop signal. Failing steps leave their reason in
 * m_error, which the log and the closing messages read. m_finished and m_stop are shared between
 * threads under m_mutex, and ResetRunState has to precede a run because the flags start out as
 * finished.
 */
#include "WarePlugin/csvexport/WareCSVExportImpl.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareReader.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvexport/ExportValueFormats.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"

#include <QFile>
#include <QMutexLocker>

namespace Zentrova {
namespace ware {

WareCSVExportImpl::WareCSVExportImpl(int kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{
    // During construction this virtual call reaches only the base version, so a kind has to call
    // its own InitFieldMap from its constructor, as WareCSVSkuExport does.
    InitFieldMap();
}

// Out of line: the reader is only declared in the header.
WareCSVExportImpl::~WareCSVExportImpl() = default;

void WareCSVExportImpl::InitFieldMap()
{
    m_specialFields.clear();
    m_titles.clear();
}

void WareCSVExportImpl::SetColumns(const QStringList &columns)
{
    m_columns = columns;
}

void WareCSVExportImpl::SetFileName(const QString &path)
{
    // An empty path keeps the file chosen before.
    if (path.isEmpty())
        return;
    EnsureWriter();
    if (path == m_filePath)
        return;
    m_csv->SetFileName(path);
    m_filePath = path;
}

bool WareCSVExportImpl::EnsureWriter()
{
    if (!m_csv)
        m_csv.reset(new WareCSV(this));
    return !m_csv.isNull();
}

// ReadWrite makes a missing file and leaves an existing one as it is.
bool WareCSVExportImpl::CheckFile(QIODevice::OpenMode mode)
{
    // The mode is not used because opening with WriteOnly would empty an existing file before the
    // run has begun.
    Q_UNUSED(mode)
    if (m_filePath.isEmpty())
        return false;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadWrite)) {
        m_error = tr("文件可能被占用！");
        return false;
    }
    file.close();
    return true;
}

void WareCSVExportImpl::SetWares(const QStringList &clientIds)
{
    m_wares = clientIds;
}

// The reason of an earlier run or of a refused target is not this run's.
void WareCSVExportImpl::ResetRunState()
{
    m_error.clear();
    QMutexLocker lock(&m_mutex);
    m_finished = false;
    m_stop = false;
}

void WareCSVExportImpl::Stop()
{
    QMutexLocker lock(&m_mutex);
    // Between runs m_finished is true, so a late Stop can't leave a request behind.
    if (!m_finished)
        m_stop = true;
}

bool WareCSVExportImpl::IsFinished()
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

bool WareCSVExportImpl::IsStopRequested()
{
    QMutexLocker lock(&m_mutex);
    return m_stop;
}

QString WareCSVExportImpl::GetError() const
{
    return m_error;
}

int WareCSVExportImpl::GetKind() const
{
    return m_kind;
}

bool WareCSVExportImpl::Prepare()
{
    if (m_wares.isEmpty() || m_columns.isEmpty()) {
        m_error = tr("无导出商品或无导入字段信息！");
        return false;
    }
    emit ExportWareStatusSignal(tr("正在进行初始化……"));
    if (!EnsureWriter()) {
        m_error = tr("初始化CSV导入操作失败！");
        return false;
    }
    if (!WriteHeader()) {
        m_error = tr("商品导出字段标题写入失败！");
        if (m_csv->WriteFailed())
            m_error += m_csv->GetLastError();
        return false;
    }
    return true;
}

bool WareCSVExportImpl::AppendTitles(const QString &column, QStringList &titles)
{
    // One column becomes three titles here, matching the three values AppendFormattedValue adds
    // for "cubage"; the two must change together or later values slip under the wrong titles.
    if (column.contains(QLatin1String("cubage"))) {
        titles << tr("[包装]长") << tr("[包装]宽") << tr("[包装]高");
        return true;
    }
    if (!m_titles.contains(column))
        return false;
    titles << m_titles.value(column);
    return true;
}

bool WareCSVExportImpl::CollectTitles(bool strict, QStringList &titles)
{
    titles.clear();
    for (const QString &column : qAsConst(m_columns)) {
        // AppendTitles stands left of && so that it runs in both modes; strict only decides
        // whether an unknown column ends the loop.
        if (!AppendTitles(column, titles) && strict) {
            m_error = tr("未能识别的字段：%1").arg(column);
            return false;
        }
    }
    return true;
}

bool WareCSVExportImpl::LoadWare(const QString &clientId, entity::WareDataEntity &ware)
{
    // A kind may pass the same entity for item after item, so the previous item's values are
    // cleared before the read.
    ware.Clear();
    bool found = false;
    if (database::WareDBMgr::Instance()->LoadWare(*m_reader, clientId, &ware, true, found) && found)
        return true;
    m_error = tr("查询数据库失败！");
    return false;
}

bool WareCSVExportImpl::AppendFormattedValue(const QString &column, const entity::WareDataEntity &ware,
                                             QStringList &record) const
{
    // Tested ahead of the special fields, so a kind gets the package sizes without listing
    // "cubage" there.
    if (column == QLatin1String("cubage")) {
        record << ExportCountText(ware.GetLength()) << ExportCountText(ware.GetWide())
               << ExportCountText(ware.GetHigh());
        return true;
    }
    // A column the kind didn't list is refused here even if a branch below could format it, which
    // leaves the value to the caller.
    if (!m_specialFields.contains(column))
        return false;
    // Matches cost_price, qx_price and market_price alike; the column name doubles as the Qt
    // property name the value is read by.
    if (column.contains(QLatin1String("price")))
        record << ExportPriceText(ware.property(column.toLatin1().constData()).toLongLong());
    else if (column == QLatin1String("weight"))
        record << ExportWeightText(ware.GetWeight());
    else if (column == QLatin1String("shop_categorys"))
        record << CatsLoader::Instance()->GetSellerCatsText(ware.GetShopCategorys());
    else if (column == QLatin1String("special_attr"))
        record << ExportSpecialAttributesText(ware, UserInfo::Instance()->GetUserType());
    else
        return false;
    return true;
}

bool WareCSVExportImpl::WriteRecordLine(const QStringList &record)
{
    // The line end goes before the record, because the title line is left without one. Two records
    // give titles, line end, record, line end, record, and so no empty line at the end of the
    // file.
    if (record.isEmpty() || (m_csv->WriteLineEnd() && m_csv->WriteRecord(record)))
        return true;
    m_error = m_csv->GetLastError();
    return false;
}

// A write that failed before has told its reason already.
bool WareCSVExportImpl::CloseFile()
{
    // A missing or already closed writer counts as success, which lets EndRun call this again
    // after RunItems has closed the file.
    if (!m_csv || !m_csv->IsOpen())
        return true;
    // Asked before Close, so that a failure of Close itself can be told from an earlier one.
    const bool toldBefore = m_csv->WriteFailed();
    if (m_csv->Close())
        return true;
    if (!toldBefore)
        m_error = m_csv->GetLastError();
    return false;
}

bool WareCSVExportImpl::RunItems(const ItemExport &exportItem, const QString &progressFormat,
                                 const QString &dotLogName)
{
    // No parent: the run's thread is seldom the one this object lives in.
    CSVImportLogTracert log(nullptr, tr("导出"));
    // LoadWare depends on this reader, which exists from here until the reset after the loop,
    // within the thread that runs the export.
    m_reader.reset(new database::WareReader);
    const int total = m_wares.size();
    int succeeded = 0;
    int failed = 0;
    // Stays true when a stop comes before the first item, so such a run succeeds if its file
    // closes well.
    bool lastOk = true;
    // A file that failed a write is dropped: the items after it can't reach it.
    for (int i = 0; i < total && !IsStopRequested() && !m_csv->WriteFailed(); ++i) {
        lastOk = exportItem(m_wares.at(i));
        emit OneWareExportFinishedSignal(i + 1);
        // The counts are those from before this item: of 3 goods, the first reports 3, 1, 0, 0
        // even when it succeeded.
        emit ExportWareStatusSignal(progressFormat.arg(total).arg(i + 1).arg(succeeded).arg(failed));
        if (lastOk) {
            ++succeeded;
            continue;
        }
        ++failed;
        log.WriteLog(tr("第%1个商品").arg(i + 1) + QLatin1Char('\t') + tr("错误信息：%1").arg(m_error));
    }
    if (!log.GetFileName().isEmpty())
        emit ExportCSVLogFileSignal(log.GetFileName());
    m_reader.reset();
    m_fileKept = CloseFile();
    // Without the file the items that succeeded are lost too, so the count sent is 0.
    emit DotLogDataSignal(dotLogName, m_fileKept ? succeeded : 0);
    if (!m_fileKept) {
        emit ExportWareStatusSignal(tr("导出失败：%1").arg(m_error));
        return false;
    }
    // The sum is passed instead of the total because a run may end early: a stop during item 4 of
    // 10 reports 4 goods.
    ReportResult(succeeded + failed, succeeded, failed);
    return lastOk;
}

void WareCSVExportImpl::ReportResult(int processed, int succeeded, int failed)
{
    const bool stopped = IsStopRequested();
    if (processed == 0) {
        emit ExportWareStatusSignal(stopped ? tr("已取消导出") : tr("无商品导出！"));
        return;
    }
    emit ExportWareStatusSignal((stopped ? tr("已取消导出") : tr("导出已完成"))
                                + tr("，本次共导出%1个商品，其中成功%2个，失败%3个！")
                                      .arg(processed)
                                      .arg(succeeded)
                                      .arg(failed));
}

// The stop signal leaves after the flag is set, so a Stop that it prompts
// finds the run ended; sent outside the lock, a receiver in this thread may
// ask IsFinished.
bool WareCSVExportImpl::EndRun(bool result)
{
    // Matters for a run that failed in Prepare after the file was opened, since RunItems never got
    // to close it.
    if (!CloseFile())
        result = false;
    {
        QMutexLocker lock(&m_mutex);
        m_finished = true;
    }
    emit ExportCSVStopSignal();
    return result;
}

} // namespace ware
} // namespace Zentrova
