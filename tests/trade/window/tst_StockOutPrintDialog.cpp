/*
 * Exercises the dialog that ships orders and prints their slips, from the paper and company
 * choices to a cancelled or closed run. Each test starts from the clean state made by init(),
 * stores the settings it needs in trade.ini, and then calls Open(), which reads them through the
 * new dialog. Widgets are reached by object name and clicked as a user would. Results are read
 * back from the fake service's shipments, the order database, trade.ini and the PDF files. Message
 * boxes are answered through ModalAnswers, which must be set up before the click that raises them.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/window/StockOutPrintDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/LogisticsTable.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::IniSetting;

namespace {

// Order ids count up from here, so the receivers "ABC" become the orders 6100, 6101 and 6102.
const qint64 kFirst = 6100;
const int kDemo = 5;
const int kNoAgreement = 88;
const int kCodCompany = 77;
// The blanks belong to the expected message. It is searched for as a whole, so a change in the
// padding fails the test as much as a change of words.
const char kNoPrinter[] = "     提示：请您先选择打印机！   ";

QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

// Call this before Open() when the dialog is to start with the value. Sync() writes the file out,
// so the dialog's own settings object finds it there.
void Store(const QString &key, const QVariant &value)
{
    IniSetting ini(TradeIni());
    ini.SetValue(QStringLiteral("invoice"), key, value);
    QVERIFY(ini.Sync());
}

// A new settings object is opened for each read, so the value comes from trade.ini and not from
// one held by the test.
QVariant Stored(const QString &key)
{
    IniSetting ini(TradeIni());
    return ini.GetValue(QStringLiteral("invoice"), key);
}

} // namespace

// The out-storage-and-print dialog offscreen over the fake order service, a
// real order database and the user's trade.ini; slips go to the PDF target.
class tst_StockOutPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ordersAreTakenOverOnce();
    void paperEntries_data();
    void paperEntries();
    void templateEntryTakesTheTemplateButton();
    void paperNoLongerListedSelectsTheFirst();
    void noPrinterIsRefused_data();
    void noPrinterIsRefused();
    void secondPreviewReplacesTheFirst();
    void printerKeptUntilPaperOrPreviewChanges();
    void companyRules_data();
    void companyRules();
    void firstEntryTakesItsRulesAtOpening();
    void ordersWithWaybillsSkipTheChecks();
    void overseasShopSaysDelivery();
    void threeOrdersShippedAndPrinted();
    void platformExpressShipsAndPrints_data();
    void platformExpressShipsAndPrints();
    void cancelStopsAfterTheOrderUnderWay();
    void closeWhileRunningAsks();

private:
    // rows: receivers, one letter per order; rows of one letter merge.
    void Open(const QString &receivers, bool cod = false, bool hasWaybill = false);
    // Gives null when no child has both this object name and this type. Most callers use the
    // result at once, so renaming a widget in the dialog means changing the names here too.
    template <typename T> T *Child(const char *name) { return m_dialog->findChild<T *>(QLatin1String(name)); }
    QStringList Entries();
    // A complete sender but for the customer code given.
    static bool WriteSender(const QString &customerCode);
    void Choose(int logisticsId);

    TradeRequestEnv m_env;
    std::unique_ptr<AwbTemplateEnv> m_templates;
    // Declared last and therefore destroyed first, while the templates and the service environment
    // it works with still exist.
    std::unique_ptr<StockOutPrintDialog> m_dialog;
};

// Starts the services shared by all tests, then writes the number script for 演示快递 and registers
// the companies. init() does not repeat this, so a test that changed the companies would change
// them for the tests after it.
void tst_StockOutPrintDialog::initTestCase()
{
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), QStringLiteral("演示快递"),
                                        AwbTemplateEnv::DemoScript));
    // The ids drive the company rules tested below. Company 0 is expected at index 0 of the box by
    // firstEntryTakesItsRulesAtOpening, and it and kCodCompany carry the last flag, which a cash
    // on delivery order asks for.
    UseLogisticsCompanies({LogisticsCompany(0, QStringLiteral("商家自送"), true, true),
                           LogisticsCompany(kDemo, QStringLiteral("演示快递"), true),
                           LogisticsCompany(kCodCompany, QStringLiteral("货到付款速递"), false, true),
                           LogisticsCompany(kNoAgreement, QStringLiteral("非协议快递"), false),
                           LogisticsCompany(467, QStringLiteral("顺丰快递"), true),
                           LogisticsCompany(2087, QStringLiteral("岚港快递"), true)});
}

// Removes whatever an earlier test could leave behind: stored printer, paper and company in
// trade.ini, PDF files that would add to the page count, and templates that would add paper
// entries. The template store is cleared as well, since deleting the folder does not touch what it
// holds in memory.
void tst_StockOutPrintDialog::init()
{
    // The previous dialog has to go before the environment under it is reset.
    m_dialog.reset();
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
    QFile::remove(TradeIni());
    QDir(PrintTarget::PdfFolder()).removeRecursively();
    QDir(GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates")).removeRecursively();
    InvoiceTemplateStore::Instance()->Clear();
}

// Stores one waiting order for each letter and opens the dialog on matching rows. "AA" gives two
// orders with the same name, mobile and address, which can merge into one shipment, while "AB"
// gives two that cannot. With hasWaybill the rows bring the numbers DEMO000200, DEMO000201 and so
// on. The dialog is not shown, so a test that asks for isVisible() has to call show() itself.
void tst_StockOutPrintDialog::Open(const QString &receivers, bool cod, bool hasWaybill)
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, receivers.size()));
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < receivers.size(); ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        row.fullname = QStringLiteral("收货人") + receivers.at(i);
        row.mobile = QStringLiteral("1380000000") + receivers.at(i);
        row.full_address = QStringLiteral("北京市") + receivers.at(i);
        if (hasWaybill)
            row.awb_no = QStringLiteral("DEMO00020%1").arg(i);
        rows << row;
    }
    m_dialog = std::make_unique<StockOutPrintDialog>();
    m_dialog->SetWaits(5000, 10);
    m_dialog->SetOrders(rows, cod, hasWaybill);
    // SetOrders() takes the rows over and leaves the caller's list empty.
    QVERIFY(rows.isEmpty());
}

QStringList tst_StockOutPrintDialog::Entries()
{
    auto *combo = Child<QComboBox>("m_PaperTypeCombo");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

bool tst_StockOutPrintDialog::WriteSender(const QString &customerCode)
{
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("13800000000");
    sender.CodeZip = QStringLiteral("100000");
    sender.Province = QStringLiteral("北京市");
    sender.Address = QStringLiteral("一号路");
    sender.CustomerCode = customerCode;
    return WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}});
}

// Selects a company by id, since the position in the box depends on which companies are listed.
// The closing comparison fails the test if the id is not offered. QComboBox reports a change of
// index only when it really changes, so choosing the company already selected does not run its
// rules again.
void tst_StockOutPrintDialog::Choose(int logisticsId)
{
    auto *combo = Child<QComboBox>("m_ExpressComboBox");
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).value<LOGISTICS_INFO>().logisticsId == logisticsId)
            combo->setCurrentIndex(i);
    }
    QCOMPARE(combo->currentData().value<LOGISTICS_INFO>().logisticsId, logisticsId);
}

// A second SetOrders() must be ignored altogether. Its list keeps its one row, the company group
// stays although the call says the orders have waybills, and the progress bar still runs to the
// two orders of the first call.
void tst_StockOutPrintDialog::ordersAreTakenOverOnce()
{
    Open(QStringLiteral("AB"));
    QList<ORDER_LIST_STRUCT> second{ORDER_LIST_STRUCT()};
    m_dialog->SetOrders(second, true, true);
    QCOMPARE(second.size(), 1);
    // The dialog was never shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the box would appear along with the dialog.
    QVERIFY(Child<QGroupBox>("groupBox_2")->isVisibleTo(m_dialog.get()));
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->maximum(), 2);
}

// User type 0 gets four fixed papers followed by the template written by the test, while type 2
// gets two papers of its own. The custom column stands for the remark box and the template button,
// which type 2 does not see.
void tst_StockOutPrintDialog::paperEntries_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("custom");
    QTest::newRow("QSA") << 0
                         << QStringList{QStringLiteral("A4  210.0*297.0毫米"), QStringLiteral("A5  210.0*148.0毫米(横向)"),
                                        QStringLiteral("A5  148.0*210.0毫米(纵向)"), QStringLiteral("三联单 240.0*140.0毫米"),
                                        QStringLiteral("发货单 100.0*80.0毫米")}
                         << true;
    QTest::newRow("QSB") << 2 << QStringList{QStringLiteral(" 岚港A4出库单 "), QStringLiteral(" 岚港A5出库单 ")} << false;
}

void tst_StockOutPrintDialog::paperEntries()
{
    QFETCH(int, userType);
    QFETCH(QStringList, entries);
    QFETCH(bool, custom);
    // Written before Open() so that the dialog finds it when it fills the list. The size of 100 by
    // 80 becomes part of the entry, "发货单 100.0*80.0毫米".
    QVERIFY(WaybillTemplateFixture::Write(GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/发货单"), {},
                                          QSizeF(100, 80)));
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    Open(QStringLiteral("AB"));
    m_dialog->show();
    QCOMPARE(Entries(), entries);
    QCOMPARE(Child<QCheckBox>("RemarkCheckBox")->isVisible(), custom);
    QCOMPARE(Child<QCheckBox>("RemarkCheckBox")->isChecked(), custom);
    QCOMPARE(Child<QPushButton>("m_pCustomizedBtn")->isVisible(), custom);
    QCOMPARE(m_dialog->size(), QSize(500, 500));
}

void tst_StockOutPrintDialog::templateEntryTakesTheTemplateButton()
{
    QVERIFY(WaybillTemplateFixture::Write(GetTradePluginDir(CurrentUid()) + QStringLiteral("InvoiceTemplates/发货单"), {},
                                          QSizeF(100, 80)));
    Open(QStringLiteral("A"));
    QVERIFY(!Child<QPushButton>("m_pCustomizedBtn")->isEnabled());
    // Index 4 is the template, after the four fixed papers at 0 to 3. Selecting it enables the
    // template button and both clears and disables the remark box.
    Child<QComboBox>("m_PaperTypeCombo")->setCurrentIndex(4);
    QVERIFY(Child<QPushButton>("m_pCustomizedBtn")->isEnabled());
    QVERIFY(!Child<QCheckBox>("RemarkCheckBox")->isEnabled());
    QVERIFY(!Child<QCheckBox>("RemarkCheckBox")->isChecked());
}

void tst_StockOutPrintDialog::paperNoLongerListedSelectsTheFirst()
{
    // init() removed the template folder, so this stored name matches no entry and the dialog has
    // to fall back to index 0.
    Store(QStringLiteral("paper_name"), QStringLiteral("旧模板 100.0*80.0毫米"));
    Open(QStringLiteral("A"));
    QCOMPARE(Child<QComboBox>("m_PaperTypeCombo")->currentIndex(), 0);
}

void tst_StockOutPrintDialog::noPrinterIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hasWaybill");
    QTest::newRow("preview") << "m_PreviewBtn" << false;
    QTest::newRow("start") << "m_OutPrintBtn" << false;
    QTest::newRow("start, orders with waybills") << "m_OutPrintBtn" << true;
}

// init() deleted trade.ini, so no printer is stored. Both buttons must then stop at the message,
// with no preview created and no shipment sent, and orders that already have waybills are held to
// the same check.
void tst_StockOutPrintDialog::noPrinterIsRefused()
{
    QFETCH(QString, button);
    QFETCH(bool, hasWaybill);
    Open(QStringLiteral("A"), false, hasWaybill);
    if (!hasWaybill) {
        // Company and number are filled in so that the missing printer is the one thing left to
        // complain about.
        Choose(kDemo);
        Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    }
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>(qPrintable(button))->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('|').contains(QString::fromUtf8(kNoPrinter)), qPrintable(answers.Seen().join('|')));
    QVERIFY(!m_dialog->Preview());
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

void tst_StockOutPrintDialog::secondPreviewReplacesTheFirst()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Open(QStringLiteral("A"));
    Child<QPushButton>("m_PreviewBtn")->click();
    // QPointer turns null when its object is deleted, so the later isNull() shows that the old
    // preview was destroyed and not merely hidden.
    QPointer<QPrintPreviewDialog> first = m_dialog->Preview();
    QVERIFY(first);
    first->hide();
    QCOMPARE(Stored(QStringLiteral("paper_name")).toString(), QStringLiteral("A4  210.0*297.0毫米"));
    Child<QPushButton>("m_PreviewBtn")->click();
    QVERIFY(first.isNull());
    QVERIFY(m_dialog->Preview());
    m_dialog->Preview()->hide();
}

// The slip printer takes the offsets it is built with: typed later they
// change nothing until another paper type or a second preview builds anew.
void tst_StockOutPrintDialog::printerKeptUntilPaperOrPreviewChanges()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Open(QStringLiteral("A"));
    const auto *slips = m_dialog->findChild<SlipPrintRun *>();
    // Opens the printer choice and rejects it. This gives the dialog an occasion to take up its
    // printer again without changing the printer name, so the comparisons that follow show whether
    // paper or preview alone led to a new one.
    const auto choosePrinterCancelled = [this] {
        ModalAnswers answers;
        answers.Then([](QDialog *dialog) {
            dialog->reject();
            return true;
        });
        Child<QPushButton>("m_SelectPrintBtn")->click();
        QCOMPARE(answers.Pending(), 0);
    };
    Child<QPushButton>("m_PreviewBtn")->click();
    m_dialog->Preview()->hide();
    // Holding the shared pointer keeps the old printer alive. A new printer can then not be given
    // the same address, which would make the comparisons meaningless.
    const QSharedPointer<InvoicePrinterInterface> built = slips->SharedPrinter();
    Child<QLineEdit>("m_HorizontalEdit")->setText(QStringLiteral("5.00"));
    choosePrinterCancelled();
    QCOMPARE(slips->SharedPrinter(), built);
    // The typed offset has reached trade.ini although the printer in use was built without it.
    QCOMPARE(Stored(QStringLiteral("horoffset")).toString(), QStringLiteral("5.00"));
    Child<QComboBox>("m_PaperTypeCombo")->setCurrentIndex(1);
    choosePrinterCancelled();
    const QSharedPointer<InvoicePrinterInterface> otherPaper = slips->SharedPrinter();
    QVERIFY(otherPaper != built);
    Child<QPushButton>("m_PreviewBtn")->click();
    m_dialog->Preview()->hide();
    QVERIFY(slips->SharedPrinter() != otherPaper);
}

// Each row names a company and what its rules leave on screen: the merge box ticked, the warning,
// whether start and preview are enabled, whether a number can be typed, and whether the merge and
// insured boxes can be used. Merging is what separates the two SF rows: "AB" stays two shipments
// and is refused, while "AA" becomes one and may start.
void tst_StockOutPrintDialog::companyRules_data()
{
    QTest::addColumn<QString>("receivers");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("mergeOn");
    QTest::addColumn<bool>("insured");

    QTest::newRow("SF, two shipments") << "AB" << false << 467 << true << "顺丰快递只支持单个订单出库" << false << true
                                       << true << false;
    QTest::newRow("SF, one merged shipment") << "AA" << false << 467 << true << "" << true << true << true << false;
    QTest::newRow("no agreement, two") << "AB" << false << kNoAgreement << true << "非协议物流只支持单个订单出库！" << false
                                       << true << true << false;
    QTest::newRow("platform express") << "AB" << false << 2087 << false << "提醒：岚港快递不能进行合并" << true << false
                                      << false << true;
    QTest::newRow("factory") << "AB" << false << 0 << true << "" << true << false << true << false;
    QTest::newRow("cash on delivery") << "A" << true << kCodCompany << false << "提醒：货到付款订单不能进行合并" << true
                                      << true << false << false;
}

void tst_StockOutPrintDialog::companyRules()
{
    QFETCH(QString, receivers);
    QFETCH(bool, cod);
    QFETCH(int, company);
    QFETCH(bool, merge);
    QFETCH(QString, warning);
    QFETCH(bool, start);
    QFETCH(bool, number);
    QFETCH(bool, mergeOn);
    QFETCH(bool, insured);
    Open(receivers, cod);
    m_dialog->show();
    // From another company with a number typed.
    auto *combo = Child<QComboBox>("m_ExpressComboBox");
    combo->setCurrentIndex(combo->findText(cod ? QStringLiteral("货到付款速递") : QStringLiteral("演示快递")));
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    // For the cash on delivery row this is the company already selected above, so the typed number
    // stays. The other rows make a real change.
    Choose(company);
    QCOMPARE(Child<QCheckBox>("m_MergeOrder")->isChecked(), merge);
    // A hidden label may still hold an old text, so it counts as no warning.
    QCOMPARE(Child<QLabel>("m_SFLabelInfo")->isVisible() ? Child<QLabel>("m_SFLabelInfo")->text() : QString(), warning);
    QCOMPARE(Child<QPushButton>("m_OutPrintBtn")->isEnabled(), start);
    QCOMPARE(Child<QPushButton>("m_PreviewBtn")->isEnabled(), start);
    QCOMPARE(Child<QLineEdit>("m_AwbNoEdit")->isEnabled(), number);
    // A company that takes no typed number must also empty the one left from the company before;
    // otherwise DEMO000100 has to survive the change.
    QCOMPARE(Child<QLineEdit>("m_AwbNoEdit")->text().isEmpty(), !number);
    QCOMPARE(Child<QCheckBox>("m_MergeOrder")->isEnabled(), mergeOn);
    QCOMPARE(Child<QCheckBox>("m_pGuaranteeValueCBox")->isEnabled(), insured);
    if (cod) {
        const auto *combo = Child<QComboBox>("m_ExpressComboBox");
        for (int i = 0; i < combo->count(); ++i)
            QVERIFY(combo->itemData(i).value<LOGISTICS_INFO>().isCod);
    }
    // Unmerged, the SF rule counts the orders themselves.
    if (company == 467 && merge) {
        // Both rows hold two orders. For "AA" this turns one merged shipment into two, so a start
        // that was allowed is now refused; for "AB" it stays refused.
        Child<QCheckBox>("m_MergeOrder")->setChecked(false);
        QCOMPARE(Child<QPushButton>("m_OutPrintBtn")->isEnabled(), false);
        QCOMPARE(Child<QLabel>("m_SFLabelInfo")->text(), QStringLiteral("顺丰快递只支持单个订单出库"));
    }
}

// Mended: the first company, current as soon as it was listed, was never
// chosen and so got none of its rules.
void tst_StockOutPrintDialog::firstEntryTakesItsRulesAtOpening()
{
    Open(QStringLiteral("AB"));
    QCOMPARE(Child<QComboBox>("m_ExpressComboBox")->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>("m_ExpressComboBox")->currentText(), QStringLiteral("商家自送"));
    // The number field is locked by the rule of company 0, the same one the "factory" row checks
    // after a change of company.
    QVERIFY(!Child<QLineEdit>("m_AwbNoEdit")->isEnabled());
}

// Their own numbers ship them: no company is asked for, not even the stored platform express.
void tst_StockOutPrintDialog::ordersWithWaybillsSkipTheChecks()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Store(QStringLiteral("logisticsid"), 2087);
    Open(QStringLiteral("AB"), false, true);
    m_dialog->show();
    QVERIFY(!Child<QGroupBox>("groupBox_2")->isVisible());
    QVERIFY(!Child<QCheckBox>("m_MergeOrder")->isVisible());
    QVERIFY(!Child<QLabel>("m_pInfoLable")->isVisible());
    // No answer is queued because no message is expected. The object still records what appears,
    // and the empty Seen() proves that nothing did.
    ModalAnswers answers;
    Child<QPushButton>("m_OutPrintBtn")->click();
    QCOMPARE(answers.Seen(), QStringList());
    const auto shipments = m_env.Orders().Shipping().Shipments();
    QCOMPARE(shipments.size(), 2);
    QCOMPARE(shipments[0].method, FakeShippingService::QsaOutStorageMethod);
    // This summary has no merged count, unlike the one for orders shipped under a typed number in
    // cancelStopsAfterTheOrderUnderWay.
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QStringLiteral("出库完成，共<font color = red>2</font>个订单，成功<font color = red>2</font>个订单，"
                            "失败<font color = red>0</font>个订单"));
}

// User type 911 changes the wording from out-storage to delivery in the title, merge box, start
// button and progress text.
void tst_StockOutPrintDialog::overseasShopSaysDelivery()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 911);
    Open(QStringLiteral("AB"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("境内发货并打印"));
    QCOMPARE(Child<QCheckBox>("m_MergeOrder")->text(), QStringLiteral("合并发货"));
    QCOMPARE(Child<QPushButton>("m_OutPrintBtn")->text(), QStringLiteral("发货并打印"));
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("第%v订单正在发货，共%m个订单"));
}

void tst_StockOutPrintDialog::threeOrdersShippedAndPrinted()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Open(QStringLiteral("ABC"));
    Choose(kDemo);
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    QSignalSpy printed(m_dialog.get(), &StockOutPrintDialog::OneOrderStockoutPrintedSignals);
    QSignalSpy finished(m_dialog.get(), &StockOutPrintDialog::OneOrderStockoutFinishedSignals);
    Child<QPushButton>("m_OutPrintBtn")->click();
    // The click returns when the run has ended, so the signals can be counted at once without
    // waiting. Three different receivers give three shipments and three printed slips.
    QCOMPARE(printed.count(), 3);
    QCOMPARE(finished.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(printed.at(i).at(0).toLongLong(), kFirst + i);
        QCOMPARE(finished.at(i).at(1).toInt(), 8);
        QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT print_state FROM order_data WHERE order_id=%1").arg(kFirst + i)).toInt(), 1);
        QCOMPARE(m_env.StoredState(kFirst + i), 8);
    }
    // The pages are summed over all files, so the test does not depend on how the slips are
    // divided among PDF files. init() emptied the folder, so the three pages are from this run.
    QDir pdfs(PrintTarget::PdfFolder());
    const QStringList files = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    int pages = 0;
    QString text;
    for (const QString &file : files) {
        pages += PdfPages::Count(pdfs.filePath(file));
        text += PdfText::Read(pdfs.filePath(file));
    }
    QCOMPARE(pages, 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(text.contains(QString::number(kFirst + i)), qPrintable(text));
    QCOMPARE(Stored(QStringLiteral("paper_name")).toString(), QStringLiteral("A4  210.0*297.0毫米"));
    QCOMPARE(Stored(QStringLiteral("logisticsid")).toInt(), kDemo);
    // After the run the cancel button serves as the close button.
    QCOMPARE(Child<QPushButton>("m_CancelBtn")->text(), QStringLiteral("关闭"));
}

void tst_StockOutPrintDialog::platformExpressShipsAndPrints_data()
{
    QTest::addColumn<QString>("customerCode");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("slips");
    QTest::newRow("sender complete") << FakeLogisticsService::ContractCode << QString() << 2;
    QTest::newRow("no customer code") << QString() << "提示：商家编号输入不正确，会导致打印失败" << 0;
}

// The platform's numbers and parcels instead of a typed number; the insured
// box declares the value. A sender without customer code starts nothing.
void tst_StockOutPrintDialog::platformExpressShipsAndPrints()
{
    QFETCH(QString, customerCode);
    QFETCH(QString, question);
    QFETCH(int, slips);
    // The sender file has to be in place before the run, which checks the customer code in it.
    QVERIFY(WriteSender(customerCode));
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Open(QStringLiteral("AB"));
    Choose(2087);
    Child<QCheckBox>("m_pGuaranteeValueCBox")->setChecked(true);
    QSignalSpy printed(m_dialog.get(), &StockOutPrintDialog::OneOrderStockoutPrintedSignals);
    ModalAnswers answers;
    // Without a customer code the dialog asks whether to go on. Answering No must leave no parcel,
    // no slip and no stored company.
    if (!question.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::No));
    Child<QPushButton>("m_OutPrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    // An empty question is contained in any text, so this check has an effect only in the row that
    // expects the message.
    QVERIFY2(answers.Seen().join('|').contains(question), qPrintable(answers.Seen().join('|')));
    QCOMPARE(printed.count(), slips);
    const auto parcels = m_env.Orders().Logistics().Parcels();
    QCOMPARE(parcels.size(), slips);
    for (int i = 0; i < slips; ++i) {
        QCOMPARE(parcels.value(QString::number(kFirst + i)).value(QStringLiteral("guaranteeValue")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(m_env.StoredState(kFirst + i), 8);
    }
    // When nothing was shipped the key is absent, and an absent value converts to 0.
    QCOMPARE(Stored(QStringLiteral("logisticsid")).toInt(), slips ? 2087 : 0);
}

void tst_StockOutPrintDialog::cancelStopsAfterTheOrderUnderWay()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    Open(QStringLiteral("ABC"));
    Choose(kDemo);
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    QPushButton *cancel = Child<QPushButton>("m_CancelBtn");
    // The signal comes while the run is still inside the start click, so cancelling from it
    // strikes between the first order and the second.
    connect(m_dialog.get(), &StockOutPrintDialog::OneOrderStockoutFinishedSignals, cancel, [cancel] { cancel->click(); });
    Child<QPushButton>("m_OutPrintBtn")->click();
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("出库取消"));
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->value(), 1);
    // The two orders never begun count neither as shipped nor as failed: three in all, one
    // success, no failure.
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QStringLiteral("出库被取消，共<font color = red>3</font>个订单，成功<font color = red>1</font>个订单，"
                            "失败<font color = red>0</font>个订单，其中合并<font color=red>0</font>个订单"));
    QCOMPARE(cancel->text(), QStringLiteral("关闭"));
}

void tst_StockOutPrintDialog::closeWhileRunningAsks()
{
    Store(QStringLiteral("printer"), PrintTarget::PdfName());
    // The answer for the first order is held back 400 ms. The close at 100 ms therefore falls
    // while that order is still under way.
    m_env.Orders().Shipping().AnswerOrder(
        kFirst, FakeApiReply::Response("order_qsa_out_storage_response", "{\"order_id\":\"6100\"}").Delay(400));
    Open(QStringLiteral("AB"));
    Choose(kDemo);
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    m_dialog->show();
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    bool closed = false;
    // The timer fires in the event loop that the run keeps going during the click, so closed is
    // set before the click returns and is still in scope.
    QTimer::singleShot(100, this, [&] { closed = m_dialog->close(); });
    Child<QPushButton>("m_OutPrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('|').contains(QStringLiteral("警告：订单正在出库，是否结束操作并退出?")),
             qPrintable(answers.Seen().join('|')));
    QVERIFY(closed);
    // The order under way is completed, but the second one is not sent after the user agreed to
    // stop.
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
    // Not running, it closes without asking.
    m_dialog->show();
    QVERIFY(m_dialog->close());
}

QTEST_MAIN(tst_StockOutPrintDialog)
#include "tst_StockOutPrintDialog.moc"
