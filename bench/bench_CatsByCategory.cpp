// The category download one category at a time over the open platform: some
// hundred leaves, each with its attributes, their values and its groups, from
// the fake gateway into a fresh category database. Ours is
// CatsDownloadThreadByVKS; the reference sends the very same request bodies
// ours sent, one after the other through a bare QNetworkAccessManager, reads
// each reply with QJsonDocument and writes its rows with prepared REPLACE
// statements, a leaf's in one transaction. Both work in a thread of their own
// while the fake gateway answers in the main thread. Prints the time ratio of
// each turn and their median.

#include "BenchReport.h"
#include "BareCategoryStore.h"
#include "RatioReporter.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopedPointer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Zentrova;

namespace {

const int kLeaves = 150;
const int kAttributes = 4;
const int kValues = 8;
// Each side runs once per turn, ours first: on a shared machine a change of
// load between two long runs moved the ratio more than the code did.
const char *const kOurs[] = {"CatsDownloadThreadByVKS/1", "CatsDownloadThreadByVKS/2", "CatsDownloadThreadByVKS/3",
                             "CatsDownloadThreadByVKS/4", "CatsDownloadThreadByVKS/5"};
const char *const kReference[] = {"BareRequestsJsonReplace/1", "BareRequestsJsonReplace/2",
                                  "BareRequestsJsonReplace/3", "BareRequestsJsonReplace/4",
                                  "BareRequestsJsonReplace/5"};
const int kTurns = 5;
// A leaf's rows end with its groups.
const QByteArray kGroupsMethod("zeltro.ware.groups.get");

test::WareRequestEnv *g_env = nullptr;
QList<test::FakeApiCall> g_calls;

bool FreshDatabases()
{
    g_env->Db().UseNewUser();
    ware::database::WareDBMgr *manager = ware::database::WareDBMgr::Instance();
    return manager->GetWareDb()->CreateTables() && manager->GetCategoryDb()->CreateTables();
}

qint64 StoredValues()
{
    return g_env->Db()
        .Scalar(QStringLiteral("Category"), QStringLiteral("select count(*) from ware_category_attribute"))
        .toLongLong();
}

// The first run also notes the bodies the reference then sends.
void DownloadOurs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshDatabases())
            state.SkipWithError("no category database");
        g_env->Gateway().ClearCalls();
        ware::CatsDownloadThreadByVKS thread;
        QEventLoop loop;
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        thread.start();
        loop.exec();
        thread.wait();
        state.PauseTiming();
        if (!thread.IsSuccess() || StoredValues() != qint64(kLeaves) * kAttributes * kValues)
            state.SkipWithError(qPrintable(QStringLiteral("download failed: ") + thread.GetErrorText()));
        g_calls = g_env->Gateway().Calls();
        state.ResumeTiming();
    }
}

// Bounded before it is held, as every reply must be: Qt keeps at most a read
// buffer of the body, which a posted reply only hears once it has started,
// and the body is taken as it comes, refused past the limit of ours.
QByteArray Post(QNetworkAccessManager &manager, const QNetworkRequest &request, const QByteArray &body)
{
    const qint64 buffer = network::http::BoundedReply::kReadChunk;
    QNetworkReply *reply = manager.post(request, body);
    reply->setReadBufferSize(buffer);
    QMetaObject::invokeMethod(reply, [reply, buffer] { reply->setReadBufferSize(buffer); }, Qt::QueuedConnection);
    QByteArray answer;
    const auto take = [reply, &answer] {
        answer += reply->readAll();
        if (answer.size() > network::http::ReplyLimits::kApiReply)
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, take);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    take();
    const bool whole = reply->error() == QNetworkReply::NoError;
    delete reply;
    return whole ? answer : QByteArray();
}

// The rows sit in the one member of the reply's "<method>_response" object.
bool StoreReply(const QByteArray &answer, BareCategoryStore &store)
{
    const QJsonObject root = QJsonDocument::fromJson(answer).object();
    return !root.isEmpty() && store.Piece(root.begin().value().toObject());
}

bool ReplayCalls(BareCategoryStore &store)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(network::config::NetworkConfig::Instance()->GetApiServerUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!store.Begin())
        return false;
    for (const test::FakeApiCall &call : qAsConst(g_calls)) {
        if (!StoreReply(Post(manager, request, call.body), store))
            return false;
        if (call.params.value("method") == kGroupsMethod && !(store.Commit() && store.Begin()))
            return false;
    }
    return store.Commit();
}

// The reference's own connection, in the thread that uses it as Qt asks.
bool ReplayIntoFile()
{
    const QString name = QStringLiteral("bench-by-category-reference");
    bool stored = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Category.db"));
        BareCategoryStore store(db);
        stored = db.open() && store.Prepare() && ReplayCalls(store);
    }
    QSqlDatabase::removeDatabase(name);
    return stored;
}

// In a worker thread as ours is: answering from the main thread, the fake
// gateway would otherwise share a thread with the reference's exchanges only,
// which spares them the crossings every download off the window's thread pays.
void DownloadReference(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshDatabases())
            state.SkipWithError("no category database");
        bool stored = false;
        QScopedPointer<QThread> worker(QThread::create([&stored] { stored = ReplayIntoFile(); }));
        QEventLoop loop;
        QObject::connect(worker.data(), &QThread::finished, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        worker->start();
        loop.exec();
        worker->wait();
        state.PauseTiming();
        if (!stored || StoredValues() != qint64(kLeaves) * kAttributes * kValues)
            state.SkipWithError("reference download failed");
        state.ResumeTiming();
    }
}

// The median of the turns' ratios, each printed; false when a turn did not run.
bool MedianRatio(const RatioReporter &reporter, bool cpu, double &median)
{
    std::vector<double> ratios;
    for (int turn = 0; turn < kTurns; ++turn) {
        double ratio = 0;
        if (!(cpu ? reporter.CpuRatio(kOurs[turn], kReference[turn], ratio)
                  : reporter.Ratio(kOurs[turn], kReference[turn], ratio)))
            return false;
        std::printf("turn %d %s ratio: %.3f\n", turn + 1, cpu ? "process CPU" : "time", ratio);
        ratios.push_back(ratio);
    }
    std::sort(ratios.begin(), ratios.end());
    median = ratios[kTurns / 2];
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::WareRequestEnv env;
    if (!env.Start())
        return 1;
    test::WareRequestEnv::SetUser(0);
    g_env = &env;
    test::SeedBulkCategories(env.Market(), kLeaves, kAttributes, kValues);

    // Ours runs first: the reference replays what it sent.
    for (int turn = 0; turn < kTurns; ++turn)
        RatioReporter::RegisterOnceEach({{kOurs[turn], &DownloadOurs}, {kReference[turn], &DownloadReference}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%d requests of %d leaves\n", g_calls.size(), kLeaves);
    double ratio = 0;
    if (MedianRatio(reporter, false, ratio))
        BenchReport::Ratio("category download by category, median of the turns", "", ratio, 1.3);
    else
        BenchReport::Failed("category download by category", "a turn did not run");
    if (MedianRatio(reporter, true, ratio))
        std::printf("category download by category: CatsDownloadThreadByVKS / reference process CPU ratio: %.3f "
                    "(median of %d turns)\n",
                    ratio, kTurns);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
