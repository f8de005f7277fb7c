/*
 * Gives the area a white background at 80 % opacity (204 of 255) and announces its rectangle after
 * each resize.
 */
#include "shell/pluginui/ZVMdiArea.h"

namespace Zentrova {
namespace Plugin {

ZVMdiArea::ZVMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
    setBackground(QBrush(QColor(255, 255, 255, 204), Qt::SolidPattern));
}

void ZVMdiArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    emit AreaSizeChanged(rect());
}

} // namespace Plugin
} // namespace Zentrova
