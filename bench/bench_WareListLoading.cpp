// The goods window over 100 000 goods of the goods fixture, shown offscreen:
// opening it (the local store, 7 692 goods, is listed first) and switching
// the class tree to the goods online for sale, 61 539 goods. A 5 ms timer
// runs throughout; the longest time between two of its ticks is how long
// the window did not answer. On a busy machine much of that is the GUI
// thread waiting for a core, so the longest stretch of its own CPU time
// between two ticks, what an idle machine would show, is given beside it.
// Also when the first rows were in the table and when the list was complete.

#include "BenchReport.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/table/WareListLoader.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/window/WareMainWidget.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PinLocalTimeZone.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/GoodsFixture.h"
#include "ware/WareRequestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace Zentrova;
using namespace Zentrova::ware;

namespace {

const int kGoods = 100000;
const int kForSaleGoods = 61539;
const double kLongestGapGoalMs = 50;
const double kFirstRowsGoalMs = 150;

// The worst of all rounds of one measure.
struct Worst
{
    double gapMs = 0;
    double cpuGapMs = 0;
    double firstRowsMs = 0;
    double completeMs = 0;
    double builtMs = 0;
    int rows = 0;
};

Worst g_open;
Worst g_switch;

// Runs start inside the event loop and returns once the window's list is
// complete; the ticks of a 5 ms timer measure the gaps in between.
class Watch
{
public:
    explicit Watch(WareMainWidget *window)
        : m_loader(window->findChild<WareListLoader *>())
        , m_model(window->findChild<WareTableViewModel *>())
    {
    }

    void Run(const std::function<void()> &start, Worst &worst)
    {
        QEventLoop loop;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [this] { Tick(); });
        QObject::connect(m_loader, &WareListLoader::Finished, &loop, &QEventLoop::quit);
        const QMetaObject::Connection first =
            QObject::connect(m_model, &QAbstractItemModel::rowsInserted, [this] { FirstRows(); });
        m_firstRows = -1;
        m_longest = 0;
        m_longestCpu = 0;
        m_clock.start();
        m_last = 0;
        m_lastCpu = ThreadCpuNs();
        ticks.start();
        QTimer::singleShot(0, [&] {
            m_clock.restart();
            m_last = 0;
            m_lastCpu = ThreadCpuNs();
            start();
        });
        loop.exec();
        Tick();
        QObject::disconnect(first);
        worst.gapMs = std::max(worst.gapMs, m_longest / 1e6);
        worst.cpuGapMs = std::max(worst.cpuGapMs, m_longestCpu / 1e6);
        worst.firstRowsMs = std::max(worst.firstRowsMs, m_firstRows / 1e6);
        worst.completeMs = std::max(worst.completeMs, m_clock.nsecsElapsed() / 1e6);
        worst.rows = m_model->rowCount();
    }

private:
    static qint64 ThreadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 cpu = ThreadCpuNs();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_lastCpu = cpu;
    }

    void FirstRows()
    {
        if (m_firstRows < 0)
            m_firstRows = m_clock.nsecsElapsed();
    }

    WareListLoader *m_loader;
    WareTableViewModel *m_model;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
    qint64 m_firstRows = -1;
};

std::unique_ptr<WareMainWidget> OpenWindow(Worst &worst)
{
    QElapsedTimer built;
    built.start();
    std::unique_ptr<WareMainWidget> window(new WareMainWidget);
    window->resize(1400, 900);
    window->show();
    worst.builtMs = std::max(worst.builtMs, built.nsecsElapsed() / 1e6);
    // The first list starts from the event loop, as the window's first turn.
    Watch(window.get()).Run([] {}, worst);
    return window;
}

void OpenWindowBench(benchmark::State &state)
{
    for (auto _ : state)
        OpenWindow(g_open);
    state.counters["rows"] = g_open.rows;
}

void SwitchClassBench(benchmark::State &state)
{
    std::unique_ptr<WareMainWidget> window = OpenWindow(g_open);
    WareClassification *tree = window->findChild<WareClassification *>(QStringLiteral("m_wareTree"));
    Watch watch(window.get());
    for (auto _ : state) {
        watch.Run([tree] { tree->SelectClass(WARE_CLASS_FORSALE); }, g_switch);
        state.PauseTiming();
        Worst back;
        watch.Run([tree] { tree->SelectClass(WARE_CLASS_LOCAL); }, back);
        state.ResumeTiming();
    }
    state.counters["rows"] = g_switch.rows;
}

void PrintGoals(const char *what, const Worst &worst)
{
    std::printf("%s: longest time without an answer %.1f ms (goal at most %.0f ms; of the GUI thread's own CPU "
                "%.1f ms), first rows in the table after %.1f ms (goal under %.0f ms), list of %d goods complete "
                "after %.0f ms\n",
                what, worst.gapMs, kLongestGapGoalMs, worst.cpuGapMs, worst.firstRowsMs, kFirstRowsGoalMs, worst.rows,
                worst.completeMs);
    BenchReport::Bound(std::string(what) + ", longest stall", worst.gapMs, "ms", kLongestGapGoalMs);
    BenchReport::Bound(std::string(what) + ", first rows", worst.firstRowsMs, "ms", kFirstRowsGoalMs);
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell does at its start.
    utils::PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    entity::RegisterWareMetaTypes();
    test::WareRequestEnv env;
    if (!env.Start() || !ware::database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables())
        return 1;
    test::SeedSampleShop(env.Market());
    if (!test::GoodsFixture::Write(kGoods))
        return 1;
    CatsLoader::Instance()->ReloadSellerCats();
    test::WareRequestEnv::SetUser(0);
    // Updated today: the window does not start a category update of its own.
    if (!CategorySync::WriteCategoryUpdateTime(
            utils::HubnestHelp::Instance()->GetServerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))))
        return 1;

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("OpenWindow100000", OpenWindowBench)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("SwitchClass61539", SwitchClassBench)->Unit(ms)->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("opening the goods window over %d goods: window built in %.0f ms, then\n", kGoods, g_open.builtMs);
    PrintGoals("  its first list (local store)", g_open);
    PrintGoals(qPrintable(QStringLiteral("switching to the %1 goods for sale").arg(kForSaleGoods)), g_switch);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
