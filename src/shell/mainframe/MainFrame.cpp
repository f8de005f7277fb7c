#include "shell/mainframe/MainFrame.h"

#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "platform/hubnest/CurrentUser.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

MainFrame::MainFrame(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , m_pShopName(new QLabel(this))
{
    setObjectName(QStringLiteral("MainFrame"));
    m_pShopName->setObjectName(QStringLiteral("mainframe_shopname"));
    m_pShopName->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pShopName);
    PlaceOnDesktop();
}

MainFrame::~MainFrame() = default;

void MainFrame::Init()
{
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString shopName = user ? user->GetShopName() : QString();
    setWindowTitle(shopName);
    m_pShopName->setText(shopName);
    ZLOG_INFO("main", QStringLiteral("main frame ready: %1").arg(shopName));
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
