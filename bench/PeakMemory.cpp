/*
 * Reads and resets the kernel's record of this process's peak resident memory through /proc.
 */
#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace {

qint64 StatusKib(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   2048 kB" yields 2048; an unreadable file or absent key yields
        // 0.
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

void ResetPeakRss()
{
    // The reset lowers the peak to what is resident now, so freed heap has to go back first.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double PeakRssMib()
{
    return StatusKib("VmHWM:") / 1024.0;
}
