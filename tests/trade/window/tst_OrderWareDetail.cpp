/*
 * Drives an OrderWareDetail panel against an order database and a fake order service, and checks
 * what it shows, stores, signals and logs. init() resets the environment and stores three orders:
 * kShown with two items, kOther with one and kBare with none. The tests pick an order with
 * SetOrder, press the panel's buttons through Click, and wait for its signals before they compare
 * the fields, the stored remark and the calls the gateway recorded.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderDetailTexts.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "support/LogCapture.h"
#include "trade/DetailPanelFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using Zentrova::test::DetailPanelFixture;
using Zentrova::test::FakeOrderService;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::CouponDetailEntity;
using Zentrova::utils::entity::CouponDetailEntityPtr;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;
using namespace Zentrova::trade;

namespace {

// The last digit matters: StoreOrder builds the buyer's pin from it, so 87000001 belongs to
// buyer_1, and init() passes it on to WaitingOrder.
const qint64 kShown = 87000001;
const qint64 kOther = 87000002;
const qint64 kBare = 87000003;

// The price is in cents, so 500 is shown as 5.00. The order id is left unset here; StoreOrder
// fills it in.
CouponDetailEntityPtr Coupon(const QString &type, quint32 cents)
{
    CouponDetailEntityPtr coupon(new CouponDetailEntity);
    coupon->SetCouponType(type);
    coupon->SetCouponPrice(cents);
    return coupon;
}

// Amounts 48.00, 10.00 and 53.00; coupons 满减 5.00, 京券 3.00 and a blank one.
bool StoreOrder(qint64 orderId, const QList<OrderItemEntityPtr> &items, const QString &remark)
{
    OrderDataEntity order;
    order.SetOrderId(orderId);
    order.SetPin(QStringLiteral("buyer_%1").arg(orderId % 10));
    order.SetOrderRemark(QStringLiteral("周末送"));
    order.SetSellerRemark(remark);
    order.SetOrderSellerPrice(4800);
    order.SetFreightPrice(1000);
    order.SetOrderTotalPrice(5300);
    order.SetOrderStartTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    order.SetItemList(items);
    // The coupon whose type is a single space is saved like the other two, but the coupons cell is
    // expected to leave it out.
    QList<CouponDetailEntityPtr> coupons{Coupon(QStringLiteral("满减"), 500), Coupon(QStringLiteral(" "), 100),
                                         Coupon(QStringLiteral("京券"), 300)};
    for (const CouponDetailEntityPtr &coupon : coupons)
        coupon->SetOrderId(orderId);
    order.SetCouponList(coupons);
    bool existed = false;
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false);
}

// Labels are looked up first, then line edits. The name must belong to one of the two, because the
// second lookup is used without a check.
QString Text(const OrderWareDetail &panel, const char *name)
{
    if (auto *label = panel.findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return panel.findChild<QLineEdit *>(QLatin1String(name))->text();
}

// Reads the display text of every column. A cell covered by a span still has its own data in the
// model, so the row is always as long as the column count.
QStringList Row(const QTableView *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        cells << table->model()->index(row, column).data().toString();
    return cells;
}

} // namespace

class tst_OrderWareDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void itemsShowBesideTheOrdersAmounts();
    void orderWithoutItemsShowsNoRows();
    void zeroEmptiesAndDisablesNegativeOnlyForgets();
    void errorTextIsTheRedLine();
    void downloadStoresOnlyAChangedRemark_data();
    void downloadStoresOnlyAChangedRemark();
    void downloadWithoutOrderObjectFails();
    void downloadForAnotherOrderLeavesThePanel();
    void uploadSendsTheRemarkAsTyped();
    void uploadWithoutOrderOnlyLogs();

private:
    QString StoredRemark(qint64 orderId);
    void Click(OrderWareDetail &panel, const char *name);

    // Started once for the whole class and reset before each test and each data row, so no test
    // depends on orders or remarks another one left.
    TradeRequestEnv m_env;
};

void tst_OrderWareDetail::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_OrderWareDetail::init()
{
    // Has to come before the saves: one row of the download test makes the database refuse writes
    // to order_data, and StoreOrder could not succeed while that lasted.
    QVERIFY(m_env.Reset());
    // The items add up to the order's seller price: 2 x 19.99 + 8.02 = 48.00.
    QVERIFY(StoreOrder(kShown,
                       {DetailPanelFixture::Item(kShown, 11, QStringLiteral("衬衫"), 1999, 2), DetailPanelFixture::Item(kShown, 12, QStringLiteral("领带"), 802, 1)},
                       QStringLiteral("旧备注")));
    QVERIFY(StoreOrder(kOther, {DetailPanelFixture::Item(kOther, 13, QStringLiteral("袜子"), 500, 3)}, QStringLiteral("另一单")));
    QVERIFY(StoreOrder(kBare, {}, QString()));
    // kBare is left out of the service on purpose of the failing download: the order exists in the
    // database, but the marketplace has nothing to answer for it.
    for (qint64 id : {kShown, kOther})
        m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(id, int(id % 10)));
}

// Asks the database directly, so a remark that only reached the panel's line edit is not taken for
// a stored one.
QString tst_OrderWareDetail::StoredRemark(qint64 orderId)
{
    return m_env.Db()
        .Scalar(QStringLiteral("SELECT seller_remark FROM order_data WHERE order_id=%1").arg(orderId))
        .toString();
}

// QPushButton::click() does nothing on a disabled button, so the check turns a silent miss into a
// failure at this spot. Tests that expect a press to work therefore need the panel enabled first.
void tst_OrderWareDetail::Click(OrderWareDetail &panel, const char *name)
{
    auto *button = panel.findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button && button->isEnabled());
    button->click();
}

void tst_OrderWareDetail::itemsShowBesideTheOrdersAmounts()
{
    OrderWareDetail panel;
    // A new panel has no order and stays disabled until SetOrder gives it one.
    QVERIFY(!panel.isEnabled());
    panel.SetOrder(kShown);
    QVERIFY(panel.isEnabled());
    QCOMPARE(Text(panel, "label_OrderID"), QString::number(kShown));
    QCOMPARE(Text(panel, "label_UserName"), QStringLiteral("buyer_1"));
    QCOMPARE(Text(panel, "label_OrderRemark"), QStringLiteral("周末送"));
    QCOMPARE(Text(panel, "lineEdit_SellorRemark"), QStringLiteral("旧备注"));
    auto *table = panel.findChild<QTableView *>(QStringLiteral("tableView_Wares"));
    QCOMPARE(table->model()->rowCount(), 2);
    // One coupon to a line, parted by CR LF, in the order they were stored; the blank one between
    // them is gone.
    const QString coupons = QStringLiteral("满减:5.00\r\n京券:3.00");
    // The first five cells describe the item, the last four the order: goods amount, freight,
    // coupons and total.
    QCOMPARE(Row(table, 0), (QStringList{QStringLiteral("衬衫"), QStringLiteral("11"), QStringLiteral("P-11"),
                                         QStringLiteral("19.99"), QStringLiteral("2"), QStringLiteral("48.00"),
                                         QStringLiteral("10.00"), coupons, QStringLiteral("53.00")}));
    // Only the item's own cells are compared for the second row, as the order's four are covered
    // by the spans checked next.
    QCOMPARE(Row(table, 1).mid(0, 5), (QStringList{QStringLiteral("领带"), QStringLiteral("12"), QStringLiteral("P-12"),
                                                   QStringLiteral("8.02"), QStringLiteral("1")}));
    // Columns 5 to 8 hold the order's amounts and stretch over both item rows, while columns 0 to
    // 4 keep one cell for each item.
    for (int column = 0; column < 9; ++column)
        QCOMPARE(table->rowSpan(0, column), column >= 5 ? 2 : 1);
    QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("单价"));
    QCOMPARE(table->columnWidth(0), 300);
}

void tst_OrderWareDetail::orderWithoutItemsShowsNoRows()
{
    OrderWareDetail panel;
    panel.SetOrder(kShown);
    // Going from an order with two rows to one with none shows that the old rows are cleared and
    // not merely left unfilled.
    panel.SetOrder(kBare);
    QCOMPARE(panel.findChild<QTableView *>()->model()->rowCount(), 0);
    QCOMPARE(Text(panel, "label_OrderID"), QString::number(kBare));
}

void tst_OrderWareDetail::zeroEmptiesAndDisablesNegativeOnlyForgets()
{
    OrderWareDetail panel;
    panel.SetOrder(kShown);
    panel.SetErrorText(QStringLiteral("超时"));
    // A negative id leaves the panel enabled with the text and both rows of the last order still
    // showing. Zero, further down, is the value that clears the fields, the error line and the
    // rows and disables the panel.
    panel.SetOrder(-5);
    QVERIFY(panel.isEnabled());
    QCOMPARE(Text(panel, "label_OrderID"), QString::number(kShown));
    QCOMPARE(panel.findChild<QTableView *>()->model()->rowCount(), 2);

    panel.SetOrder(0);
    QVERIFY(!panel.isEnabled());
    for (const char *name : {"label_OrderID", "label_UserName", "label_OrderRemark", "lineEdit_SellorRemark",
                             "label_ErrMsg"})
        QCOMPARE(Text(panel, name), QString());
    QCOMPARE(panel.findChild<QTableView *>()->model()->rowCount(), 0);
    QCOMPARE(panel.OrderId(), qint64(0));
}

void tst_OrderWareDetail::errorTextIsTheRedLine()
{
    OrderWareDetail panel;
    panel.SetErrorText(QStringLiteral("地址不全"));
    // QLabel::text() returns the rich text source, so the image path and the colour tag can be
    // looked for in it.
    const QString line = Text(panel, "label_ErrMsg");
    QCOMPARE(line, OrderDetailTexts::ErrorLine(QStringLiteral("地址不全")));
    QVERIFY(line.contains(QStringLiteral(":/images/err.png")) && line.contains(QStringLiteral("color=red")));
    // An empty error must take away the whole line, markup and icon included, and not leave an
    // icon without words.
    panel.SetErrorText(QString());
    QCOMPARE(Text(panel, "label_ErrMsg"), QString());
}

void tst_OrderWareDetail::downloadStoresOnlyAChangedRemark_data()
{
    QTest::addColumn<QString>("marketplace");
    QTest::addColumn<bool>("written");
    // The first row repeats the remark init() stored for kShown, so there is no change to write.
    // The second has single quotes in it, which would break an SQL statement that pasted the
    // remark in unescaped.
    QTest::newRow("same") << QStringLiteral("旧备注") << false;
    QTest::newRow("changed") << QStringLiteral("加急 'A'") << true;
}

// With writes refused, an unchanged remark still succeeds: nothing was written.
void tst_OrderWareDetail::downloadStoresOnlyAChangedRemark()
{
    QFETCH(QString, marketplace);
    QFETCH(bool, written);
    // Changes the order on the service's side only; the database still holds 旧备注 until the
    // download is handled.
    m_env.Orders().FindOrder(kShown)->fields.insert(QStringLiteral("vender_remark"), marketplace);
    if (!written)
        QVERIFY(m_env.Db().RefuseWrites(QStringLiteral("order_data")));
    OrderWareDetail panel;
    panel.SetOrder(kShown);
    // Text typed but not uploaded is replaced by the downloaded remark, in the unchanged case as
    // well.
    panel.findChild<QLineEdit *>()->setText(QStringLiteral("打了一半"));
    QSignalSpy finished(&panel, &OrderWareDetail::SaveRemarkFinished);
    QSignalSpy memory(&panel, &OrderWareDetail::UpdateMemorySellerRemark);
    Click(panel, "DownloadBtn");
    // Checked before the event loop runs again, so the answer cannot have been handled yet: a
    // download under way must block an upload of the same remark.
    QVERIFY(!panel.findChild<QPushButton *>(QStringLiteral("UpLoadBtn"))->isEnabled());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first(), (QList<QVariant>{QStringLiteral("订单%1商家备注更新成功").arg(kShown), 3000}));
    QCOMPARE(Text(panel, "lineEdit_SellorRemark"), marketplace);
    QCOMPARE(StoredRemark(kShown), marketplace);
    // The signal that updates the remark in memory goes out only when the remark really changed,
    // while SaveRemarkFinished reports success in both rows.
    QCOMPARE(memory.size(), written ? 1 : 0);
    if (written)
        QCOMPARE(memory.first(), (QList<QVariant>{kShown, marketplace}));
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("UpLoadBtn"))->isEnabled());
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("DownloadBtn"))->isEnabled());
}

void tst_OrderWareDetail::downloadWithoutOrderObjectFails()
{
    LogCapture log;
    OrderWareDetail panel;
    // kBare can be shown because it is stored, but the service was never given it, so the download
    // ends without an order to read a remark from.
    panel.SetOrder(kBare);
    QSignalSpy finished(&panel, &OrderWareDetail::SaveRemarkFinished);
    Click(panel, "DownloadBtn");
    QVERIFY(finished.wait(5000));
    const QString message = QStringLiteral("订单%1商家备注更新失败").arg(kBare);
    QCOMPARE(finished.first().first().toString(), message);
    QVERIFY(log.Has("ERROR", "trade", message));
}

// The answer comes after the merchant picked another order.
void tst_OrderWareDetail::downloadForAnotherOrderLeavesThePanel()
{
    m_env.Orders().FindOrder(kShown)->fields.insert(QStringLiteral("vender_remark"), QStringLiteral("新备注"));
    // Holds the answer back so that it arrives when kOther is already the order shown.
    m_env.Orders().Failures().Delay(FakeOrderService::OrderGetMethod, 300);
    OrderWareDetail panel;
    panel.SetOrder(kShown);
    QSignalSpy memory(&panel, &OrderWareDetail::UpdateMemorySellerRemark);
    Click(panel, "DownloadBtn");
    panel.SetOrder(kOther);
    QVERIFY(memory.wait(5000));
    // The answer is stored and announced under the order it was asked for, not the one now shown.
    // The panel's line edit must keep kOther's remark, or a later upload would send one order's
    // remark to another.
    QCOMPARE(memory.first(), (QList<QVariant>{kShown, QStringLiteral("新备注")}));
    QCOMPARE(StoredRemark(kShown), QStringLiteral("新备注"));
    QCOMPARE(Text(panel, "lineEdit_SellorRemark"), QStringLiteral("另一单"));
    QCOMPARE(Text(panel, "label_OrderID"), QString::number(kOther));
}

void tst_OrderWareDetail::uploadSendsTheRemarkAsTyped()
{
    // Double quotes, a line break, an apostrophe, a backslash and a trailing space: characters
    // that JSON or SQL must escape, and white space that trimming would lose. The same string is
    // expected in the request, the database and the signal.
    const QString remark = QStringLiteral("他说\"好\"\n it's \\ ");
    OrderWareDetail panel;
    panel.SetOrder(kShown);
    panel.findChild<QLineEdit *>()->setText(remark);
    QSignalSpy finished(&panel, &OrderWareDetail::SaveRemarkFinished);
    QSignalSpy memory(&panel, &OrderWareDetail::UpdateMemorySellerRemark);
    Click(panel, "UpLoadBtn");
    QVERIFY(!panel.findChild<QPushButton *>(QStringLiteral("UpLoadBtn"))->isEnabled());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first(), (QList<QVariant>{QStringLiteral("订单%1修改备注成功").arg(kShown), 3000}));
    // The gateway's record shows what was really sent; exactly one call means that one press makes
    // one request.
    const auto calls = m_env.Gateway().CallsOf(FakeOrderService::RemarkUpdateMethod);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().ParamJsonObject().value(QStringLiteral("remark")).toString(), remark);
    QCOMPARE(StoredRemark(kShown), remark);
    QCOMPARE(memory.first(), (QList<QVariant>{kShown, remark}));
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("UpLoadBtn"))->isEnabled());
}

void tst_OrderWareDetail::uploadWithoutOrderOnlyLogs()
{
    LogCapture log;
    OrderWareDetail panel;
    // Without an order the panel is disabled and Click would fail on the button, so it is enabled
    // by hand to reach the upload's own check for a missing order.
    panel.setEnabled(true);
    QSignalSpy finished(&panel, &OrderWareDetail::SaveRemarkFinished);
    Click(panel, "UpLoadBtn");
    // Nothing is waited for: the refusal is logged within the click itself, before any request is
    // made, and the button stays usable.
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("订单编号有误或未选择订单！")));
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("UpLoadBtn"))->isEnabled());
    QVERIFY(finished.isEmpty());
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::RemarkUpdateMethod).isEmpty());
}

QTEST_MAIN(tst_OrderWareDetail)
#include "tst_OrderWareDetail.moc"
