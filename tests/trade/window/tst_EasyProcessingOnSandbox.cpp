#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::DemoSandbox;
using Zentrova::test::ModalAnswers;
using Zentrova::test::PdfPages;
using Zentrova::test::PdfText;

namespace {

// One merchant type per program (the build makes one for QSA, 0, and one for
// QSB, 2, make demo's own): the order module loads once per process.
const int kModel = ZV_MERCHANT_TYPE;
// Orders the marketplace holds as waiting: ten for a QSB merchant, three for
// a QSA one, who may not ship the others, which belong to a distribution centre.
const QStringList kOrders = kModel == 2 ? QStringList{"80900001", "80900002", "80900003", "80900004", "81000003",
                                                      "81000004", "81000005", "81000006", "81000007", "81000008"}
                                        : QStringList{"80900001", "80900002", "80900003"};
// A QSB parcel goes to the sorting centre of the order's distribution centre
// (杭州 for these), whose contact and address its waybill names as receiver;
// its goods and order number are not printed for this merchant type.
const bool kToSortingCentre = kModel == 2;
const QStringList kSortingCentre{QStringLiteral("分拣员甲"), QStringLiteral("杭州市余杭区仓前街道分拣中心1号")};
// Its slip is the platform's, whose 商品总数 is the order's item count;
// a QSA merchant's shopping list has no total.
const bool kPrintsTotal = kModel == 2;

} // namespace

// 一键处理订单 as make demo shows it, on a real X display with the default
// skin: waiting orders ticked, shipped with the installed 演示快递 from
// DEMO000100, their slips and waybills printed on "PDF文件": a slip per order
// (a QSB one counting the pieces of its lines), a waybill page per order with
// its receiver; they leave 等待出库. Screenshots of the dialog and of the ended run.
class tst_EasyProcessingOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tickedOrdersShipAndPrint();

private:
    QAbstractItemModel *Model() const;
    bool Listed(const QString &orderId) const;
    QVariant Stored(const QString &column, const QString &orderId) const;

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_EasyProcessingOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(kModel, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

QAbstractItemModel *tst_EasyProcessingOnSandbox::Model() const
{
    return m_window->findChild<QTableView *>(QStringLiteral("m_tableView"))->model();
}

bool tst_EasyProcessingOnSandbox::Listed(const QString &orderId) const
{
    return !Model()->match(Model()->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly).isEmpty();
}

QVariant tst_EasyProcessingOnSandbox::Stored(const QString &column, const QString &orderId) const
{
    return DemoSandbox::OrderDbValue(
        m_demo.AppDir(), QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column, orderId));
}

void tst_EasyProcessingOnSandbox::tickedOrdersShipAndPrint()
{
    auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("  等待出库  "));
    for (const QString &order : kOrders) {
        QTRY_VERIFY_WITH_TIMEOUT(Listed(order), 30000);
        const QModelIndex index = Model()->match(Model()->index(0, 0), Qt::DisplayRole, order, 1, Qt::MatchExactly).first();
        QVERIFY(Model()->setData(index, Qt::Checked, Qt::CheckStateRole));
    }
    QString printers;
    QStringList lines;
    ModalAnswers answers;
    answers.Then([&printers](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("companyComboBox"));
        if (!combo || combo->findText(QStringLiteral("演示快递")) < 0)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QLineEdit *>(QStringLiteral("startNumLineEdit"))->setText(QStringLiteral("DEMO000100"));
        dialog->findChild<QCheckBox *>(QStringLiteral("combineCheckBox"))->setChecked(false);
        printers = dialog->findChild<QLabel *>(QStringLiteral("invoicePrinterNameLabel"))->text() + QLatin1Char('|')
                   + dialog->findChild<QLabel *>(QStringLiteral("expressPrinterNameLabel"))->text();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_easy_processing_sandbox_%1").arg(kModel));
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("printBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&lines](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
        auto *finished = dialog->findChild<QLabel *>(QStringLiteral("finishedLabel"));
        if (!close || !close->isEnabled() || finished->text() != QStringLiteral("<b>完成</b>"))
            return false;
        for (const char *name : {"totalResualLabel", "invoiceResultLabel", "printInvoiceResultLabel", "printExpressResultLabel"})
            lines << dialog->findChild<QLabel *>(QLatin1String(name))->text();
        QCoreApplication::sendPostedEvents();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_easy_processing_sandbox_%1_done").arg(kModel));
        close->click();
        return true;
    });
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("easyProcessButton"));
    QTRY_VERIFY(button->isEnabled());
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QCOMPARE(printers, QStringLiteral("PDF文件|PDF文件"));
    const int count = kOrders.size();
    QCOMPARE(lines, (QStringList{QStringLiteral("共选中%1个订单").arg(count),
                                 QStringLiteral("出库成功 %1 个，失败 0 个").arg(count),
                                 QStringLiteral("打印出库单成功 %1 个，失败 0 个").arg(count),
                                 QStringLiteral("打印快递单成功 %1 个，失败 0 个").arg(count)}));
    for (int k = 0; k < kOrders.size(); ++k) {
        QTRY_VERIFY(!Listed(kOrders.at(k)));
        QCOMPARE(Stored(QStringLiteral("awb_no || ' ' || print_state || awb_print_state"), kOrders.at(k)).toString(),
                 QStringLiteral("DEMO%1 11").arg(100 + k, 6, 10, QLatin1Char('0')));
    }

    // One one-page slip per order, the waybills in one file of a page per order.
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    QStringList slips;
    QString waybills;
    for (const QString &file : pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        if (PdfPages::Count(pdfs.filePath(file)) == 1)
            slips << PdfText::Read(pdfs.filePath(file));
        else
            waybills = pdfs.filePath(file);
    }
    QCOMPARE(slips.size(), kOrders.size());
    QCOMPARE(PdfPages::Count(waybills), kOrders.size());
    const QRegularExpression total(QRegularExpression::escape(PdfText::Normalised(QStringLiteral("商品总数：")))
                                   + QStringLiteral("\\s*(\\d+)"));
    for (int k = 0; k < kOrders.size(); ++k) {
        const QString &order = kOrders.at(k);
        const QStringList slip = slips.filter(order);
        QCOMPARE(slip.size(), 1);
        const QString count = Stored(QStringLiteral("items_count"), order).toString();
        QVERIFY2(!kPrintsTotal || total.match(slip.first()).captured(1) == count,
                 qPrintable(QStringLiteral("%1 items:\n%2").arg(count, slip.first())));
        const QString page = PdfText::Read(waybills, k + 1);
        const QStringList wanted = kToSortingCentre
                                       ? kSortingCentre
                                       : QStringList{order, Stored(QStringLiteral("fullname"), order).toString()};
        for (const QString &text : wanted)
            QVERIFY2(page.contains(PdfText::Normalised(text)),
                     qPrintable(QStringLiteral("%1 lacks %2:\n%3").arg(order, text, page)));
    }
}

QTEST_MAIN(tst_EasyProcessingOnSandbox)
#include "tst_EasyProcessingOnSandbox.moc"
