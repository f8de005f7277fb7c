#pragma once

#include <QRect>
#include <QString>

namespace Zentrova {
namespace mainframe {

// One picture of the guide and where it goes over the window.
struct WizardImage
{
    QString path;
    QRect rect;
};

} // namespace mainframe
} // namespace Zentrova
