#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace Zentrova {
namespace mainframe {

// What the main window's and the plug-in windows' title bars share: a logo
// and a title before the minimise, maximise/restore and close buttons, which
// only report their clicks, and the normal or maximised state the bar is
// styled for. Each bar arranges and styles the parts itself.
class WindowTitleBar : public QFrame
{
    Q_OBJECT

public:
    ~WindowTitleBar() override;

    // True while the window has its normal (not maximised) geometry.
    void SetNormalState(bool normal);
    bool IsNormalState() const;

signals:
    void CloseWindowSignal();
    void MiniWindowSignal();
    void MaxNormalWindowSignal();

protected:
    explicit WindowTitleBar(QWidget *parent);

    // The outer layout, the logo and title labels with their layout, and the
    // three window buttons of buttonSize with the button row's layout.
    void SetupParts(const QSize &buttonSize);
    // Tool tips; without a window to act on, the buttons stay silent.
    void ConnectButtons();
    virtual void ApplyStateStyle() = 0;

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *TitleBarhorizontalLayout = nullptr;
    QLabel *TitleLogo_label = nullptr;
    QLabel *Title_label = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QHBoxLayout *BtnhorizontalLayout = nullptr;
    QPushButton *MiniBtn = nullptr;
    QPushButton *RestoreBtn = nullptr;
    QPushButton *CloseBtn = nullptr;

    // The window the buttons act on; null leaves them silent.
    QWidget *m_pTopLevelWidget = nullptr;
    bool m_bNormalState = true;

private:
    QPushButton *MakeWindowButton(const char *name, const QSize &size);
};

} // namespace mainframe
} // namespace Zentrova
