/*
 * The event queue takes ownership of the heap-allocated event, so the caller must not delete it.
 */
#include "shell/loginui/RepaintAfterShow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace Zentrova {
namespace shell {

void RepaintAfterShow(QWidget *widget)
{
    QCoreApplication::postEvent(widget, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace shell
} // namespace Zentrova
