// Sends the same 1000 small form POSTs to a loopback fake server through the
// HTTP queue and through one bare QNetworkAccessManager that keeps four in
// flight, and prints how their times compare.

#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/POST_TASK_PARAM.h"
#include "RatioReporter.h"
#include "support/FakeHttpServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::network::http::HttpRequestManage;
using Zentrova::network::http::POST_TASK_PARAM;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

const int kRequests = 1000;
const int kInFlight = 4;
const QByteArray kBody("access_token=t&app_key=k&method=zentrova.server.time&v=2.0&zeltro_param_json=%7B%7D");

void WaitUntil(const int &done)
{
    while (done < kRequests)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ThroughQueue(benchmark::State &state, const QString &url)
{
    HttpRequestManage *queue = HttpRequestManage::Instance();
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < kRequests; ++i) {
            queue->AddTask(new POST_TASK_PARAM(
                url, [&done](HTTP_RETURN_STATE, const HTTP_RETURN_RESULT &) { ++done; }, kBody, 10000));
        }
        WaitUntil(done);
        // The queue's own clean-up is part of its cost.
        queue->timeOut();
    }
}

void ThroughBareManager(benchmark::State &state, const QString &url)
{
    for (auto _ : state) {
        QNetworkAccessManager manager;
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        int started = 0;
        int done = 0;
        const std::function<void()> startOne = [&] {
            ++started;
            manager.post(request, kBody);
        };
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
    }
}


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeHttpServer server;
    if (!server.Listen())
        return 1;
    server.Route("POST", "/router/json", FakeHttpResponse::Json("{\"zentrova_server_time_response\":{\"code\":0}}"));
    const QString url = server.Url("/router/json");

    for (const auto &bench : {std::make_pair("HttpRequestManage", ThroughQueue),
                              std::make_pair("QNetworkAccessManager", ThroughBareManager)}) {
        benchmark::RegisterBenchmark(bench.first, bench.second, url)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ratio = 0;
    if (reporter.Ratio("HttpRequestManage", "QNetworkAccessManager", ratio))
        std::printf("%d POSTs: HttpRequestManage / QNetworkAccessManager time ratio: %.3f\n", kRequests, ratio);
    benchmark::Shutdown();
    return 0;
}
