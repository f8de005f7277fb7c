/*
 * Only the constructor and destructor are defined here; derived classes supply the storage.
 */
#include "database/SettingsInterface.h"

namespace Zentrova {
namespace database {

SettingsInterface::SettingsInterface(QObject *parent)
    : QObject(parent)
{
}

SettingsInterface::~SettingsInterface() = default;

} // namespace database
} // namespace Zentrova
