#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Zentrova {
namespace trade {

class PrintRun;

// The question before a window closes during its run. An empty question: no
// run goes on and the close goes at once. A yes: cancel stops the run and the
// close goes. Anything else keeps the window and its run. True when the close goes.
bool ConfirmCloseDuringRun(const QString &question, QWidget *parent, const std::function<void()> &cancel);
// The same for a print run, which knows its question and how a close cancels it; none closes at once.
bool ConfirmCloseDuringRun(PrintRun *run, QWidget *parent);

} // namespace trade
} // namespace Zentrova
