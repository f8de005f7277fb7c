/*
 * Drives the waybill print dialog from the filling of its template list to the printed pages, and
 * checks its controls, message boxes, signals and requests. init gives each test a new user with
 * template folders, a company table, a sender file and a printer. A test then hands over orders
 * through Open, or through Rows and SetOrders when it has to change them first, sets controls by
 * object name and clicks print. The checks, the boxes and the whole run happen within that click,
 * so answers must be queued and spies connected before Print is called.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/SortingCenterInfoEditor.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "TradePlugin/window/ExpressPrintDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/PdfPages.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::core::ui::BaseDialog;
using Zentrova::utils::entity::OrderDataEntity;

// Specialises a Qt template and therefore has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

const qint64 kFirst = 9310101;
const int kDemo = 2001;
const int kCod = 2002;
const int kSf = 467;
const int kPlatform = 2087;
// The spaces at both ends are part of the dialog's text and take part in the comparison.
const char kNoTemplate[] = "     提示：请选择快递模板！   ";

// Finds a widget by its object name in the dialog. The callers use the result unchecked, so
// renaming a widget in the dialog means changing the name in these tests too.
template <typename T>
T *Child(const QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

QStringList Entries(const QWidget &dialog)
{
    const auto *combo = Child<QComboBox>(dialog, "m_SelectExpressCombox");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Adds a company to the table shared by the whole application; an entry with the same id is
// replaced. The two flags decide which orders the company's template is offered for.
void Company(int id, const QString &name, bool agreement, bool cod)
{
    LOGISTICS_INFO info;
    info.logisticsId = id;
    info.logisticsName = name;
    info.agreeFlag = agreement;
    info.isCod = cod;
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(id, info);
}

// Asked for anew on each call, because init switches to another user before every test and the
// folder changes with it.
QString TemplatesDir()
{
    return Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
}

QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

} // namespace

// The waybill print dialog offscreen over the fake order service, a real
// order database, the user's trade.ini and template folders; waybills go
// to the PDF target.
class tst_ExpressPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void templateList_data();
    void templateList();
    void storedNameListedByNoneSelectsTheFirst();
    void emptyCompanyTableRefusesPrinting();
    void platformExpressSwitchesNumbersAndMergingOff_data();
    void platformExpressSwitchesNumbersAndMergingOff();
    void sfExpressTakesOneWaybillWithAStartNumber();
    void printConditionsInOrder_data();
    void printConditionsInOrder();
    void sortingCentreMissingAsksToAddIt();
    void startWaybillRefused_data();
    void startWaybillRefused();
    void mismatchedMergeTicksTheStartNumber_data();
    void mismatchedMergeTicksTheStartNumber();
    void runCompletesAndStaysDisabled();
    void cancelAfterTheSecondOfFive();
    void refusedUpdateShowsTheBoxAndStops();
    void closeDuringTheRunAsksFirst();
    void emptyCustomerCode_data();
    void emptyCustomerCode();

private:
    void Store(qint64 orderId);
    QList<ORDER_LIST_STRUCT> Rows(int count, int logisticsId = kDemo);
    void Open(ExpressPrintDialog &dialog, int count, int logisticsId, qint16 state, bool cod = false);
    static void WriteTemplate(const QString &name, int logisticsId,
                              const WaybillTemplateFixture::Groups &groups = WaybillTemplateFixture::DemoGroups());
    static void Select(ExpressPrintDialog &dialog, const QString &name);
    static QString Print(ExpressPrintDialog &dialog, ModalAnswers &answers);

    TradeRequestEnv m_env;
};

void tst_ExpressPrintDialog::initTestCase()
{
    // Complements the declaration above: the type is also registered at run time, by name, for
    // signals that carry it.
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
}

void tst_ExpressPrintDialog::init()
{
    QVERIFY(m_env.Reset());
    // Counts across tests and data rows, giving expressdlg1, expressdlg2 and so on. A template
    // name remembered in one user's ini thus cannot reach the next test.
    static int users = 0;
    // Has to come before the templates, the sender file and the ini are written, since their paths
    // contain this user.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("expressdlg%1").arg(++users));
    TradeRequestEnv::SetUser();
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().clear();
    // The table is shared and was just cleared, so the tests know exactly these four. The last
    // flag marks cash on delivery: 2002 and 2087 have it, 2001 and 467 do not.
    Company(kDemo, WaybillTemplateFixture::DemoName(), true, false);
    Company(kCod, QStringLiteral("货到付款速递"), false, true);
    Company(kSf, QStringLiteral("顺丰快递"), true, false);
    Company(kPlatform, WaybillTemplateFixture::PlatformName(), true, true);
    WriteTemplate(WaybillTemplateFixture::DemoName(), kDemo);
    // The demo template alone gets a script for its numbers; tests that print with a typed start
    // number use this template.
    QVERIFY(AwbTemplateEnv::WriteScript(TemplatesDir(), WaybillTemplateFixture::DemoName(), AwbTemplateEnv::DemoScript));
    WriteTemplate(QStringLiteral("货到付款速递"), kCod);
    WriteTemplate(QStringLiteral("顺丰快递"), kSf);
    WriteTemplate(WaybillTemplateFixture::PlatformName(), kPlatform, WaybillTemplateFixture::PlatformGroups());
    // Company 5555 is missing from the table, so this folder must not appear in any list the
    // dialog offers.
    WriteTemplate(QStringLiteral("未知快递"), 5555);
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("0571-88886666");
    sender.Address = QStringLiteral("文一路1号");
    sender.CodeZip = QStringLiteral("310012");
    // Filled in so that printing is not held up by the question about an empty code, which
    // emptyCustomerCode brings up on purpose.
    sender.CustomerCode = FakeLogisticsService::ContractCode;
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
    // Without a chosen printer the very first check would refuse to print.
    Zentrova::utils::IniSetting(TradeIni()).SetValue("express", "printer", PrintTarget::PdfName());
}

// The name becomes the folder and the entry in the list, while the company number decides for
// which orders the entry is offered.
void tst_ExpressPrintDialog::WriteTemplate(const QString &name, int logisticsId,
                                           const WaybillTemplateFixture::Groups &groups)
{
    QVERIFY(WaybillTemplateFixture::Write(TemplatesDir() + name, groups, WaybillTemplateFixture::DemoPaper(), logisticsId));
}

// An order has to exist on both sides: in the database the dialog reads and in the fake service
// that takes its requests.
void tst_ExpressPrintDialog::Store(qint64 orderId)
{
    OrderDataEntity order;
    order.SetOrderId(orderId);
    order.SetPackageNum(1);
    order.SetFullname(QStringLiteral("收件人%1").arg(orderId % 100));
    order.SetMobile(QStringLiteral("13900001111"));
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(orderId, 0));
}

// Stores the orders as well as building their rows. Each row has a receiver name of its own, so
// orders are not merged unless a test gives them the same one.
QList<ORDER_LIST_STRUCT> tst_ExpressPrintDialog::Rows(int count, int logisticsId)
{
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i) {
        Store(kFirst + i);
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        row.fullname = QStringLiteral("收件人%1").arg(i);
        // Even rows go to Beijing and odd ones to Shanghai; with two rows the sorting centre test
        // gets one of each.
        row.cky2_name = i % 2 ? QStringLiteral("上海") : QStringLiteral("北京");
        row.logisticsid = logisticsId;
        rows << row;
    }
    return rows;
}

// The state decides much of what the dialog offers. Going by the test rows, 0 and 10 are orders
// still waiting to leave, 2 is shipped and 7 is received by the buyer.
void tst_ExpressPrintDialog::Open(ExpressPrintDialog &dialog, int count, int logisticsId, qint16 state, bool cod)
{
    QList<ORDER_LIST_STRUCT> rows = Rows(count, logisticsId);
    dialog.SetOrders(rows, logisticsId, state, cod);
    dialog.SetWaits(2000, 50);
}

void tst_ExpressPrintDialog::Select(ExpressPrintDialog &dialog, const QString &name)
{
    auto *combo = Child<QComboBox>(dialog, "m_SelectExpressCombox");
    // A name that is not listed makes findText return -1, which clears the selection, so the
    // wanted template has to be in the list at this point.
    combo->setCurrentIndex(combo->findText(name));
}

// Clicks print, answering every box with Ok; what the boxes said.
QString tst_ExpressPrintDialog::Print(ExpressPrintDialog &dialog, ModalAnswers &answers)
{
    // The click returns after the boxes are answered and a started run has ended, so the texts
    // collected by then are complete and callers can check results straight away.
    Child<QPushButton>(dialog, "m_PrintBtn")->click();
    return answers.Seen().join('\n');
}

void tst_ExpressPrintDialog::templateList_data()
{
    QTest::addColumn<int>("orderCompany");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<bool>("tickBox");
    QTest::addColumn<QStringList>("entries");
    const QString demo = WaybillTemplateFixture::DemoName();
    const QString platform = WaybillTemplateFixture::PlatformName();
    QTest::newRow("box unticked: the orders' company") << kDemo << 2 << false << false << QStringList{demo};
    // Four entries come from five folders, as the one with the unknown company is left out.
    QTest::newRow("box ticked: every known company")
        << kDemo << 2 << false << true << QStringList{"顺丰快递", "货到付款速递", demo, platform};
    // Cash orders still to be shipped are offered just the companies flagged for cash, 2002 and
    // 2087. In state 2 below the limit is gone and all four known companies appear.
    QTest::newRow("cash on delivery still to ship")
        << kCod << 0 << true << true << QStringList{"货到付款速递", platform};
    QTest::newRow("cash on delivery of another tab")
        << kCod << 2 << true << true << QStringList{"顺丰快递", "货到付款速递", demo, platform};
}

void tst_ExpressPrintDialog::templateList()
{
    QFETCH(int, orderCompany);
    QFETCH(int, state);
    QFETCH(bool, cod);
    QFETCH(bool, tickBox);
    QFETCH(QStringList, entries);
    ExpressPrintDialog dialog;
    Open(dialog, 2, orderCompany, qint16(state), cod);
    // Set after the orders are in, so the list read next is the one refilled for this state of the
    // box.
    Child<QCheckBox>(dialog, "checkBox")->setChecked(tickBox);
    QStringList listed = Entries(dialog);
    // Both lists are sorted because the order of the entries in the combo box is not part of what
    // is tested.
    listed.sort();
    entries.sort();
    QCOMPARE(listed, entries);
    if (cod) {
        // Cash orders lose the choice altogether: merging is both switched off and locked, with
        // the reason shown in the label.
        QVERIFY(!Child<QCheckBox>(dialog, "m_MergeCheckBox")->isChecked());
        QVERIFY(!Child<QCheckBox>(dialog, "m_MergeCheckBox")->isEnabled());
        QCOMPARE(Child<QLabel>(dialog, "m_SFExpress_Info")->text(), QString("提醒：货到付款订单不能进行合并"));
    }
}

void tst_ExpressPrintDialog::storedNameListedByNoneSelectsTheFirst()
{
    Zentrova::utils::IniSetting(TradeIni()).SetValue("express", "expressname", QStringLiteral("无此模板"));
    ExpressPrintDialog dialog;
    Open(dialog, 1, -1, 2);
    // A remembered name without a template falls back to the first entry; looking it up alone
    // would give -1 and leave nothing chosen.
    QCOMPARE(Child<QComboBox>(dialog, "m_SelectExpressCombox")->currentIndex(), 0);
}

void tst_ExpressPrintDialog::emptyCompanyTableRefusesPrinting()
{
    // Created before the dialog, since the message is logged while the dialog is being set up.
    LogCapture log;
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().clear();
    ExpressPrintDialog dialog;
    Open(dialog, 1, kDemo, 0);
    QVERIFY(log.Has("INFO", "trade", "无法从数据库中获得物流公司信息！"));
    QVERIFY(Entries(dialog).isEmpty());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QVERIFY(Print(dialog, answers).contains(kNoTemplate));
}

void tst_ExpressPrintDialog::platformExpressSwitchesNumbersAndMergingOff_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("insuredBox");
    // The last column tells whether the insured value can still be chosen: yes in states 0 and 10,
    // no once the order is shipped.
    QTest::newRow("waiting for out-storage") << 0 << true;
    QTest::newRow("waiting for domestic shipping") << 10 << true;
    QTest::newRow("shipped") << 2 << false;
}

void tst_ExpressPrintDialog::platformExpressSwitchesNumbersAndMergingOff()
{
    QFETCH(int, state);
    QFETCH(bool, insuredBox);
    ExpressPrintDialog dialog;
    Open(dialog, 2, kPlatform, qint16(state));
    // Ticking the box brings the demo template into the list, which would otherwise hold the
    // platform's alone. It also gives the later switch something to untick.
    Child<QCheckBox>(dialog, "checkBox")->setChecked(true);
    Select(dialog, WaybillTemplateFixture::DemoName());
    // Typed under another template first, so that an empty field after the switch proves the
    // number was cleared and had not simply been missing.
    Child<QLineEdit>(dialog, "m_WaybillEdit")->setText("DEMO000100");
    Select(dialog, WaybillTemplateFixture::PlatformName());
    QVERIFY(Child<QLineEdit>(dialog, "m_WaybillEdit")->text().isEmpty());
    QVERIFY(!Child<QLineEdit>(dialog, "m_WaybillEdit")->isEnabled());
    QVERIFY(!Child<QCheckBox>(dialog, "checkBox")->isChecked());
    QVERIFY(!Child<QCheckBox>(dialog, "checkBox")->isEnabled());
    QVERIFY(!Child<QCheckBox>(dialog, "m_MergeCheckBox")->isChecked());
    QVERIFY(!Child<QCheckBox>(dialog, "m_MergeCheckBox")->isEnabled());
    QCOMPARE(Child<QCheckBox>(dialog, "m_pGuaranteeValueCBox")->isEnabled(), insuredBox);
    QCOMPARE(Child<QLabel>(dialog, "m_SFExpress_Info")->text(), QString("提醒：岚港快递不能进行合并"));
}

void tst_ExpressPrintDialog::sfExpressTakesOneWaybillWithAStartNumber()
{
    ExpressPrintDialog dialog;
    Open(dialog, 2, kSf, 2);
    // Two orders left unmerged need two waybills, more than this express takes with a start
    // number.
    Child<QCheckBox>(dialog, "m_MergeCheckBox")->setChecked(false);
    Child<QCheckBox>(dialog, "checkBox")->setChecked(true);
    Select(dialog, QStringLiteral("顺丰快递"));
    // setChecked signals a change only when the state differs, so the box goes off and on again to
    // be handled with this template selected.
    Child<QCheckBox>(dialog, "checkBox")->setChecked(false);
    Child<QCheckBox>(dialog, "checkBox")->setChecked(true);
    QVERIFY(!Child<QPushButton>(dialog, "m_PreviewBtn")->isEnabled());
    QVERIFY(!Child<QPushButton>(dialog, "m_PrintBtn")->isEnabled());
    QVERIFY(!Child<QLabel>(dialog, "m_SFExpress_Info")->isHidden());
    // Without a start number the limit no longer applies, so both buttons come back and the hint
    // disappears.
    Child<QCheckBox>(dialog, "checkBox")->setChecked(false);
    QVERIFY(Child<QPushButton>(dialog, "m_PreviewBtn")->isEnabled());
    QVERIFY(Child<QPushButton>(dialog, "m_PrintBtn")->isEnabled());
    QVERIFY(Child<QLabel>(dialog, "m_SFExpress_Info")->isHidden());
}

void tst_ExpressPrintDialog::printConditionsInOrder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("printer") << "printer" << "     提示：请您先选择打印机！   ";
    QTest::newRow("sender") << "sender" << "     提示：请先设置发件人信息！   ";
    QTest::newRow("template.ini") << "template" << "     提示：请先设置快递模板！   ";
    QTest::newRow("paper no printer takes")
        << "paper"
        << QStringLiteral("模板%1的纸张5000*5000毫米超出打印机可用的范围！").arg(WaybillTemplateFixture::DemoName());
}

void tst_ExpressPrintDialog::printConditionsInOrder()
{
    QFETCH(QString, fault);
    QFETCH(QString, text);
    // Faults are piled up to test their order: the printer row lacks the printer, the sender and
    // template.ini, the sender row the last two, the template row just the last. The box must name
    // the first fault in that sequence.
    if (fault == "printer")
        Zentrova::utils::IniSetting(TradeIni()).SetValue("express", "printer", QString());
    if (fault == "printer" || fault == "sender")
        QVERIFY(QFile::remove(GetSenderInfoIniPath(CurrentUid())));
    ExpressPrintDialog dialog;
    Open(dialog, 1, kDemo, 2);
    const QString folder = TemplatesDir() + WaybillTemplateFixture::DemoName();
    // The template is spoiled after Open, so it was still listed and chosen when the dialog was
    // filled; the check made at printing has to notice the change.
    if (fault == "paper")
        QVERIFY(WaybillTemplateFixture::Write(folder, WaybillTemplateFixture::DemoGroups(), QSizeF(5000, 5000), kDemo));
    else
        QVERIFY(QFile::remove(folder + "/template.ini"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    const QString seen = Print(dialog, answers);
    QVERIFY2(seen.contains(text), qPrintable(seen));
    // One box only: checking stops at the first condition that fails, however many faults remain.
    QCOMPARE(answers.Seen().size(), 1);
}

void tst_ExpressPrintDialog::sortingCentreMissingAsksToAddIt()
{
    // With this user the dialog insists on sorting centre addresses; with the default one from
    // init, the other tests print without them.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 2);
    ExpressPrintDialog dialog;
    Open(dialog, 2, kDemo, 2);
    bool editorShown = false;
    // Notes whether the dialog that opened contains the sorting centre editor, then rejects it so
    // that the blocked call can go on.
    const auto closeEditor = [&editorShown](QDialog *shown) {
        editorShown = shown->findChild<SortingCenterInfoEditor *>() != nullptr;
        shown->reject();
        return true;
    };
    ModalAnswers answers;
    // Answers are used in the order they were queued: first the hint box, then the editor that
    // opens after it.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(closeEditor);
    QVERIFY(Print(dialog, answers).contains("  提示：请先设置分拣中心地址信息！   "));
    QVERIFY(editorShown);
    // Files an address for Beijing alone. The second of the two rows goes to Shanghai, so the
    // dialog now asks about that one city instead of reporting that nothing is set.
    QVERIFY(WriteSortingCenterInfo(GetSortingCenterIniPath(CurrentUid()), {{"北京", "北京分拣中心", "甲", "1"}}));
    // Reset, or the editor seen in the first round would satisfy the check of the second.
    editorShown = false;
    ModalAnswers question;
    question.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(closeEditor);
    const QString seen = Print(dialog, question);
    QVERIFY2(seen.contains("分拣中心地址中没有配送中心上海地址，是否补充设置该地址信息？"), qPrintable(seen));
    QVERIFY(editorShown);
}

// A template without its folder is refused before: the check of template.ini comes first.
void tst_ExpressPrintDialog::startWaybillRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "提示：请填写开始运单号或去掉开始运单号的勾选！";
    // A number the template does not accept gets a message of its own, different from the one for
    // an empty field.
    QTest::newRow("refused") << "XYZ1" << "运单号无效，请检查输入或更新快递模板。";
}

void tst_ExpressPrintDialog::startWaybillRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    ExpressPrintDialog dialog;
    // The start number box is left alone here: with state 0 it is already ticked, and that is why
    // an empty field is refused.
    Open(dialog, 1, kDemo, 0);
    Child<QLineEdit>(dialog, "m_WaybillEdit")->setText(typed);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    const QString seen = Print(dialog, answers);
    QVERIFY2(seen.contains(text), qPrintable(seen));
    // A refusal must leave the button usable, so that the merchant can correct the number and
    // print again.
    QVERIFY(Child<QPushButton>(dialog, "m_PrintBtn")->isEnabled());
}

void tst_ExpressPrintDialog::mismatchedMergeTicksTheStartNumber_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("secondWaybill");
    QTest::addColumn<bool>("shown");
    // The first order has W1 and the second W2, yet merged they share one waybill, so the dialog
    // shows its hint and ticks the box for a new start number.
    QTest::newRow("another number") << 2 << "W2" << true;
    QTest::newRow("another number, buyer has received") << 7 << "W2" << false;
    // Two empty numbers agree with each other, so there is no conflict to report.
    QTest::newRow("all numbers empty") << 2 << "" << false;
}

void tst_ExpressPrintDialog::mismatchedMergeTicksTheStartNumber()
{
    QFETCH(int, state);
    QFETCH(QString, secondWaybill);
    QFETCH(bool, shown);
    QList<ORDER_LIST_STRUCT> rows = Rows(2);
    // The same receiver on both rows makes the dialog merge them, as the label with 2 of 2
    // confirms.
    for (ORDER_LIST_STRUCT &row : rows)
        row.fullname = QStringLiteral("王五");
    rows[0].awb_no = secondWaybill.isEmpty() ? QString() : QStringLiteral("W1");
    rows[1].awb_no = secondWaybill;
    ExpressPrintDialog dialog;
    // Called directly instead of through Open, because names and numbers had to be changed before
    // the dialog saw the rows.
    dialog.SetOrders(rows, kDemo, qint16(state), false);
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(), QString("您选择了2个订单，合并了2个订单"));
    QCOMPARE(!Child<QLabel>(dialog, "m_AwbLabelInfo")->isHidden(), shown);
    QCOMPARE(Child<QCheckBox>(dialog, "checkBox")->isChecked(), shown);
}

void tst_ExpressPrintDialog::runCompletesAndStaysDisabled()
{
    ExpressPrintDialog dialog;
    Open(dialog, 3, kDemo, 0);
    // With merging off, each of the three orders gets its own number and its own page.
    Child<QCheckBox>(dialog, "m_MergeCheckBox")->setChecked(false);
    Child<QLineEdit>(dialog, "m_WaybillEdit")->setText("DEMO000100");
    QSignalSpy waybills(&dialog, &ExpressPrintDialog::UpdateWaybillSignals);
    QSignalSpy printed(&dialog, &ExpressPrintDialog::UpdateAwbPrintState);
    ModalAnswers answers;
    QVERIFY(Print(dialog, answers).isEmpty());
    QCOMPARE(waybills.size(), 3);
    // Numbers count up from the typed one: DEMO000100, 101 and 102, so the third signal carries
    // DEMO000102 in its third argument.
    QCOMPARE(waybills.at(2).at(2).toString(), QString("DEMO000102"));
    QCOMPARE(printed.size(), 3);
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(),
             QString("打印完成，共<font color = red>3</font>个订单，打印了<font color = red>3</font>个订单"));
    QCOMPARE(Child<QPushButton>(dialog, "m_CancelBtn")->text(), QString("关闭"));
    // A finished run cannot be repeated from the same dialog: the print and setup buttons stay
    // disabled and the cancel button now reads as close.
    for (const char *name : {"m_PrintBtn", "m_PreviewBtn", "m_SelectPrintBtn", "m_SetTemplateBtn", "m_SenderBtn"})
        QVERIFY2(!Child<QPushButton>(dialog, name)->isEnabled(), name);
    QVERIFY(!Child<QComboBox>(dialog, "m_SelectExpressCombox")->isEnabled());
    // The template just used is remembered under the key from which a later dialog preselects its
    // entry.
    QCOMPARE(Zentrova::utils::IniSetting(TradeIni()).GetValue("express", "expressname").toString(),
             WaybillTemplateFixture::DemoName());
    // The statistics may arrive after the click has returned, so this check polls while the others
    // compare at once.
    QTRY_VERIFY(m_env.StatisticsSent().contains(207004));
    // Three unmerged orders have to give three pages in the first file of the PDF folder.
    QCOMPARE(PdfPages::Count(PrintTarget::PdfFolder() + QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).value(0)), 3);
}

void tst_ExpressPrintDialog::cancelAfterTheSecondOfFive()
{
    ExpressPrintDialog dialog;
    Open(dialog, 5, kDemo, 0);
    Child<QCheckBox>(dialog, "m_MergeCheckBox")->setChecked(false);
    Child<QCheckBox>(dialog, "checkBox")->setChecked(false);
    // Connected before the lambda below. Slots run in the order of connection, so the count
    // already includes the current order when the lambda reads it.
    QSignalSpy printed(&dialog, &ExpressPrintDialog::UpdateAwbPrintState);
    connect(&dialog, &ExpressPrintDialog::UpdateAwbPrintState, &dialog, [&] {
        // Cancels from within the second order's signal. The run has to stop before the third,
        // which gives 2 printed out of 5.
        if (printed.size() == 2)
            Child<QPushButton>(dialog, "m_CancelBtn")->click();
    });
    ModalAnswers answers;
    Print(dialog, answers);
    QCOMPARE(printed.size(), 2);
    QCOMPARE(Child<QProgressBar>(dialog, "m_ProgressBar")->format(), QString("打印取消"));
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(),
             QString("打印被取消，共<font color = red>5</font>个订单，打印了<font color = red>2</font>个订单"));
    QVERIFY(Child<QPushButton>(dialog, "m_CancelBtn")->isEnabled());
}

void tst_ExpressPrintDialog::refusedUpdateShowsTheBoxAndStops()
{
    ExpressPrintDialog dialog;
    Open(dialog, 3, kDemo, 2);
    Child<QCheckBox>(dialog, "m_MergeCheckBox")->setChecked(false);
    // In state 2 the box does not start out ticked, so the typed number would not be used without
    // this.
    Child<QCheckBox>(dialog, "checkBox")->setChecked(true);
    Child<QLineEdit>(dialog, "m_WaybillEdit")->setText("DEMO000100");
    // Refuses the second of three orders, so there is one success before the failure and one order
    // after it that must be left alone.
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400001", QStringLiteral("运单号已被使用"));
    QSignalSpy printed(&dialog, &ExpressPrintDialog::UpdateAwbPrintState);
    QSignalSpy errors(&dialog, &ExpressPrintDialog::UpdateErrorMessageSignals);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    const QString seen = Print(dialog, answers);
    QVERIFY2(seen.contains(QString("订单%1 运单号更新失败，请稍后重新修改运单号！").arg(kFirst + 1)), qPrintable(seen));
    QCOMPARE(printed.size(), 1);
    // Two update calls are the accepted first order and the refused second; a third would mean
    // that the run had carried on.
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), 2);
    // Told as the failure it is, with the marketplace's reason on the order.
    QVERIFY(Child<QProgressBar>(dialog, "m_ProgressBar")->format() != QString("打印完成%p%"));
    QCOMPARE(Child<QLabel>(dialog, "m_Infolabel")->text(),
             QString("<font color = red>存在打印失败的快递单，关闭当前界面后，请查看失败订单信息。</font>"));
    // The dialog reports the failure for the order concerned, as a pair of order id and message,
    // so that the list can show the reason later.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).toLongLong(), kFirst + 1);
    QVERIFY2(errors.first().at(1).toString().contains(QStringLiteral("运单号已被使用")),
             qPrintable(errors.first().at(1).toString()));
}

void tst_ExpressPrintDialog::closeDuringTheRunAsksFirst()
{
    BaseDialog<ExpressPrintDialog> frame;
    // The content belongs to the frame; it is the frame that the user closes and whose closing
    // must wait for the dialog's consent.
    ExpressPrintDialog &dialog = *frame.Content();
    Open(dialog, 4, kDemo, 0);
    Child<QCheckBox>(dialog, "m_MergeCheckBox")->setChecked(false);
    Child<QCheckBox>(dialog, "checkBox")->setChecked(false);
    frame.show();
    QSignalSpy printed(&dialog, &ExpressPrintDialog::UpdateAwbPrintState);
    ModalAnswers answers;
    // The first attempt to close is answered No and the run goes on; the second is answered Yes
    // and ends it.
    answers.Then(ModalAnswers::Click(QMessageBox::No)).Then(ModalAnswers::Click(QMessageBox::Yes));
    connect(&dialog, &ExpressPrintDialog::UpdateAwbPrintState, &dialog, [&] {
        // The spy was connected first, so the count is 1 and then 2 at the two attempts. Stopping
        // after the second one leaves exactly two orders printed.
        if (printed.size() <= 2)
            frame.close();
    });
    QElapsedTimer clock;
    clock.start();
    Print(dialog, answers);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains("警告：正在打印快递单，是否结束操作并退出?"), qPrintable(answers.Seen().first()));
    QCOMPARE(printed.size(), 2);
    // The frame was shown before the run, so being invisible now means that the confirmed close
    // went through.
    QVERIFY(!frame.isVisible());
}

void tst_ExpressPrintDialog::emptyCustomerCode_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printed");
    QTest::newRow("yes: the sender editor") << int(QMessageBox::Yes) << false;
    QTest::newRow("no: printed without it") << int(QMessageBox::No) << true;
}

void tst_ExpressPrintDialog::emptyCustomerCode()
{
    QFETCH(int, answer);
    QFETCH(bool, printed);
    // Starts from the sender written by init and empties just the code, so no other sender check
    // can be the one that stops the printing.
    SENDER_INFO sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    sender.CustomerCode.clear();
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
    QList<ORDER_LIST_STRUCT> rows = Rows(1, kPlatform);
    // The row brings its own waybill number, as the field for typing one is locked for the
    // platform's express.
    rows[0].awb_no = QStringLiteral("LG0000000009");
    ExpressPrintDialog dialog;
    dialog.SetOrders(rows, kPlatform, 0, false);
    Select(dialog, WaybillTemplateFixture::PlatformName());
    bool editorShown = false;
    ModalAnswers answers;
    // The second answer is meant for the sender editor, which opens only after Yes. After No it
    // stays unused, so the test does not check for pending answers.
    answers.Then(ModalAnswers::Click(answer)).Then([&editorShown](QDialog *shown) {
        editorShown = shown->findChild<SenderInfo *>() != nullptr;
        shown->reject();
        return true;
    });
    QSignalSpy spy(&dialog, &ExpressPrintDialog::UpdateAwbPrintState);
    const QString seen = Print(dialog, answers);
    QVERIFY2(seen.contains("商家编号输入不正确"), qPrintable(seen));
    // Exactly one of the two must happen: either the editor opens and nothing is printed, or the
    // waybill is printed without the code.
    QCOMPARE(editorShown, !printed);
    QCOMPARE(spy.size(), printed ? 1 : 0);
}

QTEST_MAIN(tst_ExpressPrintDialog)
#include "tst_ExpressPrintDialog.moc"
