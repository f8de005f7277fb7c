/*
 * Runs the overseas out-storage dialogs against a fake order service, an order database and the
 * user's trade.ini. A case fills the dialog with SetOrders, clicks its button and reads labels,
 * signals, stored states and, for the printing dialog, PDF files. The run takes place inside
 * click(), so results can be compared on the next line, and stopping it halfway takes a callback
 * from the service's CallReceived signal. The service environment is shared; init resets it,
 * rewrites the orders and switches to a new user, so stored settings do not pass from one case to
 * the next.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/CustomInvoicePrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/window/AbroadStockoutDialog.h"
#include "TradePlugin/window/AbroadStockoutPrintDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::IniSetting;

namespace {

const int kOverseas = 911;
// The same text is given to the fake service as its refusal and expected back in the finished
// signal, which shows that the service's own wording reaches the caller.
const char kRefusal[] = "海外订单已取消";

// Gives null when no child has this name and type, and the callers use the result unchecked, so a
// renamed widget ends the test with a crash instead of a failed comparison.
template <typename T>
T *Child(const QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

void StoreSlipSetting(const char *key, const QString &value)
{
    // Has to run before the dialog under test takes its orders, since the stored paper and printer
    // are expected in its fields from then on.
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), QLatin1String(key), value);
    // QVERIFY leaves just this helper when it fails: the case is marked as failed, but its
    // remaining lines still run.
    QVERIFY(ini.Sync());
}

// A key that was not stored gives an empty string; noPrinterIsRefused uses this to show that
// nothing was written.
QString StoredSlipSetting(const char *key)
{
    return IniSetting(TradeIni()).GetValue(QStringLiteral("invoice"), QLatin1String(key)).toString();
}

// Builds the label text expected after a run: all orders, then those shipped, then those refused.
// Each arg() fills the lowest marker left, so head goes in first and must not contain a marker
// such as %1 itself. After a cancel the numbers need not add up: 5, 2 and 0 leave three orders
// untouched.
QString Counts(const char *head, int all, int succeeded, int failed)
{
    return QStringLiteral("%1，共<font color = red>%2</font>个订单，成功<font color = red>%3</font>个订单，失败<font "
                          "color = red>%4</font>个订单")
        .arg(QString::fromUtf8(head))
        .arg(all)
        .arg(succeeded)
        .arg(failed);
}

} // namespace

// The overseas out-storage dialogs offscreen, over the fake order service,
// a real order database and the user's trade.ini; slips go to PDF files.
class tst_AbroadStockout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void runReportsEveryOrder_data();
    void runReportsEveryOrder();
    void cancelDuringTheSecondOfFive();
    void closeDuringRun_data();
    void closeDuringRun();
    void paperEntries();
    void storedPaper_data();
    void storedPaper();
    void noPrinterIsRefused_data();
    void noPrinterIsRefused();
    void secondPreviewBuildsAFreshPrinter();
    void templateNameWithABlankStaysWhole();
    void pdfFileChosenInThePrintDialog();
    void printRunWritesOneSlipFilePerShippedOrder();
    void cancelKeepsThePrintDialogsButton();
    void secondSetOrdersIsIgnored();

private:
    // Gives rows for the first count orders that have items. Five such orders are collected, so a
    // larger count still gives five.
    QList<ORDER_LIST_STRUCT> Rows(int count) const;
    // Clicks the button when the count-th out-storage call arrives.
    void ClickOnCall(int count, QPushButton *button);

    TradeRequestEnv m_env;
    QList<qint64> m_withItems;
};

void tst_AbroadStockout::initTestCase()
{
    QVERIFY(m_env.Start());
    // Goes through the fixture's orders until five with items are found; those without items are
    // passed over. The ids are collected once and used by all cases.
    for (int i = 0; m_withItems.size() < 5; ++i) {
        if (!OrdersFixture::Order(i)->GetItemList().isEmpty())
            m_withItems << OrdersFixture::OrderId(i);
    }
}

void tst_AbroadStockout::init()
{
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, kOverseas);
    QVERIFY(OrdersFixture::Write(40));
    // Static, so the number goes on rising over cases and data rows: abroad1, abroad2 and so on. A
    // new user id means a new trade.ini and a new template folder.
    static int users = 0;
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("abroad%1").arg(++users));
    // The new user's folder does not exist yet, and the settings file needs it before
    // StoreSlipSetting can write.
    QVERIFY(QDir().mkpath(QFileInfo(TradeIni()).path()));
    // The store is one object for the whole process; without clearing, templates read for the
    // previous user could still be offered.
    InvoiceTemplateStore::Instance()->Clear();
}

QList<ORDER_LIST_STRUCT> tst_AbroadStockout::Rows(int count) const
{
    QList<ORDER_LIST_STRUCT> rows;
    for (const qint64 id : m_withItems.mid(0, count)) {
        // Just the id is filled in, so the dialogs have to get whatever else they need by it.
        ORDER_LIST_STRUCT row;
        row.order_id = id;
        rows << row;
    }
    return rows;
}

void tst_AbroadStockout::ClickOnCall(int count, QPushButton *button)
{
    // The counter has to outlive this function, so the lambda holds it through a shared pointer.
    auto calls = QSharedPointer<int>::create(0);
    // The button is the connection's context, so the connection ends with the button, and with it
    // the dialog it belongs to.
    connect(&m_env.Gateway(), &FakeApiServer::CallReceived, button, [calls, count, button](const FakeApiCall &call) {
        // The method is compared first, so other calls do not raise the counter. Equality makes
        // the click happen once, while the count-th order is still under way.
        if (call.Method() == FakeShippingService::OverseasOutStorageMethod && ++*calls == count)
            button->click();
    });
}

void tst_AbroadStockout::runReportsEveryOrder_data()
{
    // Index of the row the service refuses, or -1 for none. A shipped order is reported as 1 and
    // stored as 12; a refused one is reported and stored as 4.
    QTest::addColumn<int>("refused");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QString>("label");
    QTest::newRow("three shipped") << -1 << QList<int>{1, 1, 1} << QList<int>{12, 12, 12}
                                   << Counts("出库完成", 3, 3, 0);
    QTest::newRow("second refused") << 1 << QList<int>{1, 4, 1} << QList<int>{12, 4, 12}
                                    << Counts("出库完成", 3, 2, 1);
}

void tst_AbroadStockout::runReportsEveryOrder()
{
    QFETCH(int, refused);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, stored);
    QFETCH(QString, label);
    const QList<ORDER_LIST_STRUCT> rows = Rows(3);
    if (refused >= 0)
        m_env.Orders().Shipping().FailOrder(rows.at(refused).order_id, "70", QString::fromUtf8(kRefusal));
    AbroadStockoutDialog dialog;
    dialog.SetOrders(rows);
    QCOMPARE(Child<QLabel>(dialog, "m_pStockoutProgressLabel")->text(), QStringLiteral("您选择了3个订单"));
    auto *bar = Child<QProgressBar>(dialog, "m_pStockoutProgressBar");
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->format(), QStringLiteral("正在出库第%v订单，共%m个订单"));
    QList<int> progress;
    // Notes the bar at the first service call alone: it must already stand at 1 by then, so the
    // bar shows the order being worked on and not the number finished.
    connect(&m_env.Gateway(), &FakeApiServer::CallReceived, &dialog, [&](const FakeApiCall &) {
        if (progress.isEmpty())
            progress << bar->value();
    });
    QList<int> reported;
    QStringList texts;
    connect(&dialog, &AbroadStockoutDialog::OneOrderStockoutFinishedSignals, &dialog,
            [&](qint64 id, int state, const QString &text) {
                progress << bar->value();
                reported << state;
                texts << text;
                // The state was appended just before, so size() - 1 is the row this signal belongs
                // to; the signals must come in the order of the rows.
                QCOMPARE(id, rows.at(reported.size() - 1).order_id);
            });
    Child<QPushButton>(dialog, "m_pStockOutBtn")->click();
    progress << bar->value();
    // 1 at the first call, then 1, 2 and 3 as the orders finish, and 3 after the run. The refused
    // order moves the bar on like the others.
    QCOMPARE(progress, (QList<int>{1, 1, 2, 3, 3}));
    QCOMPARE(reported, states);
    // A refusal must not stop the run: the order after it is still shipped, and the reason is
    // passed on for the refused row alone.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(texts.at(i), i == refused ? QString::fromUtf8(kRefusal) : QString());
        QCOMPARE(m_env.StoredState(rows.at(i).order_id), stored.at(i));
    }
    QCOMPARE(Child<QLabel>(dialog, "m_pStockoutProgressLabel")->text(), label);
    QCOMPARE(bar->format(), QStringLiteral("出库完成%p%"));
    // After the run the same button serves for closing, so it is enabled again while the start
    // button stays disabled.
    QCOMPARE(Child<QPushButton>(dialog, "m_pCancelBtn")->text(), QStringLiteral("关闭"));
    QVERIFY(Child<QPushButton>(dialog, "m_pCancelBtn")->isEnabled());
    QVERIFY(!Child<QPushButton>(dialog, "m_pStockOutBtn")->isEnabled());
    QVERIFY(!dialog.IsRunning());
}

void tst_AbroadStockout::cancelDuringTheSecondOfFive()
{
    const QList<ORDER_LIST_STRUCT> rows = Rows(5);
    AbroadStockoutDialog dialog;
    dialog.SetOrders(rows);
    auto *cancel = Child<QPushButton>(dialog, "m_pCancelBtn");
    // The click arrives inside the second order's call. That order is still completed, and the
    // third is not begun.
    ClickOnCall(2, cancel);
    bool disabledWhileRunning = false;
    connect(&dialog, &AbroadStockoutDialog::OneOrderStockoutFinishedSignals, &dialog,
            [&] { disabledWhileRunning = !cancel->isEnabled(); });
    Child<QPushButton>(dialog, "m_pStockOutBtn")->click();
    QVERIFY(disabledWhileRunning);
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 2);
    // The three orders not begun count neither as shipped nor as failed; 5 remains the total.
    QCOMPARE(Child<QLabel>(dialog, "m_pStockoutProgressLabel")->text(), Counts("出库被取消", 5, 2, 0));
    QCOMPARE(Child<QProgressBar>(dialog, "m_pStockoutProgressBar")->format(), QStringLiteral("出库取消"));
    QCOMPARE(Child<QProgressBar>(dialog, "m_pStockoutProgressBar")->value(), 2);
    QCOMPARE(cancel->text(), QStringLiteral("关闭"));
    QVERIFY(cancel->isEnabled());
}

void tst_AbroadStockout::closeDuringRun_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shipped");
    QTest::newRow("No goes on") << int(QMessageBox::No) << 3;
    QTest::newRow("Yes stops after the order under way") << int(QMessageBox::Yes) << 2;
}

void tst_AbroadStockout::closeDuringRun()
{
    QFETCH(int, answer);
    QFETCH(int, shipped);
    AbroadStockoutDialog dialog;
    dialog.SetOrders(Rows(3));
    dialog.show();
    auto calls = 0;
    connect(&m_env.Gateway(), &FakeApiServer::CallReceived, &dialog, [&] {
        // Every call of the service counts here, whatever its method. close() then asks its
        // question while the second order is under way, and the run waits for the answer.
        if (++calls == 2)
            dialog.close();
    });
    ModalAnswers answers;
    // Queued before the start, because the question comes up and is answered within the click on
    // the next line.
    answers.Then(ModalAnswers::Click(answer));
    Child<QPushButton>(dialog, "m_pStockOutBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('|')).contains(QStringLiteral("警告：订单正在出库，是否结束操作并退出?")));
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), shipped);
    // No keeps the window and ships all three. With Yes, the second order is completed, the third
    // is left and the window closes.
    QCOMPARE(dialog.isVisible(), answer == QMessageBox::No);
}

void tst_AbroadStockout::paperEntries()
{
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/发货 单");
    // The template must be in place before SetOrders, after which the paper box is read. 80.5
    // checks that a half millimetre survives in the entry's text.
    QVERIFY(WaybillTemplateFixture::Write(folder, {}, QSizeF(100, 80.5)));
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(3);
    dialog.SetOrders(rows);
    auto *combo = Child<QComboBox>(dialog, "m_pPaperTypeCombo");
    QStringList texts;
    QList<int> codes;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
        codes << combo->itemData(i).toInt();
    }
    QCOMPARE(texts, (QStringList{"A4  210.0*297.0毫米", "A5  210.0*148.0毫米", "三联单  240.0*140.0毫米",
                                 "发货 单 100.0*80.5毫米"}));
    // The built-in papers come first with the codes 1 to 3; an entry made from a template folder
    // carries 6. The code, not the position, tells the kinds apart.
    QCOMPARE(codes, (QList<int>{1, 2, 3, 6}));
    QCOMPARE(Child<QLabel>(dialog, "m_pInfolabel")->text(), QStringLiteral("您选择了3个订单"));
    QVERIFY(!Child<QPushButton>(dialog, "m_pCustomizedBtn")->isEnabled());
    // Index 3 is the template, the one entry here that can be customised; the built-in paper
    // selected at first left the button disabled.
    combo->setCurrentIndex(3);
    QVERIFY(Child<QPushButton>(dialog, "m_pCustomizedBtn")->isEnabled());
}

void tst_AbroadStockout::storedPaper_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << QString() << 0;
    // The stored text is matched without regard to case, so "a5" finds entry 1. A text that
    // matches no entry falls back to entry 0, as does a missing one.
    QTest::newRow("other case") << "a5  210.0*148.0毫米" << 1;
    QTest::newRow("template gone") << "旧模板 100.0*80.0毫米" << 0;
}

void tst_AbroadStockout::storedPaper()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    // For an empty row the key is left out altogether, which is the state of a user who has not
    // printed yet.
    if (!stored.isEmpty())
        StoreSlipSetting("paper_name", stored);
    StoreSlipSetting("printer", QStringLiteral("打印机甲"));
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(1);
    dialog.SetOrders(rows);
    QCOMPARE(Child<QComboBox>(dialog, "m_pPaperTypeCombo")->currentIndex(), index);
    QCOMPARE(Child<QLineEdit>(dialog, "m_pPrinterEdit")->text(), QStringLiteral("打印机甲"));
}

void tst_AbroadStockout::noPrinterIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("preview") << "m_pPreviewBtn";
    QTest::newRow("out-storage and print") << "m_pStockOutPrintBtn";
}

void tst_AbroadStockout::noPrinterIsRefused()
{
    QFETCH(QString, button);
    // Two blanks must count as no printer, so an emptiness test on the untrimmed text would not
    // do.
    StoreSlipSetting("printer", QStringLiteral("  "));
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(2);
    dialog.SetOrders(rows);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>(dialog, qPrintable(button))->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(QLatin1Char('|')).contains(QStringLiteral("     提示：请您先选择打印机！   ")),
             qPrintable(answers.Seen().join(QLatin1Char('|'))));
    // The refusal comes before anything else happens: no preview is made, no order is shipped, the
    // button stays usable and the paper is not stored.
    QVERIFY(!dialog.Preview());
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    QVERIFY(Child<QPushButton>(dialog, "m_pStockOutPrintBtn")->isEnabled());
    QCOMPARE(StoredSlipSetting("paper_name"), QString());
}

void tst_AbroadStockout::secondPreviewBuildsAFreshPrinter()
{
    StoreSlipSetting("printer", PrintTarget::PdfName());
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(2);
    dialog.SetOrders(rows);
    Child<QComboBox>(dialog, "m_pPaperTypeCombo")->setCurrentIndex(1);
    Child<QPushButton>(dialog, "m_pPreviewBtn")->click();
    // QPointer turns null when its object is deleted, which is how the checks below can tell that
    // the old preview is gone and not merely hidden.
    QPointer<QPrintPreviewDialog> first = dialog.Preview();
    QVERIFY(first);
    QVERIFY(first->isMaximized() || first->isVisible());
    // Asking for a preview already stores the chosen paper; no out-storage is needed for that.
    QCOMPARE(StoredSlipSetting("paper_name"), QStringLiteral("A5  210.0*148.0毫米"));
    QPointer<InvoicePrinterInterface> firstPrinter = dialog.findChild<SlipPrintRun *>()->Printer();
    first->hide();
    Child<QPushButton>(dialog, "m_pPreviewBtn")->click();
    // Checked right after the click, without running the event loop: the old preview and its
    // printer are deleted during the call, not some time later.
    QVERIFY(first.isNull());
    QVERIFY(firstPrinter.isNull());
    QVERIFY(dialog.Preview());
    // The new preview must draw on the printer the run holds now. A preview left with the deleted
    // one would use a dangling pointer.
    QCOMPARE(dialog.Preview()->printer(), dialog.findChild<SlipPrintRun *>()->Printer()->GetPrinter());
    dialog.Preview()->hide();
}

void tst_AbroadStockout::templateNameWithABlankStaysWhole()
{
    const QString folder = GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/我的 出库单");
    QVERIFY(WaybillTemplateFixture::Write(folder, {}, QSizeF(100, 80)));
    StoreSlipSetting("printer", PrintTarget::PdfName());
    // The name has a blank of its own, so the text splits at the last one: before it stands "我的
    // 出库单", after it the size. Cutting at the first would give "我的" and find no template.
    StoreSlipSetting("paper_name", QStringLiteral("我的 出库单 100.0*80.0毫米"));
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(1);
    dialog.SetOrders(rows);
    QCOMPARE(Child<QComboBox>(dialog, "m_pPaperTypeCombo")->currentIndex(), 3);
    Child<QPushButton>(dialog, "m_pPreviewBtn")->click();
    // The cast gives null for a built-in paper's printer, so it also proves that the template's
    // own kind of printer was chosen.
    auto *printer = qobject_cast<CustomInvoicePrinter *>(dialog.findChild<SlipPrintRun *>()->Printer());
    QVERIFY(printer);
    QCOMPARE(printer->TemplateName(), QStringLiteral("我的 出库单"));
    dialog.Preview()->hide();
}

// Linux's print dialog offers only its PDF file: accepting it is "PDF文件",
// where an empty name would refuse every later run.
void tst_AbroadStockout::pdfFileChosenInThePrintDialog()
{
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(1);
    dialog.SetOrders(rows);
    const QString pdf = QDir(GetTradePluginDir(CurrentUid())).filePath(QStringLiteral("chosen.pdf"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::PrintToFile(pdf));
    Child<QPushButton>(dialog, "m_pSelectPrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Child<QLineEdit>(dialog, "m_pPrinterEdit")->text(), QStringLiteral("PDF文件"));
    // Accepting the print dialog is enough to store the printer; the case starts no preview or
    // run.
    QCOMPARE(StoredSlipSetting("printer"), QStringLiteral("PDF文件"));
}

void tst_AbroadStockout::printRunWritesOneSlipFilePerShippedOrder()
{
    StoreSlipSetting("printer", PrintTarget::PdfName());
    QList<ORDER_LIST_STRUCT> rows = Rows(3);
    // SetOrders takes the rows out of the caller's list, as the check below shows, so the ids
    // needed later are copied first.
    const QList<ORDER_LIST_STRUCT> kept = rows;
    m_env.Orders().Shipping().FailOrder(rows.at(1).order_id, "70", QString::fromUtf8(kRefusal));
    AbroadStockoutPrintDialog dialog;
    dialog.SetOrders(rows);
    QVERIFY(rows.isEmpty());
    Child<QComboBox>(dialog, "m_pPaperTypeCombo")->setCurrentIndex(1);
    QSignalSpy printed(&dialog, &AbroadStockoutPrintDialog::OneOrderStockoutPrintedSignals);
    QSignalSpy finished(&dialog, &AbroadStockoutPrintDialog::OneOrderStockoutFinishedSignals);
    Child<QPushButton>(dialog, "m_pStockOutPrintBtn")->click();
    // Finished is sent for all three orders, printed just for the two shipped. The refused one in
    // the middle must be skipped, which the ids of rows 0 and 2 confirm.
    QCOMPARE(finished.size(), 3);
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.at(0).at(0).toLongLong(), kept.at(0).order_id);
    QCOMPARE(printed.at(1).at(0).toLongLong(), kept.at(2).order_id);
    QCOMPARE(Child<QLabel>(dialog, "m_pInfolabel")->text(), Counts("出库完成", 3, 2, 1));
    // Once the run is over, nothing that would start or change another one may remain usable.
    for (const char *name : {"m_pStockOutPrintBtn", "m_pSelectPrintBtn", "m_pPreviewBtn", "m_pPaperTypeCombo"})
        QVERIFY2(!Child<QWidget>(dialog, name)->isEnabled(), name);
    QCOMPARE(StoredSlipSetting("paper_name"), QStringLiteral("A5  210.0*148.0毫米"));

    const QDir folder(PrintTarget::PdfFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QString text;
    // One page per file, and the texts are joined because the check below asks just whether an
    // order's id is printed at all, not in which file.
    for (const QString &file : files) {
        QCOMPARE(PdfPages::Count(folder.filePath(file)), 1);
        text += PdfText::Read(folder.filePath(file));
    }
    for (int i = 0; i < 3; ++i) {
        const QString id = QString::number(kept.at(i).order_id);
        // The refused order, index 1, must appear on no slip and keep print_state 0; the other two
        // are printed and marked with 1.
        QCOMPARE(text.contains(id), i != 1);
        const QString sql = QStringLiteral("SELECT print_state FROM order_data WHERE order_id = %1").arg(id);
        QCOMPARE(m_env.Db().Scalar(sql).toInt(), i != 1 ? 1 : 0);
    }
}

void tst_AbroadStockout::cancelKeepsThePrintDialogsButton()
{
    StoreSlipSetting("printer", PrintTarget::PdfName());
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> rows = Rows(3);
    dialog.SetOrders(rows);
    auto *cancel = Child<QPushButton>(dialog, "m_pCancelBtn");
    ClickOnCall(1, cancel);
    bool enabledWhileRunning = false;
    connect(&dialog, &AbroadStockoutPrintDialog::OneOrderStockoutFinishedSignals, &dialog,
            [&] { enabledWhileRunning = cancel->isEnabled(); });
    Child<QPushButton>(dialog, "m_pStockOutPrintBtn")->click();
    QVERIFY(enabledWhileRunning);
    // Cancelled during the first call, the run still completes that order and leaves the other
    // two.
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
    QCOMPARE(Child<QLabel>(dialog, "m_pInfolabel")->text(), Counts("出库被取消", 3, 1, 0));
    QCOMPARE(cancel->text(), QStringLiteral("关闭"));
}

void tst_AbroadStockout::secondSetOrdersIsIgnored()
{
    AbroadStockoutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> first = Rows(2);
    dialog.SetOrders(first);
    QList<ORDER_LIST_STRUCT> second = Rows(5);
    dialog.SetOrders(second);
    // The second list keeps its five rows: an ignored call must not empty the caller's list as an
    // accepted one does.
    QCOMPARE(second.size(), 5);
    QCOMPARE(Child<QLabel>(dialog, "m_pInfolabel")->text(), QStringLiteral("您选择了2个订单"));
    // The bar's range belongs to the first list as well, so label and progress still agree on two
    // orders.
    QCOMPARE(Child<QProgressBar>(dialog, "m_pPrintProgressBar")->maximum(), 2);
}

QTEST_MAIN(tst_AbroadStockout)
#include "tst_AbroadStockout.moc"
