/*
 * Checks SettingsDB, which keeps texts under a section and field pair, together with the version
 * row in CONFIG. Each test opens its own DbFixture, hands its connection to a SettingsDB and calls
 * CheckCreateTable before any SetItem or QueryItem. The fixture's direct SQL prepares older files
 * and looks at rows behind the class's back, so the tests don't rely on SettingsDB alone to judge
 * its own writes.
 */
#include "DbFixture.h"
#include "database/SettingsDB.h"

#include <QtTest>

using Zentrova::database::SettingsDB;
using Zentrova::test::DbFixture;

class tst_SettingsDB : public QObject
{
    Q_OBJECT

private slots:
    void freshFileGetsBothTablesAndVersion();
    void existingFileOnlyRaisesOldVersions_data();
    void existingFileOnlyRaisesOldVersions();
    void writingAPairTwiceKeepsOneRow();
    void queryOfMissingPairLeavesText();
    void queryOfEmptyValueEmptiesText();
    void quotesInSectionsAndFieldsRoundTrip_data();
    void quotesInSectionsAndFieldsRoundTrip();
};

void tst_SettingsDB::freshFileGetsBothTablesAndVersion()
{
    DbFixture fx;
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QCOMPARE(fx.Tables(), QStringList({"CONFIG", "settings"}));
    QCOMPARE(fx.Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
    // A second call finds the tables already there and must still succeed.
    QVERIFY(db.CheckCreateTable());
}

// Each versionRow is SQL appended to the fixture script, empty for a file without a version.
// Version 1.0 and a missing version are raised to 2.0, while 1.3 and 1.8 stay as they are.
void tst_SettingsDB::existingFileOnlyRaisesOldVersions_data()
{
    QTest::addColumn<QString>("versionRow");
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << "INSERT INTO CONFIG VALUES('Version','1.0')" << "2.0";
    QTest::newRow("none") << "" << "2.0";
    QTest::newRow("1.3") << "INSERT INTO CONFIG VALUES('Version','1.3')" << "1.3";
    QTest::newRow("1.8") << "INSERT INTO CONFIG VALUES('Version','1.8')" << "1.8";
}

void tst_SettingsDB::existingFileOnlyRaisesOldVersions()
{
    QFETCH(QString, versionRow);
    QFETCH(QString, version);
    DbFixture fx;
    // The tables are built before SettingsDB sees the file, with one setting in them, so the test
    // also shows that raising the version keeps stored data.
    QVERIFY(fx.Exec("CREATE TABLE settings(section TEXT, field TEXT, value TEXT, UNIQUE (section, field));"
                    "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
                    "INSERT INTO settings VALUES('General','AutoRun','1');"
                    + versionRow));
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QCOMPARE(fx.Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), version);
    QString value;
    QVERIFY(db.QueryItem("General", "AutoRun", value));
    QCOMPARE(value, QString("1"));
}

void tst_SettingsDB::writingAPairTwiceKeepsOneRow()
{
    DbFixture fx;
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QVERIFY(db.SetItem("General", "AutoRun", "1"));
    // Writing an identical pair must succeed and leave one row; the later write of "0" must then
    // replace the value.
    QVERIFY(db.SetItem("General", "AutoRun", "1"));
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM settings").toInt(), 1);
    QVERIFY(db.SetItem("General", "AutoRun", "0"));
    QString value;
    QVERIFY(db.QueryItem("General", "AutoRun", value));
    QCOMPARE(value, QString("0"));
}

void tst_SettingsDB::queryOfMissingPairLeavesText()
{
    DbFixture fx;
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    // A missing pair returns false and leaves the caller's text alone, so a caller can preset a
    // default.
    QString value = "unchanged";
    QVERIFY(!db.QueryItem("General", "Missing", value));
    QCOMPARE(value, QString("unchanged"));
}

void tst_SettingsDB::queryOfEmptyValueEmptiesText()
{
    DbFixture fx;
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QVERIFY(db.SetItem("Proxy", "User", ""));
    // Starts non-empty so that the result must come from the query. A stored empty value returns
    // true, unlike a missing pair.
    QString value = "before";
    QVERIFY(db.QueryItem("Proxy", "User", value));
    QVERIFY(value.isEmpty());
}

void tst_SettingsDB::quotesInSectionsAndFieldsRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("single quotes") << "It's" << "o'clock" << "5 o'clock";
    QTest::newRow("double quotes") << "\"s\"" << "\"f\"" << "\"v\"";
    // Pasted into an SQL condition, this section would close the string and make the condition
    // true for other rows too.
    QTest::newRow("injection") << "x' OR '1'='1" << "f" << "v";
    QTest::newRow("chinese") << "常规" << "开机启动" << "是";
}

void tst_SettingsDB::quotesInSectionsAndFieldsRoundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, field);
    QFETCH(QString, value);
    DbFixture fx;
    SettingsDB db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    // A second row that must keep its own value; it would reveal a write or read that matched more
    // than the requested pair.
    QVERIFY(db.SetItem("other", "f", "other value"));
    QVERIFY(db.SetItem(section, field, value));
    QString read;
    QVERIFY(db.QueryItem(section, field, read));
    QCOMPARE(read, value);
    QVERIFY(db.QueryItem("other", "f", read));
    QCOMPARE(read, QString("other value"));
}

QTEST_GUILESS_MAIN(tst_SettingsDB)
#include "tst_SettingsDB.moc"
