#pragma once

#include <QFrame>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Zentrova {
namespace mainframe {

// The security warning that asks when the shell shall restart. The caller
// reads the chosen delay after the dialog returned: 0 means at once.
class SecurityWarningFrame : public QFrame
{
    Q_OBJECT

public:
    explicit SecurityWarningFrame(QWidget *parent = nullptr);
    ~SecurityWarningFrame() override;

    void SetTitleText(const QString &text);
    void SetContentText(const QString &text);
    // Seconds until the restart.
    int RestartDelay() const;

    // The delay that a choice of the list stands for; current for any other.
    static int DelayOfChoice(int index, int current);

public slots:
    void CloseSecurityWarningFrame();

private:
    void SetupUi();

    QGridLayout *gridLayout = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pContentLabel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QComboBox *comboBox = nullptr;
    QPushButton *m_pOKButton = nullptr;
    int m_restartDelay = 0;
};

} // namespace mainframe
} // namespace Zentrova
