#include "shell/mainframeui/Sweep2DCodeFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

Sweep2DCodeFrame::Sweep2DCodeFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    m_TZSubscribe2DCode->setPixmap(QPixmap(QStringLiteral(":/images/2dCode_weixin.png")));
    m_TZMobile2DCode->setPixmap(QPixmap(QStringLiteral(":/images/2dCode_mobile.png")));
}

void Sweep2DCodeFrame::SetupUi()
{
    setObjectName(QStringLiteral("Sweep2DCodeFrame"));
    setWindowTitle(tr("扫一扫二维码"));
    setFixedSize(600, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_TZSubscribe2DCode = AddCode("m_TZSubscribe2DCode", 0);
    m_TZMobile2DCode = AddCode("m_TZMobile2DCode", 1);
}

QLabel *Sweep2DCodeFrame::AddCode(const char *name, int column)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setMinimumSize(0, 0);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(label, 0, column);
    return label;
}

} // namespace mainframe
} // namespace Zentrova
