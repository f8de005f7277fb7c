// The full category download of some thousands of leaf categories with
// attributes and values, about 100 MB once inflated, from the fake service
// server's gzip reply (compressed once, before timing) into a fresh category
// database. Ours is CatsDownloadThread; the reference fetches the same bytes
// through a bare QNetworkAccessManager, inflates them with zlib, splits them
// in place, reads each piece with QJsonDocument and writes the rows with
// prepared REPLACE statements in one transaction. Prints the time ratio and
// each side's peak resident memory.

#include "BenchReport.h"
#include "BareCategoryStore.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "WarePlugin/request/ZekRequestBase.h"
#include "common/network/config/NetworkConfig.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>

using namespace Zentrova;

namespace {

const int kLeaves = 6000;
const int kAttributes = 10;
const int kValues = 15;
const char *const kOurs = "CatsDownloadThreadFull";
const char *const kReference = "BareInflateJsonReplace";

test::WareRequestEnv *g_env = nullptr;
double g_peakOursMib = 0;
double g_peakReferenceMib = 0;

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

void DownloadOurs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshDatabases())
            state.SkipWithError("no category database");
        ware::CatsDownloadThread thread;
        thread.SetFulldoseGet(true);
        QEventLoop loop;
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        ResetPeakRss();
        state.ResumeTiming();
        thread.start();
        loop.exec();
        thread.wait();
        state.PauseTiming();
        g_peakOursMib = PeakRssMib();
        if (!thread.IsSuccess() || StoredValues() != qint64(kLeaves) * kAttributes * kValues)
            state.SkipWithError(qPrintable(QStringLiteral("download failed: ") + thread.GetErrorText()));
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = g_peakOursMib;
}

// The same signed form our download sends.
QByteArray SignedCategoryForm()
{
    QMap<QByteArray, QByteArray> fields;
    fields.insert("zeltro_param_json", "{\"vender_id\":\"7001\",\"event_type\":\"1\",\"category_version\":\"0\"}");
    fields.insert("v", "1.0");
    fields.insert("method", test::FakeMarketplace::IncrCategoryMethod);
    fields.insert("access_token", test::WareRequestEnv::Token);
    fields.insert("app_key", test::WareRequestEnv::AppKey);
    fields.insert("timestamp", "2026-01-01 00:00:00");
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body += it.key() + '=' + it.value() + '&';
    return body + "sign=" + ware::ZekRequestBase::PluginSign(fields);
}

QByteArray FetchCompressed()
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(network::config::NetworkConfig::Instance()->GetServerUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    QNetworkReply *reply = manager.post(request, SignedCategoryForm());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

QByteArray Inflate(const QByteArray &compressed)
{
    z_stream stream = {};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    QByteArray inflated;
    static char chunk[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.append(chunk, int(sizeof(chunk) - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? inflated : QByteArray();
}

// Version line, records by tab, pieces by CR, each piece read in place.
bool StoreReply(const QByteArray &reply, BareCategoryStore &store)
{
    const int lineEnd = reply.indexOf('\n');
    if (lineEnd < 0 || !store.Begin() || !store.Empty())
        return false;
    for (int from = lineEnd + 1; from < reply.size();) {
        int end = reply.indexOf('\t', from);
        end = end < 0 ? reply.size() : end;
        for (int piece = from; piece < end;) {
            int pieceEnd = reply.indexOf('\r', piece);
            pieceEnd = pieceEnd < 0 || pieceEnd > end ? end : pieceEnd;
            const QJsonDocument json =
                QJsonDocument::fromJson(QByteArray::fromRawData(reply.constData() + piece, pieceEnd - piece));
            if (!store.Piece(json.object()))
                return false;
            piece = pieceEnd + 1;
        }
        from = end + 1;
    }
    return store.Commit();
}

void DownloadReference(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshDatabases())
            state.SkipWithError("no category database");
        const QString name = QStringLiteral("bench-category-reference");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Category.db"));
            BareCategoryStore store(db);
            if (!db.open() || !store.Prepare())
                state.SkipWithError("reference database");
            ResetPeakRss();
            state.ResumeTiming();
            const bool stored = StoreReply(Inflate(FetchCompressed()), store);
            state.PauseTiming();
            g_peakReferenceMib = PeakRssMib();
            if (!stored || StoredValues() != qint64(kLeaves) * kAttributes * kValues)
                state.SkipWithError("reference download failed");
        }
        QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = g_peakReferenceMib;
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
    const double inflatedMib = env.Market().PrepareCategoryAnswer() / (1024.0 * 1024.0);
    env.Market().ClearCategories();
    std::printf("category reply: %.1f MiB inflated\n", inflatedMib);

    RatioReporter::RegisterOnceEach({{kReference, &DownloadReference}, {kOurs, &DownloadOurs}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(kOurs, kReference, "full category download", "CatsDownloadThread", 1.3);
    std::printf("peak resident memory: ours %.1f MiB, reference %.1f MiB, difference %.1f MiB (one inflated copy "
                "%.1f MiB)\n",
                g_peakOursMib, g_peakReferenceMib, g_peakOursMib - g_peakReferenceMib, inflatedMib);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
