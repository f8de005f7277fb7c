/*
 * Reads the process's memory figures from the kernel's status file and resets the peak it keeps.
 */
#include "support/ProcessMemory.h"

#include <QByteArray>
#include <QFile>

namespace Zentrova {
namespace test {

namespace {

qint64 StatusBytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line reads like "VmRSS:  2048 kB": the number after the colon is taken and turned into
        // bytes, here 2097152.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

qint64 ResidentBytes()
{
    return StatusBytes("VmRSS");
}

qint64 PeakResidentBytes()
{
    return StatusBytes("VmHWM");
}

bool ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 sets VmHWM back to the current resident size.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace test
} // namespace Zentrova
