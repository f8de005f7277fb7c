/*
 * Builds and styles a sub-window's title bar and passes button clicks on as signals. The
 * constructor first creates the widgets, then looks for a window above the parent, connects the
 * buttons only if there is one, and last applies the colours, which needs the buttons to exist. A
 * click on the maximise/restore button changes nothing here: the bar keeps its look until
 * SetNormalState is called, which switches images, tool tip and colours together.
 */
#include "shell/plugin/QSubWindowTitleBar.h"

#include "shell/mainframe/MainTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace Zentrova {
namespace Plugin {

namespace {

// The skin's images, addressed exactly as the skin has always named them.
const char kRestoreNormalStyle[] =
    "QPushButton#RestoreBtn {margin: 0 0 0 0; padding: 0 0 0 0; border: none; background-color : transparent; "
    "border-radius: 2px;background-image: url(:/images/maxbtn_normal.png) ;background-repeat: no-repeat; "
    "min-height: 18px; min-width: 21px; max-height: 18px; max-width: 21px; } QPushButton#RestoreBtn:hover {\t "
    "background-image: url(:/images/maxbtn_hover.png); } QPushButton#RestoreBtn:pressed{background-image: "
    "url(:/images/maxbtn_pressed.png); }";
// The size limits in both sheets repeat the 21 × 18 that MakeSubWindowButton fixes; change them
// together.
const char kRestoreMaximisedStyle[] =
    "QPushButton#RestoreBtn {margin: 0 0 0 0; padding: 0 0 0 0;border: none; background-color : transparent; "
    "border-radius: 2px;background-image: url(:/images/normalbtn_normal_white.png) ; background-repeat: "
    "no-repeat; min-height: 18px; min-width: 21px; max-height: 18px;max-width: 21px; } "
    "QPushButton#RestoreBtn:hover {\t background-image: url(:/images/normalbtn_hover_white.png); } "
    "QPushButton#RestoreBtn:pressed{ background-image: url(:/images/normalbtn_pressed_white.png); }";

// One colour state of the bar as three style sheets: the bar with its title, MiniBtn and CloseBtn.
// The schemes fill it by position and adjacent literals join into one string, so a comma lost or
// added between them shifts the later sheets to other widgets.
struct TitleBarScheme
{
    const char *bar;
    const char *mini;
    const char *close;
};

const TitleBarScheme kDarkScheme = {
    "QWidget#SubWindowTitleBar{background-color: rgba(0, 0, 0, 250);border-image: "
    "url(:/images/title_subwindow.png);padding: 0 0 0 0;}QLabel#Title_label{color:white;}",
    "QPushButton#MiniBtn{border-image:url(:/images/minbtn_normal.png);}QPushButton#MiniBtn:hover{border-image:url(:/"
    "images/minbtn_hover.png);}QPushButton#MiniBtn:pressed{border-image:url(:images/minbtn_pressed.png);}",
    "QPushButton#CloseBtn{border-image:url(:images/closebtn_normal.png);}QPushButton#CloseBtn:hover{border-image:url("
    ":/images/closebtn_hover.png);}QPushButton#CloseBtn:pressed{border-image:url(:/images/closebtn_pressed.png);}"};

const TitleBarScheme kLightScheme = {
    "QWidget#SubWindowTitleBar{background-color: #f5f5f5;border-image: url();padding: 0 0 0 0;}"
    "QLabel#Title_label{color:#303030;}",
    "QPushButton#MiniBtn{border-image:url(:/images/minbtn_normal_white.png);}QPushButton#MiniBtn:hover{border-image:"
    "url(:/images/minbtn_hover_white.png);}QPushButton#MiniBtn:pressed{border-image:url(:images/"
    "minbtn_normal_white.png);}",
    "QPushButton#CloseBtn{border-image:url(:images/closebtn_normal_white.png);}QPushButton#CloseBtn:hover{border-"
    "image:url(:/images/closebtn_hover_white.png);}QPushButton#CloseBtn:pressed{border-image:url(:/images/"
    "closebtn_pressed_white.png);}"};

// The style sheets select each button by #name, so one with a name they do not mention gets no
// images. With Qt::NoFocus a click leaves the keyboard focus where it was.
QPushButton *MakeSubWindowButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(21, 18);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The parent's own parent is looked up here only, so a bar whose parent is placed in a window
// later keeps its buttons unconnected.
QSubWindowTitleBar::QSubWindowTitleBar(QWidget *parent)
    : QFrame(parent, Qt::FramelessWindowHint)
{
    SetupUi();
    if (parent && parent->parentWidget())
        m_pTopLevelWidget = mainframe::MainTitleBar::GetTopLevelWidget(parent->parentWidget());
    InitButtons();
    ApplyStateStyle();
}

QSubWindowTitleBar::~QSubWindowTitleBar() = default;

void QSubWindowTitleBar::SetupUi()
{
    // The schemes select the bar as QWidget#SubWindowTitleBar; under another name it loses its
    // background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SubWindowTitleBar"));
    resize(731, 35);
    setMinimumHeight(35);
    setMaximumHeight(35);
    setMouseTracking(true);
    setStyleSheet(QString());
    setWindowTitle(tr("TitleBar"));

    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    TitleBarhorizontalLayout = new QHBoxLayout();
    TitleBarhorizontalLayout->setObjectName(QStringLiteral("TitleBarhorizontalLayout"));
    TitleBarhorizontalLayout->setSpacing(6);
    TitleLogo_label = new QLabel(tr("[logoico]"), this);
    TitleLogo_label->setObjectName(QStringLiteral("TitleLogo_label"));
    Title_label = new QLabel(tr("Title"), this);
    Title_label->setObjectName(QStringLiteral("Title_label"));
    Title_label->setMinimumWidth(100);
    Title_label->setMaximumSize(500, 23);
    TitleBarhorizontalLayout->addWidget(TitleLogo_label);
    TitleBarhorizontalLayout->addWidget(Title_label);
    // The expanding spacer takes up the spare width, which keeps the title left and the buttons
    // right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Creates BtnhorizontalLayout, so it must run before that layout is added below.
    SetupButtonRow();

    horizontalLayout_3->addLayout(TitleBarhorizontalLayout);
    horizontalLayout_3->addItem(horizontalSpacer);
    horizontalLayout_3->addLayout(BtnhorizontalLayout);
}

void QSubWindowTitleBar::SetupButtonRow()
{
    BtnhorizontalLayout = new QHBoxLayout();
    BtnhorizontalLayout->setObjectName(QStringLiteral("BtnhorizontalLayout"));
    BtnhorizontalLayout->setSpacing(0);
    MiniBtn = MakeSubWindowButton(this, "MiniBtn");
    RestoreBtn = MakeSubWindowButton(this, "RestoreBtn");
    CloseBtn = MakeSubWindowButton(this, "CloseBtn");
    BtnhorizontalLayout->addWidget(MiniBtn);
    // The gaps are separate items and stay when a button is hidden: without RestoreBtn the other
    // two stand 20 pixels apart.
    BtnhorizontalLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    BtnhorizontalLayout->addWidget(RestoreBtn);
    BtnhorizontalLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    BtnhorizontalLayout->addWidget(CloseBtn);
}

void QSubWindowTitleBar::InitButtons()
{
    setMouseTracking(true);
    // Tracking is set per widget: without it a child gets move events only while a mouse button is
    // held. The casts give the braced list one element type.
    for (QWidget *widget : {static_cast<QWidget *>(MiniBtn), static_cast<QWidget *>(RestoreBtn),
                            static_cast<QWidget *>(CloseBtn), static_cast<QWidget *>(Title_label)})
        widget->setMouseTracking(true);
    setMaximumHeight(32);
    CloseBtn->setToolTip(QStringLiteral("关闭"));
    MiniBtn->setToolTip(QStringLiteral("最小化"));
    // Without a window to act on, the buttons stay silent.
    if (!m_pTopLevelWidget)
        return;
    connect(CloseBtn, &QPushButton::clicked, this, &QSubWindowTitleBar::CloseWindowSignal);
    connect(MiniBtn, &QPushButton::clicked, this, &QSubWindowTitleBar::MiniWindowSignal);
    connect(RestoreBtn, &QPushButton::clicked, this, &QSubWindowTitleBar::MaxNormalWindowSignal);
}

void QSubWindowTitleBar::SetTitle(const QString &text)
{
    Title_label->setText(text);
    Title_label->setToolTip(text);
}

void QSubWindowTitleBar::SetIcon(const QIcon &icon)
{
    // The pixmap replaces the placeholder text; 22 is an upper limit, so a smaller icon is not
    // enlarged.
    TitleLogo_label->setPixmap(icon.pixmap(22));
}

// Each button follows its own hint: with only Qt::WindowCloseButtonHint set, CloseBtn alone stays
// visible.
void QSubWindowTitleBar::SetButtons(Qt::WindowFlags flags)
{
    if (!flags)
        return;
    CloseBtn->setVisible(flags.testFlag(Qt::WindowCloseButtonHint));
    RestoreBtn->setVisible(flags.testFlag(Qt::WindowMaximizeButtonHint));
    MiniBtn->setVisible(flags.testFlag(Qt::WindowMinimizeButtonHint));
}

void QSubWindowTitleBar::SetNormalState(bool normal)
{
    m_bNormalState = normal;
    ApplyStateStyle();
}

void QSubWindowTitleBar::ApplyStateStyle()
{
    const TitleBarScheme &scheme = m_bNormalState ? kDarkScheme : kLightScheme;
    // The tool tip and images name what a click will ask for, not the present state: a normal
    // window offers to maximise, a maximised one to restore.
    RestoreBtn->setToolTip(m_bNormalState ? QStringLiteral("最大化") : QStringLiteral("还原"));
    RestoreBtn->setStyleSheet(QLatin1String(m_bNormalState ? kRestoreNormalStyle : kRestoreMaximisedStyle));
    // The title's colour comes with the bar's sheet, as Title_label is its child and has no sheet
    // of its own.
    setStyleSheet(QLatin1String(scheme.bar));
    MiniBtn->setStyleSheet(QLatin1String(scheme.mini));
    CloseBtn->setStyleSheet(QLatin1String(scheme.close));
}

} // namespace Plugin
} // namespace Zentrova
