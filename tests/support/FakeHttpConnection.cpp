/*
 * Collects socket bytes in m_buffer, cuts out one request at a time, asks the server for its
 * answer and writes it in the way the answer's mode demands. m_currentId is the gate: while it is
 * not 0, further requests wait in the buffer, and FinishExchange clears it and looks there again.
 * Held, held-back, stalled and streamed answers do not finish by themselves; they keep the
 * connection busy until a later call by request id or tag, or until the connection closes.
 */
#include "support/FakeHttpConnection.h"

#include "support/FakeHttpRequest.h"
#include "support/FakeHttpServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace Zentrova {
namespace test {

namespace {

const int kGeneratedBlockBytes = 64 * 1024;
// What a generated answer lets wait in the socket before it writes more.
const qint64 kGeneratedHighWater = 4 * kGeneratedBlockBytes;

} // namespace

// The server owns the connection and the connection owns the socket, so they go together. Deletion
// after a disconnect is deferred, because the signal can arrive while a method of this object is
// still running.
FakeHttpConnection::FakeHttpConnection(QTcpSocket *socket, FakeHttpServer *server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &FakeHttpConnection::OnReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void FakeHttpConnection::OnReadyRead()
{
    // Qt's client sends a POST's headers and body in two segments and holds
    // the body back until the headers are acknowledged (Nagle); a delayed
    // acknowledgement would add 40 ms to every POST on a reused connection.
    const int on = 1;
    // Set again on every read, since Linux does not keep this option switched on permanently.
    setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
    m_buffer += m_socket->readAll();
    ProcessBuffer();
}

void FakeHttpConnection::ProcessBuffer()
{
    FakeHttpRequest request;
    while (m_currentId == 0 && TakeRequest(request)) {
        // Without a Connection header the connection stays open, the HTTP/1.1 default.
        m_keepAlive = request.Header("Connection").compare("close", Qt::CaseInsensitive) != 0;
        const FakeHttpResponse response = m_server->Dispatch(request, this);
        // TakeRequest leaves the id at 0, so Dispatch has to fill it in. It must become current
        // before Answer runs: a complete answer clears it again, and setting it afterwards would
        // block the connection for good.
        m_currentId = request.id;
        // The timer gets its own copy of the answer and is tied to this object, so it does not
        // fire after the connection is deleted. During the delay the request stays current and no
        // other is read.
        if (response.mode == FakeHttpResponse::Complete && response.delayMs > 0)
            QTimer::singleShot(response.delayMs, this, [this, response] { SendComplete(response); });
        else
            Answer(response);
    }
}

// Leaves the buffer untouched unless a whole request is there, so the next read can simply try
// again. A missing Content-Length counts as 0.
bool FakeHttpConnection::TakeRequest(FakeHttpRequest &request)
{
    const int headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 2)
        return false;
    request = FakeHttpRequest();
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.append(qMakePair(lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()));
    }
    const int length = request.Header("Content-Length").toInt();
    const int bodyStart = headEnd + 4;
    // With the headers ending at 100 and a length of 20, the buffer must hold 124 bytes: the blank
    // line takes 4.
    if (m_buffer.size() < bodyStart + length)
        return false;
    request.body = m_buffer.mid(bodyStart, length);
    m_buffer.remove(0, bodyStart + length);
    const int question = request.target.indexOf('?');
    // The query is cut off before decoding, so an encoded question mark in the path does not count
    // as the separator.
    request.path = QUrl::fromPercentEncoding(request.target.left(question < 0 ? request.target.size() : question));
    if (question >= 0)
        request.query.setQuery(QString::fromUtf8(request.target.mid(question + 1)));
    return true;
}

bool FakeHttpConnection::IsCurrent(int requestId) const
{
    // Id 0 has to be refused explicitly, because m_currentId is also 0 when the connection is
    // idle.
    return requestId != 0 && requestId == m_currentId;
}

void FakeHttpConnection::Respond(int requestId, const FakeHttpResponse &response)
{
    if (IsCurrent(requestId))
        Answer(response);
}

void FakeHttpConnection::PushChunk(int requestId, const QByteArray &data)
{
    if (IsCurrent(requestId))
        WriteChunk(data);
}

void FakeHttpConnection::EndStream(int requestId)
{
    if (!IsCurrent(requestId))
        return;
    m_socket->write("0\r\n\r\n");
    FinishExchange();
}

void FakeHttpConnection::Drop(int requestId)
{
    // Closes at once and discards unsent data, unlike disconnectFromHost() in FinishExchange.
    if (IsCurrent(requestId))
        m_socket->abort();
}

void FakeHttpConnection::ReleaseHeldBack(const QByteArray &tag)
{
    if (m_currentId == 0 || m_heldBack.mode != FakeHttpResponse::HeldBack || m_heldBack.holdTag != tag)
        return;
    FakeHttpResponse response = m_heldBack;
    // Cleared before sending: SendComplete may go straight on to the next buffered request, which
    // can store a held-back answer of its own here.
    m_heldBack = FakeHttpResponse();
    response.mode = FakeHttpResponse::Complete;
    SendComplete(response);
}

void FakeHttpConnection::Answer(const FakeHttpResponse &response)
{
    switch (response.mode) {
    case FakeHttpResponse::Complete:
        SendComplete(response);
        break;
    // Writes nothing, but the request stays current, so Respond or Drop can still settle it.
    case FakeHttpResponse::Held:
        break;
    case FakeHttpResponse::HeldBack:
        m_heldBack = response;
        break;
    case FakeHttpResponse::StalledAfterHeaders:
        SendHead(response, response.body);
        m_socket->write(response.body);
        break;
    case FakeHttpResponse::Dropped:
        m_socket->abort();
        break;
    case FakeHttpResponse::Stream:
        SendHead(response, QByteArray());
        WriteChunk(response.body);
        break;
    case FakeHttpResponse::Generated:
        StartGenerated(response);
        break;
    }
}

void FakeHttpConnection::StartGenerated(const FakeHttpResponse &response)
{
    SendHead(response, QByteArray());
    m_generatedLeft = response.generatedBytes;
    m_generatedBlock.clear();
    // Repeats the whole pattern, so the block may exceed 64 KiB: 10 bytes give 65540. The pattern
    // must hold at least one byte for the loop to end.
    while (m_generatedBlock.size() < kGeneratedBlockBytes)
        m_generatedBlock += response.body;
    connect(m_socket, &QTcpSocket::bytesWritten, this, &FakeHttpConnection::FeedGenerated);
    FeedGenerated();
}

void FakeHttpConnection::FeedGenerated()
{
    // Stops once 256 KiB wait in the socket; bytesWritten calls this again as they drain, so even
    // an endless answer takes bounded memory.
    while (m_generatedLeft != 0 && m_socket->bytesToWrite() < kGeneratedHighWater) {
        if (m_generatedLeft < 0) {
            WriteChunk(m_generatedBlock);
            continue;
        }
        // The minimum is taken in 64 bits before narrowing to int. With 100000 bytes left and a
        // 65536-byte block, the writes are 65536 and 34464.
        const QByteArray block = m_generatedBlock.left(int(qMin<qint64>(m_generatedLeft, m_generatedBlock.size())));
        m_socket->write(block);
        m_generatedLeft -= block.size();
    }
    if (m_generatedLeft != 0)
        return;
    // Must come before FinishExchange, which may start the next answer: its bytesWritten signals
    // would otherwise land here with nothing left and end that exchange early.
    disconnect(m_socket, &QTcpSocket::bytesWritten, this, &FakeHttpConnection::FeedGenerated);
    FinishExchange();
}

void FakeHttpConnection::SendComplete(const FakeHttpResponse &response)
{
    const QByteArray body = response.gzip ? FakeHttpResponse::Gzip(response.body) : response.body;
    SendHead(response, body);
    m_socket->write(body);
    FinishExchange();
}

void FakeHttpConnection::SendHead(const FakeHttpResponse &response, const QByteArray &body)
{
    m_socket->write(response.Head(body, m_keepAlive));
}

void FakeHttpConnection::WriteChunk(const QByteArray &data)
{
    // An empty chunk would end the stream.
    if (data.isEmpty())
        return;
    // The size is hexadecimal, so 255 bytes are announced as "ff".
    m_socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
}

void FakeHttpConnection::FinishExchange()
{
    m_currentId = 0;
    if (!m_keepAlive) {
        m_socket->disconnectFromHost();
        return;
    }
    // Requests already in m_buffer raise no new readyRead, so they have to be picked up here.
    ProcessBuffer();
}

} // namespace test
} // namespace Zentrova
