/*
 * Builds the check boxes and radio buttons for the general options and passes values between them
 * and m_pOptions, which holds the state. A click reads the button's checked state and hands it to
 * Edit; a value coming the other way arrives through ValueShown and sets the button. The two
 * directions do not feed each other, because setChecked does not emit the clicked signal the page
 * listens to. Apply and Reset go straight on to m_pOptions, and its edit signal is passed on as
 * the page's own.
 */
#include "shell/settingsui/SettingsGeneralPage.h"

#include "common/core/ui/ShowMsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

// T needs a constructor taking a text and a parent, as QCheckBox, QRadioButton and QLabel have.
// Children stack in the order of the calls.
template <typename T>
T *MakeChild(QWidget *parent, QVBoxLayout *layout, const char *name, const QString &text)
{
    auto *widget = new T(text, parent);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

} // namespace

SettingsGeneralPage::SettingsGeneralPage(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    // The controls must exist before ShowAll, which sets them through OnValueShown.
    SetupUi();
    m_pOptions = new SettingsGeneralOptions(registry::AutoStart::ForThisProgram(), this);
    // Values are pulled once here, since ValueShown is not connected yet; later changes come
    // through the signal.
    ShowAll();
    connect(m_pOptions, &SettingsGeneralOptions::OptionsEdited, this, &SettingsGeneralPage::OptionsEdited);
    connect(m_pOptions, &SettingsGeneralOptions::ValueShown, this, &SettingsGeneralPage::OnValueShown);
    connect(m_pOptions, &SettingsGeneralOptions::WriteFailed, this, &SettingsGeneralPage::OnWriteFailed);
    connect(m_pAutoRunBtn, &QCheckBox::clicked, this, &SettingsGeneralPage::OnAutoRunBtnClicked);
    connect(m_pAutoLoginBtn, &QCheckBox::clicked, this, &SettingsGeneralPage::OnAutoLoginBtnClicked);
    connect(m_pQuitRadioBtn, &QRadioButton::clicked, this, &SettingsGeneralPage::OnQuitOptionBtnClicked);
    // Both radio buttons share one slot, as together they stand for the single QuitOption value.
    connect(m_pMiniToTrayRadioBtn, &QRadioButton::clicked, this, &SettingsGeneralPage::OnQuitOptionBtnClicked);
    connect(m_pNoClueBtn, &QCheckBox::clicked, this, &SettingsGeneralPage::OnNoClueBtnClicked);
}

SettingsGeneralPage::~SettingsGeneralPage() = default;

void SettingsGeneralPage::SetupUi()
{
    setObjectName(QStringLiteral("SettingsGeneralPage"));
    setWindowTitle(tr("Frame"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    SetupStartGroup();
    SetupCloseGroup();
    verticalLayout->addStretch();
}

void SettingsGeneralPage::SetupStartGroup()
{
    groupBox = new QGroupBox(QStringLiteral("启动和登录"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMaximumWidth(360);
    auto *layout = new QVBoxLayout(groupBox);
    m_pAutoRunBtn = MakeChild<QCheckBox>(groupBox, layout, "m_pAutoRunBtn", QStringLiteral("开机时自动启动"));
    m_pAutoLoginBtn =
        MakeChild<QCheckBox>(groupBox, layout, "m_pAutoLoginBtn", QStringLiteral("启动橙岭工作台时自动登录"));
    verticalLayout->addWidget(groupBox);
}

void SettingsGeneralPage::SetupCloseGroup()
{
    groupBox_2 = new QGroupBox(QStringLiteral("关闭"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setMaximumWidth(360);
    auto *layout = new QVBoxLayout(groupBox_2);
    label = MakeChild<QLabel>(groupBox_2, layout, "label", QStringLiteral("当您点击关闭按钮时，您是想："));
    // The two radio buttons have groupBox_2 as their common parent, which makes them exclusive:
    // checking one unchecks the other.
    m_pQuitRadioBtn = MakeChild<QRadioButton>(groupBox_2, layout, "m_pQuitRadioBtn", QStringLiteral("退出橙岭工作台"));
    m_pMiniToTrayRadioBtn = MakeChild<QRadioButton>(groupBox_2, layout, "m_pMiniToTrayRadioBtn",
                                                    QStringLiteral("最小化到托盘，不退出应用程序"));
    m_pNoClueBtn = MakeChild<QCheckBox>(groupBox_2, layout, "m_pNoClueBtn", QStringLiteral("以后不再提示"));
    verticalLayout->addWidget(groupBox_2);
}

bool SettingsGeneralPage::Apply()
{
    return m_pOptions->Apply();
}

void SettingsGeneralPage::Reset()
{
    m_pOptions->Reset();
}

void SettingsGeneralPage::OnAutoRunBtnClicked()
{
    m_pOptions->Edit(SettingsGeneralOptions::AutoRun, m_pAutoRunBtn->isChecked());
}

void SettingsGeneralPage::OnAutoLoginBtnClicked()
{
    m_pOptions->Edit(SettingsGeneralOptions::AutoLogin, m_pAutoLoginBtn->isChecked());
}

void SettingsGeneralPage::OnQuitOptionBtnClicked()
{
    // Reading the quit button alone is enough: a click on the tray button has already unchecked
    // it, so false is passed.
    m_pOptions->Edit(SettingsGeneralOptions::QuitOption, m_pQuitRadioBtn->isChecked());
}

void SettingsGeneralPage::OnNoClueBtnClicked()
{
    m_pOptions->Edit(SettingsGeneralOptions::NoClue, m_pNoClueBtn->isChecked());
}

void SettingsGeneralPage::ShowAll()
{
    for (int option = 0; option < SettingsGeneralOptions::OptionCount; ++option) {
        const auto which = static_cast<SettingsGeneralOptions::Option>(option);
        OnValueShown(which, m_pOptions->Value(which));
    }
}

void SettingsGeneralPage::OnValueShown(SettingsGeneralOptions::Option option, bool value)
{
    switch (option) {
    case SettingsGeneralOptions::AutoRun:
        m_pAutoRunBtn->setChecked(value);
        break;
    case SettingsGeneralOptions::AutoLogin:
        m_pAutoLoginBtn->setChecked(value);
        break;
    // Checks one of the pair instead of passing the value on, because an exclusive group does not
    // let its checked button be unchecked directly. With false the tray button is checked, and the
    // quit button goes off by itself.
    case SettingsGeneralOptions::QuitOption:
        (value ? m_pQuitRadioBtn : m_pMiniToTrayRadioBtn)->setChecked(true);
        break;
    // NoClue lands here, as ShowAll stops before OptionCount and the other options are named
    // above.
    default:
        m_pNoClueBtn->setChecked(value);
        break;
    }
}

void SettingsGeneralPage::OnWriteFailed(const QString &text)
{
    core::ui::ShowAppMsgBox(text, this, QMessageBox::Ok);
}

} // namespace mainframe
} // namespace Zentrova
