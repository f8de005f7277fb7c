/*
 * Reads and writes the order row itself, without its lines and coupons. Claim reserves the row and
 * tells whether the order was already stored; Insert and Update write a whole entity, their
 * columns taken from its properties. The small setters each change a column or two by order id and
 * leave the rest of the row alone. Reads of single columns share ReadOrderRow, and most
 * single-column writes share UpdateOrderColumn.
 */
#include "TradePlugin/Database/dml/OrderDataDml.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {
namespace dml {

using utils::entity::OrderDataEntity;

OrderDataDml::OrderDataDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
    // Properties that are not written from an entity. package_num, print_state and awb_print_state
    // are columns, left out so that saving an order again does not overwrite what is stored there;
    // the others have no column in CreateSql. A new property without a column has to be listed
    // here, or the UPDATE would name a column that does not exist.
    ExcludedProperties() << QStringLiteral("item_info_list") << QStringLiteral("coupon_detail_list")
                         << QStringLiteral("consignee_info") << QStringLiteral("print_state")
                         << QStringLiteral("package_num") << QStringLiteral("awb_print_state")
                         << QStringLiteral("vender_remark") << QStringLiteral("logistics_id")
                         << QStringLiteral("waybill");
}

OrderDataDml::~OrderDataDml() = default;

QString OrderDataDml::TableName() const
{
    return QStringLiteral("order_data");
}

// order_id as the primary key is what Claim's INSERT OR IGNORE collides with when the order is
// already stored.
QString OrderDataDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS order_data(order_id INTEGER PRIMARY KEY UNIQUE,pay_type INTEGER(1)"
        ",order_start_time INTEGER(8),order_total_price NUMERIC,should_pay NUMERIC,order_seller_price NUMERIC"
        ",freight_price NUMERIC,order_state INTEGER(1),out_bound_date INTEGER(8),bf_deli_good_glag INTEGER(1)"
        ",cod_time_name TEXT,cky2_name TEXT,sorting_code TEXT,partner TEXT,generade TEXT,items_count INTEGER"
        ",fullname TEXT,full_address TEXT,telephone TEXT,mobile TEXT,province TEXT,city TEXT,county TEXT"
        ",postcode TEXT,order_remark TEXT,seller_remark TEXT,invoice_info TEXT,pin TEXT"
        ",package_num INTEGER DEFAULT 1,print_state INTEGER(1) DEFAULT 0,logisticsid INTEGER,awb_no TEXT"
        ",guaranteeValue INTEGER(1) DEFAULT 0,guaranteeValueAmount NUMERIC DEFAULT 0.00,error_msg TEXT"
        ",awb_print_state INTEGER(1) DEFAULT 0,pickUpSign_type INTEGER,orderLevel_Type INTEGER"
        ",userSign_type INTEGER DEFAULT -1,order_type INTEGER DEFAULT -1,store_order TEXT);"
        "CREATE INDEX orderdata_orderid_index ON order_data (order_id)");
}

// Testing and reserving in one statement leaves no gap in which another connection could add the
// same order. A new row holds only its id and the defaults, such as package_num 1 and print_state
// 0, until it is filled.
bool OrderDataDml::Claim(qint64 orderId, bool &existed)
{
    QSqlQuery query;
    if (!RunKept(query, QStringLiteral("INSERT OR IGNORE INTO order_data(order_id) VALUES(?)"), {orderId})) {
        ZLOG_ERROR("trade", QCoreApplication::translate("OrderDataDml", "语句%1执行失败").arg(query.lastQuery()));
        return false;
    }
    // An ignored insert changes 0 rows, so the order was there; a new one changes 1. After a
    // failure existed is not set.
    existed = query.numRowsAffected() == 0;
    return true;
}

// Null texts and times are stored as NULL, which the order search tells
// apart from empty ones.
bool OrderDataDml::Insert(OrderDataEntity *order)
{
    QSqlQuery query = CreateQuery();
    // A null order stops the chain before anything is prepared and returns false.
    const bool ok = order && PrepareRowReplace(query) && ExecRowReplace(query, RowProperties(), order, false);
    if (!ok)
        ZLOG_ERROR("trade", QCoreApplication::translate("OrderDataDml", "语句 执行失败:%1")
                                .arg(query.lastError().text()));
    return ok;
}

bool OrderDataDml::Update(OrderDataEntity *order, bool keepState)
{
    if (!order)
        return false;
    QStringList pairs;
    QVariantList values;
    BuildUpdateColumns(order, keepState, pairs, values);
    // An empty SET list would not be valid SQL.
    if (pairs.isEmpty())
        return false;
    // The id goes last because its placeholder follows those of the SET list; values are bound by
    // position, in the order of pairs.
    values << order->GetOrderId();
    QSqlQuery query = CreateQuery();
    bool ok = Prepare(query, QStringLiteral("UPDATE order_data SET %1 WHERE order_id=?").arg(pairs.join(',')));
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = ExecNonQuery(query);
    }
    if (!ok)
        ZLOG_ERROR("trade", QCoreApplication::translate("OrderDataDml", "语句 执行失败:%1")
                                .arg(query.lastError().text()));
    return ok;
}

void OrderDataDml::BuildUpdateColumns(OrderDataEntity *order, bool keepState, QStringList &pairs,
                                      QVariantList &values)
{
    // A negative logistics id means that this order brings no waybill, so the stored company and
    // number both stay. With -1 and keepState, three columns are left out: order_state,
    // logisticsid and awb_no. An id of 0 writes both waybill columns.
    const bool keepWaybill = order->GetLogisticsId() < 0;
    for (const QMetaProperty &property : RowProperties()) {
        const QString name = QString::fromLatin1(property.name());
        if ((keepState && name == QLatin1String("order_state"))
            || (keepWaybill && (name == QLatin1String("logisticsid") || name == QLatin1String("awb_no"))))
            continue;
        // Both lists grow together, so value i belongs to placeholder i.
        pairs << name + QStringLiteral("=?");
        values << StoredValue(order, property, true);
    }
}

// Removes this row alone; the order's coupons are deleted through
// CouponDetailDml::DeleteByOrderId.
bool OrderDataDml::Delete(qint64 orderId)
{
    return Exec(QStringLiteral("DELETE FROM order_data WHERE order_id=?"), {orderId});
}

// One statement for both columns, so a waybill number is never stored beside the previous
// company's id.
bool OrderDataDml::SetWaybill(qint64 orderId, int logisticsId, const QString &waybill)
{
    return Exec(QStringLiteral("UPDATE order_data SET logisticsid=?,awb_no=? WHERE order_id=?"),
                {logisticsId, waybill, orderId});
}

// An order stored without a waybill has NULL in both columns and reads as 0 and an empty text.
// Without such an order the arguments keep their values.
bool OrderDataDml::GetWaybill(qint64 orderId, int &logisticsId, QString &waybill)
{
    return ReadOrderRow(QStringLiteral("select logisticsid, awb_no from order_data where order_id=?"), orderId,
                        [&](const QSqlQuery &row) {
                            logisticsId = row.value(0).toInt();
                            waybill = row.value(1).toString();
                        });
}

// Writes the state whatever the stored one is; keepState matters only in Update.
bool OrderDataDml::UpdateState(int state, qint64 orderId)
{
    return UpdateOrderColumn(QStringLiteral("UPDATE order_data SET order_state=? WHERE order_id=?"), state, orderId);
}

bool OrderDataDml::SetGuaranteeValue(bool insured, qint64 orderId)
{
    // Bound as 1 or 0, the form the column's default uses.
    return UpdateOrderColumn(QStringLiteral("UPDATE order_data SET guaranteeValue=? WHERE order_id=?"),
                             int(insured), orderId);
}

// The amount as its shortest text of six digits reads it: 12.34, not the
// float's 12.3400001525879.
bool OrderDataDml::SetGuaranteeAmount(float amount, qint64 orderId)
{
    return UpdateOrderColumn(QStringLiteral("UPDATE order_data SET guaranteeValueAmount=? WHERE order_id=?"),
                             QString::number(amount).toDouble(), orderId);
}

// A NULL reads as not insured or as an amount of 0.
bool OrderDataDml::GetGuarantee(bool &insured, float &amount, qint64 orderId)
{
    return ReadOrderRow(QStringLiteral("SELECT guaranteeValue, guaranteeValueAmount from order_data WHERE order_id=?"),
                        orderId, [&](const QSqlQuery &row) {
                            insured = row.value(0).toBool();
                            amount = row.value(1).toFloat();
                        });
}

// The kept statement is finished before it returns, so that it holds no
// read snapshot into the caller's next write.
bool OrderDataDml::ReadOrderRow(const QString &sql, qint64 orderId, const std::function<void(const QSqlQuery &)> &read)
{
    // False means either a failed statement, which is logged, or an order that is not stored,
    // which is not; read runs only for a found row. One next() is enough, since order_id is
    // unique. The callback has to copy what it needs, because the row is gone after finish().
    QSqlQuery query;
    if (!RunKept(query, sql, {orderId})) {
        ZLOG_ERROR("trade", QCoreApplication::translate("OrderDataDml", "语句%1 执行失败").arg(sql));
        return false;
    }
    const bool found = query.next();
    if (found)
        read(query);
    query.finish();
    return found;
}

// The statement must have the value's placeholder first and the order id's second. The column's
// name is part of the text because a placeholder can stand only for a value.
bool OrderDataDml::UpdateOrderColumn(const QString &sql, const QVariant &value, qint64 orderId)
{
    if (Exec(sql, {value, orderId}))
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("OrderDataDml", "订单%1更新状态失败").arg(orderId));
    return false;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
