#pragma once

#include <QFrame>

class QLabel;
class QThread;

namespace Zentrova {
namespace message {
class MsgReminderView;
}
namespace Plugin {
class ZVMdiArea;
} // namespace Plugin

namespace mainframe {

// The shell's main window after a login. For now a plain window that names
// the logged-in shop and, until the home page opens plug-ins, shows the
// subscribed web plug-ins in its plug-in area; the entry builds exactly one,
// calls Init and shows it.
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
    void OpenWebPlugins();
    void OpenWebPlugin(int nPluginId);

    QLabel *m_pShopName = nullptr;
    Plugin::ZVMdiArea *m_pArea = nullptr;
    QThread *m_pushThread = nullptr;
    message::MsgReminderView *m_reminders = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
