#pragma once

#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>
#include <QString>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

class QStandardItemModel;

// The reference of the table benches: the same rows as shown texts in a
// QStandardItemModel behind a QSortFilterProxyModel on a shown QTableView.
class TableBenchReference
{
public:
    using CellText = std::function<QString(int row, int column)>;

    TableBenchReference();
    ~TableBenchReference();

    // Filled apart and then handed to the proxy: filled behind a sorting
    // proxy, every item would sort the rows again.
    void Fill(int rows, int columns, const CellText &text);
    void Sort(int column);
    // Letter case aside, as the tables filter.
    void Filter(int column, const QString &text);

private:
    QStandardItemModel *m_items = nullptr;
    QSortFilterProxyModel m_proxy;
    QTableView m_view;
};

// Lets the events of a change run, the painting included.
void Settle();

using BenchPair = std::pair<void (*)(benchmark::State &), void (*)(benchmark::State &)>;
// Ours and the reference of each step as LoadOurs, LoadReference, SortOurs
// ..., three iterations each; the filters time their keys themselves.
void RegisterTableBenches(const BenchPair &load, const BenchPair &sort, const BenchPair &filter);

// Types the texts one after the other, each followed by Settle; the time of
// an iteration is that of a key, and slowest keeps each key's slowest time in
// seconds, slowestCpu the calling thread's CPU time of that key (on a busy
// machine the thread waits for a core much of the wall time).
void TimeKeystrokes(benchmark::State &state, const std::vector<QString> &keys, std::vector<double> &slowest,
                    const std::function<void(const QString &)> &type, std::vector<double> *slowestCpu = nullptr);
