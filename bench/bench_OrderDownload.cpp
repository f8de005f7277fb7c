// One cycle of the order download of 2 000 waiting orders from the fake order
// service into a fresh order database: increment pages of 40, then per order
// the order, its print data and three SKUs (twelve in all, each asked once),
// SaveOrder per order. The reference makes the same exchanges one at a time
// through a bare SyncHttpRequest with the same signing, reads them with
// QJsonDocument and writes the same rows with prepared INSERTs, one
// transaction per order. Prints the time ratio and orders per second.

#include "BareInserts.h"
#include "BenchReport.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/download/DownloadAllOrderThread.h"
#include "TradePlugin/download/DownloadOrderThread.h"
#include "TradePlugin/download/DownloadWindow.h"
#include "TradePlugin/request/ZekOrderDownload.h"
#include "TradePlugin/request/ZekOrderPrintDataGet.h"
#include "TradePlugin/request/ZekRequestBase.h"
#include "TradePlugin/request/ZekWareSkuGet.h"
#include "TurnsBench.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/network/request/JsonObjectText.h"
#include "support/FakeOpenPlatformGateway.h"
#include "support/FakeServiceServer.h"
#include "trade/TradeRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace Zentrova;

namespace {

const int kOrders = 2000;
const qint64 kFirstOrder = 86000001;
const int kTimeOutMs = 60000;
const int kTurns = 9;

// Points at the environment on main's stack and is set there before the benches run; FreshTradeDb
// reaches the two fakes and the database through it.
test::TradeRequestEnv *g_env = nullptr;

// A fresh order database for the next run.
bool FreshTradeDb()
{
    g_env->Gateway().ClearCallsAndRequests();
    g_env->ServiceServer().ClearCallsAndRequests();
    // The new user comes before InitTables, which then makes the tables in that user's database;
    // the other way round they would belong to the user of the previous run.
    g_env->Db().UseNewUser();
    return database::TradeDatabaseMgr::Instance()->InitTables();
}

// Runs one automatic cycle and waits for it in a local event loop. It succeeds only when the state
// the cycle ends with is exactly 下载2000个订单, so a run that loses an order fails instead of looking
// fast.
bool DownloadOurs()
{
    trade::DownloadOrderThread cycle;
    QEventLoop loop;
    // Connected before Start so that no status is missed. With the loop as context object, a
    // status emitted in another thread is queued to this one and handled once loop.exec runs.
    QObject::connect(&cycle, &trade::DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal, &loop,
                     [&loop](const QString &status) {
                         // Statuses of work under way start with 正在; one that comes without it, a
                         // failure included, ends the wait, and the comparison below tells success
                         // from failure.
                         if (!status.startsWith(QStringLiteral("正在")))
                             loop.quit();
                     });
    cycle.Start(trade::DownloadWindow::KeptStart(1));
    loop.exec();
    const QString done = cycle.GetState();
    cycle.Stop();
    return done == QStringLiteral("下载%1个订单").arg(kOrders);
}

// The manual download of the same orders by their ids.
bool DownloadOursByIds()
{
    trade::DOWNLOAD_ORDER_PARAM param;
    for (int i = 0; i < kOrders; ++i)
        param.ids << kFirstOrder + i;
    trade::DownloadAllOrderThread download;
    QString last;
    QEventLoop loop;
    // Each message replaces the one before, and the one standing when DownloadStopSignal ends the
    // loop is compared; the summary therefore has to be sent before that signal.
    QObject::connect(&download, &trade::DownloadAllOrderThread::DownloadOrderStatusMessageSignal, &loop,
                     [&last](const QString &status) { last = status; });
    QObject::connect(&download, &trade::DownloadAllOrderThread::DownloadStopSignal, &loop, &QEventLoop::quit);
    download.SetDownloadParams(param);
    download.Start();
    loop.exec();
    // A single arg call replaces all three %1, so 2000 must appear as requested, finished and
    // successful, next to a fixed count of 0 failures.
    return last
           == QStringLiteral("已完成订单下载，本次共需下载%1个订单，已完成%1个，其中成功%1个，失败0个！").arg(kOrders);
}

// The reference: the same signed bodies, one exchange at a time.
class BareDownload
{
public:
    // m_rows gets the same connection as m_db: a copied QSqlDatabase refers to one connection, so
    // the transaction that Order opens on m_db also covers the inserts.
    explicit BareDownload(QSqlDatabase db)
        : m_db(db)
        , m_rows(db)
    {
    }

    bool Prepare()
    {
        return m_rows.Prepare(QStringLiteral("order_data")) && m_rows.Prepare(QStringLiteral("order_item"))
               && m_rows.Prepare(QStringLiteral("coupon_detail"));
    }

    bool Run()
    {
        QList<qint64> ids;
        IncrementPage search;
        // Starting at -1 makes the loop ask for at least one page, as no list has that size. With
        // 2000 orders in pages of 40 it ends after page 50, when the ids gathered equal
        // order_total.
        int total = -1;
        while (ids.size() != total) {
            ++search.page;
            const QJsonObject page = Answer(search, "order_search_response").value("order_search").toObject();
            total = page.value(QStringLiteral("order_total")).toInt();
            // Going through QVariant reads the id whether the JSON holds it as a number or as a
            // string.
            for (const QJsonValue &entry : page.value(QStringLiteral("order_info_list")).toArray())
                ids << entry.toObject().value(QStringLiteral("order_id")).toVariant().toLongLong();
        }
        for (const qint64 id : ids) {
            if (!Order(id))
                return false;
        }
        return true;
    }

private:
    // A page of the full increment search, signed as the order requests are.
    struct IncrementPage : public trade::ZekRequestBase
    {
        int page = 0;
        QByteArray GetMethod() const override { return QByteArrayLiteral("zentrova.incr.order.get"); }
        QString GetServerUrl() const override { return network::config::NetworkConfig::Instance()->GetServerUrl(); }
        QByteArray GetVersion() const override { return QByteArrayLiteral("1.0"); }
        QByteArray GetParamJson() const override
        {
            return network::request::JsonObjectText()
                .Add(QStringLiteral("optional_fields"), "order_id")
                .Add(QStringLiteral("end_time"), QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"))
                .Add(QStringLiteral("page"), QString::number(page))
                .Add(QStringLiteral("page_size"), "40")
                .Add(QStringLiteral("order_state"), "WAIT_SELLER_STOCK_OUT")
                .Add(QStringLiteral("start_time"), "2000-01-01 00:00:00")
                .Add(QStringLiteral("venderId"), "7002")
                .Add(QStringLiteral("flag"), 1)
                .Utf8();
        }
    };

    bool Order(qint64 orderId)
    {
        m_download.SetOrderId(orderId);
        m_printData.SetOrderId(orderId);
        QJsonObject order =
            Answer(m_download, "order_get_response").value("order").toObject().value("orderInfo").toObject();
        const QJsonObject print = Answer(m_printData, "order_printdata_response").value("order_printdata").toObject();
        if (order.isEmpty() || !m_db.transaction())
            return false;
        // insert replaces a key that is already there, so print data wins over the order's own
        // value, and the consignee fields taken up next win over both.
        for (auto it = print.constBegin(); it != print.constEnd(); ++it)
            order.insert(it.key(), it.value());
        const QJsonObject consignee = order.value(QStringLiteral("consignee_info")).toObject();
        for (auto it = consignee.constBegin(); it != consignee.constEnd(); ++it)
            order.insert(it.key(), it.value());
        // After one failed insert the && skips the remaining ones, and the commit at the end is
        // reached only if all of them succeeded.
        bool written = Insert(QStringLiteral("order_data"), order, orderId);
        for (const QJsonValue &line : order.value(QStringLiteral("item_info_list")).toArray()) {
            QJsonObject item = line.toObject();
            item.insert(QStringLiteral("attributes"),
                        Attributes(item.value(QStringLiteral("sku_id")).toString().toLongLong()));
            written = written && Insert(QStringLiteral("order_item"), item, orderId);
        }
        for (const QJsonValue &coupon : order.value(QStringLiteral("coupon_detail_list")).toArray())
            written = written && Insert(QStringLiteral("coupon_detail"), coupon.toObject(), orderId);
        return written && m_db.commit();
    }

    // Answers from the cache where it can: 2000 orders of three items make 6000 calls but only
    // twelve requests. An empty text is kept too and not asked for again.
    QString Attributes(qint64 skuId)
    {
        const auto known = m_attributes.constFind(skuId);
        if (known != m_attributes.constEnd())
            return known.value();
        m_sku.SetSkuId(skuId);
        const QString text =
            Answer(m_sku, "ware_sku_get_response").value("sku").toObject().value("attributes").toString();
        m_attributes.insert(skuId, text);
        return text;
    }

    // Sends one signed request and waits for the reply, then returns the object under the given
    // outer key. A body that isn't JSON or lacks the key gives an empty object, which callers
    // notice only by missing values.
    QJsonObject Answer(network::request::ZekRequestImpl &request, const char *name)
    {
        const network::http::HTTP_RETURN_RESULT reply =
            m_exchange.Post(request.GetServerUrl(), request.BuildPostBody(), kTimeOutMs, true);
        return QJsonDocument::fromJson(reply.body).object().value(QLatin1String(name)).toObject();
    }

    bool Insert(const QString &table, const QJsonObject &values, qint64 orderId)
    {
        return m_rows.Insert(table, values, QStringLiteral("order_id"), orderId);
    }

    QSqlDatabase m_db;
    network::http::SyncHttpRequest m_exchange;
    trade::ZekOrderDownload m_download;
    trade::ZekOrderPrintDataGet m_printData;
    trade::ZekWareSkuGet m_sku;
    // Lives as long as this object, and PrepareReference makes a new one per turn, so each
    // reference run starts with an empty cache.
    QHash<qint64, QString> m_attributes;
    BareInserts m_rows;
};

std::unique_ptr<BareDownload> g_bare;

// A fresh database and the reference's statements prepared on it.
bool PrepareReference()
{
    // The old object goes first, and with it its prepared statements and its hold on the
    // connection, before FreshTradeDb changes to another user's database.
    g_bare.reset();
    if (!FreshTradeDb())
        return false;
    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    g_bare.reset(new BareDownload(db));
    return g_bare->Prepare();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TradeRequestEnv env;
    if (!env.Start())
        return 1;
    g_env = &env;
    env.Orders().AddWaitingOrders(kOrders, kFirstOrder);

    // Rounds of seconds: no warming round in each block. An odd count of
    // turns makes the median one turn's ratio.
    const InTurns::Side reference(&PrepareReference, [] { return g_bare->Run(); });
    TurnsBench::Add("AutomaticInTurns",
                    {"Order download, 2000 orders (automatic)", 1.3, InTurns::ProcessCpu, kTurns, 1, false},
                    {&FreshTradeDb, &DownloadOurs}, reference);
    TurnsBench::Add("ByIdsInTurns", {"Order download by ids, 2000 orders", 1.3, InTurns::ProcessCpu, kTurns, 1, false},
                    {&FreshTradeDb, &DownloadOursByIds}, reference);
    TurnsBench::RunAll(argc, argv);
    // Released here rather than at static destruction, so that its statements and connection go
    // while the application object and the environment still exist.
    g_bare.reset();
    return BenchReport::ExitStatus();
}
