#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {
class WareCSVImportImpl;
}

namespace test {

// One import of a goods kind run as the dialog runs it (file check, field
// check, count, start), here in the calling thread, and what it reported.
struct LocalImportRun
{
    bool checked = false;
    QString checkError;
    // The client ids the goods list heard of, in order.
    QStringList storedIds;
    // How many were announced by the time each record began, by record.
    QList<int> storedAtRecord;
    QString status;
    // The import log's name in the logs folder and its lines.
    QString logName;
    QStringList log;

    // stopAt 0 stops before the first record, n > 0 once record n began.
    static LocalImportRun Run(ware::WareCSVImportImpl &importer, const QString &path, int stopAt = -1);
};

// Records written through the program's own CSV writer, in GB18030.
bool WriteCsvFile(const QString &path, const QList<QStringList> &records, QChar separator = QLatin1Char(','));

} // namespace test
} // namespace Zentrova
