/*
 * Exercises the invoice slip dialog from its paper list and typed offsets to print runs that
 * finish, fail in part, are cancelled or are closed half way. init gives each test and data row
 * its own uid, so the settings and templates one test stores do not reach the next. A test stores
 * its settings first, then creates the dialog, hands over orders through Open and clicks buttons
 * found by object name. A run completes inside the click that starts it, so results are asserted
 * right after; whatever must happen in mid-run is connected to OneOrderStockoutPrintedSignals or
 * queued in ModalAnswers beforehand.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/window/InvoicePrintDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::IniSetting;

namespace {

// Values for the user's model field, which decides what the dialog offers: kQsa gets four paper
// sizes plus the remark box and the customise button, kQsb gets two fixed entries and neither
// control.
const int kQsa = 0;
const int kQsb = 2;
// The spaces at both ends belong to the message the dialog shows and are part of the comparison.
// The bytes are UTF-8, so the text has to be read with fromUtf8.
const char kNoPrinter[] = "     提示：请您先选择打印机！   ";

// Finds a widget by object name at any depth below the dialog. Callers dereference the result at
// once, so the name must belong to a child that is a T or derives from it; that is why QWidget
// serves for a mixed list of buttons and a combo box.
template <typename T>
T *Child(const QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// Returns the paper list in display order with its texts untrimmed, so the spaces around the QSB
// entries count in comparisons.
QStringList Entries(const QWidget &dialog)
{
    const auto *combo = Child<QComboBox>(dialog, "m_PaperTypeCombo");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Replaces the whole user record in the UserInfo singleton, leaving every field but model at its
// default. Call it before creating the dialog; init sets kQsa again for the next test.
void SetUserType(int type)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = type;
    UserInfo::Instance()->SetUserInfo(info);
}

// Worked out on each call because the uid changes with every test; a path kept from an earlier
// test would point at another user's settings.
QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

} // namespace

// The slip print dialog offscreen over a real order database and the user's
// trade.ini; slips go to the PDF target.
class tst_InvoicePrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void paperEntries_data();
    void paperEntries();
    void templateEntryTakesTheTemplateButton();
    void storedSettings_data();
    void storedSettings();
    void offsetsTyped_data();
    void offsetsTyped();
    void noPrinterIsRefused_data();
    void noPrinterIsRefused();
    void secondPreviewReplacesTheFirst();
    void runCountsPrintedAndMarked();
    void cancelEndsTheRun();
    void foreignIdChangesNothing();
    void closeDuringRun_data();
    void closeDuringRun();
    void pdfFileChosenInThePrintDialog();

private:
    static void StorePrinter(const QString &name);
    QList<qint64> Ids(int count) const;
    void Open(InvoicePrintDialog &dialog, QList<qint64> ids = {});

    // Declared before m_db, so the folder is removed only after the database environment is gone.
    QTemporaryDir m_appDir;
    QScopedPointer<TradeDbEnv> m_db;
    // Ids of the first ten fixture orders that have items, gathered once in initTestCase and
    // shared by all tests. Ids hands out the front part of this list.
    QList<qint64> m_withItems;
};

void tst_InvoicePrintDialog::initTestCase()
{
    m_db.reset(new TradeDbEnv);
    QVERIFY(m_db->IsValid());
    // The plug-in's installed folder and the users' folders of this run alone.
    QVERIFY(m_appDir.isValid());
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
    // Bounded by the number of hits and not by i: orders without items are skipped until ten with
    // items are found, so the fixture must be able to supply that many.
    for (int i = 0; m_withItems.size() < 10; ++i) {
        if (!OrdersFixture::Order(i)->GetItemList().isEmpty())
            m_withItems << OrdersFixture::OrderId(i);
    }
}

// Runs before every test function and before each data row, so a table of seven rows gets seven
// users.
void tst_InvoicePrintDialog::init()
{
    m_db->UseNewUser();
    static int users = 0;
    // The counter is static and raised before use, giving slipdlg1, slipdlg2 and so on. A fresh
    // uid means a trade.ini with no stored printer, paper or offsets, which storedSettings and
    // noPrinterIsRefused rely on.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slipdlg%1").arg(++users));
    QVERIFY(OrdersFixture::Write(40));
    InvoiceTemplateStore::Instance()->Clear();
    SetUserType(kQsa);
}

// Returns the first count ids, or all ten when count is larger, since mid() stops at the end of
// the list.
QList<qint64> tst_InvoicePrintDialog::Ids(int count) const
{
    return m_withItems.mid(0, count);
}

// Hands orders to the dialog, three by default. An empty list means the default, so this helper
// cannot open the dialog without orders.
void tst_InvoicePrintDialog::Open(InvoicePrintDialog &dialog, QList<qint64> ids)
{
    if (ids.isEmpty())
        ids = Ids(3);
    dialog.SetOrders(ids);
    // SetOrders is expected to take the ids out of the list it is given. Only the by-value copy is
    // emptied, so a caller can go on using its own list. A failing QVERIFY returns from this
    // helper alone; the calling test runs on, though it is recorded as failed.
    QVERIFY(ids.isEmpty());
}

void tst_InvoicePrintDialog::paperEntries_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("customOffered");
    QTest::newRow("QSB") << kQsb << QStringList{QStringLiteral(" 岚港A4出库单 "), QStringLiteral(" 岚港A5出库单 ")}
                         << false;
    QTest::newRow("QSA without templates")
        << kQsa
        << QStringList{QStringLiteral("A4  210.0*297.0毫米"), QStringLiteral("A5  210.0*148.0毫米(横向)"),
                       QStringLiteral("A5  148.0*210.0毫米(纵向)"), QStringLiteral("三联单 240.0*140.0毫米")}
        << true;
}

void tst_InvoicePrintDialog::paperEntries()
{
    QFETCH(int, userType);
    QFETCH(QStringList, entries);
    QFETCH(bool, customOffered);
    SetUserType(userType);
    InvoicePrintDialog dialog;
    Open(dialog);
    // isVisible() is false for any child of a window that is not shown, so without this the
    // visibility checks below would fail for QSA.
    dialog.show();
    QCOMPARE(Entries(dialog), entries);
    QCOMPARE(Child<QCheckBox>(dialog, "RemarkCheckBox")->isVisible(), customOffered);
    QCOMPARE(Child<QCheckBox>(dialog, "RemarkCheckBox")->isChecked(), customOffered);
    QCOMPARE(Child<QPushButton>(dialog, "m_pCustomizedBtn")->isVisible(), customOffered);
}

void tst_InvoicePrintDialog::templateEntryTakesTheTemplateButton()
{
    // The template has to be in the current user's folder before the dialog is created, so that it
    // can be listed.
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/发货单");
    QVERIFY(WaybillTemplateFixture::Write(folder, {}, QSizeF(100, 80)));
    InvoicePrintDialog dialog;
    Open(dialog);
    QCOMPARE(Entries(dialog).last(), QStringLiteral("发货单 100.0*80.0毫米"));
    // The four built-in sizes hold indexes 0 to 3, so the single template is entry 4. Choosing it
    // must keep the customise button usable while the remark box is both unchecked and disabled.
    Child<QComboBox>(dialog, "m_PaperTypeCombo")->setCurrentIndex(4);
    QVERIFY(Child<QPushButton>(dialog, "m_pCustomizedBtn")->isEnabled());
    QVERIFY(!Child<QCheckBox>(dialog, "RemarkCheckBox")->isEnabled());
    QVERIFY(!Child<QCheckBox>(dialog, "RemarkCheckBox")->isChecked());
}

void tst_InvoicePrintDialog::storedSettings_data()
{
    QTest::addColumn<QString>("paperName");
    // An empty name tells the test to write nothing, so the ini has no invoice group at all.
    QTest::newRow("no invoice group") << QString();
    QTest::newRow("paper no longer listed") << QStringLiteral("旧模板 100.0*80.0毫米");
}

// Both rows must end in the same defaults: no printer, offsets of 0.00 and the first paper. A
// stored paper name that matches no entry falls back to index 0 instead of leaving the combo
// without a selection.
void tst_InvoicePrintDialog::storedSettings()
{
    QFETCH(QString, paperName);
    if (!paperName.isEmpty()) {
        IniSetting ini(TradeIni());
        ini.SetValue(QStringLiteral("invoice"), QStringLiteral("paper_name"), paperName);
        QVERIFY(ini.Sync());
    }
    InvoicePrintDialog dialog;
    Open(dialog);
    QCOMPARE(Child<QLineEdit>(dialog, "m_PrinterEdit")->text(), QString());
    QCOMPARE(Child<QLineEdit>(dialog, "m_HorizontalEdit")->text(), QStringLiteral("0.00"));
    QCOMPARE(Child<QLineEdit>(dialog, "m_VerticalEdit")->text(), QStringLiteral("0.00"));
    QCOMPARE(Child<QComboBox>(dialog, "m_PaperTypeCombo")->currentIndex(), 0);
}

void tst_InvoicePrintDialog::offsetsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("complete");
    // An offset is complete only with two decimals: 1.50 and .75 pass, while 1.5 may stand in the
    // field but is not yet acceptable. Characters that can never lead to a valid value are dropped
    // as they are typed, so 123 stays at 12 and 1.234 at 1.23.
    QTest::newRow("1.50") << "1.50" << "1.50" << true;
    QTest::newRow("-3.25") << "-3.25" << "-3.25" << true;
    QTest::newRow(".75") << ".75" << ".75" << true;
    QTest::newRow("1.5") << "1.5" << "1.5" << false;
    QTest::newRow("letter") << "1a" << "1" << false;
    QTest::newRow("third digit") << "123" << "12" << false;
    QTest::newRow("third decimal") << "1.234" << "1.23" << true;
}

void tst_InvoicePrintDialog::offsetsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, complete);
    InvoicePrintDialog dialog;
    Open(dialog);
    QLineEdit *edit = Child<QLineEdit>(dialog, "m_HorizontalEdit");
    // The field starts at 0.00, and the typed keys would otherwise be added to that text.
    edit->clear();
    // Real key events pass through the field's input check; setText() would bypass it and accept
    // 1a or 123 unchanged.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->hasAcceptableInput(), complete);
    QCOMPARE(edit->text().toFloat(), shown.toFloat());
}

void tst_InvoicePrintDialog::noPrinterIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("preview") << "m_PreviewBtn";
    QTest::newRow("print") << "m_PrintBtn";
}

void tst_InvoicePrintDialog::noPrinterIsRefused()
{
    QFETCH(QString, button);
    InvoicePrintDialog dialog;
    Open(dialog);
    ModalAnswers answers;
    // The answer is queued before the click, because click() does not return until the message box
    // it opens has been closed.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>(dialog, qPrintable(button))->click();
    // Nothing pending means the box did appear and was answered.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(QLatin1Char('|')).contains(QString::fromUtf8(kNoPrinter)),
             qPrintable(answers.Seen().join(QLatin1Char('|'))));
    QVERIFY(!dialog.Preview());
    // The refusal must leave the dialog usable, so that a printer can be chosen and printing tried
    // again.
    QVERIFY(Child<QPushButton>(dialog, "m_PrintBtn")->isEnabled());
}

void tst_InvoicePrintDialog::secondPreviewReplacesTheFirst()
{
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), PrintTarget::PdfName());
    QVERIFY(ini.Sync());
    InvoicePrintDialog dialog;
    Open(dialog);
    Child<QPushButton>(dialog, "m_PreviewBtn")->click();
    // A QPointer turns null when its object is destroyed, so it can be tested after the second
    // click, where a raw pointer would dangle.
    QPointer<QPrintPreviewDialog> first = dialog.Preview();
    QVERIFY(first);
    // Hiding does not destroy the preview, so a null pointer further down shows that the second
    // click deleted it.
    first->hide();
    Child<QPushButton>(dialog, "m_PreviewBtn")->click();
    QVERIFY(first.isNull());
    QVERIFY(dialog.Preview());
    dialog.Preview()->hide();
}

// Order 3 cannot be read and order 4's print state cannot be written.
void tst_InvoicePrintDialog::runCountsPrintedAndMarked()
{
    const QList<qint64> ids = Ids(5);
    // The table makes room for a view of the same name, so the dialog's queries for order_item
    // read the view without being changed.
    QVERIFY(m_db->Exec(QStringLiteral("ALTER TABLE order_item RENAME TO order_item_rows")));
    // abs() of the smallest 64-bit integer has no positive counterpart, so SQLite raises an
    // integer overflow error. The CASE limits this to the rows of ids.at(2); the items of the
    // other orders read as usual.
    QVERIFY(m_db->Exec(QStringLiteral(
        "CREATE VIEW order_item AS SELECT order_id, CASE WHEN order_id = %1 THEN abs(-9223372036854775807 - 1) "
        "ELSE sku_id END AS sku_id, sku_name, qx_price, item_total, product_no, outer_sku_id, attributes "
        "FROM order_item_rows").arg(ids.at(2))));
    // RAISE(ABORT) makes the update of print_state fail for ids.at(3) alone. Its items can still
    // be read, so it fails at a later step than ids.at(2).
    QVERIFY(m_db->Exec(QStringLiteral("CREATE TRIGGER refuse_print BEFORE UPDATE OF print_state ON order_data "
                                      "WHEN NEW.order_id = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(ids.at(3))));
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), PrintTarget::PdfName());
    QVERIFY(ini.Sync());
    InvoicePrintDialog dialog;
    Open(dialog, ids);
    // The spy must be attached before the click, since the whole run takes place inside it.
    QSignalSpy printed(&dialog, &InvoicePrintDialog::OneOrderStockoutPrintedSignals);
    Child<QPushButton>(dialog, "m_PrintBtn")->click();
    QList<qint64> reported;
    for (const QList<QVariant> &signal : printed)
        reported << signal.at(0).toLongLong();
    // The signal is sent only for orders that were both printed and marked, in list order. On
    // failure the dialog's own summary is shown as the message.
    QVERIFY2(reported == (QList<qint64>{ids.at(0), ids.at(1), ids.at(4)}),
             qPrintable(Child<QLabel>(dialog, "m_Infolabel")->text()));
    // Five orders less the unreadable one and the unmarkable one give 3 successes and 2 failures.
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(),
             QStringLiteral("打印完成，共<font color = red>5</font>个订单，成功<font color = red>3</font>个订单，失败"
                            "<font color = red>2</font>个订单"));
    for (int i = 0; i < 5; ++i) {
        const QVariant state = m_db->Scalar(QStringLiteral("SELECT print_state FROM order_data WHERE order_id = %1").arg(ids.at(i)));
        // Indexes 2 and 3 are the two failing orders; the database must agree with the signals,
        // with print_state 1 for the other three and for neither of these.
        QCOMPARE(state.toInt() == 1, i != 2 && i != 3);
    }
    // After a finished run the print controls stay locked, unlike after a refused start, where the
    // print button remains enabled.
    for (const char *name : {"m_SelectPrintBtn", "m_PreviewBtn", "m_PrintBtn", "m_PaperTypeCombo"})
        QVERIFY2(!Child<QWidget>(dialog, name)->isEnabled(), name);
}

void tst_InvoicePrintDialog::cancelEndsTheRun()
{
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), PrintTarget::PdfName());
    QVERIFY(ini.Sync());
    InvoicePrintDialog dialog;
    Open(dialog, Ids(10));
    QPushButton *cancel = Child<QPushButton>(dialog, "m_CancelBtn");
    int count = 0;
    // Cancels from inside the run, as soon as the second order has been reported. A count still at
    // 2 afterwards proves that no third order was printed.
    connect(&dialog, &InvoicePrintDialog::OneOrderStockoutPrintedSignals, cancel, [&] {
        if (++count == 2)
            cancel->click();
    });
    // Created before the click, because the cancel message is logged during the run.
    LogCapture log;
    Child<QPushButton>(dialog, "m_PrintBtn")->click();
    QCOMPARE(count, 2);
    QCOMPARE(Child<QProgressBar>(dialog, "m_ProgressBar")->format(), QStringLiteral("打印取消"));
    // The eight orders never reached count neither as printed nor as failed: 10 in total, 2
    // printed, 0 failed.
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(),
             QStringLiteral("打印被取消，共<font color = red>10</font>个订单，成功打印<font color = red>2</font>个订单，"
                            "失败<font color = red>0</font>个订单"));
    QVERIFY(log.Has("INFO", "trade", QStringLiteral("打印任务被取消，共10个订单，成功打印2个订单，失败0个订单")));
    // Once the run has ended, the same button changes its text from cancelling to closing and must
    // be enabled again.
    QCOMPARE(cancel->text(), QStringLiteral("关闭"));
    QVERIFY(cancel->isEnabled());
}

void tst_InvoicePrintDialog::foreignIdChangesNothing()
{
    InvoicePrintDialog dialog;
    Open(dialog);
    QSignalSpy printed(&dialog, &InvoicePrintDialog::OneOrderStockoutPrintedSignals);
    const int before = Child<QProgressBar>(dialog, "m_ProgressBar")->value();
    // The run behind the dialog takes the printer's reports.
    QObject *runObject = nullptr;
    // The run object is not reachable through the dialog's interface, so it is recognised among
    // the direct children by its slot. The signature must be in Qt's normalised form, without a
    // space after the comma, or indexOfSlot returns -1.
    for (QObject *child : dialog.children()) {
        if (child->metaObject()->indexOfSlot("OnOneOrderInvoicePrintedSignal(qint64,bool)") >= 0)
            runObject = child;
    }
    QVERIFY(runObject);
    // Reports success for id 99 although no run was started. The dialog must ignore it: no signal,
    // no progress and no order marked in the database.
    QVERIFY(QMetaObject::invokeMethod(runObject, "OnOneOrderInvoicePrintedSignal", Q_ARG(qint64, 99),
                                      Q_ARG(bool, true)));
    QCOMPARE(printed.size(), 0);
    QCOMPARE(Child<QProgressBar>(dialog, "m_ProgressBar")->value(), before);
    QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM order_data WHERE print_state = 1")).toInt(), 0);
}

// Stores the printer for the current user. Call it before creating the dialog; the Sync puts the
// value in the file, where another IniSetting on the same path can read it.
void tst_InvoicePrintDialog::StorePrinter(const QString &name)
{
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), name);
    QVERIFY(ini.Sync());
}

void tst_InvoicePrintDialog::closeDuringRun_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("printed");
    QTest::addColumn<bool>("closed");
    // Both rows ask to close after the second order. No lets the run go through all 10 and keeps
    // the dialog open; Yes ends it with 2 printed and the dialog hidden.
    QTest::newRow("No goes on") << int(QMessageBox::No) << 10 << false;
    QTest::newRow("Yes stops") << int(QMessageBox::Yes) << 2 << true;
}

void tst_InvoicePrintDialog::closeDuringRun()
{
    QFETCH(int, answer);
    QFETCH(int, printed);
    QFETCH(bool, closed);
    StorePrinter(PrintTarget::PdfName());
    InvoicePrintDialog dialog;
    Open(dialog, Ids(10));
    dialog.show();
    int count = 0;
    connect(&dialog, &InvoicePrintDialog::OneOrderStockoutPrintedSignals, &dialog, [&] {
        // Equality makes the request happen once; when the run goes on to the tenth order, no
        // further question is raised and the single queued answer is enough.
        if (++count == 2)
            dialog.close();
    });
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    QElapsedTimer clock;
    clock.start();
    Child<QPushButton>(dialog, "m_PrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('|')).contains(QStringLiteral("警告：订单正在打印，是否结束操作并退出?")));
    QCOMPARE(count, printed);
    QCOMPARE(dialog.isVisible(), !closed);
    // Closing with Yes is expected to take time: at least half a second must pass between the
    // click on print and its return.
    if (closed)
        QVERIFY(clock.elapsed() >= 500);
}

// The print dialog's own PDF output stands for the PDF target.
void tst_InvoicePrintDialog::pdfFileChosenInThePrintDialog()
{
    InvoicePrintDialog dialog;
    Open(dialog);
    const QString pdf = m_appDir.filePath(QStringLiteral("chosen.pdf"));
    ModalAnswers answers;
    // Queued before the click for the same reason as a message box answer: the print dialog blocks
    // until it is dealt with.
    answers.Then(ModalAnswers::PrintToFile(pdf));
    Child<QPushButton>(dialog, "m_SelectPrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    // The field and the ini both take the fixed name of the PDF target, not the path of the chosen
    // file.
    QCOMPARE(Child<QLineEdit>(dialog, "m_PrinterEdit")->text(), QStringLiteral("PDF文件"));
    QCOMPARE(IniSetting(TradeIni()).GetValue(QStringLiteral("invoice"), QStringLiteral("printer")).toString(),
             QStringLiteral("PDF文件"));
}

QTEST_MAIN(tst_InvoicePrintDialog)
#include "tst_InvoicePrintDialog.moc"
