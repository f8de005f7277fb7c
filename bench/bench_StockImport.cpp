// A stock file of 2 000 records imported online against the fake gateway.
// Ours is WareImportBookCSVThread with the stock kind, its status texts and
// end delivered to a receiver without a dialog; the reference makes the same
// 2 000 signed ZekSkuStockUpdate calls one after the other in a plain loop,
// in a worker thread like the import's.
// Prints the time ratio: the loop's signals, log and event processing should
// cost at most a fifth of the exchanges.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/request/ZekSkuStockUpdate.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/Gb18030Text.h"
#include "ware/WareRequestEnv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace Zentrova;
using namespace Zentrova::ware;

namespace {

const int kRecords = 2000;
const int kSkus = 10;
const qint64 kFirstSku = 5000001;

test::WareRequestEnv *g_env = nullptr;
QString g_file;
int g_statusTexts = 0;

qint64 SkuOf(int record)
{
    return kFirstSku + record % kSkus;
}

bool WriteStockFile(const QString &path)
{
    QString text = QStringLiteral("SKU编号,库存\r\n");
    for (int i = 0; i < kRecords; ++i)
        text += QStringLiteral("%1,%2\r\n").arg(SkuOf(i)).arg(i);
    return test::WriteGb18030(path, text);
}

bool ClearCalls()
{
    g_env->Gateway().ClearCallsAndRequests();
    return true;
}

// The file's opening and header check count as part of the import.
bool ImportOurs()
{
    WareImportBookCSVThread thread;
    thread.SetImportType(CSV_IMPORT_STOCK);
    QString error;
    if (!thread.SetFileName(g_file, error) || !thread.CheckHeader(error))
        return false;
    QObject receiver;
    QEventLoop loop;
    QObject::connect(&thread, &WareImportCSVThread::ImportWareStatusSignal, &receiver,
                     [](const QString &) { ++g_statusTexts; });
    QObject::connect(&thread, &WareImportCSVThread::ImportCSVStopSignal, &loop, &QEventLoop::quit);
    thread.StartImport();
    loop.exec();
    thread.wait();
    return g_env->Gateway().Calls().size() == kRecords;
}

// The plain loop, in a worker thread as the import's is, so that both sides
// pay the same for their exchanges crossing to the server's thread.
bool SendPlainUpdates()
{
    network::http::SyncHttpRequest exchange;
    for (int i = 0; i < kRecords; ++i) {
        request::ZekSkuStockUpdate update;
        update.skuId = SkuOf(i);
        update.quantity = i;
        if (!update.StartSyncRequest(180000, exchange))
            return false;
    }
    return true;
}

bool UpdateReference()
{
    bool sent = false;
    QScopedPointer<QThread> worker(QThread::create([&sent] { sent = SendPlainUpdates(); }));
    QEventLoop loop;
    QObject::connect(worker.data(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    return sent && g_env->Gateway().Calls().size() == kRecords;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::WareRequestEnv env;
    QTemporaryDir files;
    if (!env.Start() || !files.isValid())
        return 1;
    test::WareRequestEnv::SetUser(0);
    g_env = &env;
    test::FakeMarketplace::Ware ware;
    for (int k = 0; k < kSkus; ++k) {
        test::FakeMarketplace::Sku sku;
        sku.skuId = kFirstSku + k;
        ware.skus << sku;
    }
    env.Market().AddWare(ware);
    g_file = files.filePath(QStringLiteral("stock.csv"));
    if (!WriteStockFile(g_file))
        return 1;

    // The CPU time of the same exchanges moves by half from one minute to the
    // next on a shared machine: rounds of seconds in many turns let both sides
    // meet the same load, and an odd count makes the median one turn's ratio.
    // No warming round in each block.
    TurnsBench::Add(
        "StockInTurns",
        {"2 000 stock records updated online, WareImportBookCSVThread", 1.2, InTurns::ProcessCpu, 31, 1, false},
        {&ClearCalls, &ImportOurs}, {&ClearCalls, &UpdateReference});
    TurnsBench::RunAll(argc, argv);
    std::printf("%d status texts delivered\n", g_statusTexts);
    return BenchReport::ExitStatus();
}
