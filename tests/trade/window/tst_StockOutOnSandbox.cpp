/*
 * Ships three waiting orders through the trade window of the demo sandbox and checks the outcome
 * in the dialog's texts, in the sandbox's output and in the order database. The dialogs are modal,
 * so what they are to do is queued in ModalAnswers before the button that opens them is clicked.
 * The first answer fills in and starts the shipment, the second reads the summary and closes.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::ModalAnswers;

// The out-storage as make demo MODEL=0 shows it: the three waiting orders
// of one receiver the sandbox adds, shipped merged with 演示快递 from
// DEMO000100, go out under that one number.
class tst_StockOutOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeOrdersOfOneReceiverShipUnderOneNumber();

private:
    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_StockOutOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

void tst_StockOutOnSandbox::threeOrdersOfOneReceiverShipUnderOneNumber()
{
    const QStringList orders{"80900001", "80900002", "80900003"};
    QAbstractItemModel *model = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"))->model();
    for (const QString &order : orders) {
        QModelIndexList found;
        // The rows may arrive some time after the window is shown, so the search is retried for up
        // to 30 seconds. The assignment sits inside the retried expression, which leaves the
        // successful match in found for ticking.
        QTRY_COMPARE_WITH_TIMEOUT(
            (found = model->match(model->index(0, 0), Qt::DisplayRole, order, 1, Qt::MatchExactly)).size(), 1, 30000);
        QVERIFY(model->setData(found.first(), Qt::Checked, Qt::CheckStateRole));
    }
    // Output printed before the shipment is read and dropped here, so that the later count of
    // three covers this run.
    m_demo.Sandbox().ReadOutput();
    QString selection;
    QString result;
    ModalAnswers answers;
    answers.Then([&selection](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo || combo->findText(QStringLiteral("演示快递")) < 0)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        selection = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000100"));
        // The zero timer lets this answer return before the click starts the shipment.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_OutStockBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&result](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        close->click();
        return true;
    });

    m_window->findChild<QToolButton *>(QStringLiteral("stockOutButton"))->click();

    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(selection, QStringLiteral("您选择了3个订单，其中将合并3个订单"));
    QVERIFY2(result.endsWith(QStringLiteral("，其中合并<font color=red>3</font>个订单")), qPrintable(result));
    QByteArray printed;
    // The output can come in pieces: each retry appends what is new and counts over the whole
    // text.
    QTRY_COMPARE((printed += m_demo.Sandbox().ReadOutput()).count("out-storage: "), 3);
    for (const QString &order : orders) {
        QVERIFY2(printed.contains(QStringLiteral("order %1, company 1001, waybill DEMO000100").arg(order).toUtf8()),
                 printed.constData());
        // State and waybill are joined in one value, so state 8 with the shared number reads "8
        // DEMO000100".
        const QString sql = QStringLiteral("SELECT order_state || ' ' || awb_no FROM order_data WHERE order_id=%1");
        QCOMPARE(Zentrova::test::DemoSandbox::OrderDbValue(m_demo.AppDir(), sql.arg(order)).toString(),
                 QStringLiteral("8 DEMO000100"));
    }
}

QTEST_MAIN(tst_StockOutOnSandbox)
#include "tst_StockOutOnSandbox.moc"
