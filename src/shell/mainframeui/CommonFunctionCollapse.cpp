/*
 * Shows a 44 by 42 logo button as the whole panel and passes its hover and click on as the panel's
 * own signals, so the owner needs no access to the button.
 */
#include "shell/mainframeui/CommonFunctionCollapse.h"

#include "shell/mainframeui/ToolTipBtn.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>

namespace Zentrova {
namespace mainframe {

CommonFunctionCollapse::CommonFunctionCollapse(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommonFunctionCollapse"));
    btnLogo = new ToolTipBtn(this);
    btnLogo->setObjectName(QStringLiteral("btnLogo"));
    btnLogo->setFixedSize(44, 42);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnLogo);
    connect(btnLogo, &ToolTipBtn::Hovered, this, &CommonFunctionCollapse::HoveredLogo);
    connect(btnLogo, &QPushButton::clicked, this, &CommonFunctionCollapse::logoclicked);
    // Deletes itself when it ends; as a child of the panel it also goes if the panel goes first.
    auto *fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setDuration(1000);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace mainframe
} // namespace Zentrova
