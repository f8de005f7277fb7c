/*
 * Builds the title bar from parts its base class holds: logo, title and a spacer on the left, then
 * a row with the three window buttons. The constructor lays the parts out first, then finds the
 * window the bar belongs to, styles the restore button and connects the buttons. The flag
 * m_bNormalState decides whether that button offers to maximise or to restore, so its tool tip and
 * images are set together in ApplyStateStyle.
 */
#include "shell/mainframeui/MainTitleBar.h"

#include "common/core/ui/OutsideRichText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace Zentrova {
namespace mainframe {

namespace {

QString RestoreButtonStyle(const QString &imageBase)
{
    // One arg call fills all three places, as QString::arg replaces each occurrence of the same
    // marker: "maxbtn" gives maxbtn_normal, maxbtn_hover and maxbtn_pressed.
    return QStringLiteral("QPushButton#RestoreBtn{margin:0px;padding:0px;border:none;background:transparent;"
                          "background-image:url(:/images/%1_normal.png);background-repeat:no-repeat;"
                          "min-width:17px;max-width:17px;min-height:18px;max-height:18px;}"
                          "QPushButton#RestoreBtn:hover{background-image:url(:/images/%1_hover.png);}"
                          "QPushButton#RestoreBtn:pressed{background-image:url(:/images/%1_pressed.png);}")
        .arg(imageBase);
}

} // namespace

MainTitleBar::MainTitleBar(QWidget *parent)
    : WindowTitleBar(parent)
{
    SetupUi();
    // The search starts at the grandparent; a parent without a parent is itself the window. With a
    // null parent the member keeps what the base class gave it.
    if (parent)
        m_pTopLevelWidget = parent->parentWidget() ? GetTopLevelWidget(parent->parentWidget()) : parent;
    BtnhorizontalLayout->setAlignment(Qt::AlignTop);
    ApplyStateStyle();
    ConnectButtons();
}

MainTitleBar::~MainTitleBar() = default;

void MainTitleBar::SetupUi()
{
    setObjectName(QStringLiteral("MainTitleBar"));
    resize(963, 60);
    setMinimumSize(0, 60);
    setMaximumSize(16777215, 60);
    SetupParts(QSize(17, 18));
    TitleBarhorizontalLayout->setSpacing(10);
    TitleBarhorizontalLayout->setContentsMargins(20, 0, 0, 0);
    TitleLogo_label->setFixedSize(130, 35);
    // This spacer takes up the spare width and so keeps the buttons at the right edge.
    horizontalSpacer = new QSpacerItem(0, 22, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    SetupButtonRow();

    TitleBarhorizontalLayout->addWidget(TitleLogo_label);
    TitleBarhorizontalLayout->addWidget(Title_label);
    TitleBarhorizontalLayout->addItem(horizontalSpacer);
    TitleBarhorizontalLayout->addLayout(BtnhorizontalLayout);
    horizontalLayout_3->addLayout(TitleBarhorizontalLayout);
}

void MainTitleBar::SetupButtonRow()
{
    BtnhorizontalLayout->setSpacing(10);
    BtnhorizontalLayout->setContentsMargins(0, 10, 20, 0);
    for (QPushButton *button : {MiniBtn, RestoreBtn, CloseBtn})
        BtnhorizontalLayout->addWidget(button, 0, Qt::AlignTop);
}

void MainTitleBar::SetTitle(const QString &text)
{
    // The account's name as the merchant or the server wrote it.
    Title_label->setTextFormat(Qt::PlainText);
    // The text is appended, not put in with arg, so a "%1" within a name stays as written.
    Title_label->setText(tr("| ") + text);
    Title_label->setToolTip(core::ui::OutsideRichText::ToolTip(text));
}

QHBoxLayout *MainTitleBar::ButtonLayout() const
{
    return BtnhorizontalLayout;
}

void MainTitleBar::ApplyStateStyle()
{
    RestoreBtn->setToolTip(m_bNormalState ? QStringLiteral("最大化") : QStringLiteral("还原"));
    RestoreBtn->setStyleSheet(RestoreButtonStyle(m_bNormalState ? QStringLiteral("maxbtn") : QStringLiteral("normalbtn")));
}

QWidget *MainTitleBar::GetTopLevelWidget(QWidget *widget)
{
    QWidget *top = widget;
    while (top && top->parentWidget())
        top = top->parentWidget();
    return top;
}

} // namespace mainframe
} // namespace Zentrova
