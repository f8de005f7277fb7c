#pragma once

#include <QObject>
#include <QPointer>

namespace Zentrova {
namespace archive {

// Shows the engine's progress on a bar: any object with the slots
// setRange(int, int) and setValue(int), a QProgressBar for one, so that the
// archive client needs no widgets. Totals past an int are scaled down.
class ArchiveProgress
{
public:
    // Sets the bar's value to 0; null shows nothing.
    void SetBar(QObject *bar);
    void SetTotal(quint64 total);
    // fullPastNinetyFive: the bar shows full once more than 95 % are done,
    // since packing's last bytes (the archive's header) go unreported.
    void SetCompleted(quint64 done, bool fullPastNinetyFive);

private:
    void SetValue(quint64 value);

    QPointer<QObject> m_bar;
    quint64 m_total = 0;
    int m_shift = 0;
};

} // namespace archive
} // namespace Zentrova
