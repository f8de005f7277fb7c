/*
 * Builds the balloon's widget tree once and refills it for each message. The SetMsg overloads
 * reduce three kinds of message to the same five values and pass them to Fill, which sets the
 * labels and remembers the identity and type. The details link later sends that remembered pair
 * out with SignalShowMsgCenter, so it refers to the message last filled in. Both buttons merely
 * hide the window, which leaves it ready for another message.
 */
#include "message/ui/MsgBalloonWidget.h"

#include "common/core/ui/UnderlineButton.h"
#include "message/MsgManager.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace message {

namespace {

// 宋体 is not installed here: the Song-style Noto face stands in for it.
QFont BalloonFont(int pointSize, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"), pointSize, weight);
    // The families are tried in order, so the sans face is used where the serif one is missing.
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    return font;
}

// Pushed texts (category, title, content) are shown as they were written,
// never as markup.
QLabel *NewLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MsgBalloonWidget::MsgBalloonWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come before the connects below, since it creates both buttons.
    BuildTree();
    // The ToolTip type makes the balloon a window of its own even when it is given a parent.
    // Changing the flags hides a widget that is already shown, so this belongs in the constructor.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(m_detailButton, &QPushButton::clicked, this, &MsgBalloonWidget::OnDetails);
    connect(m_closeButton, &QPushButton::clicked, this, &MsgBalloonWidget::OnClose);
}

MsgBalloonWidget::~MsgBalloonWidget() = default;

// Object names are what the skin's style sheet addresses.
void MsgBalloonWidget::BuildTree()
{
    setObjectName(QStringLiteral("MsgBalloonWidget"));
    setWindowTitle(QStringLiteral("MsgBalloonWidget"));
    resize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("MsgBalloonBkgWidget"));
    // The outer layout keeps a margin of one pixel on each side, which leaves 348 by 148 of the
    // 350 by 150 window for the background.
    background->setFixedSize(kWidth - 2, kHeight - 2);
    background->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    outer->addWidget(background);
    auto *rows = new QVBoxLayout(background);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(BuildTitleRow(background));
    // The placeholder texts stay until the first Fill replaces them.
    m_titleLabel = NewLabel(QStringLiteral("titleLabel"), QStringLiteral("Title"), background);
    m_titleLabel->setFont(BalloonFont(11, 75));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    rows->addWidget(m_titleLabel);
    m_contentLabel = NewLabel(QStringLiteral("contentLabel"), QStringLiteral("content"), background);
    // The fixed size keeps a long text from stretching the balloon; Fill shortens the text to suit
    // this width, so the two must change together.
    m_contentLabel->setFixedSize(340, 45);
    m_contentLabel->setFont(BalloonFont(10));
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_contentLabel->setWordWrap(true);
    rows->addWidget(m_contentLabel);
    rows->addWidget(BuildBottomRow(background));
}

QWidget *MsgBalloonWidget::BuildTitleRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("m_pTitleWidget"));
    auto *layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(6);
    layout->setContentsMargins(10, 0, 15, 0);
    m_iconLabel = NewLabel(QStringLiteral("m_pIconLabel"), QString(), row);
    m_categoryLabel = NewLabel(QStringLiteral("categoryLabel"), QStringLiteral("category"), row);
    m_categoryLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_categoryLabel->setMinimumSize(0, 32);
    m_categoryLabel->setMaximumSize(QWIDGETSIZE_MAX, 30);
    m_categoryLabel->setFont(BalloonFont(10));
    m_closeButton = new QPushButton(row);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    m_closeButton->setFixedSize(21, 18);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_categoryLabel);
    layout->addWidget(m_closeButton);
    return row;
}

QWidget *MsgBalloonWidget::BuildBottomRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("m_pBottomWidget"));
    auto *layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 10, 0);
    m_logoLabel = NewLabel(QStringLiteral("m_pTZLogoLabel"), QString(), row);
    m_detailButton = new core::ui::UnderlineButton(row);
    m_detailButton->setObjectName(QStringLiteral("btnDetail"));
    m_detailButton->setText(tr("查看详情"));
    m_detailButton->setFlat(true);
    m_detailButton->setDefault(false);
    m_detailButton->setAutoDefault(false);
    layout->addWidget(m_logoLabel);
    // The expanding spacer takes up the spare width, which keeps the logo at the left edge and the
    // link at the right.
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_detailButton);
    return row;
}

void MsgBalloonWidget::SetMsg(const QSharedPointer<utils::entity::SystemMsgEntity> &msg)
{
    // A null message changes nothing: the labels and the remembered identity stay those of the
    // message before.
    if (!msg)
        return;
    // The category identity serves twice, as the key for the name on display and as what the
    // details link reports.
    Fill(msg->GetCategory(), MsgBaseEntity::MSG_TYPE_SYSTEM,
         MsgManager::Instance()->QueryCategoryNameByIdentity(msg->GetCategory()), msg->GetTitle(), msg->GetContent());
}

void MsgBalloonWidget::SetMsg(const QSharedPointer<utils::entity::ServiceMsgEntity> &msg)
{
    if (!msg)
        return;
    Fill(msg->GetCategory(), MsgBaseEntity::MSG_TYPE_SERVICE_NO,
         MsgManager::Instance()->QueryCategoryNameByIdentity(msg->GetCategory()), msg->GetTitle(), msg->GetContent());
}

void MsgBalloonWidget::SetMsg(const QSharedPointer<utils::entity::ServiceNoMsgEntity> &msg)
{
    if (!msg)
        return;
    // The number becomes decimal text, 42 giving "42", because m_identity holds a string for every
    // kind of message. The same text is the key for the name lookup.
    const QString identity = QString::number(msg->GetServiceNoId());
    // The content line is a fixed notice; of the message itself only the title is shown.
    Fill(identity, MsgBaseEntity::MSG_TYPE_SERVICE_NO, MsgManager::Instance()->QueryServernoNameById(identity),
         msg->GetTitle(), tr("服务号消息，请查阅！"));
}

// The content label wraps over two lines of the balloon's width, so its text
// is cut as if it stood on one line twice that long.
void MsgBalloonWidget::Fill(const QString &identity, MsgBaseEntity::ENUM_MSG_TYPE type, const QString &category,
                            const QString &title, const QString &content)
{
    // Kept for OnDetails, which has no other way to tell which message is on display.
    m_identity = identity;
    m_type = type;
    m_categoryLabel->setText(category);
    // Measured in the label's own font, so the cut follows a change of font in BuildTree. A title
    // wider than 330 pixels ends in an ellipsis.
    m_titleLabel->setText(QFontMetrics(m_titleLabel->font()).elidedText(title, Qt::ElideRight, kTitleWidth));
    // The limit of 660 is less than twice the label's 340, which leaves 20 pixels of slack for
    // lines that break early at a word.
    m_contentLabel->setText(QFontMetrics(m_contentLabel->font()).elidedText(content, Qt::ElideRight, kContentWidth));
}

QPair<QPoint, QPoint> MsgBalloonWidget::SlidePath(const QRect &workArea)
{
    // QRect's right() and bottom() are the last pixels inside the area. For a work area of 1920 by
    // 1040 at the origin they are 1919 and 1039, so the balloon starts at (1569, 1039) and rests
    // 150 higher, at (1569, 889).
    const QPoint start(workArea.right() - kWidth, workArea.bottom());
    return qMakePair(start, start - QPoint(0, kHeight));
}

void MsgBalloonWidget::OnDetails()
{
    emit SignalShowMsgCenter(m_identity, m_type);
    hide();
}

void MsgBalloonWidget::OnClose()
{
    // Hidden rather than destroyed, because the reminder view keeps one balloon and takes its
    // being hidden as leave to show another message.
    hide();
}

} // namespace message
} // namespace Zentrova
