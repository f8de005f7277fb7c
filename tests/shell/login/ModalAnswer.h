#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace Zentrova {
namespace test {

// Acts on the next modal dialog as soon as it is up (the caller then blocks in
// its exec): hands it to act, which may click or close it.
void OnNextModal(const std::function<void(QWidget *)> &act);
// Clicks the button with this text in the next modal dialog and keeps the
// texts its labels showed.
void AnswerNextModal(const QString &buttonText, QStringList *shownTexts = nullptr);

} // namespace test
} // namespace Zentrova
