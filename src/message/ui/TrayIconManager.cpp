/*
 * Owns the system tray icon, the picture it should carry and the timer that makes it blink. The
 * picture is kept apart from the tray icon, so it can be set before the icon exists and put back
 * after a blink has blanked it. Activations from Qt are passed on as the class's own signals.
 */
#include "message/ui/TrayIconManager.h"

#include <QIcon>
#include <QTimer>

namespace Zentrova {
namespace message {

namespace {

const char kNormalLogo[] = ":/images/logo.png";
const char kMessageLogo[] = ":/images/logo_msg.png";
const int kReminderMs = 2000;

// One phase for the whole process: the icon is shown when it is set.
bool s_blinkIconHidden = false;

} // namespace

TrayIconManager::TrayIconManager(QObject *parent)
    : QObject(parent)
{
}

TrayIconManager::~TrayIconManager()
{
    DeleteTrayIcon();
}

void TrayIconManager::CreateTrayIcon()
{
    if (m_trayIcon)
        return;
    m_trayIcon = new QSystemTrayIcon(this);
    // A picture set before the tray icon existed is applied now, before the icon is shown.
    if (m_currentIcon)
        m_trayIcon->setIcon(*m_currentIcon);
    m_trayIcon->setVisible(true);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayIconManager::TrayIconActivated);
}

void TrayIconManager::DeleteTrayIcon()
{
    // Each pointer is reset after its delete, so a second call, such as the destructor's, does
    // nothing. The picture goes too: a tray icon created later stays blank until SetIcon is
    // called.
    if (m_blinkTimer) {
        m_blinkTimer->stop();
        delete m_blinkTimer;
        m_blinkTimer = nullptr;
    }
    delete m_trayIcon;
    m_trayIcon = nullptr;
    delete m_currentIcon;
    m_currentIcon = nullptr;
}

void TrayIconManager::SetIcon(const QString &path)
{
    delete m_currentIcon;
    m_currentIcon = new QIcon(path);
    if (IsShown())
        m_trayIcon->setIcon(*m_currentIcon);
}

void TrayIconManager::SetMessage(bool hasMessage)
{
    m_hasMessage = hasMessage;
    SetIcon(QLatin1String(hasMessage ? kMessageLogo : kNormalLogo));
}

void TrayIconManager::StartBlink()
{
    if (!m_blinkTimer) {
        m_blinkTimer = new QTimer(this);
        connect(m_blinkTimer, &QTimer::timeout, this, &TrayIconManager::OnBlink);
    }
    // Starting a running timer restarts it, so a period changed by SetBlinkEclipse takes effect
    // here, not at once.
    m_blinkTimer->start(m_blinkPeriod);
}

void TrayIconManager::StopBlink()
{
    if (!IsBlink())
        return;
    m_blinkTimer->stop();
    // The last tick may have left the icon blank, so the picture is put back.
    if (m_trayIcon && m_currentIcon)
        m_trayIcon->setIcon(*m_currentIcon);
}

bool TrayIconManager::IsBlink() const
{
    return m_blinkTimer && m_blinkTimer->isActive();
}

// Qt keeps a tray icon "visible" even where no tray host shows it; callers
// ask in order to know whether the merchant can find the program there.
bool TrayIconManager::IsVisible() const
{
    return IsShown() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIconManager::IsShown() const
{
    return m_trayIcon && m_trayIcon->isVisible();
}

void TrayIconManager::ShowReminder()
{
    // Without a tray icon, or on a system that has no tray messages, the reminder is dropped.
    if (!m_trayIcon || !QSystemTrayIcon::supportsMessages())
        return;
    m_trayIcon->showMessage(tr("提示"), tr("我是橙岭工作台，我在这里！"), QSystemTrayIcon::Information, kReminderMs);
}

void TrayIconManager::TrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit clicked();
        break;
    case QSystemTrayIcon::DoubleClick:
        emit doubleClicked();
        break;
    case QSystemTrayIcon::MiddleClick:
        emit middleClicked();
        break;
    // Other reasons, such as the request for the context menu, emit nothing.
    default:
        break;
    }
}

void TrayIconManager::OnBlink()
{
    if (!m_trayIcon)
        return;
    if (s_blinkIconHidden) {
        if (m_currentIcon)
            m_trayIcon->setIcon(*m_currentIcon);
        s_blinkIconHidden = false;
    } else {
        // Blanks only what the tray shows; m_currentIcon stays for the next tick. At the default
        // 500 ms a full blink takes one second.
        m_trayIcon->setIcon(QIcon());
        s_blinkIconHidden = true;
    }
}

} // namespace message
} // namespace Zentrova
