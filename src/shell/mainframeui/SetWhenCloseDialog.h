#pragma once

#include <QFrame>

class QCheckBox;
class QHBoxLayout;
class QImage;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// Asks what closing the main window shall do: quit, or hide in the tray;
// and whether to ask again. Closing it any other way than OK is rejecting it.
class SetWhenCloseDialog : public QFrame
{
    Q_OBJECT

public:
    explicit SetWhenCloseDialog(QWidget *parent = nullptr);
    ~SetWhenCloseDialog() override;

    bool IsQuit() const;
    bool IsAskAgain() const;
    void SetQuit(bool quit);
    void SetAskAgain(bool askAgain);

public slots:
    void OnCancelBtn();
    void OnOkBtn();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupUi();
    void SetupChoices();
    void SetupButtons();

    QLabel *m_InfoIcon = nullptr;
    QLabel *label_2 = nullptr;
    QFrame *line = nullptr;
    QWidget *m_pButtonRow = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *m_OkBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
    QWidget *m_pChoices = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QRadioButton *m_QuitRadioBtn = nullptr;
    QRadioButton *m_MiniToTrayRadioBtn = nullptr;
    QCheckBox *m_NoClue = nullptr;
    QImage *m_pInfoImage = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
