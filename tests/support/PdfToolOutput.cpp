/*
 * Runs command line PDF tools and collects what they say. One path returns a tool's output and
 * remembers it for the life of the process, so that repeated questions about an unchanged file
 * start no new process; the other runs three checkers afresh on each call and gathers their
 * complaints, an empty text meaning none had any.
 */
#include "support/PdfToolOutput.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QProcess>

namespace Zentrova {
namespace test {

// Keyed by the file's bytes, not its time: a slip printed again into the
// same file within one clock tick keeps size and time but not content.
QByteArray PdfToolOutput::Of(const QString &program, const QStringList &arguments, const QString &pdf)
{
    static QHash<QByteArray, QByteArray> outputs;
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(&file);
    // The arguments belong to the key as well, or pdftotext's -layout and -bbox outputs for one
    // file would be mixed up.
    key.addData((program + QLatin1Char('\n') + arguments.join(QLatin1Char('\n'))).toUtf8());
    const QByteArray id = key.result();
    auto found = outputs.constFind(id);
    if (found != outputs.constEnd())
        return *found;
    const QByteArray output = Run(program, arguments);
    // An empty output may be a failed run, so it is not kept and the next call tries again.
    if (!output.isEmpty())
        outputs.insert(id, output);
    return output;
}

QString PdfToolOutput::Complaints(const QString &pdf)
{
    QString complaints;
    const auto run = [&complaints](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
        const QByteArray said = process.readAllStandardError();
        // Anything on standard error counts as a complaint, even when the program exits with 0.
        if (!ran || process.exitCode() != 0 || !said.isEmpty())
            complaints += program + QStringLiteral(" (%1): ").arg(process.exitCode()) + QString::fromUtf8(said)
                          + QString::fromUtf8(process.readAllStandardOutput());
    };
    run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("/dev/null")});
    run(QStringLiteral("pdfinfo"), {pdf});
    // qpdf warns on its standard output and ends with 3.
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    return complaints;
}

QByteArray PdfToolOutput::Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Failure to start, a run over 60 seconds, a crash and an error exit all give the same empty
    // result.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace test
} // namespace Zentrova
