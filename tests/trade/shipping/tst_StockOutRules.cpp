/*
 * Checks the decisions behind the out-storage dialog as plain values, with no widget involved. A
 * StockOutRules object is built from three settings that steer the company list, the controls and
 * the texts, while the input and sender checks are static and answer with a Verdict: go on, show a
 * message, ask a question with an action for yes, or just log. The tests feed both from five fixed
 * companies that differ in id, agreement and cash on delivery. Most texts are compared whole, so a
 * changed blank or punctuation mark fails.
 */
#include "TradePlugin/shipping/StockOutRules.h"
#include "support/AwbTemplateEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::AwbTemplateEnv;
using namespace Zentrova::trade;

namespace {

LOGISTICS_INFO Company(int id, const QString &name, bool agreement, bool cod = false)
{
    LOGISTICS_INFO company;
    company.logisticsId = id;
    company.logisticsName = name;
    company.agreeFlag = agreement;
    company.isCod = cod;
    return company;
}

// Some rules follow the id and others the two flags, so the ids of these companies matter as much
// as their names. Only this one and kFactory take cash on delivery; only this one and kExpress
// have an agreement.
const LOGISTICS_INFO kDemo = Company(1001, QStringLiteral("演示快递"), true, true);
const LOGISTICS_INFO kExpress = Company(2087, QStringLiteral("岚港快递"), true);
const LOGISTICS_INFO kSf = Company(467, QStringLiteral("速达快运"), false);
const LOGISTICS_INFO kFactory = Company(1274, QStringLiteral("货到付款速递"), false, true);
const LOGISTICS_INFO kOther = Company(3002, QStringLiteral("顺丰速运"), false);

// Stands in for the template lookup with a fixed answer and leaves the name it is given by
// reference unchanged.
StockOutRules::TemplateFinder Finds(bool found)
{
    return [found](QString &) { return found; };
}

} // namespace

// Lets the enum travel through a QVariant, which addColumn and QTEST need for the onYes column.
Q_DECLARE_METATYPE(StockOutRules::Verdict::Action)

// What the out-storage dialog decides, without its widgets: the companies,
// each company's rules for the controls, the checks before a start and the
// texts of the overseas shop and of the run's end.
class tst_StockOutRules : public QObject
{
    Q_OBJECT

private slots:
    void cashOnDeliveryListsOnlyItsCompaniesInIdOrder();
    void storedCompanyIsChosenElseTheFirst();
    void companyRules_data();
    void companyRules();
    void cashOnDeliveryForbidsMergingUnlessACompanyRuleSpeaks();
    void mergingStartsOffForThePlatformExpressAndCashOnDelivery();
    void checkInput_data();
    void checkInput();
    void agreementCompanyNumberIsCheckedByItsScript();
    void senderChecks_data();
    void senderChecks();
    void selectionAndEndTexts();
    void overseasShopSaysFahuo();
    void logisticsIdIsKeptInTradeIni();
};

void tst_StockOutRules::cashOnDeliveryListsOnlyItsCompaniesInIdOrder()
{
    // The entries are listed out of id order, while the result must run 467, 1001, 1274, 2087,
    // 3002.
    const StockOutRules::LogisticsMap map{{kOther.logisticsId, kOther},   {kDemo.logisticsId, kDemo},
                                          {kFactory.logisticsId, kFactory}, {kSf.logisticsId, kSf},
                                          {kExpress.logisticsId, kExpress}};
    QStringList all;
    for (const LOGISTICS_INFO &c : StockOutRules(0, false, false).Companies(map))
        all << c.logisticsName;
    QCOMPARE(all, (QStringList{"速达快运", "演示快递", "货到付款速递", "岚港快递", "顺丰速运"}));
    QStringList cod;
    // The second constructor argument turns on cash on delivery, which leaves only the companies
    // with isCod set, here 1001 and 1274, still in id order.
    for (const LOGISTICS_INFO &c : StockOutRules(0, true, false).Companies(map))
        cod << c.logisticsName;
    QCOMPARE(cod, (QStringList{"演示快递", "货到付款速递"}));
}

void tst_StockOutRules::storedCompanyIsChosenElseTheFirst()
{
    const QList<LOGISTICS_INFO> companies{kSf, kDemo, kExpress};
    QCOMPARE(StockOutRules::IndexOf(companies, 2087), 2);
    // An id that is not in the list falls back to the first company.
    QCOMPARE(StockOutRules::IndexOf(companies, 9999), 0);
    // An empty list also gives 0, so the index alone does not prove that an entry exists; a caller
    // has to check the list before using it.
    QCOMPARE(StockOutRules::IndexOf({}, 2087), 0);
}

void tst_StockOutRules::companyRules_data()
{
    QTest::addColumn<LOGISTICS_INFO>("company");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("insured");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("numberTemplate");

    const QString sf = QStringLiteral("顺丰快递只支持单个订单出库");
    const QString other = QStringLiteral("非协议物流只支持单个订单出库！");
    QTest::newRow("agreement") << kDemo << 3 << true << true << false << true << QString() << "演示快递";
    // Three steps without an agreement would stop the start under the general rule, yet this
    // company may start and has its number field disabled. Its own rule by id therefore comes
    // before the one for non-agreement companies.
    QTest::newRow("factory") << kFactory << 3 << false << true << false << true << QString() << QString();
    // Id 0 stands for no company: nothing is warned about and the start stays enabled, but a
    // number cannot be entered.
    QTest::newRow("no company") << Company(0, QString(), false) << 3 << false << true << false << true << QString()
                                << QString();
    // The company has no agreement either, but it gets its own warning instead of the general one,
    // so the id is looked at first. With one step, as in the next row, the same company may start.
    QTest::newRow("sf, three") << kSf << 3 << true << true << false << false << sf << QString();
    QTest::newRow("sf, one group") << kSf << 1 << true << true << false << true << QString() << QString();
    // Even with the agreement flag set, numberTemplate stays empty, so for this id the flag does
    // not bring in a script.
    QTest::newRow("sf with agreement has no script")
        << Company(467, QStringLiteral("顺丰"), true) << 1 << true << true << false << true << QString() << QString();
    // The only row with insurance enabled. The warning goes with a disabled merge but does not
    // block the start, unlike the warnings that limit a run to a single order.
    QTest::newRow("platform express") << kExpress << 3 << false << false << true << true
                                      << QStringLiteral("提醒：岚港快递不能进行合并") << "岚港快递";
    QTest::newRow("non-agreement, two") << kOther << 2 << true << true << false << false << other << QString();
    QTest::newRow("non-agreement, one") << kOther << 1 << true << true << false << true << QString() << QString();
}

void tst_StockOutRules::companyRules()
{
    QFETCH(LOGISTICS_INFO, company);
    QFETCH(int, steps);
    // Each QTEST below compares a field with the column of the current row that bears the quoted
    // name, so the names must match those in the _data slot.
    const StockOutRules::Controls controls = StockOutRules(0, false, false).ForCompany(company, steps);
    QTEST(controls.numberEnabled, "number");
    QTEST(controls.mergeEnabled, "merge");
    QTEST(controls.insuredEnabled, "insured");
    QTEST(controls.startEnabled, "start");
    QTEST(controls.warning, "warning");
    QTEST(controls.numberTemplate, "numberTemplate");
}

void tst_StockOutRules::cashOnDeliveryForbidsMergingUnlessACompanyRuleSpeaks()
{
    const StockOutRules cod(0, true, false);
    // This company has no warning of its own, so the cash-on-delivery text appears, and it does so
    // even for a single step.
    StockOutRules::Controls controls = cod.ForCompany(kDemo, 1);
    QVERIFY(!controls.mergeEnabled);
    QCOMPARE(controls.warning, QStringLiteral("提醒：货到付款订单不能进行合并"));
    // Without cash on delivery the same company with two steps keeps merging enabled, as the
    // "non-agreement, two" row shows. Here merging is off, while the company's own warning takes
    // the place of the cash-on-delivery text.
    controls = cod.ForCompany(kOther, 2);
    QVERIFY(!controls.mergeEnabled);
    QCOMPARE(controls.warning, QStringLiteral("非协议物流只支持单个订单出库！"));
}

void tst_StockOutRules::mergingStartsOffForThePlatformExpressAndCashOnDelivery()
{
    QVERIFY(StockOutRules(0, false, false).MergeAtStart(1001));
    // Company 2087 turns merging off by its id; in the next check cash on delivery does so for a
    // company that could otherwise merge.
    QVERIFY(!StockOutRules(0, false, false).MergeAtStart(2087));
    QVERIFY(!StockOutRules(0, true, false).MergeAtStart(1001));
}

void tst_StockOutRules::checkInput_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<LOGISTICS_INFO>("company");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("templateFound");
    QTest::addColumn<bool>("go");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("question");
    QTest::addColumn<StockOutRules::Verdict::Action>("onYes");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<QString>("log");

    const auto none = StockOutRules::Verdict::NoAction;
    // With no entries the user is told to update the companies. With entries but nothing chosen,
    // the next row refuses without any text, so the number of entries is looked at before the
    // choice.
    QTest::newRow("empty list") << 0 << false << kDemo << "DEMO000100" << true << false
                                << "提示：请选择物流公司，如果没有物流公司，请先更新物流！" << QString() << none << false
                                << QString();
    QTest::newRow("nothing chosen") << 2 << false << kDemo << "DEMO000100" << true << false << QString() << QString()
                                    << none << false << QString();
    // This company must go without a waybill number. An empty one passes, though no template is
    // found; a filled one is refused in the next row, where only the log says why and the user
    // sees no message.
    QTest::newRow("factory without number")
        << 2 << true << kFactory << QString() << false << true << QString() << QString() << none << false << QString();
    QTest::newRow("factory with number") << 2 << true << kFactory << "X1" << false << false << QString() << QString()
                                         << none << false << "物流ID：1274 ,厂家自送没有将运单号设置为空 ";
    // The only row that asks for the focus, since the user can mend this by typing a number.
    QTest::newRow("number missing") << 2 << true << kOther << QString() << false << false << "提示：请输入开始运单号！"
                                    << QString() << none << true << QString();
    // Without an agreement any number that is not empty will do, and the missing template does not
    // matter.
    QTest::newRow("non-agreement") << 2 << true << kOther << "ANY1" << false << true << QString() << QString() << none
                                   << false << QString();
    // A missing template leads to a question, not a message. The verdict is still not to go on;
    // onYes says what a yes should open.
    QTest::newRow("agreement without template")
        << 2 << true << kDemo << "DEMO000100" << false << false << QString()
        << "用户目录下没有该物流公司模板，是否下载模板？" << StockOutRules::Verdict::OpenTemplateBrowser << false
        << QString();
}

void tst_StockOutRules::checkInput()
{
    QFETCH(int, entries);
    QFETCH(bool, chosen);
    QFETCH(LOGISTICS_INFO, company);
    QFETCH(QString, number);
    QFETCH(bool, templateFound);
    // A null company pointer is valid input and means that nothing is chosen.
    const StockOutRules::Verdict verdict =
        StockOutRules::CheckInput(entries, chosen ? &company : nullptr, number, Finds(templateFound));
    QTEST(verdict.go, "go");
    QTEST(verdict.message, "message");
    QTEST(verdict.question, "question");
    QTEST(verdict.onYes, "onYes");
    QTEST(verdict.focusNumber, "focus");
    QTEST(verdict.log, "log");
}

// The template folder found for the company's name is the one whose script
// judges the number.
void tst_StockOutRules::agreementCompanyNumberIsCheckedByItsScript()
{
    AwbTemplateEnv env;
    QVERIFY(AwbTemplateEnv::WriteScript(env.UserTemplatesDir(), QStringLiteral("演示快递_2"), AwbTemplateEnv::DemoScript));
    QString asked;
    // Notes the name it is asked for and changes it in place to the folder name. This test writes
    // its script only under the name ending in _2, so CheckInput has to go on with the changed
    // name, not with the company's.
    const auto finder = [&asked](QString &name) {
        asked = name;
        name += QStringLiteral("_2");
        return true;
    };
    QVERIFY(StockOutRules::CheckInput(1, &kDemo, QStringLiteral("DEMO000100"), finder).go);
    QCOMPARE(asked, QStringLiteral("演示快递"));
    // Same company and same finder as above, so the refusal can come only from the number.
    const StockOutRules::Verdict refused = StockOutRules::CheckInput(1, &kDemo, QStringLiteral("DEMO12"), finder);
    QVERIFY(!refused.go);
    QCOMPARE(refused.message, QStringLiteral("运单号无效，请检查输入或更新快递模板。"));
    QVERIFY(refused.focusNumber);
}

void tst_StockOutRules::senderChecks_data()
{
    QTest::addColumn<QString>("codeZip");
    QTest::addColumn<QString>("customerCode");
    QTest::addColumn<QString>("question");

    QTest::newRow("complete") << "100000" << "LG-7" << QString();
    // A single blank counts as no postcode, so the value is trimmed before it is judged.
    QTest::newRow("no post code") << " " << "LG-7" << " 提示：使用岚港快递出库时请先设置发件人信息。现在就去设置？ ";
    QTest::newRow("no customer code")
        << "100000" << QString()
        << " 提示：商家编号输入不正确，会导致打印失败，商家编号应为岚港快递签约时分配的编号，请到发件人菜单下进行修改。"
           "现在就去设置？ ";
}

void tst_StockOutRules::senderChecks()
{
    QFETCH(QString, codeZip);
    QFETCH(QString, customerCode);
    QFETCH(QString, question);
    // Name, phone and address are always filled, which leaves the postcode and the customer code
    // as the only reasons for a refusal.
    SENDER_INFO sender;
    sender.Name = QStringLiteral("王五");
    sender.TelPhone = QStringLiteral("13800000000");
    sender.Address = QStringLiteral("长安街1号");
    sender.CodeZip = codeZip;
    sender.CustomerCode = customerCode;
    const StockOutRules::Verdict verdict = StockOutRules::CheckSender(sender);
    QCOMPARE(verdict.question, question);
    // Ties the three parts of the verdict together: an empty question means go with no action, and
    // a question means stop with the sender editor behind a yes.
    QCOMPARE(verdict.go, question.isEmpty());
    QCOMPARE(verdict.onYes, question.isEmpty() ? StockOutRules::Verdict::NoAction
                                               : StockOutRules::Verdict::OpenSenderEditor);
}

void tst_StockOutRules::selectionAndEndTexts()
{
    const StockOutRules rules(0, false, false);
    QCOMPARE(rules.Selection(4, true, 3), QStringLiteral("您选择了4个订单，其中将合并3个订单"));
    // The merge count is passed but ignored while merging is off.
    QCOMPARE(rules.Selection(4, false, 3), QStringLiteral("您选择了4个订单"));
    // The third constructor flag drops the merge part even though merging is on and a count is
    // given; EndText does the same at the end of this test.
    QCOMPARE(StockOutRules(0, false, true).Selection(4, true, 3), QStringLiteral("您选择了4个订单"));
    QCOMPARE(rules.EndFormat(true), QStringLiteral("出库取消"));
    // %p here, and %v and %m in the progress texts, are the placeholders of QProgressBar, so they
    // must stay in the string unfilled.
    QCOMPARE(rules.EndFormat(false), QStringLiteral("出库完成%p%"));
    // The numbers are total, succeeded, failed and merged. Of 5 orders 3 succeeded, yet the text
    // says 0 failed: the failed count is printed as passed, not worked out from the other two.
    QCOMPARE(rules.EndText(true, 5, 3, 0, 0, false),
             QStringLiteral("出库被取消，共<font color = red>5</font>个订单，成功<font color = red>3</font>个订单，"
                            "失败<font color = red>0</font>个订单"));
    // The last argument adds the clause with the merged count, 3 here; without it, as above, the
    // text ends after the failures.
    QCOMPARE(rules.EndText(false, 4, 4, 0, 3, true),
             QStringLiteral("出库完成，共<font color = red>4</font>个订单，成功<font color = red>4</font>个订单，"
                            "失败<font color = red>0</font>个订单，其中合并<font color=red>3</font>个订单"));
    QVERIFY(!StockOutRules(0, false, true).EndText(false, 2, 2, 0, 0, true).contains(QStringLiteral("合并")));
}

void tst_StockOutRules::overseasShopSaysFahuo()
{
    // 911 as the first constructor argument swaps the wording of the title, the buttons and the
    // progress and end texts; 0 gives the domestic wording checked further down.
    const StockOutRules overseas(911, false, false);
    QCOMPARE(overseas.Title(), QStringLiteral("境内发货"));
    QCOMPARE(overseas.StartText(), QStringLiteral("发货"));
    QCOMPARE(overseas.MergeText(), QStringLiteral("合并发货"));
    QCOMPARE(overseas.MergeHint(), QStringLiteral("(当收货人姓名、地址及手机号完全相同时，进行合并发货)"));
    QCOMPARE(overseas.ProgressFormat(), QStringLiteral("第%v订单正在发货，共%m个订单"));
    QCOMPARE(overseas.EndFormat(true), QStringLiteral("发货取消"));
    QVERIFY(overseas.EndText(false, 1, 1, 0, 0, false).startsWith(QStringLiteral("发货完成，")));
    QCOMPARE(overseas.CloseQuestion(), QStringLiteral("警告：订单正在发货，是否结束操作并退出?"));
    const StockOutRules domestic(0, false, false);
    QCOMPARE(domestic.Title(), QStringLiteral("订单出库"));
    QCOMPARE(domestic.StartText(), QStringLiteral("出 库"));
    QCOMPARE(domestic.ProgressFormat(), QStringLiteral("正在出库第%v订单，共%m个订单"));
    // For 2 the hint speaks of merging by distribution centre, not by equal consignee, so the
    // first argument also selects how merging is explained.
    QCOMPARE(StockOutRules(2, false, false).MergeHint(),
             QStringLiteral("(根据相同配送中心合并发货，相同配送中心只生成一个运单号)"));
}

void tst_StockOutRules::logisticsIdIsKeptInTradeIni()
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("trade.ini"));
    // With no file yet the stored id is 0. IndexOf finds no company of that id in a list of real
    // companies, and so the first one is chosen.
    QCOMPARE(StockOutRules::StoredLogisticsId(ini), 0);
    QVERIFY(StockOutRules::StoreLogisticsId(ini, 1001));
    QCOMPARE(StockOutRules::StoredLogisticsId(ini), 1001);
}

// Starts a QCoreApplication only, so the rules under test must not create widgets.
QTEST_GUILESS_MAIN(tst_StockOutRules)
#include "tst_StockOutRules.moc"
