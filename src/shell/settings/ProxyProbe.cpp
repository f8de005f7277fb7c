/*
 * Sends an empty POST through its own network manager and reports the outcome with one Finished
 * signal. A non-null m_reply marks a probe under way; the reply and the timer race, and whichever
 * comes first clears m_reply and stops the other. Abort ends a probe silently and serves Start,
 * the timeout and the destructor alike.
 */
#include "shell/settings/ProxyProbe.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Zentrova {
namespace mainframe {

using network::http::HTTP_RETURN_RESULT;

ProxyProbe::ProxyProbe(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ProxyProbe::OnTimeout);
}

ProxyProbe::~ProxyProbe()
{
    Abort();
}

void ProxyProbe::Start(const QNetworkProxy &proxy, const QString &url, int timeoutMs)
{
    Abort();
    m_manager.setProxy(proxy);
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    network::http::BoundedReply::AskForEncoding(request, false);
    m_body.clear();
    m_reply = m_manager.post(request, QByteArray());
    network::http::BoundedReply::Watch(m_reply, network::http::ReplyLimits::kApiReply, false,
                                       [this](const QByteArray &piece) {
                                           m_body += piece;
                                           return true;
                                       });
    connect(m_reply, &QNetworkReply::finished, this, &ProxyProbe::OnReplyFinished);
    m_timer.start(timeoutMs);
}

void ProxyProbe::Abort()
{
    m_timer.stop();
    if (!m_reply)
        return;
    // The member is cleared and the signals are cut before abort(), because abort() emits finished
    // at once and OnReplyFinished would report the abandoned probe.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

bool ProxyProbe::IsRunning() const
{
    return m_reply != nullptr;
}

void ProxyProbe::OnReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    m_timer.stop();
    HTTP_RETURN_RESULT result;
    // Without an HTTP answer the attribute is missing and the status becomes 0.
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = m_body;
    // Deleted later, since this slot runs inside the reply's own signal.
    reply->deleteLater();
    // Like every exchange of the program, a transport failure is a finished one without an HTTP status.
    emit Finished(network::http::HTTP_STATE_FINISHED, result);
}

void ProxyProbe::OnTimeout()
{
    // Done before the signal, so that a receiver finds IsRunning() false and may start the next
    // probe.
    Abort();
    emit Finished(network::http::HTTP_STATE_TIMEOUT, HTTP_RETURN_RESULT());
}

} // namespace mainframe
} // namespace Zentrova
