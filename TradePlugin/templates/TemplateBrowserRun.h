#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Zentrova {
namespace trade {

// Runs the template download page in its dialog, 675 x 558 and fixed;
// false when the page could not be made. downloaded hears the folder of each
// template installed meanwhile.
bool RunTemplateBrowser(QWidget *parent, const std::function<void(const QString &)> &downloaded = nullptr);

} // namespace trade
} // namespace Zentrova
