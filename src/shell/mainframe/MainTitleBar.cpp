/*
 * Lays out the title bar and passes clicks on its window buttons on as signals. The constructor
 * first creates the widgets, then looks for the window it belongs to, and connects the buttons
 * only if there is one. The window tells the bar its state through SetNormalState, which changes
 * the look of the restore button and nothing else. ButtonLayout lets the owner add buttons to the
 * same row.
 */
#include "shell/mainframe/MainTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace Zentrova {
namespace mainframe {

namespace {

// The object name is more than a label: the style of the restore button selects it by
// "#RestoreBtn". The size of 17 by 18 matches the limits in that style.
QPushButton *MakeWindowButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(17, 18);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMouseTracking(true);
    return button;
}

// One arg call fills all three places of %1, so "maxbtn" needs the pictures maxbtn_normal.png,
// maxbtn_hover.png and maxbtn_pressed.png among the resources.
QString RestoreButtonStyle(const QString &imageBase)
{
    return QStringLiteral("QPushButton#RestoreBtn{margin:0px;padding:0px;border:none;background:transparent;"
                          "background-image:url(:/images/%1_normal.png);background-repeat:no-repeat;"
                          "min-width:17px;max-width:17px;min-height:18px;max-height:18px;}"
                          "QPushButton#RestoreBtn:hover{background-image:url(:/images/%1_hover.png);}"
                          "QPushButton#RestoreBtn:pressed{background-image:url(:/images/%1_pressed.png);}")
        .arg(imageBase);
}

} // namespace

MainTitleBar::MainTitleBar(QWidget *parent)
    : QFrame(parent, Qt::FramelessWindowHint)
{
    SetupUi();
    // A parent without a parent of its own is taken as the window; otherwise the search climbs
    // from the grandparent to the outermost widget. With no parent the pointer stays null, and
    // InitButtons, which runs after this for that reason, connects nothing.
    if (parent)
        m_pTopLevelWidget = parent->parentWidget() ? GetTopLevelWidget(parent->parentWidget()) : parent;
    InitButtons();
}

MainTitleBar::~MainTitleBar() = default;

void MainTitleBar::SetupUi()
{
    setObjectName(QStringLiteral("MainTitleBar"));
    resize(963, 60);
    // Equal minimum and maximum heights fix the bar at 60 pixels; 16777215 is Qt's largest widget
    // size, so the width is free.
    setMinimumSize(0, 60);
    setMaximumSize(16777215, 60);
    setMouseTracking(true);
    setStyleSheet(QString());
    setWindowTitle(tr("TitleBar"));

    horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    TitleBarhorizontalLayout = new QHBoxLayout();
    TitleBarhorizontalLayout->setObjectName(QStringLiteral("TitleBarhorizontalLayout"));
    TitleBarhorizontalLayout->setSpacing(10);
    TitleBarhorizontalLayout->setContentsMargins(20, 0, 0, 0);

    TitleLogo_label = new QLabel(this);
    TitleLogo_label->setObjectName(QStringLiteral("TitleLogo_label"));
    TitleLogo_label->setFixedSize(130, 35);
    Title_label = new QLabel(tr("Title"), this);
    Title_label->setObjectName(QStringLiteral("Title_label"));
    Title_label->setMinimumWidth(100);
    Title_label->setMaximumSize(500, 23);
    // Takes up the spare width between title and buttons, which keeps the buttons at the right
    // edge when the window grows.
    horizontalSpacer = new QSpacerItem(0, 22, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    // Has to run before the layouts are put together below, since it creates the button layout
    // that is added there.
    SetupButtonRow();

    TitleBarhorizontalLayout->addWidget(TitleLogo_label);
    TitleBarhorizontalLayout->addWidget(Title_label);
    TitleBarhorizontalLayout->addItem(horizontalSpacer);
    TitleBarhorizontalLayout->addLayout(BtnhorizontalLayout);
    horizontalLayout_3->addLayout(TitleBarhorizontalLayout);
}

void MainTitleBar::SetupButtonRow()
{
    BtnhorizontalLayout = new QHBoxLayout();
    BtnhorizontalLayout->setObjectName(QStringLiteral("BtnhorizontalLayout"));
    BtnhorizontalLayout->setSpacing(10);
    BtnhorizontalLayout->setContentsMargins(0, 10, 20, 0);
    // The buttons belong to the bar from the start; the layout only places them.
    MiniBtn = MakeWindowButton(this, "MiniBtn");
    RestoreBtn = MakeWindowButton(this, "RestoreBtn");
    CloseBtn = MakeWindowButton(this, "CloseBtn");
    for (QPushButton *button : {MiniBtn, RestoreBtn, CloseBtn})
        BtnhorizontalLayout->addWidget(button, 0, Qt::AlignTop);
}

void MainTitleBar::InitButtons()
{
    Title_label->setMouseTracking(true);
    BtnhorizontalLayout->setAlignment(Qt::AlignTop);
    CloseBtn->setToolTip(QStringLiteral("关闭"));
    MiniBtn->setToolTip(QStringLiteral("最小化"));
    StyleRestoreButton();
    // Without a window to act on, the buttons stay silent.
    if (!m_pTopLevelWidget)
        return;
    connect(MiniBtn, &QPushButton::clicked, this, &MainTitleBar::MiniWindowSignal);
    connect(RestoreBtn, &QPushButton::clicked, this, &MainTitleBar::MaxNormalWindowSignal);
    connect(CloseBtn, &QPushButton::clicked, this, &MainTitleBar::CloseWindowSignal);
}

void MainTitleBar::SetTitle(const QString &text)
{
    // The label is at most 500 pixels wide, so the tool tip carries the text in full when a long
    // one is cut off.
    Title_label->setText(tr("| ") + text);
    Title_label->setToolTip(text);
}

// Changes only the stored flag and the button's look; the window calls it after its own geometry
// has changed.
void MainTitleBar::SetNormalState(bool normal)
{
    m_bNormalState = normal;
    StyleRestoreButton();
}

bool MainTitleBar::IsNormalState() const
{
    return m_bNormalState;
}

QHBoxLayout *MainTitleBar::ButtonLayout() const
{
    return BtnhorizontalLayout;
}

void MainTitleBar::StyleRestoreButton()
{
    // Tool tip and picture name what a click would do, not the present state: a normal window
    // offers maximise, a maximised one restore.
    RestoreBtn->setToolTip(m_bNormalState ? QStringLiteral("最大化") : QStringLiteral("还原"));
    RestoreBtn->setStyleSheet(RestoreButtonStyle(m_bNormalState ? QStringLiteral("maxbtn") : QStringLiteral("normalbtn")));
}

QWidget *MainTitleBar::GetTopLevelWidget(QWidget *widget)
{
    QWidget *top = widget;
    // A null widget passes straight through and gives null.
    while (top && top->parentWidget())
        top = top->parentWidget();
    return top;
}

} // namespace mainframe
} // namespace Zentrova
