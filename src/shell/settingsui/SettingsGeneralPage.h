#pragma once

#include "shell/settings/SettingsGeneralOptions.h"

#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// The general settings page: start with the session, automatic login and the
// close choice. Mirrors SettingsGeneralOptions, which does the work.
class SettingsGeneralPage : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsGeneralPage(QWidget *parent = nullptr);
    ~SettingsGeneralPage() override;

    // Saves the edits; false keeps the dialog open (a message box said why).
    bool Apply();
    void Reset();

signals:
    void OptionsEdited();

public slots:
    void OnAutoRunBtnClicked();
    void OnAutoLoginBtnClicked();
    void OnQuitOptionBtnClicked();
    void OnNoClueBtnClicked();

private slots:
    void OnValueShown(Zentrova::mainframe::SettingsGeneralOptions::Option option, bool value);
    void OnWriteFailed(const QString &text);

private:
    void SetupUi();
    void SetupStartGroup();
    void SetupCloseGroup();
    void ShowAll();

    QVBoxLayout *verticalLayout = nullptr;
    QGroupBox *groupBox = nullptr;
    QCheckBox *m_pAutoRunBtn = nullptr;
    QCheckBox *m_pAutoLoginBtn = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QLabel *label = nullptr;
    QRadioButton *m_pQuitRadioBtn = nullptr;
    QRadioButton *m_pMiniToTrayRadioBtn = nullptr;
    QCheckBox *m_pNoClueBtn = nullptr;
    SettingsGeneralOptions *m_pOptions = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
