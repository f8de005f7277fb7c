// The goods download of 10 000 goods (three SKUs, two property images and
// about 2 KB of description each) from the fake gateway into a fresh goods
// database: search pages of 40, one worker, a read and a picture search per
// item, SaveWare per item. The reference makes the same exchanges one at a
// time through a bare QNetworkAccessManager with the same signing, reads them
// with QJsonDocument and writes the same rows with prepared INSERTs, one
// transaction per item. Prints the time ratio and goods per second.

#include "BenchReport.h"
#include "BareInserts.h"
#include "RatioReporter.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/WareDownloadFilter.h"
#include "WarePlugin/download/WareDownloadThread.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWarePropimgsSearch.h"
#include "WarePlugin/request/ZekWaresSearch.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QUuid>

#include <benchmark/benchmark.h>


using namespace Zentrova;

namespace {

const int kGoods = 10000;
const int kPageSize = 40;
const char kOurs[] = "WareDownloadThread10000";
const char kReference[] = "BareNetworkAndInserts10000";

test::WareRequestEnv *g_env = nullptr;

// A fresh goods database for the next run.
bool FreshWareDb()
{
    g_env->Db().UseNewUser();
    return ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables();
}

void DownloadOurs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshWareDb())
            state.SkipWithError("no goods database");
        ware::WareDownloadThread thread;
        QObject::connect(&thread, &ware::WareDownloadThread::OnWareHandleFinishedSignal,
                         [](ware::entity::WareDataEntity *ware) { delete ware; });
        QEventLoop loop;
        QObject::connect(&thread, &ware::WareDownloadThread::DownloadWareStopSignal, &loop, &QEventLoop::quit);
        thread.SetCondition(ware::WareDownloadFilter());
        state.ResumeTiming();
        thread.Start();
        loop.exec();
        thread.wait();
        state.PauseTiming();
        if (!thread.GetFailures().isEmpty())
            state.SkipWithError("some goods failed");
        state.ResumeTiming();
    }
    state.counters["goods/s"] = benchmark::Counter(kGoods, benchmark::Counter::kIsRate);
}

// The reference: one exchange at a time through one bare manager.
class BareDownload
{
public:
    explicit BareDownload(QSqlDatabase db)
        : m_db(db)
        , m_rows(db)
    {
    }

    bool Prepare()
    {
        return m_rows.Prepare(QStringLiteral("ware_data")) && m_rows.Prepare(QStringLiteral("ware_sku"))
               && m_rows.Prepare(QStringLiteral("ware_image"));
    }

    bool Run()
    {
        ware::request::ZekWaresSearch search;
        search.pageSize = kPageSize;
        for (int page = 1;; ++page) {
            search.page = page;
            const QJsonArray entries = Answer(search, "ware_info_by_info_search_response")
                                           .value(QStringLiteral("ware_infos"))
                                           .toArray();
            if (entries.isEmpty())
                return true;
            for (const QJsonValue &entry : entries) {
                if (!Item(entry.toObject().value(QStringLiteral("ware_id")).toString().toLongLong()))
                    return false;
            }
        }
    }

private:
    bool Item(qint64 wareId)
    {
        m_read.wareId = wareId;
        m_images.wareId = wareId;
        m_images.page = 1;
        const QJsonObject ware = Answer(m_read, "ware_get_response").value("ware").toObject();
        const QJsonArray images = Answer(m_images, "ware_propimgs_search_response")
                                      .value(QStringLiteral("propimgs"))
                                      .toArray();
        const QString clientId = QUuid::createUuid().toString();
        if (ware.isEmpty() || !m_db.transaction())
            return false;
        bool written = Insert(QStringLiteral("ware_data"), ware, clientId);
        for (const QJsonValue &sku : ware.value(QStringLiteral("skus")).toArray())
            written = written && Insert(QStringLiteral("ware_sku"), sku.toObject(), clientId);
        for (const QJsonValue &image : images)
            written = written && Insert(QStringLiteral("ware_image"), image.toObject(), clientId);
        return written && m_db.commit();
    }

    QJsonObject Answer(network::request::ZekRequestImpl &exchange, const char *name)
    {
        const QByteArray body = exchange.BuildPostBody();
        QNetworkRequest request{QUrl(exchange.GetServerUrl())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = m_manager.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String(name)).toObject();
    }

    bool Insert(const QString &table, const QJsonObject &values, const QString &clientId)
    {
        return m_rows.Insert(table, values, QStringLiteral("client_id"), clientId);
    }

    QSqlDatabase m_db;
    QNetworkAccessManager m_manager;
    ware::request::ZekWareGet m_read;
    ware::request::ZekWarePropimgsSearch m_images;
    BareInserts m_rows;
};

void DownloadReference(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshWareDb())
            state.SkipWithError("no goods database");
        const QString name = QStringLiteral("bench-reference");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Ware.db"));
            BareDownload download(db);
            if (!db.open() || !download.Prepare())
                state.SkipWithError("reference database");
            state.ResumeTiming();
            if (!download.Run())
                state.SkipWithError("reference download failed");
            state.PauseTiming();
        }
        QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
    state.counters["goods/s"] = benchmark::Counter(kGoods, benchmark::Counter::kIsRate);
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
    test::SeedBulkWares(env.Market(), kGoods, 3, 2);
    env.Market().PrepareDownloadAnswers(kPageSize);

    RatioReporter::RegisterOnceEach({{kOurs, &DownloadOurs}, {kReference, &DownloadReference}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(kOurs, kReference, "10000 goods downloaded", "WareDownloadThread", 1.5);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
