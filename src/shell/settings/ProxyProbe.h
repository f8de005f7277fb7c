#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/HTTP_RETURN_STATE.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Zentrova {
namespace mainframe {

// Tries one proxy with one request of its own: nothing else the program sends
// meanwhile goes through the proxy under test. Its answer is held up to
// ReplyLimits::kApiReply.
class ProxyProbe : public QObject
{
    Q_OBJECT

public:
    explicit ProxyProbe(QObject *parent = nullptr);
    ~ProxyProbe() override;

    // A probe still under way is abandoned without a report.
    void Start(const QNetworkProxy &proxy, const QString &url, int timeoutMs);
    void Abort();
    bool IsRunning() const;

signals:
    void Finished(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result);

private:
    void OnReplyFinished();
    void OnTimeout();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_timer;
};

} // namespace mainframe
} // namespace Zentrova
