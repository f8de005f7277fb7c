#include "shell/mainframeui/Guider.h"

#include "common/utils/ZLog.h"
#include "shell/mainframe/GuideFlag.h"
#include "shell/mainframeui/WizardWidget.h"

namespace Zentrova {
namespace mainframe {

Guider::Guider(QWidget *widget)
    : m_pWidget(widget)
    , m_bNeedGuide(GuideFlag::IsDue())
{
}

// Marked done as soon as it shows, so it does not come back even when the
// program ends while it is open.
void Guider::ShowGuide()
{
    if (!m_bNeedGuide)
        return;
    auto *wizard = new WizardWidget(m_pWidget);
    wizard->SetImages({{QStringLiteral(":/images/wizard_part1.png"), QRect(QPoint(0, 0), QPoint(1349, 744))}});
    wizard->SetClickArea(QRect(QPoint(523, 520), QPoint(802, 592)));
    wizard->show();
    SetGuideDone();
}

void Guider::SetGuideDone()
{
    if (!GuideFlag::SetDone())
        ZLOG_WARN("main", QStringLiteral("could not store that the guide was shown"));
}

} // namespace mainframe
} // namespace Zentrova
