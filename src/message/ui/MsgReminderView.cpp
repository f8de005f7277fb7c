/*
 * Connects the message manager's reminder signals to one reusable balloon and to the tray icon. A
 * balloon message passes through ShowBalloon, which fills the balloon and either slides it in or
 * marks it as waiting while a plug-in's window shows. SetPluginWindowShown moves the balloon
 * between those two states.
 */
#include "message/ui/MsgReminderView.h"

#include "message/ui/MsgBalloonWidget.h"
#include "message/ui/TrayIconManager.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>

namespace Zentrova {
namespace message {

MsgReminderView::MsgReminderView(MsgManager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
    // One template body serves the three message types; the type is named because a pointer to the
    // slot needs a definite instance.
    connect(manager, &MsgManager::SignalBalloonSystemMsg, this,
            &MsgReminderView::ShowBalloon<MsgManager::SystemMsgPtr>);
    connect(manager, &MsgManager::SignalBalloonServiceMsg, this,
            &MsgReminderView::ShowBalloon<MsgManager::ServiceMsgPtr>);
    connect(manager, &MsgManager::SignalBalloonServiceNoMsg, this,
            &MsgReminderView::ShowBalloon<MsgManager::ServiceNoMsgEntityPtr>);
    TrayIconManager *tray = TrayIconManager::Instance();
    connect(manager, &MsgManager::SignalTrayMessage, tray, &TrayIconManager::SetMessage);
    connect(tray, &TrayIconManager::clicked, this, &MsgReminderView::OnTrayClicked);
}

MsgReminderView::~MsgReminderView()
{
    // The balloon is created without a parent, so it has to be deleted here.
    delete m_balloon;
}

MsgBalloonWidget *MsgReminderView::Balloon() const
{
    return m_balloon;
}

void MsgReminderView::SetPluginWindowShown(bool shown)
{
    m_pluginWindowShown = shown;
    if (!m_balloon)
        return;
    // Only a balloon on screen starts to wait; one already closed by the merchant does not come
    // back.
    if (shown && m_balloon->isVisible()) {
        m_balloon->hide();
        m_waiting = true;
    } else if (!shown && m_waiting) {
        m_waiting = false;
        SlideIn();
    }
}

// A reminder that comes while the balloon is on screen, or waits to be, is
// dropped, not queued.
template <class MsgPtr>
void MsgReminderView::ShowBalloon(const MsgPtr &msg)
{
    if (!m_balloon)
        CreateBalloon();
    // Null is refused here because SetMsg would ignore it and the previous message would slide in
    // again.
    if (m_balloon->isVisible() || m_waiting || !msg)
        return;
    m_balloon->SetMsg(msg);
    m_waiting = m_pluginWindowShown;
    if (!m_waiting)
        SlideIn();
}

void MsgReminderView::CreateBalloon()
{
    m_balloon = new MsgBalloonWidget;
    connect(
        m_balloon, &MsgBalloonWidget::SignalShowMsgCenter, m_manager,
        [this](const QString &identity, MsgManager::MsgType type) { m_manager->OnShowMessageCenter(identity, type); });
    const QPair<QPoint, QPoint> path =
        MsgBalloonWidget::SlidePath(QGuiApplication::primaryScreen()->availableGeometry());
    m_start = path.first;
    m_end = path.second;
}

// A slide cut short by a plug-in's window starts over.
void MsgReminderView::SlideIn()
{
    if (m_slide)
        m_slide->stop();
    // The balloon owns the animation, which also deletes itself when it stops; the QPointer then
    // turns null, so the check above never meets a dangling pointer.
    m_slide = new QPropertyAnimation(m_balloon, "pos", m_balloon);
    m_slide->setDuration(kSlideMs);
    m_slide->setStartValue(m_start);
    m_slide->setEndValue(m_end);
    m_slide->setEasingCurve(QEasingCurve::Linear);
    // Moved before it is shown, so that it does not flash up at its former resting place.
    m_balloon->move(m_start);
    m_balloon->show();
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// The main window comes forward on every click; the message centre opens only
// at a visible icon that shows a waiting message.
void MsgReminderView::OnTrayClicked()
{
    if (TrayIconManager::Instance()->IsVisible())
        m_manager->OnShowMessageCenter();
}

} // namespace message
} // namespace Zentrova
