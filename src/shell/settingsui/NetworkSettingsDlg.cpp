/*
 * Hosts one network page above an apply button and a line of feedback. An edit on the page enables
 * the button, and a click hands control to the page's ApplyAndEffect. Success disables the button
 * again and is confirmed in the label, which also shows the texts the page sends through ErrorMsg.
 */
#include "shell/settingsui/NetworkSettingsDlg.h"

#include "shell/settingsui/SettingsNetworkPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

NetworkSettingsDlg::NetworkSettingsDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    m_pNetworkPage = new SettingsNetworkPage;
    // SetupUi left the spacer at index 0 and the button row at 1, so inserting at 1 puts the page
    // between them. The layout also gives the page its parent.
    verticalLayout->insertWidget(1, m_pNetworkPage, 4);
    m_pOKBtn->setEnabled(false);
    m_pOKBtn->setStyleSheet(QStringLiteral("font-size: 12px"));
    connect(m_pNetworkPage, &SettingsNetworkPage::OptionsEdited, this, &NetworkSettingsDlg::OnOptionsEdited);
    connect(m_pNetworkPage, &SettingsNetworkPage::ErrorMsg, this, &NetworkSettingsDlg::OnShowErrorMsg);
    connect(m_pOKBtn, &QPushButton::clicked, this, &NetworkSettingsDlg::OnOK);
}

NetworkSettingsDlg::~NetworkSettingsDlg() = default;

void NetworkSettingsDlg::SetupUi()
{
    setObjectName(QStringLiteral("NetworkSettingsDlg"));
    resize(332, 260);
    setMinimumSize(332, 260);
    // With the minimum above, the frame can grow by only 18 pixels in width and 90 in height.
    setMaximumSize(350, 350);
    setWindowTitle(tr("网络设置"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setContentsMargins(10, 0, 10, 5);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("m_infoLabel"));
    m_pOKBtn = new QPushButton(tr("应用"), this);
    m_pOKBtn->setObjectName(QStringLiteral("m_pOKBtn"));
    m_pOKBtn->setMinimumHeight(20);
    horizontalLayout_2->addWidget(m_infoLabel);
    horizontalLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(m_pOKBtn);
    verticalLayout->addLayout(horizontalLayout_2);
}

SettingsNetworkPage *NetworkSettingsDlg::NetworkPage() const
{
    return m_pNetworkPage;
}

void NetworkSettingsDlg::OnOptionsEdited()
{
    m_edited = true;
    m_pOKBtn->setEnabled(true);
    m_pOKBtn->setDefault(true);
}

void NetworkSettingsDlg::OnShowErrorMsg(const QString &text)
{
    // The label reads its text as markup, so an angle bracket in the message has to be escaped
    // first.
    m_infoLabel->setText(QStringLiteral("<font color=\"red\">%1</font>").arg(text.toHtmlEscaped()));
}

void NetworkSettingsDlg::OnOK()
{
    // A refused apply leaves the button enabled, so the click can be repeated.
    if (!m_pNetworkPage->ApplyAndEffect())
        return;
    m_edited = false;
    m_pOKBtn->setEnabled(false);
    m_infoLabel->setText(tr("更改成功"));
}

} // namespace mainframe
} // namespace Zentrova
