#pragma once

#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "common/utils/TextPace.h"

#include <QIODevice>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

class CSVImportLogTracert;

// The base of every goods CSV importer: the reader, the file, its titles and
// the title-to-property map, the flags of a running import and the signals
// through which it reports. A kind supplies its titles, template and the work
// on one record; the record loop that runs it in the worker thread is here.
class WareCSVImportImpl : public QObject
{
    Q_OBJECT

public:
    // Records one import takes up at most.
    static constexpr qint64 kMaxImportRecords = 30000;

    explicit WareCSVImportImpl(QObject *parent = nullptr);
    ~WareCSVImportImpl() override;

    virtual bool InitCSV();
    virtual bool CheckImportFields();
    virtual void SetImportParam(const QVariant &value);
    // The record loop, in the worker thread.
    virtual bool Import() = 0;
    // Writes the kind's empty template to the file path.
    virtual bool SaveTemplate() = 0;

    // Saves the template file named name from the template server to path;
    // the window that offers templates hands it to the kinds kept there.
    using TemplateDownload = std::function<bool(const QString &name, const QString &path)>;
    void SetTemplateDownload(const TemplateDownload &download);

    // The file to import or to write the template to; another file closes
    // the reader's and is counted anew.
    void SetFilePath(const QString &path);
    QString GetFilePath() const;
    // ReadOnly checks an import's file can be read; any other mode that a
    // template's file can be written (and makes it).
    bool CheckFile(QIODevice::OpenMode mode);
    // Data records of the file, counted once per file; 0 closes a file without any.
    qint64 GetRecordCount();
    bool CheckCategory(qint64 cid, QList<CATEGORY_ATT_ITEM> &attributes);
    QString GetLastError() const;
    QSharedPointer<WareCSV> GetCSV() const;

    // The running flags, under the mutex.
    void BeginImport();
    // Asks a running import to stop at its next record and cuts short the
    // request it waits on.
    void RequestStop();
    bool IsImportFinished();

signals:
    void ImportCSVStopSignal();
    void ImportWareStatusSignal(const QString &message);
    void ImportCSVLogFileSignal(const QString &logname);
    // The receiver owns the record.
    void OneWareImportFinishedSignal(
        entity::WareDataEntity *pWareData,
        entity::WareDataEntity::ENUM_WARE_STATUS src = entity::WareDataEntity::WARE_STATUS_UNKNOWN,
        const QString &strSrcSellerCats = QString());
    void CurrentImportWareSignal(int curValue);
    void DotLogDataSignal(const QString &message, int nCount);

protected:
    virtual void InitFieldMap() = 0;
    // Opens the file and reads its title record into the header titles.
    virtual bool ReadHeader() = 0;
    virtual bool CheckHeaderFields();
    virtual void ReportImportResult(qint64 total, qint64 succeeded, qint64 failed, bool limitReached);
    // The kind's work on one record's fields; error says why it failed.
    virtual bool ImportRecord(const QStringList &fields, QString &error) = 0;

    // Imports only read their file.
    bool OpenForReading();
    // The file opened for reading and its title record read into the header
    // titles; an empty record leaves them empty for the header check to refuse.
    bool ReadTitleRecord();
    // The title line's fields as the header titles; false when the line
    // doesn't parse or holds none (the file is left open).
    bool ParseTitleLine(const QString &line);
    // The loop every kind's Import runs: title rows passed over, one record
    // at a time until the end, the limit or a stop, failures logged, the
    // summary, then the end signals.
    bool RunRecordLoop();
    bool IsCancelled();
    // Runs loop with exchange as the one the worker's requests run on, so that
    // a stop can cut it short; the kind reaches it through RequestExchange.
    bool RunWithRequestExchange(network::http::SyncHttpRequest &exchange, const std::function<bool()> &loop);
    // The exchange of the running loop; null outside it.
    network::http::SyncHttpRequest *RequestExchange();
    // The kind's template: its titles as one record in the file; the
    // reader's error when that fails.
    bool WriteTemplateTitles(const QStringList &titles);
    // The kind's template from the template server; "模板下载失败" without a
    // download or when it fails.
    bool DownloadTemplate(const QString &name);

    // The steps of the record loop, for kinds that run a loop of their own.
    struct ImportCounts
    {
        qint64 current = 0;
        qint64 succeeded = 0;
        qint64 failed = 0;
        // Of the progress texts: the first record's, then a few a second.
        utils::TextPace progressPace;
    };
    void PassTitleRows();
    // True while records are left and neither the limit nor a stop ends the loop.
    bool MayImportNextRecord();
    // Counts, announces, imports and logs the next record; its outcome.
    bool ImportCountedRecord(CSVImportLogTracert &log);
    void LogFailedRecord(CSVImportLogTracert &log, qint64 record, const QString &error);
    // True when refusal is empty; otherwise the picture is told as left out
    // in the log beside the record being imported, whatever its outcome.
    bool PictureTaken(const QString &picture, const QString &refusal);
    bool RecordsLeftAfterLimit();
    // Closes the file and offers the log when it has lines.
    void CloseAndOfferLog(CSVImportLogTracert &log);
    // The finished flag, then ImportCSVStopSignal.
    void EndImport();

    qint64 m_titleRows = 1;
    qint64 m_recordCount = 0;
    QString m_filePath;
    QString m_error;
    QStringList m_headerTitles;
    // Column title to WareDataEntity property; an empty name: the kind handles the column.
    QMap<QString, QString> m_fieldMap;
    QSharedPointer<WareCSV> m_csv;
    // Of the running import; current is the record being imported.
    ImportCounts m_counts;

private:
    bool ImportNextRecord(QString &error);

    void SetRequestExchange(network::http::SyncHttpRequest *exchange);

    QStringList m_recordNotes;
    bool m_finished = true;
    bool m_cancel = false;
    network::http::SyncHttpRequest *m_exchange = nullptr;
    TemplateDownload m_templateDownload;
    QMutex m_mutex;
};

} // namespace ware
} // namespace Zentrova
