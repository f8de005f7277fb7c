#pragma once

#include <QFrame>

class QLabel;
class QThread;

namespace Zentrova {
namespace message {
class MsgReminderView;
}

namespace mainframe {

// The shell's main window after a login. For now a plain window that names
// the logged-in shop; the entry builds exactly one, calls Init and shows it.
class MainFrame : public QFrame
{
    Q_OBJECT

public:
    explicit MainFrame(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainFrame() override;

    // Post-login set-up: names the window and the page after the current shop,
    // puts the icon into the tray and starts receiving pushed messages.
    void Init();

    static QSize DefaultSize();

private:
    void PlaceOnDesktop();
    void StartMessages();
    void StartPushClient();
    void StopPushClient();
    void ShowFromTray();

    QLabel *m_pShopName = nullptr;
    QThread *m_pushThread = nullptr;
    message::MsgReminderView *m_reminders = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
