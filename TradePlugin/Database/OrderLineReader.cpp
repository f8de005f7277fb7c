#include "TradePlugin/Database/OrderLineReader.h"

#include "TradePlugin/Database/TradeDbConnection.h"

#include <QVariant>

namespace Zentrova {
namespace database {

namespace {

// The columns of Line in its order; the join from order_data keeps an order
// without lines, and a missing order table, as the joined order reads them.
const char kLineSelect[] = "SELECT b.product_no,b.sku_name,b.outer_sku_id,b.item_total FROM order_data a "
                           "LEFT JOIN order_item b ON a.order_id=b.order_id WHERE a.order_id=?";

OrderLineReader::Line LineOfRow(const QSqlQuery &query)
{
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toUInt()};
}

} // namespace

bool OrderLineReader::Read(qint64 orderId, QList<Line> &lines)
{
    lines.clear();
    if (!Prepare())
        return false;
    m_query.addBindValue(orderId);
    if (!m_query.exec())
        return false;
    while (m_query.next())
        lines << LineOfRow(m_query);
    return true;
}

// A statement that could not be prepared, as while its table is away, is
// tried again for the next order.
bool OrderLineReader::Prepare()
{
    if (m_prepared)
        return true;
    QSqlDatabase db;
    if (!TradeDbConnection::Open(db))
        return false;
    m_query = QSqlQuery(db);
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(QString::fromLatin1(kLineSelect));
    return m_prepared;
}

} // namespace database
} // namespace Zentrova
