/*
 * Tests the settings frame, its general page and the dialog around it, using the real settings
 * singletons on stores that SettingsStores can make unwritable. Most tests click named controls,
 * then read the widgets and the stores back; others change a store and watch the page follow.
 * Message boxes would block a click until closed, so MessageWatch closes them from a timer and
 * keeps their texts. init() restores one known state before each test, on which the expected
 * initial button states depend.
 */
#include "shell/settings/SettingsStores.h"
#include "common/core/ui/TransBaseDialog.h"
#include "settings/CAppSettings.h"
#include "settings/CUserConfig.h"
#include "shell/settingsui/SettingsFrame.h"
#include "shell/settingsui/SettingsGeneralPage.h"
#include "shell/settingsui/SettingsNetworkPage.h"
#include "support/NamedChild.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using Zentrova::core::ui::TransBaseDialog;
using Zentrova::mainframe::SettingsFrame;
using Zentrova::mainframe::SettingsGeneralPage;
using Zentrova::mainframe::SettingsNetworkPage;
using zentrova::settings::CAppSettings;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::CUserConfig;
using Zentrova::test::NamedChild;
using Zentrova::test::SettingsStores;

namespace {

// Closes every message box that shows up while it lives, keeping its texts.
class MessageWatch
{
public:
    MessageWatch()
    {
        // A message box run with exec() blocks the code that opened it but keeps processing
        // events, so a timer still fires and can close the box from inside that nested loop.
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { CloseModal(); });
        m_poll.start();
    }
    QStringList texts;

private:
    void CloseModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The texts are copied before close(), since a box may be deleted on closing. Every label
        // in the box is taken, so tests look for a text with contains() instead of comparing the
        // whole list.
        for (const QLabel *label : modal->findChildren<QLabel *>())
            texts << label->text();
        modal->close();
    }

    QTimer m_poll;
};

} // namespace

class tst_SettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void autoRunBoxWritesTheEntry();
    void unwritableAutostartUnchecksSilently();
    void okWithNothingEditedClosesAndWritesNothing();
    void cancelDropsTheEditForTheNextOpening();
    void unwritableStoreKeepsDialogAndEdit();
    void changeElsewhereUpdatesThePage();
    void listSwitchesPages();
    void applyButtonFollowsEditsAndSaves();

private:
    SettingsStores m_stores;
};

void tst_SettingsDialog::initTestCase()
{
    QVERIFY(m_stores.Start());
}

void tst_SettingsDialog::init()
{
    // Comes first because a previous test may have left the folder blocked, and resetting autorun
    // below concerns the entry kept there.
    QVERIFY(m_stores.BlockAutostartFolder(false));
    QVERIFY(CAppSettings::Instance().SetAutoRun(false));
    QVERIFY(CUserConfig::Instance().SetQuitOption(false));
    // The close option is the reverse of the box that shows it: true here means that m_pNoClueBtn
    // starts unchecked.
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
}

void tst_SettingsDialog::autoRunBoxWritesTheEntry()
{
    SettingsGeneralPage page;
    QSignalSpy edited(&page, &SettingsGeneralPage::OptionsEdited);
    // click() acts like the user and toggles the box with its signals, so the page reports the
    // edit by itself and nothing has to be marked by hand.
    NamedChild<QCheckBox>(&page, "m_pAutoRunBtn")->click();
    QCOMPARE(edited.count(), 1);
    QVERIFY(page.Apply());
    // Both sides are checked: the entry file on disk and the value the settings report.
    QVERIFY(QFile::exists(m_stores.EntryPath()));
    QVERIFY(CAppSettings::Instance().GetAutoRun());
}

void tst_SettingsDialog::unwritableAutostartUnchecksSilently()
{
    QVERIFY(m_stores.BlockAutostartFolder(true));
    SettingsGeneralPage page;
    MessageWatch watch;
    auto *box = NamedChild<QCheckBox>(&page, "m_pAutoRunBtn");
    box->click();
    QVERIFY(box->isChecked());
    // Failing to write the autostart entry does not make Apply() fail. The page instead takes the
    // tick back, so that the box shows the actual state.
    QVERIFY(page.Apply());
    QVERIFY(!box->isChecked());
    QVERIFY(!CAppSettings::Instance().GetAutoRun());
    // Leaves time for about five polls of 20 ms, so a box opened with a delay would still be
    // noticed.
    QTest::qWait(100);
    QVERIFY(watch.texts.isEmpty());
}

void tst_SettingsDialog::okWithNothingEditedClosesAndWritesNothing()
{
    TransBaseDialog<SettingsFrame> dialog;
    dialog.show();
    // The spies are created after show(), so signals from opening the dialog are not counted, only
    // those caused by OK.
    QSignalSpy app(&CAppSettings::Instance(), &CAppSettingsBase::signalSettingsChanged);
    QSignalSpy user(&CUserConfig::Instance(), &CAppSettingsBase::signalSettingsChanged);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    NamedChild<QPushButton>(&dialog, "m_pOKBtn")->click();
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(app.count() + user.count(), 0);
}

void tst_SettingsDialog::cancelDropsTheEditForTheNextOpening()
{
    TransBaseDialog<SettingsFrame> dialog;
    dialog.show();
    NamedChild<QRadioButton>(&dialog, "m_pQuitRadioBtn")->click();
    QVERIFY(NamedChild<QPushButton>(&dialog, "m_pApplyBtn")->isEnabled());
    NamedChild<QPushButton>(&dialog, "m_pCancelBtn")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The click had changed the radio button and enabled Apply, yet the store still holds the
    // value from init().
    QVERIFY(!CUserConfig::Instance().GetQuitOption());

    // In Qt, showing a parent does not bring back a child that was hidden explicitly, so the
    // content gets its own show() before the dialog's.
    dialog.Content()->show();
    dialog.show();
    // The tray button stands for a quit option of false. Finding it checked shows that the reused
    // dialog went back to the stored value and dropped the cancelled click.
    QVERIFY(NamedChild<QRadioButton>(&dialog, "m_pMiniToTrayRadioBtn")->isChecked());
    QVERIFY(!NamedChild<QPushButton>(&dialog, "m_pApplyBtn")->isEnabled());
}

void tst_SettingsDialog::unwritableStoreKeepsDialogAndEdit()
{
    TransBaseDialog<SettingsFrame> dialog;
    dialog.show();
    NamedChild<QRadioButton>(&dialog, "m_pQuitRadioBtn")->click();
    // Writes are refused only after the dialog has loaded and been edited, so the failure falls on
    // the save itself.
    QVERIFY(m_stores.RefuseWrites(SettingsStores::UserConfig, true));
    // Must exist before the click: a message box opened while saving would otherwise keep click()
    // from returning.
    MessageWatch watch;
    NamedChild<QPushButton>(&dialog, "m_pOKBtn")->click();
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // store refusing writes for later tests.
    QVERIFY(m_stores.RefuseWrites(SettingsStores::UserConfig, false));
    QVERIFY(watch.texts.contains(QStringLiteral("无法写入配置文件！")));
    QVERIFY(dialog.isVisible());
    QVERIFY(NamedChild<QRadioButton>(&dialog, "m_pQuitRadioBtn")->isChecked());
    QVERIFY(NamedChild<QPushButton>(&dialog, "m_pApplyBtn")->isEnabled());

    // No control is touched again before this second attempt, so its success shows that the failed
    // save kept the edit pending.
    NamedChild<QPushButton>(&dialog, "m_pApplyBtn")->click();
    QVERIFY(CUserConfig::Instance().GetQuitOption());
    QVERIFY(!NamedChild<QPushButton>(&dialog, "m_pApplyBtn")->isEnabled());
}

void tst_SettingsDialog::changeElsewhereUpdatesThePage()
{
    SettingsGeneralPage page;
    QVERIFY(!NamedChild<QCheckBox>(&page, "m_pNoClueBtn")->isChecked());
    // The box shows the negated option, so storing false must check it. It is read without running
    // the event loop, so the page has to follow the change synchronously.
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(false));
    QVERIFY(NamedChild<QCheckBox>(&page, "m_pNoClueBtn")->isChecked());
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    QVERIFY(NamedChild<QRadioButton>(&page, "m_pQuitRadioBtn")->isChecked());
}

void tst_SettingsDialog::listSwitchesPages()
{
    SettingsFrame frame;
    // isVisible() is false for a child while its window is hidden, so the frame must be shown
    // before the pages can be told apart.
    frame.show();
    auto *general = frame.findChild<SettingsGeneralPage *>();
    auto *network = frame.findChild<SettingsNetworkPage *>();
    QVERIFY(general->isVisible());
    QVERIFY(!network->isVisible());
    // Row 0 belongs to the general page and row 1 to the network page; the order of the list is
    // part of what is tested.
    NamedChild<QListWidget>(&frame, "m_pTabList")->setCurrentRow(1);
    QVERIFY(!general->isVisible());
    QVERIFY(network->isVisible());
    NamedChild<QListWidget>(&frame, "m_pTabList")->setCurrentRow(0);
    QVERIFY(general->isVisible());
}

void tst_SettingsDialog::applyButtonFollowsEditsAndSaves()
{
    SettingsFrame frame;
    frame.show();
    auto *apply = NamedChild<QPushButton>(&frame, "m_pApplyBtn");
    QVERIFY(!apply->isEnabled());
    NamedChild<QCheckBox>(&frame, "m_pNoClueBtn")->click();
    QVERIFY(apply->isEnabled());
    apply->click();
    QVERIFY(!apply->isEnabled());
    // Checking the box stores the opposite value: init() set the option to true and the click
    // turns it to false.
    QVERIFY(!CUserConfig::Instance().GetMainPanelCloseOption());
    // Apply saves and leaves the frame open, unlike OK in the dialog tests.
    QVERIFY(frame.isVisible());
}

QTEST_MAIN(tst_SettingsDialog)
#include "tst_SettingsDialog.moc"
