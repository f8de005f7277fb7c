#pragma once

#include <QFrame>
#include <QIcon>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace Zentrova {
namespace Plugin {

// The title bar of a plug-in's sub-window and of the web dialog: icon, title
// and the minimise, maximise/restore and close buttons. It only reports the
// clicks; the window it belongs to acts on them. Dark while the window has its
// normal geometry, light while it fills the area.
class QSubWindowTitleBar : public QFrame
{
    Q_OBJECT

public:
    explicit QSubWindowTitleBar(QWidget *parent = nullptr);
    ~QSubWindowTitleBar() override;

    // The title and its tool tip.
    void SetTitle(const QString &text);
    void SetIcon(const QIcon &icon);
    // Hides the buttons the flags lack; flags 0 change nothing.
    void SetButtons(Qt::WindowFlags flags);
    void SetNormalState(bool normal);
    bool IsNormalState() const { return m_bNormalState; }

signals:
    void CloseWindowSignal();
    void MiniWindowSignal();
    void MaxNormalWindowSignal();

private:
    void SetupUi();
    void SetupButtonRow();
    void InitButtons();
    void ApplyStateStyle();

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *TitleBarhorizontalLayout = nullptr;
    QLabel *TitleLogo_label = nullptr;
    QLabel *Title_label = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QHBoxLayout *BtnhorizontalLayout = nullptr;
    QPushButton *MiniBtn = nullptr;
    QPushButton *RestoreBtn = nullptr;
    QPushButton *CloseBtn = nullptr;

    // The window above the parent; null when the bar has no grand-parent.
    QWidget *m_pTopLevelWidget = nullptr;
    bool m_bNormalState = true;
};

} // namespace Plugin
} // namespace Zentrova
