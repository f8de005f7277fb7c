/*
 * Sends one extraction as a request to a decoder host and turns the outcome of the exchange into a
 * result for the caller. The host is taken from DecoderHosts and given back after its answer,
 * limits and log lines have been read. Whatever the result, the progress bar is brought to its
 * end.
 */
#include "platform/sevenzip/HostedExtract.h"

#include "platform/boundedhost/DecoderHosts.h"
#include "platform/sevenzip/ArchiveProgress.h"
#include "platform/sevenzip/ArchiveWire.h"

namespace Zentrova {
namespace archive {

namespace {

void LogHostLines(const EngineSetup &setup, const boundedhost::BoundedHost::View &body)
{
    // At most 1 MiB (1048576 bytes) of the answer is logged, which also keeps the size within int.
    const QStringList lines = QString::fromUtf8(body.data, int(qMin<qint64>(body.size, 1 << 20)))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        ZV_LINE_LOG_INFO(*setup.log, line);
}

} // namespace

HostedExtract::Outcome HostedExtract::Run(const EngineSetup &setup, const QString &outputFolder,
                                          const QString &archivePath, const QStringList &includedFolders,
                                          const ExtractLimits &limits, QObject *bar, int cpuMs)
{
    ArchiveProgress progress;
    progress.SetBar(bar);
    const QByteArray request = ArchiveWire::WriteRequest({setup.libraryPath, outputFolder, archivePath, includedFolders, limits});
    std::unique_ptr<boundedhost::BoundedHost> host = boundedhost::DecoderHosts::Take();
    const boundedhost::BoundedHost::Outcome outcome =
        host->Exchange(ArchiveWire::kUnpack, request.constData(), request.size(), cpuMs);
    // Stands unless the host answered or could not be started.
    Outcome result = PassedLimits;
    if (outcome == boundedhost::BoundedHost::Answered) {
        LogHostLines(setup, host->Body());
        // An answer of another kind means the host ran but did not unpack; its lines are logged
        // all the same.
        result = host->KindIs(ArchiveWire::kUnpacked) ? Unpacked : Failed;
    } else if (outcome == boundedhost::BoundedHost::NotStarted) {
        ZV_LINE_LOG_INFO(*setup.log, QStringLiteral("Decoder host not started: %1").arg(host->Limits().program));
        result = Failed;
    } else {
        // A host that ended by itself most often ran out of its address space.
        ZV_LINE_LOG_INFO(*setup.log, QStringLiteral("Unpacking ended by its limits: %1 ms").arg(host->FailedLimitMs()));
    }
    // Ownership leaves here, so Body, KindIs and Limits have to be read above.
    boundedhost::DecoderHosts::Give(std::move(host));
    progress.SetTotal(1);
    progress.SetCompleted(1, false);
    return result;
}

} // namespace archive
} // namespace Zentrova
