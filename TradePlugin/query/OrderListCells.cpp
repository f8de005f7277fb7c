/*
 * Supplies the order list's headings, the matching cell texts and the query behind them. Titles
 * and Texts are tied by position alone, so a column added, removed or moved in one must change in
 * the other.
 */
#include "TradePlugin/query/OrderListCells.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/query/OrderListQuery.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

QStringList OrderListCells::Titles()
{
    return {QCoreApplication::translate("OrderListCells", "订单编号"),
            QCoreApplication::translate("OrderListCells", "商品"),
            QCoreApplication::translate("OrderListCells", "订单状态"),
            QCoreApplication::translate("OrderListCells", "支付方式"),
            QCoreApplication::translate("OrderListCells", "订单金额"),
            QCoreApplication::translate("OrderListCells", "收货人"),
            QCoreApplication::translate("OrderListCells", "运单号")};
}

QStringList OrderListCells::Texts(const ORDER_LIST_STRUCT &row)
{
    QStringList consignee{row.fullname, row.mobile, row.full_address};
    // Empty parts go before the join, so a missing mobile leaves no double blank.
    consignee.removeAll(QString());
    // The price is in cents: 1999 shows as "19.99".
    return {QString::number(row.order_id),
            row.item_texts.join(QStringLiteral("; ")),
            utils::entity::OrderStateText(row.order_state),
            utils::entity::PayTypeText(row.pay_type),
            QString::number(row.order_total_price / 100.0, 'f', 2),
            consignee.join(QLatin1Char(' ')),
            row.awb_no};
}

QString OrderListCells::NewestFirst()
{
    // The order id settles equal start times, which keeps the sequence fixed. ListColumns must end
    // in a separator and name its order table a.
    return OrderListQuery::ListColumns() + QStringLiteral("ORDER BY a.order_start_time DESC,a.order_id DESC");
}

} // namespace trade
} // namespace Zentrova
