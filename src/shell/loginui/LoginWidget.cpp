#include "shell/loginui/LoginWidget.h"

#include "common/core/ui/WindowShadow.h"
#include "shell/loginui/LoginDialog.h"
#include "shell/loginui/LoginView.h"
#include "shell/loginui/RepaintAfterShow.h"
#include "shell/loginui/TwoSidedGraphicsWidget.h"

#include <QGraphicsProxyWidget>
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
    // Decided before anything makes the native window, whose kind (with or
    // without an alpha channel) is fixed then: embedding the card makes it.
    const bool translucent = core::ui::CanDrawWindowShadow();
    setAttribute(Qt::WA_TranslucentBackground, translucent);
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
    if (!translucent) {
        connect(m_pScene, &QGraphicsScene::changed, this, &LoginWidget::FitMaskToCard);
        FitMaskToCard();
    }

    // The shell ends without showing the window: exec() returns Rejected at once.
    if (m_pLoginDialog->EndsShell()) {
        setAttribute(Qt::WA_DontShowOnScreen);
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

LoginWidget::~LoginWidget() = default;

// The card's outline as it stands now, turned or not; edge-on it has no area
// and the last outline stays for that one step.
void LoginWidget::FitMaskToCard()
{
    const QGraphicsItem *card = m_pLoginDialog->graphicsProxyWidget();
    if (!card)
        return;
    const QPolygon outline = m_pView->mapFromScene(card->mapToScene(card->boundingRect()));
    const QRegion shape(outline.translated(m_pView->pos()));
    if (!shape.isEmpty())
        setMask(shape);
}

void LoginWidget::showEvent(QShowEvent *event)
{
    // A change of window flags after construction made a new native window
    // without the cut: it is cut again.
    if (!IsTranslucent()) {
        clearMask();
        FitMaskToCard();
    }
    RepaintAfterShow(this);
    QDialog::showEvent(event);
}

} // namespace shell
} // namespace Zentrova
