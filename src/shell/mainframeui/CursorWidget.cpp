#include "shell/mainframeui/CursorWidget.h"

namespace Zentrova {
namespace mainframe {

void CursorWidget::mousePressEvent(QMouseEvent *)
{
    emit clicked();
}

} // namespace mainframe
} // namespace Zentrova
