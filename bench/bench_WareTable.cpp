// The goods table over 100 000 goods of the goods fixture, against the same
// rows as shown texts in a QStandardItemModel behind a QSortFilterProxyModel
// on a shown QTableView: loading the goods list, sorting by title and then by
// 岚港价, and filtering the item numbers key by key.

#include "RatioReporter.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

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
const char *const kKeystrokes[] = {"i", "it", "ite", "item", "item-", "item-1", ""};
const int kKeystrokeCount = int(sizeof(kKeystrokes) / sizeof(kKeystrokes[0]));

WareTableViewModel *g_model = nullptr;
WareTableView *g_view = nullptr;
QStandardItemModel *g_items = nullptr;
QSortFilterProxyModel *g_proxy = nullptr;
QTableView *g_reference = nullptr;
double g_slowestKeystroke = 0;
double g_oursSlowestKeystroke = 0;

QList<WARE_LIST_STRUCT> QueryGoods()
{
    QList<WARE_LIST_STRUCT> rows;
    database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(kGoodsListQuery, rows, {});
    return rows;
}

void Settle()
{
    QCoreApplication::processEvents();
}

// Filled apart and then handed to the proxy: filled behind a sorting proxy,
// every item would sort the rows again.
void FillItems(const QList<WARE_LIST_STRUCT> &rows)
{
    const WareCellText texts;
    auto *items = new QStandardItemModel(rows.size(), kWareColumnCount);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 1; column < kWareColumnCount; ++column)
            items->setItem(row, column, new QStandardItem(texts.Text(rows.at(row), column)));
    }
    g_proxy->setSourceModel(items);
    delete g_items;
    g_items = items;
}

void LoadOurs(benchmark::State &state)
{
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
        g_reference->sortByColumn(kColumnTitle, Qt::AscendingOrder);
        Settle();
        g_reference->sortByColumn(kColumnQxPrice, Qt::AscendingOrder);
        Settle();
    }
}

// Types the item-number filter key by key and clears it; the time is per key.
template <typename Type>
void Keystrokes(benchmark::State &state, Type type)
{
    for (auto _ : state) {
        double total = 0;
        for (const char *text : kKeystrokes) {
            QElapsedTimer timer;
            timer.start();
            type(QLatin1String(text));
            Settle();
            const double seconds = timer.nsecsElapsed() / 1e9;
            total += seconds;
            g_slowestKeystroke = std::max(g_slowestKeystroke, seconds);
        }
        state.SetIterationTime(total / kKeystrokeCount);
    }
}

void FilterOurs(benchmark::State &state)
{
    QLineEdit *edit = static_cast<WareHeaderView *>(g_view->horizontalHeader())->FilterEdits().value(kColumnItemNum);
    g_slowestKeystroke = 0;
    Keystrokes(state, [edit](const QString &text) { edit->setText(text); });
    g_oursSlowestKeystroke = g_slowestKeystroke;
    state.counters["slowest_ms"] = g_slowestKeystroke * 1000;
}

void FilterReference(benchmark::State &state)
{
    g_proxy->setFilterKeyColumn(kColumnItemNum);
    g_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    g_slowestKeystroke = 0;
    Keystrokes(state, [](const QString &text) { g_proxy->setFilterFixedString(text); });
}

void ShowTables()
{
    g_model = new WareTableViewModel;
    g_view = new WareTableView;
    g_view->resize(1200, 700);
    g_view->SetWareModel(g_model);
    g_view->show();
    g_proxy = new QSortFilterProxyModel;
    g_reference = new QTableView;
    g_reference->setModel(g_proxy);
    g_reference->setSortingEnabled(true);
    g_reference->resize(1200, 700);
    g_reference->show();
    Settle();
}

void Register()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("LoadOurs", LoadOurs)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("LoadReference", LoadReference)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("SortOurs", SortOurs)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("SortReference", SortReference)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("FilterOurs", FilterOurs)->Unit(ms)->Iterations(3)->UseManualTime();
    benchmark::RegisterBenchmark("FilterReference", FilterReference)->Unit(ms)->Iterations(3)->UseManualTime();
}

void PrintRatios(const RatioReporter &reporter)
{
    const std::pair<const char *, double> targets[] = {{"Load", 1.0}, {"Sort", 1.0}, {"Filter", 0.5}};
    for (const auto &target : targets) {
        double ratio = 0;
        const std::string name = target.first;
        if (reporter.Ratio(name + "Ours", name + "Reference", ratio))
            std::printf("%s over %d goods: ours / reference time ratio %.3f (target <= %.1f)\n", target.first, kGoods,
                        ratio, target.second);
    }
    std::printf("Slowest filter keystroke of ours: %.1f ms (target < 100 ms)\n", g_oursSlowestKeystroke * 1000);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zentrova::test::WareDbEnv env;
    Zentrova::test::FakeNetworkEnvironment network;
    if (!env.IsValid() || !network.Start() || !Zentrova::test::GoodsFixture::Write(kGoods))
        return 1;
    network.ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    ShowTables();
    g_model->SetWares(QueryGoods());
    FillItems(QueryGoods());
    Register();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
