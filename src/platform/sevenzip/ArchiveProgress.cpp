#include "platform/sevenzip/ArchiveProgress.h"

#include <climits>

namespace Zentrova {
namespace archive {

void ArchiveProgress::SetBar(QObject *bar)
{
    m_bar = bar;
    SetValue(0);
}

void ArchiveProgress::SetTotal(quint64 total)
{
    m_total = total;
    m_shift = 0;
    while ((total >> m_shift) > static_cast<quint64>(INT_MAX))
        ++m_shift;
    if (m_bar)
        // The engine may report from its own threads: the bar is then told
        // in its own thread.
        QMetaObject::invokeMethod(m_bar, "setRange", Qt::AutoConnection, Q_ARG(int, 0),
                                  Q_ARG(int, static_cast<int>(total >> m_shift)));
}

void ArchiveProgress::SetCompleted(quint64 done, bool fullPastNinetyFive)
{
    const bool nearlyDone = m_total > 0 && static_cast<double>(done) / static_cast<double>(m_total) > 0.95;
    SetValue(fullPastNinetyFive && nearlyDone ? m_total : qMin(done, m_total));
}

void ArchiveProgress::SetValue(quint64 value)
{
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, "setValue", Qt::AutoConnection, Q_ARG(int, static_cast<int>(value >> m_shift)));
}

} // namespace archive
} // namespace Zentrova
