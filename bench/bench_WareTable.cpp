// The goods table over 100 000 goods of the goods fixture, against the same
// rows as shown texts in a QStandardItemModel behind a QSortFilterProxyModel
// on a shown QTableView: loading the goods list, sorting by title and then by
// 岚港价, and filtering the item numbers key by key.

#include "BenchReport.h"
#include "RatioReporter.h"
#include "TableBenchReference.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Zentrova::ware;

namespace {

const int kGoods = 100000;
const QString kGoodsListQuery = QStringLiteral(
    "SELECT client_id, ware_id, cid, title, ware_status, item_num, cost_price, market_price, qx_price, stock_num,"
    " modified, min_qxprice, max_qxprice, template_name, shop_categorys, is_wareinfo_complete, ad_content,"
    " upload_status, error_msg From ware_data ");
// Each entry is the whole text of the filter field after a key, not the key alone, because setting
// the text replaces what stood there.
const std::vector<QString> kKeystrokes = {"i", "it", "ite", "item", "item-", "item-1", ""};

WareTableViewModel *g_model = nullptr;
WareTableView *g_view = nullptr;
TableBenchReference *g_reference = nullptr;
// Seconds per keystroke, as TimeKeystrokes notes them; the readers multiply by 1000, so 0.04 is
// given as 40 ms.
std::vector<double> g_oursKeys;
std::vector<double> g_referenceKeys;

QList<WARE_LIST_STRUCT> QueryGoods()
{
    QList<WARE_LIST_STRUCT> rows;
    database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(kGoodsListQuery, rows, {});
    return rows;
}

// The check column holds no text.
void FillItems(const QList<WARE_LIST_STRUCT> &rows)
{
    const WareCellText texts;
    g_reference->Fill(rows.size(), kWareColumnCount, [&](int row, int column) {
        return column == kColumnCheck ? QString() : texts.Text(rows.at(row), column);
    });
}

void LoadOurs(benchmark::State &state)
{
    // The query is inside the timed loop, as in LoadReference, so the ratio compares whole loads
    // and not the filling of the models alone.
    for (auto _ : state) {
        g_model->SetWares(QueryGoods());
        Settle();
    }
}

void LoadReference(benchmark::State &state)
{
    for (auto _ : state) {
        FillItems(QueryGoods());
        Settle();
    }
}

void SortOurs(benchmark::State &state)
{
    // Title and price take turns, so from the second sort on each one finds the rows in the other
    // column's order and has real work to do.
    for (auto _ : state) {
        g_view->SetSortColumn(kColumnTitle, true);
        Settle();
        g_view->SetSortColumn(kColumnQxPrice, true);
        Settle();
    }
}

void SortReference(benchmark::State &state)
{
    for (auto _ : state) {
        g_reference->Sort(kColumnTitle);
        Settle();
        g_reference->Sort(kColumnQxPrice);
        Settle();
    }
}

void FilterOurs(benchmark::State &state)
{
    // The cast is unchecked, so the view has to keep a WareHeaderView as its horizontal header,
    // and FilterEdits needs an entry for the item numbers. setText emits textChanged but not
    // textEdited; a filter connected only to the latter would not run here.
    QLineEdit *edit = static_cast<WareHeaderView *>(g_view->horizontalHeader())->FilterEdits().value(kColumnItemNum);
    TimeKeystrokes(state, kKeystrokes, g_oursKeys, [edit](const QString &text) { edit->setText(text); });
    state.counters["slowest_ms"] = *std::max_element(g_oursKeys.begin(), g_oursKeys.end()) * 1000;
}

void FilterReference(benchmark::State &state)
{
    TimeKeystrokes(state, kKeystrokes, g_referenceKeys,
                   [](const QString &text) { g_reference->Filter(kColumnItemNum, text); });
}

// Has to run before the benchmark functions, which reach both tables only through the globals set
// here.
void ShowTables()
{
    g_model = new WareTableViewModel;
    g_view = new WareTableView;
    g_view->resize(1200, 700);
    g_view->SetWareModel(g_model);
    g_view->show();
    g_reference = new TableBenchReference;
    Settle();
}

void PrintRatios(const RatioReporter &reporter)
{
    const std::pair<const char *, double> targets[] = {{"Load", 1.0}, {"Sort", 1.0}, {"Filter", 0.5}};
    // The names are joined from the pair's stem, "Load" giving "LoadOurs" and "LoadReference", and
    // must match those RegisterTableBenches registers.
    for (const auto &target : targets) {
        const std::string name = target.first;
        reporter.PrintRatios(name + "Ours", name + "Reference", target.first, "100 000 goods", target.second);
    }
    // Stays empty when a benchmark filter on the command line leaves FilterOurs out; max_element
    // would then return end(), which must not be dereferenced.
    if (!g_oursKeys.empty())
        BenchReport::Bound("Slowest filter keystroke of ours", *std::max_element(g_oursKeys.begin(), g_oursKeys.end()) * 1000,
                           "ms", 100);
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform while it is constructed, so the variable is set first; a
    // value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zentrova::test::WareDbEnv env;
    Zentrova::test::FakeNetworkEnvironment network;
    if (!env.IsValid() || !network.Start() || !Zentrova::test::GoodsFixture::Write(kGoods))
        return 1;
    network.ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    ShowTables();
    // Both tables get their rows here, outside the timing, so that the sort and filter benches
    // have goods to work on even if the load benches are not selected.
    g_model->SetWares(QueryGoods());
    FillItems(QueryGoods());
    RegisterTableBenches({LoadOurs, LoadReference}, {SortOurs, SortReference}, {FilterOurs, FilterReference});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
