#pragma once

#include <QString>

class QWidget;

namespace Zentrova {
namespace test {

// Fails the running test unless the shown window's texts fit and its widgets
// neither overlap nor leave their parents; saves its screenshot as shot.
void CheckLooksWhole(QWidget *window, const QString &shot);

} // namespace test
} // namespace Zentrova
