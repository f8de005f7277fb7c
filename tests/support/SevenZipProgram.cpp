/*
 * Runs the 7z program as a child process, and builds on that to unpack a password archive and read
 * its single workbook back through the xlrd reader of the Excel fixture.
 */
#include "SevenZipProgram.h"

#include "XlsFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>

namespace Zentrova {
namespace test {

int Run7z(const QStringList &arguments, QString *output)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("7z"), arguments);
    // With its input at an end, a 7z that asks a question cannot wait for an answer that never
    // comes.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QStringList PackedWorkbookFirstColumn(const QString &archive, const QString &password, const QString &folder)
{
    if (Run7z({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-p") + password,
               QStringLiteral("-o") + folder, archive})
        != 0)
        return {};
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Other files in folder count too, so it should be empty beforehand.
    if (files.size() != 1)
        return {};
    const QJsonArray rows = FirstSheetRowsWithXlrd(QDir(folder).filePath(files.first()));
    QStringList texts;
    for (int r = 1; r < rows.size(); ++r) {
        // The text is a cell's second element; a number there gives an empty string and is
        // skipped.
        const QString text = rows.at(r).toArray().at(0).toArray().at(1).toString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

} // namespace test
} // namespace Zentrova
