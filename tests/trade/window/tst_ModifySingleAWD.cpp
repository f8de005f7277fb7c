/*
 * Changes waybill numbers through the dialog, either stored here only or sent to a fake
 * marketplace, and compares the emitted changes with what each order should get. Open builds the
 * dialog from generated rows, records its signals in m_changes and sets company, merge box and
 * number. A click on Modify returns once the whole run has ended, waiting inside for answers, so
 * the checks follow directly while cancelling or closing has to come from a timer started before.
 * Numbers come from script files in the user's template directory, and init clears the dialog, the
 * records and the service between tests.
 */
#include "TradePlugin/window/ModifySingleAWD.h"
#include "common/utils/HubnestHelp.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "trade/LogisticsTable.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeShippingService;
using Zentrova::test::LogCapture;
using Zentrova::test::LogisticsCompany;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::UseLogisticsCompanies;
using Zentrova::trade::ModifySingleAWD;

namespace {

// These ids belong to the company table that initTestCase installs; Open turns an id into the name
// it looks for in the combo box.
const int kDemo = 5;
const int kNoAgreement = 88;
const int kCodCompany = 77;
// Its number script is written by numbersThatRunOutFailTheirOrders for each data row, unlike the
// demo script, which is written once.
const int kRunOut = 66;

// Orders 301, 302, …; receiver letters: rows of one letter go to one receiver.
QList<ORDER_LIST_STRUCT> Rows(const QString &receivers, const QString &awbNo = QString())
{
    QList<ORDER_LIST_STRUCT> rows;
    // Rows("AAB") gives orders 301 and 302 to one receiver and 303 to another. The letter goes
    // into name, mobile and address alike, so equal letters agree in all three.
    for (int i = 0; i < receivers.size(); ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = 301 + i;
        row.fullname = QStringLiteral("收货人") + receivers.at(i);
        row.mobile = QStringLiteral("1380000000") + receivers.at(i);
        row.full_address = QStringLiteral("北京市") + receivers.at(i);
        row.logisticsid = kDemo;
        // The same present number goes to all rows; left empty, the orders have no waybill yet.
        row.awb_no = awbNo;
        rows << row;
    }
    return rows;
}

// Order id and new waybill, in the order the signals came, so comparing two lists also checks the
// sequence.
typedef QList<QPair<qint64, QString>> Changes;

} // namespace

// Needed for QTest to carry the list as a data column and for QFETCH to read it back.
Q_DECLARE_METATYPE(Changes)

class tst_ModifySingleAWD : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formStandsAtItsPlaces();
    void runs_data();
    void runs();
    void companyRules_data();
    void companyRules();
    void ownNumberKeepsModifyOffUntilChanged();
    void marketplaceGetsOneCallPerOrder();
    void stalledAnswerIsDroppedWhenItComesLate();
    void cancelDuringWaitStopsAfterThatAnswer();
    void closeDuringWaitWaitsForTheAnswer();
    void userTypeWithoutUpdateRequestDisablesModify();
    void numbersThatRunOutFailTheirOrders_data();
    void numbersThatRunOutFailTheirOrders();

private:
    // A dialog with its changes recorded; company chosen, merge box set, text typed.
    ModifySingleAWD *Open(const QList<ORDER_LIST_STRUCT> &rows, bool cod, bool send, int companyId, bool merge,
                          const QString &text);
    // Looks a widget up by its object name, so the names in the dialog are part of what these
    // tests rely on.
    template <typename T> T *Find(const char *name) { return m_dialog->findChild<T *>(QLatin1String(name)); }
    QString Info() { return Find<QLabel>("m_Infolabel")->text(); }

    TradeRequestEnv m_env;
    // A pointer, so that it can be made in initTestCase after the request environment has started.
    std::unique_ptr<AwbTemplateEnv> m_templates;
    std::unique_ptr<ModifySingleAWD> m_dialog;
    Changes m_changes;
};

void tst_ModifySingleAWD::initTestCase()
{
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), QStringLiteral("演示快递"),
                                        AwbTemplateEnv::DemoScript));
    // The third argument is false for 货到付款速递 and 非协议快递, the two companies that get the
    // no-agreement warning in companyRules.
    UseLogisticsCompanies({LogisticsCompany(0, QStringLiteral("商家自送"), true, true),
                           LogisticsCompany(kRunOut, QStringLiteral("短号快递"), true),
                           LogisticsCompany(kDemo, QStringLiteral("演示快递"), true),
                           LogisticsCompany(kCodCompany, QStringLiteral("货到付款速递"), false, true),
                           LogisticsCompany(kNoAgreement, QStringLiteral("非协议快递"), false),
                           LogisticsCompany(467, QStringLiteral("顺丰快递"), true),
                           LogisticsCompany(1274, QStringLiteral("厂家自送"), true),
                           LogisticsCompany(2087, QStringLiteral("岚港快递"), true)});
}

void tst_ModifySingleAWD::init()
{
    // The old dialog goes first, so it no longer exists when the service under it is reset.
    m_dialog.reset();
    m_changes.clear();
    QVERIFY(m_env.Reset());
    // Puts user type 0 back, since userTypeWithoutUpdateRequestDisablesModify leaves type 7
    // behind.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
}

ModifySingleAWD *tst_ModifySingleAWD::Open(const QList<ORDER_LIST_STRUCT> &rows, bool cod, bool send, int companyId,
                                           bool merge, const QString &text)
{
    m_dialog = std::make_unique<ModifySingleAWD>();
    // A generous limit for ordinary runs; a test that needs a shorter one sets it again after
    // Open.
    m_dialog->SetAnswerWait(5000);
    m_dialog->SetOrders(rows, cod, send);
    connect(m_dialog.get(), &ModifySingleAWD::UpdateWaybillSignals, this,
            [this](qint64 orderId, int logisticsId, const QString &waybill) {
                // Checks that the signal carries the company chosen in the box. A failed compare
                // leaves the lambda, so the change is not recorded and the later list compare
                // fails too.
                QCOMPARE(logisticsId, Find<QComboBox>("LogisticsNameCombox")->currentData().value<LOGISTICS_INFO>().logisticsId);
                m_changes << qMakePair(orderId, waybill);
            });
    auto *combo = Find<QComboBox>("LogisticsNameCombox");
    // Chosen by name, so the tests do not depend on the order in which the dialog lists its
    // companies.
    combo->setCurrentIndex(combo->findText(Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().value(companyId).logisticsName));
    Find<QCheckBox>("m_MergeCheckBox")->setChecked(merge);
    auto *edit = Find<QLineEdit>("lineEditAWBId");
    // Some companies close the number field. It is left alone then, so companyRules can see that
    // the dialog itself emptied it.
    if (edit->isEnabled())
        edit->setText(text);
    return m_dialog.get();
}

void tst_ModifySingleAWD::formStandsAtItsPlaces()
{
    Open(Rows("A"), false, false, kDemo, false, QString());
    // Sizes and positions are compared as plain numbers, each widget relative to its parent, so
    // moving anything in the form means changing this list.
    QCOMPARE(m_dialog->size(), QSize(340, 300));
    QCOMPARE(m_dialog->objectName(), QStringLiteral("ModifySingleAWD"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("修改快递单号"));
    QCOMPARE(Find<QWidget>("gridLayoutWidget")->geometry(), QRect(21, 20, 301, 101));
    QCOMPARE(Find<QWidget>("m_MergeCheckBox")->geometry(), QRect(22, 126, 73, 24));
    QCOMPARE(Find<QWidget>("m_SFLabelInfo")->geometry(), QRect(100, 129, 221, 18));
    QCOMPARE(Find<QWidget>("m_Infolabel")->geometry(), QRect(20, 156, 301, 31));
    QCOMPARE(Find<QWidget>("m_ProgressBar")->geometry(), QRect(20, 192, 301, 23));
    QCOMPARE(Find<QWidget>("ModifyBtn")->geometry(), QRect(59, 227, 80, 26));
    QCOMPARE(Find<QWidget>("CancelBtn")->geometry(), QRect(179, 227, 80, 26));
    QCOMPARE(Find<QWidget>("m_Mess")->geometry(), QRect(10, 265, 330, 21));
}

void tst_ModifySingleAWD::runs_data()
{
    // A row with a message expects a box and no change. A row without one expects the changes and
    // the closing summary in end. A refused value of 0 means that the service turns no order down.
    QTest::addColumn<QString>("receivers");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<bool>("send");
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("end");

    const QString done1 = QStringLiteral("修改完成，共<font color = red>1</font>个订单，成功<font color = red>1</font>个订单，"
                                         "失败<font color = red>0</font>个订单");
    QTest::newRow("one order, stored here") << "A" << false << false << kDemo << false << "DEMO000100" << qint64(0)
                                            << QString() << Changes{{301, "DEMO000100"}} << done1;
    // One order may carry several numbers. They stay one comma-separated text, so a single change
    // is emitted and the summary counts one order.
    QTest::newRow("three numbers, no agreement")
        << "A" << false << true << kNoAgreement << false << "SF1,SF2,SF3" << qint64(0) << QString()
        << Changes{{301, "SF1,SF2,SF3"}} << done1;
    // For several orders the field holds a start number and the rest are derived from it, so a
    // second number is refused.
    QTest::newRow("two orders, two numbers") << "AB" << false << false << kDemo << false << "DEMO000100,DEMO000200"
                                             << qint64(0) << "多个订单只能输入一个开始运单号！" << Changes() << QString();
    QTest::newRow("a number twice") << "A" << false << false << kDemo << false << "DEMO000100,DEMO000100" << qint64(0)
                                    << "多个运单号中存在重复！" << Changes() << QString();
    QTest::newRow("cod order, two numbers") << "A" << true << false << kCodCompany << false << "C1,C2" << qint64(0)
                                            << "货到付款订单不能分包！" << Changes() << QString();
    // The demo script does not accept this text, so the run stops before the first order.
    QTest::newRow("number the script refuses") << "A" << false << false << kDemo << false << "XYZ1" << qint64(0)
                                               << "运单号无效，请检查输入或更新快递模板。" << Changes() << QString();
    // The numbers count up from the start: 301 gets DEMO000100, 302 gets DEMO000101 and 303 gets
    // DEMO000102.
    QTest::newRow("three orders unmerged")
        << "ABC" << false << true << kDemo << false << "DEMO000100" << qint64(0) << QString()
        << Changes{{301, "DEMO000100"}, {302, "DEMO000101"}, {303, "DEMO000102"}}
        << "修改完成，共<font color = red>3</font>个订单，成功<font color = red>3</font>个订单，失败<font color = red>0</font>个订单";
    // Both orders of receiver A share DEMO000100 and receiver B takes the next number. The merged
    // count is 2, the orders that share, and not 1 for the group.
    QTest::newRow("merged two and one")
        << "AAB" << false << true << kDemo << true << "DEMO000100" << qint64(0) << QString()
        << Changes{{301, "DEMO000100"}, {302, "DEMO000100"}, {303, "DEMO000101"}}
        << "修改完成，共<font color = red>3</font>个订单，成功<font color = red>3</font>个订单，失败<font color = red>0</font>个订单"
           "，其中合并<font color=red>2</font>个订单";
    // A number refused with 301 is not used up: 302 gets DEMO000100 and 303 gets DEMO000101,
    // leaving no gap in the sequence.
    QTest::newRow("a refused change")
        << "ABC" << false << true << kDemo << false << "DEMO000100" << qint64(301) << QString()
        << Changes{{302, "DEMO000100"}, {303, "DEMO000101"}}
        << "修改完成，共<font color = red>3</font>个订单，成功<font color = red>2</font>个订单，失败<font color = red>1</font>个订单";
}

void tst_ModifySingleAWD::runs()
{
    QFETCH(QString, receivers);
    QFETCH(bool, cod);
    QFETCH(bool, send);
    QFETCH(int, company);
    QFETCH(bool, merge);
    QFETCH(QString, text);
    QFETCH(qint64, refused);
    QFETCH(QString, message);
    QFETCH(Changes, changes);
    QFETCH(QString, end);
    // Set up before the click, because the run asks the service while the click is still being
    // handled.
    if (refused)
        m_env.Orders().Shipping().FailOrder(refused, "10400099", QStringLiteral("运单号已被使用"));
    Open(Rows(receivers), cod, send, company, merge, text);
    ModalAnswers answers;
    // Nothing is queued for rows without a message, as no box is expected there.
    if (!message.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QVERIFY(Find<QPushButton>("ModifyBtn")->isEnabled());
    Find<QPushButton>("ModifyBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(m_changes, changes);
    if (message.isEmpty()) {
        QCOMPARE(Info(), end);
        QCOMPARE(Find<QPushButton>("CancelBtn")->text(), QStringLiteral("关闭"));
        // A finished run cannot be started again from the same dialog; Modify stays off and the
        // other button now closes.
        QVERIFY(!Find<QPushButton>("ModifyBtn")->isEnabled());
    } else {
        QVERIFY2(answers.Seen().join('\n').contains(message), qPrintable(answers.Seen().join('\n')));
        // After refused input Modify stays on, so the number can be corrected and tried again.
        QVERIFY(Find<QPushButton>("ModifyBtn")->isEnabled());
    }
}

void tst_ModifySingleAWD::companyRules_data()
{
    QTest::addColumn<int>("orders");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("mergeOn");

    // The warning shows for one order and for two; the order count decides only whether Modify is
    // open. The field stays editable in both cases.
    QTest::newRow("SF Express, two orders") << 2 << false << 467 << "顺丰快递只支持单个运单修改" << false << true << true;
    QTest::newRow("SF Express, one order") << 1 << false << 467 << "顺丰快递只支持单个运单修改" << true << true << true;
    QTest::newRow("no agreement, two orders") << 2 << false << kNoAgreement << "非协议物流只支持单个运单修改" << false
                                               << true << true;
    // Ids 0 and 1274 are closed entirely: no Modify, no number and no merging.
    QTest::newRow("factory 0") << 1 << false << 0 << "提醒：配送方式不能修改成商家自送" << false << false << false;
    QTest::newRow("factory 1274") << 1 << false << 1274 << "提醒：配送方式不能修改成商家自送" << false << false << false;
    QTest::newRow("platform express") << 1 << false << 2087 << "提醒：暂时不支持岚港快递修改运单号" << false << false
                                      << false;
    // Same warning as without an agreement, but merging is closed as well, unlike the row for
    // 非协议快递.
    QTest::newRow("cash on delivery") << 2 << true << kCodCompany << "非协议物流只支持单个运单修改" << false << true
                                      << false;
}

void tst_ModifySingleAWD::companyRules()
{
    QFETCH(int, orders);
    QFETCH(bool, cod);
    QFETCH(int, company);
    QFETCH(QString, warning);
    QFETCH(bool, modify);
    QFETCH(bool, edit);
    QFETCH(bool, mergeOn);
    // The first letters of AB give the order count: one order is A alone, two are different
    // receivers.
    Open(Rows(QStringLiteral("AB").left(orders)), cod, false, company, false, QStringLiteral("DEMO000100"));
    QCOMPARE(Find<QLabel>("m_SFLabelInfo")->text(), warning);
    QCOMPARE(Find<QPushButton>("ModifyBtn")->isEnabled(), modify);
    QCOMPARE(Find<QLineEdit>("lineEditAWBId")->isEnabled(), edit);
    if (!edit)
        QVERIFY(Find<QLineEdit>("lineEditAWBId")->text().isEmpty());
    QCOMPARE(Find<QCheckBox>("m_MergeCheckBox")->isEnabled(), mergeOn);
    // A number typed later must not open what the company's rule closed.
    if (edit) {
        Find<QLineEdit>("lineEditAWBId")->setText(QStringLiteral("DEMO000200"));
        QCOMPARE(Find<QPushButton>("ModifyBtn")->isEnabled(), modify);
    }
}

void tst_ModifySingleAWD::ownNumberKeepsModifyOffUntilChanged()
{
    // The typed number equals the order's present one, so there is nothing to change and Modify
    // stays off until the text differs.
    Open(Rows("A", QStringLiteral("DEMO000100")), false, false, kDemo, false, QStringLiteral("DEMO000100"));
    QVERIFY(!Find<QPushButton>("ModifyBtn")->isEnabled());
    Find<QLineEdit>("lineEditAWBId")->setText(QStringLiteral("DEMO000101"));
    QVERIFY(Find<QPushButton>("ModifyBtn")->isEnabled());
}

void tst_ModifySingleAWD::marketplaceGetsOneCallPerOrder()
{
    // Code 10400016 counts as success: 302 appears among the changes below, while code 10400099 in
    // runs_data's last row makes its order fail.
    m_env.Orders().Shipping().FailOrder(302, "10400016", QStringLiteral("运单号已更新"));
    Open(Rows("AB"), false, true, kDemo, false, QStringLiteral("DEMO000100"));
    Find<QPushButton>("ModifyBtn")->click();
    const auto shipments = m_env.Orders().Shipping().Shipments();
    QCOMPARE(shipments.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(shipments[i].method, FakeShippingService::QsaWaybillUpdateMethod);
        QCOMPARE(shipments[i].params.value("order_id").toString(), QString::number(301 + i));
        QCOMPARE(shipments[i].params.value("logistics_id").toString(), QString::number(kDemo));
        // The index is the last digit: DEMO000100 for order 301 and DEMO000101 for order 302.
        QCOMPARE(shipments[i].params.value("waybill").toString(), QStringLiteral("DEMO00010%1").arg(i));
        QVERIFY(shipments[i].params.value("trade_no").toString().toLongLong() > 0);
    }
    QCOMPARE(m_changes, (Changes{{301, "DEMO000100"}, {302, "DEMO000101"}}));
}

// Mended: a late success for an earlier order, arriving while the next one
// waits, was taken for that one and ended its wait.
void tst_ModifySingleAWD::stalledAnswerIsDroppedWhenItComesLate()
{
    LogCapture log;
    // With a wait of 2000 ms, order 301 is given up at 2000 and 302 is sent then, to be answered
    // at about 3500. The answer for 301 arrives at 3000, in the middle of the wait for 302, and
    // must not end it.
    m_env.Orders().Shipping().AnswerOrder(
        301, FakeApiReply::Response("waybill_update_response", "{\"order_id\":\"301\"}").Delay(3000));
    m_env.Orders().Shipping().AnswerOrder(
        302, FakeApiReply::Response("waybill_update_response", "{\"order_id\":\"302\"}").Delay(1500));
    Open(Rows("AB"), false, true, kDemo, false, QStringLiteral("DEMO000100"));
    // Comes after Open, which sets 5000; with that limit the answer for 301 would be in time.
    m_dialog->SetAnswerWait(2000);
    Find<QPushButton>("ModifyBtn")->click();
    QVERIFY(log.Has("INFO", "trade", QStringLiteral("订单301的运单号修改结果在等待结束后才到，已丢弃")));
    // Order 301 counts as failed, so its number passes on to 302.
    QCOMPARE(m_changes, (Changes{{302, "DEMO000100"}}));
    QCOMPARE(Info(), QStringLiteral("修改完成，共<font color = red>2</font>个订单，成功<font color = red>1</font>个订单，"
                                    "失败<font color = red>1</font>个订单"));
}

void tst_ModifySingleAWD::cancelDuringWaitStopsAfterThatAnswer()
{
    m_env.Orders().Shipping().AnswerOrder(
        301, FakeApiReply::Response("waybill_update_response", "{\"order_id\":\"301\"}").Delay(400));
    Open(Rows("ABC"), false, true, kDemo, false, QStringLiteral("DEMO000100"));
    // Fires 100 ms into the 400 ms answer. The click on Modify handles events while it waits, so
    // the timer gets its turn inside it.
    QTimer::singleShot(100, Find<QPushButton>("CancelBtn"), &QPushButton::click);
    Find<QPushButton>("ModifyBtn")->click();
    // The request for 301 was already out, so its answer is still awaited and recorded; 302 and
    // 303 are not sent.
    QCOMPARE(m_changes, (Changes{{301, "DEMO000100"}}));
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
    QCOMPARE(Find<QProgressBar>("m_ProgressBar")->format(), QStringLiteral("修改取消"));
    // The bar stops at the one order dealt with out of three.
    QCOMPARE(Find<QProgressBar>("m_ProgressBar")->value(), 1);
    QVERIFY(Info().startsWith(QStringLiteral("修改被取消，共<font color = red>3</font>个订单，成功<font color = red>1</font>")));
    QCOMPARE(Find<QPushButton>("CancelBtn")->text(), QStringLiteral("关闭"));
}

void tst_ModifySingleAWD::closeDuringWaitWaitsForTheAnswer()
{
    m_env.Orders().Shipping().AnswerOrder(
        301, FakeApiReply::Response("waybill_update_response", "{\"order_id\":\"301\"}").Delay(400));
    Open(Rows("AB"), false, true, kDemo, false, QStringLiteral("DEMO000100"));
    // Shown first, as the check that it is no longer visible would otherwise hold without any
    // closing.
    m_dialog->show();
    bool closed = false;
    // Runs inside the wait of the click below; the flag proves that the close was accepted while
    // an answer was outstanding.
    QTimer::singleShot(100, this, [&] { closed = m_dialog->close(); });
    Find<QPushButton>("ModifyBtn")->click();
    QVERIFY(closed);
    QVERIFY(!m_dialog->isVisible());
    // The hidden dialog still records the answer for 301, so the list agrees with the marketplace,
    // and 302 is not sent.
    QCOMPARE(m_changes, (Changes{{301, "DEMO000100"}}));
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
}

void tst_ModifySingleAWD::userTypeWithoutUpdateRequestDisablesModify()
{
    LogCapture log;
    // The type has to be set before Open, since the dialog judges it while it is being filled.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 7);
    Open(Rows("A"), false, true, kDemo, false, QStringLiteral("DEMO000100"));
    QVERIFY(!Find<QPushButton>("ModifyBtn")->isEnabled());
    QVERIFY(log.Has("INFO", "trade", QStringLiteral("ModifySingleAWD未知用户类型")));
    // Stored here only, the change needs no request.
    Open(Rows("A"), false, false, kDemo, false, QStringLiteral("DEMO000100"));
    QVERIFY(Find<QPushButton>("ModifyBtn")->isEnabled());
}

void tst_ModifySingleAWD::numbersThatRunOutFailTheirOrders_data()
{
    // For each ending of the script there are two rows, one stored here and one sent with merging;
    // unnumbered lists the orders left without a number.
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<QString>("receivers");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QList<qint64>>("unnumbered");
    QTest::addColumn<QString>("end");
    for (const QByteArray &last : AwbTemplateEnv::RunOutEndings()) {
        // Four receivers need four numbers and the script gives two, so 303 and 304 fail.
        QTest::addRow("stored here, %s", last.constData())
            << last << "ABCD" << false << false << Changes{{301, "DEMO000100"}, {302, "DEMO000101"}}
            << QList<qint64>{303, 304}
            << "修改完成，共<font color = red>4</font>个订单，成功<font color = red>2</font>个订单，失败<font color = red>2</font>个订单";
        // Receiver A's two orders share the first number, B takes the second, and C's two orders,
        // 304 and 305, get none. That makes three successes, two failures and two merged.
        QTest::addRow("sent, merged, %s", last.constData())
            << last << "AABCC" << true << true << Changes{{301, "DEMO000100"}, {302, "DEMO000100"}, {303, "DEMO000101"}}
            << QList<qint64>{304, 305}
            << "修改完成，共<font color = red>5</font>个订单，成功<font color = red>3</font>个订单，失败<font color = red>2</font>个订单"
               "，其中合并<font color=red>2</font>个订单";
    }
}

// A script that gives no number after DEMO000101, or only blanks, leaves
// the orders after it as they were, failed with the reason: their waybills
// are neither cleared or blanked here nor sent so to the marketplace.
void tst_ModifySingleAWD::numbersThatRunOutFailTheirOrders()
{
    QFETCH(QByteArray, last);
    QFETCH(QString, receivers);
    QFETCH(bool, send);
    QFETCH(bool, merge);
    QFETCH(Changes, changes);
    QFETCH(QList<qint64>, unnumbered);
    QFETCH(QString, end);
    // Written before Open and replaced for each row, so the dialog works with the ending under
    // test.
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), QStringLiteral("短号快递"),
                                        AwbTemplateEnv::RunOutScriptEnding(last)));
    LogCapture log;
    Open(Rows(receivers), false, send, kRunOut, merge, QStringLiteral("DEMO000100"));
    // The start number itself is valid, so Modify is open; the shortage shows during the run.
    QVERIFY(Find<QPushButton>("ModifyBtn")->isEnabled());
    Find<QPushButton>("ModifyBtn")->click();
    QCOMPARE(m_changes, changes);
    QCOMPARE(Info(), end);
    for (const qint64 orderId : unnumbered)
        QVERIFY2(log.Has("ERROR", "trade", QStringLiteral("订单%1没有运单号").arg(orderId)), log.Text().constData());
    const auto shipments = m_env.Orders().Shipping().Shipments();
    // Orders sharing a number still need a call each, so the calls match the changes one for one;
    // stored here, there are none.
    QCOMPARE(shipments.size(), send ? changes.size() : 0);
    for (const auto &shipment : shipments)
        QVERIFY(!shipment.params.value("waybill").toString().trimmed().isEmpty());
}

QTEST_MAIN(tst_ModifySingleAWD)
#include "tst_ModifySingleAWD.moc"
