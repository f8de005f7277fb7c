#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/FakeLogisticsService.h"
#include "support/FakeShippingService.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"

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
using Zentrova::test::FakeShippingService;
using Zentrova::test::ModalAnswers;

namespace {

// One merchant type per program (the build makes one for each type make
// demo takes): the order module loads once per process.
const int kModel = ZV_MERCHANT_TYPE;
const bool kOverseas = kModel == 911;
// The three orders of one receiver waiting in the sandbox.
const QList<qint64> kShipped{80900001, 80900002, 80900003};
// A generated order that left the warehouse, whose change the marketplace refuses.
const qint64 kRefused = 80000001;
// Ten of the marketplace's waiting orders, each of its own receiver, paid
// online and shipped by the merchant's company.
const QList<qint64> kTen{81000003, 81000004, 81000005, 81000006, 81000007,
                         81000008, 81000009, 81000010, 81000011, 81000012};

QString WaitingTab()
{
    return kOverseas ? QStringLiteral("  等待境外出库  ") : QStringLiteral("  等待出库  ");
}

// Where shipped orders are listed, and the state they are stored with.
QString ShippedTab()
{
    switch (kModel) {
    case 0: return QStringLiteral("  已出库  ");
    case 911: return QStringLiteral("  已发货  ");
    default: return QStringLiteral("  发往岚港配送中心  ");
    }
}

int ShippedState()
{
    return kModel == 0 || kOverseas ? 8 : 6;
}

// A QSA or overseas merchant's orders merge by receiver, a QSB or QSAL
// merchant's by distribution centre, which all the marketplace's share.
int MergedOfTen()
{
    return kModel == 0 || kOverseas ? 0 : kTen.size();
}

QByteArray WaybillUpdateMethod()
{
    switch (kModel) {
    case 2: return FakeShippingService::QsbWaybillUpdateMethod;
    case 5: return FakeShippingService::QsalWaybillUpdateMethod;
    default: return FakeShippingService::QsaWaybillUpdateMethod;
    }
}

QString IdList(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

} // namespace

// What make demo shows a merchant of each type, with the list read after
// the automatic download has stored the marketplace's waiting orders and
// their print data: every waiting order has goods lines; three orders of one
// receiver ship under one 演示快递 number with 订单出库并打印 (an overseas
// merchant's after their out-storage abroad) and each slip goes to the PDF
// folder; their numbers change on the marketplace, which refuses the
// change of another shipped order. Ten orders of ten receivers shipped in
// one run print ten slips, each into a file of its own.
class tst_ShipPrintOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waitingOrdersAllHaveLines();
    void threeOrdersShippedAndPrinted();
    void shippedOrdersChangeOnTheMarketplace();
    void tenOrdersPrintTenSlipFiles();

private:
    void ShowTab(const QString &text);
    QList<qint64> ListedIds() const;
    // The row of the order in the list; -1 when not listed.
    int RowOf(qint64 orderId) const;
    // Every cell of the order's row.
    QStringList RowText(qint64 orderId) const;
    void Tick(const QList<qint64> &orderIds);
    // Presses the tool button and waits for the answers to have been given.
    void Press(const char *button, ModalAnswers &answers);
    // Ships the ticked orders abroad, to wait for 发货 at home.
    void ShipOverseas(const QList<qint64> &orderIds);
    // Ships the ticked orders with 演示快递 from the number and prints their
    // slips; the dialog's selection text and end text.
    QStringList ShipAndPrint(const QString &waybill);
    QDir PdfFolder() const
    {
        return QDir(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    }
    QWidget *OrderView() const;
    // Changes the orders' waybills to 演示快递 from the number; answers the dialog's end text.
    QString Change(const QList<qint64> &orderIds, const QString &waybill);
    QVariant Db(const QString &sql) const { return DemoSandbox::OrderDbValue(m_demo.AppDir(), sql); }

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
    QTableView *m_table = nullptr;
};

void tst_ShipPrintOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(kModel), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
    m_table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(m_table);
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("downloadStatus"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("下载完成"), 120000);
    // Listed again, with what the download stored.
    ShowTab(ShippedTab());
    ShowTab(WaitingTab());
}

void tst_ShipPrintOnSandbox::ShowTab(const QString &text)
{
    auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == text)
            tabs->setCurrentIndex(i);
    }
    QCOMPARE(tabs->tabText(tabs->currentIndex()), text);
}

QList<qint64> tst_ShipPrintOnSandbox::ListedIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_table->model()->rowCount(); ++row)
        ids << m_table->model()->index(row, 0).data().toLongLong();
    return ids;
}

int tst_ShipPrintOnSandbox::RowOf(qint64 orderId) const
{
    return ListedIds().indexOf(orderId);
}

QStringList tst_ShipPrintOnSandbox::RowText(qint64 orderId) const
{
    QStringList cells;
    const int row = RowOf(orderId);
    for (int column = 0; row >= 0 && column < m_table->model()->columnCount(); ++column)
        cells << m_table->model()->index(row, column).data().toString();
    return cells;
}

void tst_ShipPrintOnSandbox::Tick(const QList<qint64> &orderIds)
{
    for (qint64 id : orderIds) {
        QTRY_VERIFY_WITH_TIMEOUT(RowOf(id) >= 0, 30000);
        QVERIFY(m_table->model()->setData(m_table->model()->index(RowOf(id), 0), Qt::Checked, Qt::CheckStateRole));
    }
}

void tst_ShipPrintOnSandbox::Press(const char *button, ModalAnswers &answers)
{
    auto *tool = m_window->findChild<QToolButton *>(QLatin1String(button));
    QTRY_VERIFY(tool->isEnabled());
    tool->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 60000);
}

// The sandbox lists the orders of the merchant's local database and the
// waiting ones it downloaded: the generated ones, those it shipped waiting
// for out-storage, and the marketplace's.
void tst_ShipPrintOnSandbox::waitingOrdersAllHaveLines()
{
    QTRY_VERIFY_WITH_TIMEOUT(ListedIds().size() > 60, 30000);
    const QString listed = IdList(ListedIds());
    QCOMPARE(Db(QStringLiteral("SELECT COUNT(*) FROM order_data d WHERE d.order_id IN (%1) AND NOT EXISTS "
                               "(SELECT 1 FROM order_item i WHERE i.order_id = d.order_id)")
                    .arg(listed))
                 .toInt(),
             0);
    QCOMPARE(Db(QStringLiteral("SELECT COUNT(*) FROM order_data d WHERE d.order_id IN (%1) AND d.items_count <> "
                               "(SELECT SUM(i.item_total) FROM order_item i WHERE i.order_id = d.order_id)")
                    .arg(listed))
                 .toInt(),
             0);
    QVERIFY(ListedIds().contains(80000000));
}

void tst_ShipPrintOnSandbox::ShipOverseas(const QList<qint64> &orderIds)
{
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>(QStringLiteral("m_pStockOutBtn"));
        if (!start)
            return false;
        QTimer::singleShot(0, start, &QPushButton::click);
        return true;
    });
    answers.Then([](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_pCancelBtn"));
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        close->click();
        return true;
    });
    Press("stockOutButton", answers);
    for (qint64 id : orderIds)
        QCOMPARE(Db(QStringLiteral("SELECT order_state FROM order_data WHERE order_id=%1").arg(id)).toInt(), 12);
    ShowTab(QStringLiteral("  等待境内发货  "));
}

QStringList tst_ShipPrintOnSandbox::ShipAndPrint(const QString &waybill)
{
    QString selection;
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo || combo->findText(QStringLiteral("演示快递")) < 0)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        selection = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(waybill);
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
    Press("stockOutPrintButton", answers);
    return {selection, result};
}

void tst_ShipPrintOnSandbox::threeOrdersShippedAndPrinted()
{
    Tick(kShipped);
    if (kOverseas) {
        ShipOverseas(kShipped);
        Tick(kShipped);
    }
    m_demo.Sandbox().ReadOutput();
    const QString result = ShipAndPrint(QStringLiteral("DEMO000500")).last();
    QVERIFY2(result.endsWith(QStringLiteral("共<font color = red>3</font>个订单，成功<font color = red>3</font>个订单，"
                                            "失败<font color = red>0</font>个订单，其中合并<font color=red>3</font>个订单")),
             qPrintable(result));
    const QDir pdfs = PdfFolder();
    QString text;
    int pages = 0;
    for (const QString &file : pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        pages += Zentrova::test::PdfPages::Count(pdfs.filePath(file));
        text += Zentrova::test::PdfText::Read(pdfs.filePath(file));
    }
    QCOMPARE(pages, kShipped.size());
    QByteArray output;
    QTRY_COMPARE((output += m_demo.Sandbox().ReadOutput()).count("out-storage: "), kShipped.size());
    for (qint64 id : kShipped) {
        const QString sql = QStringLiteral("SELECT order_state || ' ' || awb_no || ' ' || print_state FROM order_data "
                                           "WHERE order_id=%1");
        QCOMPARE(Db(sql.arg(id)).toString(), QStringLiteral("%1 DEMO000500 1").arg(ShippedState()));
        QVERIFY2(text.contains(QString::number(id)), qPrintable(text));
        QVERIFY2(output.contains(QStringLiteral("order %1, company %2, waybill DEMO000500")
                                     .arg(id)
                                     .arg(Zentrova::test::FakeLogisticsService::DemoId)
                                     .toUtf8()),
                 output.constData());
    }
}

QWidget *tst_ShipPrintOnSandbox::OrderView() const
{
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->metaObject()->indexOfSlot("OnMenuModifiedAWB()") >= 0)
            return widget;
    }
    return nullptr;
}

QString tst_ShipPrintOnSandbox::Change(const QList<qint64> &orderIds, const QString &waybill)
{
    QItemSelectionModel *selection = m_table->selectionModel();
    selection->clearSelection();
    for (qint64 id : orderIds)
        selection->select(m_table->model()->index(RowOf(id), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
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
    return QTest::qWaitFor([&] { return answers.Pending() == 0; }, 30000) ? result : QString();
}

void tst_ShipPrintOnSandbox::shippedOrdersChangeOnTheMarketplace()
{
    QVERIFY(OrderView());
    ShowTab(ShippedTab());
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(kRefused) >= 0 && RowOf(kShipped.last()) >= 0, 30000);
    m_demo.Sandbox().ReadOutput();
    const QString end = QStringLiteral("修改完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，"
                                       "失败<font color = red>%3</font>个订单");
    const QString changed = Change(kShipped, QStringLiteral("DEMO000777"));
    QVERIFY2(changed.startsWith(end.arg(3).arg(3).arg(0)), qPrintable(changed));
    const QString refused = Change({kRefused}, QStringLiteral("DEMO000790"));
    QVERIFY2(refused.startsWith(end.arg(1).arg(0).arg(1)), qPrintable(refused));
    const QByteArray output = m_demo.Sandbox().ReadOutput();
    const QString sql = QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=%1");
    for (qint64 id : kShipped) {
        const QString waybill = Db(sql.arg(id)).toString();
        QVERIFY2(waybill.startsWith(QStringLiteral("DEMO0007")), qPrintable(waybill));
        QVERIFY2(output.contains(QStringLiteral("waybill update: %1 order %2, company %3, waybill %4")
                                     .arg(QString::fromLatin1(WaybillUpdateMethod()))
                                     .arg(id)
                                     .arg(Zentrova::test::FakeLogisticsService::DemoId)
                                     .arg(waybill)
                                     .toUtf8()),
                 output.constData());
        QTRY_VERIFY(RowText(id).contains(waybill));
    }
    QVERIFY2(output.contains(QStringLiteral("order %1").arg(kRefused).toUtf8()), output.constData());
    QVERIFY(Db(sql.arg(kRefused)).toString() != QStringLiteral("DEMO000790"));
}

void tst_ShipPrintOnSandbox::tenOrdersPrintTenSlipFiles()
{
    ShowTab(WaitingTab());
    const QStringList slipFiles{QStringLiteral("出库单*.pdf")};
    const QStringList before = PdfFolder().entryList(slipFiles, QDir::Files);
    Tick(kTen);
    if (kOverseas) {
        ShipOverseas(kTen);
        Tick(kTen);
    }
    const QStringList texts = ShipAndPrint(QStringLiteral("DEMO000600"));
    QCOMPARE(texts.first(), QStringLiteral("您选择了10个订单，其中将合并%1个订单").arg(MergedOfTen()));
    QVERIFY2(texts.last().endsWith(QStringLiteral("共<font color = red>10</font>个订单，成功<font color = red>10</font>个订单，"
                                                  "失败<font color = red>0</font>个订单，其中合并<font color=red>%1</font>个订单")
                                       .arg(MergedOfTen())),
             qPrintable(texts.last()));
    QStringList added = PdfFolder().entryList(slipFiles, QDir::Files);
    for (const QString &file : before)
        added.removeOne(file);
    QCOMPARE(added.size(), kTen.size());
    QSet<qint64> printed;
    for (const QString &file : qAsConst(added)) {
        const QString text = Zentrova::test::PdfText::Read(PdfFolder().filePath(file));
        QList<qint64> named;
        for (qint64 id : kTen) {
            if (text.contains(QString::number(id)))
                named << id;
        }
        QVERIFY2(named.size() == 1, qPrintable(file + QLatin1Char('\n') + text));
        printed << named.first();
    }
    QCOMPARE(printed.size(), kTen.size());
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM order_data WHERE order_id IN (%1) AND order_state=%2 "
                                       "AND print_state=1");
    QCOMPARE(Db(sql.arg(IdList(kTen)).arg(ShippedState())).toInt(), kTen.size());
}

QTEST_MAIN(tst_ShipPrintOnSandbox)
#include "tst_ShipPrintOnSandbox.moc"
