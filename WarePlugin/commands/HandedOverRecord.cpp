/*
 * Ends a handed-over record's life, leaving the deletion to the event loop when the record lives
 * in the calling thread.
 */
#include "WarePlugin/commands/HandedOverRecord.h"

#include <QObject>
#include <QThread>

namespace Zentrova {
namespace ware {

void ReleaseHandedOverRecord(QObject *record)
{
    if (!record)
        return;
    if (record->thread() == QThread::currentThread())
        record->deleteLater();
    else
        delete record;
}

} // namespace ware
} // namespace Zentrova
