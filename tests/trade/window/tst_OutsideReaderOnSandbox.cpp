/*
 * Queries the trade window's SQLite file from a shell loop in a child process while the window
 * works, then compares the stored rows through sqlite3. The test starts the loop, shows the
 * window, waits for the download, ships two orders, stops the loop and only then reads the
 * results. m_demo must be opened first, because DbFile() builds its path from the demo's
 * directory. The modal dialogs are answered by steps queued in ModalAnswers before the button that
 * opens them is clicked.
 */
#include "support/DemoTradeWindow.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::ModalAnswers;

namespace {

// Two waiting orders of one receiver the demo merchant has stored.
const QStringList kShipped{QStringLiteral("80900001"), QStringLiteral("80900002")};

// What the sqlite3 program of another process reads from the file.
QString ReadOutside(const QString &file, const QString &sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, sql});
    // A failure is returned as text, so the comparison in the caller fails and prints sqlite3's
    // own message with it.
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(sqlite.readAllStandardError());
    // Only the outer white space goes, such as the final line break; the breaks between rows stay
    // and are part of what callers compare.
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

} // namespace

// The order database while the sqlite3 program of another process reads it
// over and over, as a merchant looking into it does: the window downloads the
// sandbox's waiting orders and ships and prints two orders, and what it
// stored is what the other process finds, with no error on the way.
class tst_OutsideReaderOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void downloadAndShipStoreEveryState();

private:
    QString DbFile() const;
    // Starts the reading loop; true once it has read the file once.
    bool StartReader();
    // Ends the loop; answers how many reads it made.
    int StopReader();
    void CheckOnly(const QStringList &orderIds) const;
    void ShipAndPrint();

    Zentrova::test::LogCapture m_log;
    Zentrova::test::DemoTradeWindow m_demo;
    QProcess m_reader;
    QWidget *m_window = nullptr;
};

void tst_OutsideReaderOnSandbox::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY2(m_demo.Open(2), qPrintable(m_demo.ErrorString()));
    // The file must exist before the window is shown, since the reader is started on it first.
    QVERIFY(QFileInfo::exists(DbFile()));
}

void tst_OutsideReaderOnSandbox::cleanupTestCase()
{
    // The loop is still running here only if a check failed before the test reached StopReader.
    if (m_reader.state() != QProcess::NotRunning)
        StopReader();
}

QString tst_OutsideReaderOnSandbox::DbFile() const
{
    return m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Trade.db");
}

// One line a read; a stop file ends the loop after the read under way.
bool tst_OutsideReaderOnSandbox::StartReader()
{
    // The query's output and errors are thrown away, so nothing but the word read reaches the
    // pipe. The stop file is looked for between queries, which means a query is never cut off
    // halfway.
    const QString loop = QStringLiteral("while [ ! -e \"$1.stop\" ]; do "
                                        "sqlite3 \"$1\" 'SELECT COUNT(*) FROM order_data;' >/dev/null 2>&1; echo read; "
                                        "done");
    // With sh -c the first argument after the script becomes $0, so reader is just a name and the
    // database path is $1.
    m_reader.start(QStringLiteral("sh"), {QStringLiteral("-c"), loop, QStringLiteral("reader"), DbFile()});
    return m_reader.waitForStarted(10000) && m_reader.waitForReadyRead(30000);
}

int tst_OutsideReaderOnSandbox::StopReader()
{
    // The name must match the "$1.stop" the loop tests for. Killing the shell is left for the case
    // that it has not ended within 30 seconds.
    QFile stop(DbFile() + QStringLiteral(".stop"));
    stop.open(QIODevice::WriteOnly);
    stop.close();
    if (!m_reader.waitForFinished(30000))
        m_reader.kill();
    return 1 + m_reader.readAllStandardOutput().count("read\n");
}

void tst_OutsideReaderOnSandbox::CheckOnly(const QStringList &orderIds) const
{
    QAbstractItemModel *model = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"))->model();
    // Rows may still be on their way into the table, so each order is waited for before the ticks
    // are set.
    for (const QString &orderId : orderIds)
        QTRY_VERIFY(!model->match(model->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly).isEmpty());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const bool wanted = orderIds.contains(index.data().toString());
        // Rows already in the wanted state are left alone. Any other tick is taken away, so that
        // exactly the given orders are shipped.
        if (index.data(Qt::CheckStateRole).toInt() != (wanted ? Qt::Checked : Qt::Unchecked))
            QVERIFY(model->setData(index, wanted ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
}

// 订单出库并打印 under one 演示快递 number.
void tst_OutsideReaderOnSandbox::ShipAndPrint()
{
    CheckOnly(kShipped);
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("stockOutPrintButton"));
    QTRY_VERIFY(button->isEnabled());
    QString result;
    ModalAnswers answers;
    // Each step answers false to a dialog that lacks the widget it looks for, and true once it has
    // dealt with its own.
    answers.Then([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000500"));
        // The click is queued, so this step has returned before the run starts and opens or
        // changes any dialog.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_OutPrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([&](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        // The button reads 关闭 once the run is over; until then there is no final result to read.
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        result = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        close->click();
        return true;
    });
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    // Compares the start of the text only, up to the number of successes: two orders in all and
    // two shipped.
    QVERIFY2(result.startsWith(QStringLiteral("出库完成，共<font color = red>2</font>个订单，成功<font color = red>2</font>")),
             qPrintable(result));
}

void tst_OutsideReaderOnSandbox::downloadAndShipStoreEveryState()
{
    // Started before the window is shown, so the automatic download already writes while the other
    // process reads.
    QVERIFY(StartReader());
    m_window = m_demo.Show();
    QVERIFY(m_window);
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("downloadStatus"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("下载完成"), 60000);

    ShipAndPrint();

    const int reads = StopReader();
    QVERIFY2(reads > 1, qPrintable(QString::number(reads)));
    QCOMPARE(ReadOutside(DbFile(), QStringLiteral("SELECT COUNT(*) FROM order_data")), QStringLiteral("571"));
    QCOMPARE(ReadOutside(DbFile(), QStringLiteral("SELECT COUNT(*) FROM order_item WHERE order_id>81000000 "
                                                  "AND attributes<>''")),
             QStringLiteral("198"));
    // order_state<>0 yields 1 for any state but 0, so the test does not depend on the exact state.
    // sqlite3 parts the columns with a bar, which gives 80900001|1|DEMO000500|1 for the first
    // order.
    const QString shipped = QStringLiteral("SELECT order_id, order_state<>0, awb_no, print_state FROM order_data "
                                           "WHERE order_id IN (%1) ORDER BY order_id")
                                .arg(kShipped.join(QLatin1Char(',')));
    QCOMPARE(ReadOutside(DbFile(), shipped),
             QStringLiteral("80900001|1|DEMO000500|1\n80900002|1|DEMO000500|1"));
    QVERIFY2(!m_log.Text().contains("disk I/O error"), m_log.Text().constData());
    // SQLite keeps this file beside a database in write-ahead logging mode, where readers do not
    // block the writer. It is normally removed when the last connection closes, so it is looked
    // for while the window is still open.
    QVERIFY(QFileInfo::exists(DbFile() + QStringLiteral("-wal")));
}

QTEST_MAIN(tst_OutsideReaderOnSandbox)
#include "tst_OutsideReaderOnSandbox.moc"
