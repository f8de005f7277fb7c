#pragma once

#include "platform/sevenzip/ArchiveClient.h"

#include <QString>
#include <QStringList>

class QObject;

namespace Zentrova {
namespace archive {

// ExtractArchive run in the decoder host, for archives from outside: the
// engine decodes there, under the host's address-space limit and CpuLimitMs
// of its own CPU time, so that no archive costs the program more than the
// request. The host's lines go to the setup's log.
class HostedExtract
{
public:
    enum Outcome { Unpacked, Failed, PassedLimits };

    // A package unpacks in a fraction of a second; one that asks more is
    // refused.
    static constexpr int CpuLimitMs = 4000;

    // Only the items below includedFolders (every item when empty); bar, as
    // CArchiveExtractCallback's, shows the request's start and end. A host
    // that passes cpuMs of its own CPU time or its address space is ended.
    static Outcome Run(const EngineSetup &setup, const QString &outputFolder, const QString &archivePath,
                       const QStringList &includedFolders, const ExtractLimits &limits, QObject *bar,
                       int cpuMs = CpuLimitMs);
};

} // namespace archive
} // namespace Zentrova
