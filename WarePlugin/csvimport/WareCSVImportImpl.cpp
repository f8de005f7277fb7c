/*
 * Drives a goods import from a CSV file, from checking its titles to the closing signals, and
 * writes or fetches templates. The header check opens the file and leaves it open; the record loop
 * then goes back to its start, passes the title rows and hands one record's fields at a time to
 * the subclass's ImportRecord. Failures and picture notes go to a log, while progress and the
 * summary go out as signals. The finished and cancel flags and the current request exchange are
 * shared between threads under one mutex. BeginImport has to come before the loop, which doesn't
 * reset the flags itself.
 */
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>

namespace Zentrova {
namespace ware {

WareCSVImportImpl::WareCSVImportImpl(QObject *parent)
    : QObject(parent)
{
}

WareCSVImportImpl::~WareCSVImportImpl() = default;

bool WareCSVImportImpl::InitCSV()
{
    if (!m_csv)
        m_csv.reset(new WareCSV(this));
    return !m_csv.isNull();
}

bool WareCSVImportImpl::CheckImportFields()
{
    if (!ReadHeader())
        return false;
    if (CheckHeaderFields())
        return true;
    m_headerTitles.clear();
    m_csv->Close();
    return false;
}

void WareCSVImportImpl::SetImportParam(const QVariant &) {}

void WareCSVImportImpl::SetFilePath(const QString &path)
{
    if (path.isEmpty() || path == m_filePath || !InitCSV())
        return;
    // Closing comes first because the reader ignores a new name while its file is open.
    m_csv->Close();
    m_csv->SetFileName(path);
    m_filePath = path;
    m_recordCount = 0;
}

QString WareCSVImportImpl::GetFilePath() const
{
    return m_filePath;
}

// The trial open of a template also makes its file.
bool WareCSVImportImpl::CheckFile(QIODevice::OpenMode mode)
{
    if (m_filePath.isEmpty())
        return false;
    const bool reading = mode == QIODevice::ReadOnly;
    if (reading && !QFile::exists(m_filePath)) {
        m_error = tr("文件不存在！");
        return false;
    }
    // ReadWrite makes a file that is absent but leaves the contents of an existing one alone,
    // which WriteOnly would truncate. The trial handle closes when it goes out of scope.
    QFile trial(m_filePath);
    if (!trial.open(reading ? QIODevice::ReadOnly : QIODevice::ReadWrite)) {
        m_error = tr("文件可能被占用！");
        return false;
    }
    return true;
}

qint64 WareCSVImportImpl::GetRecordCount()
{
    // Zero doubles as "not counted yet", so only a positive count is kept. The file must already
    // be open: CountLines gives -1 for a closed one, which with one title row makes -2 and is not
    // stored. Five records with one title row give 4.
    if (m_recordCount == 0 && InitCSV()) {
        const qint64 records = m_csv->CountLines() - m_titleRows;
        if (records > 0)
            m_recordCount = records;
        else
            m_csv->Close();
    }
    return m_recordCount;
}

bool WareCSVImportImpl::CheckCategory(qint64 cid, QList<CATEGORY_ATT_ITEM> &attributes)
{
    if (CatsLoader::Instance()->ContainsCid(cid)) {
        ZLOG_DEBUG("contol", tr("Import ware, cid = %1, 类目不存在！").arg(cid));
        return false;
    }
    QMap<qint64, ATT_GROUP_INFO> groups;
    return CatsLoader::Instance()->GetCatAttributes(cid, attributes, groups) && !attributes.isEmpty();
}

QString WareCSVImportImpl::GetLastError() const
{
    return m_error;
}

QSharedPointer<WareCSV> WareCSVImportImpl::GetCSV() const
{
    return m_csv;
}

void WareCSVImportImpl::BeginImport()
{
    QMutexLocker lock(&m_mutex);
    // Clearing the finished flag is what lets RequestStop take effect, and a cancel left from an
    // earlier run would end the new loop before its first record.
    m_finished = false;
    m_cancel = false;
}

void WareCSVImportImpl::RequestStop()
{
    // The lock is held through the abort, so the worker can't clear the pointer and let the
    // exchange go while it is in use here.
    QMutexLocker lock(&m_mutex);
    if (m_finished)
        return;
    m_cancel = true;
    // Queued, so that a request the worker starts right after its last
    // check is cut short as well.
    if (m_exchange)
        m_exchange->AbortQueued();
}

bool WareCSVImportImpl::IsImportFinished()
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

bool WareCSVImportImpl::IsCancelled()
{
    QMutexLocker lock(&m_mutex);
    return m_cancel;
}

void WareCSVImportImpl::SetRequestExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_exchange = exchange;
}

bool WareCSVImportImpl::RunWithRequestExchange(network::http::SyncHttpRequest &exchange,
                                               const std::function<bool()> &loop)
{
    SetRequestExchange(&exchange);
    const bool result = loop();
    SetRequestExchange(nullptr);
    return result;
}

network::http::SyncHttpRequest *WareCSVImportImpl::RequestExchange()
{
    QMutexLocker lock(&m_mutex);
    return m_exchange;
}

bool WareCSVImportImpl::WriteTemplateTitles(const QStringList &titles)
{
    // Close belongs to the success test: the titles are written under a temporary name, and only a
    // Close that returns true has put them in the template's place.
    const bool written =
        InitCSV() && m_csv->Open(QIODevice::WriteOnly) && m_csv->WriteRecord(titles) && m_csv->Close();
    if (!written && m_csv) {
        m_error = m_csv->GetLastError();
        m_csv->Close();
    }
    return written;
}

void WareCSVImportImpl::SetTemplateDownload(const TemplateDownload &download)
{
    m_templateDownload = download;
}

bool WareCSVImportImpl::DownloadTemplate(const QString &name)
{
    if (m_templateDownload && m_templateDownload(name, m_filePath))
        return true;
    m_error = tr("模板下载失败");
    return false;
}

// A title without a property is only a failure when no title has one.
bool WareCSVImportImpl::CheckHeaderFields()
{
    // The error text is set even when the check passes. With three titles of which only the first
    // has a property, the result is true and the error names the third.
    bool known = false;
    for (const QString &title : qAsConst(m_headerTitles)) {
        if (!m_fieldMap.value(title).isEmpty())
            known = true;
        else
            m_error = tr("导入CSV文件：不可识别的字段 %1").arg(title);
    }
    return known;
}

void WareCSVImportImpl::ReportImportResult(qint64 total, qint64 succeeded, qint64 failed, bool limitReached)
{
    const bool cancelled = IsCancelled();
    if (total <= 0) {
        emit ImportWareStatusSignal(cancelled ? tr("已取消导入") : tr("CSV文件为空，无商品导入！"));
        return;
    }
    const QString detail = tr("，本次共导入%1个商品，其中成功%2个，失败%3个！").arg(total).arg(succeeded).arg(failed);
    if (cancelled)
        emit ImportWareStatusSignal(tr("已取消导入%1").arg(detail));
    else if (limitReached)
        emit ImportWareStatusSignal(tr("已达到单次导入最大值") + detail);
    else
        emit ImportWareStatusSignal(tr("导入已完成") + detail);
}

// The titles of an earlier file never stand in for a title record that is missing.
bool WareCSVImportImpl::ReadTitleRecord()
{
    m_headerTitles.clear();
    if (!OpenForReading()) {
        m_error = m_csv ? m_csv->GetLastError() : QString();
        return false;
    }
    const QString record = m_csv->ReadLine();
    if (record.isEmpty())
        return true;
    if (ParseTitleLine(record))
        return true;
    m_csv->Close();
    return false;
}

bool WareCSVImportImpl::ParseTitleLine(const QString &line)
{
    if (!m_csv->ParseLine(line))
        return false;
    // The reader yields no fields only for an empty line; other text that parses gives at least
    // one, even if that field is empty.
    if (m_csv->GetFields().isEmpty()) {
        ZLOG_DEBUG("contol", tr("导入CSV标题为空！"));
        return false;
    }
    m_headerTitles = m_csv->GetFields();
    return true;
}

bool WareCSVImportImpl::OpenForReading()
{
    return InitCSV() && m_csv->Open(QIODevice::ReadOnly);
}

bool WareCSVImportImpl::RunRecordLoop()
{
    // Holds the outcome of the last record alone: if two succeed and the third fails, the loop
    // returns false. It is also false when no record was read.
    bool result = false;
    {
        CSVImportLogTracert log(nullptr, tr("导入"));
        PassTitleRows();
        m_counts = ImportCounts();
        while (MayImportNextRecord())
            result = ImportCountedRecord(log);
        // Asked before the file is closed, since the answer depends on the stream still having its
        // device.
        const bool limitReached = RecordsLeftAfterLimit();
        if (limitReached)
            log.WriteLog(tr("已达到单次导入最大值：%1").arg(kMaxImportRecords));
        ReportImportResult(m_counts.current, m_counts.succeeded, m_counts.failed, limitReached);
        CloseAndOfferLog(log);
    }
    EndImport();
    return result;
}

bool WareCSVImportImpl::MayImportNextRecord()
{
    // The device is tested first because a broken record or an open quote makes the reader close
    // the file in mid-loop, which ends the import here.
    return m_csv->Stream().device() && !m_csv->Stream().atEnd() && m_counts.current < kMaxImportRecords
           && !IsCancelled();
}

bool WareCSVImportImpl::ImportCountedRecord(CSVImportLogTracert &log)
{
    // Counted before the import, so the first record is number 1 in signals and log. The totals in
    // the progress text cover earlier records only: at record 3 they add up to 2.
    ++m_counts.current;
    emit CurrentImportWareSignal(int(m_counts.current));
    if (m_counts.progressPace.Due())
        emit ImportWareStatusSignal(tr("正在导入第%1个商品，已成功%2个，失败%3个……")
                                        .arg(m_counts.current)
                                        .arg(m_counts.succeeded)
                                        .arg(m_counts.failed));
    QString error;
    const bool result = ImportNextRecord(error);
    if (result) {
        ++m_counts.succeeded;
    } else {
        ++m_counts.failed;
        LogFailedRecord(log, m_counts.current, error);
    }
    for (const QString &note : qAsConst(m_recordNotes))
        log.WriteLog(tr("第%1个商品\t提示：%2").arg(m_counts.current).arg(note));
    // Emptied after each record, or its picture notes would be logged again under the next number.
    m_recordNotes.clear();
    // Lets events queued for this thread be handled between records, as the loop doesn't return to
    // an event loop until it ends.
    QCoreApplication::processEvents();
    return result;
}

bool WareCSVImportImpl::PictureTaken(const QString &picture, const QString &refusal)
{
    if (!refusal.isEmpty())
        m_recordNotes.append(tr("图片 %1 ：%2").arg(picture, refusal));
    return refusal.isEmpty();
}

void WareCSVImportImpl::LogFailedRecord(CSVImportLogTracert &log, qint64 record, const QString &error)
{
    log.WriteLog(tr("第%1个商品\t错误信息：%2").arg(record).arg(error));
}

bool WareCSVImportImpl::RecordsLeftAfterLimit()
{
    // A file of exactly 30000 data records is at its end here and counts as completed; one more
    // record makes this true.
    return m_counts.current >= kMaxImportRecords && m_csv->Stream().device() && !m_csv->Stream().atEnd();
}

void WareCSVImportImpl::CloseAndOfferLog(CSVImportLogTracert &log)
{
    m_csv->Close();
    if (!log.GetFileName().isEmpty())
        emit ImportCSVLogFileSignal(log.GetFileName());
}

void WareCSVImportImpl::PassTitleRows()
{
    if (!InitCSV() || !m_csv->IsOpen())
        return;
    // The header check or a count may have left the stream elsewhere, so the rows are passed from
    // the start.
    m_csv->Stream().seek(0);
    for (qint64 row = 0; row < m_titleRows && !m_csv->Stream().atEnd(); ++row) {
        // Skips a whole record, so a quoted title holding a line break still counts as one row.
        if (!m_csv->SkipLine())
            return;
    }
}

// A broken record says so rather than passing for an empty line.
bool WareCSVImportImpl::ImportNextRecord(QString &error)
{
    const QString record = m_csv->ReadLine();
    if (record.isEmpty()) {
        // ReadLine clears the reader's error before it reads, so an empty error here means a line
        // that really is empty. A record over the length limit also arrives empty but brings its
        // error, and the loop goes on after it.
        error = m_csv->GetLastError().isEmpty() ? tr("空行！") : m_csv->GetLastError();
        return false;
    }
    if (!m_csv->ParseLine(record)) {
        error = m_csv->GetLastError();
        return false;
    }
    // The fields are the reader's own list, passed by reference: ImportRecord must not parse
    // another line with this reader while it uses them.
    return ImportRecord(m_csv->GetFields(), error);
}

// The end signal after the log was closed, so that its file is whole when the dialog offers it.
void WareCSVImportImpl::EndImport()
{
    {
        // Released before the signal goes out: the mutex isn't recursive, so a directly connected
        // slot asking IsImportFinished would otherwise deadlock. The flag is set first, so that
        // slot is told true.
        QMutexLocker lock(&m_mutex);
        m_finished = true;
    }
    emit ImportCSVStopSignal();
}

} // namespace ware
} // namespace Zentrova
