/*
 * Lays out a logo button and a column of four function buttons, turns the column's clicks into
 * signals and reports when the pointer has left the logo's region. The constructor builds the
 * buttons before tracking, tips and connections, as all of these use them. Tips are hidden labels
 * handed to the buttons through m_pToolTip.
 */
#include "shell/mainframeui/CommonFunction.h"

#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframeui/QrCodePicture.h"
#include "shell/mainframeui/ToolTipBtn.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

// Where the logo sits, borders included; leaving it once folds the panel.
const QRect kLogoRegion(QPoint(356, 83), QPoint(405, 227));
// Inside the tip's frame and padding of the skin.
const int kCodeTipSide = 110;

} // namespace

CommonFunction::CommonFunction(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    // Without tracking, Qt sends move events while a mouse button is held and not for plain
    // hovering. The children need it too, since a move over them reaches this widget by
    // propagation.
    setMouseTracking(true);
    btnWidget->setMouseTracking(true);
    btnLogo->setMouseTracking(true);
    AddTips();
    connect(btnEntrance, &QPushButton::clicked, this, &CommonFunction::openEntrance);
    connect(btnIM, &QPushButton::clicked, this, &CommonFunction::openIM);
    connect(btnFeedback, &QPushButton::clicked, this, &CommonFunction::openFeedback);
    // The QR codes are also a click away, not only a hover.
    connect(btn2DCode, &QPushButton::clicked, this, &CommonFunction::open2DCode);
}

void CommonFunction::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonFunction"));
    resize(410, 300);
    btnWidget = new QWidget(this);
    btnWidget->setObjectName(QStringLiteral("btnWidget"));
    btnWidget->setGeometry(1, 16, 398, 270);
    verticalLayout = new QVBoxLayout(btnWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // The top margin of 100 leaves 170 of the 270 pixels for four buttons of 40, which need 160.
    verticalLayout->setContentsMargins(0, 100, 0, 0);
    btnEntrance = AddButton("btnEntrance");
    btn2DCode = AddButton("btn2DCode");
    btnIM = AddButton("btnIM");
    btnFeedback = AddButton("btnFeedback");
    btnLogo = new ToolTipBtn(this);
    btnLogo->setObjectName(QStringLiteral("btnLogo"));
    btnLogo->setGeometry(356, 83, 44, 42);
    btnLogo->setMinimumSize(42, 42);
    btnLogo->setMaximumSize(44, 44);
}

ToolTipBtn *CommonFunction::AddButton(const char *name)
{
    auto *button = new ToolTipBtn(btnWidget);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    verticalLayout->addWidget(button, 0, Qt::AlignRight);
    return button;
}

QLabel *CommonFunction::AddTip(ToolTipBtn *button, const QString &text, const char *name)
{
    auto *tip = new QLabel(text, btnWidget);
    // Named before polishing, so that style rules selecting by object name count in the size.
    if (name)
        tip->setObjectName(QLatin1String(name));
    tip->setAlignment(Qt::AlignCenter);
    // A hidden label is otherwise polished later; doing it now lets adjustSize measure with the
    // style sheet's font and padding.
    tip->ensurePolished();
    tip->adjustSize();
    tip->hide();
    button->m_pToolTip = tip;
    return tip;
}

void CommonFunction::AddTips()
{
    // Read once at construction; later changes to the settings do not reach these tips.
    const HomePageSettings settings;
    AddTip(btnEntrance, tr("常用入口"));
    AddTip(btnIM, settings.GetImTipText());
    QLabel *code = AddTip(btn2DCode, QString(), "2dCodeLabel");
    code->setPixmap(QPixmap::fromImage(QrCodePicture::Draw(settings.GetSubscribeCodeAddress(), kCodeTipSide)));
    AddTip(btnFeedback, tr("帮助反馈"));
}

void CommonFunction::mouseMoveEvent(QMouseEvent *event)
{
    // A move at (300, 100) does nothing at first; after one at (370, 100) has set m_bEntered, the
    // same move emits HoverLeaved.
    const bool inLogo = kLogoRegion.contains(event->pos());
    if (!m_bEntered && inLogo)
        m_bEntered = true;
    else if (m_bEntered && !inLogo)
        emit HoverLeaved();
    QWidget::mouseMoveEvent(event);
}

} // namespace mainframe
} // namespace Zentrova
