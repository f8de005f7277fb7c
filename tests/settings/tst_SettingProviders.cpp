/*
 * Tests the two storage back ends for settings, database and INI file, directly through their
 * common calls for text, integers and floats. It fixes how each converts between types, when a
 * fallback is used and which writes must report failure. The database provider is one member
 * shared by the tests after setup, while the INI tests make short-lived objects so that the file
 * can be examined after they are gone. Each INI failure case uses its own user name and thus its
 * own file.
 */
#include "support/SettingsFixture.h"

#include "database/DatabaseManage.h"
#include "settings/CDBSettingProvider.h"
#include "settings/CINISettingProvider.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>
#include <unistd.h>

using zentrova::settings::CDBSettingProvider;
using zentrova::settings::CINISettingProvider;
using zentrova::settings::ISettingProvider;
using Zentrova::test::SettingsFixture;

namespace {

const QString kSection = QStringLiteral("General");

// Gives an empty array when the path cannot be opened, which includes a folder. An empty result
// therefore does not prove that an empty file exists.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SettingProviders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void databaseReads_data();
    void databaseReads();
    void databaseStoresNumbersAsText();
    void databaseWithoutStoreRefusesWrites();
    void iniRoundTripsAcrossObjects();
    void iniUserStoreMakesUserFolder();
    void iniRefusesUnsafeUserNames_data();
    void iniRefusesUnsafeUserNames();
    void iniRefusesUnwritableFile_data();
    void iniRefusesUnwritableFile();

private:
    SettingsFixture m_fixture;
    // Bound to the application store in initTestCase, which has to succeed before the database
    // tests can use it.
    CDBSettingProvider m_db;
};

void tst_SettingProviders::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(m_db.Init(ISettingProvider::APP_SETTINGS_STORE, QString()));
}

// The fallbacks passed by the test are "default", 42 and 1.5. Empty stored text gives these back,
// but text that is present and not a number gives 0: for "abc" the integer is 0, not 42. "2.5" is
// no integer either, so it reads as 0 while the float is 2.5.
void tst_SettingProviders::databaseReads_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<float>("real");
    QTest::newRow("empty reads as default") << "" << "default" << 42 << 1.5f;
    QTest::newRow("no number") << "abc" << "abc" << 0 << 0.0f;
    QTest::newRow("integer") << "12" << "12" << 12 << 12.0f;
    QTest::newRow("decimal") << "2.5" << "2.5" << 0 << 2.5f;
}

void tst_SettingProviders::databaseReads()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(float, real);
    // The row's name serves as field name, so no row reads what another one wrote.
    const QString field = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(m_db.SetItem(kSection, field, stored));
    QCOMPARE(m_db.GetStrItem(kSection, field, QStringLiteral("default")), text);
    QCOMPARE(m_db.GetNumItem(kSection, field, 42), number);
    QCOMPARE(m_db.GetFloatItem(kSection, field, 1.5f), real);
    QCOMPARE(m_db.GetStrItem(kSection, QStringLiteral("never written"), QStringLiteral("d")), QStringLiteral("d"));
}

void tst_SettingProviders::databaseStoresNumbersAsText()
{
    const QString path = m_fixture.FilePath(QStringLiteral("system/settings.db"));
    QVERIFY(m_db.SetItem(kSection, QStringLiteral("int"), 1));
    QVERIFY(m_db.SetItem(kSection, QStringLiteral("float"), 2.5f));
    // A whole float is stored without decimals, as "-1" and not "-1.0".
    QVERIFY(m_db.SetItem(kSection, QStringLiteral("negative"), -1.0f));
    QCOMPARE(SettingsFixture::StoredValue(path, kSection, QStringLiteral("int")).toString(), QStringLiteral("1"));
    QCOMPARE(SettingsFixture::StoredValue(path, kSection, QStringLiteral("float")).toString(), QStringLiteral("2.5"));
    QCOMPARE(SettingsFixture::StoredValue(path, kSection, QStringLiteral("negative")).toString(), QStringLiteral("-1"));
}

void tst_SettingProviders::databaseWithoutStoreRefusesWrites()
{
    CDBSettingProvider provider;
    // Init reports success for store number 5 although nothing is bound to it. The lack of a store
    // shows only later: writes return false and reads give the fallback.
    QVERIFY(provider.Init(5, QString()));
    QVERIFY(!provider.SetItem(kSection, QStringLiteral("x"), QStringLiteral("1")));
    QVERIFY(!provider.SetItem(kSection, QStringLiteral("x"), 1));
    QCOMPARE(provider.GetNumItem(kSection, QStringLiteral("x"), 9), 9);
}

void tst_SettingProviders::iniRoundTripsAcrossObjects()
{
    {
        // The inner scope destroys the writer before the file is read, so the values below come
        // from disk and not from an object still in memory.
        CINISettingProvider writer;
        QVERIFY(writer.Init(ISettingProvider::APP_SETTINGS_STORE, QString()));
        QVERIFY(writer.SetItem(kSection, QStringLiteral("text"), QStringLiteral("店铺")));
        QVERIFY(writer.SetItem(kSection, QStringLiteral("int"), 7));
        QVERIFY(writer.SetItem(kSection, QStringLiteral("float"), 2.5f));
    }
    // Looks for the characters themselves in the file's bytes, so text written as escape sequences
    // would not pass even if it could be read back.
    QVERIFY(ReadFile(m_fixture.FilePath(QStringLiteral("system/settings.ini"))).contains("店铺"));
    CINISettingProvider reader;
    QVERIFY(reader.Init(ISettingProvider::APP_SETTINGS_STORE, QString()));
    QCOMPARE(reader.GetStrItem(kSection, QStringLiteral("text"), QString()), QStringLiteral("店铺"));
    QCOMPARE(reader.GetNumItem(kSection, QStringLiteral("int"), 0), 7);
    QCOMPARE(reader.GetFloatItem(kSection, QStringLiteral("float"), 0.0f), 2.5f);
    // A present value that is not a number reads as 0, while a missing one gives the fallback 5,
    // the same rule as for the database.
    QCOMPARE(reader.GetNumItem(kSection, QStringLiteral("text"), 5), 0);
    QCOMPARE(reader.GetNumItem(kSection, QStringLiteral("missing"), 5), 5);
}

void tst_SettingProviders::iniUserStoreMakesUserFolder()
{
    {
        CINISettingProvider provider;
        QVERIFY(provider.Init(ISettingProvider::USER_CONFIG_STORE, QStringLiteral("carol")));
        QVERIFY(provider.SetItem(QStringLiteral("Order"), QStringLiteral("DownloadOption"), 0));
    }
    // No folder was created by the test, so the provider must have made users/carol on its own.
    QVERIFY(QFile::exists(m_fixture.FilePath(QStringLiteral("users/carol/userconfig.ini"))));
}

// The user name becomes a folder name, so it must be a single path component. Names with either
// kind of slash, or the parent folder itself, are refused.
void tst_SettingProviders::iniRefusesUnsafeUserNames_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("parent") << "..";
    QTest::newRow("climbing") << "../../evil";
    QTest::newRow("nested") << "a/b";
    QTest::newRow("backslash") << "a\\b";
}

void tst_SettingProviders::iniRefusesUnsafeUserNames()
{
    QFETCH(QString, user);
    CINISettingProvider provider;
    QVERIFY(!provider.Init(ISettingProvider::USER_CONFIG_STORE, user));
    // After a refused Init the object must stay without a file, so a caller that ignores the
    // result cannot write anywhere through it.
    QVERIFY(!provider.SetItem(kSection, QStringLiteral("x"), 1));
    QVERIFY(!QFile::exists(m_fixture.FilePath(QStringLiteral("evil"))));
}

void tst_SettingProviders::iniRefusesUnwritableFile_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("read-only file") << false;
    QTest::newRow("folder in the way") << true;
}

void tst_SettingProviders::iniRefusesUnwritableFile()
{
    QFETCH(bool, folderInTheWay);
    // The superuser can write to a read-only file, so that case could not fail as expected. A
    // folder at the path stops everyone, so the other row still runs.
    if (!folderInTheWay && ::geteuid() == 0)
        QSKIP("file modes do not stop the superuser");
    // Turns the row's name into a user name: "read-only file" becomes "read-only-file", giving
    // each row a separate folder.
    const QString user = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = m_fixture.FilePath(QStringLiteral("users/%1/userconfig.ini").arg(user));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (folderInTheWay) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nkept=1\n");
        file.close();
        // Changed only after the content is written and the file closed, leaving a file that can
        // be read for the comparison but not written.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    }
    const QByteArray before = ReadFile(path);
    {
        CINISettingProvider provider;
        // Init succeeds even though the file cannot be written; the failure must surface in each
        // SetItem, whichever type is stored.
        QVERIFY(provider.Init(ISettingProvider::USER_CONFIG_STORE, user));
        QVERIFY(!provider.SetItem(kSection, QStringLiteral("f"), 1.0f));
        QVERIFY(!provider.SetItem(kSection, QStringLiteral("i"), 1));
        QVERIFY(!provider.SetItem(kSection, QStringLiteral("t"), QStringLiteral("x")));
    }
    // Compared after the provider is destroyed, so a late write from its destructor would be
    // caught too.
    QCOMPARE(ReadFile(path), before);
    // For the folder row both reads are empty and equal in any case, so this check is what shows
    // that the folder was not replaced by a file.
    QCOMPARE(QFileInfo(path).isDir(), folderInTheWay);
}

QTEST_GUILESS_MAIN(tst_SettingProviders)
#include "tst_SettingProviders.moc"
