#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace Zentrova {
namespace mainframe {

// The frameless main window's own title bar: logo, title and the minimise,
// maximise/restore and close buttons. It only reports the clicks; the window
// it belongs to moves, resizes and closes itself.
class MainTitleBar : public QFrame
{
    Q_OBJECT

public:
    explicit MainTitleBar(QWidget *parent = nullptr);
    ~MainTitleBar() override;

    // Shows "| " and text, with text as tool tip.
    void SetTitle(const QString &text);
    // True while the window has its normal (not maximised) geometry.
    void SetNormalState(bool normal);
    bool IsNormalState() const;
    // The main frame puts its own buttons in front of the window buttons.
    QHBoxLayout *ButtonLayout() const;

    // The outermost ancestor of widget (widget itself when it has no parent).
    static QWidget *GetTopLevelWidget(QWidget *widget);

signals:
    void CloseWindowSignal();
    void MiniWindowSignal();
    void MaxNormalWindowSignal();

private:
    void SetupUi();
    void SetupButtonRow();
    void InitButtons();
    void StyleRestoreButton();

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *TitleBarhorizontalLayout = nullptr;
    QLabel *TitleLogo_label = nullptr;
    QLabel *Title_label = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QHBoxLayout *BtnhorizontalLayout = nullptr;
    QPushButton *MiniBtn = nullptr;
    QPushButton *RestoreBtn = nullptr;
    QPushButton *CloseBtn = nullptr;

    QWidget *m_pTopLevelWidget = nullptr;
    bool m_bNormalState = true;
};

} // namespace mainframe
} // namespace Zentrova
