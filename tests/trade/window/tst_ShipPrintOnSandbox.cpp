#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"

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

// Two of the three orders of one receiver waiting in the sandbox.
const QList<qint64> kShipped{80900001, 80900002};
// Shipped orders, the second refused by the marketplace.
const qint64 kChanged = 80000008;
const qint64 kRefused = 80000001;

} // namespace

// 订单出库并打印 and 修改快递单号 as make demo shows them: two waiting
// orders of one receiver ship under one 演示快递 number on the sandbox's
// marketplace and each slip goes to the PDF folder; on shipped orders the
// waybill change goes to the marketplace, which takes one and refuses the
// other, and the list shows the new number of the one it took.
class tst_ShipPrintOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoOrdersShippedAndPrinted();
    void shippedOrdersChangeOnTheMarketplace();

private:
    // The row of the order in the list; -1 when not listed.
    int RowOf(qint64 orderId) const;
    // Every cell of the order's row.
    QStringList RowText(qint64 orderId) const;
    QWidget *OrderView() const;
    // Changes the order's waybill to 演示快递's number; answers the dialog's end text.
    QString Change(qint64 orderId, const QString &waybill);

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
    QTableView *m_table = nullptr;
};

void tst_ShipPrintOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
    m_table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(m_table);
}

void tst_ShipPrintOnSandbox::twoOrdersShippedAndPrinted()
{
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QAbstractItemModel *model = table->model();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, 30000);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (kShipped.contains(index.data().toLongLong()))
            model->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("stockOutPrintButton"));
    QTRY_VERIFY(button->isEnabled());
    m_demo.Sandbox().ReadOutput();
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000500"));
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_OutPrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        close->click();
        return true;
    });
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QCOMPARE(result, QStringLiteral("出库完成，共<font color = red>2</font>个订单，成功<font color = red>2</font>个订单，"
                                    "失败<font color = red>0</font>个订单，其中合并<font color=red>2</font>个订单"));
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    QString text;
    int pages = 0;
    for (const QString &file : pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        pages += Zentrova::test::PdfPages::Count(pdfs.filePath(file));
        text += Zentrova::test::PdfText::Read(pdfs.filePath(file));
    }
    QCOMPARE(pages, 2);
    const QByteArray output = m_demo.Sandbox().ReadOutput();
    for (qint64 id : kShipped) {
        const QString sql = QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2");
        QCOMPARE(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(QStringLiteral("order_state")).arg(id)).toInt(), 8);
        QCOMPARE(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(QStringLiteral("awb_no")).arg(id)).toString(),
                 QStringLiteral("DEMO000500"));
        QCOMPARE(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(QStringLiteral("print_state")).arg(id)).toInt(), 1);
        QVERIFY2(text.contains(QString::number(id)), qPrintable(text));
        QVERIFY2(output.contains(QStringLiteral("order %1, company %2, waybill DEMO000500").arg(id).arg(1001).toUtf8()),
                 output.constData());
    }
}

int tst_ShipPrintOnSandbox::RowOf(qint64 orderId) const
{
    for (int row = 0; row < m_table->model()->rowCount(); ++row) {
        if (m_table->model()->index(row, 0).data().toString() == QString::number(orderId))
            return row;
    }
    return -1;
}

QWidget *tst_ShipPrintOnSandbox::OrderView() const
{
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->metaObject()->indexOfSlot("OnMenuModifiedAWB()") >= 0)
            return widget;
    }
    return nullptr;
}

QStringList tst_ShipPrintOnSandbox::RowText(qint64 orderId) const
{
    QStringList cells;
    const int row = RowOf(orderId);
    for (int column = 0; row >= 0 && column < m_table->model()->columnCount(); ++column)
        cells << m_table->model()->index(row, column).data().toString();
    return cells;
}

QString tst_ShipPrintOnSandbox::Change(qint64 orderId, const QString &waybill)
{
    QItemSelectionModel *selection = m_table->selectionModel();
    selection->clearSelection();
    selection->select(m_table->model()->index(RowOf(orderId), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("LogisticsNameCombox"));
        if (!combo)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditAWBId"))->setText(waybill);
        dialog->findChild<QPushButton *>(QStringLiteral("ModifyBtn"))->click();
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        return true;
    });
    if (!QMetaObject::invokeMethod(OrderView(), "OnMenuModifiedAWB"))
        return QString();
    QTest::qWaitFor([&] { return answers.Pending() == 0; }, 10000);
    return result;
}

void tst_ShipPrintOnSandbox::shippedOrdersChangeOnTheMarketplace()
{
    QWidget *view = OrderView();
    QVERIFY(view);
    auto *tabs = view->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QStringLiteral("  已出库  "))
            tabs->setCurrentIndex(i);
    }
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(kChanged) >= 0 && RowOf(kRefused) >= 0, 30000);
    m_demo.Sandbox().ReadOutput();
    const QString end = QStringLiteral("修改完成，共<font color = red>1</font>个订单，成功<font color = red>%1</font>个订单，"
                                       "失败<font color = red>%2</font>个订单，其中合并<font color=red>0</font>个订单");
    QCOMPARE(Change(kChanged, QStringLiteral("DEMO000777")), end.arg(1).arg(0));
    QCOMPARE(Change(kRefused, QStringLiteral("DEMO000778")), end.arg(0).arg(1));
    const QString sql = QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=%1");
    QCOMPARE(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(kChanged)).toString(), QStringLiteral("DEMO000777"));
    QVERIFY(DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(kRefused)).toString() != QStringLiteral("DEMO000778"));
    QTRY_VERIFY(RowText(kChanged).contains(QStringLiteral("DEMO000777")));
    const QByteArray output = m_demo.Sandbox().ReadOutput();
    QVERIFY2(output.contains("waybill update: zeltro.order.qsa.waybill.update order 80000008, company"), output.constData());
    QVERIFY2(output.contains("order 80000001"), output.constData());
}

QTEST_MAIN(tst_ShipPrintOnSandbox)
#include "tst_ShipPrintOnSandbox.moc"
