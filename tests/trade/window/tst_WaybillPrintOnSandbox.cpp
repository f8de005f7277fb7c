/*
 * Prints waybills from the trade window against the demo sandbox and checks the dialog's closing
 * line, the PDF, the order database and the sandbox's output. initTestCase picks the orders by
 * query and edits their rows before the window is shown, so the tests do not rely on fixed order
 * ids. Both tests go through PrintWaybills, which ticks the orders, answers the dialogs and hands
 * back the closing line. They use separate sets of orders, waiting ones in m_orders and shipped
 * ones in m_shipped.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/FakeLogisticsService.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::DemoSandbox;
using Zentrova::test::ModalAnswers;

// Waybills as make demo shows them to a QSA merchant: three waiting orders
// of the demo company, two of them to one receiver, print on the demo
// template as two merged waybills into one PDF, numbered from DEMO000100;
// shipped orders send their new numbers to the marketplace.
class tst_WaybillPrintOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeOrdersOnTwoMergedWaybills();
    void shippedOrdersTakeNewNumbersOnTheMarketplace();

private:
    // Ticks the orders in the list, then runs the waybill dialog: start
    // number typed, merging as asked, printed; result: its last line.
    void PrintWaybills(const QStringList &orders, bool merge, QString &result);
    // Used for reading and for updating. A query hands back one value, so lists of ids are joined
    // with group_concat and split again by the caller.
    QVariant Db(const QString &sql) const { return DemoSandbox::OrderDbValue(m_demo.AppDir(), sql); }

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
    QStringList m_orders;
    QStringList m_shipped;
};

void tst_WaybillPrintOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_orders = Db("SELECT group_concat(order_id) FROM (SELECT order_id FROM order_data WHERE order_state=0 AND "
                  "ifnull(cky2_name,'')='' AND ifnull(store_order,'')='' ORDER BY order_id LIMIT 3)")
                   .toString()
                   .split(',');
    // Also catches an empty result, since splitting an empty string gives a list of one element.
    QCOMPARE(m_orders.size(), 3);
    // Paid online: cash-on-delivery orders are never merged.
    Db(QStringLiteral("UPDATE order_data SET logisticsid=%1, awb_no='', pay_type=4 WHERE order_id IN (%2)")
           .arg(Zentrova::test::FakeLogisticsService::DemoId)
           .arg(m_orders.join(',')));
    // The first and third order get the same receiver and the second keeps its own. The pair to be
    // merged is thus not adjacent in order of id.
    Db(QStringLiteral("UPDATE order_data SET fullname='王五', mobile='13800000000', full_address='杭州市文一路1号' "
                      "WHERE order_id IN (%1,%2)")
           .arg(m_orders.at(0), m_orders.at(2)));
    // State 8 in place of 0, so these two cannot overlap with the three above.
    m_shipped = Db("SELECT group_concat(order_id) FROM (SELECT order_id FROM order_data WHERE order_state=8 AND "
                   "ifnull(cky2_name,'')='' AND ifnull(store_order,'')='' AND pay_type<>1 ORDER BY order_id LIMIT 2)")
                    .toString()
                    .split(',');
    QCOMPARE(m_shipped.size(), 2);
    Db(QStringLiteral("UPDATE order_data SET logisticsid=%1 WHERE order_id IN (%2)")
           .arg(Zentrova::test::FakeLogisticsService::DemoId)
           .arg(m_shipped.join(',')));
    // Shown only after the updates, so whatever the window loads on showing already has the
    // changed rows.
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

// A failed check in here leaves only this helper. The result then stays empty, and the caller's
// comparison with the closing line fails as well.
void tst_WaybillPrintOnSandbox::PrintWaybills(const QStringList &orders, bool merge, QString &result)
{
    auto *table = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"));
    for (const QString &orderId : orders) {
        QModelIndexList found;
        // The search is repeated until the list holds the order. It starts at the first row and
        // stops at one hit, and found keeps the index of the last attempt for the tick below.
        QTRY_COMPARE_WITH_TIMEOUT(
            (found = table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly))
                .size(),
            1, 30000);
        table->model()->setData(found.first(), Qt::Checked, Qt::CheckStateRole);
    }
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_SelectExpressCombox"));
        // The company is checked, not chosen: the dialog must come up with it by itself for orders
        // whose logisticsid is DemoId.
        if (!combo || combo->currentText() != QStringLiteral("演示快递"))
            return false;
        dialog->findChild<QCheckBox *>(QStringLiteral("m_MergeCheckBox"))->setChecked(merge);
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_WaybillEdit"))->setText(QStringLiteral("DEMO000100"));
        // The run is started from the event loop, not within the answer.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_PrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::CloseWhenPrinted(result));
    m_window->findChild<QToolButton *>(QStringLiteral("printExpressButton"))->click();
    // Waits here until both answers are used, which also keeps the variables they refer to alive
    // for as long as they are needed.
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
}

void tst_WaybillPrintOnSandbox::threeOrdersOnTwoMergedWaybills()
{
    QString result;
    PrintWaybills(m_orders, true, result);
    // Merging turns the three orders into two waybills, and the closing line counts those, not the
    // orders ticked.
    QCOMPARE(result, QStringLiteral("打印完成，共<font color = red>2</font>个订单，打印了<font color = red>2</font>个订单"));
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    const QStringList files = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    QCOMPARE(files.size(), 1);
    // One page for each merged waybill, both in the same file.
    QCOMPARE(Zentrova::test::PdfPages::Count(pdfs.filePath(files.first())), 2);
    // Orders one and three share a waybill and so its number; order two takes the next. The query
    // joins number and print state, giving DEMO000100/1 for the first.
    const QStringList expected{"DEMO000100", "DEMO000101", "DEMO000100"};
    for (int i = 0; i < 3; ++i) {
        const QString sql = QStringLiteral("SELECT awb_no||'/'||awb_print_state FROM order_data WHERE order_id=%1");
        QCOMPARE(Db(sql.arg(m_orders.at(i))).toString(), expected.at(i) + QStringLiteral("/1"));
    }
}

// Each number goes to the marketplace before it is stored; the sandbox
// counts each accepted update as a usage event.
void tst_WaybillPrintOnSandbox::shippedOrdersTakeNewNumbersOnTheMarketplace()
{
    const QStringList &shipped = m_shipped;
    auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QStringLiteral("  已出库  "))
            tabs->setCurrentIndex(i);
    }
    // Empties the output, so that the lines searched below come from this print run.
    m_demo.Sandbox().ReadOutput();
    QString result;
    PrintWaybills(shipped, false, result);
    QCOMPARE(result, QStringLiteral("打印完成，共<font color = red>2</font>个订单，打印了<font color = red>2</font>个订单"));
    QByteArray printed;
    // The figure in brackets is the running count of updates, so 2 appears only once both orders
    // have been accepted. Output is collected across retries, as the lines may arrive in separate
    // reads.
    QTRY_VERIFY_WITH_TIMEOUT(
        (printed += m_demo.Sandbox().ReadOutput()).contains("usage event: Trade/OrderWaybillUpdate (2)"), 10000);
    QVERIFY2(printed.contains(QStringLiteral("order %1, company %2, waybill DEMO000100")
                                  .arg(shipped.first())
                                  .arg(Zentrova::test::FakeLogisticsService::DemoId)
                                  .toUtf8()),
             printed.constData());
    for (int i = 0; i < 2; ++i) {
        const QString sql = QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=%1");
        // Without merging the numbers follow the order of the ids: DEMO000100 for the first and
        // DEMO000101 for the second.
        QCOMPARE(Db(sql.arg(shipped.at(i))).toString(), QStringLiteral("DEMO00010%1").arg(i));
    }
}

QTEST_MAIN(tst_WaybillPrintOnSandbox)
#include "tst_WaybillPrintOnSandbox.moc"
