#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace Zentrova {
namespace test {

// Picks the entry text of the next popup menu once it shows, for a menu a
// click opens with exec() and waits on.
void ChooseMenuEntry(const QString &text);
// Runs open, which may show a popup menu and wait on it, and returns that
// menu's entries ("~" before a disabled one); empty when none showed. look
// sees the shown menu first; then the entry of the text choose is triggered
// and the menu closed.
QStringList EntriesOfMenuShownBy(const std::function<void()> &open, const QString &choose = QString(),
                                 const std::function<void(QMenu *)> &look = nullptr);

} // namespace test
} // namespace Zentrova
