#pragma once

#include <QRect>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {

// Title bar of every frameless dialog: icon, title and the window buttons
// that the content's window flags ask for. The dialog underneath paints its
// background and reads the maximised state for its own mouse handling.
class BaseDialogTitle : public QWidget
{
    Q_OBJECT

public:
    BaseDialogTitle(QWidget *parent, Qt::WindowFlags flags);
    ~BaseDialogTitle() override;

    void SetTitle(const QString &title);
    void SetIcon(const QIcon &icon, int size);
    void ToggleMaximized();

    bool IsMaximized() const { return m_bMaximized; }
    // A drag restores the window itself and only tells the title bar, whose
    // maximise button then follows.
    void SetMaximized(bool maximized);
    // The parent's frame geometry before the last maximise.
    QRect NormalGeometry() const { return m_normalRect; }
    // The available area (without panels) of the screen that holds window.
    static QRect AvailableGeometryOf(const QWidget *window);

public slots:
    void showMaxRestore();
    void showSmall();
    void closeDialog();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    QPushButton *AddWindowButton(QGridLayout *grid, Qt::WindowType hint, const char *objectName,
                                 const QString &toolTip, int column);
    void SetMaxButtonLook(bool showRestore);

    QLabel *m_pIcoLabel = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QPushButton *m_pMaxBtn = nullptr;
    QPushButton *m_pMiniBtn = nullptr;
    Qt::WindowFlags m_flags;
    QRect m_normalRect;
    bool m_bMaximized = false;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
