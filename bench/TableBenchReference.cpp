/*
 * Provides the reference side of the table benches, a stock item model behind a sorting and
 * filtering proxy in a shown view, along with helpers both sides share. Fill swaps in new data,
 * then Sort and Filter act on it. Settle lets the view catch up with a change, and TimeKeystrokes
 * uses it so that each timed key includes the events it caused.
 */
#include "TableBenchReference.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <ctime>

TableBenchReference::TableBenchReference()
{
    m_view.setModel(&m_proxy);
    m_view.setSortingEnabled(true);
    m_view.resize(1200, 700);
    m_view.show();
}

TableBenchReference::~TableBenchReference()
{
    // View and proxy let go of their models before the items are deleted, so neither is left
    // attached to a model being destroyed.
    m_view.setModel(nullptr);
    m_proxy.setSourceModel(nullptr);
    delete m_items;
}

void TableBenchReference::Fill(int rows, int columns, const CellText &text)
{
    auto *items = new QStandardItemModel(rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            items->setItem(row, column, new QStandardItem(text(row, column)));
    }
    // The proxy moves to the new model before the old one is deleted.
    m_proxy.setSourceModel(items);
    delete m_items;
    m_items = items;
}

void TableBenchReference::Sort(int column)
{
    m_view.sortByColumn(column, Qt::AscendingOrder);
}

void TableBenchReference::Filter(int column, const QString &text)
{
    m_proxy.setFilterKeyColumn(column);
    m_proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The text is matched literally, so characters special to patterns have no effect.
    m_proxy.setFilterFixedString(text);
}

void Settle()
{
    QCoreApplication::processEvents();
}

void RegisterTableBenches(const BenchPair &load, const BenchPair &sort, const BenchPair &filter)
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("LoadOurs", load.first)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("LoadReference", load.second)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("SortOurs", sort.first)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("SortReference", sort.second)->Unit(ms)->Iterations(3);
    // The filter benches use manual time, so their functions have to set each iteration's time, as
    // TimeKeystrokes does.
    benchmark::RegisterBenchmark("FilterOurs", filter.first)->Unit(ms)->Iterations(3)->UseManualTime();
    benchmark::RegisterBenchmark("FilterReference", filter.second)->Unit(ms)->Iterations(3)->UseManualTime();
}

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

} // namespace

// Types the whole key sequence once per iteration and keeps, for each key, its slowest time over
// all iterations. The keys must not be empty, as the total is divided by their number.
void TimeKeystrokes(benchmark::State &state, const std::vector<QString> &keys, std::vector<double> &slowest,
                    const std::function<void(const QString &)> &type, std::vector<double> *slowestCpu)
{
    // Resizing keeps values already there, so a vector passed in again carries its maxima on.
    slowest.resize(keys.size());
    if (slowestCpu)
        slowestCpu->resize(keys.size());
    for (auto _ : state) {
        double total = 0;
        for (size_t key = 0; key < keys.size(); ++key) {
            QElapsedTimer timer;
            const double cpuStart = ThreadCpuSeconds();
            timer.start();
            type(keys[key]);
            Settle();
            const double seconds = timer.nsecsElapsed() / 1e9;
            total += seconds;
            // Has to compare before the maximum below is updated. The CPU time kept is that of the
            // slowest wall-clock round, not the highest CPU time seen: after rounds of 30 ms and
            // 20 ms it belongs to the first.
            if (slowest[key] < seconds && slowestCpu)
                (*slowestCpu)[key] = ThreadCpuSeconds() - cpuStart;
            slowest[key] = std::max(slowest[key], seconds);
        }
        // The iteration counts as the mean per key: 0.06 s over three keys is reported as 0.02 s.
        state.SetIterationTime(total / double(keys.size()));
    }
}
