/*
 * Runs the trade window against the demo sandbox and gives three orders their waybill numbers,
 * first when they ship and then when the numbers are changed. Both tests share one window, one
 * table and one order database, and the second works on the orders the first has shipped, so their
 * order matters. Each fills in the dialogs through queued answers and ends in ExpectNumbers, which
 * compares the sandbox's printed calls and the database with the expected numbers. The sandbox
 * output is emptied before each action, so that only new lines are counted.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::DemoSandbox;
using Zentrova::test::ModalAnswers;

namespace {

// The three waiting orders of one receiver the sandbox adds.
const QList<qint64> kOrders{80900001, 80900002, 80900003};
// The dialogs list the company under this plain name, and the test looks it up so even after the
// folder has been renamed.
const QString kCompany = QStringLiteral("演示快递");
// A template folder is named after its company, often with a suffix.
const QString kFolder = QStringLiteral("演示快递电子面单");

} // namespace

// Waybill numbers as make demo gives them when 演示快递's template
// folder carries a suffix: the three orders ship one by one from DEMO000100
// and then change to numbers from DEMO000200, each order its own number of
// the template's script, on the marketplace and in the order database.
class tst_WaybillNumbersOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeOrdersShipUnderNumbersOfTheScript();
    void theirNumbersChangeUnderNumbersOfTheScript();

private:
    int RowOf(qint64 orderId) const;
    // Fails the test when an order is missing.
    void ExpectNumbers(const QString &prefix, int first);
    QWidget *OrderView() const;

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
    QTableView *m_table = nullptr;
};

void tst_WaybillNumbersOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(2), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
    m_table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(m_table);
    int renamed = 0;
    // The template can lie in the program's folder, in the user's folder or in both. Every copy
    // found is renamed, and at least one is required, since otherwise the tests would run without
    // the suffix they are about.
    for (const QString &templates : {QStringLiteral("/plugin/订单管理/Templates/"),
                                     QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates/")}) {
        QDir dir(m_demo.AppDir() + templates);
        if (dir.exists(kCompany)) {
            QVERIFY(dir.rename(kCompany, kFolder));
            ++renamed;
        }
    }
    QVERIFY(renamed > 0);
}

// Scans the text of column 0 and returns -1 when the order is not listed. Callers ask again for
// each use instead of keeping a row, because rows can move when the list reloads.
int tst_WaybillNumbersOnSandbox::RowOf(qint64 orderId) const
{
    for (int row = 0; row < m_table->model()->rowCount(); ++row) {
        if (m_table->model()->index(row, 0).data().toString() == QString::number(orderId))
            return row;
    }
    return -1;
}

// Recognises the view by the slot it offers, not by an object name. The signature must be written
// in normalized form, without spaces, to be found; the result is null when no child has the slot.
QWidget *tst_WaybillNumbersOnSandbox::OrderView() const
{
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->metaObject()->indexOfSlot("OnMenuModifiedAWB()") >= 0)
            return widget;
    }
    return nullptr;
}

void tst_WaybillNumbersOnSandbox::ExpectNumbers(const QString &prefix, int first)
{
    QByteArray printed;
    // The output arrives in pieces, so each retry adds to what was read before and counts again.
    // The prefix must occur once per order, three times in all, which holds only if older output
    // was read away beforehand.
    QTRY_COMPARE_WITH_TIMEOUT((printed += m_demo.Sandbox().ReadOutput()).count(prefix.toUtf8()), kOrders.size(), 30000);
    for (int i = 0; i < kOrders.size(); ++i) {
        // Padded to six digits: first 100 and i 2 give DEMO000102.
        const QString waybill = QStringLiteral("DEMO%1").arg(first + i, 6, 10, QLatin1Char('0'));
        // The line break at the end belongs to the match; without it DEMO000100 would also be
        // found inside a longer number.
        const QString call = QStringLiteral("order %1, company 1001, waybill %2\n").arg(kOrders.at(i)).arg(waybill);
        QVERIFY2(printed.contains(call.toUtf8()), printed.constData());
        const QString sql = QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=%1").arg(kOrders.at(i));
        QCOMPARE(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql).toString(), waybill);
    }
}

void tst_WaybillNumbersOnSandbox::threeOrdersShipUnderNumbersOfTheScript()
{
    QAbstractItemModel *model = m_table->model();
    for (const qint64 order : kOrders) {
        // The list fills while the event loop runs, so each order is waited for before its box is
        // ticked.
        QTRY_VERIFY_WITH_TIMEOUT(RowOf(order) >= 0, 30000);
        QVERIFY(model->setData(model->index(RowOf(order), 0), Qt::Checked, Qt::CheckStateRole));
    }
    // Throws away what the sandbox has printed so far; ExpectNumbers counts from here.
    m_demo.Sandbox().ReadOutput();
    // Declared before the answers that hold a reference to it, so it outlives them.
    QString result;
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo || combo->findText(kCompany) < 0)
            return false;
        combo->setCurrentIndex(combo->findText(kCompany));
        // With merging off each order needs a number of its own, even though all three go to one
        // receiver.
        dialog->findChild<QCheckBox *>(QStringLiteral("m_MergeOrder"))->setChecked(false);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000100"));
        // Clicked from the event loop after this answer has returned, so the shipping run does not
        // start inside it.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_OutStockBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&result](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        // The button reading 关闭 marks the dialog whose run is over; in any other state this answer
        // refuses it.
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        // The text is copied before the click, as the label may not survive the closing of its
        // dialog.
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        close->click();
        return true;
    });
    m_window->findChild<QToolButton *>(QStringLiteral("stockOutButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QVERIFY2(result.contains(QStringLiteral("成功<font color = red>3</font>个订单")), qPrintable(result));
    ExpectNumbers(QStringLiteral("out-storage: "), 100);
}

void tst_WaybillNumbersOnSandbox::theirNumbersChangeUnderNumbersOfTheScript()
{
    QWidget *view = OrderView();
    QVERIFY(view);
    auto *tabs = view->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        // The tab texts carry two blanks on either side, and the comparison is exact.
        if (tabs->tabText(i) == QStringLiteral("  发往岚港配送中心  "))
            tabs->setCurrentIndex(i);
    }
    // All three rows are awaited before any is selected, because a model reset in between would
    // clear the selection.
    for (const qint64 order : kOrders)
        QTRY_VERIFY_WITH_TIMEOUT(RowOf(order) >= 0, 30000);
    QItemSelectionModel *selection = m_table->selectionModel();
    selection->clearSelection();
    // Select without Clear adds to what is selected, so the three rows end up selected together.
    for (const qint64 order : kOrders)
        selection->select(m_table->model()->index(RowOf(order), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_demo.Sandbox().ReadOutput();
    QString result;
    ModalAnswers answers;
    answers.Then([&result](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("LogisticsNameCombox"));
        if (!combo)
            return false;
        combo->setCurrentIndex(combo->findText(kCompany));
        dialog->findChild<QCheckBox *>(QStringLiteral("m_MergeCheckBox"))->setChecked(false);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditAWBId"))->setText(QStringLiteral("DEMO000200"));
        // The label is read on the next line, so the whole change has to be done by the time click
        // returns. That is why this click is direct and not put off to the event loop.
        dialog->findChild<QPushButton *>(QStringLiteral("ModifyBtn"))->click();
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        return true;
    });
    // Called by name, as the test knows the view only as a QWidget; the call returns false if the
    // slot cannot be invoked.
    QVERIFY(QMetaObject::invokeMethod(view, "OnMenuModifiedAWB"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QVERIFY2(result.contains(QStringLiteral("成功<font color = red>3</font>个订单")), qPrintable(result));
    ExpectNumbers(QStringLiteral("waybill update: "), 200);
}

QTEST_MAIN(tst_WaybillNumbersOnSandbox)
#include "tst_WaybillNumbersOnSandbox.moc"
