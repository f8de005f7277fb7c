#pragma once

#include "support/FakeHttpResponse.h"

#include <QObject>

class QTcpSocket;

namespace Zentrova {
namespace test {

class FakeHttpServer;
struct FakeHttpRequest;

// One client connection of a fake server: reads requests one after the other
// (keep-alive) and writes what the server's routes answer.
class FakeHttpConnection : public QObject
{
    Q_OBJECT

public:
    FakeHttpConnection(QTcpSocket *socket, FakeHttpServer *server);

    // Each acts only while the request with this id is the one in progress.
    void Respond(int requestId, const FakeHttpResponse &response);
    void PushChunk(int requestId, const QByteArray &data);
    void EndStream(int requestId);
    void Drop(int requestId);
    // Sends the answer of the request in progress if it was held back with tag.
    void ReleaseHeldBack(const QByteArray &tag);

private slots:
    void OnReadyRead();

private:
    bool IsCurrent(int requestId) const;
    void ProcessBuffer();
    void Answer(const FakeHttpResponse &response);
    void WriteChunk(const QByteArray &data);
    void StartGenerated(const FakeHttpResponse &response);
    void FeedGenerated();
    bool TakeRequest(FakeHttpRequest &request);
    void SendComplete(const FakeHttpResponse &response);
    void SendHead(const FakeHttpResponse &response, const QByteArray &body);
    void FinishExchange();

    QTcpSocket *m_socket;
    FakeHttpServer *m_server;
    QByteArray m_buffer;
    // The request in progress, 0 when none.
    int m_currentId = 0;
    bool m_keepAlive = true;
    // A Generated answer in progress: what is left to send (negative: no end)
    // and the block it is sent in.
    qint64 m_generatedLeft = 0;
    QByteArray m_generatedBlock;
    // A HeldBack answer of the request in progress.
    FakeHttpResponse m_heldBack;
};

} // namespace test
} // namespace Zentrova
