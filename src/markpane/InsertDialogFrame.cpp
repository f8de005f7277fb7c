/*
 * Gives the insert dialogs their common ending: a button row whose Cancel closes the enclosing
 * QDialog, an accept path for checks that pass, and a refusal that leaves the dialog open.
 */
#include "markpane/InsertDialogFrame.h"

#include "common/core/ui/ShowMsgBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

InsertDialogFrame::InsertDialogFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
}

void InsertDialogFrame::OnCancel()
{
    // The parent is looked up at the click, so the frame works inside a dialog and, when the cast
    // gives null, as a window of its own.
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->close();
    else
        close();
}

void InsertDialogFrame::AcceptDialog()
{
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->accept();
    else
        close();
}

void InsertDialogFrame::Refuse(const QString &message, QWidget *focus)
{
    Zentrova::core::ui::ShowAppMsgBox(message);
    if (focus)
        focus->setFocus();
}

QHBoxLayout *InsertDialogFrame::CreateButtonRow(QPushButton **ok, QPushButton **cancel)
{
    // The row has no parent yet: the caller must add it to its own layout and connect OK, which
    // stays unconnected here.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    *ok = new QPushButton(tr("确定"), this);
    (*ok)->setObjectName(QStringLiteral("OkButton"));
    *cancel = new QPushButton(tr("取消"), this);
    (*cancel)->setObjectName(QStringLiteral("CancelButton"));
    row->addWidget(*ok);
    row->addWidget(*cancel);
    connect(*cancel, &QPushButton::clicked, this, &InsertDialogFrame::OnCancel);
    return row;
}
