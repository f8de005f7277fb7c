/*
 * Has iconv and python3 decode a CSV file in processes of their own, and returns their output as
 * one text or as rows of fields.
 */
#include "support/OtherCsvReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace Zentrova {
namespace test {

namespace {

QString RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, runs over 30 seconds or exits with an error ends here; "failed:
    // " may then stand alone.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString IconvFromGb18030(const QString &path)
{
    return RunProgram(QStringLiteral("iconv"), {"-f", "GB18030", "-t", "UTF-8", path});
}

QList<QStringList> PythonCsvRecords(const QString &path)
{
    // newline='' leaves line breaks inside quoted fields to the csv module, and JSON carries them,
    // commas and quotes back unchanged.
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "rows = list(csv.reader(open(sys.argv[1], encoding='gb18030', newline='')))\n"
                       "sys.stdout.buffer.write(json.dumps(rows, ensure_ascii=False).encode('utf-8'))\n");
    QList<QStringList> records;
    // Debian's own interpreter: a version manager's shim first on the path costs seconds a start.
    const QJsonArray rows =
        QJsonDocument::fromJson(RunProgram(QStringLiteral("/usr/bin/python3"), {"-c", script, path}).toUtf8()).array();
    // A "failed: " text is not JSON, so it parses to an empty array and no records.
    for (const QJsonValue &row : rows)
        records << row.toVariant().toStringList();
    return records;
}

} // namespace test
} // namespace Zentrova
