#include "common/core/ui/ParentDialog.h"

#include <QDialog>

namespace Zentrova {
namespace core {
namespace ui {

void CloseParentDialog(QWidget *frame)
{
    if (auto *dialog = qobject_cast<QDialog *>(frame->parentWidget()))
        dialog->close();
    else
        frame->close();
}

void AcceptParentDialog(QWidget *frame)
{
    if (auto *dialog = qobject_cast<QDialog *>(frame->parentWidget()))
        dialog->accept();
    else
        frame->close();
}

} // namespace ui
} // namespace core
} // namespace Zentrova
