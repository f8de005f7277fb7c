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
// Finds the user's waybill-template folder whose name begins with name and
// puts that folder's name into name. The name is a literal prefix: a company
// name with "*" or "?" must not pick another company's folder.
bool ExpressTemplateExists(QString &name, const QString &uid);

} // namespace trade
} // namespace Zentrova
