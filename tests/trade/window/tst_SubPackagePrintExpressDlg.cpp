/*
 * Checks the dialog that gives the packages of one order their waybill numbers, sends these to the
 * service and prints a waybill page for each package. Each test calls Open(), types a package
 * count and start number through Type() and clicks print or preview, while a few call the run
 * object directly to set its waits or to update the numbers alone. Numbers come first and printing
 * second, so a refused or failed update must leave no PDF page. What was sent is read from the
 * fake shipping service, and the pages are counted in the PDF folder.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SubPackagePrintRun.h"
#include "TradePlugin/window/SubPackagePrintExpressDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/DetailPanelFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeApiReply;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::DetailPanelFixture;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FakeShippingService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::PdfPages;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::WaybillTemplateFixture;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

// The delayed answer in lateAnswerOfAnEarlierAttemptIsDropped repeats this id as text, so change
// both together.
const qint64 kOrder = 90000001;
const int kDemoCompany = 3046;
const int kOtherCompany = 3047;
// The template name is also the name of its number script, so WriteTemplate() and the tests that
// replace the script must use the same one.
const QString kDemoTemplate = QStringLiteral("演示快递");
const QString kOtherTemplate = QStringLiteral("其它快递模板");
const int kShortPause = 10;

} // namespace

// m_dialog is the outer frame, which is shown and closed, and its Content() holds the widgets,
// signals and run under test. Closing therefore goes through m_dialog, while the spies are set on
// the content.
class tst_SubPackagePrintExpressDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void numbersSentAndPagesPrinted_data();
    void numbersSentAndPagesPrinted();
    void packagesArePausedApart();
    void refusedUpdatePrintsNothing();
    void numbersThatRunOutPrintNothing_data();
    void numbersThatRunOutPrintNothing();
    void userTypeWithoutUpdateIsRefusedAtOnce();
    void noPackageSendsNothingAndWaitsNot();
    void lateAnswerOfAnEarlierAttemptIsDropped();
    void templatesFollowTheOrdersCompany_data();
    void templatesFollowTheOrdersCompany();
    void editingEnablesPrintAndPreview_data();
    void editingEnablesPrintAndPreview();
    void secondPreviewRebuildsThePrinter();
    void closeIsRefusedWhilePrinting();

private:
    SubPackagePrintExpressDlg *Open(int logisticsId, const QString &waybill, int packages);
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    void Type(const QString &packages, const QString &start);
    QString SentWaybill();
    int PrintedPages() const;
    void WriteTemplate(const QString &name, int logisticsId);

    TradeRequestEnv m_env;
    QScopedPointer<BaseDialog<SubPackagePrintExpressDlg>> m_dialog;
};

void tst_SubPackagePrintExpressDlg::initTestCase()
{
    // QSignalSpy can record an argument only if its type is known to the meta-type system. The
    // print state signal carries a list of order ids.
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
    m_env.ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("package105"));
    // The templates refer to companies by id, so both ids have to be known before a dialog lists
    // its templates.
    for (int id : {kDemoCompany, kOtherCompany}) {
        LOGISTICS_INFO company;
        company.logisticsId = id;
        company.logisticsName = id == kDemoCompany ? kDemoTemplate : QStringLiteral("其它快递");
        company.agreeFlag = true;
        Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(id, company);
    }
}

// Writes a waybill template tied to one company, and next to it the script that gives the
// following numbers, such as DEMO000101 after DEMO000100.
void tst_SubPackagePrintExpressDlg::WriteTemplate(const QString &name, int logisticsId)
{
    const QString dir = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(WaybillTemplateFixture::Write(dir + name, WaybillTemplateFixture::DemoGroups(),
                                          WaybillTemplateFixture::DemoPaper(), logisticsId));
    QVERIFY(AwbTemplateEnv::WriteScript(dir, name, AwbTemplateEnv::DemoScript));
}

// Builds the same starting state for each test: the order in the local database and at the fake
// service, two fresh templates, a sender and the PDF printer.
void tst_SubPackagePrintExpressDlg::init()
{
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser();
    OrderDataEntity order;
    order.SetOrderId(kOrder);
    order.SetFullname(QStringLiteral("林晓"));
    order.SetFullAddress(QStringLiteral("杭州市西湖区文三路一百号"));
    order.SetOrderStartTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(kOrder, 0));
    // The old folder goes first and the templates are written afterwards, so a script that a test
    // replaced does not reach the next one. Emptying the PDF folder lets PrintedPages() count one
    // test's pages alone.
    QDir(Zentrova::network::config::GetUserTemplatesDir(CurrentUid())).removeRecursively();
    QDir(PrintTarget::PdfFolder()).removeRecursively();
    WriteTemplate(kDemoTemplate, kDemoCompany);
    WriteTemplate(kOtherTemplate, kOtherCompany);
    QVERIFY(DetailPanelFixture::WriteSender(GetSenderInfoIniPath(CurrentUid())));
    Zentrova::utils::IniSetting trade(Zentrova::network::config::GetTradeIniPath(CurrentUid()));
    // Waybills take their printer from the "express" group of trade.ini.
    trade.SetValue(QStringLiteral("express"), QStringLiteral("printer"), PrintTarget::PdfName());
}

void tst_SubPackagePrintExpressDlg::cleanup()
{
    // Destroys the dialog while the environment of its test is still in place, before the next
    // init() resets it.
    m_dialog.reset();
}

// Shows a new dialog for kOrder, with the given company, stored numbers and package count. Several
// stored numbers are passed as one text separated by commas. The waits are shortened here, and a
// test that needs others sets them again after this call. The returned content belongs to m_dialog
// and is gone after cleanup().
SubPackagePrintExpressDlg *tst_SubPackagePrintExpressDlg::Open(int logisticsId, const QString &waybill, int packages)
{
    ORDER_LIST_STRUCT row;
    row.order_id = kOrder;
    row.logisticsid = logisticsId;
    row.awb_no = waybill;
    row.package_num = packages;
    m_dialog.reset(new BaseDialog<SubPackagePrintExpressDlg>);
    m_dialog->Content()->SetOrder(row);
    m_dialog->Content()->Run()->SetWaits(5000, kShortPause);
    m_dialog->show();
    return m_dialog->Content();
}

void tst_SubPackagePrintExpressDlg::Type(const QString &packages, const QString &start)
{
    Child<QLineEdit>("m_PackageEdit")->setText(packages);
    Child<QLineEdit>("m_WaybillEdit")->setText(start);
}

// Returns "(none)" when nothing was sent, which keeps that case apart from a request with an empty
// number.
QString tst_SubPackagePrintExpressDlg::SentWaybill()
{
    const auto shipments = m_env.Orders().Shipping().Shipments();
    return shipments.isEmpty() ? QStringLiteral("(none)")
                               : shipments.last().params.value(QStringLiteral("waybill")).toString();
}

// Counts pages and not files, so it makes no difference whether the packages share one PDF.
int tst_SubPackagePrintExpressDlg::PrintedPages() const
{
    int pages = 0;
    const QDir folder(PrintTarget::PdfFolder());
    for (const QString &file : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        pages += PdfPages::Count(folder.filePath(file));
    return pages;
}

void tst_SubPackagePrintExpressDlg::numbersSentAndPagesPrinted_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("incremental");
    QTest::addColumn<int>("packages");
    QTest::addColumn<QString>("sent");
    // Three numbers are stored and two packages asked for. The stored text is sent back whole, yet
    // two pages are printed.
    QTest::newRow("three stored") << "DEMO000001,DEMO000002,DEMO000003" << true << 2
                                  << "DEMO000001,DEMO000002,DEMO000003";
    // The stored number covers the first of three packages, so two new ones are needed from the
    // start number: DEMO000100 and DEMO000101.
    QTest::newRow("one stored") << "DEMO000001" << true << 3 << "DEMO000001,DEMO000100,DEMO000101";
    QTest::newRow("none stored") << "" << true << 2 << "DEMO000100,DEMO000101";
    // Without the incremental box the stored number is left out and numbering begins at the start
    // number. Five packages send three numbers here, while five pages are still expected.
    QTest::newRow("not incremental") << "DEMO000001" << false << 5 << "DEMO000100,DEMO000101,DEMO000102";
}

void tst_SubPackagePrintExpressDlg::numbersSentAndPagesPrinted()
{
    QFETCH(QString, stored);
    QFETCH(bool, incremental);
    QFETCH(int, packages);
    QFETCH(QString, sent);
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, stored, 1);
    QSignalSpy waybill(dialog, &SubPackagePrintExpressDlg::UpdateWaybillSignals);
    QSignalSpy printed(dialog, &SubPackagePrintExpressDlg::UpdateAwbPrintState);
    // Set before printing, since it decides whether the stored numbers are kept in front of the
    // new ones.
    Child<QCheckBox>("checkBox")->setChecked(incremental);
    Type(QString::number(packages), QStringLiteral("DEMO000100"));
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(SentWaybill(), sent);
    QCOMPARE(m_env.Orders().Shipping().Shipments().last().method, FakeShippingService::QsaWaybillUpdateMethod);
    QCOMPARE(waybill.size(), 1);
    // The signal carries the order, its company and exactly the text that was sent, so listeners
    // get the same numbers as the service.
    QCOMPARE(waybill.first(), (QList<QVariant>{kOrder, kDemoCompany, sent}));
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().first().value<QList<qint64>>(), QList<qint64>{kOrder});
    QCOMPARE(PrintedPages(), packages);
    QCOMPARE(Child<QLabel>("m_InfoLabel")->text(), QStringLiteral("分包打印快递单完成。"));
    // After a finished run print stays disabled; editingEnablesPrintAndPreview shows that a change
    // in a field enables it.
    QVERIFY(!Child<QPushButton>("m_PrintBtn")->isEnabled());
    // The statistics are sent without the dialog waiting for them, so both kinds are polled for.
    QTRY_VERIFY(m_env.StatisticsSent().contains(207005));
    auto &service = m_env.Network().ServiceServer().Http();
    QTRY_VERIFY(!service.RequestsTo(FakeNetworkEnvironment::DotLogPath()).isEmpty());
    const auto dots = service.RequestsTo(FakeNetworkEnvironment::DotLogPath());
    QVERIFY(std::any_of(dots.cbegin(), dots.cend(), [](const auto &request) {
        return request.query.queryItemValue(QStringLiteral("level1")) == QLatin1String("Trade")
               && request.query.queryItemValue(QStringLiteral("level2")) == QLatin1String("OrderWaybillUpdate");
    }));
}

// The marketplace's own pause between the package waybills.
void tst_SubPackagePrintExpressDlg::packagesArePausedApart()
{
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, QString(), 1);
    // Replaces the short pause of Open() with 500 ms, long enough to be measured.
    dialog->Run()->SetWaits(5000, 500);
    Type(QStringLiteral("5"), QStringLiteral("DEMO000100"));
    QSignalSpy printed(dialog, &SubPackagePrintExpressDlg::UpdateAwbPrintState);
    QElapsedTimer clock;
    clock.start();
    Child<QPushButton>("m_PrintBtn")->click();
    // Five packages at 500 ms make 2500 ms. The four gaps between them would make only 2000, so
    // the pause has to count once for each package.
    QVERIFY(clock.elapsed() >= 5 * 500);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(PrintedPages(), 5);
}

void tst_SubPackagePrintExpressDlg::refusedUpdatePrintsNothing()
{
    // Set before the click, so the first update for this order is refused with this text, which
    // the dialog then has to show.
    m_env.Orders().Shipping().FailOrder(kOrder, "10400099", QStringLiteral("运单号已被使用"));
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, QString(), 1);
    QSignalSpy waybill(dialog, &SubPackagePrintExpressDlg::UpdateWaybillSignals);
    Type(QStringLiteral("2"), QStringLiteral("DEMO000100"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(QStringLiteral("   更新运单号失败！ ")));
    QVERIFY(Child<QLabel>("m_InfoLabel")->text().contains(QStringLiteral("运单号已被使用")));
    QVERIFY(waybill.isEmpty());
    QCOMPARE(PrintedPages(), 0);
    // The run locks these fields while it works. A refusal must release all of them so that the
    // user can correct the numbers and try again.
    for (const char *name : {"m_PackageEdit", "m_WaybillEdit", "m_HorizontalEdit", "m_VerticalEdit", "m_PreviewBtn",
                             "m_PrintBtn", "m_SelectExpressCombox"})
        QVERIFY2(Child<QWidget>(name)->isEnabled(), name);
}

void tst_SubPackagePrintExpressDlg::numbersThatRunOutPrintNothing_data()
{
    AwbTemplateEnv::AddRunOutEndings();
}

// The script gives no number after DEMO000101, or only blanks: three
// packages would send an empty or blank third number, so nothing is sent,
// stored or printed, and the reason is shown.
void tst_SubPackagePrintExpressDlg::numbersThatRunOutPrintNothing()
{
    QFETCH(QByteArray, last);
    // Overwrites the script that init() wrote for this template; the next init() puts the usual
    // one back.
    QVERIFY(AwbTemplateEnv::WriteScript(Zentrova::network::config::GetUserTemplatesDir(CurrentUid()), kDemoTemplate,
                                        AwbTemplateEnv::RunOutScriptEnding(last)));
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, QString(), 1);
    QSignalSpy waybill(dialog, &SubPackagePrintExpressDlg::UpdateWaybillSignals);
    // Three packages need DEMO000100, DEMO000101 and one more, which is the number this script
    // does not give.
    Type(QStringLiteral("3"), QStringLiteral("DEMO000100"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(Child<QLabel>("m_InfoLabel")->text().contains(QStringLiteral("没有给出下一运单号")));
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    QVERIFY(waybill.isEmpty());
    QCOMPARE(PrintedPages(), 0);
}

// No request exists for the type: nothing is sent and nothing waited for.
void tst_SubPackagePrintExpressDlg::userTypeWithoutUpdateIsRefusedAtOnce()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 1);
    // The wait for an answer is set to 60 seconds and the click must return within 30, so a run
    // that waited for an answer would fail the test.
    Open(kDemoCompany, QString(), 1)->Run()->SetWaits(60000, kShortPause);
    Type(QStringLiteral("2"), QStringLiteral("DEMO000100"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QElapsedTimer clock;
    clock.start();
    Child<QPushButton>("m_PrintBtn")->click();
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(answers.Seen().join('\n').contains(QStringLiteral("   更新运单号失败！ ")));
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    QCOMPARE(PrintedPages(), 0);
}

void tst_SubPackagePrintExpressDlg::noPackageSendsNothingAndWaitsNot()
{
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, QString(), 1);
    dialog->Run()->SetWaits(60000, kShortPause);
    QElapsedTimer clock;
    clock.start();
    // Calls the run directly with a count of zero. It must report failure at once, well before the
    // 60 second wait could end.
    QVERIFY(!dialog->Run()->UpdateWaybills(0, QStringLiteral("DEMO000100"), true));
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

// Each attempt waits for its own answer: the late one of an attempt that ran
// out of time neither confirms nor refuses the next attempt's numbers.
void tst_SubPackagePrintExpressDlg::lateAnswerOfAnEarlierAttemptIsDropped()
{
    SubPackagePrintRun *run = Open(kDemoCompany, QString(), 1)->Run();
    QSignalSpy waybill(run, &SubPackagePrintRun::UpdateWaybillSignals);
    FakeShippingService &shipping = m_env.Orders().Shipping();
    // The success comes after 2000 ms, but the attempt gives up after 500, so this answer is still
    // on its way when the second attempt begins.
    shipping.AnswerOrder(kOrder, FakeApiReply::Response("waybill_update_response", "{\"order_id\":\"90000001\"}")
                                     .Delay(2000));
    run->SetWaits(500, kShortPause);
    QVERIFY(!run->UpdateWaybills(2, QStringLiteral("DEMO000100"), false));
    // The first request must have reached the service before the answer is changed below, or it
    // would be given the second one.
    QTRY_COMPARE(shipping.Shipments().size(), 1);
    // The refusal takes 4000 ms, so the late success arrives first, in the middle of the second
    // attempt. If that success were taken for the second attempt's answer, the update would
    // succeed and the signal would be sent.
    shipping.AnswerOrder(kOrder, FakeApiReply::Error("10400099", QStringLiteral("运单号已被使用")).Delay(4000));
    run->SetWaits(30000, kShortPause);
    QVERIFY(!run->UpdateWaybills(2, QStringLiteral("DEMO000200"), false));
    QVERIFY2(run->Error().endsWith(QStringLiteral("运单号已被使用")), qPrintable(run->Error()));
    QVERIFY(waybill.isEmpty());
    QVERIFY(shipping.Shipments().last().params.value(QStringLiteral("waybill")).toString().startsWith(
        QStringLiteral("DEMO000200")));
}

// A known company lists its own template alone. An id that matches no template, such as 5555,
// lists them all so that the user can still choose.
void tst_SubPackagePrintExpressDlg::templatesFollowTheOrdersCompany_data()
{
    QTest::addColumn<int>("logisticsId");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("known company") << kDemoCompany << QStringList{kDemoTemplate};
    QTest::newRow("other company") << kOtherCompany << QStringList{kOtherTemplate};
    QTest::newRow("unknown company") << 5555 << QStringList{kDemoTemplate, kOtherTemplate};
}

void tst_SubPackagePrintExpressDlg::templatesFollowTheOrdersCompany()
{
    QFETCH(int, logisticsId);
    QFETCH(QStringList, listed);
    Open(logisticsId, QString(), 1);
    auto *combo = Child<QComboBox>("m_SelectExpressCombox");
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    // Both lists are sorted, so the order of the entries is left open.
    names.sort();
    listed.sort();
    QCOMPARE(names, listed);
    // With a single template the selected entry must also carry the order's company. For an
    // unknown company there is no such entry to compare.
    if (listed.size() == 1)
        QCOMPARE(combo->currentData().value<LOGISTICS_INFO>().logisticsId, logisticsId);
}

void tst_SubPackagePrintExpressDlg::editingEnablesPrintAndPreview_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("package count") << "m_PackageEdit" << "3";
    QTest::newRow("start number") << "m_WaybillEdit" << "DEMO000100";
    QTest::newRow("emptied") << "m_PackageEdit" << "";
}

void tst_SubPackagePrintExpressDlg::editingEnablesPrintAndPreview()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Open(kDemoCompany, QString(), 2);
    QVERIFY(!Child<QPushButton>("m_PrintBtn")->isEnabled());
    QVERIFY(!Child<QPushButton>("m_PreviewBtn")->isEnabled());
    // QLineEdit reports a change only when the text differs, so a passing value is set first to
    // make the second text a change as well. In the "emptied" row the buttons must stay enabled
    // even though the field ends up empty.
    m_dialog->findChild<QLineEdit *>(field)->setText(QStringLiteral("9"));
    m_dialog->findChild<QLineEdit *>(field)->setText(text);
    QVERIFY(Child<QPushButton>("m_PrintBtn")->isEnabled());
    QVERIFY(Child<QPushButton>("m_PreviewBtn")->isEnabled());
}

void tst_SubPackagePrintExpressDlg::secondPreviewRebuildsThePrinter()
{
    SubPackagePrintExpressDlg *dialog = Open(kDemoCompany, QString(), 2);
    Type(QStringLiteral("2"), QStringLiteral("DEMO000100"));
    Child<QPushButton>("m_PreviewBtn")->click();
    QPointer<QPrintPreviewDialog> first = dialog->Preview();
    // Both pointers turn null on deletion, which lets the test prove that the second preview
    // replaced the printer as well as the window.
    QPointer<ExpressPrinter> printer = dialog->Printer();
    QVERIFY(first && printer);
    QCOMPARE(first->windowTitle(), QStringLiteral("快递单打印预览"));
    first->hide();
    // The new offset is typed between the two previews and must be in trade.ini after the second
    // one.
    Child<QLineEdit>("m_HorizontalEdit")->setText(QStringLiteral("1.50"));
    Child<QPushButton>("m_PreviewBtn")->click();
    QVERIFY(first.isNull());
    QVERIFY(printer.isNull());
    QVERIFY(dialog->Printer());
    dialog->Preview()->hide();
    QCOMPARE(Zentrova::utils::IniSetting(Zentrova::network::config::GetTradeIniPath(CurrentUid()))
                 .GetValue(QStringLiteral("express"), QStringLiteral("horoffset"))
                 .toString(),
             QStringLiteral("1.50"));
    // A preview must not claim numbers, so nothing may have been sent to the service.
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

// The close comes while the marketplace takes its time over the numbers.
void tst_SubPackagePrintExpressDlg::closeIsRefusedWhilePrinting()
{
    // The update is answered after 800 ms and the close comes at 100 ms, so the close request
    // falls inside the running print.
    m_env.Orders().Failures().Delay(FakeShippingService::QsaWaybillUpdateMethod, 800);
    Open(kDemoCompany, QString(), 1);
    Type(QStringLiteral("1"), QStringLiteral("DEMO000100"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QTimer::singleShot(100, m_dialog.data(), [this] { m_dialog->close(); });
    Child<QPushButton>("m_PrintBtn")->click();
    QVERIFY(answers.Seen().join('\n').contains(QStringLiteral("提示：正在打印快递单，请您稍等片刻！")));
    // The refused close leaves the window open and does not disturb the run, which still ends with
    // its normal message.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Child<QLabel>("m_InfoLabel")->text(), QStringLiteral("分包打印快递单完成。"));
    // Once the run is over, the same request closes the window.
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(tst_SubPackagePrintExpressDlg)
#include "tst_SubPackagePrintExpressDlg.moc"
