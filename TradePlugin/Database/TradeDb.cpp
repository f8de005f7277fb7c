/*
 * Runs the order database's reads and writes, turning joined rows into order entities and entity
 * changes into statements. An operation opens a connection first, then either hands the work to a
 * table class through OnTable or runs its own SQL through Run, RunStatement or ExecSql. Changes of
 * several steps sit in a savepoint that is released only once the last step has succeeded. Results
 * come back through reference or pointer arguments, and the return value tells whether the
 * statements ran, not whether a row was found.
 */
#include "TradePlugin/Database/TradeDb.h"

#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/Database/TradeSchema.h"
#include "TradePlugin/Database/dml/CompanyCustomDml.h"
#include "TradePlugin/Database/dml/CouponDetailDml.h"
#include "TradePlugin/Database/dml/DeliveryCompanyDml.h"
#include "TradePlugin/Database/dml/OrderDataDml.h"
#include "TradePlugin/Database/dml/OrderDownloadDml.h"
#include "TradePlugin/Database/dml/OrderItemDml.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlParams.h"
#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaProperty>
#include <QSqlError>
#include <QSqlQuery>

namespace Zentrova {
namespace database {

using utils::entity::CompanyCustomEntityPtr;
using utils::entity::DeliveryCompanyEntityPtr;
using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

// The order columns of LoadOrder and LoadOrders, joined to their lines.
const char kJoinedSelect[] =
    "SELECT a.order_id,a.pay_type,a.order_start_time,a.should_pay,a.out_bound_date,a.bf_deli_good_glag,"
    "a.cod_time_name,a.cky2_name,a.sorting_code,a.partner,a.generade,a.items_count,a.fullname,a.full_address,"
    "a.telephone,a.mobile,a.order_remark,a.invoice_info,a.city,a.county,a.postcode,b.sku_id,b.sku_name,"
    "b.qx_price,b.item_total,b.product_no,b.outer_sku_id,b.attributes,a.pickUpSign_type,a.order_total_price,"
    "a.orderLevel_Type,a.order_state,a.seller_remark, a.guaranteeValue, guaranteeValueAmount, a.province, "
    "a.logisticsid,a.awb_no,a.order_seller_price,a.package_num,a.freight_price,a.store_order FROM order_data a "
    "LEFT JOIN order_item b ON a.order_id=b.order_id WHERE a.order_id %1";

// The property of each column's name, -1 for none; with lowerCase the name
// is lower-cased first, so columns spelled with capitals reach no property.
QVector<int> ColumnProperties(const QMetaObject &entity, const QSqlRecord &columns, bool lowerCase)
{
    QVector<int> properties(columns.count());
    for (int i = 0; i < columns.count(); ++i) {
        // Property lookup is case-sensitive. Without lowerCase, pickUpSign_type is looked up
        // exactly so; with it, as pickupsign_type.
        const QByteArray name = (lowerCase ? columns.fieldName(i).toLower() : columns.fieldName(i)).toUtf8();
        properties[i] = entity.indexOfProperty(name.constData());
    }
    return properties;
}

// Each column sets its property, found once for all the rows of a
// statement: finding it by name for every value took half of a long read.
template <typename Row>
void FillFromRow(QObject *entity, const Row &row, const QVector<int> &properties)
{
    // Row may be a QSqlRecord or a QSqlQuery standing on a row, as both give a value by position.
    // The positions in properties must come from the same select as the row.
    const QMetaObject *meta = entity->metaObject();
    for (int i = 0; i < properties.size(); ++i) {
        if (properties.at(i) >= 0)
            meta->property(properties.at(i)).write(entity, row.value(i));
    }
}

// For a single row: the property positions are worked out, used once and dropped. LoadJoined keeps
// them across its rows instead.
void FillFromRow(QObject *entity, const QSqlRecord &row, bool lowerCase)
{
    FillFromRow(entity, row, ColumnProperties(*entity->metaObject(), row, lowerCase));
}

bool Run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // Takes the caller's query so that, after a failed prepare or exec, its lastError can still be
    // read, as ExecBatch does.
    if (!query.prepare(sql))
        return false;
    Zentrova::database::dml::BindValues(query, values);
    return query.exec();
}

// The line of a joined row, read by position.
OrderItemEntityPtr ItemOfJoinedRow(const QSqlQuery &query)
{
    // Positions 21 to 27 are the b columns of kJoinedSelect, counted from 0, so a column added
    // before them shifts every number here. For an order without lines they are null and give
    // zeros and empty texts, while the order id still comes from order_data.
    OrderItemEntityPtr item(new OrderItemEntity);
    item->SetOrderId(query.value(0).toLongLong());
    item->SetSkuId(query.value(21).toLongLong());
    item->SetSkuName(query.value(22).toString());
    item->SetQxPrice(query.value(23).toLongLong());
    item->SetItemTotal(query.value(24).toUInt());
    item->SetProductNo(query.value(25).toString());
    item->SetOuterSkuId(query.value(26).toString());
    item->SetAttributes(query.value(27).toString());
    return item;
}

void AppendItem(OrderDataEntity *order, const OrderItemEntityPtr &item)
{
    // The list is changed locally and set back. New lines go after those the order already holds,
    // so a load into an entity that has lines adds to them.
    QList<OrderItemEntityPtr> items = order->GetItemList();
    items << item;
    order->SetItemList(items);
}

} // namespace

TradeDb::TradeDb(QObject *parent)
    : TradeInterface(parent)
{
}

TradeDb::~TradeDb() = default;

// Opens the connection, builds the table class on it and returns what work returns. When the
// connection does not open, work is not called and the variables it would fill keep their values.
template <typename Table, typename Work>
bool TradeDb::OnTable(Work work) const
{
    QSqlDatabase db;
    if (!TradeDbConnection::Open(db))
        return false;
    Table table(db);
    return work(table);
}

// For statements whose rows and error text are not needed: the query ends with the call, and only
// success or failure is left.
bool TradeDb::RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(db);
    return Run(query, sql, values);
}

bool TradeDb::InitTables()
{
    QSqlDatabase db;
    return TradeDbConnection::Open(db) && TradeSchema(db).InitTables();
}

// Both another vender's file and an unreadable one give false; CheckVenderFile tells them apart.
// As it goes through that method, this check can also write the vender into an empty table.
bool TradeDb::CheckVender(const QString &venderId)
{
    return CheckVenderFile(venderId) == OwnVender;
}

// The first vender asked for becomes the owner of the file. With user_data empty, a call with "A"
// stores "A" and gives OwnVender; a later call with "B" finds "A" and gives OtherVender.
TradeInterface::VenderCheck TradeDb::CheckVenderFile(const QString &venderId)
{
    QSqlDatabase db;
    // An empty id is turned away before anything is opened, since it would otherwise be stored as
    // the owner. The create statement runs before the select, which needs the table.
    if (venderId.isEmpty() || !TradeDbConnection::Open(db) || !RunStatement(db, TradeSchema::UserDataCreateSql(), {}))
        return VenderUnreadable;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT value FROM user_data")))
        return VenderUnreadable;
    // Only the first row is compared, whatever its section.
    if (query.next())
        return query.value(0).toString() == venderId ? OwnVender : OtherVender;
    // Ends the read on user_data before the same connection writes to it.
    query.finish();
    return RunStatement(db, QStringLiteral("REPLACE INTO user_data (section,value) VALUES (?,?)"),
                        {QStringLiteral("0"), venderId})
               ? OwnVender
               : VenderUnreadable;
}

bool TradeDb::DropAllTables()
{
    QSqlDatabase db;
    if (!TradeDbConnection::Open(db))
        return false;
    // The names are collected first because SQLite does not drop a table while a select is still
    // running on the connection.
    QStringList tables;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select name from sqlite_master where type='table'")))
        return false;
    while (query.next()) {
        // SQLite refuses to drop its own tables, such as sqlite_sequence. The test looks anywhere
        // in the name, so another table with "sqlite" in its name is kept as well.
        if (!query.value(0).toString().contains(QLatin1String("sqlite")))
            tables << query.value(0).toString();
    }
    query.finish();
    // The drops form one unit: the first failure ends the loop, and Release is reached only when
    // all have succeeded.
    dml::SqlSavepoint savepoint(db);
    bool ok = savepoint.IsActive();
    // A quote inside a quoted name is written twice, so a table a"b is dropped as "a""b".
    for (int i = 0; ok && i < tables.size(); ++i)
        ok = query.exec(QStringLiteral("drop table \"%1\"").arg(QString(tables.at(i)).replace('"', "\"\"")));
    return ok && savepoint.Release();
}

// Claim decides the path by setting existed. The savepoint is opened before it, so that the claim
// and the writes that follow belong together.
bool TradeDb::SaveOrder(OrderDataEntity *order, bool &existed, bool keepOrderState)
{
    QSqlDatabase db;
    if (!order || !TradeDbConnection::Open(db))
        return false;
    dml::OrderDataDml orders(db);
    dml::SqlSavepoint savepoint(db);
    if (!savepoint.IsActive() || !orders.Claim(order->GetOrderId(), existed))
        return false;
    // For an order already stored only the order_data row is updated; its lines and coupons are
    // left as they are. keepOrderState matters on this path alone.
    if (existed)
        return orders.Update(order, keepOrderState) && savepoint.Release();
    // The order, its lines and its coupons are written in this sequence, and the first failure
    // skips the rest along with Release.
    return orders.Insert(order) && dml::OrderItemDml(db).ReplaceItems(order->GetItemList())
           && dml::CouponDetailDml(db).ReplaceCoupons(order->GetCouponList()) && savepoint.Release();
}

// The entities are created with new and have no parent, so the caller must delete them. Ids
// without a stored order yield nothing, so the result can be shorter than orderIds.
QList<OrderDataEntity *> TradeDb::LoadOrders(const QList<qint64> &orderIds, bool &ok)
{
    QSqlDatabase db;
    // With no ids no statement runs, and ok keeps the value the caller gave it.
    if (orderIds.isEmpty())
        return {};
    if (!TradeDbConnection::Open(db)) {
        ok = false;
        return {};
    }
    QVariantList ids;
    for (qint64 id : orderIds)
        ids << id;
    // One mark per id: three ids give "in (?,?,?)", bound in list order.
    return LoadJoined(db, QStringLiteral("in (%1)").arg(dml::Placeholders(ids.size())), ids, ok);
}

// Returns true with the entity unchanged when the order is not stored, so a caller that must know
// has to look at the entity.
bool TradeDb::LoadOrder(qint64 orderId, OrderDataEntity *order)
{
    QSqlDatabase db;
    if (!order || !TradeDbConnection::Open(db))
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QString::fromLatin1(kJoinedSelect).arg(QStringLiteral("=?"))))
        return false;
    query.addBindValue(orderId);
    if (!query.exec())
        return false;
    // Every joined row repeats the order's columns, so they are taken from the first row only,
    // while each row adds a line. An order with three lines is filled once and gets three items;
    // one without lines gets a single empty item.
    for (bool first = true; query.next(); first = false) {
        if (first)
            FillFromRow(order, query.record(), false);
        AppendItem(order, ItemOfJoinedRow(query));
    }
    return true;
}

// The orders in the order their first rows arrive; found again through a
// hash, since a long list searched from the front grew quadratic.
QList<OrderDataEntity *> TradeDb::LoadJoined(const QSqlDatabase &db, const QString &condition,
                                             const QVariantList &ids, bool &ok) const
{
    QList<OrderDataEntity *> orders;
    QSqlQuery query(db);
    // The rows are read once from front to back, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    ok = query.prepare(QString::fromLatin1(kJoinedSelect).arg(condition));
    if (ok) {
        dml::BindValues(query, ids);
        ok = query.exec();
    }
    // The record describes the columns as soon as the statement has run, before the first row is
    // fetched.
    const QVector<int> properties =
        ok ? ColumnProperties(OrderDataEntity::staticMetaObject, query.record(), false) : QVector<int>();
    QHash<qint64, OrderDataEntity *> byId;
    while (ok && query.next()) {
        // A new id enters the hash as a null pointer, and the reference lets the assignment below
        // fill that entry. No other id may be inserted while the reference is in use, as that
        // could move the entry.
        OrderDataEntity *&order = byId[query.value(0).toLongLong()];
        if (!order) {
            order = new OrderDataEntity;
            FillFromRow(order, query, properties);
            orders << order;
        }
        AppendItem(order, ItemOfJoinedRow(query));
    }
    return orders;
}

// Fills just the selected columns and leaves the entity's other properties alone. As in LoadOrder,
// an order that is not stored still gives true.
bool TradeDb::LoadOrderDetail(qint64 orderId, OrderDataEntity *order)
{
    QSqlDatabase db;
    if (!order || !TradeDbConnection::Open(db))
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("SELECT a.order_id,a.cod_time_name,a.fullname,a.full_address,a.telephone,"
                                      "a.mobile,a.order_remark,a.seller_remark,a.invoice_info,a.pin,a.error_msg "
                                      "FROM order_data a WHERE a.order_id=?")))
        return false;
    query.addBindValue(orderId);
    if (!query.exec())
        return false;
    if (query.next())
        FillFromRow(order, query.record(), true);
    return true;
}

// Reads three tables in turn: the order's row, then its lines, then its coupons. If a later read
// fails, the entity keeps what the earlier ones have set.
bool TradeDb::LoadFullOrder(qint64 orderId, OrderDataEntity *order)
{
    QSqlDatabase db;
    if (!order || !TradeDbConnection::Open(db))
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("SELECT* FROM order_data WHERE order_id=?")))
        return false;
    query.addBindValue(orderId);
    if (!query.exec())
        return false;
    if (query.next())
        FillFromRow(order, query.record(), true);
    // Ends the order's select before two more run on the same connection.
    query.finish();
    return LoadItems(db, orderId, order) && LoadCoupons(db, orderId, order);
}

bool TradeDb::LoadItems(const QSqlDatabase &db, qint64 orderId, OrderDataEntity *order) const
{
    // ok separates a failed read from an order without lines: after a failure the entity keeps its
    // list, while an empty result replaces it. LoadCoupons works the same way.
    bool ok = false;
    const auto items = dml::OrderItemDml(db).Select(QStringLiteral("SELECT * FROM order_item WHERE order_id=?"),
                                                    {orderId}, &ok);
    if (ok)
        order->SetItemList(items);
    return ok;
}

bool TradeDb::LoadCoupons(const QSqlDatabase &db, qint64 orderId, OrderDataEntity *order) const
{
    bool ok = false;
    const auto coupons = dml::CouponDetailDml(db).Select(
        QStringLiteral("SELECT * FROM coupon_detail WHERE order_id=?"), {orderId}, &ok);
    if (ok)
        order->SetCouponList(coupons);
    return ok;
}

// Deletes all the orders or reports failure: the loop stops at the first that fails, and the
// savepoint is then not released. An empty list succeeds without opening the connection.
bool TradeDb::DeleteOrder(const QList<qint64> &orderIds)
{
    QSqlDatabase db;
    if (orderIds.isEmpty())
        return true;
    if (!TradeDbConnection::Open(db))
        return false;
    dml::SqlSavepoint savepoint(db);
    bool ok = savepoint.IsActive();
    for (int i = 0; ok && i < orderIds.size(); ++i)
        ok = DeleteOne(db, orderIds.at(i));
    return ok && savepoint.Release();
}

// Opens no savepoint of its own and relies on the one in DeleteOrder to hold the three deletes
// together. The chain stops at the first failure, so the log names the table that caused it.
bool TradeDb::DeleteOne(const QSqlDatabase &db, qint64 orderId) const
{
    const char *failure = nullptr;
    // QT_TRANSLATE_NOOP only marks the text for the translation files; it is translated when it is
    // logged below.
    if (!dml::OrderDataDml(db).Delete(orderId))
        failure = QT_TRANSLATE_NOOP("TradeDb", "订单:%1 删除失败！");
    else if (!dml::OrderItemDml(db).DeleteByOrderId(orderId))
        failure = QT_TRANSLATE_NOOP("TradeDb", "订单:%1 删除商品信息失败！");
    else if (!dml::CouponDetailDml(db).DeleteByOrderId(orderId))
        failure = QT_TRANSLATE_NOOP("TradeDb", "订单:%1 删除优惠详情失败！");
    if (failure)
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDb", failure).arg(orderId));
    return !failure;
}

bool TradeDb::QueryOrderList(const QString &sql, QList<ORDER_LIST_STRUCT> &rows, const QVariantList &values)
{
    // Emptied here too, so that rows is also empty when the connection does not open and the query
    // is not reached.
    rows.clear();
    QSqlDatabase db;
    return TradeDbConnection::Open(db) && trade::OrderListQuery::Run(db, sql, values, rows);
}

// Runs a single statement inside a savepoint and logs its SQL with the driver's text on failure.
// ExecSql does without the savepoint and logs a general message.
bool TradeDb::ExecBatch(const QString &sql, const QVariantList &values)
{
    QSqlDatabase db;
    if (sql.isEmpty() || !TradeDbConnection::Open(db))
        return false;
    dml::SqlSavepoint savepoint(db);
    if (!savepoint.IsActive())
        return false;
    QSqlQuery query(db);
    const bool ok = Run(query, sql, values);
    if (!ok)
        ZLOG_ERROR("trade", QCoreApplication::translate("TradeDb", "执行SQL:%1 失败,%2")
                                .arg(sql, query.lastError().text()));
    return ok && savepoint.Release();
}

bool TradeDb::ExecSql(const QString &sql, const QVariantList &values)
{
    // A connection that does not open and a statement that fails end in the same log entry and the
    // same false.
    QSqlDatabase db;
    if (TradeDbConnection::Open(db) && RunStatement(db, sql, values))
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("TradeDb", "sql语句执行失败"));
    return false;
}

bool TradeDb::SetWaybill(qint64 orderId, int logisticsId, const QString &awbNo)
{
    return OnTable<dml::OrderDataDml>([&](dml::OrderDataDml &t) { return t.SetWaybill(orderId, logisticsId, awbNo); });
}

bool TradeDb::GetWaybill(qint64 orderId, int &logisticsId, QString &awbNo)
{
    return OnTable<dml::OrderDataDml>([&](dml::OrderDataDml &t) { return t.GetWaybill(orderId, logisticsId, awbNo); });
}

// Marks all the orders or reports failure. Run prepares the query again for each id; an empty list
// just opens and releases the savepoint.
bool TradeDb::SetAwbsPrinted(const QList<qint64> &orderIds)
{
    QSqlDatabase db;
    if (!TradeDbConnection::Open(db))
        return false;
    dml::SqlSavepoint savepoint(db);
    QSqlQuery query(db);
    bool ok = savepoint.IsActive();
    for (int i = 0; ok && i < orderIds.size(); ++i)
        ok = Run(query, QStringLiteral("UPDATE order_data SET awb_print_state=1 WHERE order_id=?"), {orderIds.at(i)});
    return ok && savepoint.Release();
}

bool TradeDb::SaveCompanyCustoms(const QList<CompanyCustomEntityPtr> &companies)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.ReplaceAll(companies); });
}

bool TradeDb::LoadCompanyCustoms(QList<CompanyCustomEntityPtr> &companies)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.LoadAll(companies); });
}

bool TradeDb::SetCompanyDescription(const QList<DeliveryCompanyEntityPtr> &companies)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.UpdateDescriptions(companies); });
}

bool TradeDb::SetDefaultCompany(int logisticsId)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.SetDefault(logisticsId); });
}

bool TradeDb::GetDefaultCompanyId(int &logisticsId)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.GetDefaultId(logisticsId); });
}

bool TradeDb::DeleteCompanyCustom(int logisticsId)
{
    return OnTable<dml::CompanyCustomDml>([&](dml::CompanyCustomDml &t) { return t.Delete(logisticsId); });
}

// The descriptions are updated only after the companies have been replaced, each step on its own
// OnTable call. A false can therefore also mean that the first step succeeded and only the second
// failed.
bool TradeDb::SaveDeliveryCompanies(const QList<DeliveryCompanyEntityPtr> &companies)
{
    return OnTable<dml::DeliveryCompanyDml>([&](dml::DeliveryCompanyDml &t) { return t.ReplaceAll(companies); })
           && SetCompanyDescription(companies);
}

bool TradeDb::LoadDeliveryCompanies(QList<DeliveryCompanyEntityPtr> &companies)
{
    return OnTable<dml::DeliveryCompanyDml>([&](dml::DeliveryCompanyDml &t) { return t.LoadAll(companies); });
}

bool TradeDb::LoadUnusedDeliveryCompanies(QList<DeliveryCompanyEntityPtr> &companies)
{
    return OnTable<dml::DeliveryCompanyDml>([&](dml::DeliveryCompanyDml &t) { return t.LoadUnused(companies); });
}

bool TradeDb::UpdateOrderState(const int &orderState, qint64 orderId)
{
    return OnTable<dml::OrderDataDml>([&](dml::OrderDataDml &t) { return t.UpdateState(orderState, orderId); });
}

bool TradeDb::SetGuaranteeValue(bool guaranteeValue, qint64 orderId)
{
    return OnTable<dml::OrderDataDml>(
        [&](dml::OrderDataDml &t) { return t.SetGuaranteeValue(guaranteeValue, orderId); });
}

bool TradeDb::SetGuaranteeAmount(float amount, qint64 orderId)
{
    return OnTable<dml::OrderDataDml>([&](dml::OrderDataDml &t) { return t.SetGuaranteeAmount(amount, orderId); });
}

bool TradeDb::GetGuarantee(bool &guaranteeValue, float &amount, qint64 orderId)
{
    return OnTable<dml::OrderDataDml>(
        [&](dml::OrderDataDml &t) { return t.GetGuarantee(guaranteeValue, amount, orderId); });
}

bool TradeDb::LoadDownloadQueue(QList<qint64> &orderIds)
{
    return OnTable<dml::OrderDownloadDml>([&](dml::OrderDownloadDml &t) { return t.LoadAll(orderIds); });
}

bool TradeDb::AddToDownloadQueue(const QList<qint64> &orderIds)
{
    return OnTable<dml::OrderDownloadDml>([&](dml::OrderDownloadDml &t) { return t.Enqueue(orderIds); });
}

bool TradeDb::RemoveFromDownloadQueue(qint64 orderId)
{
    return ExecSql(QStringLiteral("DELETE FROM order_download WHERE order_id=?"), {orderId});
}

// The flag is stored as 1 or 0. As with the other single updates here, an order id that matches no
// row still gives true.
bool TradeDb::SetPrintState(qint64 orderId, bool printed)
{
    return ExecSql(QStringLiteral("UPDATE order_data SET print_state=? WHERE order_id=?"), {int(printed), orderId});
}

// Unlike SetAwbsPrinted, this handles one order and can also clear the flag.
bool TradeDb::SetAwbPrintState(qint64 orderId, bool printed)
{
    return ExecSql(QStringLiteral("UPDATE order_data SET awb_print_state=? WHERE order_id=?"),
                   {int(printed), orderId});
}

bool TradeDb::SetPackageNum(qint64 orderId, int count)
{
    return ExecSql(QStringLiteral("UPDATE order_data SET package_num=? WHERE order_id=?"), {count, orderId});
}

bool TradeDb::SetSellerRemark(qint64 orderId, const QString &remark)
{
    return ExecSql(QStringLiteral("UPDATE order_data SET seller_remark=? WHERE order_id=?"), {remark, orderId});
}

// Column names come from the fixed list, values are bound.
bool TradeDb::SetConsignee(qint64 orderId, const QVariantMap &changes)
{
    static const QStringList columns{QStringLiteral("full_address"), QStringLiteral("fullname"),
                                     QStringLiteral("mobile"), QStringLiteral("telephone")};
    QStringList pairs;
    QVariantList values;
    // Pairs and values grow together, so each mark meets its value. A map of fullname "X" and
    // mobile "1" gives "fullname=?,mobile=?" with the values "X", "1" and then the order id.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // One unknown column refuses the whole call before anything is written.
        if (!columns.contains(it.key()))
            return false;
        pairs << it.key() + QStringLiteral("=?");
        values << it.value().toString();
    }
    // Without changes the statement would have an empty SET list, which is not valid SQL; having
    // nothing to change counts as success.
    if (pairs.isEmpty())
        return true;
    // Appended last because the mark of the WHERE clause follows those of the SET list.
    values << orderId;
    return ExecBatch(QStringLiteral("UPDATE order_data SET %1 WHERE order_id=?").arg(pairs.join(QLatin1Char(','))),
                     values);
}

// The condition is part of the update, so state 8 is tested and the new state written in one
// statement. A row in state 8 stays as it is and the call still gives true. A null state is
// skipped too, since SQL does not treat a comparison with null as true.
bool TradeDb::SetStateUnlessShipped(qint64 orderId, int orderState)
{
    return ExecSql(QStringLiteral("UPDATE order_data SET order_state=? WHERE order_id=? AND order_state!=8"),
                   {orderState, orderId});
}

} // namespace database
} // namespace Zentrova
