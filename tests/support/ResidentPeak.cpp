#include "support/ResidentPeak.h"

#include <QFile>

namespace Zentrova {
namespace test {

namespace {

// A "VmRSS:   1234 kB" line of /proc/self/status, in bytes.
qint64 ProcStatusBytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

bool ResidentPeak::Reset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool cleared = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    m_start = ProcStatusBytes("VmRSS");
    return cleared && m_start > 0;
}

qint64 ResidentPeak::GrowthBytes() const
{
    const qint64 peak = ProcStatusBytes("VmHWM");
    return peak < 0 || m_start < 0 ? -1 : peak - m_start;
}

} // namespace test
} // namespace Zentrova
