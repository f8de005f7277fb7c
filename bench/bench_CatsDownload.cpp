// The full category download of some thousands of leaf categories with
// attributes and values, about 100 MB once inflated, from the fake service
// server's gzip reply (compressed once, before timing) into a fresh category
// database. Ours is CatsDownloadThread; the reference fetches the same bytes
// through a bare QNetworkAccessManager, the reply bounded as ours is
// (BarePost), inflates them with zlib, splits them in place, reads each piece
// with QJsonDocument and writes the rows with prepared REPLACE statements in
// one transaction. Prints the time ratio and
// each side's peak resident memory.

#include "BareCategoryStore.h"
#include "BarePost.h"
#include "BenchReport.h"
#include "PeakMemory.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "WarePlugin/request/ZekRequestBase.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/ReplyLimits.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <zlib.h>

#include <cstdio>
#include <memory>

using namespace Zentrova;

namespace {

const int kLeaves = 6000;
const int kAttributes = 10;
const int kValues = 15;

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

// A fresh database, and the peak memory counted from here.
bool FreshRound()
{
    const bool fresh = FreshDatabases();
    ResetPeakRss();
    return fresh;
}

bool DownloadOurs()
{
    ware::CatsDownloadThread thread;
    thread.SetFulldoseGet(true);
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    thread.wait();
    g_peakOursMib = qMax(g_peakOursMib, PeakRssMib());
    if (!thread.IsSuccess())
        std::printf("download failed: %s\n", qPrintable(thread.GetErrorText()));
    return thread.IsSuccess() && StoredValues() == qint64(kLeaves) * kAttributes * kValues;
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
    return BarePost(manager, request, SignedCategoryForm(), network::http::ReplyLimits::kCategoryReply);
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

const QString kReferenceConnection = QStringLiteral("bench-category-reference");
std::unique_ptr<BareCategoryStore> g_store;

void CloseReference()
{
    g_store.reset();
    QSqlDatabase::removeDatabase(kReferenceConnection);
}

bool PrepareReference()
{
    CloseReference();
    if (!FreshDatabases())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReferenceConnection);
    db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Category.db"));
    g_store.reset(new BareCategoryStore(db));
    const bool prepared = db.open() && g_store->Prepare();
    ResetPeakRss();
    return prepared;
}

bool DownloadReference()
{
    const bool stored = StoreReply(Inflate(FetchCompressed()), *g_store);
    g_peakReferenceMib = qMax(g_peakReferenceMib, PeakRssMib());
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
    const double inflatedMib = env.Market().PrepareCategoryAnswer() / (1024.0 * 1024.0);
    env.Market().ClearCategories();
    std::printf("category reply: %.1f MiB inflated\n", inflatedMib);

    // Rounds of seconds: no warming round in each block. Now and then a
    // stretch of the machine makes either side's round half as long again, so
    // seven turns: with three, two such rounds of ours set the median.
    TurnsBench::Add("CategoriesInTurns",
                    {"full category download, CatsDownloadThread", 1.3, InTurns::ProcessCpu, 7, 1, false},
                    {&FreshRound, &DownloadOurs}, {&PrepareReference, &DownloadReference});
    TurnsBench::RunAll(argc, argv);
    CloseReference();
    std::printf("peak resident memory: ours %.1f MiB, reference %.1f MiB, difference %.1f MiB (one inflated copy "
                "%.1f MiB)\n",
                g_peakOursMib, g_peakReferenceMib, g_peakOursMib - g_peakReferenceMib, inflatedMib);
    return BenchReport::ExitStatus();
}
