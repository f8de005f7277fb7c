/*
 * Drives the order list's table model through Qt Test: cell texts, colours, edits, sorting,
 * filters, waiting rows and default column layout. A test gets its model either from records made
 * in memory by Order or from rows that QueryOrderList reads out of the order database opened in
 * initTestCase. Both ways end in NewModel, which sets the user type, creates the model, attaches
 * Qt's model tester and only then hands over the orders. User type, logistics names and database
 * rows are shared and outlive a test, so the edit tests first write the value they start from.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeColumnLayout.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "common/utils/HubnestHelp.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace Zentrova::trade;
using Zentrova::test::OrdersFixture;
using Zentrova::test::TradeDbEnv;

using Change = std::function<void(ORDER_LIST_STRUCT &)>;
// addColumn and QFETCH carry values as QVariant, so the function type must be known to Qt's
// meta-type system. The macro specialises a Qt template and has to stand at global scope, outside
// the namespace below.
Q_DECLARE_METATYPE(Change)

namespace {

// The change runs last, so a test can override state 0 and pay type 4 as well as any other field.
// An empty Change is skipped, because calling an empty std::function throws.
ORDER_LIST_STRUCT Order(qint64 id, const Change &change = Change())
{
    ORDER_LIST_STRUCT order;
    order.order_id = id;
    order.order_state = 0;
    order.pay_type = 4;
    if (change)
        change(order);
    return order;
}

// Walks the shown rows from top to bottom, so one comparison checks both which orders are visible
// and how they are sorted. Waiting and filtered-out orders don't appear, since rowCount leaves
// them out.
QList<qint64> Ids(const TradeTableModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.GetOrderAt(row).order_id;
    return ids;
}

// UserInfo is a singleton: the type stays in force after the test until the next call. NewModel
// therefore sets it for every model, even where a test doesn't care about it.
void SetUserType(int type)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = type;
    UserInfo::Instance()->SetUserInfo(info);
}

} // namespace

// The order list's model over records made here and over the orders fixture
// in a real order database; every model is checked against Qt's item-model
// contract while a test uses it.
class tst_TradeTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after every test function and, for the data-driven ones, after every data
    // row, so no model is carried from one row to the next.
    void cleanup();

    // Qt Test runs these slots in the order they are declared. A slot ending in _data isn't a test
    // of its own; it fills the table for the slot of the same name.
    void catalogueHoldsTheTwentySixTitles();
    void cells_data();
    void cells();
    void redTexts_data();
    void redTexts();
    void backgrounds_data();
    void backgrounds();
    void packageCountEdits_data();
    void packageCountEdits();
    void packageCountStaysWhenTheDatabaseRefusesTheWrite();
    void insuredAmountEdits_data();
    void insuredAmountEdits();
    void packageCountEditableOnlyWhereAllowed_data();
    void packageCountEditableOnlyWhereAllowed();
    void updateKeepsMarksTickAndInsuredValues();
    void updateWithALogisticsIdTakesItsWaybill();
    void equalTotalsFollowTheOrderIds();
    void mobileNumbersSortUnmasked();
    void waitingRowsComeInOneInsertion();
    void removingAWaitingRowSendsNoNotice();
    void removingAShownRowSendsOneNotice();
    void tickFlipsWhateverTheValueAndIsAnnounced();
    void filtersHideRowsAndUntickThem();
    void defaultWidthsFollowTheScreen();
    void alwaysHiddenColumnsFollowTheUserType_data();
    void alwaysHiddenColumnsFollowTheUserType();

private:
    // The reference points into m_model and is dead after the next NewModel call or after cleanup.
    TradeTableModel &NewModel(int userType, const QList<ORDER_LIST_STRUCT> &orders);
    // The fixture's first orders, listed as the window lists them.
    TradeTableModel &ModelOverTheDatabase();

    // Kept for the whole run, so package counts and insured amounts written by one test are still
    // in the database for the next.
    QScopedPointer<TradeDbEnv> m_env;
    QScopedPointer<TradeTableModel> m_model;
    // Declared after the model, so it is also destroyed before it.
    QScopedPointer<QAbstractItemModelTester> m_tester;
};

// A failure here makes Qt Test skip the test functions, so none of them runs without the database.
// The environment has to be up before the ten orders are written.
void tst_TradeTableModel::initTestCase()
{
    m_env.reset(new TradeDbEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(OrdersFixture::Write(10));
}

void tst_TradeTableModel::cleanup()
{
    // The tester listens to the model's signals, so it goes first and never sees a model being
    // destroyed.
    m_tester.reset();
    m_model.reset();
}

// Builds the one model a test works on; a second call within a test replaces the first model.
TradeTableModel &tst_TradeTableModel::NewModel(int userType, const QList<ORDER_LIST_STRUCT> &orders)
{
    // Resetting m_model below deletes the old model, and its tester must be gone by then.
    m_tester.reset();
    // Set before the model is created, so the model can't see the previous test's type at any
    // point.
    SetUserType(userType);
    m_model.reset(new TradeTableModel);
    // In this mode a breach of the item-model contract is reported as a test failure. The tester
    // is attached while the model is still empty, so that filling it in SetOrders is checked too.
    m_tester.reset(new QAbstractItemModelTester(m_model.data(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // This is a reference to the shared map, not a copy: operator[] adds the two ids if they are
    // absent, and the names remain for later tests. The logistics rows of cells_data rely on them.
    Zentrova::utils::HubnestHelp::LogisticsMap &logistics = Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo();
    logistics[0].logisticsName = QStringLiteral("自有物流");
    logistics[467].logisticsName = QStringLiteral("京东快递");
    m_model->SetOrders(orders);
    return *m_model;
}

// Reads the database at the moment of the call. A test that wants a changed row in the model must
// run its UPDATE before this, or set the model's value as well, as packageCountEdits does. The
// user type is 5.
TradeTableModel &tst_TradeTableModel::ModelOverTheDatabase()
{
    QList<ORDER_LIST_STRUCT> orders;
    Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(OrderListQuery::NewestFirst(), orders);
    return NewModel(5, orders);
}

// Ties three things together: the title map, the column ids and the model's header. A column's id
// must equal its position in the list, from 0 to 25.
void tst_TradeTableModel::catalogueHoldsTheTwentySixTitles()
{
    // The list's titles in their order: a new column adds its title here.
    const QStringList expected = {
        QStringLiteral("订单编号"), QStringLiteral("商品信息"), QStringLiteral("商品属性"), QStringLiteral("客户类型"),
        QStringLiteral("支付方式"), QStringLiteral("下单时间"), QStringLiteral("订单金额"), QStringLiteral("货款金额"),
        QStringLiteral("运费金额"), QStringLiteral("优惠信息"), QStringLiteral("配送中心"), QStringLiteral("当前状态"),
        QStringLiteral("配送区域"), QStringLiteral("发票信息"), QStringLiteral("物流"),     QStringLiteral("运单号"),
        QStringLiteral("出库单"),   QStringLiteral("快递单"),   QStringLiteral("包裹数"),   QStringLiteral("失败原因"),
        QStringLiteral("订单备注"), QStringLiteral("卖家备注"), QStringLiteral("保价金额"), QStringLiteral("用户名"),
        QStringLiteral("客户姓名"), QStringLiteral("手机号码")};
    const QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    // Compared before the loop, which walks the expected titles only and would not notice a
    // surplus column in the map.
    QCOMPARE(titles.size(), expected.size());
    for (int id = 0; id < expected.size(); ++id)
        QCOMPARE(titles.value(id), expected.at(id));
    // The loop works with plain numbers; this line ties a named constant to its title, so a
    // shifted constant is noticed.
    QCOMPARE(titles.value(kColumnFullname), QStringLiteral("客户姓名"));
    // The columns must be there even when the list holds no orders.
    TradeTableModel &model = NewModel(0, {});
    QCOMPARE(model.columnCount(), 26);
    QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("订单金额"));
    // Under UserRole the header gives the column's id. Section 26 is one past the last column and
    // has to give an invalid variant rather than a number or an empty text.
    QCOMPARE(model.headerData(25, Qt::Horizontal, Qt::UserRole), QVariant(25));
    QVERIFY(!model.headerData(26, Qt::Horizontal, Qt::UserRole).isValid());
}

// Each row gives the user type, what differs from the default record, the column number and the
// exact variant expected. The variant's type counts too, so the order id is listed as a qint64 and
// the other cells as text.
void tst_TradeTableModel::cells_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("shown");

    // Makes a Change out of a pointer to member and a value. Both are captured by copy, because
    // the Change runs later, when this function has already returned.
    const auto set = [](auto member, auto value) {
        return Change([member, value](ORDER_LIST_STRUCT &order) { order.*member = value; });
    };
    QTest::newRow("order id") << 0 << Change() << 0 << QVariant(qint64(123));
    QTest::newRow("no coupon") << 0 << Change() << 9 << QVariant("无优惠信息");
    // Several coupons are joined by a line break, one to a line, in the order of the list.
    QTest::newRow("two coupons")
        << 0 << set(&ORDER_LIST_STRUCT::coupon_texts, QStringList{"满减:5.00", "券:2.00"}) << 9
        << QVariant("满减:5.00\r\n券:2.00");
    // A blank entry keeps its line as long as another entry has text, which leaves the attributes
    // level with the goods they belong to: the second line here is a single space.
    QTest::newRow("attributes")
        << 0 << set(&ORDER_LIST_STRUCT::attribute_texts, QStringList{"红色 大号", " "}) << 2
        << QVariant("红色 大号\r\n ");
    // Plain joining would give two blank lines; when no entry has text, the cell must be empty
    // instead.
    QTest::newRow("no attributes on any line")
        << 0 << set(&ORDER_LIST_STRUCT::attribute_texts, QStringList{" ", " "}) << 2 << QVariant("");
    QTest::newRow("customer -1") << 0 << set(&ORDER_LIST_STRUCT::userSign_type, qint16(-1)) << 3 << QVariant("未知");
    QTest::newRow("customer 0") << 0 << set(&ORDER_LIST_STRUCT::userSign_type, qint16(0)) << 3 << QVariant("新客户");
    QTest::newRow("customer 1") << 0 << set(&ORDER_LIST_STRUCT::userSign_type, qint16(1)) << 3 << QVariant("老客户");
    // A customer type without a text gives an empty cell, whereas -1 has a text of its own.
    QTest::newRow("customer 7") << 0 << set(&ORDER_LIST_STRUCT::userSign_type, qint16(7)) << 3 << QVariant("");
    QTest::newRow("pay 150") << 0 << set(&ORDER_LIST_STRUCT::pay_type, qint16(150)) << 4 << QVariant("校园自提");
    QTest::newRow("pay 9") << 0 << set(&ORDER_LIST_STRUCT::pay_type, qint16(9)) << 4 << QVariant("未知");
    // Amounts are whole cents in the record and get two decimals in the cell: 12345 becomes
    // 123.45.
    QTest::newRow("cents") << 0 << set(&ORDER_LIST_STRUCT::order_total_price, qint64(12345)) << 6 << QVariant("123.45");
    QTest::newRow("invoice") << 0 << set(&ORDER_LIST_STRUCT::invoice_info, QString("a;b")) << 13
                             << QVariant("a        b");
    // One and the same state reads differently by user type: for state 1, types 0 and 911 share
    // one text, types 2 and 5 another, and type 1 gets the text for an unknown state.
    for (int type : {0, 911})
        QTest::addRow("state 1, type %d", type) << type << set(&ORDER_LIST_STRUCT::order_state, qint16(1)) << 11
                                               << QVariant("等待确认收货");
    for (int type : {2, 5})
        QTest::addRow("state 1, type %d", type) << type << set(&ORDER_LIST_STRUCT::order_state, qint16(1)) << 11
                                               << QVariant("等待发货");
    QTest::newRow("state 1, type 1") << 1 << set(&ORDER_LIST_STRUCT::order_state, qint16(1)) << 11
                                     << QVariant("未知状态");
    QTest::newRow("state 5") << 2 << set(&ORDER_LIST_STRUCT::order_state, qint16(5)) << 11 << QVariant("未知状态");
    QTest::newRow("state 13") << 2 << set(&ORDER_LIST_STRUCT::order_state, qint16(13)) << 11 << QVariant("发货失败");
    // Types 2 and 5 have a fixed text for logistics id 0, which must win over the name NewModel
    // puts under id 0 in the map. Type 0, in the row after these, gets the name from the map.
    for (int type : {2, 5})
        QTest::addRow("logistics 0, type %d", type) << type << set(&ORDER_LIST_STRUCT::logisticsid, 0) << 14
                                                   << QVariant("厂家自送");
    QTest::newRow("logistics 0, type 0") << 0 << set(&ORDER_LIST_STRUCT::logisticsid, 0) << 14 << QVariant("自有物流");
    QTest::newRow("logistics 467") << 5 << set(&ORDER_LIST_STRUCT::logisticsid, 467) << 14 << QVariant("京东快递");
    QTest::newRow("slip") << 0 << Change() << 16 << QVariant("未打印");
    QTest::newRow("waybill printed") << 0 << set(&ORDER_LIST_STRUCT::awb_print_state, true) << 17
                                     << QVariant("已打印");
    QTest::newRow("failure") << 0 << Change() << 19 << QVariant("订单取消");
    // Only a number of exactly 11 characters is masked: the first three and the last four stay,
    // the middle four become stars. The rows with 10 and 12 characters mark both sides of that
    // length and come out unchanged.
    QTest::newRow("mobile 11") << 0 << set(&ORDER_LIST_STRUCT::mobile, QString("13812345678")) << 25
                               << QVariant("138****5678");
    QTest::newRow("mobile 10") << 0 << set(&ORDER_LIST_STRUCT::mobile, QString("1381234567")) << 25
                               << QVariant("1381234567");
    QTest::newRow("mobile 12") << 0 << set(&ORDER_LIST_STRUCT::mobile, QString("138123456789")) << 25
                               << QVariant("138123456789");
}

// Puts a single changed order into a fresh model and reads one cell of row 0.
void tst_TradeTableModel::cells()
{
    QFETCH(int, userType);
    QFETCH(Change, change);
    QFETCH(int, column);
    QFETCH(QVariant, shown);
    TradeTableModel &model = NewModel(userType, {Order(123, change)});
    const QVariant value = model.index(0, column).data();
    // Comparing two variants can involve a conversion between types, so the types are compared on
    // their own first. Otherwise a number of another width could pass for the order id.
    QCOMPARE(value.userType(), shown.userType());
    QCOMPARE(value, shown);
    // The tooltip repeats the cell's text. It is compared as a string, so the order id 123 may be
    // given there in either form.
    QCOMPARE(model.index(0, column).data(Qt::ToolTipRole).toString(), shown.toString());
}

// Two kinds of cell turn red: a print mark that is still off, in columns 16 and 17, and customer
// type 1 in column 3. Column 15 stands for the columns without such a rule.
void tst_TradeTableModel::redTexts_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("red");

    QTest::newRow("slip not printed") << Change() << 16 << true;
    QTest::newRow("slip printed") << Change([](ORDER_LIST_STRUCT &o) { o.print_state = true; }) << 16 << false;
    QTest::newRow("waybill not printed") << Change() << 17 << true;
    QTest::newRow("regular customer") << Change([](ORDER_LIST_STRUCT &o) { o.userSign_type = 1; }) << 3 << true;
    QTest::newRow("new customer") << Change([](ORDER_LIST_STRUCT &o) { o.userSign_type = 0; }) << 3 << false;
    QTest::newRow("other column") << Change() << 15 << false;
}

void tst_TradeTableModel::redTexts()
{
    QFETCH(Change, change);
    QFETCH(int, column);
    QFETCH(bool, red);
    TradeTableModel &model = NewModel(0, {Order(1, change)});
    const QVariant colour = model.index(0, column).data(Qt::ForegroundRole);
    // A cell that isn't red must return an invalid variant, not black, so that the view goes on
    // using its own text colour.
    QCOMPARE(colour.isValid(), red);
    if (red)
        QCOMPARE(colour.value<QColor>(), QColor(255, 0, 0));
}

// The rows show which colour wins when several could apply. For user type 0 a named distribution
// centre gives grey in each state listed, state 4 with an error gives light yellow, and an error
// alone gives mistyrose. Without any of these the row number decides.
void tst_TradeTableModel::backgrounds_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");

    // The state rows copy this Change, together with the state, into their own lambda, since both
    // are locals that are gone when the rows run.
    const Change qsaCentre = [](ORDER_LIST_STRUCT &o) { o.cky2_name = QStringLiteral("北京分拨中心"); };
    for (int state : {0, 4, 13})
        QTest::addRow("QSA centre, state %d", state)
            << 0 << Change([=](ORDER_LIST_STRUCT &o) { qsaCentre(o); o.order_state = qint16(state); }) << 0
            << QColor(178, 178, 178);
    // The same centre name has no effect for user type 5, so row 0 keeps its plain white.
    QTest::newRow("QSAL centre") << 5 << qsaCentre << 0 << QColor(255, 255, 255);
    QTest::newRow("state 4 with error") << 0 << Change([](ORDER_LIST_STRUCT &o) {
        o.order_state = 4;
        o.error_text = QStringLiteral("出库失败");
    }) << 0 << QColor(255, 255, 210);
    // Taken on row 1, whose plain colour isn't white, to show that the error colour replaces the
    // stripe as well.
    QTest::newRow("error alone") << 0 << Change([](ORDER_LIST_STRUCT &o) { o.error_text = QStringLiteral("x"); }) << 1
                                 << QColor(QStringLiteral("mistyrose"));
    QTest::newRow("row 0") << 0 << Change() << 0 << QColor(255, 255, 255);
    QTest::newRow("row 1") << 0 << Change() << 1 << QColor(246, 246, 246);
}

// Both orders get the same change, so rows 0 and 1 differ in nothing but id and position, and the
// row number alone selects the stripe.
void tst_TradeTableModel::backgrounds()
{
    QFETCH(int, userType);
    QFETCH(Change, change);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    TradeTableModel &model = NewModel(userType, {Order(1, change), Order(2, change)});
    QCOMPARE(model.index(row, 5).data(Qt::BackgroundRole).value<QColor>(), colour);
}

// The edits 0 and 100 are refused and leave the count at 1. Entering the current count is no
// change either, so only 5 is stored.
void tst_TradeTableModel::packageCountEdits_data()
{
    QTest::addColumn<QVariant>("entered");
    QTest::addColumn<int>("stored");

    QTest::newRow("0") << QVariant(0) << 1;
    QTest::newRow("100") << QVariant(100) << 1;
    QTest::newRow("current") << QVariant(1) << 1;
    QTest::newRow("5") << QVariant(5) << 5;
}

// The count starts at 1, so "stored != 1" also tells whether the edit was accepted. An accepted
// edit returns true, sends one dataChanged and reaches both model and database; a refused one does
// none of that.
void tst_TradeTableModel::packageCountEdits()
{
    QFETCH(QVariant, entered);
    QFETCH(int, stored);
    TradeTableModel &model = ModelOverTheDatabase();
    const qint64 id = model.GetOrderAt(0).order_id;
    // An earlier data row may have left 5 in the shared database. The model was loaded before this
    // UPDATE, so its copy is set separately on the next line.
    QVERIFY(m_env->Exec(QStringLiteral("UPDATE order_data SET package_num=1 WHERE order_id=%1").arg(id)));
    model.SetPackageNum(0, 1);
    // Attached after SetPackageNum, so that only signals of the edit itself are counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.setData(model.index(0, kColumnPackageNum), entered, Qt::EditRole), stored != 1);
    QCOMPARE(changed.count(), stored != 1 ? 1 : 0);
    QCOMPARE(model.index(0, kColumnPackageNum).data(), QVariant(stored));
    // Read from the database directly, as the model could show a count that was never written.
    QCOMPARE(m_env->Scalar(QStringLiteral("SELECT package_num FROM order_data WHERE order_id=%1").arg(id)).toInt(),
             stored);
}

// The write comes before the model's own change: when the database fails, setData returns false
// and the cell keeps its old count.
void tst_TradeTableModel::packageCountStaysWhenTheDatabaseRefusesTheWrite()
{
    TradeTableModel &model = ModelOverTheDatabase();
    const int before = model.GetOrderAt(0).package_num;
    QSqlDatabase db;
    QVERIFY(Zentrova::database::TradeDbConnection::Open(db));
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only=1")));
    const bool changed = model.setData(model.index(0, kColumnPackageNum), before + 1, Qt::EditRole);
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only=0")));
    QVERIFY(!changed);
    QCOMPARE(model.index(0, kColumnPackageNum).data(), QVariant(before));
}

// Zero and negative amounts are refused. The accepted 12.5 has an exact binary form, so it
// survives float and double and can be compared without rounding.
void tst_TradeTableModel::insuredAmountEdits_data()
{
    QTest::addColumn<QVariant>("entered");
    QTest::addColumn<bool>("stored");

    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("-1") << QVariant(-1) << false;
    QTest::newRow("12.5") << QVariant(12.5) << true;
}

void tst_TradeTableModel::insuredAmountEdits()
{
    QFETCH(QVariant, entered);
    QFETCH(bool, stored);
    // The fixture's order 1 is expected in row 1 of the newest-first list; the comparison after
    // loading confirms it before the row is edited.
    const qint64 id = OrdersFixture::OrderId(1);
    // Runs before the model is loaded, so the model starts with 3 too. Since 3 is none of the
    // entered values, a wrongly stored 0 or -1 would show.
    QVERIFY(m_env->Exec(QStringLiteral("UPDATE order_data SET guaranteeValueAmount=3 WHERE order_id=%1").arg(id)));
    TradeTableModel &model = ModelOverTheDatabase();
    QCOMPARE(model.GetOrderAt(1).order_id, id);
    QCOMPARE(model.setData(model.index(1, kColumnGuaranteeAmount), entered, Qt::EditRole), stored);
    const QString shown = stored ? QStringLiteral("12.50") : QStringLiteral("3.00");
    QCOMPARE(model.index(1, kColumnGuaranteeAmount).data().toString(), shown);
    QCOMPARE(m_env->Scalar(QStringLiteral("SELECT guaranteeValueAmount FROM order_data WHERE order_id=%1").arg(id))
                 .toDouble(),
             stored ? 12.5 : 3.0);
}

// The count can be edited only while the waiting tab is shown. For user type 0 a named
// distribution centre locks it even there; for type 5 the centre makes no difference.
void tst_TradeTableModel::packageCountEditableOnlyWhereAllowed_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<bool>("waitingTab");
    QTest::addColumn<bool>("editable");

    QTest::newRow("waiting tab") << 0 << QString() << true << true;
    QTest::newRow("other tab") << 0 << QString() << false << false;
    QTest::newRow("QSA with centre") << 0 << QStringLiteral("北京分拨中心") << true << false;
    QTest::newRow("QSAL with centre") << 5 << QStringLiteral("北京分拨中心") << true << true;
}

void tst_TradeTableModel::packageCountEditableOnlyWhereAllowed()
{
    QFETCH(int, userType);
    QFETCH(QString, centre);
    QFETCH(bool, waitingTab);
    QFETCH(bool, editable);
    // Capturing by reference is fine here because Order runs the change before it returns and
    // doesn't keep it.
    TradeTableModel &model = NewModel(userType, {Order(1, [&](ORDER_LIST_STRUCT &o) { o.cky2_name = centre; })});
    model.SetPackageNumEditable(waitingTab);
    QCOMPARE(bool(model.flags(model.index(0, kColumnPackageNum)) & Qt::ItemIsEditable), editable);
    // The tick box sits in the order id column and stays usable whether or not the count can be
    // edited.
    QVERIFY(model.flags(model.index(0, kColumnOrderId)) & Qt::ItemIsUserCheckable);
}

// The second record for order 7 carries none of the print marks, the tick, the insured flag or a
// logistics id. The update must take the new state 8 but keep those from the row, the insured
// amount 50 included although the new record says 1.
void tst_TradeTableModel::updateKeepsMarksTickAndInsuredValues()
{
    TradeTableModel &model = NewModel(0, {Order(7, [](ORDER_LIST_STRUCT &o) {
        o.print_state = o.awb_print_state = o.checked = o.guaranteeValue = true;
        o.guaranteeValueAmount = 50;
        o.logisticsid = 467;
        o.awb_no = QStringLiteral("JD1");
    })});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.AddOrUpdateOrder(Order(7, [](ORDER_LIST_STRUCT &o) {
        o.order_state = 8;
        o.guaranteeValueAmount = 1;
    }));
    const ORDER_LIST_STRUCT row = model.GetOrderAt(0);
    QCOMPARE(model.rowCount(), 1);
    // A known id is updated in place; only an unknown one joins the waiting rows.
    QCOMPARE(model.PendingRowCount(), 0);
    QCOMPARE(row.order_state, qint16(8));
    QVERIFY(row.print_state && row.awb_print_state && row.checked && row.guaranteeValue);
    QCOMPARE(row.guaranteeValueAmount, 50.0f);
    QCOMPARE(row.logisticsid, 467);
    QCOMPARE(row.awb_no, QStringLiteral("JD1"));
    QCOMPARE(model.index(0, kColumnSlip).data().toString(), QStringLiteral("已打印"));
    QCOMPARE(changed.count(), 1);
}

// The counterpart of the test above: once the new record names a logistics id, id and waybill are
// replaced together, so a waybill never stays with the wrong carrier.
void tst_TradeTableModel::updateWithALogisticsIdTakesItsWaybill()
{
    TradeTableModel &model = NewModel(0, {Order(7, [](ORDER_LIST_STRUCT &o) {
        o.logisticsid = 467;
        o.awb_no = QStringLiteral("JD1");
    })});
    model.AddOrUpdateOrder(Order(7, [](ORDER_LIST_STRUCT &o) {
        o.logisticsid = 1274;
        o.awb_no = QStringLiteral("SF2");
    }));
    QCOMPARE(model.GetOrderAt(0).logisticsid, 1274);
    QCOMPARE(model.GetOrderAt(0).awb_no, QStringLiteral("SF2"));
}

// Orders 1 and 4 total 100, orders 2 and 3 total 200. Ascending, ties go by rising id: 1, 4, 2, 3.
// Descending is the exact reverse, ties included: 3, 2, 4, 1.
void tst_TradeTableModel::equalTotalsFollowTheOrderIds()
{
    const auto total = [](qint64 cents) { return Change([cents](ORDER_LIST_STRUCT &o) { o.order_total_price = cents; }); };
    TradeTableModel &model = NewModel(0, {Order(3, total(200)), Order(1, total(100)), Order(2, total(200)),
                                          Order(4, total(100))});
    QCOMPARE(model.headerData(kColumnTotalPrice, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("订单金额"));
    model.SortByColumn(kColumnTotalPrice, true);
    QCOMPARE(Ids(model), QList<qint64>({1, 4, 2, 3}));
    model.SortByColumn(kColumnTotalPrice, false);
    QCOMPARE(Ids(model), QList<qint64>({3, 2, 4, 1}));
}

// Masked, both numbers read 138****0000 and the ids would decide.
void tst_TradeTableModel::mobileNumbersSortUnmasked()
{
    // The higher number belongs to the lower id, so sorting by the full number gives 2, 1 and
    // falling back on the ids would give 1, 2.
    TradeTableModel &model = NewModel(0, {Order(1, [](ORDER_LIST_STRUCT &o) { o.mobile = "13899990000"; }),
                                          Order(2, [](ORDER_LIST_STRUCT &o) { o.mobile = "13812340000"; })});
    QCOMPARE(model.headerData(kColumnMobile, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("手机号码"));
    model.SortByColumn(kColumnMobile, true);
    QCOMPARE(Ids(model), QList<qint64>({2, 1}));
}

// Unknown orders passed to AddOrUpdateOrder wait outside the shown rows. ContainsOrder already
// finds them, but rowCount doesn't grow until InsertPendingRows adds them all at once.
void tst_TradeTableModel::waitingRowsComeInOneInsertion()
{
    TradeTableModel &model = NewModel(0, {Order(1), Order(2)});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (qint64 id : {3, 4, 5})
        model.AddOrUpdateOrder(Order(id));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.PendingRowCount(), 3);
    QVERIFY(model.ContainsOrder(4));
    model.InsertPendingRows();
    QCOMPARE(inserted.count(), 1);
    // The signal carries parent, first row and last row: three orders after two existing rows make
    // the range 2 to 4.
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(inserted.first().at(2).toInt(), 4);
    QCOMPARE(Ids(model), QList<qint64>({1, 2, 3, 4, 5}));
    // With nothing waiting, a further call must not announce an empty insertion.
    model.InsertPendingRows();
    QCOMPARE(inserted.count(), 1);
}

// A waiting order was never announced to the views, so dropping it must not announce a removal
// either.
void tst_TradeTableModel::removingAWaitingRowSendsNoNotice()
{
    TradeTableModel &model = NewModel(0, {Order(1)});
    model.AddOrUpdateOrder(Order(2));
    QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.RemoveOrder(2);
    QCOMPARE(removing.count(), 0);
    QCOMPARE(model.PendingRowCount(), 0);
    QVERIFY(!model.ContainsOrder(2));
    // Shows that the order is really gone and doesn't turn up with the next insertion.
    model.InsertPendingRows();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 1);
}

void tst_TradeTableModel::removingAShownRowSendsOneNotice()
{
    TradeTableModel &model = NewModel(0, {Order(1), Order(2), Order(3)});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QList<qint64> ids;
    // The removed orders' ids come back through the second argument.
    model.RemoveOrdersAt({model.index(1, 0)}, ids);
    QCOMPARE(ids, QList<qint64>({2}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(Ids(model), QList<qint64>({1, 3}));
    // The stripe follows the current position: order 3 was in row 2 and now has the colour of row
    // 1.
    QCOMPARE(model.index(1, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(246, 246, 246));
}

// The value handed to setData is ignored; each call turns the tick over. Unchecked on an unticked
// row therefore ticks it, and Checked on a ticked row unticks it.
void tst_TradeTableModel::tickFlipsWhateverTheValueAndIsAnnounced()
{
    TradeTableModel &model = NewModel(0, {Order(1), Order(2)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy ticked(&model, &TradeTableModel::ModelCheckBoxStateChanged);
    QVERIFY(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1, 0));
    QCOMPARE(ticked.count(), 2);
    // The signal reports Checked although only one of the two rows is ticked.
    QCOMPARE(ticked.at(0).at(0).toInt(), int(Qt::Checked));
    QCOMPARE(ticked.at(1).at(0).toInt(), int(Qt::Unchecked));
}

void tst_TradeTableModel::filtersHideRowsAndUntickThem()
{
    // Only the pointer is captured, which is enough because the names passed in are string
    // literals and live as long as the program. Each order starts out ticked.
    const auto named = [](const char *name) {
        return Change([name](ORDER_LIST_STRUCT &o) {
            o.fullname = QString::fromUtf8(name);
            o.checked = true;
        });
    };
    TradeTableModel &model = NewModel(0, {Order(1, named("张三1")), Order(2, named("李四")), Order(3, named("张三12"))});
    // A filter matches part of the name, so this text keeps orders 1 and 3 and hides order 2. The
    // next, longer text hides order 1 as well.
    model.SetFilters({{kColumnFullname, QStringLiteral("张三1")}});
    QCOMPARE(Ids(model), QList<qint64>({1, 3}));
    model.SetFilters({{kColumnFullname, QStringLiteral("张三12")}});
    QCOMPARE(Ids(model), QList<qint64>({3}));
    // Counts shown rows only: order 3 is the one row left, and it is ticked.
    QCOMPARE(model.ShownCheckState(), int(Qt::Checked));
    model.SetFilters({});
    QCOMPARE(Ids(model), QList<qint64>({1, 2, 3}));
    QList<qint64> checked;
    model.GetCheckedOrderIds(checked);
    // Orders 1 and 2 lost their ticks when they were hidden and don't get them back when the
    // filter is lifted.
    QCOMPARE(checked, QList<qint64>({3}));
}

// The region column has no default width, so callers have to expect a missing key.
void tst_TradeTableModel::defaultWidthsFollowTheScreen()
{
    const QMap<int, int> widths = TradeColumnLayout::DefaultWidths(1920);
    QCOMPARE(widths.value(kColumnOrderId), 143);
    QCOMPARE(widths.value(kColumnGoods), 200);
    QCOMPARE(widths.value(kColumnInvoice), 201);
    QVERIFY(!widths.contains(kColumnRegion));
}

// Three columns are hidden whatever the stored layout says. The middle one depends on the user
// type: the centre's name for 0 and 911, the region for 5.
void tst_TradeTableModel::alwaysHiddenColumnsFollowTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("hiddenArea");

    QTest::newRow("QSA") << 0 << int(kColumnCky2Name);
    QTest::newRow("QSA abroad") << 911 << int(kColumnCky2Name);
    QTest::newRow("QSAL") << 5 << int(kColumnRegion);
}

void tst_TradeTableModel::alwaysHiddenColumnsFollowTheUserType()
{
    QFETCH(int, userType);
    QFETCH(int, hiddenArea);
    // Comparing lists makes the order part of the expectation, not only the members.
    QCOMPARE(TradeColumnLayout::AlwaysHidden(userType), QList<int>({3, hiddenArea, 19}));
}

// The macro supplies main and the application object. The class with Q_OBJECT lives in a source
// file, so its moc output is included after it.
QTEST_MAIN(tst_TradeTableModel)
#include "tst_TradeTableModel.moc"
