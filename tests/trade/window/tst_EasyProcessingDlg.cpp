/*
 * Runs the one-step dialog over real files and checks what it offers, refuses and keeps. Before
 * each test, init clears trade.ini and the template folder and writes four templates; a test then
 * adds the saved choices or sender it needs, and only after that calls Open, which builds the
 * dialog and loads its data. Templates and companies meet through the logistics id: three ids are
 * registered in initTestCase, the fourth is not. The tests work the form's widgets, then look at
 * the dialog's result or read trade.ini back.
 */
#include "TradePlugin/window/EasyProcessingDlg.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/CustomAddressLabel.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/DefaultSkin.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::WaybillTemplateFixture;
using Zentrova::utils::IniSetting;
using namespace Zentrova::trade;

namespace {

// Each id is used twice, as the key of a registered company and as the number written into a
// template. The two must agree for the template to be offered.
const int kDemo = 5;
const int kCod = 1274;
const int kSf = 467;
const QString kDemoTemplate = QStringLiteral("演示快递");
const QString kCodTemplate = QStringLiteral("到付快递");
const QString kSfTemplate = QStringLiteral("顺丰");

// The path depends on the current uid, so it is right only once initTestCase has set the user.
QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

} // namespace

// The one-step dialog over the user's real template folders, trade.ini and
// sender file: the templates offered, what a template does to the form, the
// number check and what is kept.
class tst_EasyProcessingDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void templatesAndKeptChoices_data();
    void templatesAndKeptChoices();
    void sfTemplateThenAnother();
    void senderAddressShortened_data();
    void senderAddressShortened();
    void typingChecksAndTemplateChangeEmpties();
    void invalidNumberIsRefused();
    void validNumberKeepsTheChoicesAndAccepts();
    void unsavedChoicesAreToldBeforeTheRun();
    void cancelKeepsNothing();
    void ownSlipPaperTakesTheRemarkAway();

private:
    void Open(bool cod = false);
    template <typename T>
    T *Child(const char *name) const
    {
        return NamedChild<T>(m_dialog->Content(), name);
    }
    void WriteTemplate(const QString &name, int logisticsId);

    TradeRequestEnv m_env;
    // Made anew by Open and destroyed by cleanup, so no form state passes from one test to the
    // next.
    std::unique_ptr<BaseDialog<EasyProcessingDlg>> m_dialog;
};

void tst_EasyProcessingDlg::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
    m_env.ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("easy83"));
    // Taken by reference: the entries go into the shared map, not into a copy.
    auto &logistics = Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo();
    for (int id : {kDemo, kCod, kSf}) {
        LOGISTICS_INFO company;
        company.logisticsId = id;
        company.logisticsName = QStringLiteral("公司%1").arg(id);
        company.agreeFlag = true;
        // Only the kCod company takes cash on delivery, which is why just its template is left
        // when the dialog is opened for such orders.
        company.isCod = id == kCod;
        logistics.insert(id, company);
    }
}

void tst_EasyProcessingDlg::init()
{
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser();
    QFile::remove(TradeIni());
    // unsavedChoicesAreToldBeforeTheRun leaves a folder at this path, which QFile::remove cannot
    // delete. Without this line the tests after it could not write trade.ini.
    QDir(TradeIni()).removeRecursively();
    QDir(Zentrova::network::config::GetUserTemplatesDir(CurrentUid())).removeRecursively();
    WriteTemplate(kDemoTemplate, kDemo);
    WriteTemplate(kCodTemplate, kCod);
    WriteTemplate(kSfTemplate, kSf);
    // No company is registered under 9999, so the template lists expected below leave this one
    // out.
    WriteTemplate(QStringLiteral("不认识的快递"), 9999);
}

void tst_EasyProcessingDlg::cleanup()
{
    m_dialog.reset();
}

void tst_EasyProcessingDlg::WriteTemplate(const QString &name, int logisticsId)
{
    // The name is appended directly, so the folder path has to end in a slash.
    const QString dir = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(WaybillTemplateFixture::Write(dir + name, WaybillTemplateFixture::DemoGroups(),
                                          WaybillTemplateFixture::DemoPaper(), logisticsId));
    QVERIFY(AwbTemplateEnv::WriteScript(dir, name, AwbTemplateEnv::DemoScript));
}

void tst_EasyProcessingDlg::Open(bool cod)
{
    m_dialog.reset(new BaseDialog<EasyProcessingDlg>);
    // Set before InitData, so that the kind of order is known when the templates and the merge box
    // are filled in.
    m_dialog->Content()->m_bCodOrders = cod;
    m_dialog->Content()->InitData();
    m_dialog->show();
    // Checks with isVisible hold only while the dialog itself is shown, so the tests start from an
    // exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void tst_EasyProcessingDlg::templatesAndKeptChoices_data()
{
    QTest::addColumn<bool>("cod");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("reminder");
    // Listed in the order the combo box must show them. A saved template that is gone falls back
    // to the first entry, here kCodTemplate.
    const QStringList all{kCodTemplate, kDemoTemplate, kSfTemplate};
    QTest::newRow("saved found") << false << kDemoTemplate << all << kDemoTemplate << true << QString();
    QTest::newRow("saved gone") << false << QStringLiteral("删掉的") << all << kCodTemplate << true << QString();
    // The saved kDemoTemplate is not offered for these orders, so the one remaining entry becomes
    // current. Merging is off although trade.ini says on.
    QTest::newRow("cash on delivery") << true << kDemoTemplate << QStringList{kCodTemplate} << kCodTemplate << false
                                      << QStringLiteral("提醒：货到付款订单不能进行合并");
}

void tst_EasyProcessingDlg::templatesAndKeptChoices()
{
    QFETCH(bool, cod);
    QFETCH(QString, saved);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    QFETCH(bool, merge);
    QFETCH(QString, reminder);
    {
        // The block ends the writer's life before Open, so the dialog reads a file that is
        // complete.
        IniSetting ini(TradeIni());
        ini.SetValue("express", "expressname", saved);
        ini.SetValue("express", "iscombine", true);
        ini.SetValue("invoice", "ischecked", false);
        QVERIFY(ini.Sync());
    }
    Open(cod);
    auto *combo = Child<QComboBox>("companyComboBox");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, entries);
    QCOMPARE(combo->currentText(), current);
    // The entry's data holds the LOGISTICS_INFO itself and not merely its id.
    QCOMPARE(QMetaType::type("LOGISTICS_INFO"), combo->currentData().userType());
    QCOMPARE(Child<QCheckBox>("combineCheckBox")->isChecked(), merge);
    QCOMPARE(Child<QCheckBox>("combineCheckBox")->isEnabled(), !cod);
    QCOMPARE(Child<QLabel>("m_pExpressReminder")->text(), reminder);
    QCOMPARE(Child<QLabel>("m_pExpressReminder")->isVisible(), !reminder.isEmpty());
    // False was saved above, yet the slip group must open checked: this choice is not taken from
    // the file.
    QVERIFY(Child<QGroupBox>("invoiceGroupBox")->isChecked());
    QVERIFY(Child<QLineEdit>("startNumLineEdit")->text().isEmpty());
}

void tst_EasyProcessingDlg::sfTemplateThenAnother()
{
    Open();
    auto *combo = Child<QComboBox>("companyComboBox");
    auto *number = Child<QLineEdit>("startNumLineEdit");
    auto *merge = Child<QCheckBox>("combineCheckBox");
    // The merge box and number are filled first, so that the template change has something to
    // clear.
    merge->setChecked(true);
    number->setText(QStringLiteral("DEMO000100"));
    combo->setCurrentText(kSfTemplate);
    QVERIFY(number->text().isEmpty());
    QVERIFY(!number->isEnabled());
    QVERIFY(!merge->isEnabled());
    QVERIFY(!merge->isChecked());
    QVERIFY(!Child<QPushButton>("printBtn")->isEnabled());
    QCOMPARE(Child<QLabel>("m_pExpressReminder")->text(), QStringLiteral("提醒：暂不支持顺丰快递"));
    QVERIFY(Child<QLabel>("invoicePreviewLabel")->isEnabled());
    QVERIFY(Child<QLabel>("expressPreviewLabel")->isEnabled());

    combo->setCurrentText(kDemoTemplate);
    QVERIFY(number->isEnabled());
    QVERIFY(merge->isEnabled());
    // Going back to another template enables the merge box but does not restore its tick; the user
    // has to set it again.
    QVERIFY(!merge->isChecked());
    QVERIFY(Child<QPushButton>("printBtn")->isEnabled());
    QVERIFY(!Child<QLabel>("m_pExpressReminder")->isVisible());
}

void tst_EasyProcessingDlg::senderAddressShortened_data()
{
    QTest::addColumn<int>("length");
    // 50 characters is the longest address shown whole, and 51 the shortest that is cut.
    QTest::newRow("50") << 50;
    QTest::newRow("51") << 51;
}

void tst_EasyProcessingDlg::senderAddressShortened()
{
    QFETCH(int, length);
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("13800000000");
    sender.Province = QStringLiteral("浙江省");
    // The province takes three characters, so the street part gets 47 or 48 and the two together
    // have exactly the wanted length.
    sender.Address = QString(length - sender.Province.size(), QChar(0x8def));
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), sender, {{1, 2, 3, 4}}));
    Open();
    const QString whole = sender.Province + sender.Address;
    auto *address = Child<CustomAddressLabel>("addrShowLabel");
    QCOMPARE(Child<QLabel>("nameShowLabel")->text(), sender.Name);
    if (length == 50) {
        QCOMPARE(address->text(), whole);
    } else {
        // For 51 characters the label shows the first 50 and three dots. The tooltip has the whole
        // address broken into lines, so the breaks are taken out before comparing.
        QCOMPARE(address->text(), whole.left(50) + QStringLiteral("..."));
        QCOMPARE(address->ToolTipText().remove(QStringLiteral("\r\n")), whole);
    }
}

void tst_EasyProcessingDlg::typingChecksAndTemplateChangeEmpties()
{
    Open();
    auto *number = Child<QLineEdit>("startNumLineEdit");
    auto *icon = Child<QLabel>("resultLabel");
    // Nine characters are one short of a valid number; the "0" typed next completes DEMO000100.
    // The templates share one script, so it does not matter which is current.
    QTest::keyClicks(number, QStringLiteral("DEMO00010"));
    const QImage invalid = icon->pixmap()->toImage();
    QVERIFY(!invalid.isNull());
    QTest::keyClicks(number, QStringLiteral("0"));
    QVERIFY(!icon->pixmap()->isNull());
    // Compares the pictures only with each other, so the icons may be redrawn as long as valid and
    // invalid differ.
    QVERIFY(icon->pixmap()->toImage() != invalid);
    // With nothing saved the dialog opens on kCodTemplate, and choosing that at once would change
    // nothing. Going to another template and back makes real changes.
    Child<QComboBox>("companyComboBox")->setCurrentText(kDemoTemplate);
    Child<QComboBox>("companyComboBox")->setCurrentText(kCodTemplate);
    QVERIFY(number->text().isEmpty());
    // QLabel gives a null pointer when no pixmap is set, so both that and an empty pixmap count as
    // no icon.
    QVERIFY(!icon->pixmap() || icon->pixmap()->isNull());
}

void tst_EasyProcessingDlg::invalidNumberIsRefused()
{
    Open();
    auto *number = Child<QLineEdit>("startNumLineEdit");
    number->setText(QStringLiteral("BAD1"));
    ModalAnswers answers;
    // Queued before the click, because the message box holds up click() until it is answered.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>("printBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('|').contains(QStringLiteral("运单号无效，请检查输入或更新快递模板。")),
             qPrintable(answers.Seen().join('|')));
    // The refused number is left selected, so the next key typed replaces it.
    QCOMPARE(number->selectedText(), QStringLiteral("BAD1"));
    QVERIFY(m_dialog->isVisible());
    // Nothing is kept if there is no file at all, or if the file lacks the number.
    QVERIFY(!QFile::exists(TradeIni()) || IniSetting(TradeIni()).GetValue("express", "awbno").isNull());
    // The report travels over the network and may arrive after the box is closed, hence the wait.
    QTRY_VERIFY(m_env.StatisticsSent().contains(207006));
}

void tst_EasyProcessingDlg::validNumberKeepsTheChoicesAndAccepts()
{
    Open();
    Child<QComboBox>("companyComboBox")->setCurrentText(kDemoTemplate);
    // The blanks around the number must be gone both for the check and in the awbno kept below.
    Child<QLineEdit>("startNumLineEdit")->setText(QStringLiteral(" DEMO000100 "));
    Child<QCheckBox>("combineCheckBox")->setChecked(true);
    Child<QGroupBox>("invoiceGroupBox")->setChecked(false);
    Child<QPushButton>("printBtn")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    IniSetting ini(TradeIni());
    QCOMPARE(ini.GetValue("invoice", "logisticsid").toInt(), kDemo);
    // This is the name of the company registered under id 5, not the name of the template.
    QCOMPARE(ini.GetValue("invoice", "logisticsname").toString(), QStringLiteral("公司5"));
    QCOMPARE(ini.GetValue("invoice", "ischecked").toBool(), false);
    QCOMPARE(ini.GetValue("express", "expressname").toString(), kDemoTemplate);
    QCOMPARE(ini.GetValue("express", "iscombine").toBool(), true);
    QCOMPARE(ini.GetValue("express", "awbno").toString(), QStringLiteral("DEMO000100"));
}

// A folder where trade.ini belongs makes every write fail.
void tst_EasyProcessingDlg::unsavedChoicesAreToldBeforeTheRun()
{
    QVERIFY(QDir().mkpath(TradeIni()));
    Open();
    Child<QComboBox>("companyComboBox")->setCurrentText(kDemoTemplate);
    Child<QLineEdit>("startNumLineEdit")->setText(QStringLiteral("DEMO000100"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>("printBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('|').contains(QStringLiteral("无法写入配置文件！")), qPrintable(answers.Seen().join('|')));
    // The warning does not stop the run: once it is answered the dialog still accepts.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void tst_EasyProcessingDlg::cancelKeepsNothing()
{
    Open();
    // A valid number is typed first, so there is something that cancelling could wrongly keep.
    Child<QLineEdit>("startNumLineEdit")->setText(QStringLiteral("DEMO000100"));
    Child<QPushButton>("cancelBtn")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!QFile::exists(TradeIni()) || IniSetting(TradeIni()).GetValue("express", "awbno").isNull());
}

void tst_EasyProcessingDlg::ownSlipPaperTakesTheRemarkAway()
{
    Open();
    auto *remark = Child<QCheckBox>("remarkCheckBox");
    QVERIFY(remark->isVisible());
    // 6 comes first and 1 second, so the last pass also shows the remark box enabled and ticked
    // again.
    for (int paper : {6, 1}) {
        IniSetting ini(TradeIni());
        ini.SetValue("invoice", "paper_type", paper);
        QVERIFY(ini.Sync());
        // The slot is told only the group and key, so the new value must already be in the file
        // when it is called.
        QVERIFY(QMetaObject::invokeMethod(m_dialog->Content(), "OnSettingsChanged", Q_ARG(QString, "invoice"),
                                          Q_ARG(QString, "paper_type")));
        QCOMPARE(remark->isEnabled(), paper != 6);
        QCOMPARE(remark->isChecked(), paper != 6);
    }
}

QTEST_MAIN(tst_EasyProcessingDlg)
#include "tst_EasyProcessingDlg.moc"
