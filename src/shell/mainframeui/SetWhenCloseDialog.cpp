/*
 * Builds a fixed-size panel with two radio buttons, a check box and a row with OK and Cancel, and
 * maps the first three to two booleans. The getters and setters work on the widgets directly, so
 * the choice lives nowhere else and can be read as long as the panel exists. The panel is a plain
 * QFrame and has no result of its own: OK accepts the dialog around it, while Cancel and a close
 * event both close that dialog.
 */
#include "shell/mainframeui/SetWhenCloseDialog.h"

#include "common/core/ui/ParentDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

// The hint carries no window type, so with a parent the frame stays embedded in it; without one it
// is a window of its own.
SetWhenCloseDialog::SetWhenCloseDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_pInfoImage(new QImage(QStringLiteral(":/images/info.png")))
{
    // Must come first: the widget pointers used below are null until SetupUi has created them.
    SetupUi();
    m_InfoIcon->setPixmap(QPixmap::fromImage(*m_pInfoImage));
    m_InfoIcon->setFixedSize(48, 48);
    // Starts as "quit, and ask again"; SetQuit and SetAskAgain can change this afterwards.
    m_QuitRadioBtn->setChecked(true);
    m_NoClue->setChecked(false);
    connect(m_OkBtn, &QPushButton::clicked, this, &SetWhenCloseDialog::OnOkBtn);
    connect(m_CancelBtn, &QPushButton::clicked, this, &SetWhenCloseDialog::OnCancelBtn);
}

SetWhenCloseDialog::~SetWhenCloseDialog()
{
    // A QImage is no QObject, so no parent deletes it; the widgets go with the frame.
    delete m_pInfoImage;
}

void SetWhenCloseDialog::SetupUi()
{
    setObjectName(QStringLiteral("SetWhenClose"));
    // Positions below are absolute within this size: the choices end at y 142, the line starts at
    // 150 and the button row fills 160 to 199.
    setFixedSize(355, 210);
    setWindowTitle(tr("关闭设置"));
    m_InfoIcon = new QLabel(this);
    m_InfoIcon->setObjectName(QStringLiteral("m_InfoIcon"));
    m_InfoIcon->move(20, 20);
    label_2 = new QLabel(QStringLiteral("您点击了关闭按钮，您是想："), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(80, 20, 260, 22);
    SetupChoices();
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(0, 150, 355, 3);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetupButtons();
}

void SetWhenCloseDialog::SetupChoices()
{
    // Radio buttons with the same parent exclude each other, so both must stay in this widget for
    // the choice to remain one of two.
    m_pChoices = new QWidget(this);
    m_pChoices->setGeometry(80, 50, 260, 92);
    verticalLayout = new QVBoxLayout(m_pChoices);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_QuitRadioBtn = new QRadioButton(QStringLiteral("退出橙岭工作台"), m_pChoices);
    m_QuitRadioBtn->setObjectName(QStringLiteral("m_QuitRadioBtn"));
    m_MiniToTrayRadioBtn = new QRadioButton(QStringLiteral("最小化到托盘，不退出应用程序"), m_pChoices);
    m_MiniToTrayRadioBtn->setObjectName(QStringLiteral("m_MiniToTrayRadioBtn"));
    m_NoClue = new QCheckBox(QStringLiteral("以后不再提示"), m_pChoices);
    m_NoClue->setObjectName(QStringLiteral("m_NoClue"));
    verticalLayout->addWidget(m_QuitRadioBtn);
    verticalLayout->addWidget(m_MiniToTrayRadioBtn);
    verticalLayout->addStretch();
    verticalLayout->addWidget(m_NoClue);
}

void SetWhenCloseDialog::SetupButtons()
{
    m_pButtonRow = new QWidget(this);
    m_pButtonRow->setGeometry(80, 160, 260, 40);
    horizontalLayout = new QHBoxLayout(m_pButtonRow);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_OkBtn = new QPushButton(QStringLiteral("确定"), m_pButtonRow);
    m_OkBtn->setObjectName(QStringLiteral("m_OkBtn"));
    m_CancelBtn = new QPushButton(QStringLiteral("取消"), m_pButtonRow);
    m_CancelBtn->setObjectName(QStringLiteral("m_CancelBtn"));
    horizontalLayout->addWidget(m_OkBtn);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(m_CancelBtn);
}

bool SetWhenCloseDialog::IsQuit() const
{
    // The two buttons exclude each other, so false means the tray was chosen.
    return m_QuitRadioBtn->isChecked();
}

bool SetWhenCloseDialog::IsAskAgain() const
{
    // The box says "do not ask again", hence the negation here and in SetAskAgain.
    return !m_NoClue->isChecked();
}

// Checks the wanted button instead of unchecking the other, because Qt refuses to uncheck the
// checked button of an exclusive group.
void SetWhenCloseDialog::SetQuit(bool quit)
{
    (quit ? m_QuitRadioBtn : m_MiniToTrayRadioBtn)->setChecked(true);
}

void SetWhenCloseDialog::SetAskAgain(bool askAgain)
{
    m_NoClue->setChecked(!askAgain);
}

void SetWhenCloseDialog::OnCancelBtn()
{
    core::ui::CloseParentDialog(this);
}

void SetWhenCloseDialog::OnOkBtn()
{
    core::ui::AcceptParentDialog(this);
}

void SetWhenCloseDialog::closeEvent(QCloseEvent *event)
{
    // Ends the surrounding dialog as Cancel does; accepting the event then lets the frame itself
    // close.
    core::ui::CloseParentDialog(this);
    event->accept();
}

} // namespace mainframe
} // namespace Zentrova
