// Writes 10 000 orders of one to three items (20 000 rows) into a workbook
// with OrderExcelWriter, order-level cells merged over each block; as the
// reference python3-xlwt writes the same cells and merges. Then the whole
// export run without widgets over the same orders in a real order database
// (load, write, save, pack with a password) against the xlwt run followed by
// the 7z program packing its workbook with the same settings. Prints how the
// times of each pair compare.

#include "BenchReport.h"
#include "ExportOrders.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/Database/TradeInterface.h"
#include "TradePlugin/export/OrderExportRun.h"
#include "TurnsBench.h"
#include "trade/TradeDbEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kOrders = 10000;

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

ExportOrderList &Orders()
{
    static ExportOrderList orders = MakeExportOrders(kOrders);
    return orders;
}

bool Ours()
{
    return WriteExportWorkbook(Dir().filePath(QStringLiteral("ours.xls")), Orders());
}

// The same cells and merges through python3-xlwt.
const char kReference[] = R"(
import sys, datetime, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sheet1')
book.add_sheet('Sheet2'); book.add_sheet('Sheet3')
for c, t in enumerate(['订单号','商品信息','订购数量','下单时间','岚港价','订单金额','客户姓名','收货人地址','手机号码','运单号']):
    sheet.write(0, c, t)
r = 1
start = datetime.datetime(2026, 1, 1, 8, 0)
for i in range(10000):
    n = i % 3 + 1
    order = [(0, str(100000000 + i)), (3, (start + datetime.timedelta(seconds=i)).strftime('%Y-%m-%d %H:%M:%S')),
             (5, (1000 + i) / 100.0), (6, '客户%d' % (i % 500)), (7, '岚城区第%d街道%d号' % (i % 97, i)),
             (8, '1380000%04d' % (i % 10000)), (9, 'YT%d' % i)]
    for c, v in order:
        sheet.write_merge(r, r + n - 1, c, c, v)
    for j in range(n):
        sheet.write(r + j, 1, '商品名称%d 规格%d' % (i % 800, j))
        sheet.write(r + j, 2, j + 1)
        sheet.write(r + j, 4, (999 + j) / 100.0)
    r += n
book.save(sys.argv[1])
)";

bool WriteWithXlwt()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kReference), Dir().filePath(QStringLiteral("ref.xls"))});
    return python.waitForFinished(600000) && python.exitCode() == 0;
}

// The orders in the order database, in one transaction, as the fixture does.
bool StoreOrders()
{
    Zentrova::database::TradeDatabaseMgr *manager = Zentrova::database::TradeDatabaseMgr::Instance();
    QSqlDatabase db;
    if (!manager->InitTables() || !Zentrova::database::TradeDbConnection::Open(db) || !db.transaction())
        return false;
    for (const auto &order : Orders()) {
        bool existed = false;
        if (!manager->GetTradeDb()->SaveOrder(order.get(), existed, false))
            return false;
    }
    return db.commit();
}

// A run that ends otherwise says why on the error stream.
bool OursRun(const QList<qint64> &ids)
{
    using Zentrova::trade::OrderExportRun;
    OrderExportRun run(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb().data());
    if (!run.Begin(ExportBenchColumns(), ids, Dir().filePath(QStringLiteral("run.zip"))))
        return false;
    while (run.WriteNext()) {
    }
    const OrderExportRun::Outcome outcome = run.Finish();
    if (outcome == OrderExportRun::Done && run.Written() == kOrders)
        return true;
    std::fprintf(stderr, "bench_OrderExcelWriter: %s\n", qPrintable(run.FinalText(outcome)));
    return false;
}

// 7z takes the password from its standard input, as our client hands it.
bool ReferenceRun()
{
    QFile::remove(Dir().filePath(QStringLiteral("ref.7z")));
    if (!WriteWithXlwt())
        return false;
    QProcess packer;
    packer.start(QStringLiteral("7z"),
                 {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=9"), QStringLiteral("-ms=off"),
                  QStringLiteral("-p"), Dir().filePath(QStringLiteral("ref.7z")),
                  Dir().filePath(QStringLiteral("ref.xls"))});
    const bool started = packer.waitForStarted() && packer.write("004321\n") > 0;
    packer.closeWriteChannel();
    return started && packer.waitForFinished(600000) && packer.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Zentrova::test::TradeDbEnv env;
    if (!env.IsValid() || !StoreOrders())
        return 1;
    QList<qint64> ids;
    for (const auto &order : Orders())
        ids << order->GetOrderId();
    // The reference's work is done by other programs, which the process's
    // CPU clock does not see: both sides on the wall clock.
    TurnsBench::Add("WorkbookInTurns",
                    {"Order workbook, 10 000 orders, 20 000 rows", 0.2, InTurns::WallClock, 4, 1, false}, &Ours,
                    &WriteWithXlwt);
    TurnsBench::Add(
        "ExportRunInTurns",
        {"Order export run, the same orders loaded, written, packed", 0.6, InTurns::WallClock, 4, 1, false},
        [&ids] { return OursRun(ids); }, &ReferenceRun);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
