#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Zentrova {
namespace trade {

// The settings' page "订单保价": whether orders are insured only within an
// amount range, and the range.
class SettingsGuaranteeValuePage : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsGuaranteeValuePage(QWidget *parent = nullptr);

    // True when everything edited was written; a refusal or failure has been shown.
    bool SaveSettings();
    void RevertSettings();

signals:
    void OptionsEdited();

private slots:
    void OnOptionsEdited();

private:
    void BuildForm();
    void LoadSettings();
    // The edits and the tip follow the choice.
    void ShowChoice();
    bool WriteRange();
    bool Refuse(const QString &text);

    QRadioButton *m_pNoLimitBtn = nullptr;
    QRadioButton *m_pGuaranteeValueBtn = nullptr;
    QLineEdit *m_pLowerLimitEdit = nullptr;
    QLineEdit *m_pUpperLimitEdit = nullptr;
    QLabel *m_pTip1 = nullptr;
    QLabel *m_pTip2 = nullptr;
    bool m_edited = false;
};

} // namespace trade
} // namespace Zentrova
