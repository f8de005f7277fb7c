/*
 * Drives the order window the way a user does, from ticking rows to unpacking the finished
 * archive. The window is opened once in initTestCase(), and the test then works on it through
 * widgets found by object name. The modal dialogs run inside the click on the export button, so
 * their answers are queued beforehand and hand their result out through a captured variable. The
 * archive's number and password are read from the sandbox's output afterwards. The ids ticked in
 * the table must equal the first column of the unpacked workbook.
 */
#include "common/core/ui/VaProgressFrame.h"
#include "support/DemoTradeWindow.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/ProgressWindow.h"
#include "support/SevenZipProgram.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::core::ui::VaProgressFrame;
using Zentrova::test::ModalAnswers;

namespace {

const int kExported = 20;

} // namespace

// The order export as make demo shows it, on a real X display with the
// default skin: the module the sandbox installed exports 20 of the demo
// merchant's orders, and the password the sandbox prints, as the merchant's
// phone would show it, opens the archive. Screenshots of the dialog and of
// the progress window at its end.
class tst_TradeExportOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twentyOrdersOpenWithThePrintedPassword();

private:
    QStringList TickFirstRows(int count) const;

    // Holds both the archive and the unpacked workbook, and is removed with the test object.
    QTemporaryDir m_root;
    Zentrova::test::DemoTradeWindow m_demo;
    // Null until initTestCase() has shown the window; the test does not delete it.
    QWidget *m_window = nullptr;
};

void tst_TradeExportOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY2(m_demo.Open(0, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

// Orders without goods are passed over by the export: only orders with goods are ticked.
QStringList tst_TradeExportOnSandbox::TickFirstRows(int count) const
{
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    const QAbstractItemModel *model = table->model();
    int goods = 0;
    // The column is found by its heading, so it may move. Without a match goods ends at
    // columnCount().
    while (goods < model->columnCount() && model->headerData(goods, Qt::Horizontal) != QStringLiteral("商品信息"))
        ++goods;
    QStringList ids;
    for (int row = 0; row < model->rowCount() && ids.size() < count; ++row) {
        if (model->index(row, goods).data().toString().isEmpty())
            continue;
        const QModelIndex index = model->index(row, 0);
        ids << index.data().toString();
        // The tick goes through table->model() because the local model pointer is const. The
        // returned list may be shorter than count when the rows run out, so the caller checks its
        // size.
        table->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    return ids;
}

void tst_TradeExportOnSandbox::twentyOrdersOpenWithThePrintedPassword()
{
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    // Twice the wanted number, 40 rows for 20 orders, leaves room for orders without goods, which
    // are not ticked.
    QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() >= 2 * kExported, 30000);
    const QStringList ticked = TickFirstRows(kExported);
    QCOMPARE(ticked.size(), kExported);
    auto *exportButton = m_window->findChild<QToolButton *>(QStringLiteral("exportButton"));
    QTRY_VERIFY(exportButton->isEnabled());
    // Drops what the sandbox has printed so far, so that a message from before this export cannot
    // match below.
    m_demo.Sandbox().ReadOutput();

    QString result;
    // The three answers must be queued before the click at the end, which does not return until
    // the dialogs are closed. They are used in this order: export dialog, file dialog, progress
    // window.
    ModalAnswers answers;
    // The run opens the file dialog: started from the event loop, not within the answer.
    answers.Then([](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAll"))->click();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_export_dlg"));
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("btnExport")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::ChooseFile(m_root.filePath(QStringLiteral("orders.zip"))));
    answers.Then([&result](QDialog *dialog) {
        auto *frame = dialog->findChild<VaProgressFrame *>();
        // False leaves this answer pending while the export runs. The button for sending the
        // password again must be there too, so the picture shows the final state.
        if (!frame || frame->IsRunning() || !Zentrova::test::FrameButton(frame, QStringLiteral("重发密码")))
            return false;
        // The text is copied before the click on 确定 closes the window.
        result = frame->findChild<QLabel *>(QStringLiteral("label"))->text();
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_export_progress"));
        Zentrova::test::FrameButton(frame, QStringLiteral("确定"))->click();
        return true;
    });
    exportButton->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(result, QStringLiteral("完成导出%1个订单").arg(kExported));

    QByteArray printed;
    const QRegularExpression message(
        QStringLiteral("short message to the merchant: export (\\d{4}), unzip password (\\d{6})"));
    // The condition is evaluated repeatedly, and each time adds the new output to printed, so a
    // message that arrives in pieces still matches.
    QTRY_VERIFY_WITH_TIMEOUT(message.match(QString::fromUtf8(printed += m_demo.Sandbox().ReadOutput())).hasMatch(),
                             10000);
    const QRegularExpressionMatch sent = message.match(QString::fromUtf8(printed));
    // The export puts its number into the chosen name: with number 1234, orders.zip becomes
    // orders.1234.zip.
    const QString archive = m_root.filePath(QStringLiteral("orders.%1.zip").arg(sent.captured(1)));
    QVERIFY(QFileInfo::exists(archive));
    QStringList exported = Zentrova::test::PackedWorkbookFirstColumn(archive, sent.captured(2),
                                                                     m_root.filePath(QStringLiteral("unpacked")));
    // Both lists are sorted as text, since the test is about which orders were exported and not
    // about their order.
    exported.sort();
    QStringList expected = ticked;
    expected.sort();
    QCOMPARE(exported, expected);
}

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(tst_TradeExportOnSandbox)
#include "tst_TradeExportOnSandbox.moc"
