/*
 * Checks the table classes of the order database one at a time against a real SQLite file. Before
 * each test init() replaces the fixture and creates the six tables, so a test starts without rows
 * and relies on nothing an earlier one stored. A test builds entities with the small helpers
 * below, writes them through a table object and mostly checks the result with plain SQL on the
 * fixture, so a mistake in the reading code cannot cover one in the writing code. The fixture is
 * the one thing the tests share; the table objects are made inside each test on its connection.
 */
#include "TradePlugin/Database/dml/CompanyCustomDml.h"
#include "TradePlugin/Database/dml/CouponDetailDml.h"
#include "TradePlugin/Database/dml/DeliveryCompanyDml.h"
#include "TradePlugin/Database/dml/OrderDataDml.h"
#include "TradePlugin/Database/dml/OrderDownloadDml.h"
#include "TradePlugin/Database/dml/OrderItemDml.h"
#include "database/DbFixture.h"

#include <QProcess>
#include <QtTest>

using namespace Zentrova::database::dml;
using namespace Zentrova::utils::entity;
using Zentrova::test::DbFixture;

namespace {

// Whole seconds on purpose: the stored text has no milliseconds, so a time with some would not
// compare equal after being read back.
const QDateTime kPlaced(QDate(2014, 5, 1), QTime(10, 20, 30));

// The tests count on these values: state 0, company 467 and waybill SF1. Texts not set here, such
// as the telephone, stay null, which nullTextsStayNullAndEmptyOnesEmpty needs.
QSharedPointer<OrderDataEntity> Order(qint64 orderId)
{
    QSharedPointer<OrderDataEntity> order(new OrderDataEntity);
    order->SetOrderId(orderId);
    order->SetOrderState(0);
    order->SetLogisticsId(467);
    order->SetAwbNo(QStringLiteral("SF1"));
    order->SetOrderStartTime(kPlaced);
    order->SetFullname(QStringLiteral("张三"));
    return order;
}

// The agree flag is set so that flagsReadBackTrue has a true value to find. The helper sets no
// default flag, so a default seen after ReplaceAll() was not passed in by the test.
CompanyCustomEntityPtr Company(int id, const QString &name)
{
    CompanyCustomEntityPtr company(new CompanyCustomEntity);
    company->SetLogisticsId(id);
    company->SetLogisticsName(name);
    company->SetAgreeFlag(true);
    return company;
}

// The name follows from the id, 公司5 for 5. The sort text is left unset, and
// replaceAllOfNothingKeepsTheRows expects it to read back empty.
DeliveryCompanyEntityPtr Delivery(int id, const QString &description)
{
    DeliveryCompanyEntityPtr company(new DeliveryCompanyEntity);
    company->SetId(id);
    company->SetName(QStringLiteral("公司%1").arg(id));
    company->SetDescription(description);
    return company;
}

OrderItemEntityPtr Item(qint64 orderId, qint64 skuId)
{
    OrderItemEntityPtr item(new OrderItemEntity);
    item->SetOrderId(orderId);
    item->SetSkuId(skuId);
    return item;
}

// True for a table that was absent and has now been created. The left side of && runs first, so
// exists is tested after the call has filled it; a table left over from an earlier test makes
// init() fail.
template <typename Table>
bool Create(DbFixture &fx)
{
    bool exists = false;
    Table table(fx.Db());
    return table.IsTableExist(exists, Table::CreateSql()) && !exists;
}

} // namespace

class tst_OrderTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void insertWritesTheThirtyEightColumnsOfAnOrder();
    void localPrintAndPackageColumnsSurviveWrites();
    void updateKeepsWaybillWithoutCompanyAndStateOnRequest();
    void timeIsStoredAsTextWithoutMilliseconds();
    void nullTextsStayNullAndEmptyOnesEmpty();
    void quotesInTextsRoundTrip();
    void flagsReadBackTrue();
    void unknownOrderLeavesOutputsUntouched();
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row, with init() before each run.
    void readOfAnOrderLeavesNoSnapshotForTheNextWrite_data();
    void readOfAnOrderLeavesNoSnapshotForTheNextWrite();
    void stateAndDeleteReachOnlyTheirOrder();
    void linesAddRowsAndAreDeletedByOrder();
    void linesAreFoundThroughTheOrderIndex_data();
    void linesAreFoundThroughTheOrderIndex();
    void defaultCompanyOutlivesARefreshOfTheList();
    void replaceAllOfNothingKeepsTheRows();
    void descriptionsComeFromThePlatformAllOrNothing();
    void unusedCompaniesAreThoseNotChosen();
    void queueKeepsOneRowPerOrder();

private:
    // Replaced by init() before each test. Table objects and queries work on its connection, so
    // they must not outlive the test that made them.
    QScopedPointer<DbFixture> m_fx;
};

void tst_OrderTables::init()
{
    // The new fixture is constructed before reset() deletes the old one, so for a moment both
    // exist.
    m_fx.reset(new DbFixture(QStringLiteral("Trade.db")));
    QVERIFY(Create<OrderDataDml>(*m_fx));
    QVERIFY(Create<OrderItemDml>(*m_fx));
    QVERIFY(Create<CouponDetailDml>(*m_fx));
    QVERIFY(Create<CompanyCustomDml>(*m_fx));
    QVERIFY(Create<DeliveryCompanyDml>(*m_fx));
    QVERIFY(Create<OrderDownloadDml>(*m_fx));
}

void tst_OrderTables::insertWritesTheThirtyEightColumnsOfAnOrder()
{
    OrderDataDml table(m_fx->Db());
    QStringList columns;
    QList<QVariant> values;
    QStringList placeholders;
    OrderDataEntity order;
    // Asks for the column list without running a statement, so the names can be held against the
    // real table.
    table.BuildColumns(columns, values, placeholders, &order, true);
    QCOMPARE(columns.size(), 38);
    QStringList missing = m_fx->Columns("order_data");
    QCOMPARE(missing.size(), 41);
    // Each written column is struck off the table's own list. removeOne() fails for a name the
    // table lacks and also for one written twice, so 41 - 38 = 3 names must be left over, in table
    // order.
    for (const QString &column : columns)
        QVERIFY2(missing.removeOne(column), qPrintable(column));
    QCOMPARE(missing, QStringList({"package_num", "print_state", "awb_print_state"}));

    QVERIFY(table.Insert(Order(1001).data()));
    // A claim of a stored order finds it and leaves it; of a new one adds its bare row.
    bool existed = false;
    // The flag holds the opposite of the expected answer before each call, false here and true
    // before 1002, so Claim() has to write it both ways.
    QVERIFY(table.Claim(1001, existed));
    QVERIFY(existed);
    QVERIFY(table.Claim(1002, existed));
    QVERIFY(!existed);
    QCOMPARE(m_fx->Scalar("SELECT group_concat(order_id) FROM order_data").toString(), QString("1001,1002"));
    bool ok = false;
    // SELECT * goes through the mapping from columns to entity, and the id is bound to the
    // question mark rather than written into the text.
    const QList<QSharedPointer<OrderDataEntity>> read =
        table.Select("SELECT * FROM order_data WHERE order_id=?", {1001}, &ok);
    QVERIFY(ok);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetFullname(), QString("张三"));
    QCOMPARE(read.first()->GetLogisticsId(), 467);
    QCOMPARE(read.first()->GetAwbNo(), QString("SF1"));
}

void tst_OrderTables::localPrintAndPackageColumnsSurviveWrites()
{
    OrderDataDml table(m_fx->Db());
    const QSharedPointer<OrderDataEntity> order = Order(1001);
    // Insert() leaves these columns out of its statement, so the row gets the table's defaults, 1
    // and 0, although the entity says 5 and true.
    order->SetPackageNum(5);
    order->SetPrintState(true);
    QVERIFY(table.Insert(order.data()));
    QCOMPARE(m_fx->Scalar("SELECT package_num FROM order_data").toInt(), 1);
    QCOMPARE(m_fx->Scalar("SELECT print_state FROM order_data").toInt(), 0);

    // The row is given values that differ from the entity's, 5 against 2 and 1 against 0, so an
    // Update() that wrote these columns would show.
    QVERIFY(m_fx->Exec("UPDATE order_data SET package_num=5, print_state=1, awb_print_state=1"));
    order->SetPackageNum(2);
    order->SetPrintState(false);
    order->SetAwbPrintState(false);
    QVERIFY(table.Update(order.data(), false));
    QCOMPARE(m_fx->Scalar("SELECT package_num FROM order_data").toInt(), 5);
    QCOMPARE(m_fx->Scalar("SELECT print_state FROM order_data").toInt(), 1);
    QCOMPARE(m_fx->Scalar("SELECT awb_print_state FROM order_data").toInt(), 1);
}

void tst_OrderTables::updateKeepsWaybillWithoutCompanyAndStateOnRequest()
{
    OrderDataDml table(m_fx->Db());
    QVERIFY(table.Insert(Order(1001).data()));
    QVERIFY(table.UpdateState(8, 1001));

    const QSharedPointer<OrderDataEntity> update = Order(1001);
    // Company -1 with a null waybill stands for an order that arrives without shipping data: the
    // stored 467 and SF1 must survive while other columns, such as the name, are written.
    update->SetLogisticsId(-1);
    update->SetAwbNo(QString());
    update->SetOrderState(0);
    update->SetFullname(QStringLiteral("李四"));
    // With true the stored state 8 stays although the entity says 0. The same entity written with
    // false further down sets it to 0.
    QVERIFY(table.Update(update.data(), true));
    int logisticsId = 0;
    QString waybill;
    QVERIFY(table.GetWaybill(1001, logisticsId, waybill));
    QCOMPARE(logisticsId, 467);
    QCOMPARE(waybill, QString("SF1"));
    QCOMPARE(m_fx->Scalar("SELECT order_state FROM order_data").toInt(), 8);
    QCOMPARE(m_fx->Scalar("SELECT fullname FROM order_data").toString(), QString("李四"));

    // Once a company is given, company and waybill are both replaced.
    update->SetLogisticsId(463);
    update->SetAwbNo(QStringLiteral("YT2"));
    QVERIFY(table.Update(update.data(), false));
    QVERIFY(table.GetWaybill(1001, logisticsId, waybill));
    QCOMPARE(logisticsId, 463);
    QCOMPARE(waybill, QString("YT2"));
    QCOMPARE(m_fx->Scalar("SELECT order_state FROM order_data").toInt(), 0);
}

// The order search compares the stored text; the driver would have bound
// "2014-05-01T10:20:30.000".
void tst_OrderTables::timeIsStoredAsTextWithoutMilliseconds()
{
    OrderDataDml table(m_fx->Db());
    QVERIFY(table.Insert(Order(1001).data()));
    const QList<QSharedPointer<OrderDataEntity>> read = table.Select("SELECT * FROM order_data");
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetOrderStartTime(), kPlaced);
    QVERIFY(read.first()->GetOutBoundDate().isNull());

    // The sqlite3 program reads the file without Qt's driver, so no conversion to a date can hide
    // the stored text. The test needs that program on the path; if it cannot be started,
    // waitForFinished() returns false.
    QProcess sqlite;
    // The program puts a bar between the columns, hence the one string compared below. The date
    // that was never set must be a real NULL, not an empty text.
    sqlite.start("sqlite3", {m_fx->Path(), "SELECT order_start_time, typeof(out_bound_date) FROM order_data"});
    QVERIFY(sqlite.waitForFinished(10000));
    QCOMPARE(sqlite.exitCode(), 0);
    QCOMPARE(sqlite.readAllStandardOutput().trimmed(), QByteArray("2014-05-01T10:20:30|null"));
}

void tst_OrderTables::nullTextsStayNullAndEmptyOnesEmpty()
{
    OrderDataDml table(m_fx->Db());
    const QSharedPointer<OrderDataEntity> order = Order(1001);
    // An empty Latin-1 string makes a QString that is empty but not null. That difference has to
    // reach the column: typeof gives text for this one and null for those never set.
    order->SetMobile(QLatin1String(""));
    QVERIFY(table.Insert(order.data()));
    QCOMPARE(m_fx->Scalar("SELECT typeof(mobile) FROM order_data").toString(), QString("text"));
    QCOMPARE(m_fx->Scalar("SELECT typeof(telephone) FROM order_data").toString(), QString("null"));
    QCOMPARE(m_fx->Scalar("SELECT typeof(generade) FROM order_data").toString(), QString("null"));
}

void tst_OrderTables::quotesInTextsRoundTrip()
{
    OrderDataDml orders(m_fx->Db());
    QVERIFY(orders.Insert(Order(1001).data()));
    // Has both kinds of quote, so it would break a statement that pasted it between either of
    // them.
    const QString awkward = QStringLiteral("A'1\"B");
    QVERIFY(orders.SetWaybill(1001, 463, awkward));
    int logisticsId = 0;
    QString waybill;
    QVERIFY(orders.GetWaybill(1001, logisticsId, waybill));
    QCOMPARE(logisticsId, 463);
    QCOMPARE(waybill, awkward);

    CompanyCustomDml companies(m_fx->Db());
    QVERIFY(companies.ReplaceAll({Company(463, "圆通")}));
    // Pasted into a statement, this text would end the literal and drop the table. LoadAll() below
    // then proves two things: the table still exists and the text came back unchanged.
    const QString description = QStringLiteral("it's 圆通'; DROP TABLE company_custom; --");
    QVERIFY(companies.UpdateDescriptions({Delivery(463, description)}));
    QList<CompanyCustomEntityPtr> read;
    QVERIFY(companies.LoadAll(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetDescription(), description);
}

void tst_OrderTables::flagsReadBackTrue()
{
    OrderDataDml table(m_fx->Db());
    const QSharedPointer<OrderDataEntity> order = Order(1001);
    // One flag goes in with the insert, the other through its own setter on order 1002, so both
    // ways of writing are read back.
    order->SetBfDeliGoodGlag(true);
    QVERIFY(table.Insert(order.data()));
    QVERIFY(table.Insert(Order(1002).data()));
    QVERIFY(table.SetGuaranteeValue(true, 1002));
    QVERIFY(table.SetGuaranteeAmount(12.34f, 1002));
    // As a double, 12.34f is about 12.34000015, which this comparison would reject. The amount
    // therefore has to be stored as the decimal 12.34, not as the widened float.
    QCOMPARE(m_fx->Scalar("SELECT guaranteeValueAmount FROM order_data WHERE order_id=1002").toDouble(), 12.34);

    // The sort order matters because the checks below go by position: 1001 first, then 1002. That
    // 1001 is still not insured shows the setter kept to its own order.
    const QList<QSharedPointer<OrderDataEntity>> read = table.Select("SELECT * FROM order_data ORDER BY order_id");
    QCOMPARE(read.size(), 2);
    QVERIFY(read.at(0)->GetBfDeliGoodGlag());
    QVERIFY(!read.at(0)->GetGuaranteeValue());
    QVERIFY(read.at(1)->GetGuaranteeValue());
    bool insured = false;
    float amount = 0;
    QVERIFY(table.GetGuarantee(insured, amount, 1002));
    QVERIFY(insured);
    QCOMPARE(amount, 12.34f);

    CompanyCustomDml companies(m_fx->Db());
    QVERIFY(companies.ReplaceAll({Company(463, "圆通")}));
    QList<CompanyCustomEntityPtr> loaded;
    QVERIFY(companies.LoadAll(loaded));
    QVERIFY(loaded.first()->GetAgreeFlag());
}

void tst_OrderTables::unknownOrderLeavesOutputsUntouched()
{
    OrderDataDml table(m_fx->Db());
    // The outputs start with values a reset would change, true and 3.5, and later 9 and a text. A
    // missing row must give false and leave them alone, so a caller can fill in defaults
    // beforehand.
    bool insured = true;
    float amount = 3.5f;
    QVERIFY(!table.GetGuarantee(insured, amount, 404));
    QVERIFY(insured);
    QCOMPARE(amount, 3.5f);
    int logisticsId = 9;
    QString waybill = QStringLiteral("kept");
    QVERIFY(!table.GetWaybill(404, logisticsId, waybill));
    QCOMPARE(logisticsId, 9);
    QCOMPARE(waybill, QString("kept"));
}

// Under a write-ahead log a connection still holding its read of the row
// could not write once another one had committed: the write would fail at
// once instead of waiting for the lock.
void tst_OrderTables::readOfAnOrderLeavesNoSnapshotForTheNextWrite_data()
{
    QTest::addColumn<bool>("guarantee");
    QTest::newRow("insured value") << true;
    QTest::newRow("waybill") << false;
}

void tst_OrderTables::readOfAnOrderLeavesNoSnapshotForTheNextWrite()
{
    QFETCH(bool, guarantee);
    QVERIFY(m_fx->Exec("PRAGMA journal_mode=WAL"));
    OrderDataDml table(m_fx->Db());
    QVERIFY(table.Insert(Order(1001).data()));
    bool insured = false;
    float amount = 0;
    int logisticsId = 0;
    QString waybill;
    // Each data row runs one of the two readers, since each has its own query that could stay open
    // on the row.
    QVERIFY(guarantee ? table.GetGuarantee(insured, amount, 1001) : table.GetWaybill(1001, logisticsId, waybill));

    // A clone opens the same file on a second connection, which is what lets another writer commit
    // between the read and the write of the first one.
    QSqlDatabase writer = QSqlDatabase::cloneDatabase(m_fx->Db(), QStringLiteral("other-writer"));
    QVERIFY(writer.open());
    QVERIFY(QSqlQuery(writer).exec(QStringLiteral("UPDATE order_data SET seller_remark='x' WHERE order_id=1001")));
    writer.close();
    // The handle has to be let go before the connection is removed by name, or Qt warns that the
    // connection is still in use.
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other-writer"));

    // The first connection now writes after the other's commit. If its earlier read were still
    // open, SQLite would refuse this at once.
    QVERIFY(table.SetGuaranteeValue(true, 1001));
    QCOMPARE(m_fx->Scalar("SELECT guaranteeValue FROM order_data WHERE order_id=1001").toInt(), 1);
}

void tst_OrderTables::stateAndDeleteReachOnlyTheirOrder()
{
    OrderDataDml table(m_fx->Db());
    QVERIFY(table.Insert(Order(1001).data()));
    QVERIFY(table.Insert(Order(1002).data()));
    // Just the second order is changed, so a statement without its WHERE clause would show in the
    // first one's state.
    QVERIFY(table.UpdateState(11, 1002));
    QCOMPARE(m_fx->Scalar("SELECT order_state FROM order_data WHERE order_id=1001").toInt(), 0);
    QCOMPARE(m_fx->Scalar("SELECT order_state FROM order_data WHERE order_id=1002").toInt(), 11);
    QVERIFY(table.Delete(1002));
    QCOMPARE(m_fx->Scalar("SELECT group_concat(order_id) FROM order_data").toString(), QString("1001"));
}

void tst_OrderTables::linesAddRowsAndAreDeletedByOrder()
{
    OrderItemDml items(m_fx->Db());
    // An empty list succeeds and writes nothing, because an order may have no lines. The company
    // lists treat an empty list as a failure instead.
    QVERIFY(items.ReplaceItems({}));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 0);
    QVERIFY(items.ReplaceItems({Item(1001, 1), Item(1001, 2), Item(1002, 3)}));
    // Despite the method's name the earlier rows stay: two lines of 1001 and this one make 3, with
    // SKU 1 stored twice. Whoever wants a true replacement has to call DeleteByOrderId() first.
    QVERIFY(items.ReplaceItems({Item(1001, 1)}));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM order_item WHERE order_id=1001").toInt(), 3);
    QVERIFY(items.DeleteByOrderId(1001));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 1);

    CouponDetailDml coupons(m_fx->Db());
    CouponDetailEntityPtr coupon(new CouponDetailEntity);
    coupon->SetOrderId(1002);
    coupon->SetCouponPrice(1234);
    coupon->SetCouponType(QStringLiteral("满减"));
    QVERIFY(coupons.ReplaceCoupons({}));
    // The same coupon twice gives two rows, 2 * 1234 = 2468, so equal coupons are not merged.
    QVERIFY(coupons.ReplaceCoupons({coupon, coupon}));
    QCOMPARE(m_fx->Scalar("SELECT SUM(coupon_price) FROM coupon_detail WHERE order_id=1002").toInt(), 2468);
    QVERIFY(coupons.DeleteByOrderId(1002));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM coupon_detail").toInt(), 0);
}

void tst_OrderTables::linesAreFoundThroughTheOrderIndex_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    QTest::newRow("lines") << "order_item" << "orderitem_orderid_index";
    QTest::newRow("coupons") << "coupon_detail" << "coupondetail_orderid_index";
}

// Deleting an order's lines scanned every line of the shop without it.
void tst_OrderTables::linesAreFoundThroughTheOrderIndex()
{
    QFETCH(QString, table);
    QFETCH(QString, index);
    QSqlQuery plan(m_fx->Db());
    // EXPLAIN plans the statement without deleting a row. The table name is put in by arg()
    // because SQLite binds values, not names.
    QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN DELETE FROM %1 WHERE order_id=5").arg(table)));
    QVERIFY(plan.next());
    // Column 3 of the plan is its readable detail, which names the index when one is used and
    // speaks of a scan otherwise.
    QVERIFY2(plan.value(3).toString().contains(index), qPrintable(plan.value(3).toString()));
}

void tst_OrderTables::defaultCompanyOutlivesARefreshOfTheList()
{
    CompanyCustomDml companies(m_fx->Db());
    int defaultId = 0;
    QVERIFY(companies.GetDefaultId(defaultId));
    QCOMPARE(defaultId, 0);
    QVERIFY(companies.ReplaceAll({Company(5, "甲"), Company(7, "乙")}));
    QVERIFY(companies.SetDefault(7));
    QVERIFY(companies.GetDefaultId(defaultId));
    QCOMPARE(defaultId, 7);

    // The new entities carry no default flag, so ReplaceAll() has to keep the default by company
    // id: 7 stays the default even under its new name.
    QVERIFY(companies.ReplaceAll({Company(5, "甲"), Company(7, "乙新")}));
    // Set back to 0 so that the 7 must come from the table and not from the call before.
    defaultId = 0;
    QVERIFY(companies.GetDefaultId(defaultId));
    QCOMPARE(defaultId, 7);
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM company_custom WHERE is_default=1").toInt(), 1);
    QCOMPARE(m_fx->Scalar("SELECT logistics_name FROM company_custom WHERE logistics_id=7").toString(),
             QString("乙新"));

    // A default company no longer listed leaves no default.
    QVERIFY(companies.ReplaceAll({Company(5, "甲")}));
    defaultId = 0;
    QVERIFY(companies.GetDefaultId(defaultId));
    QCOMPARE(defaultId, 0);
    QVERIFY(companies.SetDefault(5));
    QVERIFY(companies.Delete(5));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM company_custom").toInt(), 0);
}

void tst_OrderTables::replaceAllOfNothingKeepsTheRows()
{
    CompanyCustomDml companies(m_fx->Db());
    QVERIFY(companies.ReplaceAll({Company(5, "甲")}));
    // An empty list is refused and the rows stay, so a refresh that brought nothing cannot wipe
    // the stored companies.
    QVERIFY(!companies.ReplaceAll({}));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM company_custom").toInt(), 1);

    DeliveryCompanyDml deliveries(m_fx->Db());
    QVERIFY(deliveries.ReplaceAll({Delivery(1, "a"), Delivery(2, "b")}));
    QVERIFY(!deliveries.ReplaceAll({}));
    // A list with content does replace: 1 and 2 go and 3 is the one row left.
    QVERIFY(deliveries.ReplaceAll({Delivery(3, "c")}));
    QList<DeliveryCompanyEntityPtr> read;
    QVERIFY(deliveries.LoadAll(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetId(), 3);
    QCOMPARE(read.first()->GetDescription(), QString("c"));
    QVERIFY(read.first()->GetSort().isEmpty());
}

void tst_OrderTables::descriptionsComeFromThePlatformAllOrNothing()
{
    CompanyCustomDml companies(m_fx->Db());
    QVERIFY(companies.ReplaceAll({Company(5, "甲"), Company(7, "乙")}));
    QVERIFY(!companies.UpdateDescriptions({}));
    // Company 9 is not in the table. Its update matches no row, and that is no failure.
    QVERIFY(companies.UpdateDescriptions({Delivery(5, "五"), Delivery(9, "无此公司")}));
    QCOMPARE(m_fx->Scalar("SELECT description FROM company_custom WHERE logistics_id=5").toString(), QString("五"));

    // The trigger lets company 5 through and refuses 7, which comes later in the list, so the
    // failure can strike after a first row was changed. Company 5 must then have its old text
    // again.
    QSqlQuery trigger(m_fx->Db());
    QVERIFY(trigger.exec("CREATE TRIGGER refuse BEFORE UPDATE OF description ON company_custom "
                         "WHEN NEW.logistics_id=7 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(!companies.UpdateDescriptions({Delivery(5, "改"), Delivery(7, "七")}));
    QCOMPARE(m_fx->Scalar("SELECT description FROM company_custom WHERE logistics_id=5").toString(), QString("五"));
}

void tst_OrderTables::unusedCompaniesAreThoseNotChosen()
{
    DeliveryCompanyDml deliveries(m_fx->Db());
    QVERIFY(deliveries.ReplaceAll({Delivery(1, "a"), Delivery(2, "b"), Delivery(3, "c")}));
    CompanyCustomDml companies(m_fx->Db());
    // Of 1, 2 and 3 the merchant has chosen 2, which leaves 1 and 3. They are sorted before the
    // comparison so that the test does not depend on the order of the rows.
    QVERIFY(companies.ReplaceAll({Company(2, "乙")}));
    QList<DeliveryCompanyEntityPtr> unused;
    QVERIFY(deliveries.LoadUnused(unused));
    QList<int> ids;
    for (const DeliveryCompanyEntityPtr &company : unused)
        ids << company->GetId();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, QList<int>({1, 3}));
}

void tst_OrderTables::queueKeepsOneRowPerOrder()
{
    OrderDownloadDml queue(m_fx->Db());
    QVERIFY(!queue.Enqueue({}));
    // 1001 comes twice in one call and again in the next, yet the queue holds it once. The repeats
    // are not errors; both calls succeed.
    QVERIFY(queue.Enqueue({1001, 1001, 1002}));
    QVERIFY(queue.Enqueue({1001}));
    // The 7 is there before the call and must still be there after it: LoadAll() appends to the
    // list, so a caller wanting just the queue passes an empty one.
    QList<qint64> ids{7};
    QVERIFY(queue.LoadAll(ids));
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, QList<qint64>({7, 1001, 1002}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_OrderTables)
#include "tst_OrderTables.moc"
