// A stock file of 30 000 records imported online against the fake gateway.
// Ours is WareImportBookCSVThread with the stock kind, its status texts and
// end delivered to a receiver without a dialog; the reference makes the same
// 30 000 signed ZekSkuStockUpdate calls one after the other in a plain loop,
// in a worker thread like the import's.
// Prints the time ratio: the loop's signals, log and event processing should
// cost at most a fifth of the exchanges.

#include "BenchReport.h"
#include "RatioReporter.h"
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

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Zentrova;
using namespace Zentrova::ware;

namespace {

const int kRecords = 30000;
const int kSkus = 10;
const qint64 kFirstSku = 5000001;
const char *const kOurs = "WareImportBookCSVThread";
const char *const kReference = "PlainStockUpdateLoop";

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

void ImportOurs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        g_env->Gateway().ClearCalls();
        WareImportBookCSVThread thread;
        thread.SetImportType(CSV_IMPORT_STOCK);
        QString error;
        if (!thread.SetFileName(g_file, error) || !thread.CheckHeader(error))
            state.SkipWithError("file refused");
        QObject receiver;
        QEventLoop loop;
        QObject::connect(&thread, &WareImportCSVThread::ImportWareStatusSignal, &receiver,
                         [](const QString &) { ++g_statusTexts; });
        QObject::connect(&thread, &WareImportCSVThread::ImportCSVStopSignal, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        thread.StartImport();
        loop.exec();
        thread.wait();
        state.PauseTiming();
        if (g_env->Gateway().Calls().size() != kRecords)
            state.SkipWithError("not every record was sent");
        state.ResumeTiming();
    }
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

void UpdateReference(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        g_env->Gateway().ClearCalls();
        bool sent = false;
        QScopedPointer<QThread> worker(QThread::create([&sent] { sent = SendPlainUpdates(); }));
        QEventLoop loop;
        QObject::connect(worker.data(), &QThread::finished, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        worker->start();
        loop.exec();
        state.PauseTiming();
        if (!sent || g_env->Gateway().Calls().size() != kRecords)
            state.SkipWithError("not every reference call arrived");
        state.ResumeTiming();
    }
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

    RatioReporter::RegisterOnceEach({{kOurs, &ImportOurs}, {kReference, &UpdateReference}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%d status texts delivered\n", g_statusTexts);
    reporter.PrintRatios(kOurs, kReference, "30 000 stock records updated online", "WareImportBookCSVThread", 1.2);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
