/*
 * Arranges the inherited title bar parts in one row and styles them according to the window state.
 * The constructor builds the row, looks up the window, connects the buttons and applies the first
 * style. SetTitle, SetIcon and SetButtons then adapt the bar to its window. ApplyStateStyle picks
 * one of two colour schemes from the inherited m_bNormalState; the style sheets find their targets
 * by object name, so renaming a part drops its style.
 */
#include "shell/pluginui/QSubWindowTitleBar.h"

#include "common/core/ui/OutsideRichText.h"
#include "shell/mainframeui/MainTitleBar.h"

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
// Has the same fixed 21 by 18 pixels as the normal style, so the buttons keep their places when
// the state changes.
const char kRestoreMaximisedStyle[] =
    "QPushButton#RestoreBtn {margin: 0 0 0 0; padding: 0 0 0 0;border: none; background-color : transparent; "
    "border-radius: 2px;background-image: url(:/images/normalbtn_normal_white.png) ; background-repeat: "
    "no-repeat; min-height: 18px; min-width: 21px; max-height: 18px;max-width: 21px; } "
    "QPushButton#RestoreBtn:hover {\t background-image: url(:/images/normalbtn_hover_white.png); } "
    "QPushButton#RestoreBtn:pressed{ background-image: url(:/images/normalbtn_pressed_white.png); }";

// The style sheets that change together with the window state. The strings are literals, which
// live as long as the program, so plain pointers suffice. The restore button is not in here: its
// sheets are the two above.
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

} // namespace

// The window is the one above the parent: a bar without a grand-parent stays silent.
QSubWindowTitleBar::QSubWindowTitleBar(QWidget *parent)
    : WindowTitleBar(parent)
{
    SetupUi();
    if (parent && parent->parentWidget())
        m_pTopLevelWidget = mainframe::MainTitleBar::GetTopLevelWidget(parent->parentWidget());
    setMaximumHeight(32);
    ConnectButtons();
    // Virtual, yet this class's version runs here, since its own constructor is executing; the
    // base constructor could not have reached it.
    ApplyStateStyle();
}

QSubWindowTitleBar::~QSubWindowTitleBar() = default;

void QSubWindowTitleBar::SetupUi()
{
    // The bar rule of both schemes matches only the name SubWindowTitleBar; a name set earlier is
    // kept, and the rule then does not apply.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SubWindowTitleBar"));
    resize(731, 35);
    setMinimumHeight(35);
    setMaximumHeight(35);
    SetupParts(QSize(21, 18));
    TitleBarhorizontalLayout->setSpacing(6);
    TitleLogo_label->setText(tr("[logoico]"));
    TitleBarhorizontalLayout->addWidget(TitleLogo_label);
    // A plug-in's name from the server is the title, shown as written.
    Title_label->setTextFormat(Qt::PlainText);
    TitleBarhorizontalLayout->addWidget(Title_label);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    SetupButtonRow();

    // The expanding spacer between the two groups keeps the title at the left and the buttons at
    // the right edge.
    horizontalLayout_3->addLayout(TitleBarhorizontalLayout);
    horizontalLayout_3->addItem(horizontalSpacer);
    horizontalLayout_3->addLayout(BtnhorizontalLayout);
}

void QSubWindowTitleBar::SetupButtonRow()
{
    BtnhorizontalLayout->setSpacing(0);
    BtnhorizontalLayout->addWidget(MiniBtn);
    // With spacing 0 these fixed spacers are the only gaps. They stay when a button is hidden:
    // without RestoreBtn, MiniBtn and CloseBtn are 20 pixels apart.
    BtnhorizontalLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    BtnhorizontalLayout->addWidget(RestoreBtn);
    BtnhorizontalLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    BtnhorizontalLayout->addWidget(CloseBtn);
}

void QSubWindowTitleBar::SetTitle(const QString &text)
{
    Title_label->setText(text);
    // Qt tool tips detect rich text by themselves, so the label's plain text format does not cover
    // the tip; the text passes through OutsideRichText for that.
    Title_label->setToolTip(core::ui::OutsideRichText::ToolTip(text));
}

void QSubWindowTitleBar::SetIcon(const QIcon &icon)
{
    // Replaces the text set in SetupUi; the picture is at most 22 by 22 pixels, and an empty icon
    // leaves the label blank.
    TitleLogo_label->setPixmap(icon.pixmap(22));
}

void QSubWindowTitleBar::SetButtons(Qt::WindowFlags flags)
{
    if (!flags)
        return;
    // Works both ways, so a hidden button returns with its flag: WindowCloseButtonHint alone shows
    // CloseBtn and hides the other two.
    CloseBtn->setVisible(flags.testFlag(Qt::WindowCloseButtonHint));
    RestoreBtn->setVisible(flags.testFlag(Qt::WindowMaximizeButtonHint));
    MiniBtn->setVisible(flags.testFlag(Qt::WindowMinimizeButtonHint));
}

void QSubWindowTitleBar::ApplyStateStyle()
{
    const TitleBarScheme &scheme = m_bNormalState ? kDarkScheme : kLightScheme;
    RestoreBtn->setToolTip(m_bNormalState ? QStringLiteral("最大化") : QStringLiteral("还原"));
    RestoreBtn->setStyleSheet(QLatin1String(m_bNormalState ? kRestoreNormalStyle : kRestoreMaximisedStyle));
    setStyleSheet(QLatin1String(scheme.bar));
    MiniBtn->setStyleSheet(QLatin1String(scheme.mini));
    CloseBtn->setStyleSheet(QLatin1String(scheme.close));
}

} // namespace Plugin
} // namespace Zentrova
