#include "shell/loginui/LineEditNoCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace Zentrova {
namespace shell {

LineEditNoCopy::LineEditNoCopy(QWidget *parent)
    : QLineEdit(parent)
{
    installEventFilter(this);
}

LineEditNoCopy::~LineEditNoCopy() = default;

bool LineEditNoCopy::IsPaste(QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste);
    // X11 pastes the selection on a middle click.
    if (event->type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    return false;
}

bool LineEditNoCopy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && IsPaste(event))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

// The standard menu disables its paste entry while the clipboard is empty;
// the merchant's clipboard comes back as soon as the menu is up.
void LineEditNoCopy::contextMenuEvent(QContextMenuEvent *event)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QString saved = clipboard->text(QClipboard::Clipboard);
    clipboard->setText(QString(), QClipboard::Clipboard);
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    clipboard->setText(saved, QClipboard::Clipboard);
}

} // namespace shell
} // namespace Zentrova
