#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace Zentrova {
namespace trade {

// A label with its object name, as the forms' tests and style sheets find it.
QLabel *NamedLabel(const QString &text, const QString &name, QWidget *parent);

} // namespace trade
} // namespace Zentrova
