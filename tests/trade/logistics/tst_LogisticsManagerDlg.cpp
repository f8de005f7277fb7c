/*
 * Operates the manager as a user would and then reads what is left in the table, the database,
 * trade.ini and the recorded gateway calls. ClickLink emits the signal of a link in a table row,
 * and answers queued in ModalAnswers deal with the dialogs that follow. Answers have to be queued
 * before the click, because a modal dialog holds up the test until something closes it. A new user
 * has no rows, so tests that need companies call Refresh first, and service data or failures are
 * set before the action that should meet them.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/logistics/AddLogisticsDlg.h"
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/templates/ChooseTemplateDlg.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using Zentrova::test::FakeLogisticsService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::IniSetting;
using namespace Zentrova::trade;

namespace {

const int kDemo = FakeLogisticsService::DemoId;
const int kExpress = FakeLogisticsService::ExpressId;
// The fake service's default list shows this company as 顺丰速运. The SQL text in the delete test
// spells the same id out, so the two change together.
const int kThird = 3002;

// Builds one entry of the merchant's company list. The remark stays empty, and cod ends up as the
// red *COD mark behind the name in the table.
QJsonObject Company(int id, const QString &name, int sequence, bool cod = false)
{
    return QJsonObject{{"logistics_id", id},     {"logistics_name", name}, {"logistics_remark", QString()},
                       {"sequence", sequence},   {"agree_flag", "协议物流"}, {"is_cod", cod}};
}

// Presses the button of the dialog's content once fill has set it up; the
// press waits for the event loop, so that what it opens is answered next.
ModalAnswers::Answer Press(const char *button, const std::function<void(QDialog *)> &fill = {})
{
    // The lambda runs after Press has returned. It holds a copy of fill but only the pointer of
    // button, so callers pass a string that outlives the answer, such as a literal.
    return [button, fill](QDialog *dialog) {
        auto *target = dialog->findChild<QPushButton *>(QLatin1String(button));
        if (!target)
            return false;
        if (fill)
            fill(dialog);
        QMetaObject::invokeMethod(target, "click", Qt::QueuedConnection);
        return true;
    };
}

QStringList ComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Creates the template folder of the current user and its template.ini. The folder name and
// CompanyName are separate values on purpose: choosing folder 顺丰_2 with company 顺丰新单 stores the
// first as expressname and the second as logisticsname. LogisticsId ties the template to the
// company it is offered for.
bool WriteTemplate(const QString &name, int logisticsId, const QString &company)
{
    const QString dir = Zentrova::network::config::GetUserTemplatesDir(CurrentUid()) + name;
    if (!QDir().mkpath(dir))
        return false;
    IniSetting ini(dir + QStringLiteral("/template.ini"));
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("LogisticsId"), logisticsId);
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("CompanyName"), company);
    return ini.Sync();
}

// Reads through an IniSetting of its own, so the check sees the stored setting and not the state
// of the dialog.
QString TradeIniText(const QString &group, const QString &key)
{
    IniSetting ini(Zentrova::network::config::GetTradeIniPath(CurrentUid()));
    return ini.GetText(group, key);
}

} // namespace

// The logistics manager over the fake order service and a real order
// database: its rows, the refresh, delete, the default company with its
// template, and adding a company.
class tst_LogisticsManagerDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowsFollowTheSequenceAndMarkCashOnDelivery();
    void cashOnDeliveryDeleteIsTheMarketplacesToAnswer_data();
    void cashOnDeliveryDeleteIsTheMarketplacesToAnswer();
    void failedFirstRequestEndsTheRefresh();
    void refreshRenewsTheRowsAndTheSharedMap();
    void deleteAnsweredYesRemovesTheCompany_data();
    void deleteAnsweredYesRemovesTheCompany();
    void deleteAnsweredNoKeepsIt();
    void failedDeleteShowsTheReason();
    void defaultCompanyAgainAsksNothing();
    void newDefaultKeepsTheChosenTemplate();
    void rejectedTemplateKeepsTheDefault();
    void storedDefaultIsAppliedOnOpening();
    void addOffersUnchosenCompaniesByName();
    void addNeedsASequence();
    void addWithNothingToOfferSendsNothing();

private:
    // A manager refreshed from the fake service.
    void Refresh(LogisticsManagerDlg &manager);
    QStringList Names(const LogisticsManagerDlg &manager) const;
    QStringList Defaults(const LogisticsManagerDlg &manager) const;
    int Row(const LogisticsManagerDlg &manager, const QString &name) const;
    void ClickLink(const LogisticsManagerDlg &manager, const QString &name, const char *link);
    static QString Message(const LogisticsManagerDlg &manager);

    TradeRequestEnv m_env;
    // Numbers the users and only grows, so ids do not repeat within a run. init also runs before
    // each data row, so a test with two rows uses up two ids.
    int m_users = 0;
};

void tst_LogisticsManagerDlg::initTestCase()
{
    QVERIFY(m_env.Start());
}

// Each test has trade.ini and templates of a user of its own.
void tst_LogisticsManagerDlg::init()
{
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("manager%1").arg(++m_users));
}

void tst_LogisticsManagerDlg::Refresh(LogisticsManagerDlg &manager)
{
    // wait() counts only signals that arrive after it is called, so this helper relies on the
    // refresh finishing later through the event loop and not inside the click.
    QSignalSpy finished(&manager, &LogisticsManagerDlg::SignalLogisticsUpdateFinished);
    manager.OnUpdateLogisticsBtnClicked();
    QVERIFY(finished.wait(5000));
}

QStringList tst_LogisticsManagerDlg::Names(const LogisticsManagerDlg &manager) const
{
    const auto *table = manager.findChild<QTableWidget *>(QStringLiteral("logisticsWidget"));
    QStringList names;
    // Column 0 holds a label as cell widget, not an item. The cast is unchecked, so each row must
    // have a QLabel there.
    for (int row = 0; row < table->rowCount(); ++row)
        names << static_cast<QLabel *>(table->cellWidget(row, 0))->text();
    return names;
}

// Column 4 is a plain item that reads 是 for the default company and 否 for the others.
QStringList tst_LogisticsManagerDlg::Defaults(const LogisticsManagerDlg &manager) const
{
    const auto *table = manager.findChild<QTableWidget *>(QStringLiteral("logisticsWidget"));
    QStringList defaults;
    for (int row = 0; row < table->rowCount(); ++row)
        defaults << table->item(row, 4)->text();
    return defaults;
}

int tst_LogisticsManagerDlg::Row(const LogisticsManagerDlg &manager, const QString &name) const
{
    // Compares with the complete label text, so a cash-on-delivery company is found only by its
    // name together with the *COD markup. The result is -1 when no row matches.
    return Names(manager).indexOf(name);
}

void tst_LogisticsManagerDlg::ClickLink(const LogisticsManagerDlg &manager, const QString &name, const char *link)
{
    const auto *table = manager.findChild<QTableWidget *>(QStringLiteral("logisticsWidget"));
    const int row = Row(manager, name);
    QVERIFY2(row >= 0, qPrintable(name));
    auto *label = table->cellWidget(row, 5)->findChild<QLabel *>(QLatin1String(link));
    // The tests never show the manager, so isVisible() would be false for every link.
    // isVisibleTo() asks whether the link would appear if its cell did, which tells a hidden link
    // from an offered one.
    QVERIFY(label && label->isVisibleTo(table->cellWidget(row, 5)));
    // Stands in for a mouse click on the link. The connected handler runs inside the emit, dialogs
    // included, so a test can check right afterwards that its queued answers were used.
    emit label->linkActivated(QStringLiteral(" "));
}

QString tst_LogisticsManagerDlg::Message(const LogisticsManagerDlg &manager)
{
    return manager.findChild<QLabel *>(QStringLiteral("label_Msg"))->text();
}

void tst_LogisticsManagerDlg::rowsFollowTheSequenceAndMarkCashOnDelivery()
{
    // The service lists the sequences 3, 1, 2, so the expected row order 1, 2, 3 can only come
    // from sorting and not from the order of the reply.
    m_env.Orders().Logistics().SetMerchantCompanies(
        {Company(kThird, QStringLiteral("顺丰速运"), 3), Company(1274, QStringLiteral("货到付款快递"), 1, true),
         Company(kDemo, QStringLiteral("演示快递"), 2)});
    LogisticsManagerDlg manager;
    QCOMPARE(Names(manager), QStringList());

    Refresh(manager);

    const QStringList names = Names(manager);
    QCOMPARE(names.size(), 3);
    QCOMPARE(names[0], QStringLiteral("货到付款快递<span style=\"color:red\"> *COD</span>"));
    QCOMPARE(names.mid(1), (QStringList{"演示快递", "顺丰速运"}));
    const auto *table = manager.findChild<QTableWidget *>(QStringLiteral("logisticsWidget"));
    // The merchant entries were sent with an empty logistics_remark, so the description expected
    // here is not taken from that field.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("演示快递的描述"));
    QCOMPARE(table->item(1, 1)->toolTip(), QStringLiteral("演示快递的描述"));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("3"));
    // A cash-on-delivery company's row offers the same links as the others.
    for (int row = 0; row < 3; ++row) {
        for (const char *link : {"setDefaultLabel", "deleteLabel"}) {
            const auto *label = table->cellWidget(row, 5)->findChild<QLabel *>(QLatin1String(link));
            QVERIFY2(label && label->isVisibleTo(table->cellWidget(row, 5)), link);
        }
    }
}

void tst_LogisticsManagerDlg::cashOnDeliveryDeleteIsTheMarketplacesToAnswer_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused") << true;
    QTest::newRow("deleted") << false;
}

// The manager sends the delete of a cash-on-delivery company as any other
// and follows the marketplace's answer.
void tst_LogisticsManagerDlg::cashOnDeliveryDeleteIsTheMarketplacesToAnswer()
{
    QFETCH(bool, refused);
    const QString cod = QStringLiteral("货到付款快递<span style=\"color:red\"> *COD</span>");
    // Set before the refresh, because the rows that the link is looked up in come from this list.
    m_env.Orders().Logistics().SetMerchantCompanies(
        {Company(1274, QStringLiteral("货到付款快递"), 1, true), Company(kDemo, QStringLiteral("演示快递"), 2)});
    LogisticsManagerDlg manager;
    Refresh(manager);
    // A refusal brings up a second box with the marketplace's reason after the confirmation, so
    // that case needs an additional Ok.
    if (refused)
        m_env.Orders().Failures().Fail(FakeOrderService::DeleteCompanyMethod, "10800012",
                                       QStringLiteral("货到付款物流公司不可删除"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    if (refused)
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));

    ClickLink(manager, cod, "deleteLabel");

    QTRY_COMPARE(answers.Pending(), 0);
    const auto calls = m_env.Gateway().CallsOf(FakeOrderService::DeleteCompanyMethod);
    QCOMPARE(calls.size(), 1);
    // toString() gives an empty string for a JSON number, so this comparison also pins that the id
    // is sent as text.
    QCOMPARE(calls.first().ParamJsonObject().value(QStringLiteral("delivery_company_id")).toString(),
             QStringLiteral("1274"));
    if (refused) {
        QVERIFY2(answers.Seen().last().contains(QStringLiteral("货到付款物流公司不可删除")),
                 qPrintable(answers.Seen().join('\n')));
        QCOMPARE(Names(manager), (QStringList{cod, "演示快递"}));
    } else {
        QCOMPARE(Names(manager), QStringList({"演示快递"}));
    }
}

void tst_LogisticsManagerDlg::failedFirstRequestEndsTheRefresh()
{
    // The merchant's list is requested before the platform's. When it fails the refresh has to
    // stop there: no platform request, no finished signal, and a table that stays empty.
    m_env.Orders().Failures().Fail(FakeOrderService::MerchantCompaniesMethod, "10800001", QStringLiteral("系统繁忙"));
    LogisticsManagerDlg manager;
    QSignalSpy finished(&manager, &LogisticsManagerDlg::SignalLogisticsUpdateFinished);

    manager.OnUpdateLogisticsBtnClicked();

    // A failed refresh emits no finished signal, so the test polls the message label instead.
    QTRY_COMPARE(Message(manager), QStringLiteral("物流更新失败"));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::PlatformCompaniesMethod).size(), 0);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(Names(manager), QStringList());
}

// The refresh replaces the companies' rows but keeps which one is the default.
void tst_LogisticsManagerDlg::refreshRenewsTheRowsAndTheSharedMap()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    // The default is written straight to the database once the first refresh has stored the
    // companies. The second refresh then has a mark to carry over to the renewed rows.
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetDefaultCompany(kExpress));
    // Emptied so that the keys found at the end must have been put there by the second refresh.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().clear();
    QSignalSpy finished(&manager, &LogisticsManagerDlg::SignalLogisticsUpdateFinished);

    // Clicked directly and not through Refresh(), because this spy has to live on for the count at
    // the end.
    manager.OnUpdateLogisticsBtnClicked();

    QVERIFY(finished.wait(5000));
    QCOMPARE(Message(manager), QStringLiteral("物流更新成功"));
    QCOMPARE(Names(manager), (QStringList{"演示快递", "岚港快递", "顺丰速运"}));
    QCOMPARE(Defaults(manager), (QStringList{"否", "是", "否"}));
    QCOMPARE(Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().keys(), (QList<int>{kDemo, kExpress, kThird}));
    // Keeps the event loop running a little longer, so that a second finished signal would be
    // counted.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
}

void tst_LogisticsManagerDlg::deleteAnsweredYesRemovesTheCompany_data()
{
    QTest::addColumn<bool>("listedOnThePlatform");
    QTest::newRow("deleted on the platform") << true;
    QTest::newRow("platform no longer lists it") << false;
}

void tst_LogisticsManagerDlg::deleteAnsweredYesRemovesTheCompany()
{
    QFETCH(bool, listedOnThePlatform);
    LogisticsManagerDlg manager;
    Refresh(manager);
    // Emptied after the refresh, so the row is still in the table while the service has stopped
    // listing the company. The outcome must be the same as for an ordinary delete.
    if (!listedOnThePlatform)
        m_env.Orders().Logistics().SetMerchantCompanies({});
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));

    ClickLink(manager, QStringLiteral("顺丰速运"), "deleteLabel");

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains(QStringLiteral("确认删除此物流公司？")));
    QCOMPARE(Names(manager), (QStringList{"演示快递", "岚港快递"}));
    // The company is kept in three places, the table, company_custom and the shared map, and a
    // delete has to clear it from each of them.
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT count(*) FROM company_custom WHERE logistics_id=3002")).toInt(), 0);
    QVERIFY(!Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().contains(kThird));
}

// Declining has to stop before a request leaves, so the gateway's record is checked as well as the
// rows.
void tst_LogisticsManagerDlg::deleteAnsweredNoKeepsIt()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::No));

    ClickLink(manager, QStringLiteral("顺丰速运"), "deleteLabel");

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Names(manager).size(), 3);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::DeleteCompanyMethod).size(), 0);
}

void tst_LogisticsManagerDlg::failedDeleteShowsTheReason()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    m_env.Orders().Failures().Fail(FakeOrderService::DeleteCompanyMethod, "10800099", QStringLiteral("物流公司正在使用"));
    ModalAnswers answers;
    // Yes confirms the delete and Ok closes the box that reports the service's reason. The row has
    // to survive the failure.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(ModalAnswers::Click(QMessageBox::Ok));

    ClickLink(manager, QStringLiteral("顺丰速运"), "deleteLabel");

    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().last().contains(QStringLiteral("物流公司正在使用")), qPrintable(answers.Seen().join('\n')));
    QCOMPARE(Names(manager).size(), 3);
}

void tst_LogisticsManagerDlg::defaultCompanyAgainAsksNothing()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    // Written behind the manager's back, so the second refresh is needed to bring the mark into
    // the table.
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetDefaultCompany(kDemo));
    Refresh(manager);
    QCOMPARE(Defaults(manager), (QStringList{"是", "否", "否"}));
    ModalAnswers answers;
    // A probe that must stay unused: if the click opened a dialog, this answer would be consumed
    // and Pending() would drop to 0.
    answers.Then(ModalAnswers::Dismiss());

    ClickLink(manager, QStringLiteral("演示快递"), "setDefaultLabel");
    // Gives a dialog that opens late the time to show up before the probe is checked.
    QTest::qWait(300);

    QCOMPARE(answers.Pending(), 1);
}

void tst_LogisticsManagerDlg::newDefaultKeepsTheChosenTemplate()
{
    // Two templates belong to the clicked company and one to another. The chooser must offer just
    // the two, and the pick of 顺丰_2 shows that the user's choice counts and not the first match.
    QVERIFY(WriteTemplate(QStringLiteral("顺丰"), kThird, QStringLiteral("顺丰速运")));
    QVERIFY(WriteTemplate(QStringLiteral("顺丰_2"), kThird, QStringLiteral("顺丰新单")));
    QVERIFY(WriteTemplate(QStringLiteral("演示快递"), kDemo, QStringLiteral("演示快递")));
    LogisticsManagerDlg manager;
    Refresh(manager);
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetDefaultCompany(kDemo));
    Refresh(manager);
    QStringList listed;
    ModalAnswers answers;
    answers.Then(Press("okButton", [&listed](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
        listed = ComboTexts(combo);
        // Sorted because the order in which the chooser lists the templates is not part of this
        // test.
        listed.sort();
        combo->setCurrentIndex(combo->findText(QStringLiteral("顺丰_2")));
    }));

    ClickLink(manager, QStringLiteral("顺丰速运"), "setDefaultLabel");

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(listed, (QStringList{"顺丰", "顺丰_2"}));
    QCOMPARE(Defaults(manager), (QStringList{"否", "否", "是"}));
    QCOMPARE(TradeIniText(QStringLiteral("invoice"), QStringLiteral("logisticsid")), QStringLiteral("3002"));
    // The name stored is the CompanyName of the chosen template, 顺丰新单, and not the company's own
    // name 顺丰速运. The key expressname below takes the template's folder name.
    QCOMPARE(TradeIniText(QStringLiteral("invoice"), QStringLiteral("logisticsname")), QStringLiteral("顺丰新单"));
    QCOMPARE(TradeIniText(QStringLiteral("express"), QStringLiteral("expressname")), QStringLiteral("顺丰_2"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT logistics_id FROM company_custom WHERE is_default=1")).toInt(),
             kThird);
}

void tst_LogisticsManagerDlg::rejectedTemplateKeepsTheDefault()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    // Starts as true so that the check for a disabled button also fails when the answer never ran.
    bool okEnabled = true;
    ModalAnswers answers;
    answers.Then([&okEnabled](QDialog *dialog) {
        // This user has no templates, so there is nothing to choose and OK must be disabled.
        // Closing the dialog is then the way out.
        okEnabled = dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled();
        dialog->close();
        return true;
    });

    ClickLink(manager, QStringLiteral("顺丰速运"), "setDefaultLabel");

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(!okEnabled);
    QCOMPARE(Defaults(manager), (QStringList{"否", "否", "否"}));
    // The user is new to this test, so a trade.ini at this point could only come from the rejected
    // choice.
    QVERIFY(!QFile::exists(Zentrova::network::config::GetTradeIniPath(CurrentUid())));
}

void tst_LogisticsManagerDlg::storedDefaultIsAppliedOnOpening()
{
    {
        // This manager only fills the database with companies and is gone before the settings are
        // written, so it cannot be what applies the default.
        LogisticsManagerDlg manager;
        Refresh(manager);
    }
    QVERIFY(WriteTemplate(QStringLiteral("岚港"), kExpress, QStringLiteral("岚港快递")));
    IniSetting ini(Zentrova::network::config::GetTradeIniPath(CurrentUid()));
    // Names the template folder, not the company. The way to the default row leads through the
    // LogisticsId in that folder's template.ini, here kExpress, which is the second row.
    ini.SetValue(QStringLiteral("express"), QStringLiteral("expressname"), QStringLiteral("岚港"));
    QVERIFY(ini.Sync());

    // Left without a refresh on purpose: the default has to be in place as soon as the manager is
    // constructed.
    LogisticsManagerDlg manager;

    QCOMPARE(Defaults(manager), (QStringList{"否", "是", "否"}));
}

void tst_LogisticsManagerDlg::addOffersUnchosenCompaniesByName()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    QStringList offered;
    ModalAnswers answers;
    // Two dialogs are expected one after the other: the add dialog, which is filled in and saved,
    // and the box that reports success.
    answers
        .Then(Press("m_pSaveBtn",
                    [&offered](QDialog *dialog) {
                        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_pLogisticsComboBox"));
                        offered = ComboTexts(combo);
                        combo->setCurrentIndex(combo->findText(QStringLiteral("圆通速递")));
                        // Sequence 0 should sort the new company ahead of the existing ones, which
                        // the last check reads from the first row.
                        dialog->findChild<QLineEdit *>(QStringLiteral("m_pSortEdit"))->setText(QStringLiteral("0"));
                    }))
        .Then(ModalAnswers::Click(QMessageBox::Ok));
    QSignalSpy finished(&manager, &LogisticsManagerDlg::SignalLogisticsUpdateFinished);

    manager.OnAddLogistics();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().last().contains(QStringLiteral("添加物流公司成功。")));
    // The expected offer is the platform's list without the three companies the merchant already
    // has. std::sort compares QStrings by character code and not by locale, and the combo box has
    // to follow the same order.
    QStringList expected;
    for (const QJsonObject &company : m_env.Orders().Logistics().PlatformCompanies()) {
        const int id = company.value(QStringLiteral("id")).toInt();
        if (id != kDemo && id != kExpress && id != kThird)
            expected << company.value(QStringLiteral("name")).toString();
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(offered, expected);
    // Adding starts a refresh of its own. It ends after OnAddLogistics has returned, so the new
    // row can be read only after this wait.
    QVERIFY(finished.wait(5000));
    QCOMPARE(Names(manager).first(), QStringLiteral("圆通速递"));
}

void tst_LogisticsManagerDlg::addNeedsASequence()
{
    LogisticsManagerDlg manager;
    Refresh(manager);
    ModalAnswers answers;
    // Save is pressed with the sequence left empty, Ok closes the warning, and the add dialog,
    // which stays open after the warning, is dismissed last.
    answers.Then(Press("m_pSaveBtn")).Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Dismiss());

    manager.OnAddLogistics();

    QCOMPARE(answers.Pending(), 0);
    // Index 0 is the add dialog, so the warning is the second dialog seen.
    QVERIFY(answers.Seen().at(1).contains(QStringLiteral("请输入排序。")));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::AddCompanyMethod).size(), 0);
}

void tst_LogisticsManagerDlg::addWithNothingToOfferSendsNothing()
{
    // The only company on the platform is one the merchant already has, so the combo box ends up
    // empty.
    m_env.Orders().Logistics().SetPlatformCompanies({QJsonObject{{"id", kDemo}, {"name", "演示快递"}}});
    LogisticsManagerDlg manager;
    Refresh(manager);
    // Starts at -1 so that a count of 0 proves that the dialog was really inspected.
    int offered = -1;
    ModalAnswers answers;
    answers
        .Then(Press("m_pSaveBtn",
                    [&offered](QDialog *dialog) {
                        offered = dialog->findChild<QComboBox *>(QStringLiteral("m_pLogisticsComboBox"))->count();
                        // A sequence is entered so that its absence cannot be the reason why
                        // nothing is sent.
                        dialog->findChild<QLineEdit *>(QStringLiteral("m_pSortEdit"))->setText(QStringLiteral("4"));
                    }))
        .Then(ModalAnswers::Dismiss());

    manager.OnAddLogistics();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(offered, 0);
    QCOMPARE(answers.Seen().size(), 2);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::AddCompanyMethod).size(), 0);
}

QTEST_MAIN(tst_LogisticsManagerDlg)
#include "tst_LogisticsManagerDlg.moc"
