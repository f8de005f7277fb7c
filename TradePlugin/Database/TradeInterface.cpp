/*
 * Passes the QObject parent on and anchors the interface's virtual destructor.
 */
#include "TradePlugin/Database/TradeInterface.h"

namespace Zentrova {
namespace database {

TradeInterface::TradeInterface(QObject *parent)
    : QObject(parent)
{
}

TradeInterface::~TradeInterface() = default;

} // namespace database
} // namespace Zentrova
