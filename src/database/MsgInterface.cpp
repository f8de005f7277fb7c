/*
 * Defines the constructor and destructor shared by the message database implementations.
 */
#include "database/MsgInterface.h"

namespace Zentrova {
namespace database {

MsgInterface::MsgInterface(QObject *parent)
    : QObject(parent)
{
}

MsgInterface::~MsgInterface() = default;

} // namespace database
} // namespace Zentrova
