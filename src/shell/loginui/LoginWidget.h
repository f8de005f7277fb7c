#pragma once

#include <QDialog>

class QGraphicsScene;

namespace Zentrova {
namespace shell {

class LoginDialog;
class LoginView;

// The login window: a frameless dialog whose only child is a view on a scene
// that shows the login dialog as a card, turned over to its settings face and
// back. Where a compositor blends it, the window is translucent around the
// card; elsewhere it is cut to the card's shape as the card turns. exec() returns Accepted after a successful login
// and Rejected when the window closed without one, or at once when a
// handed-over login ended the shell before the window was shown.
class LoginWidget : public QDialog
{
    Q_OBJECT

public:
    // handOver: the command line's login parameter, empty for none;
    // logout: the shell was restarted by a logout (no automatic login).
    LoginWidget(const QByteArray &handOver, bool logout, QWidget *parent = nullptr);
    ~LoginWidget() override;

    LoginDialog *Dialog() const { return m_pLoginDialog; }
    LoginView *View() const { return m_pView; }
    // Decided when the window is built, just before it shows.
    bool IsTranslucent() const { return testAttribute(Qt::WA_TranslucentBackground); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FitMaskToCard();

    LoginView *m_pView = nullptr;
    QGraphicsScene *m_pScene = nullptr;
    LoginDialog *m_pLoginDialog = nullptr;
};

} // namespace shell
} // namespace Zentrova
