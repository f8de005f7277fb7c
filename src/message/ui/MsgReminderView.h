#pragma once

#include "message/MsgManager.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QPropertyAnimation;

namespace Zentrova {
namespace message {

class MsgBalloonWidget;

// What the merchant sees of the message manager's reminders: the one balloon,
// which slides into the corner of the work area and drops further balloons
// while it stays there, and the tray icon's new-message logo. Clicks on the
// balloon's link and on the tray icon go back to the manager. The balloon
// keeps off plug-in windows: while one shows, it waits hidden.
class MsgReminderView : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSlideMs = 500;

    explicit MsgReminderView(MsgManager *manager, QObject *parent = nullptr);
    ~MsgReminderView() override;

    // Null until the first balloon reminder.
    MsgBalloonWidget *Balloon() const;

public slots:
    // Whether a plug-in's window shows in the main window: over it, the
    // balloon would hide that window's controls. A balloon waiting behind it
    // slides in again once none shows.
    void SetPluginWindowShown(bool shown);

private:
    template <class MsgPtr>
    void ShowBalloon(const MsgPtr &msg);
    void CreateBalloon();
    void SlideIn();
    void OnTrayClicked();

    MsgManager *m_manager;
    MsgBalloonWidget *m_balloon = nullptr;
    QPoint m_start;
    QPoint m_end;
    QPointer<QPropertyAnimation> m_slide;
    bool m_pluginWindowShown = false;
    // Filled and not closed, hidden while a plug-in's window shows.
    bool m_waiting = false;
};

} // namespace message
} // namespace Zentrova
