// Writes 10 000 orders of one to three items (20 000 rows) into a workbook
// with OrderExcelWriter, order-level cells merged over each block; as the
// reference python3-xlwt writes the same cells and merges. Prints how their
// times compare.

#include "RatioReporter.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/export/OrderExcelWriter.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

const int kOrders = 10000;
const QList<int> kColumns{0, 2, 3, 5, 6, 7, 11, 12, 14, 21};

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::vector<std::unique_ptr<OrderDataEntity>> &Orders()
{
    static std::vector<std::unique_ptr<OrderDataEntity>> orders;
    return orders;
}

void MakeOrders()
{
    for (int i = 0; i < kOrders; ++i) {
        auto order = std::make_unique<OrderDataEntity>();
        order->SetOrderId(100000000 + i);
        order->SetOrderStartTime(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i));
        order->SetOrderTotalPrice(1000 + i);
        order->SetFullname(QStringLiteral("客户%1").arg(i % 500));
        order->SetFullAddress(QStringLiteral("岚城区第%1街道%2号").arg(i % 97).arg(i));
        order->SetMobile(QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        order->SetAwbNo(QStringLiteral("YT%1").arg(i));
        QList<OrderItemEntityPtr> items;
        for (int j = 0; j <= i % 3; ++j) {
            OrderItemEntityPtr item(new OrderItemEntity);
            item->SetSkuName(QStringLiteral("商品名称%1 规格%2").arg(i % 800).arg(j));
            item->SetItemTotal(quint32(j + 1));
            item->SetQxPrice(999 + j);
            items << item;
        }
        order->SetItemList(items);
        Orders().push_back(std::move(order));
    }
}

void Ours(benchmark::State &state)
{
    for (auto _ : state) {
        Zentrova::trade::OrderExcelWriter writer(Dir().filePath(QStringLiteral("ours.xls")), 0);
        writer.SetColumns(kColumns);
        bool ok = writer.WriteHeader();
        for (const auto &order : Orders())
            ok = ok && writer.AddOrder(*order);
        if (!ok || !writer.Save())
            state.SkipWithError("writing failed");
    }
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

void Reference(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(kReference), Dir().filePath(QStringLiteral("ref.xls"))});
        if (!python.waitForFinished(600000) || python.exitCode() != 0)
            state.SkipWithError("xlwt failed");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MakeOrders();
    RatioReporter::RegisterOnceEach({{"Ours", &Ours}, {"Reference", &Reference}});
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("Ours", "Reference", "Order workbook", "10 000 orders, 20 000 rows", 0.2);
    benchmark::Shutdown();
    return 0;
}
