/*
 * Builds a row of icon, title and the requested window buttons, and drives the parent widget from
 * it. Maximising is done by setting the parent's geometry, so m_bMaximized and m_normalRect hold
 * the state that a toggle needs to find its way back. A button that was not requested stays null,
 * and code that uses one has to allow for that.
 */
#include "common/core/ui/BaseDialogTitle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

// One arg call replaces all three %1, so "maxbtn" yields maxbtn_normal, maxbtn_hover and
// maxbtn_pressed. The selector matches only while InitUi names the button MaxBtn.
QString MaxButtonStyle(const QString &imagePrefix)
{
    return QStringLiteral(
               "QPushButton#MaxBtn{margin:0px;border:none;background-color:transparent;"
               "border-radius:2px;background-image:url(:/images/%1_normal.png);"
               "background-repeat:no-repeat;min-height:18px;max-height:18px;"
               "min-width:21px;max-width:21px;}"
               "QPushButton#MaxBtn:hover{background-image:url(:/images/%1_hover.png);}"
               "QPushButton#MaxBtn:pressed{background-image:url(:/images/%1_pressed.png);}")
        .arg(imagePrefix);
}

} // namespace

BaseDialogTitle::BaseDialogTitle(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent)
    , m_flags(flags)
{
    setObjectName(QStringLiteral("BaseDialogTitle"));
    setAttribute(Qt::WA_MouseTracking);
    InitUi();
    if (m_pMiniBtn)
        connect(m_pMiniBtn, &QPushButton::clicked, this, &BaseDialogTitle::showSmall);
    if (m_pMaxBtn)
        connect(m_pMaxBtn, &QPushButton::clicked, this, &BaseDialogTitle::showMaxRestore);
    if (m_pCloseBtn)
        connect(m_pCloseBtn, &QPushButton::clicked, this, &BaseDialogTitle::closeDialog);
}

BaseDialogTitle::~BaseDialogTitle() = default;

void BaseDialogTitle::InitUi()
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(10);
    row->setContentsMargins(10, 2, 20, 0);
    row->setObjectName(QStringLiteral("horizontalLayout"));

    m_pIcoLabel = new QLabel(this);
    m_pIcoLabel->setObjectName(QStringLiteral("ui_baseDialogIcoLable"));
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fixed.setHeightForWidth(m_pIcoLabel->sizePolicy().hasHeightForWidth());
    m_pIcoLabel->setSizePolicy(fixed);
    m_pIcoLabel->setMinimumSize(24, 24);
    m_pIcoLabel->setMaximumSize(24, 24);
    // Tracking is set per widget: without it the label gets no move events while no mouse button
    // is held.
    m_pIcoLabel->setMouseTracking(true);
    row->addWidget(m_pIcoLabel);

    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("ui_baseDialogTitleLable"));
    m_pTitleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pTitleLabel->setMouseTracking(true);
    // Titles name plug-ins and pages the server named: shown as written.
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_pTitleLabel);

    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Columns 4 to 6 fix the order minimise, maximise, close. A missing button leaves an empty
    // column, which takes no room because the spacing is 0.
    m_pMiniBtn = AddWindowButton(grid, Qt::WindowMinimizeButtonHint, "MiniBtn", tr("最小化"), 4);
    m_pMaxBtn = AddWindowButton(grid, Qt::WindowMaximizeButtonHint, "MaxBtn", tr("最大化"), 5);
    m_pCloseBtn = AddWindowButton(grid, Qt::WindowCloseButtonHint, "CloseBtn", tr("关闭"), 6);
    if (m_pCloseBtn)
        m_pCloseBtn->setMouseTracking(true);
    row->addLayout(grid);
}

QPushButton *BaseDialogTitle::AddWindowButton(QGridLayout *grid, Qt::WindowType hint,
                                              const char *objectName, const QString &toolTip,
                                              int column)
{
    if (!m_flags.testFlag(hint))
        return nullptr;
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(toolTip);
    // Keeps keyboard focus where it was when the button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(button, 0, column, 1, 1);
    return button;
}

void BaseDialogTitle::SetTitle(const QString &title)
{
    m_pTitleLabel->setText(title);
}

void BaseDialogTitle::SetIcon(const QIcon &icon, int size)
{
    m_pIcoLabel->setPixmap(icon.pixmap(QSize(size, size), QIcon::Normal, QIcon::Off));
}

// Needs a maximise button, since SetMaxButtonLook uses m_pMaxBtn unchecked; the click slot and the
// double click both run it only when there is one.
void BaseDialogTitle::ToggleMaximized()
{
    QWidget *window = parentWidget();
    if (m_bMaximized) {
        window->showNormal();
        // showNormal does not undo a setGeometry, so the stored rectangle brings the old size
        // back. It is still invalid if the state was set through SetMaximized before any maximise
        // here; the geometry is then left alone.
        if (m_normalRect.isValid())
            window->setGeometry(m_normalRect);
        SetMaxButtonLook(false);
    } else {
        // Must be read before the resize: a window at 100,100 sized 800x600 is remembered as such,
        // then fills the available area.
        m_normalRect = window->frameGeometry();
        window->setGeometry(AvailableGeometryOf(window));
        SetMaxButtonLook(true);
    }
    m_bMaximized = !m_bMaximized;
}

void BaseDialogTitle::SetMaximized(bool maximized)
{
    // The flag is stored even without a button, while the look changes only when the state does.
    // The parent's geometry and m_normalRect stay untouched.
    if (m_pMaxBtn && maximized != m_bMaximized)
        SetMaxButtonLook(maximized);
    m_bMaximized = maximized;
}

QRect BaseDialogTitle::AvailableGeometryOf(const QWidget *window)
{
    return window->screen()->availableGeometry();
}

void BaseDialogTitle::SetMaxButtonLook(bool showRestore)
{
    if (showRestore) {
        m_pMaxBtn->setStyleSheet(MaxButtonStyle(QStringLiteral("normalbtn")));
        m_pMaxBtn->setToolTip(tr("还原"));
    } else {
        m_pMaxBtn->setStyleSheet(MaxButtonStyle(QStringLiteral("maxbtn")));
        m_pMaxBtn->setToolTip(tr("最大化"));
    }
}

void BaseDialogTitle::showMaxRestore()
{
    ToggleMaximized();
}

void BaseDialogTitle::showSmall()
{
    parentWidget()->showMinimized();
}

void BaseDialogTitle::closeDialog()
{
    // close sends a close event first, so the window can still refuse.
    parentWidget()->close();
}

// The event stays accepted even when nothing is toggled, so a double click on the bar does not
// travel on to the parent.
void BaseDialogTitle::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    if (m_pMaxBtn && m_flags.testFlag(Qt::WindowMaximizeButtonHint))
        ToggleMaximized();
}

void BaseDialogTitle::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // What a plain QWidget paints, style-sheet background included, so that
    // a skin can give the bar of a translucent dialog its own band.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Alpha 26 of 255 is about a tenth, a faint white line. It is drawn after the background,
    // which would otherwise cover it, on the bottom pixel row: y 29 for a height of 30.
    painter.setPen(QColor(255, 255, 255, 26));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
