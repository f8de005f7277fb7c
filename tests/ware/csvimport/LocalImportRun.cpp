/*
 * Drives an importer synchronously and gathers what it reports into a LocalImportRun. Run() checks
 * the file and its fields, connects to the importer's signals, then calls BeginImport() and
 * Import(). The lambdas fill the result while the import is running. WriteCsvFile() produces CSV
 * input with the program's own writer.
 */
#include "LocalImportRun.h"

#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QFile>
#include <QTextCodec>

namespace Zentrova {
namespace test {

using ware::WareCSVImportImpl;
using ware::entity::WareDataEntity;

namespace {

// The lines between the log's opening and closing lines.
QStringList ReadLog(const QString &name)
{
    QFile file(ware::GetLogsPath() + name);
    // A log that can't be opened comes back as a single line naming the file, so a failed
    // comparison shows the cause.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no log %1").arg(file.fileName())};
    QStringList lines;
    for (const QString &line :
         QTextCodec::codecForName("GB18030")->toUnicode(file.readAll()).split(QStringLiteral("\r\n"))) {
        if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("日志开始"))
            && !line.contains(QStringLiteral("日志结束")))
            lines << line.trimmed();
    }
    return lines;
}

} // namespace

LocalImportRun LocalImportRun::Run(WareCSVImportImpl &importer, const QString &path, int stopAt)
{
    LocalImportRun run;
    importer.SetFilePath(path);
    // The field check is skipped when the file check fails, and the error is read before any
    // further call on the importer.
    run.checked = importer.CheckFile(QIODevice::ReadOnly) && importer.CheckImportFields();
    run.checkError = importer.GetLastError();
    // A file without records returns here with checked still true and the status and log empty.
    if (!run.checked || importer.GetRecordCount() <= 0)
        return run;
    // The receiver of this signal owns the entity, so the id is read before the delete.
    QObject::connect(&importer, &WareCSVImportImpl::OneWareImportFinishedSignal,
                     [&run](WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS, const QString &) {
                         run.storedIds << ware->GetClientId();
                         delete ware;
                     });
    QObject::connect(&importer, &WareCSVImportImpl::CurrentImportWareSignal, [&](int record) {
        // A list of 0, 1 means that the first item had been announced before the second record
        // began.
        run.storedAtRecord << run.storedIds.size();
        if (record == stopAt)
            importer.RequestStop();
    });
    QObject::connect(&importer, &WareCSVImportImpl::ImportWareStatusSignal,
                     [&run](const QString &text) { run.status = text; });
    QObject::connect(&importer, &WareCSVImportImpl::ImportCSVLogFileSignal, [&run](const QString &name) {
        run.logName = name;
        run.log = ReadLog(name);
    });
    importer.BeginImport();
    // The request goes between BeginImport() and Import(), so it is in place before the first
    // record is read.
    if (stopAt == 0)
        importer.RequestStop();
    importer.Import();
    return run;
}

bool WriteCsvFile(const QString &path, const QList<QStringList> &records, QChar separator)
{
    ware::WareCSV csv;
    csv.SetFileName(path);
    csv.SetSeparator(separator);
    if (!csv.Open(QIODevice::WriteOnly))
        return false;
    for (const QStringList &record : records) {
        // WriteRecord() leaves the line open, so the end is written separately, after the last
        // record too.
        if (!csv.WriteRecord(record) || !csv.WriteLineEnd())
            return false;
    }
    csv.Close();
    return true;
}

} // namespace test
} // namespace Zentrova
