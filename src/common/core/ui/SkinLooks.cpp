/*
 * Puts a skin's style sheet and its logo, found at a fixed resource path, on the running
 * application.
 */
#include "common/core/ui/SkinLooks.h"

#include <QApplication>
#include <QIcon>

namespace Zentrova {
namespace core {
namespace ui {

QString SkinLogoPath()
{
    return QStringLiteral(":/images/logo.png");
}

void ApplySkinLooks(const QString &styleSheet)
{
    qApp->setStyleSheet(styleSheet);
    QApplication::setWindowIcon(QIcon(SkinLogoPath()));
}

} // namespace ui
} // namespace core
} // namespace Zentrova
