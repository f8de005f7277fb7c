/*
 * Fills in the search panel by object name and compares the condition it builds, both the SQL text
 * with its named placeholders and the values bound to them. Every test takes a new panel from the
 * one shared environment, which sets the user type that decides what the combos offer. Where a
 * message box or a log line is expected, the answer or the capture is set up before the call that
 * triggers it. Tests that alter the shared address file or company map put them back before they
 * compare results.
 */
#include "SearchPanelEnv.h"

#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::QueryDateTimeEdit;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::SearchPanelEnv;
using Zentrova::trade::AdvancedSearchDialog;
using Zentrova::trade::OrderSearchCondition;

namespace {

QComboBox *Combo(QWidget *panel, const char *name)
{
    return NamedChild<QComboBox>(panel, name);
}

QLineEdit *Edit(QWidget *panel, const char *name)
{
    return NamedChild<QLineEdit>(panel, name);
}

QueryDateTimeEdit *DateEdit(QWidget *panel, const char *name)
{
    return NamedChild<QueryDateTimeEdit>(panel, name);
}

QStringList Texts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Entries without data yield an invalid QVariant, so this list matches Texts index for index.
QVariantList Data(const QComboBox *combo)
{
    QVariantList data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i);
    return data;
}

// Paired by index with kPayData: entry 3, 在线支付, carries 4, and 4 is the value the condition binds.
// The prompt at index 0 carries -1.
const QStringList kPayTexts = {"请选择", "货到付款", "邮局汇款", "在线支付", "公司转帐", "银行卡转帐", "校园自提"};
const QVariantList kPayData = {-1, 1, 2, 4, 5, 6, 150};

} // namespace

class tst_AdvancedSearchDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void provinceTypesSearchByAreaAndCompany_data();
    void provinceTypesSearchByAreaAndCompany();
    void centreTypesSearchByPaymentAndCentre_data();
    void centreTypesSearchByPaymentAndCentre();
    void unknownTypeLeavesBothCombosEmpty();
    void missingOrEmptyAddressFileIsReported_data();
    void missingOrEmptyAddressFileIsReported();
    void timeKindFollowsTheStateTab_data();
    void timeKindFollowsTheStateTab();
    void stateComboListsTheNamesInCodeUnitOrder_data();
    void stateComboListsTheNamesInCodeUnitOrder();
    void typingIsRefused_data();
    void typingIsRefused();
    void fieldsBecomeTheCondition();
    void orderTimeBounds_data();
    void orderTimeBounds();
    void endBeforeStartIsRefused();
    void outStorageDayIgnoresTheEnd();
    void clearConditionsEmptiesEveryField();
    void returnAndButtonsAskOnce_data();
    void returnAndButtonsAskOnce();
    void logisticsComboFollowsTheMap();

private:
    // Shared by the whole run, so a change to its folder or to the company map would reach the
    // tests that follow.
    SearchPanelEnv m_env;
};

void tst_AdvancedSearchDialog::initTestCase()
{
    // QtTest runs no test function when initTestCase fails, so a missing address file is reported
    // once here and not as a string of odd combo contents.
    QVERIFY(m_env.IsValid());
}

// Types 0 and 911 are the two for which SearchPanelEnv::Panel passes false to Initialize.
void tst_AdvancedSearchDialog::provinceTypesSearchByAreaAndCompany_data()
{
    QTest::addColumn<int>("userType");
    QTest::newRow("QSA") << 0;
    QTest::newRow("overseas QSA") << 911;
}

void tst_AdvancedSearchDialog::provinceTypesSearchByAreaAndCompany()
{
    QFETCH(int, userType);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    QCOMPARE(NamedChild<QLabel>(panel, "label_paytype")->text(), QString("配送区域"));
    QCOMPARE(NamedChild<QLabel>(panel, "label_DC")->text(), QString("物流公司"));
    const QStringList provinces = Texts(Combo(panel, "m_PayType_ComboBox"));
    // The prompt plus 34 areas.
    QCOMPARE(provinces.size(), 35);
    QCOMPARE(provinces.mid(0, 4), QStringList({"请选择", "北京", "天津", "上海"}));
    QCOMPARE(provinces.last(), QString("澳门"));
    // Areas carry no item data; the condition binds the name itself, as fieldsBecomeTheCondition
    // shows with 四川.
    QVERIFY(!Combo(panel, "m_PayType_ComboBox")->itemData(1).isValid());
    // Listed by ascending id, 463, 467, 1274, although the environment inserts them in the
    // opposite order. The prompt has no data, unlike the -1 of the payment prompt.
    QCOMPARE(Texts(Combo(panel, "m_DC_ComboBox")), QStringList({"请选择", "圆通速递", "顺丰速运", "京东快递"}));
    QCOMPARE(Data(Combo(panel, "m_DC_ComboBox")), QVariantList({QVariant(), 463, 467, 1274}));
    QCOMPARE(Texts(Combo(panel, "m_pAdvPayTypeComboBox")), kPayTexts);
    QCOMPARE(Data(Combo(panel, "m_pAdvPayTypeComboBox")), kPayData);
    // The panel is not shown here, so isVisible would be false for all its children; isHidden
    // tells whether the widget itself was hidden.
    QVERIFY(!Combo(panel, "m_pAdvPayTypeComboBox")->isHidden());
    QVERIFY(!NamedChild<QLabel>(panel, "m_pAdvPayTypeLabel")->isHidden());
}

void tst_AdvancedSearchDialog::centreTypesSearchByPaymentAndCentre_data()
{
    QTest::addColumn<int>("userType");
    QTest::newRow("QSB") << 2;
    QTest::newRow("QSAL") << 5;
}

void tst_AdvancedSearchDialog::centreTypesSearchByPaymentAndCentre()
{
    QFETCH(int, userType);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    QCOMPARE(NamedChild<QLabel>(panel, "label_paytype")->text(), QString("支付方式"));
    QCOMPARE(Texts(Combo(panel, "m_PayType_ComboBox")), kPayTexts);
    QCOMPARE(Data(Combo(panel, "m_PayType_ComboBox")), kPayData);
    QComboBox *centres = Combo(panel, "m_DC_ComboBox");
    QCOMPARE(Texts(centres), QStringList({"北京", "上海", "广州", "武汉", "成都", "沈阳", "西安"}));
    QVERIFY(centres->isEditable());
    // This list has no prompt entry, so "no centre chosen" is index -1 with an empty text. Both
    // are checked because an editable combo can hold text without a current index.
    QCOMPARE(centres->currentIndex(), -1);
    QCOMPARE(centres->currentText(), QString());
    QVERIFY(Combo(panel, "m_pAdvPayTypeComboBox")->isHidden());
    QVERIFY(NamedChild<QLabel>(panel, "m_pAdvPayTypeLabel")->isHidden());
}

void tst_AdvancedSearchDialog::unknownTypeLeavesBothCombosEmpty()
{
    // The error is logged while Panel runs, so the capture has to exist before that call.
    LogCapture log;
    QVERIFY(log.IsValid());
    AdvancedSearchDialog *panel = m_env.Panel(1);
    QVERIFY(log.Text().contains("ERROR trade") && log.Text().contains("未知的用户类型"));
    QCOMPARE(Combo(panel, "m_PayType_ComboBox")->count(), 0);
    QCOMPARE(Combo(panel, "m_DC_ComboBox")->count(), 0);
    // With both combos empty the base clause still comes through: "x=1" becomes "WHERE ( x=1) ",
    // trailing space included.
    QCOMPARE(panel->BuildCondition("x=1").Text(), QString("WHERE ( x=1) "));
}

void tst_AdvancedSearchDialog::missingOrEmptyAddressFileIsReported_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing") << true;
    QTest::newRow("empty") << false;
}

void tst_AdvancedSearchDialog::missingOrEmptyAddressFileIsReported()
{
    QFETCH(bool, missing);
    const QString path = m_env.AddressFile();
    const QString kept = path + ".kept";
    // Moved aside, not deleted, because later tests read the same copy.
    QVERIFY(QFile::rename(path, kept));
    // The "empty" row puts a file of zero bytes in its place; the QFile destructor closes it at
    // the end of this block.
    if (!missing) {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    LogCapture log;
    ModalAnswers answers;
    // The message box opens inside Panel and would block there, so its answer is queued first.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    AdvancedSearchDialog *panel = m_env.Panel(0);
    // Drops the empty file so that the rename can succeed; in the "missing" row there is nothing
    // to remove, hence the unchecked result. Restoring comes before the comparisons because a
    // failed QCOMPARE leaves the function at once.
    QFile::remove(path);
    QVERIFY(QFile::rename(kept, path));

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains("区域配置文件不存在或为空，重新安装将修复该问题！"));
    const QString logged = Zentrova::network::config::ConfigFilePath("addressList.ini");
    QVERIFY(log.Text().contains(QString("区域配置文件%1不存在或为空！").arg(logged).toUtf8()));
    QCOMPARE(Combo(panel, "m_PayType_ComboBox")->count(), 0);
    // Without areas the panel still searches by its other fields.
    Edit(panel, "m_OrderId_Edit")->setText("123");
    const OrderSearchCondition condition = panel->BuildCondition("x=1");
    QCOMPARE(condition.Text(), QString("WHERE ( x=1) and a.order_id=:order_id "));
    QCOMPARE(condition.Values(), QVariantList({qint64(123)}));
}

void tst_AdvancedSearchDialog::timeKindFollowsTheStateTab_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("second");
    // An empty second text means that the combo lists the order time alone.
    for (const int state : {0, 3, 8, 9})
        QTest::addRow("state %d", state) << 0 << state << QString();
    for (const int state : {1, 5, 6, 10})
        QTest::addRow("state %d overseas", state) << 911 << state << QString("本地出库时间");
    // States 2 and 7 are where the type matters: 911 gets 本地发货时间, while type 0 in state 2 and type
    // 2 in state 7 get 本地出库时间.
    QTest::newRow("state 2 overseas") << 911 << 2 << QString("本地发货时间");
    QTest::newRow("state 7 overseas") << 911 << 7 << QString("本地发货时间");
    QTest::newRow("state 2") << 0 << 2 << QString("本地出库时间");
    QTest::newRow("state 7 QSB") << 2 << 7 << QString("本地出库时间");
    // The tab before was state 2.
    QTest::newRow("state 4 keeps the combo") << 911 << 4 << QString("本地发货时间");
}

void tst_AdvancedSearchDialog::timeKindFollowsTheStateTab()
{
    QFETCH(int, userType);
    QFETCH(int, state);
    QFETCH(QString, second);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    // State 2 first gives the combo two entries. The state under test must then replace them, or,
    // for state 4, leave them as they are.
    panel->SetOrderState(2);
    panel->SetOrderState(state);
    QStringList expected{"下单时间"};
    if (!second.isEmpty())
        expected << second;
    QCOMPARE(Texts(Combo(panel, "m_Time_Select")), expected);
    QCOMPARE(Combo(panel, "m_Time_Select")->currentIndex(), 0);
}

void tst_AdvancedSearchDialog::stateComboListsTheNamesInCodeUnitOrder_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("names");
    // The first characters decide the order: 出 is U+51FA, 删 U+5220, 完 U+5B8C and 等 U+7B49. The
    // environment's map also holds 完成, which type 911 does not list.
    QTest::newRow("QSA") << 0 << QStringList{"请选择", "出库成功", "删除", "完成", "等待出库"};
    QTest::newRow("overseas without finished") << 911 << QStringList{"请选择", "出库成功", "删除", "等待出库"};
}

void tst_AdvancedSearchDialog::stateComboListsTheNamesInCodeUnitOrder()
{
    QFETCH(int, userType);
    QFETCH(QStringList, names);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    QComboBox *states = Combo(panel, "m_OrderStatus_ComboBox");
    QCOMPARE(Texts(states), names);
    // 11 is what the panel returns while the prompt is selected; it is none of the state numbers
    // handed to the panel.
    QCOMPARE(panel->GetSelectedState(), 11);
    // Index 2 is 删除 in both rows, and the environment maps that name to 3.
    states->setCurrentIndex(2);
    QCOMPARE(panel->GetSelectedState(), 3);
}

void tst_AdvancedSearchDialog::typingIsRefused_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // 22 digits, the longest order id the field takes; the row below types a 23rd. The waybill row
    // works the same way: JD and 13 digits make 15 characters, and the X would be the 16th.
    const QString digits = "1234567890123456789012";
    QTest::newRow("23 digits in the order id") << 0 << "m_OrderId_Edit" << digits + "3" << digits;
    QTest::newRow("letter in the order id") << 0 << "m_OrderId_Edit" << "12a3" << "123";
    QTest::newRow("16 characters in the waybill") << 0 << "m_lineEdit_AwbNo" << "JD1234567890123X" << "JD1234567890123";
    QTest::newRow("underscore in the waybill") << 0 << "m_lineEdit_AwbNo" << "JD_1" << "JD1";
    QTest::newRow("quote in the centre") << 2 << "m_DC_ComboBox" << "Chengdu'A" << "ChengduA";
}

void tst_AdvancedSearchDialog::typingIsRefused()
{
    QFETCH(int, userType);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    QWidget *widget = panel->findChild<QWidget *>(field);
    auto *combo = qobject_cast<QComboBox *>(widget);
    // A centre is typed into the line edit inside the combo. A combo that is not editable, or a
    // name that matches nothing, leaves this null and fails at the check below.
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(widget);
    QVERIFY(edit);
    // Real key events, because setText would bypass a validator. A refused key does not stop the
    // ones after it: "12a3" leaves "123".
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

// The example of a QSA merchant, then every second-row field at once.
void tst_AdvancedSearchDialog::fieldsBecomeTheCondition()
{
    AdvancedSearchDialog *panel = m_env.Panel(0);
    Edit(panel, "m_OrderId_Edit")->setText("123");
    Combo(panel, "m_PayType_ComboBox")->setCurrentText("四川");
    Edit(panel, "m_lineEdit_CustomName")->setText("N");
    OrderSearchCondition condition = panel->BuildCondition("a.order_state=0");
    // The text is compared to the character. One space closes the first group of clauses, and the
    // name clause after it brings its own leading space, hence two in a row. When no such clause
    // follows, that space ends the text, as in the other tests.
    QCOMPARE(condition.Text(), QString("WHERE ( a.order_state=0) and a.order_id=:order_id and a.province=:province "
                                       " and (a.fullname like :fullname escape '/')"));
    QCOMPARE(condition.Values(), QVariantList({qint64(123), "四川", "%N%"}));

    // Lets the same panel start again; a leftover from the first part would show up as an extra
    // clause below.
    panel->ClearConditions();
    Combo(panel, "m_DC_ComboBox")->setCurrentIndex(2);
    Edit(panel, "m_UserPin_Edit")->setText("o'neil");
    Edit(panel, "m_lineEdit_ProductName")->setText("杯");
    Combo(panel, "m_pAdvPayTypeComboBox")->setCurrentIndex(1);
    Combo(panel, "m_Receipt_ComboBox")->setCurrentIndex(2);
    Combo(panel, "m_StockoutPrint_ComboBox")->setCurrentIndex(1);
    Combo(panel, "m_InvoicePrint_ComboBox")->setCurrentIndex(2);
    Edit(panel, "m_lineEdit_AwbNo")->setText("JD");
    condition = panel->BuildCondition("1=1");
    QCOMPARE(condition.Text(),
             QString("WHERE ( 1=1) and a.logisticsid=:logisticsid and a.pin=:pin "
                     " and (b.sku_name like :sku_name escape '/') and a.pay_type=:second_pay_type"
                     " and (a.invoice_info is not null and a.invoice_info like :invoice_info)"
                     " and a.print_state=:print_state and a.awb_print_state=:awb_print_state"
                     " and (a.awb_no like :awb_no)"));
    // The values stand in the order of their placeholders. Company index 2 is 467, after the
    // prompt and 463; the product name matches anywhere, the waybill by its beginning. The
    // apostrophe in the pin stays in the bound value and does not reach the SQL text.
    QCOMPARE(condition.Values(), QVariantList({467, "o'neil", "%杯%", 1, "发票类型%", 0, 1, "JD%"}));

    // Replaces the first panel, so the pointer has to be taken anew.
    panel = m_env.Panel(2);
    Combo(panel, "m_PayType_ComboBox")->setCurrentIndex(3);
    // The centre is bound as the text typed, while payment index 3 is bound as its data, 4.
    Combo(panel, "m_DC_ComboBox")->setEditText("成都");
    condition = panel->BuildCondition("1=1");
    QCOMPARE(condition.Text(), QString("WHERE ( 1=1) and a.pay_type=:pay_type and a.cky2_name=:cky2_name "));
    QCOMPARE(condition.Values(), QVariantList({4, "成都"}));
}

void tst_AdvancedSearchDialog::orderTimeBounds_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("text");
    // The start clause comes before the end clause, and each is left out when its date edit is
    // blank.
    const QString from = " and (:order_time_from <= a.order_start_time)";
    const QString to = " and (:order_time_to>= a.order_start_time)";
    QTest::newRow("start and end") << QDate(2024, 3, 1) << QDate(2024, 3, 9) << from + to;
    // An end equal to the start is accepted; endBeforeStartIsRefused covers the day before.
    QTest::newRow("equal") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << from + to;
    QTest::newRow("start only") << QDate(2024, 3, 1) << QDate() << from;
    QTest::newRow("end only") << QDate() << QDate(2024, 3, 9) << to;
}

void tst_AdvancedSearchDialog::orderTimeBounds()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, text);
    AdvancedSearchDialog *panel = m_env.Panel(0);
    QVariantList values;
    if (start.isValid()) {
        DateEdit(panel, "m_Start_TimeEdit")->showDateTimeEdit(start);
        // Read back from the edit because only a date is passed in and the edit supplies the time
        // of day. The last check of this test compares the date part with the input itself, so the
        // expectation is not taken from the edit alone.
        values << DateEdit(panel, "m_Start_TimeEdit")->dateTime().toString("yyyy-MM-ddThh:mm:ss");
    }
    if (end.isValid()) {
        DateEdit(panel, "m_End_TimeEdit")->showDateTimeEdit(end);
        values << DateEdit(panel, "m_End_TimeEdit")->dateTime().toString("yyyy-MM-ddThh:mm:ss");
    }
    const OrderSearchCondition condition = panel->BuildCondition("1=1");
    QCOMPARE(condition.Text(), "WHERE ( 1=1)" + text + " ");
    QCOMPARE(condition.Values(), values);
    QVERIFY(values.first().toString().startsWith((start.isValid() ? start : end).toString("yyyy-MM-dd")));
}

void tst_AdvancedSearchDialog::endBeforeStartIsRefused()
{
    AdvancedSearchDialog *panel = m_env.Panel(2);
    DateEdit(panel, "m_Start_TimeEdit")->showDateTimeEdit(QDate(2024, 3, 9));
    DateEdit(panel, "m_End_TimeEdit")->showDateTimeEdit(QDate(2024, 3, 8));
    ModalAnswers answers;
    // BuildCondition opens the refusal as a message box and returns after it is answered.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // A refused range gives an empty condition, without even the base clause.
    QVERIFY(panel->BuildCondition("1=1").IsEmpty());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains("终止时间需大于开始时间"));
}

void tst_AdvancedSearchDialog::outStorageDayIgnoresTheEnd()
{
    AdvancedSearchDialog *panel = m_env.Panel(0);
    QueryDateTimeEdit *start = DateEdit(panel, "m_Start_TimeEdit");
    QCOMPARE(start->displayFormat(), QString("yyyy/M/d H:mm:ss"));
    // State 1 gives the time combo its second entry, so it has to be set before index 1 is
    // selected.
    panel->SetOrderState(1);
    Combo(panel, "m_Time_Select")->setCurrentIndex(1);
    QVERIFY(DateEdit(panel, "m_End_TimeEdit")->isHidden());
    QVERIFY(NamedChild<QLabel>(panel, "label_TimeSpan")->isHidden());
    QCOMPARE(start->displayFormat(), QString("yyyy/MM/dd"));
    start->showDateTimeEdit(QDate(2024, 1, 31));
    // Earlier than the start, so it would be refused if the hidden field were read.
    DateEdit(panel, "m_End_TimeEdit")->showDateTimeEdit(QDate(2020, 1, 1));
    const OrderSearchCondition condition = panel->BuildCondition("1=1");
    QCOMPARE(condition.Text(), QString("WHERE ( 1=1) and (:out_bound_from <= a.out_bound_date)"
                                       " and (:out_bound_to>= a.out_bound_date) "));
    // One day becomes a range up to the next day. The last of January shows that the upper bound
    // is a calendar step, 2024-01-31 to 2024-02-01.
    QCOMPARE(condition.Values(), QVariantList({"2024-01-31", "2024-02-01"}));

    Combo(panel, "m_Time_Select")->setCurrentIndex(0);
    QVERIFY(!DateEdit(panel, "m_End_TimeEdit")->isHidden());
    QCOMPARE(start->displayFormat(), QString("yyyy/MM/dd hh:mm:ss"));
}

void tst_AdvancedSearchDialog::clearConditionsEmptiesEveryField()
{
    AdvancedSearchDialog *panel = m_env.Panel(0);
    for (const char *name : {"m_UserPin_Edit", "m_OrderId_Edit", "m_lineEdit_CustomName", "m_lineEdit_ProductName",
                             "m_lineEdit_AwbNo"})
        Edit(panel, name)->setText("1");
    // Index 1 moves each combo off the first entry it starts on.
    for (const char *name : {"m_PayType_ComboBox", "m_DC_ComboBox", "m_OrderStatus_ComboBox", "m_Receipt_ComboBox",
                             "m_pAdvPayTypeComboBox", "m_StockoutPrint_ComboBox", "m_InvoicePrint_ComboBox"})
        Combo(panel, name)->setCurrentIndex(1);
    DateEdit(panel, "m_Start_TimeEdit")->showDateTimeEdit(QDate(2024, 3, 1));
    DateEdit(panel, "m_End_TimeEdit")->showDateTimeEdit(QDate(2024, 3, 2));

    panel->ClearConditions();

    QVERIFY(DateEdit(panel, "m_Start_TimeEdit")->IsBlank());
    QVERIFY(DateEdit(panel, "m_End_TimeEdit")->IsBlank());
    QCOMPARE(panel->GetSelectedState(), 11);
    const OrderSearchCondition condition = panel->BuildCondition("b");
    // The base clause is passed through unparsed, so a bare "b" is enough to show that nothing was
    // added to it.
    QCOMPARE(condition.Text(), QString("WHERE ( b) "));
    QVERIFY(condition.Values().isEmpty());

    // Types with the editable centre combo clear it differently: back to index -1 and no text,
    // where type 0 returns to the prompt.
    panel = m_env.Panel(2);
    Combo(panel, "m_DC_ComboBox")->setEditText("成都");
    panel->ClearConditions();
    QCOMPARE(Combo(panel, "m_DC_ComboBox")->currentIndex(), -1);
    QCOMPARE(Combo(panel, "m_DC_ComboBox")->currentText(), QString());
}

void tst_AdvancedSearchDialog::returnAndButtonsAskOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("search");
    // Return in any of these five edits has to ask for a search, just as the search button does.
    for (const char *edit : {"m_UserPin_Edit", "m_OrderId_Edit", "m_lineEdit_CustomName", "m_lineEdit_ProductName",
                             "m_lineEdit_AwbNo"})
        QTest::newRow(edit) << QString(edit) << true;
    QTest::newRow("查询") << "m_SearchBtn" << true;
    QTest::newRow("还原") << "m_RestoryBtn" << false;
}

void tst_AdvancedSearchDialog::returnAndButtonsAskOnce()
{
    QFETCH(QString, field);
    QFETCH(bool, search);
    AdvancedSearchDialog *panel = m_env.Panel(0);
    QSignalSpy searches(panel, &AdvancedSearchDialog::signalSearchBtnClicked);
    QSignalSpy recovers(panel, &AdvancedSearchDialog::signalRecoverBtnClicked);
    QWidget *widget = panel->findChild<QWidget *>(field);
    // Buttons are clicked and edits get the Return key; the field name of the row decides which.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(widget, Qt::Key_Return);
    // Exact counts: a key press handled twice fails, and so does a button that emits the other
    // signal as well.
    QCOMPARE(searches.count(), search ? 1 : 0);
    QCOMPARE(recovers.count(), search ? 0 : 1);
}

void tst_AdvancedSearchDialog::logisticsComboFollowsTheMap()
{
    AdvancedSearchDialog *panel = m_env.Panel(911);
    // A reference to the live map that the panel fills its combo from; kept is a copy.
    auto &companies = Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo();
    const auto kept = companies;
    companies.remove(467);
    LOGISTICS_INFO ems;
    ems.logisticsId = 2;
    ems.logisticsName = "EMS";
    companies.insert(2, ems);
    // The panel does not watch the map, so the refill is asked for.
    panel->FillLogisticsCombo();
    // Put back before the comparisons, which would leave the function on failure and hand the
    // changed map to later tests.
    companies = kept;
    // EMS was inserted last but has the lowest id, 2, and so comes first after the prompt; 467 is
    // gone.
    QCOMPARE(Texts(Combo(panel, "m_DC_ComboBox")), QStringList({"请选择", "EMS", "圆通速递", "京东快递"}));
    QCOMPARE(Combo(panel, "m_DC_ComboBox")->currentIndex(), 0);
}

QTEST_MAIN(tst_AdvancedSearchDialog)
#include "tst_AdvancedSearchDialog.moc"
