/*
 * Drives the demo's order window from ticking orders to the finished slip print, then checks the
 * result in three places: the closing message, the PDF and the order database. Two modal dialogs
 * come up on the way, so their answers are queued in order before the print button is clicked. The
 * order ids read from the table at the start are what the PDF pages and database rows are compared
 * with.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::ModalAnswers;

namespace {

// Sets the rows ticked and the pages expected. The result message below has its own 3 in the text
// and must be changed along with it.
const int kSlips = 3;

} // namespace

// The slip print as make demo shows it: the module the sandbox installed
// prints three ticked orders on the default slip template into one PDF of
// three pages and marks them printed.
class tst_SlipPrintOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeTickedOrdersOnTheDefaultTemplate();

private:
    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_SlipPrintOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

void tst_SlipPrintOnSandbox::threeTickedOrdersOnTheDefaultTemplate()
{
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    // The rows may arrive after the window is shown, so up to 30 seconds are allowed for them.
    QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() >= kSlips, 30000);
    QStringList ticked;
    for (int row = 0; row < kSlips; ++row) {
        const QModelIndex index = table->model()->index(row, 0);
        // Column 0 carries both the order id as its text and the tick as its check state.
        ticked << index.data().toString();
        table->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    auto *slipButton = m_window->findChild<QToolButton *>(QStringLiteral("printInvoiceButton"));
    QTRY_VERIFY(slipButton->isEnabled());

    const QString paper = QStringLiteral("三联单自定义模板 214.0*140.0毫米");
    QStringList entries;
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_PaperTypeCombo"));
        if (!combo)
            return false;
        // The entries are copied out while the dialog is open, so that a missing paper can be
        // reported with the full list afterwards.
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        combo->setCurrentIndex(combo->findText(paper));
        // The run is started from the event loop, not within the answer.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_PrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::CloseWhenPrinted(result));
    slipButton->click();
    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY2(entries.contains(paper), qPrintable(entries.join(QLatin1Char('|'))));
    QCOMPARE(result, QStringLiteral("打印完成，共<font color = red>3</font>个订单，成功<font color = red>3</font>个订单，"
                                    "失败<font color = red>0</font>个订单"));

    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    // Exactly one PDF may be there: a file for each order would make three and fail.
    const QStringList files = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    QCOMPARE(files.size(), 1);
    const QString pdf = pdfs.filePath(files.first());
    QCOMPARE(Zentrova::test::PdfPages::Count(pdf), kSlips);
    // Pages count from 1 and the list from 0, so page 1 must hold the id of row 0 and page 3 that
    // of row 2.
    for (int page = 1; page <= kSlips; ++page)
        QVERIFY2(Zentrova::test::PdfText::Read(pdf, page).contains(ticked.at(page - 1)), qPrintable(ticked.at(page - 1)));
    for (const QString &id : ticked) {
        const QString sql = QStringLiteral("SELECT print_state FROM order_data WHERE order_id=%1").arg(id);
        QCOMPARE(Zentrova::test::DemoSandbox::OrderDbValue(m_demo.AppDir(), sql).toInt(), 1);
    }
}

QTEST_MAIN(tst_SlipPrintOnSandbox)
#include "tst_SlipPrintOnSandbox.moc"
