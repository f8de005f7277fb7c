#pragma once

#include <QString>

class QWidget;

namespace Zentrova {
namespace test {

// Puts html into the description editor found below editor, as the merchant's
// text, and waits until the editor shows it. False without an editor or when
// it did not load within five seconds.
bool WriteDescription(QWidget *editor, const QString &html);

} // namespace test
} // namespace Zentrova
