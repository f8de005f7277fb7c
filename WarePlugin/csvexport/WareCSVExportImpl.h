#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvimport/WareCSV.h"

#include <QIODevice>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace Zentrova {
namespace ware {
namespace database {
class WareReader;
}

// The base of every goods CSV exporter: the target file and its writer, the
// columns and goods of one export, the column titles, the flags of a running
// export and the signals through which it reports. The loop over the goods
// that every kind runs is here; a kind supplies its title line and the work
// on one item. Export runs in a worker thread, the setters and Stop in the
// GUI thread while no run is in progress.
class WareCSVExportImpl : public QObject
{
    Q_OBJECT

public:
    WareCSVExportImpl(int kind, QObject *parent = nullptr);
    ~WareCSVExportImpl() override;

    // One run over the goods; ExportCSVStopSignal ends every run.
    virtual bool Export() = 0;

    // Property names of the goods records, one per column, in column order.
    void SetColumns(const QStringList &columns);
    void SetFileName(const QString &path);
    bool EnsureWriter();
    // Makes the target file ahead of the run, so that a file the merchant
    // can't write is found before anything starts.
    bool CheckFile(QIODevice::OpenMode mode);
    // The client_ids of the goods, in export order.
    void SetWares(const QStringList &clientIds);
    // Readies the flags and clears the error text just before the thread starts a run.
    void ResetRunState();
    // Asks a running export to stop before its next item; nothing after the end.
    void Stop();
    bool IsFinished();
    QString GetError() const;
    int GetKind() const;
    // The opening steps of every run: lists checked, writer made, title line written.
    bool Prepare();

signals:
    void ExportCSVStopSignal();
    void ExportWareStatusSignal(const QString &message);
    void ExportCSVLogFileSignal(const QString &logname);
    void OneWareExportFinishedSignal(int value);
    void DotLogDataSignal(const QString &message, int nCount);

protected:
    // One goods item by its client_id; false with the reason in m_error.
    using ItemExport = std::function<bool(const QString &clientId)>;

    virtual void InitFieldMap();
    // Opens the file, truncating it, and writes the title line.
    virtual bool WriteHeader() = 0;
    // The titles one column gives; false for a column the kind doesn't know.
    virtual bool AppendTitles(const QString &column, QStringList &titles);

    // The titles of the column list; an unknown column fails when strict and
    // is left out otherwise.
    bool CollectTitles(bool strict, QStringList &titles);
    // Clears the run's item and reads the goods item into it with every SKU;
    // only inside RunItems, whose reader it uses.
    bool LoadWare(const QString &clientId, entity::WareDataEntity &ware);
    // The goods values every kind formats alike: the three package sizes of
    // "cubage", and of the special fields the prices, the weight, the shop
    // categories' names and the special attributes. False for other columns.
    bool AppendFormattedValue(const QString &column, const entity::WareDataEntity &ware, QStringList &record) const;
    // An empty record writes nothing and counts as written; a failed write
    // leaves the writer's reason in m_error.
    bool WriteRecordLine(const QStringList &record);
    // The file takes its name only now; false with the reason when it could not.
    bool CloseFile();
    bool IsStopRequested();
    // The loop over the goods list: a stop honoured before each item, the
    // progress, a log line per failed item, then the file closed, the log's
    // name, the usage count and the result line. The outcome of the last item
    // handled, or false when the file was not kept.
    bool RunItems(const ItemExport &exportItem, const QString &progressFormat, const QString &dotLogName);
    // Closes the file and ends the run with the stop signal; gives result back.
    bool EndRun(bool result);

    QString m_filePath;
    QString m_error;
    QStringList m_columns;
    QStringList m_wares;
    QStringList m_specialFields;
    QMap<QString, QString> m_titles;
    QSharedPointer<WareCSV> m_csv;
    // Whether the last RunItems left its file under the chosen name.
    bool m_fileKept = false;

private:
    void ReportResult(int processed, int succeeded, int failed);

    // The run's statements, prepared once in the thread that runs it.
    QScopedPointer<database::WareReader> m_reader;
    QMutex m_mutex;
    bool m_finished = true;
    bool m_stop = false;
    int m_kind;
};

} // namespace ware
} // namespace Zentrova
