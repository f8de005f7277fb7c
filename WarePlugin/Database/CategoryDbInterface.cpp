#include "WarePlugin/Database/CategoryDbInterface.h"

namespace Zentrova {
namespace ware {
namespace database {

CategoryDbInterface::CategoryDbInterface(QObject *parent)
    : QObject(parent)
{
}

CategoryDbInterface::~CategoryDbInterface() = default;

} // namespace database
} // namespace ware
} // namespace Zentrova
