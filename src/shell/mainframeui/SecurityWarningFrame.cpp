/*
 * Shows a warning's title and text with a list of three restart times and one button. A click on
 * the button turns the list's index into seconds, keeps them in m_restartDelay and then accepts
 * the surrounding dialog. The caller sets both texts beforehand and fetches the number through
 * RestartDelay once the dialog is over.
 */
#include "shell/mainframeui/SecurityWarningFrame.h"

#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace mainframe {

SecurityWarningFrame::SecurityWarningFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowTitleHint)
{
    SetupUi();
    // The order of these entries is a contract with DelayOfChoice, which sees only the index;
    // moving or inserting one means changing its cases as well.
    comboBox->addItem(QStringLiteral("五分钟之后重启橙岭"));
    comboBox->addItem(QStringLiteral("两小时之后重启橙岭"));
    comboBox->addItem(QStringLiteral("立即重启橙岭"));
    connect(m_pOKButton, &QPushButton::clicked, this, &SecurityWarningFrame::CloseSecurityWarningFrame);
}

SecurityWarningFrame::~SecurityWarningFrame() = default;

void SecurityWarningFrame::SetupUi()
{
    setObjectName(QStringLiteral("SecurityWarningFrame"));
    setFixedSize(300, 200);
    setWindowTitle(tr("安全警告-橙岭工作台"));
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(11, 11, 11, 11);
    m_pTitleLabel = new QLabel(QStringLiteral("TextLabel"), this);
    m_pTitleLabel->setObjectName(QStringLiteral("m_pTitleLabel"));
    m_pTitleLabel->setFixedHeight(40);
    m_pTitleLabel->setAlignment(Qt::AlignCenter);
    m_pContentLabel = new QLabel(QStringLiteral("TextLabel"), this);
    m_pContentLabel->setObjectName(QStringLiteral("m_pContentLabel"));
    m_pContentLabel->setWordWrap(true);
    m_pContentLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    m_pOKButton = new QPushButton(QStringLiteral("确 定"), this);
    m_pOKButton->setObjectName(QStringLiteral("m_pOKButton"));
    horizontalLayout->addWidget(comboBox, 1);
    horizontalLayout->addWidget(m_pOKButton);
    gridLayout->addWidget(m_pTitleLabel, 0, 0, 1, 3);
    gridLayout->addWidget(m_pContentLabel, 1, 0, 1, 3);
    // The expanding row takes the spare height, which keeps the list and the button at the bottom
    // of the fixed 300 by 200 frame.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    gridLayout->addLayout(horizontalLayout, 3, 0, 1, 3);
}

// The warning is pushed by the server.
void SecurityWarningFrame::SetTitleText(const QString &text)
{
    core::ui::OutsideRichText::Show(m_pTitleLabel, text);
}

void SecurityWarningFrame::SetContentText(const QString &text)
{
    core::ui::OutsideRichText::Show(m_pContentLabel, text);
}

int SecurityWarningFrame::RestartDelay() const
{
    // Stays at its initial 0 until the button has been clicked.
    return m_restartDelay;
}

int SecurityWarningFrame::DelayOfChoice(int index, int current)
{
    // Index 0 gives 5 * 60 = 300 seconds and index 1 gives 2 * 3600 = 7200. Index 2, and the -1 of
    // a list without a selection, return current, which is 0 on the first click.
    switch (index) {
    case 0:
        return 300;
    case 1:
        return 7200;
    default:
        return current;
    }
}

void SecurityWarningFrame::CloseSecurityWarningFrame()
{
    // The delay is stored before the dialog is accepted, because the caller may read it as soon as
    // the dialog returns.
    m_restartDelay = DelayOfChoice(comboBox->currentIndex(), m_restartDelay);
    core::ui::AcceptParentDialog(this);
}

} // namespace mainframe
} // namespace Zentrova
