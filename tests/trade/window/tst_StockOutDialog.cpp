/*
 * Exercises the whole shipping dialog, from the choice of company to the stored order state, over
 * a fake service and a real database. A test stores its orders, opens the dialog on matching rows,
 * chooses a company and clicks the ship button; the run is over when that click returns, so
 * results are checked directly. The dialog handles events while it runs, which is what lets a
 * cancel in. Templates, sender data and the remembered company belong to the user id, so each test
 * gets a fresh one.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/StockOutDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeApiReply.h"
#include "support/ModalAnswers.h"
#include "trade/LogisticsTable.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FakeShippingService;
using Zentrova::test::LogisticsCompany;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::UseLogisticsCompanies;
using namespace Zentrova::trade;

namespace {

// Row i has the id kFirst + i, the same ids that StoreWaitingOrders is given, so the rows and the
// stored orders belong together.
const qint64 kFirst = 87000001;
const int kDemoId = 1001;
// Names the company in the list and also its template script, so the two must stay the same text.
const QString kDemo = QStringLiteral("演示快递");

// Rows of one receiver share a merge group; the others each have their own.
QList<ORDER_LIST_STRUCT> Rows(int count, int ofOneReceiver = 0)
{
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        // The first ofOneReceiver rows get the same name and mobile, and the address is the same
        // for all. Rows(4, 3) gives rows 0 to 2 one receiver and row 3 its own.
        const bool shared = i < ofOneReceiver;
        row.fullname = shared ? QStringLiteral("赵六") : QStringLiteral("收货人%1").arg(i);
        row.mobile = shared ? QStringLiteral("13900000001") : QStringLiteral("1390000010%1").arg(i);
        row.full_address = QStringLiteral("北京市朝阳区幸福路8号");
        rows << row;
    }
    return rows;
}

QString Waybill(const FakeShippingService::Shipment &shipment)
{
    return shipment.params.value(QStringLiteral("waybill")).toString();
}

} // namespace

// The out-storage dialog over the fake order service and a real order
// database: the companies' rules on its controls, the checks and questions
// before a start, a merged run, a run cancelled midway, and the overseas
// shop's texts.
class tst_StockOutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cashOnDeliveryListsItsCompaniesAndForbidsMerging();
    void ordersWithNumbersShipUnderTheirOwnWithoutChecks();
    void sfExpressShipsOneShipmentUnlessMerged();
    void factoryShippingClearsTheNumber();
    void agreementCompanyWithoutTemplateOffersTheDownload();
    void failedLogisticsUpdateKeepsTheList();
    void platformExpressAsksForTheSender_data();
    void platformExpressAsksForTheSender();
    void insuredBoxDeclaresTheValue_data();
    void insuredBoxDeclaresTheValue();
    void mergedRunSharesOneNumberPerReceiver();
    void shippedBeforeIsStoredAsSuch();
    void cancelDuringTheThirdOfFive();
    void overseasShopSaysFahuo();

private:
    QPushButton *Button(const char *name) const;
    // Open must have been called first. The result is null when no child has that name and type,
    // so the names must follow the dialog's object names.
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    QStringList Listed() const;
    void Open(QList<ORDER_LIST_STRUCT> rows, bool cod = false, bool hasWaybill = false);
    void Choose(const QString &company);
    QString TradeIni() const;
    bool WriteDemoTemplate() const;
    bool WriteSender(const QString &codeZip, const QString &customerCode) const;

    TradeRequestEnv m_env;
    QScopedPointer<StockOutDialog> m_dialog;
    // The user id found by init, put back by cleanup.
    QString m_uid;
    // Counts up with each call of init, which Qt Test also makes for each data row, so two rows of
    // one test do not share files: shipper1, shipper2 and so on.
    int m_users = 0;
};

void tst_StockOutDialog::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_StockOutDialog::init()
{
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
    // Templates, sender and trade.ini are the signed-in user's.
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    // Read after SetUser and before the id is replaced, so that cleanup restores the id that the
    // environment itself works with.
    m_uid = user->GetUid();
    user->SetUid(QStringLiteral("shipper%1").arg(++m_users));
    // The last flag puts a company in the cash-on-delivery list, here the first and the fourth.
    // The ids matter as well: 2087 asks for the sender, 467 ships a single shipment and 1274 takes
    // no typed number, so an id must stay with the name the tests choose.
    UseLogisticsCompanies({LogisticsCompany(kDemoId, kDemo, true, true),
                           LogisticsCompany(2087, QStringLiteral("岚港快递"), true, false),
                           LogisticsCompany(467, QStringLiteral("速达快运"), false, false),
                           LogisticsCompany(1274, QStringLiteral("货到付款速递"), false, true),
                           LogisticsCompany(3002, QStringLiteral("顺丰速运"), false, false),
                           LogisticsCompany(3005, QStringLiteral("无模板快递"), true, false)});
}

void tst_StockOutDialog::cleanup()
{
    // The dialog goes first, so that anything it still does on closing happens under the test's
    // own user id.
    m_dialog.reset();
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(m_uid);
}

QPushButton *tst_StockOutDialog::Button(const char *name) const
{
    return Child<QPushButton>(name);
}

QStringList tst_StockOutDialog::Listed() const
{
    QStringList names;
    auto *combo = Child<QComboBox>("m_ExpressComboBox");
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// Takes the rows by value, so SetOrders works on a copy and the test's list is left as it was. A
// dialog from an earlier call is deleted.
void tst_StockOutDialog::Open(QList<ORDER_LIST_STRUCT> rows, bool cod, bool hasWaybill)
{
    m_dialog.reset(new StockOutDialog);
    m_dialog->SetOrders(rows, cod, hasWaybill);
}

void tst_StockOutDialog::Choose(const QString &company)
{
    auto *combo = Child<QComboBox>("m_ExpressComboBox");
    // An unlisted name gives -1, which leaves the combo box with no company chosen. Changing the
    // index makes the dialog apply that company's rules before the call returns.
    combo->setCurrentIndex(combo->findText(company));
}

// Depends on the current user id, so it points to the test's own file only between init and
// cleanup.
QString tst_StockOutDialog::TradeIni() const
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

bool tst_StockOutDialog::WriteDemoTemplate() const
{
    // The script goes into the current user's folder under the company's name, so this must be
    // called after init has set the id.
    return AwbTemplateEnv::WriteScript(Zentrova::network::config::GetUserTemplatesDir(CurrentUid()), kDemo,
                                       AwbTemplateEnv::DemoScript);
}

bool tst_StockOutDialog::WriteSender(const QString &codeZip, const QString &customerCode) const
{
    Zentrova::utils::IniSetting ini(GetSenderInfoIniPath(CurrentUid()));
    const QStringList keys{"Name", "TelPhone", "Province", "City", "CityArea", "Town", "Address"};
    // Each field gets its own key as filler, for example Name becomes "Name值". That leaves the
    // post code and customer code as the two values a test can have missing.
    for (const QString &key : keys)
        ini.SetValue(QStringLiteral("SenderInfo"), key, key + QStringLiteral("值"));
    ini.SetValue(QStringLiteral("SenderInfo"), QStringLiteral("CodeZip"), codeZip);
    ini.SetValue(QStringLiteral("SenderInfo"), QStringLiteral("CustomerCode"), customerCode);
    // Written out before the dialog is opened, since the dialog reads the sender from the file.
    return ini.Sync();
}

void tst_StockOutDialog::cashOnDeliveryListsItsCompaniesAndForbidsMerging()
{
    // Both rows have one receiver and could be merged otherwise, so it is the cash-on-delivery
    // flag that switches merging off.
    Open(Rows(2, 2), true);
    QCOMPARE(Listed(), (QStringList{kDemo, QStringLiteral("货到付款速递")}));
    QVERIFY(!Child<QCheckBox>("m_MergeOrder")->isChecked());
    QVERIFY(!Child<QCheckBox>("m_MergeOrder")->isEnabled());
    // The dialog is not shown in these tests, so isVisible would be false for all its children;
    // isHidden tells whether the dialog itself hid the label.
    QVERIFY(!Child<QLabel>("m_SFLabelInfo")->isHidden());
    QCOMPARE(Child<QLabel>("m_SFLabelInfo")->text(), QStringLiteral("提醒：货到付款订单不能进行合并"));
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(), QStringLiteral("您选择了2个订单"));
}

// Each row ships with its own company and number; nothing is asked or kept.
void tst_StockOutDialog::ordersWithNumbersShipUnderTheirOwnWithoutChecks()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    // One receiver for both, to show that orders which already have numbers are not merged.
    QList<ORDER_LIST_STRUCT> rows = Rows(2, 2);
    rows[0].logisticsid = 467;
    rows[0].awb_no = QStringLiteral("SF001");
    rows[1].logisticsid = kDemoId;
    rows[1].awb_no = QStringLiteral("DEMO000500");
    // The last argument says that the rows bring their own numbers. The dialog then hides the
    // company and merge controls, and each order ships with the company and number of its row.
    Open(rows, false, true);
    QVERIFY(Child<QWidget>("groupBox")->isHidden());
    QVERIFY(Child<QWidget>("m_MergeOrder")->isHidden());
    QVERIFY(Child<QWidget>("label_7")->isHidden());
    ModalAnswers answers;
    // Left in the queue so that an unexpected question cannot block the run; the empty Seen list
    // shows that none came.
    answers.Then(ModalAnswers::Dismiss());

    Button("m_OutStockBtn")->click();

    QCOMPARE(answers.Seen(), QStringList());
    const auto shipments = m_env.Orders().Shipping().Shipments();
    QCOMPARE(shipments.size(), 2);
    QCOMPARE(Waybill(shipments.at(0)), QStringLiteral("SF001"));
    QCOMPARE(shipments.at(0).params.value(QStringLiteral("logistics_id")).toString(), QStringLiteral("467"));
    QCOMPARE(Waybill(shipments.at(1)), QStringLiteral("DEMO000500"));
    // The company is not remembered, because none was chosen in the dialog.
    QVERIFY(Zentrova::utils::IniSetting(TradeIni()).GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")).isEmpty());
    QVERIFY(!Child<QLabel>("m_Infolabel")->text().contains(QStringLiteral("合并")));
}

void tst_StockOutDialog::sfExpressShipsOneShipmentUnlessMerged()
{
    Open(Rows(3, 3));
    // Unmerged, the three orders are three shipments and the company takes one, so the ship button
    // is off. Merging makes them a single shipment, and the button comes back without the company
    // being chosen again.
    Child<QCheckBox>("m_MergeOrder")->setChecked(false);
    Choose(QStringLiteral("速达快运"));
    QCOMPARE(Child<QLabel>("m_SFLabelInfo")->text(), QStringLiteral("顺丰快递只支持单个订单出库"));
    QVERIFY(!Child<QLabel>("m_SFLabelInfo")->isHidden());
    QVERIFY(!Button("m_OutStockBtn")->isEnabled());

    Child<QCheckBox>("m_MergeOrder")->setChecked(true);

    QVERIFY(Button("m_OutStockBtn")->isEnabled());
    QVERIFY(Child<QLabel>("m_SFLabelInfo")->isHidden());
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(), QStringLiteral("您选择了3个订单，其中将合并3个订单"));
}

void tst_StockOutDialog::factoryShippingClearsTheNumber()
{
    Open(Rows(2));
    // Typed before the company is chosen, so that there is a number for the choice to clear.
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("ABC123"));
    Choose(QStringLiteral("货到付款速递"));
    QVERIFY(Child<QLineEdit>("m_AwbNoEdit")->text().isEmpty());
    QVERIFY(!Child<QLineEdit>("m_AwbNoEdit")->isEnabled());
}

void tst_StockOutDialog::agreementCompanyWithoutTemplateOffersTheDownload()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 1));
    Open(Rows(1));
    Choose(QStringLiteral("无模板快递"));
    // A number is given so that the template is the one thing missing at the start.
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("NT0001"));
    bool browserShown = false;
    ModalAnswers answers;
    // Yes to the question opens the template browser as a second modal dialog. The callback notes
    // whether it is the right one and closes it with nothing downloaded.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then([&browserShown](QDialog *dialog) {
        browserShown = dialog->findChild<QWidget *>(QStringLiteral("TemplateBrowserDlg")) != nullptr;
        dialog->reject();
        return true;
    });

    Button("m_OutStockBtn")->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(QStringLiteral("用户目录下没有该物流公司模板，是否下载模板？")));
    QVERIFY(browserShown);
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    // Without a template the run does not start, and the button stays on so that the user can try
    // again.
    QVERIFY(Button("m_OutStockBtn")->isEnabled());
}

void tst_StockOutDialog::failedLogisticsUpdateKeepsTheList()
{
    Open(Rows(1));
    const QStringList before = Listed();
    // Armed after the first list has been read, so it is the click on the update button that meets
    // the failure.
    m_env.Orders().Failures().Fail(FakeOrderService::MerchantCompaniesMethod, "19", QStringLiteral("服务繁忙"));

    Button("m_UpdateLogisticsBtn")->click();

    // Off right after the click, as the request is still under way. It comes on again when the
    // answer has been handled, so waiting for that makes the list comparison below meaningful.
    QVERIFY(!Button("m_UpdateLogisticsBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(Button("m_UpdateLogisticsBtn")->isEnabled(), 10000);
    QCOMPARE(Listed(), before);
}

// Each row lacks one value. Without a post code the dialog asks for the sender to be set; with a
// post code but no customer code it warns about the customer code.
void tst_StockOutDialog::platformExpressAsksForTheSender_data()
{
    QTest::addColumn<QString>("codeZip");
    QTest::addColumn<QString>("customerCode");
    QTest::addColumn<QString>("question");
    QTest::newRow("no post code") << QString() << "LG-1" << "提示：使用岚港快递出库时请先设置发件人信息。现在就去设置？";
    QTest::newRow("no customer code") << "100000" << QString() << "提示：商家编号输入不正确，会导致打印失败";
}

// Yes opens the sender editor; the run does not start either way.
void tst_StockOutDialog::platformExpressAsksForTheSender()
{
    QFETCH(QString, codeZip);
    QFETCH(QString, customerCode);
    QFETCH(QString, question);
    // Must come before Open, and after init has chosen the user whose sender file this is.
    QVERIFY(WriteSender(codeZip, customerCode));
    Open(Rows(1));
    Choose(QStringLiteral("岚港快递"));
    // No number is typed for this company, and orders cannot be merged, so the value box is the
    // one option left to the user.
    QVERIFY(!Child<QLineEdit>("m_AwbNoEdit")->isEnabled());
    QVERIFY(!Child<QCheckBox>("m_MergeOrder")->isEnabled());
    QVERIFY(Child<QCheckBox>("m_pGuaranteeValueCBox")->isEnabled());
    QCOMPARE(Child<QLabel>("m_SFLabelInfo")->text(), QStringLiteral("提醒：岚港快递不能进行合并"));
    bool editorShown = false;
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then([&editorShown](QDialog *dialog) {
        editorShown = dialog->findChild<QWidget *>(QStringLiteral("SenderInfoClass")) != nullptr;
        dialog->reject();
        return true;
    });

    Button("m_OutStockBtn")->click();

    QCOMPARE(answers.Pending(), 0);
    // The question is printed on failure, so that a wrong check being met first can be seen from
    // the log.
    QVERIFY2(answers.Seen().first().contains(question), qPrintable(answers.Seen().first()));
    QVERIFY(editorShown);
    // No waybill numbers were asked for, so the start was stopped before anything was used up at
    // the service.
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod).isEmpty());
}

void tst_StockOutDialog::insuredBoxDeclaresTheValue_data()
{
    QTest::addColumn<bool>("insured");
    QTest::addColumn<QString>("declared");
    QTest::newRow("checked") << true << "1";
    QTest::newRow("unchecked") << false << "0";
}

// No insured limits apply, so the box alone decides.
void tst_StockOutDialog::insuredBoxDeclaresTheValue()
{
    QFETCH(bool, insured);
    // A complete sender with the customer code the fake service knows, so no question holds up the
    // start.
    QVERIFY(WriteSender(QStringLiteral("100000"), Zentrova::test::FakeLogisticsService::ContractCode));
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 1));
    Open(Rows(1));
    Choose(QStringLiteral("岚港快递"));
    Child<QCheckBox>("m_pGuaranteeValueCBox")->setChecked(insured);

    Button("m_OutStockBtn")->click();

    // Parcels are kept under the order id as text. An unknown id gives an empty object, whose
    // empty text matches neither "1" nor "0".
    const QJsonObject parcel = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst));
    QTEST(parcel.value(QStringLiteral("guaranteeValue")).toString(), "declared");
    // 8 is the stored state of an order that this dialog has shipped.
    QCOMPARE(m_env.StoredState(kFirst), 8);
}

// Three of one receiver and one other: two groups, the three under the
// typed number, the fourth under the script's next; the company is kept.
void tst_StockOutDialog::mergedRunSharesOneNumberPerReceiver()
{
    // The script has two uses here: the start does not stop to offer a download, and it supplies
    // the number for the second group.
    QVERIFY(WriteDemoTemplate());
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 4));
    Open(Rows(4, 3));
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(), QStringLiteral("您选择了4个订单，其中将合并3个订单"));
    Choose(kDemo);
    // The typed number serves the first group, all three orders of it. The script is asked once,
    // for the second group, and gives DEMO000101.
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("DEMO000100"));
    QSignalSpy finished(m_dialog.data(), &StockOutDialog::OneOrderStockoutFinishedSignals);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Dismiss());

    Button("m_OutStockBtn")->click();

    QVERIFY2(answers.Seen().isEmpty(), qPrintable(answers.Seen().join('|')));
    QStringList waybills;
    for (const auto &shipment : m_env.Orders().Shipping().Shipments())
        waybills << Waybill(shipment);
    QCOMPARE(waybills, (QStringList{"DEMO000100", "DEMO000100", "DEMO000100", "DEMO000101"}));
    // One signal for each order and not for each group: 4 signals for 2 groups. The closing text
    // counts orders in the same way, 4 shipped of which 3 were merged.
    QCOMPARE(finished.count(), 4);
    QCOMPARE(m_env.StoredState(kFirst + 3), 8);
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QStringLiteral("出库完成，共<font color = red>4</font>个订单，成功<font color = red>4</font>个订单，"
                            "失败<font color = red>0</font>个订单，其中合并<font color=red>3</font>个订单"));
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("出库完成%p%"));
    QCOMPARE(Button("m_CancelBtn")->text(), QStringLiteral("关闭"));
    QVERIFY(!Button("m_OutStockBtn")->isEnabled());
    // The company of a finished run is remembered in the user's trade.ini.
    QCOMPARE(Zentrova::utils::IniSetting(TradeIni()).GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")),
             QString::number(kDemoId));
}

// The marketplace answers 10400001 for an order that has left the warehouse.
void tst_StockOutDialog::shippedBeforeIsStoredAsSuch()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 1));
    // Moves the order on at the service after it was stored as waiting, so the database and the
    // marketplace disagree when the run starts.
    m_env.Orders().FindOrder(kFirst)->state = QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM");
    Open(Rows(1));
    Choose(QStringLiteral("顺丰速运"));
    Child<QLineEdit>("m_AwbNoEdit")->setText(QStringLiteral("SF100"));
    QSignalSpy finished(m_dialog.data(), &StockOutDialog::OneOrderStockoutFinishedSignals);

    Button("m_OutStockBtn")->click();

    QCOMPARE(finished.count(), 1);
    // Result 2 stands apart from the 1 of a normal shipment. The order is also stored with state 2
    // and not 8.
    QCOMPARE(finished.first().at(1).toInt(), 2);
    QCOMPARE(finished.first().at(2).toString(), QStringLiteral("订单已出库"));
    QCOMPARE(m_env.StoredState(kFirst), 2);
}

// The third order's answer is held a moment; cancel comes while it waits.
void tst_StockOutDialog::cancelDuringTheThirdOfFive()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 5));
    // The delay keeps the third order open long enough for the cancel to arrive before its answer.
    m_env.Orders().Shipping().AnswerOrder(
        kFirst + 2, FakeApiReply::Json(R"({"order_qsa_outstorage_response":{"modified":"2026-12-15 10:00:00"}})")
                        .Delay(300));
    Open(Rows(5));
    Child<QCheckBox>("m_MergeOrder")->setChecked(false);
    // This company takes no typed number, so the run can start with the number field empty.
    Choose(QStringLiteral("货到付款速递"));
    QObject here;
    connect(&m_env.Gateway(), &Zentrova::test::FakeApiServer::CallReceived, &here,
            [this](const Zentrova::test::FakeApiCall &call) {
                // The call is picked by its order id, so earlier and later orders do not set off a
                // cancel.
                if (call.ParamJsonObject().value(QStringLiteral("order_id")).toString() == QString::number(kFirst + 2))
                    QTimer::singleShot(0, Button("m_CancelBtn"), &QPushButton::click);
            });

    Button("m_OutStockBtn")->click();

    // The order in progress is finished and counted, and the cancel takes effect before the next.
    // Of five orders three succeed and none fails; the remaining two are in neither count.
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 3);
    QCOMPARE(m_env.StoredState(kFirst + 2), 8);
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("出库取消"));
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QStringLiteral("出库被取消，共<font color = red>5</font>个订单，成功<font color = red>3</font>个订单，"
                            "失败<font color = red>0</font>个订单"));
    QCOMPARE(Button("m_CancelBtn")->text(), QStringLiteral("关闭"));
    QVERIFY(Button("m_CancelBtn")->isEnabled());
}

void tst_StockOutDialog::overseasShopSaysFahuo()
{
    // Set before Open, because the dialog takes its wording from the user type when it is set up.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 911);
    Open(Rows(2, 2));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("境内发货"));
    QCOMPARE(Button("m_OutStockBtn")->text(), QStringLiteral("发货"));
    QCOMPARE(Child<QCheckBox>("m_MergeOrder")->text(), QStringLiteral("合并发货"));
    QCOMPARE(Child<QLabel>("label_7")->text(), QStringLiteral("(当收货人姓名、地址及手机号完全相同时，进行合并发货)"));
    // QProgressBar puts in %v and %m itself, the current value and the maximum, so the text is
    // compared with the placeholders still in it.
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("第%v订单正在发货，共%m个订单"));
}

QTEST_MAIN(tst_StockOutDialog)
#include "tst_StockOutDialog.moc"
