/*
 * Ends the dialog around an embedded frame and builds the buttons that do so. Only the direct
 * parent is looked at, so a frame nested deeper in a dialog closes just itself.
 */
#include "common/core/ui/ParentDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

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

QHBoxLayout *OkCancelRow(QWidget *frame)
{
    auto *ok = new QPushButton(QCoreApplication::translate("ParentDialog", "确定"), frame);
    auto *cancel = new QPushButton(QCoreApplication::translate("ParentDialog", "取消"), frame);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // With frame as the connection's context, the lambda is disconnected when the frame is
    // destroyed.
    QObject::connect(ok, &QPushButton::clicked, frame, [frame] { AcceptParentDialog(frame); });
    QObject::connect(cancel, &QPushButton::clicked, frame, [frame] { CloseParentDialog(frame); });
    // Made without a parent; the layout it is added to takes ownership, while the buttons already
    // belong to frame.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace ui
} // namespace core
} // namespace Zentrova
