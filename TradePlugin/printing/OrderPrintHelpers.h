#pragma once

#include <QString>

class QObject;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

// Small helpers the shipping dialogs, the printers and the print dialogs share.

// Waits with the event loop running, so that the window stays responsive.
void WaitMilliseconds(int ms);
// As WaitMilliseconds, ending early when sender emits EvnetFinishedSignal();
// callers tell the two ends apart by their own state.
void WaitForEventFinished(QObject *sender, int ms);
// An id that is not stored still answers true with the entity left as new.
bool LoadOrderForPrint(qint64 orderId, utils::entity::OrderDataEntity *order);
// Puts the company's waybill-template folder (FindWaybillTemplateFolder)
// into name; false, name unchanged, without one.
bool ExpressTemplateExists(QString &name, const QString &uid);

} // namespace trade
} // namespace Zentrova
