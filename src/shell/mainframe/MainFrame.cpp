#include "shell/mainframe/MainFrame.h"
#include "shell/mainframe/WebPluginStart.h"

#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "message/MsgManager.h"
#include "message/ui/MsgReminderView.h"
#include "message/ui/TrayIconManager.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/message/NetworkCommunicate.h"
#include "shell/plugin/LoadingPage.h"
#include "shell/plugin/MdiSubWindow.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/ZVMdiArea.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

// How long the window waits for the push client's thread before ending it.
const int kPushThreadStopMs = 300;

} // namespace

MainFrame::MainFrame(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , m_pShopName(new QLabel(this))
    , m_pArea(new Plugin::ZVMdiArea(this))
{
    setObjectName(QStringLiteral("MainFrame"));
    m_pShopName->setObjectName(QStringLiteral("mainframe_shopname"));
    m_pShopName->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pShopName);
    layout->addWidget(m_pArea, 1);
    PlaceOnDesktop();
}

MainFrame::~MainFrame()
{
    StopPushClient();
}

void MainFrame::Init()
{
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString shopName = user ? user->GetShopName() : QString();
    setWindowTitle(shopName);
    m_pShopName->setText(shopName);
    ZLOG_INFO("main", QStringLiteral("main frame ready: %1").arg(shopName));
    StartMessages();
    OpenWebPlugins();
}

// Stands in for the home page's plug-in buttons: once the catalogue is known,
// every subscribed web plug-in opens in a sub-window of the area.
void MainFrame::OpenWebPlugins()
{
    Plugin::PluginManager *manager = Plugin::PluginManager::Instance();
    connect(manager, &Plugin::PluginManager::initFinished, this, [this, manager](bool ok) {
        if (!ok)
            return;
        for (const QString &category : manager->GetCategoryNameList(QStringLiteral("pc"), false)) {
            for (const auto &info : manager->GetSubscribePlugin(category)) {
                if (info->dev_type == core::plugin::PluginInfo::WebPlugin)
                    OpenWebPlugin(info->id);
            }
        }
    });
    manager->InitData();
}

void MainFrame::OpenWebPlugin(int nPluginId)
{
    const auto info = Plugin::PluginManager::Instance()->FindPluginInfo(nPluginId);
    auto *window = new Plugin::MdiSubWindow(m_pArea);
    auto *page = new Plugin::LoadingPage;
    page->setWindowTitle(info->name);
    window->SetContentWidget(page);
    window->CreateTitleBar(false);
    m_pArea->addSubWindow(window);
    // The size it comes back to from the area's whole rectangle.
    window->resize(760, 520);
    window->ShowMaximized();
    WebPluginStart::Start(window, nPluginId);
}

void MainFrame::StartMessages()
{
    message::TrayIconManager *tray = message::TrayIconManager::Instance();
    tray->SetIcon(QStringLiteral(":/images/logo.png"));
    tray->SetToolTips(tr("橙岭工作台"));
    tray->CreateTrayIcon();
    connect(tray, &message::TrayIconManager::clicked, this, &MainFrame::ShowFromTray);
    m_reminders = new message::MsgReminderView(message::MsgManager::Instance(), this);
    StartPushClient();
}

// The client lives in a thread of its own; its lists reach the message
// manager queued into this thread.
void MainFrame::StartPushClient()
{
    if (m_pushThread)
        return;
    m_pushThread = new QThread(this);
    auto *client = new network::NetworkCommunicate;
    client->moveToThread(m_pushThread);
    connect(m_pushThread, &QThread::started, client, &network::NetworkCommunicate::Start);
    connect(client, &network::NetworkCommunicate::SignalRecvOrderMsgs, message::MsgManager::Instance(),
            &message::MsgManager::OnRecvMsgs);
    m_pushThread->start(QThread::InheritPriority);
}

// The client itself stays until the process ends: a thread that had to be
// ended may still have held it.
void MainFrame::StopPushClient()
{
    if (!m_pushThread)
        return;
    m_pushThread->quit();
    if (!m_pushThread->wait(kPushThreadStopMs)) {
        m_pushThread->terminate();
        m_pushThread->wait();
    }
    delete m_pushThread;
    m_pushThread = nullptr;
}

void MainFrame::ShowFromTray()
{
    showNormal();
    raise();
    activateWindow();
}

QSize MainFrame::DefaultSize()
{
    return QSize(1000, 680);
}

// Nothing is saved yet, so the window takes its default size, shrunk to the
// desktop's free area, in the middle of it.
void MainFrame::PlaceOnDesktop()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = DefaultSize().boundedTo(available.size());
    resize(size);
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace mainframe
} // namespace Zentrova
