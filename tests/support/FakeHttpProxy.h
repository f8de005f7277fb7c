#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace Zentrova {
namespace test {

// A forwarding HTTP proxy on 127.0.0.1: whatever host a request names, it is
// sent on to one upstream port on 127.0.0.1 (a fake server of the test), so
// that programs can be pointed at made-up host names that only the proxy
// reaches. Every request is logged as the proxy saw it.
class FakeHttpProxy : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QByteArray method;
        // The absolute target, such as "http://login.example.test:80/path".
        QByteArray target;
    };

    explicit FakeHttpProxy(QObject *parent = nullptr);

    bool Listen();
    quint16 Port() const;
    void SetUpstreamPort(quint16 port);

    const QList<Seen> &Requests() const;
    // Runs the event loop until the log holds count requests; false on time-out.
    bool WaitForRequests(int count, int timeoutMs = 5000) const;

private slots:
    void OnNewConnection();

private:
    void OnClientData(QTcpSocket *client);
    // Moves the first complete request out of buffer; false while incomplete.
    static bool TakeRequest(QByteArray &buffer, QByteArray &head, QByteArray &body);
    void Forward(QTcpSocket *client, const QByteArray &head, const QByteArray &body);
    static QByteArray OriginForm(const QByteArray &target);

    QTcpServer m_server;
    quint16 m_upstreamPort = 0;
    QList<Seen> m_requests;
};

} // namespace test
} // namespace Zentrova
