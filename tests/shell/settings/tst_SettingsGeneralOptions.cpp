/*
 * Tests SettingsGeneralOptions against working settings databases and an autostart entry in
 * temporary folders. A typical test builds the options object, which reads the stored values,
 * calls Edit(), then Apply() or Reset(), and compares the object with the stores and the entry.
 * Signal spies show who was told about a change and how often. The stores are singletons that
 * outlive each test, so init() puts them back to a known state every time.
 */
#include "SettingsStores.h"
#include "platform/registry/AutoStart.h"
#include "settings/CAppSettings.h"
#include "settings/CUserConfig.h"
#include "shell/settings/SettingsGeneralOptions.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// Needed for the data tables below, which carry whole functions as columns.
Q_DECLARE_METATYPE(std::function<bool()>)
Q_DECLARE_METATYPE(std::function<void()>)

using Zentrova::mainframe::SettingsGeneralOptions;
using Zentrova::registry::AutoStart;
using Zentrova::test::SettingsStores;
using zentrova::settings::CAppSettings;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::CUserConfig;
using Option = SettingsGeneralOptions::Option;

namespace {

CAppSettings &App()
{
    return CAppSettings::Instance();
}

CUserConfig &User()
{
    return CUserConfig::Instance();
}

// Every settings change either store announced, as "section/field".
class Announcements
{
public:
    // Counting starts at construction. Whether an instance is created before or after the options
    // object therefore decides if changes made by that object's constructor are counted.
    Announcements()
        : m_app(&App(), &CAppSettingsBase::signalSettingsChanged)
        , m_user(&User(), &CAppSettingsBase::signalSettingsChanged)
    {
    }
    int Count() const { return m_app.count() + m_user.count(); }
    int CountOf(const QString &field) const
    {
        int count = 0;
        for (const QSignalSpy *spy : {&m_app, &m_user}) {
            // Each entry of a spy holds the arguments of one emission; the field name is the
            // second of them.
            for (const QList<QVariant> &args : *spy)
                count += args.at(1).toString() == field ? 1 : 0;
        }
        return count;
    }

private:
    QSignalSpy m_app;
    QSignalSpy m_user;
};

} // namespace

class tst_SettingsGeneralOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsStoredValues();
    void entryFoundAtStartIsStoredOnce();
    void turningAutoRunOnWritesTheEntry();
    void turningAutoRunOffRemovesTheEntry();
    void unwritableAutostartFolderStoresOffSilently();
    void nothingEditedWritesNothing();
    void failedWriteKeepsTheEdit_data();
    void failedWriteKeepsTheEdit();
    void changeElsewhereAfterAFailedWriteIsShown();
    void resetShowsStoredValues();
    void changeElsewhereIsShown_data();
    void changeElsewhereIsShown();
    void ownWritesAreNotAnswered();

private:
    SettingsStores m_stores;
};

void tst_SettingsGeneralOptions::initTestCase()
{
    // QSignalSpy stores arguments as QVariant, so the type must be registered before ValueShown
    // can be recorded and read back as an Option.
    qRegisterMetaType<Option>();
    QVERIFY(m_stores.Start());
}

void tst_SettingsGeneralOptions::init()
{
    // Clearing the autostart folder also removes any entry left by an earlier test, so the flag
    // set to false on the next line agrees with it.
    QVERIFY(m_stores.BlockAutostartFolder(false));
    QVERIFY(App().SetAutoRun(false));
    QVERIFY(User().SetAutoLogin(false));
    QVERIFY(User().SetQuitOption(false));
    // True is the neutral value here, because the option NoClue shows the opposite of this flag:
    // true in the store means NoClue is off.
    QVERIFY(User().SetMainPanelCloseOption(true));
}

void tst_SettingsGeneralOptions::showsStoredValues()
{
    QVERIFY(User().SetQuitOption(true));
    // Stored as false so that NoClue is expected to be on below.
    QVERIFY(User().SetMainPanelCloseOption(false));
    QVERIFY(User().SetAutoLogin(true));
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QVERIFY(!options.Value(SettingsGeneralOptions::AutoRun));
    QVERIFY(options.Value(SettingsGeneralOptions::AutoLogin));
    QVERIFY(options.Value(SettingsGeneralOptions::QuitOption));
    QVERIFY(options.Value(SettingsGeneralOptions::NoClue));
    QVERIFY(!options.IsEdited());
}

void tst_SettingsGeneralOptions::entryFoundAtStartIsStoredOnce()
{
    // Creates the entry without touching the stored flag, which init() left false, so that the two
    // disagree.
    QVERIFY(AutoStart::ForThisProgram().SetEnabled(true));
    // Placed before the options object because the correction happens in that object's
    // constructor.
    Announcements announced;
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QVERIFY(options.Value(SettingsGeneralOptions::AutoRun));
    // The entry decides: the stored flag follows it, not the other way round.
    QVERIFY(App().GetAutoRun());
    QCOMPARE(announced.CountOf(QStringLiteral("AutoRun")), 1);
    // A second page finds the flag already right and stores nothing.
    SettingsGeneralOptions second(AutoStart::ForThisProgram());
    QCOMPARE(announced.CountOf(QStringLiteral("AutoRun")), 1);
}

void tst_SettingsGeneralOptions::turningAutoRunOnWritesTheEntry()
{
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy edited(&options, &SettingsGeneralOptions::OptionsEdited);
    options.Edit(SettingsGeneralOptions::AutoRun, true);
    // Edit() announces the change at once, before anything is saved.
    QCOMPARE(edited.count(), 1);
    QVERIFY(options.Apply());
    QVERIFY(QFile::exists(m_stores.EntryPath()));
    QVERIFY(AutoStart::ForThisProgram().IsEnabled());
    QVERIFY(App().GetAutoRun());
    QVERIFY(options.Value(SettingsGeneralOptions::AutoRun));
    QVERIFY(!options.IsEdited());
}

void tst_SettingsGeneralOptions::turningAutoRunOffRemovesTheEntry()
{
    QVERIFY(AutoStart::ForThisProgram().SetEnabled(true));
    // With the entry present, construction already stores the flag as true, so the false found at
    // the end comes from Apply().
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    options.Edit(SettingsGeneralOptions::AutoRun, false);
    QVERIFY(options.Apply());
    QVERIFY(!QFile::exists(m_stores.EntryPath()));
    QVERIFY(!App().GetAutoRun());
}

void tst_SettingsGeneralOptions::unwritableAutostartFolderStoresOffSilently()
{
    QVERIFY(m_stores.BlockAutostartFolder(true));
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy shown(&options, &SettingsGeneralOptions::ValueShown);
    QSignalSpy failed(&options, &SettingsGeneralOptions::WriteFailed);
    options.Edit(SettingsGeneralOptions::AutoRun, true);
    // Apply() still returns true: an entry that cannot be written counts as auto run being off,
    // not as a failed save.
    QVERIFY(options.Apply());
    QVERIFY(!options.Value(SettingsGeneralOptions::AutoRun));
    // The page is told once that the value fell back to off, and WriteFailed stays silent.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).value<Option>(), SettingsGeneralOptions::AutoRun);
    QCOMPARE(shown.first().at(1).toBool(), false);
    QVERIFY(!App().GetAutoRun());
    QCOMPARE(failed.count(), 0);
}

void tst_SettingsGeneralOptions::nothingEditedWritesNothing()
{
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    // Created after the options object, so only what Apply() writes is counted.
    Announcements announced;
    QVERIFY(options.Apply());
    QCOMPARE(announced.Count(), 0);
    QVERIFY(!QFile::exists(m_stores.EntryPath()));
}

void tst_SettingsGeneralOptions::failedWriteKeepsTheEdit_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("option");
    // A function rather than a value, because the store must be read after Apply() and not when
    // the table is built.
    QTest::addColumn<std::function<bool()>>("stored");
    // Each row names the store that holds its option: auto run is in the application settings,
    // auto login in the system database, the other two in the user configuration.
    QTest::newRow("auto run") << int(SettingsStores::AppSettings) << int(SettingsGeneralOptions::AutoRun)
                              << std::function<bool()>([] { return App().GetAutoRun(); });
    QTest::newRow("auto login") << int(SettingsStores::SystemDb) << int(SettingsGeneralOptions::AutoLogin)
                                << std::function<bool()>([] { return User().GetAutoLogin(); });
    QTest::newRow("quit option") << int(SettingsStores::UserConfig) << int(SettingsGeneralOptions::QuitOption)
                                 << std::function<bool()>([] { return User().GetQuitOption(); });
    // Negated because NoClue being on is stored as a close option of false.
    QTest::newRow("no clue") << int(SettingsStores::UserConfig) << int(SettingsGeneralOptions::NoClue)
                             << std::function<bool()>([] { return !User().GetMainPanelCloseOption(); });
}

void tst_SettingsGeneralOptions::failedWriteKeepsTheEdit()
{
    QFETCH(int, store);
    QFETCH(int, option);
    QFETCH(std::function<bool()>, stored);
    const auto which = static_cast<Option>(option);
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy failed(&options, &SettingsGeneralOptions::WriteFailed);
    options.Edit(which, true);
    QVERIFY(m_stores.RefuseWrites(SettingsStores::Store(store), true));
    // The result is kept and checked only after the triggers are gone. A failing QVERIFY here
    // would leave the function at once and the store refusing writes for the tests that follow.
    const bool applied = options.Apply();
    QVERIFY(m_stores.RefuseWrites(SettingsStores::Store(store), false));
    QVERIFY(!applied);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("无法写入配置文件！"));
    // The edit survives the failure: it still counts as edited and still shows the new value, so
    // the user can simply try again.
    QVERIFY(options.IsEdited());
    QVERIFY(options.Value(which));
    // Once the store takes writes again, the same edit is saved.
    QVERIFY(options.Apply());
    QVERIFY(stored());
    QVERIFY(!options.IsEdited());
}

// Checks that a failed Apply() does not leave the object deaf to the stores: one option fails to
// save, then another is changed from outside and must be picked up.
void tst_SettingsGeneralOptions::changeElsewhereAfterAFailedWriteIsShown()
{
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    options.Edit(SettingsGeneralOptions::NoClue, true);
    QVERIFY(m_stores.RefuseWrites(SettingsStores::UserConfig, true));
    const bool applied = options.Apply();
    QVERIFY(m_stores.RefuseWrites(SettingsStores::UserConfig, false));
    QVERIFY(!applied);
    // Changes a different option from the edited one, so the new value can only have come from the
    // store.
    QVERIFY(User().SetQuitOption(true));
    QCOMPARE(options.Value(SettingsGeneralOptions::QuitOption), true);
}

void tst_SettingsGeneralOptions::resetShowsStoredValues()
{
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy shown(&options, &SettingsGeneralOptions::ValueShown);
    options.Edit(SettingsGeneralOptions::QuitOption, true);
    options.Edit(SettingsGeneralOptions::NoClue, true);
    options.Reset();
    QVERIFY(!options.IsEdited());
    QVERIFY(!options.Value(SettingsGeneralOptions::QuitOption));
    QVERIFY(!options.Value(SettingsGeneralOptions::NoClue));
    // Two options were edited, so two values are shown again; those left alone cause no signal.
    QCOMPARE(shown.count(), 2);
    // The edit was never applied, so the store still has the value from init().
    QVERIFY(!User().GetQuitOption());
}

// Each change sets its option to on, the opposite of what init() stored, so one expected value
// serves all rows.
void tst_SettingsGeneralOptions::changeElsewhereIsShown_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<std::function<void()>>("change");
    QTest::newRow("auto login") << int(SettingsGeneralOptions::AutoLogin)
                                << std::function<void()>([] { User().SetAutoLogin(true); });
    QTest::newRow("quit option") << int(SettingsGeneralOptions::QuitOption)
                                 << std::function<void()>([] { User().SetQuitOption(true); });
    QTest::newRow("close option") << int(SettingsGeneralOptions::NoClue)
                                  << std::function<void()>([] { User().SetMainPanelCloseOption(false); });
    QTest::newRow("auto run") << int(SettingsGeneralOptions::AutoRun) << std::function<void()>([] {
        // The entry has to exist before the flag is set. A flag of true without an entry would be
        // put back to false, as ownWritesAreNotAnswered() shows.
        AutoStart::ForThisProgram().SetEnabled(true);
        App().SetAutoRun(true);
    });
}

void tst_SettingsGeneralOptions::changeElsewhereIsShown()
{
    QFETCH(int, option);
    QFETCH(std::function<void()>, change);
    const auto which = static_cast<Option>(option);
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy shown(&options, &SettingsGeneralOptions::ValueShown);
    QSignalSpy edited(&options, &SettingsGeneralOptions::OptionsEdited);
    change();
    // No wait is needed: the change has reached the options object by the time the setter returns.
    QVERIFY(options.Value(which));
    QVERIFY(!shown.isEmpty());
    // Only the last signal is examined, so a change may cause more than one.
    QCOMPARE(shown.last().at(0).value<Option>(), which);
    QCOMPARE(shown.last().at(1).toBool(), true);
    // A change from outside is not an edit by the user and must not mark the page as edited.
    QCOMPARE(edited.count(), 0);
}

void tst_SettingsGeneralOptions::ownWritesAreNotAnswered()
{
    SettingsGeneralOptions options(AutoStart::ForThisProgram());
    QSignalSpy shown(&options, &SettingsGeneralOptions::ValueShown);
    Announcements announced;
    options.Edit(SettingsGeneralOptions::AutoRun, true);
    options.Edit(SettingsGeneralOptions::QuitOption, true);
    QVERIFY(options.Apply());
    // One announcement for each of the two options saved.
    QCOMPARE(announced.Count(), 2);
    // The stores announce the object's own writes too, but it must not pass them on as values to
    // show.
    QCOMPARE(shown.count(), 0);
    // A stored flag that disagrees with the entry is put right once, not again and again.
    QVERIFY(AutoStart::ForThisProgram().SetEnabled(false));
    QVERIFY(App().SetAutoRun(true));
    // One comes from Apply() above, one from the call just made, and one from the correction back
    // to false. A fourth would mean that the correction had answered itself.
    QCOMPARE(announced.CountOf(QStringLiteral("AutoRun")), 3);
    QVERIFY(!App().GetAutoRun());
    QVERIFY(!options.Value(SettingsGeneralOptions::AutoRun));
}

// No widgets are involved, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_SettingsGeneralOptions)
#include "tst_SettingsGeneralOptions.moc"
