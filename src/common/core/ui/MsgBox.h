#pragma once

#include <QFrame>
#include <QList>

class QGridLayout;
class QHBoxLayout;
class QImage;
class QLabel;
class QTextEdit;
class QVBoxLayout;

namespace Zentrova {
namespace core {
namespace ui {

class Button;

// Face of every information, error and question box: an icon by kind, the
// text and a right-aligned row of standard buttons. Shown through ShowMsgBox.
class MsgBox : public QFrame
{
    Q_OBJECT

public:
    // Icon kinds of Init.
    enum IconKind { Information = 0, Failure = 1, Question = 2, NoIcon = 3 };

    explicit MsgBox(QWidget *parent);
    ~MsgBox() override;

    // Builds the box once: kind, title, text, QMessageBox::StandardButtons mask
    // and whether the text is long enough to need a scrolling view.
    void Init(int iconKind, const QString &title, const QString &text, int buttons, bool longText);
    // The same with a second text under a separator: what the merchant can do
    // about the first (rich text allowed).
    void Init(int iconKind, const QString &title, const QString &text, const QString &prompt, int buttons,
              bool longText);
    // Enter presses the button of this StandardButton code; NoButton: none.
    void SetDefaultButton(int code);
    // The StandardButton code of the answer; 0 while unanswered.
    int Result() const { return m_result; }

    static QString GetButtonText(int code);

public slots:
    void ResponseOk();
    void ResponseCancel();
    void ResponseYes();
    void ResponseNO();

private:
    bool BuildInfoArea(int iconKind, const QString &text, bool longText);
    void AddIcon(int iconKind);
    void AddText(const QString &text, bool longText);
    void AddPrompt(const QString &prompt);
    bool BuildButtonArea();
    void CreateButton(int buttons);
    void Answer(int code, bool accepted);

    QWidget *m_pInfoCtr = nullptr;
    QWidget *m_pBtnCtr = nullptr;
    QImage *m_pIconImage = nullptr;
    int m_result = 0;
    QHBoxLayout *m_pBtnLayout = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QTextEdit *m_pTextEdit = nullptr;
    QList<Button *> m_buttons;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
