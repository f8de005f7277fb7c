#include "shell/pluginui/MdiSubWindow.h"

#include "platform/x11embed/X11Embedding.h"
#include "shell/plugin/JsCallBridge.h"
#include "shell/pluginui/JsCallDialogs.h"
#include "shell/pluginui/MaxNormalToggle.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/QSubWindowTitleBar.h"
#include "shell/plugin/WebHostSession.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QTimer>

namespace Zentrova {
namespace Plugin {

MdiSubWindow::MdiSubWindow(QWidget *parent)
    : QMdiSubWindow(parent, Qt::FramelessWindowHint)
    , m_pSession(new WebHostSession(this))
    , m_pDialogs(new JsCallDialogs(this))
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_DeleteOnClose);
    if (layout())
        layout()->setSpacing(0);
    m_pSession->Bridge()->SetUi(m_pDialogs);
    connect(m_pSession, &WebHostSession::loadFinished, this, &MdiSubWindow::OnLoadFinished);
    connect(m_pSession, &WebHostSession::hostWindowAttached, this, &MdiSubWindow::SendContentGeometry);
}

MdiSubWindow::~MdiSubWindow()
{
    m_pSession->Bridge()->SetUi(nullptr);
    delete m_pDialogs;
    if (m_pTitleBar && layout())
        layout()->removeWidget(m_pTitleBar);
    delete m_pTitleBar;
}

void MdiSubWindow::SetContentWidget(QWidget *widget)
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (!box)
        return;
    if (m_pContentWidget) {
        box->removeWidget(m_pContentWidget);
        delete m_pContentWidget;
    }
    m_pContentWidget = widget;
    if (!widget)
        return;
    m_contentMinimum = widget->minimumSize();
    box->insertWidget(qMin(1, box->count()), widget);
    FitContentToArea();
    KeepHostWindowOnTop();
}

// A loaded web plug-in's page is the host's own window inside ours. The
// content under it gets its native window when it is shown, after this
// returns, and X stacks the newer window above the page: the page goes back
// on top once that has happened.
void MdiSubWindow::KeepHostWindowOnTop()
{
    const quint32 host = m_pSession->HostWindow();
    if (host != 0)
        QTimer::singleShot(0, this, [host] { x11embed::X11Embedding::Raise(host); });
}

// Plug-ins ask for a minimum (1200 x 600) that, under the title bar, is taller
// than the area of the main window at its own minimum: the content keeps it
// only as far as the area has room, so its bottom is never cut off.
void MdiSubWindow::FitContentToArea()
{
    if (!m_pContentWidget || !parentWidget() || !layout())
        return;
    const QMargins margins = layout()->contentsMargins();
    int chrome = margins.top() + margins.bottom();
    if (m_pTitleBar)
        chrome += m_pTitleBar->minimumHeight() + layout()->spacing();
    const QSize room = AreaRect().size() - QSize(margins.left() + margins.right(), chrome);
    m_pContentWidget->setMinimumSize(m_contentMinimum.boundedTo(room.expandedTo(QSize(0, 0))));
}

void MdiSubWindow::CreateTitleBar(bool maximized)
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (!box || !m_pContentWidget || m_pTitleBar)
        return;
    m_pTitleBar = new QSubWindowTitleBar(this);
    m_pTitleBar->setMouseTracking(true);
    m_pTitleBar->setContentsMargins(8, 0, 8, 0);
    m_pTitleBar->SetNormalState(!maximized);
    box->insertWidget(0, m_pTitleBar);
    connect(m_pTitleBar, &QSubWindowTitleBar::MaxNormalWindowSignal, this, &MdiSubWindow::MaxNormalChange);
    connect(m_pTitleBar, &QSubWindowTitleBar::MiniWindowSignal, this, &MdiSubWindow::showMinimized);
    connect(m_pTitleBar, &QSubWindowTitleBar::CloseWindowSignal, this, &MdiSubWindow::close);
    UpdateTitleBar();
}

void MdiSubWindow::UpdateTitleBar()
{
    if (!m_pTitleBar || !m_pContentWidget)
        return;
    m_pTitleBar->SetTitle(m_pContentWidget->windowTitle());
    m_pTitleBar->SetIcon(m_pContentWidget->windowIcon());
    Qt::WindowFlags flags = m_pContentWidget->windowFlags() & ~Qt::WindowType_Mask;
    if (flags.testFlag(Qt::FramelessWindowHint))
        return;
    if (!flags)
        flags = Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    m_pTitleBar->SetButtons(flags);
}

void MdiSubWindow::SetPluginId(int id)
{
    m_nPluginId = id;
    m_pSession->SetPluginId(id);
}

void MdiSubWindow::SetMsgForwarding(bool forwarding)
{
    m_pSession->Bridge()->SetMsgForwarding(forwarding);
}

WebHostSession *MdiSubWindow::WebSession()
{
    m_pSession->SetParentWindow(quint32(winId()));
    return m_pSession;
}

void MdiSubWindow::OnMsgReceived(const QString &text)
{
    m_pSession->Bridge()->OnMsgReceived(text);
}

void MdiSubWindow::ReanchorHost()
{
    m_pSession->Reanchor();
}

void MdiSubWindow::OnLoadFinished(int result)
{
    emit LoadFinishSignal(PLUGIN_ERR(result));
}

// The host window covers the content, in this window's coordinates.
void MdiSubWindow::SendContentGeometry()
{
    if (m_pContentWidget)
        m_pSession->SendGeometry(m_pContentWidget->geometry());
}

bool MdiSubWindow::IsNormalState() const
{
    return !m_pTitleBar || m_pTitleBar->IsNormalState();
}

QRect MdiSubWindow::AreaRect() const
{
    return parentWidget() ? parentWidget()->rect() : QRect();
}

// The bar shrunk by 3 pixels on the left, top and right, grown by the spacing below.
QRect MdiSubWindow::TitleArea() const
{
    const int spacing = layout() ? layout()->spacing() : 0;
    return m_pTitleBar->geometry().adjusted(3, 3, -3, spacing);
}

void MdiSubWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pTitleBar)
        return;
    if (!TitleArea().contains(event->pos()))
        return;
    m_nDragOffsetX = event->globalPos().x() - frameGeometry().x();
    m_nDragOffsetY = event->globalPos().y() - frameGeometry().y();
    m_bDragging = true;
}

void MdiSubWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDragging || !m_pTitleBar)
        return;
    if (m_pTitleBar->IsNormalState())
        DragNormal(event->globalPos());
    else
        DragMaximised(event->globalPos(), event->pos().x());
}

// Keeps the whole window inside the area; one larger than the area shrinks first.
void MdiSubWindow::DragNormal(const QPoint &globalPos)
{
    const QRect area = AreaRect();
    const QSize size(qMin(width(), area.width()), qMin(height(), area.height()));
    if (size != this->size())
        resize(size);
    const int x = qMax(0, qMin(globalPos.x() - m_nDragOffsetX, area.right() - width()));
    const int y = qMax(0, qMin(globalPos.y() - m_nDragOffsetY, area.bottom() - height()));
    move(x, y);
    SendContentGeometry();
}

// The dragged title of a maximised window brings back its normal size under the cursor.
void MdiSubWindow::DragMaximised(const QPoint &globalPos, int cursorX)
{
    if (!m_rectNormal.isValid())
        return;
    const QRect area = AreaRect();
    const int width = m_rectNormal.width();
    const int half = width / 2;
    const double ratio = area.width() > 0 ? double(cursorX) / area.width() : 0.0;
    int left = area.left();
    if (ratio < 0.5) {
        if (cursorX > half)
            left = area.left() + (cursorX - half);
    } else if (half < area.right() - cursorX - area.left() + 1) {
        left = area.left() + cursorX - half;
    } else {
        left = area.right() - width + 1;
    }
    m_rectNormal.moveTo(left, 0);
    setGeometry(m_rectNormal);
    m_pTitleBar->SetNormalState(true);
    m_nDragOffsetX = globalPos.x() - left;
    m_nDragOffsetY = globalPos.y();
}

void MdiSubWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pTitleBar)
        return;
    const bool canMaximise =
        m_pContentWidget && m_pContentWidget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    if (canMaximise && m_pTitleBar->IsNormalState() && mapToParent(event->pos()).y() <= 0)
        MaxNormalChange();
    m_bDragging = false;
    setCursor(Qt::ArrowCursor);
}

void MdiSubWindow::MaxNormalChange()
{
    Plugin::MaxNormalToggle(*this, m_pTitleBar, m_rectNormal, AreaRect());
}

void MdiSubWindow::ShowMaximized()
{
    showNormal();
    hide();
    m_rectNormal = frameGeometry();
    FitContentToArea();
    setGeometry(AreaRect());
    if (m_pTitleBar)
        m_pTitleBar->SetNormalState(false);
    show();
}

void MdiSubWindow::ShowNormal()
{
    showNormal();
    if (m_pTitleBar)
        m_pTitleBar->SetNormalState(true);
}

void MdiSubWindow::AdjustToArea()
{
    if (!m_pTitleBar)
        return;
    FitContentToArea();
    if (m_pTitleBar->IsNormalState())
        showNormal();
    else
        setGeometry(AreaRect());
}

void MdiSubWindow::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    SendContentGeometry();
}

// The content is asked first: a plug-in with unsaved work may keep its window.
void MdiSubWindow::closeEvent(QCloseEvent *event)
{
    if (m_pContentWidget && !m_pContentWidget->close()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    m_pSession->CloseHost();
    DisconnectNativePlugin();
    emit subWindowCloseSignal();
}

// A native plug-in's widget stops receiving the pushed messages with its window.
void MdiSubWindow::DisconnectNativePlugin()
{
    if (!m_pContentWidget || m_pContentWidget->objectName() != tr("native_plugin"))
        return;
    disconnect(PluginManager::Instance(), SIGNAL(msgDispatch(QVariant)), m_pContentWidget,
               SLOT(OnGetNotifyMessage(QVariant)));
}

} // namespace Plugin
} // namespace Zentrova
