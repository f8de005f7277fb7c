/*
 * Creates the parts common to several title bars and turns button clicks into signals. A subclass
 * calls SetupParts first, arranges the parts in the layouts, sets m_pTopLevelWidget and then calls
 * ConnectButtons. SetNormalState records the window state and leaves the look to the subclass
 * through ApplyStateStyle.
 */
#include "shell/mainframeui/WindowTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace mainframe {

// Builds no parts: ApplyStateStyle is pure virtual, and the button size is known only to the
// subclass.
WindowTitleBar::WindowTitleBar(QWidget *parent)
    : QFrame(parent, Qt::FramelessWindowHint)
{
}

WindowTitleBar::~WindowTitleBar() = default;

void WindowTitleBar::SetNormalState(bool normal)
{
    // Stored before styling, since ApplyStateStyle takes no argument and has to read the state
    // from the bar.
    m_bNormalState = normal;
    ApplyStateStyle();
}

bool WindowTitleBar::IsNormalState() const
{
    return m_bNormalState;
}

void WindowTitleBar::SetupParts(const QSize &buttonSize)
{
    // Lets move events arrive with no button pressed. The setting counts per widget, so the title
    // and the buttons get it too.
    setMouseTracking(true);
    setStyleSheet(QString());
    setWindowTitle(tr("TitleBar"));

    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // This layout and the button row's start without a parent; the subclass has to add them to the
    // outer layout, and the widgets to them.
    TitleBarhorizontalLayout = new QHBoxLayout();
    TitleBarhorizontalLayout->setObjectName(QStringLiteral("TitleBarhorizontalLayout"));
    TitleLogo_label = new QLabel(this);
    TitleLogo_label->setObjectName(QStringLiteral("TitleLogo_label"));
    Title_label = new QLabel(tr("Title"), this);
    Title_label->setObjectName(QStringLiteral("Title_label"));
    Title_label->setMinimumWidth(100);
    Title_label->setMaximumSize(500, 23);
    Title_label->setMouseTracking(true);

    BtnhorizontalLayout = new QHBoxLayout();
    BtnhorizontalLayout->setObjectName(QStringLiteral("BtnhorizontalLayout"));
    MiniBtn = MakeWindowButton("MiniBtn", buttonSize);
    RestoreBtn = MakeWindowButton("RestoreBtn", buttonSize);
    CloseBtn = MakeWindowButton("CloseBtn", buttonSize);
}

QPushButton *WindowTitleBar::MakeWindowButton(const char *name, const QSize &size)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    // Clicking a window button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMouseTracking(true);
    return button;
}

void WindowTitleBar::ConnectButtons()
{
    CloseBtn->setToolTip(QStringLiteral("关闭"));
    MiniBtn->setToolTip(QStringLiteral("最小化"));
    // Looked at only here, so the window must be set before this call; setting it later connects
    // nothing.
    if (!m_pTopLevelWidget)
        return;
    connect(MiniBtn, &QPushButton::clicked, this, &WindowTitleBar::MiniWindowSignal);
    connect(RestoreBtn, &QPushButton::clicked, this, &WindowTitleBar::MaxNormalWindowSignal);
    connect(CloseBtn, &QPushButton::clicked, this, &WindowTitleBar::CloseWindowSignal);
}

} // namespace mainframe
} // namespace Zentrova
