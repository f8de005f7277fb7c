/*
 * Gives editor pages mouse tracking and a default preview fill that leaves the copy alone, adds no
 * message and returns false.
 */
#include "WarePlugin/EditPage/WareEditInterface.h"

namespace Zentrova {
namespace ware {

WareEditInterface::WareEditInterface(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

bool WareEditInterface::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    Q_UNUSED(errors)
    Q_UNUSED(entity)
    return false;
}

} // namespace ware
} // namespace Zentrova
