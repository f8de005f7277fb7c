#pragma once

class QWidget;

namespace Zentrova {
namespace trade {

// Runs the template download page in its dialog, 675 x 558 and fixed;
// false when the page could not be made.
bool RunTemplateBrowser(QWidget *parent);

} // namespace trade
} // namespace Zentrova
