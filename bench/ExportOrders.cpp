/*
 * Builds made-up orders and writes them to a workbook for the export benches. Each value is
 * derived from the order's index, so the same count gives the same orders on every run and timings
 * stay comparable.
 */
#include "ExportOrders.h"

#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/export/OrderExcelWriter.h"

#include <QDateTime>

using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

ExportOrderList MakeExportOrders(int count)
{
    ExportOrderList orders;
    for (int i = 0; i < count; ++i) {
        auto order = std::make_unique<OrderDataEntity>();
        order->SetOrderId(100000000 + i);
        order->SetOrderStartTime(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i));
        order->SetOrderTotalPrice(1000 + i);
        // Names repeat after 500 orders, while the address below stays distinct through its house
        // number, which is the index itself.
        order->SetFullname(QStringLiteral("客户%1").arg(i % 500));
        order->SetFullAddress(QStringLiteral("岚城区第%1街道%2号").arg(i % 97).arg(i));
        // Padded to four digits, so index 42 gives 13800000042 and the number keeps its length of
        // eleven.
        order->SetMobile(QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        order->SetAwbNo(QStringLiteral("YT%1").arg(i));
        QList<OrderItemEntityPtr> items;
        // Gives i % 3 + 1 items: order 4 has 4 % 3 = 1 and so gets two, with j being 0 and 1.
        for (int j = 0; j <= i % 3; ++j) {
            OrderItemEntityPtr item(new OrderItemEntity);
            // Stored lines are found again by their order's id.
            item->SetOrderId(order->GetOrderId());
            item->SetSkuName(QStringLiteral("商品名称%1 规格%2").arg(i % 800).arg(j));
            item->SetItemTotal(quint32(j + 1));
            item->SetQxPrice(999 + j);
            items << item;
        }
        order->SetItemList(items);
        orders.push_back(std::move(order));
    }
    return orders;
}

const QList<int> &ExportBenchColumns()
{
    static const QList<int> columns{0, 2, 3, 5, 6, 7, 11, 12, 14, 21};
    return columns;
}

bool WriteExportWorkbook(const QString &path, const ExportOrderList &orders)
{
    Zentrova::trade::OrderExcelWriter writer(path, 0);
    writer.SetColumns(ExportBenchColumns());
    // After the first failure ok short-circuits the remaining AddOrder calls and Save, so a
    // workbook with missing orders is not saved.
    bool ok = writer.WriteHeader();
    for (const auto &order : orders)
        ok = ok && writer.AddOrder(*order);
    return ok && writer.Save();
}
