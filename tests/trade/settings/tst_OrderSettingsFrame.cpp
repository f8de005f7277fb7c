/*
 * Works the order settings dialog through its controls and checks what reaches the stores behind
 * it. Before each test init moves to a new uid and writes known values into the configuration
 * database, which all tests share. Open then builds the dialog for a user type, and Child, Button,
 * ShowPage and Apply look widgets up in it, so they need Open first. Edits reach a store by way of
 * save or OK, except for the download times, which are cleared at once. After each test cleanup
 * destroys the dialog and lifts any refusal of writes.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/settings/SettingsFrame.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "support/ModalAnswers.h"
#include "support/SettingsFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::network::config::CurrentUid;
using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::SettingsFixture;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::SettingsFrame;
using Zentrova::utils::IniSetting;
using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CUserConfig;
using Layout = QVector<_tagColumnInfo>;

namespace {

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

// The path follows the current uid at the time of the call, so it names another file in each test.
QString TradeIni()
{
    return Zentrova::network::config::GetTradeIniPath(CurrentUid());
}

QString TradeIniText(const QString &group, const QString &key)
{
    IniSetting ini(TradeIni());
    return ini.GetText(group, key);
}

QStringList ComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Stores a paper as a template folder of the current user. Name 我的出库单 with 200 and 100 is later
// offered as "我的出库单 200.0*100.0毫米". The folder has to exist before the ini file can be written;
// false means that either step failed.
bool WriteSlipTemplate(const QString &name, int width, int height)
{
    const QString dir = Zentrova::trade::GetTradePluginPath(CurrentUid()) + QStringLiteral("InvoiceTemplates/") + name;
    if (!QDir().mkpath(dir))
        return false;
    IniSetting ini(dir + QStringLiteral("/template.ini"));
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("TemplateName"), name);
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("Width"), width);
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("Height"), height);
    return ini.Sync();
}

} // namespace

// The order settings frame and its pages over real stores: the user
// configuration database, the user's trade.ini, the fake order service for
// the logistics link.
class tst_OrderSettingsFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveIsEnabledOnlyWhileEdited();
    void failedWriteEndsTheSaveAtItsPage();
    void okWithoutEditsClosesWithoutWriting();
    void everyCloseDropsTheEdits_data();
    void everyCloseDropsTheEdits();
    void showPageTwoOpensOneStepProcessing();
    void downloadModeAndAutoStartAreSavedTogether();
    void clearingDownloadTimesStaysAfterCancel();
    void downloadOptionWrittenElsewhereReloadsBoth();
    void runningDownloadLocksOnlyTheMode();
    void columnsOfferedFollowTheUserType_data();
    void columnsOfferedFollowTheUserType();
    void selectAllFollowsTheBoxes();
    void savingColumnsChangesOnlyTheirFlags();
    void cancelRestoresTheColumnBoxes();
    void papersFollowTheUserType_data();
    void papersFollowTheUserType();
    void customTemplateButtonOnlyOnACustomPaper();
    void oneStepSaveWritesTwoDecimalsAndAnnounces_data();
    void oneStepSaveWritesTwoDecimalsAndAnnounces();
    void printerThatIsGoneShowsEmpty();
    void reopenedPageShowsWhatThePrintDialogsStored();
    void oneStepWriteFailureKeepsThePageEdited();
    void senderLinkOpensTheSenderEditor();
    void logisticsLinkWaitsForTheAnswer_data();
    void logisticsLinkWaitsForTheAnswer();
    void insuredRangeIsChecked_data();
    void insuredRangeIsChecked();
    void noLimitKeepsTheStoredLimits();

private:
    SettingsFrame *Open(int userType = 0);
    // Finds a widget by object name and type. No match gives null, which callers use unchecked, so
    // both have to be exact. Column boxes are named by their column number, such as "5".
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->Content()->findChild<T *>(QLatin1String(name));
    }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }
    void ShowPage(int row);
    // Presses "保存"; a message box it opens is answered OK and its texts returned.
    QString Apply();
    bool RefuseWrites(bool refuse);
    void TypeLimits(const QString &lower, const QString &upper);

    TradeRequestEnv m_env;
    // Database file behind Config(), kept so that RefuseWrites can change it from outside the
    // store.
    QString m_configDb;
    // Numbers the uids: settings1 for the first test, settings2 for the next.
    int m_users = 0;
    // Owns the dialog under test. A second Open destroys it, and widget pointers taken before then
    // dangle.
    QScopedPointer<BaseDialog<SettingsFrame>> m_dialog;
};

void tst_OrderSettingsFrame::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(Config().InitUserConfig(CUserConfig::PROVIDER_DB, QStringLiteral("settings")));
    // The store opened for the first user: users/<uid>/userconfig.db beside its plug-in folders.
    m_configDb = QDir::cleanPath(QFileInfo(m_env.Db().DbPath()).path() + QStringLiteral("/../../userconfig.db"));
    // The path is derived, not asked for: from the folder of the order database two levels up,
    // with cleanPath resolving the dots. If that guess were wrong, the triggers of RefuseWrites
    // would go to another file and the failure tests would prove nothing.
    QVERIFY(QFile::exists(m_configDb));
}

// Each test has trade.ini and templates of a user of its own.
void tst_OrderSettingsFrame::init()
{
    QVERIFY(m_env.Reset());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("settings%1").arg(++m_users));
    // The configuration database does not change with the uid, so each value a test may have
    // stored is set back here. Option 1 is the mode of m_pDownloadAllBtn.
    QVERIFY(Config().SetDownloadOrderOption(1));
    QVERIFY(Config().SetAutoDownloadOrder(true));
    QVERIFY(Config().SetHasLimitValue(false));
    QVERIFY(Config().SetLowerValue(-1));
    QVERIFY(Config().SetUpperValue(-1));
    // An empty layout, with which every column box starts checked.
    QVERIFY(Config().SetOrderColumnInfo(Layout()));
    // The template store is a singleton and outlives the change of user.
    Zentrova::trade::InvoiceTemplateStore::Instance()->Clear();
}

void tst_OrderSettingsFrame::cleanup()
{
    m_dialog.reset();
    // A test that fails between refusing writes and allowing them again returns early. Without
    // this the next init could not store its values.
    RefuseWrites(false);
    TradeRequestEnv::SetUser();
}

SettingsFrame *tst_OrderSettingsFrame::Open(int userType)
{
    // The type is set before the dialog is built, because the columns and papers offered depend on
    // it.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_dialog.reset(new BaseDialog<SettingsFrame>);
    m_dialog->show();
    return m_dialog->Content();
}

void tst_OrderSettingsFrame::ShowPage(int row)
{
    Child<QListWidget>("m_pTabList")->setCurrentRow(row);
}

// The answer is queued before the click, since a message box blocks inside it. If none opens, the
// answer goes unused and the result is empty, so an empty string means that the save raised no
// message.
QString tst_OrderSettingsFrame::Apply()
{
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button("m_pApplyBtn")->click();
    return answers.Seen().join('|');
}

// Makes the database refuse writes to the settings table while reads go on working. Insert and
// update need a trigger each, because the event is part of a trigger's definition. IF EXISTS lets
// cleanup call this when no trigger was made.
bool tst_OrderSettingsFrame::RefuseWrites(bool refuse)
{
    if (!refuse)
        return SettingsFixture::Exec(m_configDb, QStringLiteral("DROP TRIGGER IF EXISTS refuse_insert"))
               && SettingsFixture::Exec(m_configDb, QStringLiteral("DROP TRIGGER IF EXISTS refuse_update"));
    // arg replaces both %1 at once, so "insert" gives the trigger refuse_insert that fires BEFORE
    // insert.
    const QString trigger =
        QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    return SettingsFixture::Exec(m_configDb, trigger.arg(QStringLiteral("insert")))
           && SettingsFixture::Exec(m_configDb, trigger.arg(QStringLiteral("update")));
}

void tst_OrderSettingsFrame::TypeLimits(const QString &lower, const QString &upper)
{
    // The limit edits are disabled while no limit is chosen, so the range button is clicked first.
    Child<QRadioButton>("m_pGuaranteeValueBtn")->click();
    const QList<QPair<QLineEdit *, QString>> edits{{Child<QLineEdit>("m_pLowerLimitEdit"), lower},
                                                   {Child<QLineEdit>("m_pUpperLimitEdit"), upper}};
    for (const auto &edit : edits) {
        edit.first->setText(edit.second);
        // setText emits textChanged but not textEdited, which stands for input by the user.
        // Emitting it by hand makes the page see an edit.
        emit edit.first->textEdited(edit.second);
    }
}

void tst_OrderSettingsFrame::saveIsEnabledOnlyWhileEdited()
{
    Open();
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());

    // This button stands for option 0; init stored 1, so the click is a real change.
    Child<QRadioButton>("m_pExclusiveRepetBtn")->click();
    QVERIFY(Button("m_pApplyBtn")->isEnabled());
    QCOMPARE(Apply(), QString());

    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
    QCOMPARE(Config().GetDownloadOrderOption(), 0);
}

// The insured page after the failing download page is not written.
void tst_OrderSettingsFrame::failedWriteEndsTheSaveAtItsPage()
{
    Open();
    Child<QRadioButton>("m_pExclusiveRepetBtn")->click();
    // Edits a second page, so that the test can tell whether the save went on past the first
    // failure.
    TypeLimits(QStringLiteral("10"), QStringLiteral("20"));
    QVERIFY(RefuseWrites(true));

    QVERIFY(Apply().contains(QStringLiteral("无法写入配置文件！")));

    // Has to come before the second save; the triggers would refuse that one too.
    QVERIFY(RefuseWrites(false));
    QVERIFY(Button("m_pApplyBtn")->isEnabled());
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!Config().GetHasLimitValue());
    // Nothing is typed again: both edits were kept through the failure and are written now.
    QCOMPARE(Apply(), QString());
    QCOMPARE(Config().GetDownloadOrderOption(), 0);
    QVERIFY(Config().GetHasLimitValue());
}

void tst_OrderSettingsFrame::okWithoutEditsClosesWithoutWriting()
{
    Open();
    // Created after Open, so it records what the OK button causes and not the setup in init.
    QSignalSpy written(&Config(), &CUserConfig::signalSettingsChanged);

    Button("m_pOKBtn")->click();

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(written.isEmpty());
    // The uid is new, so trade.ini may not exist at all. If it does, an empty printer shows that
    // the one-step page was not written.
    QVERIFY(!QFile::exists(TradeIni()) || TradeIniText(QStringLiteral("express"), QStringLiteral("printer")).isEmpty());
}

void tst_OrderSettingsFrame::everyCloseDropsTheEdits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("取消") << "cancel";
    QTest::newRow("title bar") << "title";
    QTest::newRow("Escape") << "escape";
}

void tst_OrderSettingsFrame::everyCloseDropsTheEdits()
{
    QFETCH(QString, how);
    Open();
    // One edit on each page, each of them away from what init stored or from the default.
    Child<QRadioButton>("m_pExclusiveRepetBtn")->click();
    Child<QCheckBox>("m_pAutoDownloadOrderBtn")->click();
    Child<QCheckBox>("5")->click();
    TypeLimits(QStringLiteral("3"), QStringLiteral("4"));
    Child<QLineEdit>("m_pHorizontalEdit")->setText(QStringLiteral("7"));
    emit Child<QLineEdit>("m_pHorizontalEdit")->textEdited(QStringLiteral("7"));

    if (how == QLatin1String("cancel"))
        Button("m_pCancelBtn")->click();
    else if (how == QLatin1String("title"))
        m_dialog->close();
    else
        QTest::keyClick(Child<QCheckBox>("m_pAutoDownloadOrderBtn"), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
    // Closing hides the dialog and does not destroy it. The same widgets are shown again, so edits
    // that were not dropped would still be in them.
    m_dialog->show();

    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
    QVERIFY(Child<QRadioButton>("m_pDownloadAllBtn")->isChecked());
    QVERIFY(Child<QCheckBox>("m_pAutoDownloadOrderBtn")->isChecked());
    QVERIFY(Child<QCheckBox>("5")->isChecked());
    QVERIFY(Child<QRadioButton>("m_pNoLimitBtn")->isChecked());
    // An offset that was never stored is shown as 0.00, in place of the 7 typed above.
    QCOMPARE(Child<QLineEdit>("m_pHorizontalEdit")->text(), QStringLiteral("0.00"));
    QCOMPARE(Config().GetDownloadOrderOption(), 1);
}

void tst_OrderSettingsFrame::showPageTwoOpensOneStepProcessing()
{
    SettingsFrame *frame = Open();

    // The number is the row in m_pTabList, counted from 0.
    frame->ShowPage(2);

    QCOMPARE(Child<QListWidget>("m_pTabList")->currentItem()->text(), QStringLiteral("一键处理订单"));
    QVERIFY(Child<QWidget>("SettingsEasyProcessingPage")->isVisible());
    QVERIFY(!Child<QWidget>("SettingsDownloadPage")->isVisible());
}

void tst_OrderSettingsFrame::downloadModeAndAutoStartAreSavedTogether()
{
    Open();
    Child<QRadioButton>("m_pExclusiveRepetBtn")->click();
    Child<QCheckBox>("m_pAutoDownloadOrderBtn")->click();

    // OK writes and closes in one step; both changes of the page have to arrive.
    Button("m_pOKBtn")->click();

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(Config().GetDownloadOrderOption(), 0);
    QVERIFY(!Config().GetAutoDownloadOrder());
}

void tst_OrderSettingsFrame::clearingDownloadTimesStaysAfterCancel()
{
    {
        // The braces end this writer before the dialog opens the same file.
        IniSetting ini(TradeIni());
        ini.SetValue(QStringLiteral("order"), QStringLiteral("downloadTime"), QStringLiteral("2026-12-01 10:00:00"));
        ini.SetValue(QStringLiteral("order"), QStringLiteral("allDownloadTime"), QStringLiteral("2026-12-02 10:00:00"));
        QVERIFY(ini.Sync());
    }
    Open();

    // Takes effect at once, with no save pressed, which is why Cancel cannot bring the times back.
    Button("m_pClearTimeBtn")->click();
    QCOMPARE(TradeIniText(QStringLiteral("order"), QStringLiteral("downloadTime")), QString());
    QCOMPARE(TradeIniText(QStringLiteral("order"), QStringLiteral("allDownloadTime")), QString());
    Button("m_pCancelBtn")->click();

    IniSetting ini(TradeIni());
    QCOMPARE(ini.GetValue(QStringLiteral("order"), QStringLiteral("downloadTime")), QVariant(QString()));
    QCOMPARE(ini.GetValue(QStringLiteral("order"), QStringLiteral("allDownloadTime")), QVariant(QString()));
}

// An unsaved change of the box goes with the reload too.
void tst_OrderSettingsFrame::downloadOptionWrittenElsewhereReloadsBoth()
{
    Open();
    Child<QCheckBox>("m_pAutoDownloadOrderBtn")->click();
    // Stores the value that is there already, and the box keeps its unsaved change. A write of
    // this option does not reload the page here.
    QVERIFY(Config().SetAutoDownloadOrder(true));
    QVERIFY(!Child<QCheckBox>("m_pAutoDownloadOrderBtn")->isChecked());

    // A change of the mode reloads the whole page, so the box goes back to the stored true as
    // well.
    QVERIFY(Config().SetDownloadOrderOption(0));

    QVERIFY(Child<QRadioButton>("m_pExclusiveRepetBtn")->isChecked());
    QVERIFY(Child<QCheckBox>("m_pAutoDownloadOrderBtn")->isChecked());
}

void tst_OrderSettingsFrame::runningDownloadLocksOnlyTheMode()
{
    SettingsFrame *frame = Open();

    // The signal is emitted by hand in place of a real download.
    emit frame->DownloadStateSignal(true);
    QVERIFY(!Child<QRadioButton>("m_pDownloadAllBtn")->isEnabled());
    QVERIFY(!Child<QRadioButton>("m_pExclusiveRepetBtn")->isEnabled());
    // The auto-start box and the clear button stay usable, since the lock covers just the two mode
    // buttons.
    QVERIFY(Child<QCheckBox>("m_pAutoDownloadOrderBtn")->isEnabled());
    QVERIFY(Button("m_pClearTimeBtn")->isEnabled());

    emit frame->DownloadStateSignal(false);
    QVERIFY(Child<QRadioButton>("m_pDownloadAllBtn")->isEnabled());
    QVERIFY(Child<QRadioButton>("m_pExclusiveRepetBtn")->isEnabled());
}

// Each row names the column its type is offered and the counterpart it must not see. Types 0 and
// 911 have the area, types 2 and 1 the centre.
void tst_OrderSettingsFrame::columnsOfferedFollowTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("left");
    QTest::newRow("QSA") << 0 << "配送区域" << "配送中心";
    QTest::newRow("overseas QSA") << 911 << "配送区域" << "配送中心";
    QTest::newRow("QSB") << 2 << "配送中心" << "配送区域";
    QTest::newRow("QSF") << 1 << "配送中心" << "配送区域";
}

void tst_OrderSettingsFrame::columnsOfferedFollowTheUserType()
{
    QFETCH(int, userType);
    QFETCH(QString, offered);
    QFETCH(QString, left);
    Open(userType);
    QStringList titles;
    for (const QCheckBox *box : Child<QWidget>("ColumnPage")->findChildren<QCheckBox *>())
        titles << box->text();

    QVERIFY(titles.contains(offered));
    QVERIFY(!titles.contains(left));
    // These three columns have no box for any of the four types, so the page gives no way to hide
    // them.
    for (const QString &always : {QStringLiteral("订单编号"), QStringLiteral("客户类型"), QStringLiteral("失败原因")})
        QVERIFY(!titles.contains(always));
}

void tst_OrderSettingsFrame::selectAllFollowsTheBoxes()
{
    Open();
    auto *all = Child<QCheckBox>("selectAll");
    QVERIFY(all->isChecked());

    // One box switched off is enough to clear the select-all box, and switching it on again
    // completes the set.
    Child<QCheckBox>("5")->click();
    QVERIFY(!all->isChecked());
    Child<QCheckBox>("5")->click();
    QVERIFY(all->isChecked());
    // Clicking select-all drives the boxes in turn, so both directions are covered.
    all->click();
    QVERIFY(!Child<QCheckBox>("5")->isChecked());
    QVERIFY(!Child<QCheckBox>("25")->isChecked());
    all->click();
    QVERIFY(Child<QCheckBox>("1")->isChecked());
}

void tst_OrderSettingsFrame::savingColumnsChangesOnlyTheirFlags()
{
    // Deliberately out of number order and with differing middle values, so that a save which
    // sorts the layout or resets those values is caught.
    QVERIFY(Config().SetOrderColumnInfo({{5, 75, true}, {0, 80, true}, {3, 40, false}, {19, 70, false}, {1, 200, true}}));
    Open();
    QSignalSpy written(&Config(), &CUserConfig::signalSettingsChanged);
    Child<QCheckBox>("5")->click();

    QCOMPARE(Apply(), QString());

    // Column 5 was unchecked above and turns false. Columns 3 and 19 arrive as false and are
    // stored as true without a click, while the order and the middle values stay as they were.
    const Layout expected{{5, 75, false}, {0, 80, true}, {3, 40, true}, {19, 70, true}, {1, 200, true}};
    QCOMPARE(Config().GetOrderColumnInfo(), expected);
    // The spy may hold other announcements too, so this one is looked for anywhere in it.
    QVERIFY(written.contains({QStringLiteral("Order"), QStringLiteral("OrderColumnOrder")}));
}

void tst_OrderSettingsFrame::cancelRestoresTheColumnBoxes()
{
    QVERIFY(Config().SetOrderColumnInfo({{5, 75, false}, {1, 200, true}}));
    Open();
    QVERIFY(!Child<QCheckBox>("5")->isChecked());
    // Both boxes are turned against their stored flags, one on and one off, so Cancel has to
    // restore in both directions.
    Child<QCheckBox>("5")->click();
    Child<QCheckBox>("1")->click();

    Button("m_pCancelBtn")->click();

    QVERIFY(!Child<QCheckBox>("5")->isChecked());
    QVERIFY(Child<QCheckBox>("1")->isChecked());
    // Follows from column 5 being off again.
    QVERIFY(!Child<QCheckBox>("selectAll")->isChecked());
}

// Types 2 and 5 get two fixed forms and no button for custom templates. Type 0 gets four standard
// papers and, after them, the templates of the user.
void tst_OrderSettingsFrame::papersFollowTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("papers");
    QTest::addColumn<bool>("custom");
    QTest::newRow("QSB") << 2 << QStringList{" 岚港A4出库单 ", " 岚港A5出库单 "} << false;
    QTest::newRow("QSAL") << 5 << QStringList{" 岚港A4出库单 ", " 岚港A5出库单 "} << false;
    QTest::newRow("QSA") << 0
                         << QStringList{"A4  210.0*297.0毫米", "A5  210.0*148.0毫米(横向)", "A5  148.0*210.0毫米(纵向)",
                                        "三联单 240.0*140.0毫米", "我的出库单 200.0*100.0毫米"}
                         << true;
}

void tst_OrderSettingsFrame::papersFollowTheUserType()
{
    QFETCH(int, userType);
    QFETCH(QStringList, papers);
    QFETCH(bool, custom);
    // Written for every type, so the rows for 2 and 5 also show that a template is left out there.
    QVERIFY(WriteSlipTemplate(QStringLiteral("我的出库单"), 200, 100));
    Open(userType);
    // isVisible is true only for widgets on the page that is showing, so the page is opened first.
    ShowPage(2);

    // A stored paper that no entry has shows empty on top.
    QCOMPARE(ComboTexts(Child<QComboBox>("m_pPaperTypeCombo")), QStringList{QString()} + papers);
    QCOMPARE(Button("m_pCustomizedBtn")->isVisible(), custom);
}

void tst_OrderSettingsFrame::customTemplateButtonOnlyOnACustomPaper()
{
    QVERIFY(WriteSlipTemplate(QStringLiteral("我的出库单"), 200, 100));
    Open(0);
    auto *papers = Child<QComboBox>("m_pPaperTypeCombo");
    // No paper is stored for this user, so the empty entry is current and there is no template to
    // edit.
    QVERIFY(!Button("m_pCustomizedBtn")->isEnabled());

    // Looked up by text, because the empty entry on top shifts the indexes.
    papers->setCurrentIndex(papers->findText(QStringLiteral("我的出库单 200.0*100.0毫米")));
    QVERIFY(Button("m_pCustomizedBtn")->isEnabled());
    papers->setCurrentIndex(papers->findText(QStringLiteral("A4  210.0*297.0毫米")));
    QVERIFY(!Button("m_pCustomizedBtn")->isEnabled());
}

void tst_OrderSettingsFrame::oneStepSaveWritesTwoDecimalsAndAnnounces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("one decimal") << "1.5" << "1.50";
    // Text that is no number is stored as zero, not refused.
    QTest::newRow("no number") << "abc" << "0.00";
}

void tst_OrderSettingsFrame::oneStepSaveWritesTwoDecimalsAndAnnounces()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SettingsFrame *frame = Open(0);
    QSignalSpy announced(frame, &SettingsFrame::signalSettingsChanged);
    auto *papers = Child<QComboBox>("m_pPaperTypeCombo");
    papers->setCurrentIndex(papers->findText(QStringLiteral("三联单 240.0*140.0毫米")));
    auto *printers = Child<QComboBox>("m_pExpressPrinterComboBox");
    printers->setCurrentIndex(printers->findText(QStringLiteral("PDF文件")));
    Child<QLineEdit>("m_pVerticalEdit")->setText(typed);
    emit Child<QLineEdit>("m_pVerticalEdit")->textEdited(typed);

    QCOMPARE(Apply(), QString());

    QCOMPARE(TradeIniText(QStringLiteral("express"), QStringLiteral("veroffset")), stored);
    // The offset that was not touched is written along with the rest, in the same two-decimal
    // form.
    QCOMPARE(TradeIniText(QStringLiteral("express"), QStringLiteral("horoffset")), QStringLiteral("0.00"));
    QCOMPARE(TradeIniText(QStringLiteral("express"), QStringLiteral("printer")), QStringLiteral("PDF文件"));
    // 3 is the place of this paper counted from A4 as 0. In the combo itself it stands at 4, after
    // the empty entry.
    QCOMPARE(TradeIniText(QStringLiteral("invoice"), QStringLiteral("paper_type")), QStringLiteral("3"));
    QCOMPARE(TradeIniText(QStringLiteral("invoice"), QStringLiteral("paper_name")), QStringLiteral("三联单 240.0*140.0毫米"));
    // One save announces two groups, invoice before express, each with an empty second argument.
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced.at(0), (QVariantList{QStringLiteral("invoice"), QString()}));
    QCOMPARE(announced.at(1), (QVariantList{QStringLiteral("express"), QString()}));
}

void tst_OrderSettingsFrame::printerThatIsGoneShowsEmpty()
{
    {
        IniSetting ini(TradeIni());
        ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), QStringLiteral("已拆走的打印机"));
        // Stored in lower case and still matched to the entry PDF文件, so names are compared without
        // regard to case.
        ini.SetValue(QStringLiteral("express"), QStringLiteral("printer"), QStringLiteral("pdf文件"));
        QVERIFY(ini.Sync());
    }
    Open();

    auto *invoice = Child<QComboBox>("m_pInvoicePrinterComboBox");
    // A stored name that no entry has selects the empty entry on top, so the user sees that no
    // printer is set.
    QCOMPARE(invoice->currentIndex(), 0);
    QCOMPARE(invoice->currentText(), QString());
    QCOMPARE(ComboTexts(invoice).last(), QStringLiteral("PDF文件"));
    QCOMPARE(Child<QComboBox>("m_pExpressPrinterComboBox")->currentText(), QStringLiteral("PDF文件"));
    // Showing a fallback does not count as an edit, so opening the page offers nothing to save.
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
}

// The view keeps its settings dialog while the slip dialogs store their paper.
void tst_OrderSettingsFrame::reopenedPageShowsWhatThePrintDialogsStored()
{
    Open(2);
    ShowPage(2);
    auto *papers = Child<QComboBox>("m_pPaperTypeCombo");
    // Nothing is stored yet, so this starts on the empty entry that has to vanish further down.
    QCOMPARE(papers->currentText(), QString());
    m_dialog->close();
    {
        IniSetting ini(TradeIni());
        ini.SetValue(QStringLiteral("invoice"), QStringLiteral("paper_name"), QStringLiteral(" 岚港A4出库单 "));
        ini.SetValue(QStringLiteral("invoice"), QStringLiteral("printer"), QStringLiteral("PDF文件"));
        QVERIFY(ini.Sync());
    }
    // Shows the same dialog object again; the values must come from the file and not from the
    // widgets' earlier state.
    m_dialog->show();

    QCOMPARE(papers->currentText(), QStringLiteral(" 岚港A4出库单 "));
    // The stored name now matches an entry, so the empty one on top has been removed.
    QCOMPARE(ComboTexts(papers), (QStringList{" 岚港A4出库单 ", " 岚港A5出库单 "}));
    QCOMPARE(Child<QComboBox>("m_pInvoicePrinterComboBox")->currentText(), QStringLiteral("PDF文件"));
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
    // A name no entry has shows one empty entry, however often the page is shown.
    m_dialog->close();
    {
        IniSetting ini(TradeIni());
        ini.SetValue(QStringLiteral("invoice"), QStringLiteral("paper_name"), QStringLiteral("已删除的纸张"));
        QVERIFY(ini.Sync());
    }
    m_dialog->show();
    m_dialog->close();
    m_dialog->show();
    QCOMPARE(ComboTexts(papers), (QStringList{QString(), " 岚港A4出库单 ", " 岚港A5出库单 "}));
    QCOMPARE(papers->currentIndex(), 0);
}

// trade.ini as a folder takes no write, as a read-only file would not.
void tst_OrderSettingsFrame::oneStepWriteFailureKeepsThePageEdited()
{
    Open();
    // Works because this uid has no trade.ini yet; mkpath fails where a file already has that
    // name.
    QVERIFY(QDir().mkpath(TradeIni()));
    Child<QLineEdit>("m_pHorizontalEdit")->setText(QStringLiteral("2"));
    emit Child<QLineEdit>("m_pHorizontalEdit")->textEdited(QStringLiteral("2"));

    QVERIFY(Apply().contains(QStringLiteral("无法写入配置文件！")));

    QVERIFY(Button("m_pApplyBtn")->isEnabled());
    // rmdir removes empty folders only, so it also confirms that the failed save left nothing
    // inside.
    QVERIFY(QDir().rmdir(TradeIni()));
    // The offset is not typed again: the failed save kept the edit, and the retry stores 2 as
    // 2.00.
    QCOMPARE(Apply(), QString());
    QCOMPARE(TradeIniText(QStringLiteral("express"), QStringLiteral("horoffset")), QStringLiteral("2.00"));
}

void tst_OrderSettingsFrame::senderLinkOpensTheSenderEditor()
{
    Open();
    bool editorShown = false;
    ModalAnswers answers;
    // Runs while the editor is open and blocking. It looks for a SenderInfo inside the dialog and
    // then rejects it, so that the emit below can return.
    answers.Then([&editorShown](QDialog *dialog) {
        editorShown = dialog->findChild<Zentrova::trade::SenderInfo *>() != nullptr;
        dialog->reject();
        return true;
    });

    emit Child<QLabel>("m_pSenderBtn")->linkActivated(QStringLiteral("#"));

    // Zero pending answers shows that a dialog did open; without this check a link that does
    // nothing would be harder to tell from a wrong editor.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(editorShown);
}

void tst_OrderSettingsFrame::logisticsLinkWaitsForTheAnswer_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");
    QTest::newRow("updated") << false << "     更新物流信息成功。   ";
    QTest::newRow("failed") << true << "更新物流信息失败，请稍后重试。";
}

void tst_OrderSettingsFrame::logisticsLinkWaitsForTheAnswer()
{
    QFETCH(bool, fails);
    QFETCH(QString, message);
    // Arranged before the link is activated, so the request meets the failure.
    if (fails)
        m_env.Orders().Failures().Fail(FakeOrderService::MerchantCompaniesMethod, "10800001", QStringLiteral("系统繁忙"));
    SettingsFrame *frame = Open();
    QSignalSpy finished(frame, &SettingsFrame::signalLogisticsGetFinished);
    auto *link = Child<QLabel>("m_pUpdateLogisticsBtn");
    bool disabledMeanwhile = false;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        // Read at the moment the message box is up: the link must stay disabled until the user has
        // answered.
        disabledMeanwhile = !link->isEnabled();
        // Click returns a function, which is called here with the dialog to press its OK button.
        return ModalAnswers::Click(QMessageBox::Ok)(dialog);
    });

    emit link->linkActivated(QStringLiteral("#"));
    // The emit returns before the answer arrives, so the link is checked while the request is
    // still under way. The QTRY macros below then run the event loop until it is done.
    QVERIFY(!link->isEnabled());

    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY(disabledMeanwhile);
    QVERIFY2(answers.Seen().first().contains(message), qPrintable(answers.Seen().first()));
    QTRY_VERIFY(link->isEnabled());
    QCOMPARE(finished.size(), 1);
    // The signal carries an empty text on success and a non-empty one on failure.
    QCOMPARE(finished.first().first().toString().isEmpty(), !fails);
}

void tst_OrderSettingsFrame::insuredRangeIsChecked_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("refusal");
    // Every refusal is tst_SettingsRules'; here the page shows one and keeps its edit.
    QTest::newRow("upper empty") << "3" << "" << "请输入金额上限。";
    QTest::newRow("lower above upper") << "10" << "5" << "金额下限必须小于或者等于金额上限。";
    // Equal limits form a valid range; an empty refusal means that the save has to succeed.
    QTest::newRow("equal limits") << "10" << "10" << "";
}

void tst_OrderSettingsFrame::insuredRangeIsChecked()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, refusal);
    Open();
    TypeLimits(lower, upper);

    const QString seen = Apply();

    if (!refusal.isEmpty()) {
        QVERIFY2(seen.contains(refusal), qPrintable(seen));
        QVERIFY(Button("m_pApplyBtn")->isEnabled());
        // init stored false, so a true here would mean that a refused range had been written after
        // all.
        QVERIFY(!Config().GetHasLimitValue());
        return;
    }
    QCOMPARE(seen, QString());
    QVERIFY(Config().GetHasLimitValue());
    Button("m_pCancelBtn")->click();
    // A new dialog reads the limits from the store, so "10" coming back as "10.00" is the stored
    // value and not the typed text.
    Open();
    QCOMPARE(Child<QLineEdit>("m_pLowerLimitEdit")->text(), QStringLiteral("10.00"));
    QCOMPARE(Child<QLineEdit>("m_pUpperLimitEdit")->text(), QStringLiteral("10.00"));
}

void tst_OrderSettingsFrame::noLimitKeepsTheStoredLimits()
{
    QVERIFY(Config().SetHasLimitValue(true));
    // 12.5 and 99 are exact in a float, so the comparisons below need no tolerance.
    QVERIFY(Config().SetLowerValue(12.5f));
    QVERIFY(Config().SetUpperValue(99));
    Open();
    // Needed for the isVisible checks on the tips, which hold for the page that is showing.
    ShowPage(3);
    QVERIFY(Child<QLineEdit>("m_pLowerLimitEdit")->isEnabled());
    QVERIFY(Child<QLabel>("m_pTip2")->isVisible());

    // Clears the flag without clearing the numbers, so a user who turns the range on again finds
    // the old limits.
    Child<QRadioButton>("m_pNoLimitBtn")->click();
    QCOMPARE(Apply(), QString());

    QVERIFY(!Config().GetHasLimitValue());
    QCOMPARE(Config().GetLowerValue(), 12.5f);
    QCOMPARE(Config().GetUpperValue(), 99.0f);
    Open();
    ShowPage(3);
    QCOMPARE(Child<QLineEdit>("m_pLowerLimitEdit")->text(), QStringLiteral("12.50"));
    // The old limits are still displayed but cannot be edited while no limit applies.
    QVERIFY(!Child<QLineEdit>("m_pLowerLimitEdit")->isEnabled());
    QVERIFY(Child<QLabel>("m_pTip1")->isVisible());
}

QTEST_MAIN(tst_OrderSettingsFrame)
#include "tst_OrderSettingsFrame.moc"
