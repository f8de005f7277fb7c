// Sends rounds of the same 100 small form POSTs to a loopback fake server
// through the HTTP queue and through one bare QNetworkAccessManager that keeps
// four in flight, each of its replies bounded as the queue's are, the two in
// turns, and prints the median of the turns' ratios with the interval that
// bounds it.

#include "BarePost.h"
#include "BenchReport.h"
#include "TurnsBench.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/POST_TASK_PARAM.h"
#include "support/FakeHttpServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <functional>

#include <sched.h>

using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::network::http::HttpRequestManage;
using Zentrova::network::http::POST_TASK_PARAM;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

const int kRequests = 100;
const int kInFlight = 4;
const QByteArray kBody("access_token=t&app_key=k&method=zentrova.server.time&v=2.0&zeltro_param_json=%7B%7D");

// Replies left to a later deletion are deleted here: processEvents alone
// never does, and the live ones made every later round slower.
void WaitUntil(const int &done)
{
    while (done < kRequests)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ThroughQueue(const QString &url)
{
    HttpRequestManage *queue = HttpRequestManage::Instance();
    int done = 0;
    for (int i = 0; i < kRequests; ++i) {
        queue->AddTask(new POST_TASK_PARAM(
            url, [&done](HTTP_RETURN_STATE, const HTTP_RETURN_RESULT &) { ++done; }, kBody, 10000));
    }
    WaitUntil(done);
    // The queue's own clean-up is part of its cost: left to its timer, it
    // went in the other side's round.
    queue->timeOut();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// One manager for the whole run, as the queue keeps its own: a new one each
// round would open new connections while the server still holds the old.
bool ThroughBareManager(QNetworkAccessManager &manager, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    int started = 0;
    int done = 0;
    const std::function<void()> startOne = [&] {
        ++started;
        BoundReadBuffer(manager.post(request, kBody));
    };
    const QMetaObject::Connection finished =
        QObject::connect(&manager, &QNetworkAccessManager::finished, [&](QNetworkReply *reply) {
            reply->readAll();
            reply->deleteLater();
            ++done;
            if (started < kRequests)
                startOne();
        });
    for (int i = 0; i < kInFlight; ++i)
        startOne();
    WaitUntil(done);
    QObject::disconnect(finished);
    return true;
}

// Every thread of the run, Qt's network threads and the server's included, on
// the core it starts on: spread over cores, the turns' ratio of one build
// wandered from 1.00 to 1.13 between runs as the threads' wake-ups met other
// work; on one core it holds within half a percent.
void KeepToOneCore()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(sched_getcpu(), &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}

} // namespace

int main(int argc, char **argv)
{
    KeepToOneCore();
    QCoreApplication app(argc, argv);
    FakeHttpServer server;
    if (!server.Listen())
        return 1;
    server.Route("POST", "/router/json", FakeHttpResponse::Json("{\"zentrova_server_time_response\":{\"code\":0}}"));
    const QString url = server.Url("/router/json");
    // Enough turns that a run's ratio lies within 2 % of the next run's on a
    // busy machine, in under a minute: short rounds in many turns follow the
    // load more closely than long ones. The process's CPU counts the fake
    // server's too, which both sides share, and the network threads that Qt
    // runs for either. Each round starts on an empty request log: a log that
    // grew all run long made the server's work drift from turn to turn.
    QNetworkAccessManager manager;
    const auto clearLog = [&server] {
        server.ClearRequests();
        return true;
    };
    TurnsBench::Add("HttpRequestManageInTurnsWithQNetworkAccessManager",
                    {"HTTP queue, 200 turns of 100 POSTs", 1.05, InTurns::ProcessCpu, 200, 1},
                    {clearLog, [&url] { return ThroughQueue(url); }},
                    {clearLog, [&manager, &url] { return ThroughBareManager(manager, url); }});
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
