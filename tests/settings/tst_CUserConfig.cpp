/*
 * Exercises the per-user configuration singleton on top of real databases in a fixture directory.
 * Most settings go to the user's own settings table, while auto login is a column of the account
 * row in the system database, so the tests watch two files. Setup creates the account and a saved
 * goods layout before the singleton is bound to the user. The tests share that one instance and
 * run in declaration order, and some depend on what came before.
 */
#include "support/SettingsFixture.h"

#include "common/utils/entity/UserEntity.h"
#include "database/DatabaseManage.h"
#include "database/SettingsInterface.h"
#include "database/SystemDb.h"
#include "settings/CUserConfig.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::CUserConfig;
using Zentrova::database::DatabaseManage;
using Zentrova::test::SettingsFixture;
using Layout = QVector<_tagColumnInfo>;

namespace {

const QString kUser = QStringLiteral("shop-alice");

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

// Pairs row names with calls that change a setting to a sample value. The names must agree with
// those in the data rows: a name not found gives an empty function, which throws when called.
std::function<bool()> Setter(const QString &name)
{
    const QMap<QString, std::function<bool()>> setters = {
        {QStringLiteral("download option"), [] { return Config().SetDownloadOrderOption(0); }},
        {QStringLiteral("auto download"), [] { return Config().SetAutoDownloadOrder(false); }},
        {QStringLiteral("close option"), [] { return Config().SetMainPanelCloseOption(false); }},
        {QStringLiteral("quit option"), [] { return Config().SetQuitOption(true); }},
        {QStringLiteral("has limit"), [] { return Config().SetHasLimitValue(true); }},
        {QStringLiteral("lower"), [] { return Config().SetLowerValue(12.5f); }},
        {QStringLiteral("upper"), [] { return Config().SetUpperValue(99.5f); }},
        {QStringLiteral("version"), [] { return Config().SetVersion(QStringLiteral("2.1.0.0")); }},
        {QStringLiteral("templates"), [] { return Config().SetTemplatesImportExportPath(QStringLiteral("/srv/tpl")); }},
        {QStringLiteral("order layout"),
         [] { return Config().SetOrderColumnInfo({{5, 80, true}, {2, 100, false}}); }},
        {QStringLiteral("ware layout"), [] { return Config().SetWareColumnInfo(Layout()); }},
    };
    return setters.value(name);
}

// Builds a trigger that makes one kind of statement fail on one table. With "logininfo" and
// "UPDATE" it reads CREATE TRIGGER refuse BEFORE UPDATE ON logininfo. The fixed name lets each
// test drop it again with the same statement.
QString RefuseTrigger(const QString &table, const QString &event)
{
    return QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
        .arg(event, table);
}

} // namespace

class tst_CUserConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshStoreGivesDefaults();
    void secondInitChangesNothing();
    void successfulSetterAnnouncesAndStores_data();
    void successfulSetterAnnouncesAndStores();
    // Leaves the order layout set, so it has to stay after the test for defaults, which expects
    // that layout to be empty.
    void layoutHeldByCallerSurvivesReplacement();
    void failedWriteAnnouncesNothing();
    void autoLoginIsWrittenToSystemDatabase();
    void failedAutoLoginChangesNothing();

private:
    QString UserConfigDbPath() const
    {
        return m_fixture.FilePath(QStringLiteral("users/%1/userconfig.db").arg(kUser));
    }
    QString SystemDbPath() const { return m_fixture.FilePath(QStringLiteral("system/system.db")); }

    SettingsFixture m_fixture;
};

void tst_CUserConfig::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    DatabaseManage *manage = DatabaseManage::Instance();
    // The global databases come first because the account is inserted into the system database;
    // the user's own database is opened by Initialization further down.
    manage->CheckCreateGlobal();
    Zentrova::utils::entity::UserEntity account;
    account.SetUid(kUser);
    // Stored as true so that reading it back differs from a plain false, and so that switching it
    // off later is a real change.
    account.SetAutoLogin(true);
    QVERIFY(manage->GetSystemDb()->InsertUser(account));
    manage->Initialization(kUser);
    // Only the goods layout was saved before; everything else is fresh.
    QVERIFY(manage->GetUserConfigDb()->SetItem(QStringLiteral("Ware"), QStringLiteral("WareColumnOrder"),
                                               QStringLiteral("3,120,1;0,100,0")));
}

void tst_CUserConfig::freshStoreGivesDefaults()
{
    QVERIFY(Config().InitUserConfig(CAppSettingsBase::PROVIDER_DB, kUser));
    // Comes from the account row inserted during setup, not from the user's settings table.
    QVERIFY(Config().GetAutoLogin());
    QCOMPARE(Config().GetDownloadOrderOption(), 1);
    QVERIFY(Config().GetAutoDownloadOrder());
    QVERIFY(Config().GetMainPanelCloseOption());
    QVERIFY(!Config().GetQuitOption());
    QVERIFY(!Config().GetHasLimitValue());
    // Both limits start at -1, with the flag for having a limit off.
    QCOMPARE(Config().GetLowerValue(), -1.0f);
    QCOMPARE(Config().GetUpperValue(), -1.0f);
    QCOMPARE(Config().GetVersion(), QStringLiteral("1.0.0.0"));
    QVERIFY(Config().GetTemplatesFilePath().isEmpty());
    QVERIFY(Config().GetOrderColumnInfo().isEmpty());
    // The text "3,120,1;0,100,0" becomes two columns: column 3, width 120, shown, and column 0,
    // width 100, hidden.
    QCOMPARE(Config().GetWareColumnInfo(), (Layout{{3, 120, true}, {0, 100, false}}));
}

void tst_CUserConfig::secondInitChangesNothing()
{
    // Differs from the first call in both provider and user, yet reports success. The missing
    // folder for bob and the unchanged goods layout show that neither argument was acted on.
    QVERIFY(Config().InitUserConfig(CAppSettingsBase::PROVIDER_INI, QStringLiteral("bob")));
    QVERIFY(!QDir(m_fixture.FilePath(QStringLiteral("users/bob"))).exists());
    QCOMPARE(Config().GetWareColumnInfo().size(), 2);
}

// The last column is the exact text expected in the database: booleans as 0 or 1, floats in short
// form such as 12.5, and layouts as records joined by semicolons.
void tst_CUserConfig::successfulSetterAnnouncesAndStores_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::newRow("download option") << "download option" << "Order" << "DownloadOption" << "0";
    QTest::newRow("auto download") << "auto download" << "Order" << "AutoDownloadOrder" << "0";
    QTest::newRow("close option") << "close option" << "MainPanelOption" << "MainPanelCloseOption" << "0";
    QTest::newRow("quit option") << "quit option" << "MainPanelOption" << "QuitOption" << "1";
    QTest::newRow("has limit") << "has limit" << "GuaranteeValue" << "HasLimitValue" << "1";
    QTest::newRow("lower") << "lower" << "GuaranteeValue" << "LowerValue" << "12.5";
    QTest::newRow("upper") << "upper" << "GuaranteeValue" << "UpperValue" << "99.5";
    QTest::newRow("version") << "version" << "Zentrova" << "Version" << "2.1.0.0";
    QTest::newRow("templates") << "templates" << "TemplatesImportExport" << "TemplatesImportExportPath"
                               << "/srv/tpl";
    QTest::newRow("order layout") << "order layout" << "Order" << "OrderColumnOrder" << "5,80,1;2,100,0";
    // An empty layout is stored as empty text and still counts as a successful, announced write.
    // It replaces the two columns saved during setup.
    QTest::newRow("empty ware layout") << "ware layout" << "Ware" << "WareColumnOrder" << "";
}

void tst_CUserConfig::successfulSetterAnnouncesAndStores()
{
    QFETCH(QString, setter);
    QFETCH(QString, section);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QSignalSpy spy(&Config(), &CAppSettingsBase::signalSettingsChanged);
    QVERIFY(Setter(setter)());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), QVariantList({section, field}));
    // Looks in the database file itself, so a setter that only updated its cached value would fail
    // here.
    QCOMPARE(SettingsFixture::StoredValue(UserConfigDbPath(), section, field).toString(), stored);
}

// A layout fetched earlier must be a value of its own. After the replacement it still has its
// single record {1, 60, true}, while a new call to the getter sees two records.
void tst_CUserConfig::layoutHeldByCallerSurvivesReplacement()
{
    QVERIFY(Config().SetOrderColumnInfo({{1, 60, true}}));
    const Layout held = Config().GetOrderColumnInfo();
    QVERIFY(Config().SetOrderColumnInfo({{4, 90, false}, {1, 60, true}}));
    QCOMPARE(held, (Layout{{1, 60, true}}));
    QCOMPARE(Config().GetOrderColumnInfo(), (Layout{{4, 90, false}, {1, 60, true}}));
}

void tst_CUserConfig::failedWriteAnnouncesNothing()
{
    // Sets both the cached and the stored value to a known state, so each can be compared
    // separately after the refused write.
    QVERIFY(Config().SetQuitOption(false));
    QVERIFY(SettingsFixture::Exec(UserConfigDbPath(), RefuseTrigger(QStringLiteral("settings"), QStringLiteral("INSERT"))));
    QSignalSpy spy(&Config(), &CAppSettingsBase::signalSettingsChanged);
    const bool written = Config().SetQuitOption(true);
    // Dropped before any check on the result, since a failing check leaves the function at once
    // and the trigger would then block later inserts.
    QVERIFY(SettingsFixture::Exec(UserConfigDbPath(), QStringLiteral("DROP TRIGGER refuse")));

    QVERIFY(!written);
    QCOMPARE(spy.count(), 0);
    // The cached value moves on to true even though the write failed, while the stored one remains
    // 0. Auto login behaves differently, as failedAutoLoginChangesNothing shows.
    QVERIFY(Config().GetQuitOption());
    QCOMPARE(SettingsFixture::StoredValue(UserConfigDbPath(), QStringLiteral("MainPanelOption"),
                                          QStringLiteral("QuitOption"))
                 .toString(),
             QStringLiteral("0"));
}

void tst_CUserConfig::autoLoginIsWrittenToSystemDatabase()
{
    QSignalSpy spy(&Config(), &CAppSettingsBase::signalSettingsChanged);
    QVERIFY(Config().SetAutoLogin(false));
    QVERIFY(!Config().GetAutoLogin());
    QCOMPARE(spy.count(), 1);
    // Announced under General/AutoLogin like an ordinary setting, although the value lives in the
    // account table.
    QCOMPARE(spy.at(0), QVariantList({QStringLiteral("General"), QStringLiteral("AutoLogin")}));
    // The uid is bound to the placeholder, so only this user's row is read.
    QCOMPARE(SettingsFixture::Scalar(SystemDbPath(), QStringLiteral("SELECT bautologin FROM logininfo WHERE uid=?"),
                                     {kUser})
                 .toInt(),
             0);
}

// Relies on the preceding test having turned auto login off: the refused change is to true, so a
// cached value that changed despite the failure would be noticed.
void tst_CUserConfig::failedAutoLoginChangesNothing()
{
    // The account row already exists and is changed by an UPDATE, so that is the event to refuse
    // here, not INSERT.
    QVERIFY(SettingsFixture::Exec(SystemDbPath(), RefuseTrigger(QStringLiteral("logininfo"), QStringLiteral("UPDATE"))));
    QSignalSpy spy(&Config(), &CAppSettingsBase::signalSettingsChanged);
    const bool written = Config().SetAutoLogin(true);
    QVERIFY(SettingsFixture::Exec(SystemDbPath(), QStringLiteral("DROP TRIGGER refuse")));

    QVERIFY(!written);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!Config().GetAutoLogin());
}

QTEST_GUILESS_MAIN(tst_CUserConfig)
#include "tst_CUserConfig.moc"
