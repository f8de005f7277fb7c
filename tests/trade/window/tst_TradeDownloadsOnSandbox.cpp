/*
 * Runs the order window's download, refresh, company, express and out-storage actions against the
 * demo sandbox, then compares what the window shows with the order database, trade.ini, the
 * sandbox's printed output and the generated PDF. One DemoTradeWindow is opened in initTestCase
 * and shared, so each test starts from the orders, check marks and companies the earlier ones
 * left; Qt Test runs the slots in declaration order. Modal dialogs are answered by a ModalAnswers
 * queue that has to be filled before the click that opens the first dialog. The helpers in the
 * unnamed namespaces read those dialogs and post clicks to them through the event loop.
 */
#include "common/utils/IniSetting.h"
#include "support/DemoSandbox.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfWords.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::test::ModalAnswers;
using Zentrova::test::OrdersFixture;

// The order window's downloads as make demo shows them: the module the
// sandbox installed, the demo merchant's stored orders and the sandbox's
// order service, which has more orders waiting and some stored ones shipped.
class tst_TradeDownloadsOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadFetchesTheWaitingOrders();
    void historyDownloadFetchesAWeeksFinishedOrders();
    void refreshStateShowsAShippedOrder();
    void companiesManagerRefreshesAddsDeletesAndSetsTheDefault();
    void expressPrintsTwoCheckedOrdersAndSendsARefusedParcelAgain();
    void outStorageShipsThreeOrdersWithTheDemoTemplatesNumbers();
    void defaultCompanyWithoutTemplateDownloadsOne();

private:
    // The default label is the download's status; the single-order refresh writes to another
    // label, so that test passes its name.
    QString Status(const char *label = "downloadStatus") const;
    QAbstractButton *Button(const char *name) const;
    QVariant Scalar(const QString &sql) const;
    void CheckOnly(const QStringList &orderIds) const;
    QStringList RowTexts(const QString &orderId) const;

    // Holds the sandbox and the installed module for the whole class, so database changes last
    // from one test to the next.
    Zentrova::test::DemoTradeWindow m_demo;
    // Borrowed from m_demo.Show() and not deleted here.
    QWidget *m_window = nullptr;
};

// The later tests compare exact counts, so the sandbox's own description of its orders is checked
// before the window is opened. If the demo data changes, the run ends here with the description
// printed, and not in a count further down.
void tst_TradeDownloadsOnSandbox::initTestCase()
{
    // The sandbox's merchant, as make demo logs in.
    QVERIFY2(m_demo.Open(2), qPrintable(m_demo.ErrorString()));
    QVERIFY2(m_demo.Description().contains(
                 "orders on the marketplace: 931 (60 waiting for out-storage, 4 warehouse and 2 QSAL"),
             m_demo.Description().constData());
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

// The label is used without a null check, so the name passed must be the object name of a label
// the window has.
QString tst_TradeDownloadsOnSandbox::Status(const char *label) const
{
    return m_window->findChild<QLabel *>(QLatin1String(label))->text();
}

// Looks the button up as QAbstractButton because the tests use push buttons and tool buttons
// alike; historyDownload casts the result back to QToolButton to reach its menu.
QAbstractButton *tst_TradeDownloadsOnSandbox::Button(const char *name) const
{
    return m_window->findChild<QAbstractButton *>(QLatin1String(name));
}

// Reads the stored value from the order database under the sandbox's application folder, which
// shows what was really saved whatever the window displays.
QVariant tst_TradeDownloadsOnSandbox::Scalar(const QString &sql) const
{
    return Zentrova::test::DemoSandbox::OrderDbValue(m_demo.AppDir(), sql);
}

// The demo merchant's configuration starts the download with the view.
void tst_TradeDownloadsOnSandbox::downloadFetchesTheWaitingOrders()
{
    // No click comes before this: the button offering to stop shows that a download is already
    // running. The check has to stand ahead of the wait for its end.
    QCOMPARE(Button("downloadButton")->text(), QStringLiteral("停止下载"));
    // The macro keeps the event loop turning while it waits, which the download needs to get on;
    // the limit is raised to 30 seconds because all the waiting orders are fetched in this time.
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QStringLiteral("下载完成"), 30000);
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data").toInt(), 571);
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_item WHERE order_id>81000000 AND attributes<>''").toInt(), 198);
    // These 4 orders and the 2 in the next check agree with the "4 warehouse and 2 QSAL" in the
    // description that initTestCase requires.
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data WHERE order_id>81000100 AND store_order='岚仓订单'").toInt(), 4);
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data WHERE order_id>81000100 AND order_type=25").toInt(), 2);
    // Even after 下载完成 the button still stands for stopping, so this click is expected to end in
    // the stopped state and not to start another round.
    Button("downloadButton")->click();
    QTRY_COMPARE(Status(), QStringLiteral("停止下载"));
    // Waits for the button to be enabled again first, since its text is then compared once,
    // without a retry.
    QTRY_VERIFY(Button("downloadButton")->isEnabled());
    QCOMPARE(Button("downloadButton")->text(), QStringLiteral("开始下载"));
}

// The download menu's 下载历史订单, with the finished orders of a week.
void tst_TradeDownloadsOnSandbox::historyDownloadFetchesAWeeksFinishedOrders()
{
    // Queued before the menu action is triggered, because trigger() comes back only after the
    // dialog has closed. The first answer fills in the filters and starts the download, the second
    // reads the outcome.
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *download = dialog->findChild<QPushButton *>(QStringLiteral("m_pDownloadBtn"));
        if (!download)
            return false;
        // Every check box in the dialog is set, not just the finished one, so filters that are
        // ticked by default can't add orders to the expected 33.
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            box->setChecked(box->objectName() == QStringLiteral("m_pFinishedBtn"));
        // From 25 November 00:00 to 2 December 00:00 makes exactly seven days.
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("m_pStartTimeEdit"))
            ->setDateTime(QDateTime(QDate(2026, 11, 25), QTime(0, 0), Qt::UTC));
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("m_pEndTimeEdit"))
            ->setDateTime(QDateTime(QDate(2026, 12, 2), QTime(0, 0), Qt::UTC));
        download->click();
        return true;
    });
    QString summary;
    answers.Then([&](QDialog *dialog) {
        // The button reads 关闭 once the run is over. Until then the answer returns false and is
        // asked again, so the summary isn't read halfway through.
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_pCancelBtn"));
        if (close->text() != QStringLiteral("关闭"))
            return false;
        // Taken before the click, as the label may be gone once the dialog closes.
        summary = dialog->findChild<QLabel *>(QStringLiteral("m_pMsgLabel"))->text();
        close->click();
        return true;
    });
    QMenu *menu = qobject_cast<QToolButton *>(Button("downloadButton"))->menu();
    // The menu isn't popped up in this test, so the signal is sent by hand; anything that fills or
    // updates the menu on opening has then run before its first action is read.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("下载历史订单"));

    menu->actions().first()->trigger();

    // Read without waiting: the dialog is modal, so both answers must be used up by the time
    // trigger() returns.
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(summary, QStringLiteral("已完成订单下载，本次共需下载33个订单，已完成33个，其中成功33个，失败0个！"));
    // The same 33 as in the summary, now counted as stored rows, so an order reported as a success
    // but not saved would show up.
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data WHERE order_state=10").toInt(), 33);
}

// Order 15 is stored waiting for out-storage; the platform has sent it off.
void tst_TradeDownloadsOnSandbox::refreshStateShowsAShippedOrder()
{
    // The fixture turns the position 15 into the order number, which serves both as the text
    // searched for in the list and as the key in the database.
    const QString orderId = QString::number(OrdersFixture::OrderId(15));
    auto *table = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"));
    QVERIFY(table);
    // The list is read again in a worker after each download.
    QModelIndexList found;
    // The search is repeated on each try and its result kept in found, so the index used next
    // comes from the attempt that succeeded. An index kept from before a reload of the list would
    // no longer be valid.
    QTRY_COMPARE(
        (found = table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly))
            .size(),
        1);
    // The refresh works on the current order, so the row has to be made current before the button
    // is clicked.
    table->setCurrentIndex(found.first());

    Button("refreshStateButton")->click();

    // Waits for the refresh to finish, as the status names both the order and its new state; the
    // two database checks below rely on the row having been saved by then.
    QTRY_COMPARE_WITH_TIMEOUT(Status("orderBarStatus"), QStringLiteral("订单%1：发往配送中心").arg(orderId), 10000);
    QCOMPARE(Scalar("SELECT order_state FROM order_data WHERE order_id=" + orderId).toInt(), 6);
    QCOMPARE(Scalar("SELECT awb_no FROM order_data WHERE order_id=" + orderId).toString(), "JD" + orderId);
}

namespace {

// Gives null for a dialog without the company table. Companies accepts that and returns an empty
// list, while Link needs the table to be there.
QTableWidget *CompanyTable(QDialog *dialog)
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("logisticsWidget"));
}

// Each row's name, then " (default)" for the default company.
QStringList Companies(QDialog *dialog)
{
    // Names come from label widgets in column 0 and the default mark from the plain item in column
    // 4. The label text keeps its markup, so a cash-on-delivery company reads as its name followed
    // by a red " *COD" span; callers therefore search with contains or startsWith.
    QStringList rows;
    const QTableWidget *table = CompanyTable(dialog);
    for (int row = 0; table && row < table->rowCount(); ++row)
        rows << static_cast<QLabel *>(table->cellWidget(row, 0))->text()
                    + (table->item(row, 4)->text() == QStringLiteral("是") ? QStringLiteral(" (default)") : QString());
    return rows;
}

// Activates a row's link once the event loop turns, so that what it opens is answered next.
void Link(QDialog *dialog, const QString &company, const char *link)
{
    QTableWidget *table = CompanyTable(dialog);
    for (int row = 0; row < table->rowCount(); ++row) {
        // Compares the start of the text only, so 货到付款速递 is found although its label goes on with
        // the COD markup. The loop doesn't stop at the first match, so the name given should fit a
        // single row.
        if (static_cast<QLabel *>(table->cellWidget(row, 0))->text().startsWith(company)) {
            auto *label = table->cellWidget(row, 5)->findChild<QLabel *>(QLatin1String(link));
            // The label is also the context of the call, so the queued activation is dropped if
            // the label is destroyed first.
            QMetaObject::invokeMethod(label, [label] { emit label->linkActivated(QStringLiteral(" ")); },
                                      Qt::QueuedConnection);
        }
    }
}

// Posts the click instead of making it, for the same reason as Link: a click that opens another
// modal dialog would otherwise keep the current answer from returning.
void Press(QDialog *dialog, const char *button)
{
    QMetaObject::invokeMethod(dialog->findChild<QPushButton *>(QLatin1String(button)), "click", Qt::QueuedConnection);
}

// An answer for the dialog holding the content named content, once ready.
ModalAnswers::Answer When(const char *content, const std::function<bool(QDialog *)> &ready,
                          const std::function<void(QDialog *)> &act)
{
    // The pointer content is captured, not the text, so callers must pass a string that outlives
    // the answer, as the literals here do. ready is asked only once the content was found, so it
    // may look up that dialog's widgets; returning false leaves the answer for a later try.
    return [content, ready, act](QDialog *dialog) {
        if (!dialog->findChild<QWidget *>(QLatin1String(content)) || !ready(dialog))
            return false;
        act(dialog);
        return true;
    };
}

} // namespace

// The manager of 物流管理 as the demo shows it: refreshed from the sandbox,
// 速达快运 made the default with its installed template, a company added and
// one deleted that the sandbox had dropped already.
void tst_TradeDownloadsOnSandbox::companiesManagerRefreshesAddsDeletesAndSetsTheDefault()
{
    // Four snapshots of the table: after the refresh, after the default was set, after a company
    // was added and after one was deleted.
    QList<QStringList> shown;
    QStringList templates;
    const auto always = [](QDialog *) { return true; };
    // Builds a readiness check that holds once the joined rows contain the text. Each manager step
    // waits this way for the result of the step before it, since the table changes some time after
    // the click.
    const auto showing = [](const QString &text) {
        return [text](QDialog *dialog) { return Companies(dialog).join('|').contains(text); };
    };
    ModalAnswers answers;
    // The answers are used strictly in this order. The manager stays open underneath while the
    // template chooser, the add dialog and the message boxes come and go, which is why it turns up
    // between them again and again.
    answers.Then(When("LogisticsManagerDlg", always, [](QDialog *dialog) { Press(dialog, "btnUpdateLogistics"); }))
        .Then(When("LogisticsManagerDlg", showing(QStringLiteral("速达快运")),
                   [&shown](QDialog *dialog) {
                       // The snapshot is taken before the link is activated, so it shows the
                       // refreshed list with no default set by this test yet.
                       shown << Companies(dialog);
                       Link(dialog, QStringLiteral("速达快运"), "setDefaultLabel");
                   }))
        .Then(When("ChooseTemplateDlg", always,
                   [&templates](QDialog *dialog) {
                       auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
                       // The templates on offer are collected while the chooser is open; pressing
                       // okButton then accepts the one already selected.
                       for (int i = 0; i < combo->count(); ++i)
                           templates << combo->itemText(i);
                       Press(dialog, "okButton");
                   }))
        .Then(When("LogisticsManagerDlg", showing(QStringLiteral("速达快运 (default)")),
                   [&shown](QDialog *dialog) {
                       shown << Companies(dialog);
                       Press(dialog, "m_pAddLogisticsBtn");
                   }))
        .Then(When("AddLogisticsDlg", always,
                   [](QDialog *dialog) {
                       auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_pLogisticsComboBox"));
                       // findText gives -1 for an unknown name, which would leave the box without
                       // a selection, so 圆通速递 must be among the companies on offer.
                       combo->setCurrentIndex(combo->findText(QStringLiteral("圆通速递")));
                       dialog->findChild<QLineEdit *>(QStringLiteral("m_pSortEdit"))->setText(QStringLiteral("9"));
                       Press(dialog, "m_pSaveBtn");
                   }))
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(When("LogisticsManagerDlg", showing(QStringLiteral("圆通速递")),
                   [&shown](QDialog *dialog) {
                       shown << Companies(dialog);
                       Link(dialog, QStringLiteral("顺丰速运"), "deleteLabel");
                   }))
        .Then(ModalAnswers::Click(QMessageBox::Yes))
        .Then(When("LogisticsManagerDlg", [](QDialog *dialog) { return !Companies(dialog).join('|').contains("顺丰"); },
                   [&shown](QDialog *dialog) {
                       shown << Companies(dialog);
                       // Closes the manager, which lets the click on companiesButton below return.
                       dialog->reject();
                   }));

    Button("companiesButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(shown.size(), 4);
    // This check and the next one split the six rows in two, together fixing both the contents and
    // the order of the refreshed list.
    QCOMPARE(shown.at(0).mid(0, 3),
             (QStringList{"演示快递<span style=\"color:red\"> *COD</span>", "岚港快递", "顺丰速运"}));
    QCOMPARE(shown.at(0).mid(3),
             (QStringList{"速达快运", "货到付款速递<span style=\"color:red\"> *COD</span>", "厂家自送"}));
    QCOMPARE(templates, QStringList{"速达快运"});
    // Still the fourth row, as in the first snapshot: becoming the default adds the mark but
    // doesn't move the company.
    QCOMPARE(shown.at(1).at(3), QStringLiteral("速达快运 (default)"));
    QCOMPARE(shown.at(2).last(), QStringLiteral("圆通速递"));
    // Six companies at first, plus 圆通速递, minus 顺丰速运, gives six again.
    QCOMPARE(shown.at(3).size(), 6);
    // The default is kept in more than one place: the company's row in the database, its id for
    // the invoice and its name for the express settings. All have to agree.
    QCOMPARE(Scalar("SELECT logistics_id FROM company_custom WHERE is_default=1").toInt(), 3101);
    Zentrova::utils::IniSetting ini(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/trade.ini"));
    QCOMPARE(ini.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")), QStringLiteral("3101"));
    QCOMPARE(ini.GetText(QStringLiteral("express"), QStringLiteral("expressname")), QStringLiteral("速达快运"));
}

// Both orders chose the marketplace's express, so the waybill dialog selects
// its template; the sandbox refuses the cash-on-delivery parcel once for its
// amount. The labels' barcodes carry the numbers the sandbox handed out.
void tst_TradeDownloadsOnSandbox::expressPrintsTwoCheckedOrdersAndSendsARefusedParcelAgain()
{
    auto *table = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"));
    // The rows are ticked through the model, so neither scrolling nor the position of the check
    // box matters; setData returning true shows that the model accepted the tick.
    for (const QString orderId : {QStringLiteral("81000001"), QStringLiteral("81000002")}) {
        QModelIndexList found;
        QTRY_COMPARE(
            (found = table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly))
                .size(),
            1);
        QVERIFY(table->model()->setData(found.first(), Qt::Checked, Qt::CheckStateRole));
    }
    // Drops what the sandbox printed for earlier tests, so the counts below belong to this run
    // alone.
    m_demo.Sandbox().ReadOutput();
    QString chosen;
    QString result;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_SelectExpressCombox"));
        if (!combo)
            return false;
        // Read before printing starts, to show which company the dialog picked on its own; the
        // test doesn't touch the combo box.
        chosen = combo->currentText();
        // The run is started from the event loop, not within the answer.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_PrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::CloseWhenPrinted(result));

    Button("printExpressButton")->click();

    // The print run is started by a timer and takes a while, so this test waits for the answers to
    // be used up and doesn't expect it as soon as the click returns.
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QCOMPARE(chosen, QStringLiteral("岚港快递"));
    QCOMPARE(result, QStringLiteral("打印完成，共<font color = red>2</font>个订单，打印了<font color = red>2</font>个订单"));
    QByteArray printed;
    // Each try adds the new output to what came before, so a line that arrived in an earlier try
    // isn't lost. The text searched for stops one digit short and so fits both 81000001 and
    // 81000002.
    QTRY_COMPARE((printed += m_demo.Sandbox().ReadOutput()).count("parcel received: order 8100000"), 2);
    // The refusal of 81000002 together with two received parcels means that this order was sent
    // again and accepted.
    QVERIFY2(printed.contains("parcel refused (金额不符): order 81000002"), printed.constData());
    QStringList numbers;
    for (const QString orderId : {QStringLiteral("81000001"), QStringLiteral("81000002")})
        numbers << Scalar(QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=%1").arg(orderId)).toString();
    QVERIFY2(numbers.at(0).startsWith("LG") && numbers.at(1).startsWith("LG"), qPrintable(numbers.join(' ')));
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    // Sorted by time with the newest first, so entry 0 is the file just printed. value(0) gives an
    // empty name when the folder holds no PDF, where at(0) would assert.
    const QString pdf = pdfs.filePath(pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time).value(0));
    QStringList codes;
    const int pages = Zentrova::test::PdfPages::Count(pdf);
    // Pages count from 1. The barcodes of all pages go into one list, so the check doesn't depend
    // on which page carries which order.
    for (int page = 1; page <= pages; ++page)
        codes << Zentrova::test::PdfWords::Barcodes(pdf, page, 300);
    for (const QString &number : numbers)
        QVERIFY2(codes.contains(number), qPrintable(codes.join(' ')));
}

// After the list the earlier steps asked for has been read, only these are checked.
void tst_TradeDownloadsOnSandbox::CheckOnly(const QStringList &orderIds) const
{
    QAbstractItemModel *model = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"))->model();
    for (const QString &orderId : orderIds)
        QTRY_VERIFY(!model->match(model->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly).isEmpty());
    // Goes through every row, because ticks from earlier tests, such as those of the express test,
    // would otherwise send their orders along.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const bool wanted = orderIds.contains(index.data().toString());
        // Rows that already have the wanted state are left alone, so the model is told only of
        // real changes.
        if (index.data(Qt::CheckStateRole).toInt() != (wanted ? Qt::Checked : Qt::Unchecked))
            QVERIFY(model->setData(index, wanted ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
}

// Returns the texts of all columns in the order's row, or an empty list while the order isn't in
// the list, so a caller can retry until a reload has brought it in.
QStringList tst_TradeDownloadsOnSandbox::RowTexts(const QString &orderId) const
{
    QAbstractItemModel *model = m_window->findChild<QAbstractItemView *>(QStringLiteral("m_tableView"))->model();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly);
    QStringList texts;
    for (int column = 0; !found.isEmpty() && column < model->columnCount(); ++column)
        texts << model->index(found.first().row(), column).data().toString();
    return texts;
}

void tst_TradeDownloadsOnSandbox::outStorageShipsThreeOrdersWithTheDemoTemplatesNumbers()
{
    // Written in ascending order on purpose: the list is later compared with the keys of a QMap,
    // which come out sorted.
    const QStringList orders{"81000010", "81000011", "81000012"};
    CheckOnly(orders);
    m_demo.Sandbox().ReadOutput();
    ModalAnswers answers;
    // One order after another, not merged by distribution centre; the dialog
    // is closed once its cancel button reads 关闭.
    answers.Then([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        if (!combo)
            return false;
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        dialog->findChild<QCheckBox *>(QStringLiteral("m_MergeOrder"))->setChecked(false);
        // Only the first number is entered; the two orders after it are expected to get DEMO000101
        // and DEMO000102 by counting up.
        dialog->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000100"));
        // The timer lets this answer return before out-storage begins, so the next answer is in
        // place when the run ends.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_OutStockBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([](QDialog *dialog) {
        auto *close = dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        dialog->reject();
        return true;
    });

    Button("stockOutButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QByteArray printed;
    // One such line per order shows that three separate shipments were made; a merged one would
    // not reach three.
    QTRY_COMPARE((printed += m_demo.Sandbox().ReadOutput()).count("out-storage: "), 3);
    // The checked orders go in the list's order; the numbers follow one another.
    QMap<QString, QString> shipped;
    QStringList waybills;
    auto lines = QRegularExpression(QStringLiteral("order (\\d+), company 1001, waybill (\\S+)")).globalMatch(printed);
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        // The map ties each order to its number for the row check below, while waybills keeps the
        // order in which the lines were printed.
        shipped.insert(line.captured(1), line.captured(2));
        waybills << line.captured(2);
    }
    QCOMPARE(waybills, (QStringList{"DEMO000100", "DEMO000101", "DEMO000102"}));
    QCOMPARE(shipped.keys(), orders);
    // Shipped orders leave the waiting tab.
    QTabBar *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    // Moves to the last tab, where the shipped orders are looked for now that the waiting tab no
    // longer lists them.
    tabs->setCurrentIndex(tabs->count() - 1);
    for (const QString &order : orders) {
        // Stored as sent to the distribution centre; the list names that state 等待发货.
        QTRY_VERIFY(RowTexts(order).contains(QStringLiteral("等待发货")));
        QCOMPARE(Scalar("SELECT order_state FROM order_data WHERE order_id=" + order).toInt(), 6);
        // Needs no retry, because the loop has just waited for this row to show its new state.
        QVERIFY(RowTexts(order).contains(shipped.value(order)));
    }
}

namespace {

// An absent combo box gives an empty list just as an empty one does, so this can serve as a
// readiness check.
QStringList ComboTexts(QDialog *dialog)
{
    QStringList texts;
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Searches the main frame for a link whose visible text equals the given one. The null element
// returned otherwise tells the waiting answer that the page hasn't loaded that far.
QWebElement PageAnchor(QDialog *dialog, const QString &text)
{
    auto *view = dialog->findChild<QWebView *>(QStringLiteral("axWidget"));
    for (const QWebElement &anchor : view->page()->mainFrame()->findAllElements(QStringLiteral("a"))) {
        if (anchor.toPlainText() == text)
            return anchor;
    }
    return QWebElement();
}

} // namespace

// 设为默认 for 货到付款速递, which has no template: the chooser's 下载模板
// opens the sandbox's template page, and the template downloaded there is
// listed and chosen.
void tst_TradeDownloadsOnSandbox::defaultCompanyWithoutTemplateDownloadsOne()
{
    const QString cod = QStringLiteral("货到付款速递");
    const auto always = [](QDialog *) { return true; };
    QStringList before;
    QStringList after;
    m_demo.Sandbox().ReadOutput();
    ModalAnswers answers;
    // No refresh is pressed here, so the company must already be listed from the earlier manager
    // test. The dialogs are nested: the manager opens the chooser, the chooser opens the template
    // page, and they close again in reverse.
    answers
        .Then(When("LogisticsManagerDlg", [&cod](QDialog *dialog) { return Companies(dialog).join('|').contains(cod); },
                   [&cod](QDialog *dialog) { Link(dialog, cod, "setDefaultLabel"); }))
        .Then(When("ChooseTemplateDlg", always,
                   [&before](QDialog *dialog) {
                       // Expected to be empty; this is what makes the template found later a proof
                       // of the download.
                       before = ComboTexts(dialog);
                       auto *info = dialog->findChild<QLabel *>(QStringLiteral("infoLabel"));
                       QMetaObject::invokeMethod(info, [info] { emit info->linkActivated(QStringLiteral(" ")); },
                                                 Qt::QueuedConnection);
                   }))
        .Then(When("axWidget", [&cod](QDialog *dialog) { return !PageAnchor(dialog, cod).isNull(); },
                   [&cod](QDialog *dialog) {
                       // A real mouse click at the middle of the link, so the page handles it as a
                       // user's. The link's position is relative to the page, which matches the
                       // widget only while the page isn't scrolled.
                       QTest::mouseClick(dialog->findChild<QWebView *>(), Qt::LeftButton, Qt::NoModifier,
                                         PageAnchor(dialog, cod).geometry().center());
                   }))
        .Then(ModalAnswers::FinishDownload())
        .Then(When("axWidget", always, [](QDialog *dialog) { dialog->reject(); }))
        .Then(When("ChooseTemplateDlg", [](QDialog *dialog) { return !ComboTexts(dialog).isEmpty(); },
                   [&after](QDialog *dialog) {
                       after = ComboTexts(dialog);
                       Press(dialog, "okButton");
                   }))
        .Then(When("LogisticsManagerDlg", [](QDialog *dialog) { return Companies(dialog).join('|').contains("(default)"); },
                   [](QDialog *dialog) { dialog->reject(); }));

    Button("companiesButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(before, QStringList());
    QCOMPARE(after, QStringList{cod});
    QByteArray printed;
    // The sandbox names the file it served, so the template is known to come from its page and not
    // from an installed copy.
    QTRY_VERIFY((printed += m_demo.Sandbox().ReadOutput()).contains("template download: /template/cod.zip\n"));
    Zentrova::utils::IniSetting ini(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/trade.ini"));
    // The earlier manager test left 3101 here, so 3102 can only come from the choice made in this
    // one.
    QCOMPARE(ini.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")), QStringLiteral("3102"));
    QCOMPARE(ini.GetText(QStringLiteral("express"), QStringLiteral("expressname")), cod);
    QCOMPARE(Scalar("SELECT logistics_id FROM company_custom WHERE is_default=1").toInt(), 3102);
}

QTEST_MAIN(tst_TradeDownloadsOnSandbox)
#include "tst_TradeDownloadsOnSandbox.moc"
