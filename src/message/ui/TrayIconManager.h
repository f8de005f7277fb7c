#pragma once

#include "base/CSingleton.h"
#include "common/core/ui/OutsideRichText.h"

#include <QObject>
#include <QSystemTrayIcon>

class QIcon;
class QMenu;
class QTimer;

namespace Zentrova {
namespace message {

// The application's one icon in the tray: the product logo, or the
// new-message logo while a reminder waits, and the icon's activation as three
// plain signals. Every call is harmless while there is no tray icon.
class TrayIconManager : public QObject, public CSingleton<TrayIconManager>
{
    Q_OBJECT
    friend class CSingleton<TrayIconManager>;

public:
    explicit TrayIconManager(QObject *parent = nullptr);
    ~TrayIconManager() override;

    void CreateTrayIcon();
    void DeleteTrayIcon();
    // Shown at once only while the tray icon is visible; kept for later otherwise.
    void SetIcon(const QString &path);
    void SetMessage(bool hasMessage);
    bool HasMessage() const { return m_hasMessage; }

    void StartBlink();
    void StopBlink();
    bool IsBlink() const;
    void SetBlinkEclipse(int milliseconds) { m_blinkPeriod = milliseconds; }

    // Also false where no tray host runs.
    bool IsVisible() const;
    void Show()
    {
        if (m_trayIcon)
            m_trayIcon->show();
    }
    void Hide()
    {
        if (m_trayIcon)
            m_trayIcon->hide();
    }
    // The tip names the account: shown as written.
    void SetToolTips(const QString &text)
    {
        if (m_trayIcon)
            m_trayIcon->setToolTip(core::ui::OutsideRichText::ToolTip(text));
    }
    // The menu stays the caller's.
    void SetContextMenu(QMenu *menu)
    {
        if (m_trayIcon && menu)
            m_trayIcon->setContextMenu(menu);
    }
    void ShowReminder();

signals:
    void clicked();
    void doubleClicked();
    void middleClicked();

protected slots:
    void TrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void OnBlink();

private:
    bool IsShown() const;

    int m_blinkPeriod = 500;
    bool m_hasMessage = false;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QTimer *m_blinkTimer = nullptr;
    QIcon *m_currentIcon = nullptr;
};

} // namespace message
} // namespace Zentrova
