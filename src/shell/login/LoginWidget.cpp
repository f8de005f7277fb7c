#include "shell/login/LoginWidget.h"

#include "shell/login/LoginDialog.h"
#include "shell/login/LoginView.h"
#include "shell/login/RepaintAfterShow.h"
#include "shell/login/TwoSidedGraphicsWidget.h"

#include <QGraphicsScene>
#include <QTimer>

namespace Zentrova {
namespace shell {

namespace {

// Room around the card for its edges while it turns.
const QSize kTurnMargin(20, 220);

} // namespace

LoginWidget::LoginWidget(const QByteArray &handOver, bool logout, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("LoginWidget"));
    m_pScene = new QGraphicsScene(this);
    m_pLoginDialog = new LoginDialog(handOver, logout, this);
    const QSize dialogSize = m_pLoginDialog->size();
    auto *flipper = new TwoSidedGraphicsWidget(m_pScene);
    flipper->setSameWidget(m_pLoginDialog);

    connect(flipper, &TwoSidedGraphicsWidget::SigWidgetChanged, m_pLoginDialog, &LoginDialog::OnWidgetChanged);
    connect(m_pLoginDialog, &LoginDialog::SigSettingBtnClicked, flipper, &TwoSidedGraphicsWidget::flip);
    connect(m_pLoginDialog, &LoginDialog::SigCloseBtnClicked, flipper, &TwoSidedGraphicsWidget::flip);
    connect(m_pLoginDialog, &LoginDialog::SigClose, this, &QDialog::close);
    connect(m_pLoginDialog, &LoginDialog::SigShowMinimized, this, &QWidget::showMinimized);
    connect(m_pLoginDialog, &LoginDialog::SigShowNormal, this, &QWidget::showNormal);

    m_pView = new LoginView(m_pScene, this);
    m_pView->setFixedSize(dialogSize + kTurnMargin);
    // The scene grows with the card's edges while it turns; the view keeps
    // the card itself centred, so that it stands where it stood after a turn.
    m_pView->setSceneRect(QRectF(QPointF(0, 0), dialogSize));
    m_pView->show();

    // The shell ends without showing the window: exec() returns Rejected at once.
    if (m_pLoginDialog->EndsShell()) {
        setAttribute(Qt::WA_DontShowOnScreen);
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

LoginWidget::~LoginWidget() = default;

void LoginWidget::showEvent(QShowEvent *event)
{
    RepaintAfterShow(this);
    QDialog::showEvent(event);
}

} // namespace shell
} // namespace Zentrova
