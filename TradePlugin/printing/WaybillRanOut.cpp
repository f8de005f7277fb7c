#include "TradePlugin/printing/WaybillRanOut.h"

namespace Zentrova {
namespace trade {

// A typed start number is trimmed before it is taken; a scripted one must
// not get through with what a typed one could not.
bool WaybillRanOut(const QString &number)
{
    return number.trimmed().isEmpty();
}

} // namespace trade
} // namespace Zentrova
