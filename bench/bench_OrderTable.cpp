// The order list over 100 000 orders of the orders fixture, against the same
// rows as shown texts in a QStandardItemModel behind a QSortFilterProxyModel
// on a shown QTableView: the list of the tab "  全部订单  " read into the
// table, sorting by 订单金额 and then by 下单时间, and typing a consignee's
// name into the filter of 客户姓名 key by key.

#include "BenchReport.h"
#include "RatioReporter.h"
#include "TableBenchReference.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeListLoader.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/OrdersFixture.h"
#include "support/SettingsFixture.h"
#include "support/UserConfigFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace Zentrova::trade;

namespace {

const int kOrders = 100000;
// The final empty text clears the filter, so each pass over the keys begins with the full list.
const std::vector<QString> kKeystrokes = {QStringLiteral("张"), QStringLiteral("张三"), QStringLiteral("张三1"),
                                          QStringLiteral("张三12"), QString()};

// Made by ShowTables before the benches run. A benchmark function receives only its State, so the
// tables are reached through these.
TradeTableModel *g_model = nullptr;
TradeTableView *g_view = nullptr;
TradeListLoader *g_loader = nullptr;
TableBenchReference *g_reference = nullptr;
// Per keystroke, the slowest of the runs.
std::vector<double> g_oursKeys;
// Same index as kKeystrokes: seconds of CPU time of the GUI thread, which PrintRatios shows next
// to the times in g_oursKeys.
std::vector<double> g_oursKeysCpu;
std::vector<double> g_referenceKeys;

QList<ORDER_LIST_STRUCT> QueryOrders()
{
    QList<ORDER_LIST_STRUCT> rows;
    Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(OrderListQuery::NewestFirst(), rows);
    return rows;
}

// Takes the texts from our own model's CellTexts, so both tables show the same strings; g_model
// has to exist, though it needn't hold the rows.
void FillItems(const QList<ORDER_LIST_STRUCT> &rows)
{
    const TradeCellText &texts = g_model->CellTexts();
    g_reference->Fill(rows.size(), kOrderColumnCount,
                      [&](int row, int column) { return texts.Text(rows.at(row), column); });
}

// Load reports its end through Finished, so each pass waits in a loop of its own, connected
// beforehand. The connection ends with the loop, so those of earlier passes don't add up.
void LoadOurs(benchmark::State &state)
{
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(g_loader, &TradeListLoader::Finished, &loop, &QEventLoop::quit);
        g_loader->Load(OrderListQuery::NewestFirst());
        loop.exec();
        Settle();
    }
}

void LoadReference(benchmark::State &state)
{
    for (auto _ : state) {
        FillItems(QueryOrders());
        Settle();
    }
}

// Each sort is settled before the next, so that work it leaves pending is not merged with the
// second's. Ending on 下单时间 gives every pass after the first the same starting order.
void SortOurs(benchmark::State &state)
{
    for (auto _ : state) {
        g_model->SortByColumn(kColumnTotalPrice, true);
        g_view->OnFilterChanged();
        Settle();
        g_model->SortByColumn(kColumnStartTime, true);
        g_view->OnFilterChanged();
        Settle();
    }
}

void SortReference(benchmark::State &state)
{
    for (auto _ : state) {
        g_reference->Sort(kColumnTotalPrice);
        Settle();
        g_reference->Sort(kColumnStartTime);
        Settle();
    }
}

void FilterOurs(benchmark::State &state)
{
    // Typing into the header's own edit takes the path of a user's input instead of calling the
    // view directly.
    QLineEdit *edit = g_view->Header()->FilterEdits().value(kColumnFullname);
    TimeKeystrokes(
        state, kKeystrokes, g_oursKeys, [edit](const QString &text) { edit->setText(text); }, &g_oursKeysCpu);
}

void FilterReference(benchmark::State &state)
{
    TimeKeystrokes(state, kKeystrokes, g_referenceKeys,
                   [](const QString &text) { g_reference->Filter(kColumnFullname, text); });
}

void ShowTables()
{
    g_model = new TradeTableModel;
    g_loader = new TradeListLoader(g_model);
    g_view = new TradeTableView;
    g_view->resize(1200, 700);
    g_view->SetTradeModel(g_model);
    g_view->show();
    g_reference = new TableBenchReference;
    Settle();
}

void PrintRatios(const RatioReporter &reporter)
{
    reporter.PrintRatios("LoadOurs", "LoadReference", "List of 全部订单 into the table", "100 000 orders", 1.0);
    reporter.PrintRatios("SortOurs", "SortReference", "Sort by 订单金额, then 下单时间", "100 000 orders", 1.0);
    // The key times are filled only when the filter benches ran; if a benchmark filter on the
    // command line leaves them out, the lists are empty and nothing is printed here.
    for (size_t key = 0; key < kKeystrokes.size() && key < g_oursKeys.size() && key < g_referenceKeys.size(); ++key) {
        const double ours = g_oursKeys[key];
        const double reference = g_referenceKeys[key];
        std::printf("Filter key \"%s\": ours %.1f ms (GUI thread CPU %.1f ms), reference %.1f ms\n",
                    qPrintable(kKeystrokes[key]), ours * 1000, g_oursKeysCpu[key] * 1000, reference * 1000);
        const std::string what = "Filter key \"" + kKeystrokes[key].toStdString() + "\"";
        // Times are in seconds, hence the factor 1000. With 0.02 s against 0.1 s it shows 20 ms
        // and 100 ms and hands on a ratio of 0.2, against the bound of 0.5.
        BenchReport::Ratio(what, BenchReport::Times(ours * 1000, reference * 1000), ours / reference, 0.5);
        BenchReport::Bound(what + ", ours", ours * 1000, "ms", 100);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; a
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zentrova::test::SettingsFixture settings;
    Zentrova::test::FakeNetworkEnvironment network;
    if (!settings.IsValid() || !Zentrova::test::InitUserConfig(QStringLiteral("bench-user")) || !network.Start()
        || !Zentrova::test::OrdersFixture::Write(kOrders))
        return 1;
    network.ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    ShowTables();
    // Both tables get their rows before any bench, so that sorting and filtering have data even if
    // the load benches are not selected.
    g_model->SetOrders(QueryOrders());
    FillItems(QueryOrders());
    // The usage report of a filter pass makes its request object on first use.
    g_view->OnFilterChanged();
    RegisterTableBenches({LoadOurs, LoadReference}, {SortOurs, SortReference}, {FilterOurs, FilterReference});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
