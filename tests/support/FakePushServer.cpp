/*
 * Plays the push endpoint for tests: the constructor wires a stream path and a pull path into one
 * fake server, and Listen must run before a client can reach either. A stream request goes through
 * AnswerStream, which logs it and makes its request id the target of all later pushes, until
 * DropStream or EndStream clears it. Pulls go through AnswerPull, which uses up what QueueMessages
 * and QueueReply stored per method, so a test queues first and lets the client pull afterwards.
 * The static builders produce the message objects for those queues.
 */
#include "support/FakePushServer.h"

#include "common/utils/KeySettings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace Zentrova {
namespace test {

namespace {

const char kStreamPath[] = "/klserverurl";
const char kPullPath[] = "/msgserverurl";
const int kServiceNoCmd = 130001;
const int kMessageCmd = 110001;

QString JsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

const QByteArray FakePushServer::MessagePullMethod("zentrova.message.pull");
const QByteArray FakePushServer::ServiceNoPullMethod("zentrova.serverno.pull");

FakePushServer::FakePushServer(QObject *parent)
    : QObject(parent)
    , m_streamAnswer(FakeHttpResponse::ChunkedStream())
{
    m_api.Serve(QLatin1String(kPullPath));
    m_api.Http().Route("POST", QLatin1String(kStreamPath),
                       [this](const FakeHttpRequest &request) { return AnswerStream(request); });
    // Both pull methods share one handler. It captures only this and finds the method in the call
    // itself, so another pull method needs just an entry in this list.
    for (const QByteArray &method : {MessagePullMethod, ServiceNoPullMethod})
        m_api.On(method, [this](const FakeApiCall &call) { return AnswerPull(call); });
}

bool FakePushServer::Listen()
{
    return m_api.Listen();
}

QString FakePushServer::StreamUrl()
{
    return m_api.Http().Url(QLatin1String(kStreamPath));
}

QString FakePushServer::PullUrl()
{
    return m_api.Http().Url(QLatin1String(kPullPath));
}

void FakePushServer::SetStreamAnswer(const FakeHttpResponse &answer)
{
    m_streamAnswer = answer;
}

const QList<FakePushServer::StreamCall> &FakePushServer::StreamCalls() const
{
    return m_streams;
}

bool FakePushServer::WaitForStreams(int count, int timeoutMs) const
{
    // The wait runs the event loop, and count is a total since the last ClearCalls, not an
    // increment: with one request already logged, waiting for the next one takes a count of 2.
    return QTest::qWaitFor([this, count] { return m_streams.size() >= count; }, timeoutMs);
}

bool FakePushServer::HasOpenStream() const
{
    return m_openStream != 0;
}

FakeHttpResponse FakePushServer::AnswerStream(const FakeHttpRequest &request)
{
    StreamCall call;
    call.request = request;
    call.receivedMs = QDateTime::currentMSecsSinceEpoch();
    call.params = request.Form();
    // The signature is recomputed from the parameters that arrived and the outcome is only
    // recorded. A wrongly signed request still gets the normal answer, so a test has to check this
    // flag itself.
    call.signatureValid =
        call.params.value("sign")
        == FakeApiServer::SignatureOf(call.params, utils::KeySettings::Instance()->GetServiceSignConstant());
    m_streams.append(call);
    // Zero stands for no open stream. The newest stream request takes over as push target, and an
    // answer that is not a stream clears the target even when an earlier stream was there.
    m_openStream = m_streamAnswer.mode == FakeHttpResponse::Stream ? request.id : 0;
    // Told once the answer's head is out, so that a listener may push at once.
    if (m_openStream)
        QMetaObject::invokeMethod(
            this, [this, id = request.id] { emit StreamOpened(id); }, Qt::QueuedConnection);
    return m_streamAnswer;
}

void FakePushServer::PushRaw(const QByteArray &bytes)
{
    m_api.Http().PushChunk(m_openStream, bytes);
}

void FakePushServer::PushLine(const QByteArray &json)
{
    // The line feed ends the record for the reader, so json must not hold a raw one itself. The
    // callers below keep to this by writing compact JSON: Heartbeat(5) sends
    // {"protocol":0,"time":5} and a line feed.
    PushRaw(json + '\n');
}

void FakePushServer::Heartbeat(qint64 timeMs)
{
    PushLine(QJsonDocument(QJsonObject{{"protocol", 0}, {"time", timeMs}}).toJson(QJsonDocument::Compact));
}

void FakePushServer::Notify(const QJsonValue &cmd)
{
    PushLine(QJsonDocument(QJsonObject{{"protocol", 2}, {"cmd", cmd}}).toJson(QJsonDocument::Compact));
}

void FakePushServer::PushBody(const QJsonValue &body)
{
    PushLine(QJsonDocument(QJsonObject{{"protocol", 3}, {"body", body}}).toJson(QJsonDocument::Compact));
}

void FakePushServer::DropStream()
{
    // The call needs the id, so it is cleared only afterwards. HasOpenStream is false from then
    // on, while StreamCalls still holds the request.
    m_api.Http().Drop(m_openStream);
    m_openStream = 0;
}

void FakePushServer::EndStream()
{
    m_api.Http().EndStream(m_openStream);
    m_openStream = 0;
}

void FakePushServer::QueueMessages(const QByteArray &method, const QJsonArray &messages)
{
    m_lists[method].enqueue(messages);
}

void FakePushServer::QueueReply(const QByteArray &method, const FakeApiReply &reply)
{
    m_replies[method].enqueue(reply);
}

FakeApiReply FakePushServer::AnswerPull(const FakeApiCall &call)
{
    const QByteArray method = call.Method();
    // operator[] creates an empty queue for a method nothing was queued for, so no separate lookup
    // is needed. A queued reply leaves the lists untouched, and they go out with the following
    // pulls.
    if (!m_replies[method].isEmpty())
        return m_replies[method].dequeue();
    QQueue<QJsonArray> &lists = m_lists[method];
    const QJsonArray body = lists.isEmpty() ? QJsonArray() : lists.dequeue();
    // Counted after the dequeue: with three lists queued, successive pulls report a total of 2, 1
    // and 0, and further pulls get an empty body with 0.
    const QJsonObject reply{{"body", body}, {"total", lists.size()}};
    return FakeApiReply::Json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

QList<FakeApiCall> FakePushServer::PullCalls() const
{
    return m_api.Calls();
}

QList<FakeApiCall> FakePushServer::PullCalls(const QByteArray &method) const
{
    return m_api.CallsOf(method);
}

bool FakePushServer::WaitForPulls(int count, int timeoutMs) const
{
    return m_api.WaitForCalls(count, timeoutMs);
}

void FakePushServer::ClearCalls()
{
    m_api.ClearCalls();
    m_streams.clear();
}

void FakePushServer::Reset()
{
    // Only the logs, the queues and the stream answer go back to the start. A stream that is open
    // stays open and remains the push target.
    ClearCalls();
    m_replies.clear();
    m_lists.clear();
    m_streamAnswer = FakeHttpResponse::ChunkedStream();
}

QJsonObject FakePushServer::PushedMessage(quint64 id, int type, const QString &category, const QString &item,
                                          QJsonObject content, const QString &platform)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Replaces an id that content already has. The cast is there because QJsonValue takes signed
    // 64-bit integers, so ids above 2^63 - 1 would come out negative.
    content.insert(QStringLiteral("id"), qint64(id));
    // A time given in content is kept, which lets a test fix it. The two types differ in the key
    // and in the separator before the milliseconds: a space for type 1, a dot for type 2.
    if (type == 1 && !content.contains(QStringLiteral("time")))
        content.insert(QStringLiteral("time"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss zzz")));
    if (type == 2 && !content.contains(QStringLiteral("timestamp")))
        content.insert(QStringLiteral("timestamp"), now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    QJsonObject form{{"type", type}, {"category", category}, {"item", item}};
    // A null platform leaves the key out altogether, while an empty string that is not null is
    // still sent.
    if (!platform.isNull())
        form.insert(QStringLiteral("platform"), platform);
    // form and content travel as strings holding JSON, not as nested objects, so a reader has to
    // parse each of them a second time.
    return QJsonObject{{"cmd", kMessageCmd}, {"source", 1}, {"form", JsonText(form)}, {"content", JsonText(content)}};
}

QJsonObject FakePushServer::ServiceNoMessage(quint64 id, int servicenoId, const QString &title, int chatType)
{
    return ServiceNoMessage(id, servicenoId, title, chatType, 1, QJsonArray{title});
}

QJsonObject FakePushServer::ServiceNoMessage(quint64 id, int servicenoId, const QString &title, int chatType,
                                             int textType, const QJsonArray &msgData)
{
    // Built from the inside out, as each level is text within the next: msgData is a string in
    // this object, which becomes the string msg_content, which in turn sits in the string content.
    const QJsonObject inner{{"chatType", chatType},
                            {"textType", textType},
                            {"msgData", QString::fromUtf8(QJsonDocument(msgData).toJson(QJsonDocument::Compact))}};
    const QJsonObject content{
        {"id", qint64(id)}, {"time", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
        {"pin", "pin"},     {"title", title},
        {"type", 1},        {"msg_content", JsonText(inner)}};
    return QJsonObject{{"cmd", kServiceNoCmd},
                       {"source", 2},
                       {"form", JsonText(QJsonObject{{"serviceno_id", servicenoId}})},
                       {"content", JsonText(content)}};
}

} // namespace test
} // namespace Zentrova
