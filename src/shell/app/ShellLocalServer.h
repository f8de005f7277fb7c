#pragma once

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

namespace Zentrova {
namespace shell {

// The shell's local channel for other programs of the same user: the updater
// asks a running shell to quit with the command "quit", another shell asks it
// to bring an account's window to the front with "raise:<account>". One socket per shell
// process, in a folder only the user can enter.
class ShellLocalServer : public QObject
{
    Q_OBJECT

public:
    explicit ShellLocalServer(QObject *parent = nullptr);
    ~ShellLocalServer() override;

    // Listens at SocketPathFor(this process); false when no private folder
    // or socket could be made.
    bool Listen();
    QString SocketPath() const;

    // The owner-only folder of the user's local channels (hostchannel::RuntimeFolder);
    // empty when it is not safely ours.
    static QString SocketFolder();
    static QString SocketPathFor(qint64 pid);

signals:
    void quitRequested();
    // "raise:<account>" from a shell that was handed a login of an account this one holds.
    void raiseRequested(const QString &account);

private slots:
    void OnNewConnection();
    void OnReadyRead();

private:
    QByteArray Answer(const QByteArray &command);

    QLocalServer m_server;
};

} // namespace shell
} // namespace Zentrova
