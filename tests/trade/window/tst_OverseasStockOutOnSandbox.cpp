/*
 * Ships overseas orders through the trade window's dialogs and compares the result label of each
 * run with the rows in the order database. Both tests share the window opened in initTestCase, and
 * the second builds on the first: it takes the three rows that head the waiting tab after the
 * first has moved its own three away and shown that tab again. Steps queued in ModalAnswers handle
 * the dialogs, and CloseWhenDone is the last step of both runs.
 */
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Zentrova::test::ModalAnswers;

namespace {

// The two spaces on either side belong to the tab captions; ShowTab compares whole texts and would
// not find a tab without them.
const char kWaiting[] = "  等待境外出库  ";
const char kAtHome[] = "  等待境内发货  ";

// Builds the whole label text, markup included. Counts(3, 2, 1) stands for three orders in all,
// two shipped and one failed.
QString Counts(int all, int succeeded, int failed)
{
    return QStringLiteral("出库完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，失败"
                          "<font color = red>%3</font>个订单")
        .arg(all)
        .arg(succeeded)
        .arg(failed);
}

// Once the run has ended: its result read from the label, the dialog's
// screenshot, and 关闭 clicked.
ModalAnswers::Answer CloseWhenDone(const char *label, QString &result, const QString &shot)
{
    // result is held by reference and label as a bare pointer, so the caller's string must outlive
    // the queued step and the label name should be a literal. The shot name is copied.
    return [label, &result, shot](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_pCancelBtn"));
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        result = dialog->findChild<QLabel *>(QLatin1String(label))->text();
        // The label is read and the screenshot taken before the click, while the dialog is still
        // open.
        Zentrova::test::CheckLooksWhole(dialog, shot);
        close->click();
        return true;
    };
}

} // namespace

// The overseas out-storage as make demo MODEL=911 shows it, on a real X
// display with the default skin: 出库 ships the three newest waiting orders
// through the sandbox to 等待境内发货; 出库并打印 ships the next three, the
// first of which the marketplace refuses with its reason. Screenshots of both dialogs and the
// maximised preview.
class tst_OverseasStockOutOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outStorageMovesThreeOrdersHome();
    void outStorageAndPrintShowsTheRefusal();

private:
    QTableView *Table() const;
    void ShowTab(const char *text);
    // Ticks the first count rows of the tab shown; their order ids.
    QStringList TickFirstRows(int count) const;
    QVariant Stored(const QString &column, const QString &orderId) const;

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_OverseasStockOutOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(911, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

QTableView *tst_OverseasStockOutOnSandbox::Table() const
{
    return m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
}

void tst_OverseasStockOutOnSandbox::ShowTab(const char *text)
{
    // The search starts from tabbar_widget, so a tab bar elsewhere in the window is not picked up
    // by mistake.
    auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QString::fromUtf8(text))
            tabs->setCurrentIndex(i);
    }
    // If no caption matched, the current tab has not changed and this comparison reports it.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString::fromUtf8(text));
}

QStringList tst_OverseasStockOutOnSandbox::TickFirstRows(int count) const
{
    QStringList ids;
    // The table must already hold count rows, so callers wait for it to fill first. Ticks are only
    // added here, never removed.
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = Table()->model()->index(row, 0);
        ids << index.data().toString();
        Table()->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
    return ids;
}

QVariant tst_OverseasStockOutOnSandbox::Stored(const QString &column, const QString &orderId) const
{
    // Reads the stored value and not the table's, so a state shown but not saved would be noticed.
    // The column name goes into the SQL as it is.
    return Zentrova::test::DemoSandbox::OrderDbValue(
        m_demo.AppDir(), QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column, orderId));
}

void tst_OverseasStockOutOnSandbox::outStorageMovesThreeOrdersHome()
{
    // The automatic download brings the sandbox's waiting orders, the newest of all.
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("downloadStatus"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("下载完成"), 60000);
    // Listed again, newest first.
    ShowTab(kAtHome);
    // Selecting the tab that is already current changes nothing, so the other tab is shown first
    // to make this a real switch.
    ShowTab(kWaiting);
    // This id in the first row tells that the new list has arrived; ticking earlier could catch
    // rows of the old one.
    QTRY_COMPARE_WITH_TIMEOUT(Table()->model()->index(0, 0).data().toString(), QStringLiteral("81000060"), 10000);
    const QStringList ticked = TickFirstRows(3);
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("stockOutButton"));
    QTRY_VERIFY(button->isEnabled());
    QString result;
    ModalAnswers answers;
    // Recognised by its start button. The picture is taken before the run, and the queued click
    // lets this step return before the run begins.
    answers.Then([](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>(QStringLiteral("m_pStockOutBtn"));
        if (!start)
            return false;
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_overseas_stockout"));
        QTimer::singleShot(0, start, &QPushButton::click);
        return true;
    });
    answers.Then(CloseWhenDone("m_pStockoutProgressLabel", result, QStringLiteral("trade_overseas_stockout_done")));
    button->click();
    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(result, Counts(3, 3, 0));
    // 12 is the state a shipped order is expected to have; the next test uses it to tell shipped
    // orders from the refused one.
    for (const QString &id : ticked)
        QCOMPARE(Stored(QStringLiteral("order_state"), id).toInt(), 12);
    ShowTab(kAtHome);
    QTRY_VERIFY_WITH_TIMEOUT(Table()->model()->rowCount() >= 3, 10000);
    QStringList listed;
    // The tab may hold other orders too, so the ids are looked for anywhere in it and not in the
    // first rows.
    for (int row = 0; row < Table()->model()->rowCount(); ++row)
        listed << Table()->model()->index(row, 0).data().toString();
    for (const QString &id : ticked)
        QVERIFY2(listed.contains(id), qPrintable(id));
    // Leaves the waiting tab in front, which the next test ticks its rows in.
    ShowTab(kWaiting);
}

void tst_OverseasStockOutOnSandbox::outStorageAndPrintShowsTheRefusal()
{
    QTRY_VERIFY_WITH_TIMEOUT(Table()->model()->rowCount() >= 3, 10000);
    const QStringList ticked = TickFirstRows(3);
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("stockOutPrintButton"));
    QTRY_VERIFY(button->isEnabled());
    QString result;
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *preview = dialog->findChild<QPushButton *>(QStringLiteral("m_pPreviewBtn"));
        if (!preview)
            return false;
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("trade_overseas_stockout_print"));
        // Opens the preview after this step has returned, so that the next step can meet it as a
        // dialog of its own.
        QTimer::singleShot(0, preview, &QPushButton::click);
        return true;
    });
    // The preview seen and closed, the dialog's own run starts.
    answers.Then([](QDialog *dialog) {
        QDialog *preview = dialog;
        // The preview is told by its class name, and it must be on screen before it is resized and
        // photographed.
        if (!preview->inherits("QPrintPreviewDialog") || !preview->isVisible())
            return false;
        // Xvfb has no window manager to give a maximised window the screen.
        preview->setGeometry(preview->screen()->availableGeometry());
        Zentrova::test::CheckLooksWhole(preview, QStringLiteral("trade_overseas_stockout_preview"));
        preview->close();
        // The preview's parent is the stock-out dialog, which holds the button that starts the
        // run. The preview is closed first and the click queued, so the run begins with it out of
        // the way.
        auto *start = preview->parentWidget()->findChild<QPushButton *>(QStringLiteral("m_pStockOutPrintBtn"));
        QTimer::singleShot(0, start, &QPushButton::click);
        return true;
    });
    answers.Then(CloseWhenDone("m_pInfolabel", result, QStringLiteral("trade_overseas_stockout_print_done")));
    button->click();
    QTRY_COMPARE(answers.Pending(), 0);
    // Of the three orders two are shipped and one is refused; a refusal must not stop the rest of
    // the run.
    QCOMPARE(result, Counts(3, 2, 1));
    QStringList refused;
    // Sorts the ticked orders by what was stored: those in state 12 must also be marked as
    // printed, and any other adds its error text to the list.
    for (const QString &id : ticked) {
        if (Stored(QStringLiteral("order_state"), id).toInt() == 12)
            QCOMPARE(Stored(QStringLiteral("print_state"), id).toInt(), 1);
        else
            refused << Stored(QStringLiteral("error_msg"), id).toString();
    }
    // Comparing the whole list checks two things at once: that exactly one order was refused, and
    // that the marketplace's reason was stored with it.
    QCOMPARE(refused, QStringList{QStringLiteral("买家已申请退款，订单暂不能出库")});
}

QTEST_MAIN(tst_OverseasStockOutOnSandbox)
#include "tst_OverseasStockOutOnSandbox.moc"
