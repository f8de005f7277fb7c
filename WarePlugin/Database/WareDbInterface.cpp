#include "WarePlugin/Database/WareDbInterface.h"

namespace Zentrova {
namespace ware {
namespace database {

WareDbInterface::WareDbInterface(QObject *parent)
    : QObject(parent)
{
}

WareDbInterface::~WareDbInterface() = default;

} // namespace database
} // namespace ware
} // namespace Zentrova
