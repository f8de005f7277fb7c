#pragma once

#include <QDialog>

class QGraphicsScene;

namespace Zentrova {
namespace shell {

class LoginDialog;
class LoginView;

// The login window: a frameless, translucent dialog whose only child is a
// view on a scene that shows the login dialog as a card, turned over to its
// settings face and back. exec() returns Accepted after a successful login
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    LoginView *m_pView = nullptr;
    QGraphicsScene *m_pScene = nullptr;
    LoginDialog *m_pLoginDialog = nullptr;
};

} // namespace shell
} // namespace Zentrova
