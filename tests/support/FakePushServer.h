#pragma once

#include "support/FakeServiceServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QQueue>

namespace Zentrova {
namespace test {

// The push endpoint: the stream ("/klserverurl", a held chunked reply that
// carries whatever the test pushes, one JSON object per line) and both pulls
// ("/msgserverurl", signed like the service server's methods). A pull answers
// a reply queued for its method first, else the next queued list of messages
// with "total" = the lists still waiting, else an empty list. Every stream
// request and every pull is kept.
class FakePushServer : public QObject
{
    Q_OBJECT

public:
    static const QByteArray MessagePullMethod;
    static const QByteArray ServiceNoPullMethod;

    // One stream request as it arrived.
    struct StreamCall
    {
        FakeHttpRequest request;
        QMap<QByteArray, QByteArray> params;
        bool signatureValid = false;
        // When it arrived, in milliseconds since 1970.
        qint64 receivedMs = 0;
    };

    explicit FakePushServer(QObject *parent = nullptr);

    bool Listen();
    QString StreamUrl();
    QString PullUrl();

    // How the next stream requests are answered; a chunked stream by default.
    void SetStreamAnswer(const FakeHttpResponse &answer);
    const QList<StreamCall> &StreamCalls() const;
    bool WaitForStreams(int count, int timeoutMs = 5000) const;
    // The latest stream request still open, or none.
    bool HasOpenStream() const;

    // Bytes on the latest stream as they are: split lines, several lines, a lone "\n".
    void PushRaw(const QByteArray &bytes);
    void PushLine(const QByteArray &json);
    void Heartbeat(qint64 timeMs);
    void Notify(const QJsonValue &cmd);
    void PushBody(const QJsonValue &body);
    void DropStream();
    void EndStream();

    // A list that one pull of method delivers.
    void QueueMessages(const QByteArray &method, const QJsonArray &messages);
    // An answer that the next pull of method gets instead of a list.
    void QueueReply(const QByteArray &method, const FakeApiReply &reply);
    QList<FakeApiCall> PullCalls() const;
    QList<FakeApiCall> PullCalls(const QByteArray &method) const;
    bool WaitForPulls(int count, int timeoutMs = 5000) const;
    void ClearCalls();
    // No calls, nothing queued, streams answered as at the start.
    void Reset();

    // A pushed system (type 1) or service (type 2) message of the pull lists;
    // content holds the message's own keys (title, content, extend1, ...).
    static QJsonObject PushedMessage(quint64 id, int type, const QString &category, const QString &item,
                                     QJsonObject content, const QString &platform = QStringLiteral("pc"));
    // A pushed message of service number servicenoId with text type 1: its
    // msgData is the JSON text of an array holding the title.
    static QJsonObject ServiceNoMessage(quint64 id, int servicenoId, const QString &title, int chatType = 1);
    // The same with the text type and the array that msgData carries as JSON text.
    static QJsonObject ServiceNoMessage(quint64 id, int servicenoId, const QString &title, int chatType,
                                        int textType, const QJsonArray &msgData);

signals:
    // A stream request was answered with an open stream.
    void StreamOpened(int requestId);

private:
    FakeHttpResponse AnswerStream(const FakeHttpRequest &request);
    FakeApiReply AnswerPull(const FakeApiCall &call);

    FakeServiceServer m_api;
    FakeHttpResponse m_streamAnswer;
    QList<StreamCall> m_streams;
    int m_openStream = 0;
    QHash<QByteArray, QQueue<FakeApiReply>> m_replies;
    QHash<QByteArray, QQueue<QJsonArray>> m_lists;
};

} // namespace test
} // namespace Zentrova
