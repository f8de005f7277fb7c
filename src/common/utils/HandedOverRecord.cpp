/*
 * Deletes a QObject at once or through its event loop, depending on whether it lives in the
 * caller's thread.
 */
#include "common/utils/HandedOverRecord.h"

#include <QObject>
#include <QThread>

namespace Zentrova {
namespace utils {

void ReleaseHandedOverRecord(QObject *record)
{
    if (!record)
        return;
    if (record->thread() == QThread::currentThread())
        record->deleteLater();
    else
        delete record;
}

} // namespace utils
} // namespace Zentrova
