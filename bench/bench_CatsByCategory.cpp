// The category download one category at a time over the open platform: some
// hundred leaves, each with its attributes, their values and its groups, from
// the fake gateway into a fresh category database. Ours is
// CatsDownloadThreadByVKS; the reference sends the very same request bodies
// ours sent, one after the other through a bare QNetworkAccessManager, reads
// each reply with QJsonDocument and writes its rows with prepared REPLACE
// statements, a leaf's in one transaction. Both work in a thread of their own
// while the fake gateway answers in the main thread. Prints the time ratio of
// each turn and their median.

#include "BareCategoryStore.h"
#include "BarePost.h"
#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/ReplyLimits.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QThread>

#include <cstdio>

using namespace Zentrova;

namespace {

const int kLeaves = 150;
const int kAttributes = 4;
const int kValues = 8;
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

bool FreshRound()
{
    g_env->Gateway().ClearCalls();
    return FreshDatabases();
}

// Each run also notes the bodies the reference then sends.
bool DownloadOurs()
{
    ware::CatsDownloadThreadByVKS thread;
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    thread.wait();
    g_calls = g_env->Gateway().Calls();
    if (!thread.IsSuccess())
        std::printf("download failed: %s\n", qPrintable(thread.GetErrorText()));
    return thread.IsSuccess() && StoredValues() == qint64(kLeaves) * kAttributes * kValues;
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
        if (!StoreReply(BarePost(manager, request, call.body, network::http::ReplyLimits::kApiReply), store))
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
bool DownloadReference()
{
    bool stored = false;
    QScopedPointer<QThread> worker(QThread::create([&stored] { stored = ReplayIntoFile(); }));
    QEventLoop loop;
    QObject::connect(worker.data(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    return stored && StoredValues() == qint64(kLeaves) * kAttributes * kValues;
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

    // Ours runs first in each turn: the reference replays what it sent. On a
    // shared machine a change of load between two long runs moved the ratio
    // more than the code did.
    TurnsBench::Add("ByCategoryInTurns",
                    {"category download by category, CatsDownloadThreadByVKS", 1.3, InTurns::ProcessCpu, 5, 1, false},
                    {&FreshRound, &DownloadOurs}, {&FreshDatabases, &DownloadReference});
    TurnsBench::RunAll(argc, argv);
    std::printf("%d requests of %d leaves\n", g_calls.size(), kLeaves);
    return BenchReport::ExitStatus();
}
