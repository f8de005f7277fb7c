// 200 new goods of the local store, each with two SKUs, uploaded to the fake
// gateway. Ours is WareUploadThread; the reference sends the very same
// request bodies ours sent, one after the other through a bare
// QNetworkAccessManager, each reply bounded as ours are (BarePost), reads each
// reply with QJsonDocument and stores what an added item's reply gives (goods
// number, SKU numbers, states) with prepared UPDATE statements. Prints the time ratio.

#include "BarePost.h"
#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "WarePlugin/upload/WareUploadThread.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/ReplyLimits.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

#include <cstdio>

using namespace Zentrova;
using namespace Zentrova::ware;
using namespace Zentrova::ware::entity;

namespace {

const int kGoods = 200;
const QByteArray kAddMethod("zeltro.ware.add");

test::WareRequestEnv *g_env = nullptr;
QStringList g_clientIds;
// The requests of the latest run of ours, in the order the gateway lists them. This is a list of
// its own, so what the gateway records during a replay does not change it.
QList<test::FakeApiCall> g_calls;

// Puts the store back to goods not yet uploaded, under the same client ids. Rows left from an
// earlier run would already have goods numbers, and Uploaded would count them before anything was
// sent.
bool SaveLocalGoods()
{
    if (!g_env->Db().Exec(QStringLiteral("Ware"), QStringLiteral("DELETE FROM ware_data; DELETE FROM ware_ext; "
                                                                 "DELETE FROM ware_sku; DELETE FROM ware_image")))
        return false;
    database::WareDbInterface *db = database::WareDBMgr::Instance()->GetWareDb().data();
    for (const QString &clientId : qAsConst(g_clientIds)) {
        WareDataEntity ware(clientId);
        ware.SetTitle(QStringLiteral("上传的商品 ") + clientId);
        ware.SetCid(9);
        ware.SetWareStatus(qint16(WareDataEntity::WARE_LOCAL));
        ware.SetQxPrice(1990);
        ware.SetStockNum(6);
        for (int k = 0; k < 2; ++k) {
            WareSkuEntityPtr sku(new WareSkuEntity);
            sku->SetClientId(clientId);
            // The two SKUs get "1000:2000" and "1000:2001". They have to differ within an item,
            // because the reference finds a SKU's row by client id and attributes.
            sku->SetAttributes(QStringLiteral("1000:%1").arg(2000 + k));
            sku->SetStatus(2);
            sku->SetQxPrice(1990);
            sku->SetStockNum(3);
            ware.SkuList().append(sku);
        }
        if (!db->SaveWareWithImages(&ware)
            || !db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1 WHERE client_id=?"),
                            {clientId}))
            return false;
    }
    return true;
}

// Counts the goods that have a goods number. Both sides must reach kGoods here, so a run that
// leaves an item without its number fails instead of passing as a fast one.
qint64 Uploaded()
{
    return g_env->Db()
        .Scalar(QStringLiteral("Ware"), QStringLiteral("select count(*) from ware_data where ware_id>0"))
        .toLongLong();
}

bool SaveGoodsAnew()
{
    // Without this, the calls UploadOurs collects would also hold those of earlier runs and
    // replays, and the reference would send too much.
    g_env->Gateway().ClearCalls();
    return SaveLocalGoods();
}

// Each run also notes the bodies the reference then sends.
bool UploadOurs()
{
    WareUploadThread thread;
    // Nothing is converted here; the description is only marked as done. The direct connection
    // runs the lambda inside the emit, so the flag is set when the emitting code goes on. A queued
    // one would wait for the event loop of the thread that owns the object.
    QObject::connect(
        &thread, &WareUploadThread::ConvertWareImg, &thread,
        [&thread](WareDataEntity &) { thread.SetDescConverted(true); }, Qt::DirectConnection);
    QEventLoop loop;
    // Connected before the start, so that a finish signalled early from the worker thread is
    // queued and still ends the loop.
    QObject::connect(&thread, &WareUploadThread::UploadFinishedSignal, &loop, &QEventLoop::quit);
    thread.StartUpload(0, g_clientIds);
    loop.exec();
    // The thread has to end before its calls are read and before the object goes out of scope.
    thread.wait();
    g_calls = g_env->Gateway().Calls();
    return Uploaded() == kGoods;
}

// What an added item's reply gives, stored as prepared updates.
class BareUploadStore
{
public:
    explicit BareUploadStore(QSqlDatabase db)
        : m_ware(db)
        , m_sku(db)
    {
    }

    // The connection must be open by now. Added binds by position, so the order of the
    // placeholders here and of its addBindValue calls must change together.
    bool Prepare()
    {
        return m_ware.prepare(QStringLiteral("UPDATE ware_data SET ware_id=?, ware_status=?, upload_status=1, "
                                             "error_msg='' WHERE client_id=?"))
               && m_sku.prepare(QStringLiteral("UPDATE ware_sku SET sku_id=?, ware_id=? WHERE client_id=? AND "
                                               "attributes=?"));
    }

    bool Added(const QString &clientId, const QJsonObject &answer)
    {
        // Going through QVariant reads the number whether the reply gives it as a JSON number or
        // as a string. A missing one becomes 0 and is refused below.
        const qint64 wareId = answer.value(QLatin1String("ware_id")).toVariant().toLongLong();
        m_ware.addBindValue(wareId);
        m_ware.addBindValue(int(WareDataEntity::WARE_LOCAL));
        m_ware.addBindValue(clientId);
        // exec also succeeds when no row matches the client id; the count in UploadReference is
        // what notices that.
        if (wareId <= 0 || !m_ware.exec())
            return false;
        // No transaction is opened, so SQLite commits each statement by itself: three commits for
        // an item whose reply lists two SKUs.
        for (const QJsonValue &sku : answer.value(QLatin1String("skus")).toArray()) {
            m_sku.addBindValue(sku.toObject().value(QLatin1String("sku_id")).toVariant().toLongLong());
            m_sku.addBindValue(wareId);
            m_sku.addBindValue(clientId);
            m_sku.addBindValue(sku.toObject().value(QLatin1String("attribute")).toString());
            if (!m_sku.exec())
                return false;
        }
        return true;
    }

private:
    QSqlQuery m_ware;
    QSqlQuery m_sku;
};

bool ReplayCalls(BareUploadStore &store)
{
    // One manager serves the whole replay, so it can keep its connection to the gateway open
    // between requests.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(network::config::NetworkConfig::Instance()->GetApiServerUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    int added = 0;
    for (const test::FakeApiCall &call : qAsConst(g_calls)) {
        const QByteArray answer = BarePost(manager, request, call.body, network::http::ReplyLimits::kApiReply);
        const QJsonObject root = QJsonDocument::fromJson(answer).object();
        // A reply that is not a JSON object also ends up empty here. The check has to come before
        // begin() is dereferenced below.
        if (root.isEmpty())
            return false;
        // The answer is the value of the root's first member, whatever its name. The counter moves
        // only on add calls, so the third add belongs to "upload-0002" even with other calls in
        // between. This holds as long as ours sends its adds in the order of g_clientIds.
        if (call.params.value("method") == kAddMethod
            && !store.Added(g_clientIds.value(added++), root.begin().value().toObject()))
            return false;
    }
    return added == kGoods;
}

const QString kReferenceConnection = QStringLiteral("bench-upload-reference");
std::unique_ptr<BareUploadStore> g_store;

void CloseReference()
{
    // The prepared queries must be gone before their connection is removed, or Qt warns that it is
    // still in use. On the first call there is neither a store nor a connection, and both lines do
    // nothing.
    g_store.reset();
    QSqlDatabase::removeDatabase(kReferenceConnection);
}

// The goods saved anew and the reference's statements prepared.
bool PrepareReference()
{
    // Comes first so that no statement of the last round is left on the database while the goods
    // are deleted and saved again, and so that the connection name is free.
    CloseReference();
    if (!SaveLocalGoods())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReferenceConnection);
    db.setDatabaseName(g_env->Db().PluginDir() + QStringLiteral("Ware.db"));
    g_store.reset(new BareUploadStore(db));
    // Opening comes before preparing, since a statement can't be prepared on a closed connection.
    // The local handle ends with this function, which lets CloseReference remove the connection
    // later.
    return db.open() && g_store->Prepare();
}

bool UploadReference()
{
    return ReplayCalls(*g_store) && Uploaded() == kGoods;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::WareRequestEnv env;
    if (!env.Start() || !database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables())
        return 1;
    test::WareRequestEnv::SetUser(0);
    g_env = &env;
    for (int i = 0; i < kGoods; ++i)
        g_clientIds << QStringLiteral("upload-%1").arg(i, 4, 10, QLatin1Char('0'));

    // Ours runs first in each turn: the reference replays what it sent.
    // Rounds of a quarter second, whose turns' ratios spread by half: 15 turns.
    TurnsBench::Add("UploadInTurns", {"Goods upload, 200 goods", 1.5, InTurns::ProcessCpu, 15, 1},
                    {&SaveGoodsAnew, &UploadOurs}, {&PrepareReference, &UploadReference});
    TurnsBench::RunAll(argc, argv);
    // Closes the connection while the application object still exists, rather than leaving the
    // store to static destruction after main.
    CloseReference();
    std::printf("%d requests for %d goods\n", g_calls.size(), kGoods);
    return BenchReport::ExitStatus();
}
