/*
 * Checks SystemDb, which keeps login accounts in logininfo and keyed values in CONFIG. Each test
 * opens its own DbFixture, calls CheckSystemDb to create or upgrade the tables, and then works
 * through the account and config calls. Raw SQL from the fixture builds older files and reads
 * stored columns directly, which matters where the class returns a value in another form than the
 * one it stores. The key file location is set once for the whole class, before any test runs.
 */
#include "DbFixture.h"
#include "database/SystemDb.h"

#include <QtTest>

using Zentrova::database::SystemDb;
using Zentrova::test::DbFixture;
using Zentrova::utils::entity::UserEntity;

namespace {

// An older layout without loginsign and without a version row. The last statement has no closing
// semicolon, so test rows append theirs starting with one. The login times are ISO text although
// the column is declared INTEGER; SQLite keeps such text as it is.
const char *const kOldLoginInfo =
    "CREATE TABLE logininfo(uid VARCHAR, password VARCHAR,bsavepass INTEGER(1), bautologin INTEGER(1),"
    "passtype INTEGER(1),lastlogintime INTEGER(8) DEFAULT 0,PRIMARY KEY(uid));"
    "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
    "INSERT INTO logininfo VALUES('shop-a','d47674ac2c7e54972b55dccb0338e717',1,0,1,'2024-01-02T03:04:05');"
    "INSERT INTO logininfo VALUES('shop-b','',0,1,0,'2024-02-02T03:04:05')";

// Password and sign are derived from the uid, so "bob" gets "digest-of-bob" and "sign-of-bob", and
// a value from the wrong row would be noticed.
void Fill(UserEntity &user, const QString &uid, const QDateTime &last)
{
    user.SetUid(uid);
    user.SetPassword(QStringLiteral("digest-of-") + uid);
    user.SetSavePass(true);
    user.SetAutoLogin(false);
    user.SetPassType(2);
    user.SetLastLogin(last);
    user.SetLoginSign(QStringLiteral("sign-of-") + uid);
}

// Keeps the list's order, since the account order is part of what the tests compare.
QStringList Uids(const QVector<QSharedPointer<UserEntity>> &users)
{
    QStringList uids;
    for (const auto &user : users)
        uids << user->GetUid();
    return uids;
}

} // namespace

class tst_SystemDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshFileGetsBothTablesAndVersion();
    void existingFileIsUpgradedByVersion_data();
    void existingFileIsUpgradedByVersion();
    void accountsAreAddedListedReplacedAndRemoved();
    void listAppendsToWhatTheCallerHolds();
    void quotesInAccountNamesRoundTrip_data();
    void quotesInAccountNamesRoundTrip();
    void autoLoginOfUnknownAccountLeavesFlag();
    void configKeysRoundTrip();
    void savedSignIsSealedAndAnEarlierPlainSignResealed();

private:
    // A member, so the folder lives as long as the test object and is deleted with it.
    QTemporaryDir m_keyDir;
};

// Qt Test runs this slot before the first test, so the variable already points into the temporary
// folder when a test opens a SystemDb.
void tst_SystemDb::initTestCase()
{
    qputenv("ZV_SECRET_KEY_FILE", m_keyDir.filePath(QStringLiteral("secret.key")).toUtf8());
}

void tst_SystemDb::freshFileGetsBothTablesAndVersion()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    QCOMPARE(fx.Tables(), QStringList({"CONFIG", "logininfo"}));
    QCOMPARE(db.GetConfigVal("Version"), QString("2.0"));
    QCOMPARE(fx.Columns("logininfo"), QStringList({"uid", "password", "bsavepass", "bautologin", "passtype",
                                                   "lastlogintime", "loginsign"}));
    // The result tells a new file from an existing one: true when the tables were just created,
    // false when they were found. False is therefore no error here, and the version stays 2.0.
    QVERIFY(!db.CheckSystemDb());
    QCOMPARE(db.GetConfigVal("Version"), QString("2.0"));
}

void tst_SystemDb::existingFileIsUpgradedByVersion_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("hasLoginSign");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("listed");
    const QString old = QString::fromLatin1(kOldLoginInfo);
    // Each row appends its statements to the old layout. The columns after the script state
    // whether loginsign exists afterwards, which version is read back, and whether the account
    // list can be read.
    QTest::newRow("1.0 gains loginsign")
        << old + ";INSERT INTO CONFIG VALUES('Version','1.0')" << true << "2.0" << true;
    QTest::newRow("no version gains loginsign") << old << true << "2.0" << true;
    // A 1.4 file has the column; without it the account list cannot be read.
    QTest::newRow("1.4 is left alone") << old + ";INSERT INTO CONFIG VALUES('Version','1.4')" << false << "1.4"
                                       << false;
    // The version is expected to stay empty, yet the accounts remain readable because the column
    // is there.
    QTest::newRow("column but no version: upgrade fails harmlessly")
        << old + ";ALTER TABLE logininfo ADD loginsign VARCHAR" << true << "" << true;
}

void tst_SystemDb::existingFileIsUpgradedByVersion()
{
    QFETCH(QString, fixture);
    QFETCH(bool, hasLoginSign);
    QFETCH(QString, version);
    QFETCH(bool, listed);
    DbFixture fx;
    QVERIFY(fx.Exec(fixture));
    SystemDb db(fx.Db());
    QVERIFY(!db.CheckSystemDb());
    QCOMPARE(fx.Columns("logininfo").contains("loginsign"), hasLoginSign);
    QCOMPARE(db.GetConfigVal("Version"), version);

    QVector<QSharedPointer<UserEntity>> users;
    QCOMPARE(db.GetUserList(users), listed);
    // Without a readable list there are no accounts to compare.
    if (!listed)
        return;
    // Latest login first: shop-b logged in on 2 February, shop-a on 2 January.
    QCOMPARE(Uids(users), QStringList({"shop-b", "shop-a"}));
    QCOMPARE(users.last()->GetPassword(), QString("d47674ac2c7e54972b55dccb0338e717"));
    QCOMPARE(users.last()->GetSavePass(), true);
    QCOMPARE(users.last()->GetLastLogin(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
}

void tst_SystemDb::accountsAreAddedListedReplacedAndRemoved()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    const QDateTime base(QDate(2024, 6, 1), QTime(9, 0));
    UserEntity a, b;
    Fill(a, "alice", base);
    // One minute after alice, so bob leads the first listing.
    Fill(b, "bob", base.addSecs(60));
    QVERIFY(db.InsertUser(a));
    QVERIFY(db.InsertUser(b));

    QVector<QSharedPointer<UserEntity>> users;
    QVERIFY(db.GetUserList(users));
    QCOMPARE(Uids(users), QStringList({"bob", "alice"}));
    QCOMPARE(users.first()->GetLoginSign(), QString("sign-of-bob"));
    QCOMPARE(users.first()->GetPassType(), qint16(2));
    QCOMPARE(users.first()->GetLastLogin(), base.addSecs(60));

    // A new login of alice replaces her whole row and puts her first.
    a.SetPassword(QString());
    a.SetSavePass(false);
    a.SetAutoLogin(true);
    a.SetLoginSign(QString());
    // 120 seconds after base is later than bob's 60, which moves alice to the front.
    a.SetLastLogin(base.addSecs(120));
    QVERIFY(db.InsertUser(a));
    // GetUserList appends, so without clearing, the earlier entries would still be in the list.
    users.clear();
    QVERIFY(db.GetUserList(users));
    QCOMPARE(Uids(users), QStringList({"alice", "bob"}));
    QVERIFY(users.first()->GetPassword().isEmpty());
    QCOMPARE(users.first()->GetSavePass(), false);
    QCOMPARE(users.first()->GetAutoLogin(), true);
    // SQLite's typeof gives the storage class of the value itself, so this catches a flag saved as
    // text, which could still read back as true.
    QCOMPARE(fx.Scalar("SELECT typeof(bautologin) FROM logininfo WHERE uid='alice'").toString(), QString("integer"));

    QVERIFY(db.DeleteUser("bob"));
    // Removing an account that does not exist counts as success.
    QVERIFY(db.DeleteUser("nobody"));
    users.clear();
    QVERIFY(db.GetUserList(users));
    QCOMPARE(Uids(users), QStringList({"alice"}));
}

void tst_SystemDb::listAppendsToWhatTheCallerHolds()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    UserEntity a;
    Fill(a, "alice", QDateTime::currentDateTime());
    QVERIFY(db.InsertUser(a));
    // The list already holds an entry, which must stay in front of the accounts read from the
    // database.
    QVector<QSharedPointer<UserEntity>> users{QSharedPointer<UserEntity>(new UserEntity)};
    users.first()->SetUid("kept");
    QVERIFY(db.GetUserList(users));
    QCOMPARE(Uids(users), QStringList({"kept", "alice"}));
}

void tst_SystemDb::quotesInAccountNamesRoundTrip_data()
{
    QTest::addColumn<QString>("uid");
    QTest::newRow("single quote") << "o'brien";
    QTest::newRow("double quote") << "say \"hi\"";
    // Pasted into an SQL condition, this name would match every account, so switching auto-login
    // or deleting would hit "other" as well.
    QTest::newRow("injection") << "x' OR '1'='1";
}

void tst_SystemDb::quotesInAccountNamesRoundTrip()
{
    QFETCH(QString, uid);
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    UserEntity user, other;
    Fill(user, uid, QDateTime::currentDateTime());
    Fill(other, "other", QDateTime::currentDateTime());
    QVERIFY(db.InsertUser(user));
    QVERIFY(db.InsertUser(other));

    QVERIFY(db.SetAutoLogin(uid, true));
    // Starts false, so the true must come from the database; it is then still true when "other" is
    // read, so that false must be written too.
    bool autoLogin = false;
    QVERIFY(db.GetAutoLogin(uid, autoLogin));
    QVERIFY(autoLogin);
    QVERIFY(db.GetAutoLogin("other", autoLogin));
    QVERIFY(!autoLogin);

    QVERIFY(db.DeleteUser(uid));
    QVector<QSharedPointer<UserEntity>> users;
    QVERIFY(db.GetUserList(users));
    QCOMPARE(Uids(users), QStringList({"other"}));
}

void tst_SystemDb::autoLoginOfUnknownAccountLeavesFlag()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    // For an unknown account the call succeeds but does not touch the flag. Callers must set it
    // beforehand, as success does not mean an account was found.
    bool autoLogin = true;
    QVERIFY(db.GetAutoLogin("nobody", autoLogin));
    QVERIFY(autoLogin);
    QVERIFY(db.SetAutoLogin("nobody", false));
}

void tst_SystemDb::configKeysRoundTrip()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    // A missing key reads as empty text, so callers cannot tell it from a stored empty value.
    QVERIFY(db.GetConfigVal("PlatFormVersion").isEmpty());
    // The key has no row yet, so the update must also be able to add one.
    QVERIFY(db.UpdateConfig("PlatFormVersion", "Zentrova"));
    QCOMPARE(db.GetConfigVal("PlatFormVersion"), QString("Zentrova"));
    QVERIFY(db.UpdateConfig("it's", "a \"value\""));
    QCOMPARE(db.GetConfigVal("it's"), QString("a \"value\""));
}

void tst_SystemDb::savedSignIsSealedAndAnEarlierPlainSignResealed()
{
    DbFixture fx;
    SystemDb db(fx.Db());
    QVERIFY(db.CheckSystemDb());
    UserEntity user;
    Fill(user, "carol", QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    QVERIFY(db.InsertUser(user));
    // Read by plain SQL, because GetUserList would give back the readable sign and hide how it is
    // stored.
    const QString stored = fx.Scalar("SELECT loginsign FROM logininfo WHERE uid='carol'").toString();
    // An empty column would also pass the next check, so it is ruled out first.
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(QStringLiteral("sign-of-carol")));

    // Puts an unsealed sign straight into the column, as a row written before sealing would have
    // it.
    QVERIFY(fx.Exec("UPDATE logininfo SET loginsign='plain-sign' WHERE uid='carol'"));
    QVector<QSharedPointer<UserEntity>> users;
    // Reading the list also writes: it returns the plain sign and replaces the stored text with a
    // sealed one.
    QVERIFY(db.GetUserList(users));
    QCOMPARE(users.first()->GetLoginSign(), QString("plain-sign"));
    const QString resealed = fx.Scalar("SELECT loginsign FROM logininfo WHERE uid='carol'").toString();
    QVERIFY(!resealed.contains(QStringLiteral("plain-sign")));
    // The second read starts from the resealed text and must give the same sign, which shows that
    // resealing lost nothing.
    users.clear();
    QVERIFY(db.GetUserList(users));
    QCOMPARE(users.first()->GetLoginSign(), QString("plain-sign"));
}

QTEST_GUILESS_MAIN(tst_SystemDb)
#include "tst_SystemDb.moc"
