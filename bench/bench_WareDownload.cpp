// The goods download of 10 000 goods (three SKUs, two property images and
// about 2 KB of description each) from the fake gateway into a fresh goods
// database: search pages of 40, one worker, a read and a picture search per
// item, SaveWare per item. The reference makes the same exchanges one at a
// time through a bare QNetworkAccessManager with the same signing, each reply
// bounded as ours are (BarePost), reads them with QJsonDocument and writes the
// same rows with prepared INSERTs, one transaction per item. Prints the time ratio and goods per second.

#include "BareInserts.h"
#include "BarePost.h"
#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/WareDownloadFilter.h"
#include "WarePlugin/download/WareDownloadThread.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWarePropimgsSearch.h"
#include "WarePlugin/request/ZekWaresSearch.h"
#include "common/network/http/ReplyLimits.h"
#include "support/FakeMarketplaceSeed.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QUuid>

#include <memory>

using namespace Zentrova;

namespace {

const int kGoods = 10000;
const int kPageSize = 40;

test::WareRequestEnv *g_env = nullptr;

// A fresh goods database for the next run.
bool FreshWareDb()
{
    g_env->Db().UseNewUser();
    return ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables();
}

bool DownloadOurs()
{
    ware::WareDownloadThread thread;
    QObject::connect(&thread, &ware::WareDownloadThread::OnWareHandleFinishedSignal,
                     [](ware::entity::WareDataEntity *ware) { delete ware; });
    QEventLoop loop;
    QObject::connect(&thread, &ware::WareDownloadThread::DownloadWareStopSignal, &loop, &QEventLoop::quit);
    thread.SetCondition(ware::WareDownloadFilter());
    thread.Start();
    loop.exec();
    thread.wait();
    return thread.GetFailures().isEmpty();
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
            const QJsonArray entries =
                Answer(search, "ware_info_by_info_search_response").value(QStringLiteral("ware_infos")).toArray();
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
        const QJsonArray images =
            Answer(m_images, "ware_propimgs_search_response").value(QStringLiteral("propimgs")).toArray();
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
        const QByteArray answer = BarePost(m_manager, request, body, network::http::ReplyLimits::kApiReply);
        return QJsonDocument::fromJson(answer).object().value(QLatin1String(name)).toObject();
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

const QString kReferenceConnection = QStringLiteral("bench-reference");
std::unique_ptr<BareDownload> g_bare;

void CloseReference()
{
    g_bare.reset();
    QSqlDatabase::removeDatabase(kReferenceConnection);
}

// A fresh database and the reference's statements prepared on it.
bool PrepareReference()
{
    CloseReference();
    if (!FreshWareDb())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReferenceConnection);
    db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Ware.db"));
    g_bare.reset(new BareDownload(db));
    return db.open() && g_bare->Prepare();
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

    // Rounds of seconds: no warming round in each block.
    TurnsBench::Add("GoodsDownloadInTurns",
                    {"10000 goods downloaded, WareDownloadThread", 1.5, InTurns::ProcessCpu, 4, 1, false},
                    {&FreshWareDb, &DownloadOurs}, {&PrepareReference, [] { return g_bare->Run(); }});
    TurnsBench::RunAll(argc, argv);
    CloseReference();
    return BenchReport::ExitStatus();
}
