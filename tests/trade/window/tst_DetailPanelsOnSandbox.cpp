/*
 * Works the demo's order window through its widgets and checks the outcome in the sandbox's
 * output, the order database and the PDF folder. One window serves the whole run: initTestCase
 * opens it, and the first test looks for an order that may go in packages and leaves its id in
 * m_orderId. The second test prints waybills for that order, so it needs the first to have run and
 * its row to be still selected. Edits go in through widgets found by object name, while results
 * are read back with SQL, so a value that only reached the screen does not pass.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "trade/DetailPanelFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The detail panels as make demo shows them: selecting an order fills both,
// a remark typed and sent shows in the sandbox's log and the order database,
// a consignee name edited lands in the order database; that order's package
// waybills are sent to the marketplace and printed into the PDF folder.
using Zentrova::test::ModalAnswers;

class tst_DetailPanelsOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelsFollowTheSelectionAndStoreEdits();
    void packageWaybillsOfOneOrderFormPdfPages();

private:
    // The column is pasted into the SELECT as it stands, and the id goes in unquoted, so it has to
    // be a number.
    QString Stored(const QString &column, const QString &orderId) const;
    // Neither paid on delivery, nor 顺丰 or the factory's, nor a warehouse or distribution centre's;
    // and with no waybill yet, since packages keep an order's earlier number before theirs.
    bool MayBeSentInPackages(const QString &orderId) const;
    // Stays empty until the first test has found a suitable order; the second test stops at once
    // if it is.
    QString m_orderId;
    template <typename T>
    T *Child(const char *name) const
    {
        // Gives null when no child has both this name and this type. Callers use the result
        // straight away, so a widget renamed in the window must be renamed here too.
        return m_window->findChild<T *>(QLatin1String(name));
    }

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_DetailPanelsOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show(QSize(1237, 700));
    QVERIFY(m_window);
}

QString tst_DetailPanelsOnSandbox::Stored(const QString &column, const QString &orderId) const
{
    return Zentrova::test::DemoSandbox::OrderDbValue(
               m_demo.AppDir(), QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column, orderId))
        .toString();
}

bool tst_DetailPanelsOnSandbox::MayBeSentInPackages(const QString &orderId) const
{
    // ifnull makes NULL and empty text count alike as "none"; a bare comparison with NULL would
    // never be true and would drop the order. The count is 1 when the order's row passes every
    // condition, otherwise 0.
    return Zentrova::test::DemoSandbox::OrderDbValue(
               m_demo.AppDir(), QStringLiteral("SELECT count(*) FROM order_data WHERE order_id=%1 AND pay_type!=1 "
                                               "AND logisticsid NOT IN (467,1274) AND ifnull(store_order,'')='' "
                                               "AND ifnull(cky2_name,'')='' AND ifnull(awb_no,'')=''")
                                    .arg(orderId))
               .toInt()
           == 1;
}

void tst_DetailPanelsOnSandbox::panelsFollowTheSelectionAndStoreEdits()
{
    auto *table = Child<QTableView>("m_tableView");
    // Orders arrive some time after the window opens. Two are needed because the next line selects
    // the second row.
    QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() >= 2, 30000);
    table->selectRow(1);
    const QString second = table->model()->index(1, 0).data().toString();
    QCOMPARE(Child<QLabel>("label_OrderID")->text(), second);
    // An order with goods lines that may be sent in packages.
    int row = 0;
    // The goods table follows the selection, so each row has to be selected before its lines can
    // be counted. If no order fits, row ends equal to rowCount, which the check after the loop
    // refuses.
    for (; row < table->model()->rowCount(); ++row) {
        table->selectRow(row);
        if (Child<QTableView>("tableView_Wares")->model()->rowCount() > 0
            && MayBeSentInPackages(table->model()->index(row, 0).data().toString()))
            break;
    }
    QVERIFY(row < table->model()->rowCount());
    const QString orderId = table->model()->index(row, 0).data().toString();
    m_orderId = orderId;
    QCOMPARE(Child<QLabel>("label_OrderID")->text(), orderId);

    // Double quotes and Chinese text show that the remark reaches both the marketplace and the
    // database unchanged.
    const QString remark = QStringLiteral("易碎 \"轻放\"");
    Child<QLineEdit>("lineEdit_SellorRemark")->setText(remark);
    Child<QPushButton>("UpLoadBtn")->click();
    QByteArray log;
    const QByteArray line = QStringLiteral("seller remark saved: order %1: %2").arg(orderId, remark).toUtf8();
    // Output is gathered over the polls, so a line that arrives in two pieces is still found.
    QTRY_VERIFY_WITH_TIMEOUT((log += m_demo.Sandbox().ReadOutput()).contains(line), 10000);
    QTRY_COMPARE(Stored(QStringLiteral("seller_remark"), orderId), remark);

    // The window may hold several bars of this name; the last one found is used, and its second
    // tab must bring up the consignee fields.
    m_window->findChildren<QTabBar *>(QStringLiteral("trademanage_tabbar")).last()->setCurrentIndex(1);
    auto *name = Child<QLineEdit>("lineEdit_receiverName");
    QTRY_VERIFY(name->isVisible());
    QVERIFY(!name->text().isEmpty());
    // Focus events are sent by hand, so the edit does not depend on which window the desktop has
    // made active. The old text is in place at focus-in and the new one at focus-out.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(name, &in);
    // The apostrophe would end an SQL text literal early if the name were pasted into the
    // statement unescaped.
    name->setText(QStringLiteral("林晓's"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name, &out);
    // Compared without waiting: the name has to be stored by the time the focus-out event has been
    // handled.
    QCOMPARE(Stored(QStringLiteral("fullname"), orderId), QStringLiteral("林晓's"));
}

// The order shown above, in two packages numbered from DEMO000100 on the
// demo company's template.
void tst_DetailPanelsOnSandbox::packageWaybillsOfOneOrderFormPdfPages()
{
    QVERIFY(!m_orderId.isEmpty());
    // The merchant's sender, as the sender editor leaves it, unless the demo has one.
    const QString senderFile = m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/senderInfo.ini");
    QVERIFY(QFile::exists(senderFile) || Zentrova::test::DetailPanelFixture::WriteSender(senderFile));
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    // PDFs already there are noted, so that only files made by this print are counted.
    const QStringList before = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QStringList templates;
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_SelectExpressCombox"));
        if (!combo)
            return false;
        for (int i = 0; i < combo->count(); ++i)
            templates << combo->itemText(i);
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QLineEdit *>(QStringLiteral("m_PackageEdit"))->setText(QStringLiteral("2"));
        dialog->findChild<QLineEdit *>(QStringLiteral("m_WaybillEdit"))->setText(QStringLiteral("DEMO000100"));
        // The click is put off to the event loop, so this answer returns before printing starts
        // and the next dialog is not met from inside it.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_PrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&](QDialog *dialog) {
        auto *info = dialog->findChild<QLabel *>(QStringLiteral("m_InfoLabel"));
        // Declines until the label reports the end of the print, so the dialog is not closed
        // halfway.
        if (!info || info->text() != QStringLiteral("分包打印快递单完成。"))
            return false;
        result = info->text();
        dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"))->click();
        return true;
    });
    auto *view = m_window->findChild<QWidget *>(QStringLiteral("TradeMainWidget"));
    // Starts the menu command by its slot name. Both answers are queued beforehand because the
    // dialogs may block inside this call.
    QVERIFY(QMetaObject::invokeMethod(view, "OnMenuSubPackagePrintExpress"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QVERIFY2(templates.contains(QStringLiteral("演示快递")), qPrintable(templates.join(QLatin1Char('|'))));
    // Pages are added up over the new files, so two packages pass as one file of two pages or as
    // two files of one.
    int pages = 0;
    for (const QString &file : pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        if (!before.contains(file))
            pages += Zentrova::test::PdfPages::Count(pdfs.filePath(file));
    }
    QCOMPARE(pages, 2);
    QByteArray log;
    const QByteArray line = QStringLiteral("order %1, ").arg(m_orderId).toUtf8();
    QTRY_VERIFY((log += m_demo.Sandbox().ReadOutput()).contains("waybill update: "));
    QVERIFY2(log.contains(line) && log.contains("waybill DEMO000100,DEMO000101"), log.constData());
    // Two packages from DEMO000100 take 100 and 101, kept in the order's one field with a comma
    // between.
    QCOMPARE(Stored(QStringLiteral("awb_no"), m_orderId), QStringLiteral("DEMO000100,DEMO000101"));
    QCOMPARE(Stored(QStringLiteral("awb_print_state"), m_orderId).toInt(), 1);
}

QTEST_MAIN(tst_DetailPanelsOnSandbox)
#include "tst_DetailPanelsOnSandbox.moc"
