/*
 * Takes the single DatabaseManage of the process through creating, sharing and refusing databases
 * below a temporary root folder. System files lie in "system", a user's files in "users/<user>",
 * and plugin databases in "plugin/<plugin>" below that. Later cases build on files and on the user
 * "alice" left by earlier ones, so the order of the slots matters, and a case that changes the
 * user sets her again. Two cases add a worker thread, and one of these also reads from another
 * process.
 */
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "database/SettingsInterface.h"
#include "database/SystemDb.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Zentrova::database::DatabaseManage;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

// One manager per process: the cases run in order on one application folder.
class tst_DatabaseManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportAndInstanceAreOneObject();
    void systemDatabaseIsCreatedByCheckCreateGlobal();
    void appSettingsDatabaseIsSharedAndPrepared();
    void userDatabasesLiveInTheUsersFolder();
    void filesAndFoldersAreOwnerOnly();
    void workerThreadUsesAConnectionOfItsOwn();
    void laterUserChangeKeepsServedDatabases();
    void pluginDatabasesLiveInThePluginFolder();
    void sameFileGivesOneConnection();
    void outsideReaderLeavesTheLogOfOpenConnections();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();

private:
    QString Root(const QString &relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_root;
    DatabaseManage *m_manage = nullptr;
};

void tst_DatabaseManage::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_manage = DatabaseManage::Instance();
    QVERIFY(m_manage);
    m_manage->SetRootDir(m_root.path());
    QCOMPARE(m_manage->GetRootDir(), m_root.path());
}

void tst_DatabaseManage::exportAndInstanceAreOneObject()
{
    // Both ways to the manager must lead to one object, or their callers would work with different
    // folders and connections.
    QCOMPARE(GetDatabaseManage(), m_manage);
}

void tst_DatabaseManage::systemDatabaseIsCreatedByCheckCreateGlobal()
{
    auto systemDb = m_manage->GetSystemDb();
    QVERIFY(systemDb);
    QVERIFY(QFileInfo::exists(Root("system/system.db")));
    // Fetching the database creates its file but no version yet. The first CheckCreateGlobal fills
    // in "2.0" and returns true; a repeated call returns false.
    QVERIFY(systemDb->GetConfigVal("Version").isEmpty());
    QVERIFY(m_manage->CheckCreateGlobal());
    QCOMPARE(systemDb->GetConfigVal("Version"), QString("2.0"));
    QVERIFY(!m_manage->CheckCreateGlobal());
    QCOMPARE(m_manage->GetSystemDb(), systemDb);
}

void tst_DatabaseManage::appSettingsDatabaseIsSharedAndPrepared()
{
    auto settings = m_manage->GetAppSettingsDb();
    QVERIFY(settings);
    // Repeated calls on one thread return the same object, so its users share one set of settings.
    QCOMPARE(m_manage->GetAppSettingsDb(), settings);
    QVERIFY(QFileInfo::exists(Root("system/settings.db")));
    QVERIFY(settings->SetItem("General", "AutoRun", "1"));
    QString value;
    QVERIFY(settings->QueryItem("General", "AutoRun", value));
    QCOMPARE(value, QString("1"));
}

void tst_DatabaseManage::userDatabasesLiveInTheUsersFolder()
{
    // The user must be set before the per-user databases are fetched, since the name becomes their
    // folder.
    m_manage->Initialization("alice");
    auto config = m_manage->GetUserConfigDb();
    QVERIFY(config);
    QVERIFY(config->SetItem("Table", "Columns", "0,100,1"));
    QVERIFY(QFileInfo::exists(Root("users/alice/userconfig.db")));
    QVERIFY(m_manage->GetMsgDb());
    QVERIFY(QFileInfo::exists(Root("users/alice/msg.db")));
    QCOMPARE(m_manage->GetUserConfigDb(), config);
}

void tst_DatabaseManage::filesAndFoldersAreOwnerOnly()
{
    // All permission bits of group and others. A single one left on a path makes the masked value
    // nonzero and fails the check; the owner's bits are ignored.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // These paths were created by the cases before this one, so running this slot alone fails at
    // the existence check.
    for (const char *path : {"system", "users", "users/alice", "system/system.db", "system/settings.db",
                             "users/alice/userconfig.db", "users/alice/msg.db"}) {
        const QFileInfo info(Root(path));
        QVERIFY2(info.exists(), path);
        QVERIFY2(!(info.permissions() & others), path);
    }
}

void tst_DatabaseManage::workerThreadUsesAConnectionOfItsOwn()
{
    // Fetched on the main thread first, so that the worker has something to compare its own object
    // with.
    const auto guiMsgDb = m_manage->GetMsgDb();
    bool workerWrote = false;
    QScopedPointer<QThread> worker(QThread::create([&] {
        const auto own = m_manage->GetMsgDb();
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(42);
        // The order matters: a null pointer or the main thread's object ends the expression before
        // anything is written. The result is checked after wait(), outside the worker.
        workerWrote = own && own != guiMsgDb && own->AddMsgs({msg});
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(workerWrote);
    // The worker's end took only its own connection with it.
    int count = -1;
    QVERIFY(guiMsgDb->GetAllMsgsCount(count));
    // The worker's message arrives through the other object, so both work on the same file. The
    // test only asks for at least one, which leaves room for messages already there.
    QVERIFY(count >= 1);
}

void tst_DatabaseManage::laterUserChangeKeepsServedDatabases()
{
    auto msgDb = m_manage->GetMsgDb();
    // A message database already served stays in use after the user changes: the same object comes
    // back, and the new message goes to alice's file, so none appears for bob.
    m_manage->Initialization("bob");
    QCOMPARE(m_manage->GetMsgDb(), msgDb);
    MsgDataEntityPtr msg(new MsgDataEntity);
    msg->SetId(1);
    QVERIFY(msgDb->AddMsgs({msg}));
    QVERIFY(!QFileInfo::exists(Root("users/bob/msg.db")));
    m_manage->Initialization("alice");
}

void tst_DatabaseManage::pluginDatabasesLiveInThePluginFolder()
{
    QSqlDatabase db;
    QVERIFY(m_manage->GetDB("商品管理", "Ware", db));
    QVERIFY(db.isOpen());
    // The connection holds its path with native separators, so the expected path is converted too;
    // on Linux this changes nothing.
    QCOMPARE(db.databaseName(), QDir::toNativeSeparators(Root("users/alice/plugin/商品管理/Ware.db")));
    QSqlQuery query(db);
    QVERIFY(query.exec("CREATE TABLE IF NOT EXISTS t(a)"));
    QVERIFY(QFileInfo::exists(Root("users/alice/plugin/商品管理/Ware.db")));

    // Two dots inside a file name lead nowhere and are allowed.
    QVERIFY(m_manage->GetDB("订单管理", "Trade..v2", db));
    QVERIFY(QFileInfo::exists(Root("users/alice/plugin/订单管理/Trade..v2.db")));
}

void tst_DatabaseManage::sameFileGivesOneConnection()
{
    QSqlDatabase first, second;
    QVERIFY(m_manage->GetDB("订单管理", "Trade", first));
    // QSqlDatabase handles are shared references to one connection, so this closes it for every
    // holder. The next GetDB must find it by name and open it again, which also makes the first
    // handle open once more.
    first.close();
    QVERIFY(m_manage->GetDB("订单管理", "Trade", second));
    QCOMPARE(second.connectionName(), first.connectionName());
    QVERIFY(second.isOpen());
    QVERIFY(first.isOpen());
}

namespace {

// What the sqlite3 program of another process reads from the file.
QString ReadOutside(const QString &file, const QString &sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, sql});
    // Also covers a sqlite3 program that cannot be started: waitForFinished then returns false,
    // and the "failed: " text turns up in the failing comparison.
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(sqlite.readAllStandardError());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

} // namespace

// A worker opening its connection after this thread's must leave this
// thread's locks in place: a reader in another process that found none would
// fold the log into the file on its way out and remove it, and what this
// connection wrote next would go to the removed log.
void tst_DatabaseManage::outsideReaderLeavesTheLogOfOpenConnections()
{
    QSqlDatabase db;
    QVERIFY(m_manage->GetDB("订单管理", "Outside", db));
    QSqlQuery query(db);
    // In this mode commits first go to a separate "-wal" file. The last connection to close
    // normally folds that log into the database and deletes it.
    QVERIFY(query.exec("PRAGMA journal_mode=WAL"));
    QVERIFY(query.exec("CREATE TABLE t(a)"));
    QVERIFY(query.exec("INSERT INTO t VALUES (1)"));
    // On POSIX systems, closing any descriptor of a file drops every lock the process holds on it.
    // Opening and closing the file outside SQLite while preparing the worker's connection would
    // therefore strip this thread's locks.
    QScopedPointer<QThread> worker(QThread::create([&] {
        QSqlDatabase own;
        m_manage->GetDB("订单管理", "Outside", own);
        QSqlQuery count(own);
        count.exec("SELECT COUNT(*) FROM t");
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    const QString file = Root("users/alice/plugin/订单管理/Outside.db");

    QCOMPARE(ReadOutside(file, "SELECT COUNT(*) FROM t"), QStringLiteral("1"));

    QVERIFY(QFileInfo::exists(file + "-wal"));
    // Written after the outside reader has left. If that reader had removed the log, this row
    // would go to a deleted file and the next outside count would still be 1.
    QVERIFY(query.exec("INSERT INTO t VALUES (2)"));
    QCOMPARE(ReadOutside(file, "SELECT COUNT(*) FROM t"), QStringLiteral("2"));
}

void tst_DatabaseManage::unsafeNamesAreRefused_data()
{
    // Each row spoils just one of the three names and keeps the other two valid, so a refusal can
    // be traced to that name.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("name");
    QTest::newRow("plugin two dots") << "alice" << ".." << "Ware";
    QTest::newRow("plugin climbing") << "alice" << "../../escape" << "Ware";
    // Stricter than for database names, where two dots inside, as in "Trade..v2", are accepted.
    QTest::newRow("plugin with dots inside") << "alice" << "a..b" << "Ware";
    QTest::newRow("plugin with separator") << "alice" << "a/b" << "Ware";
    QTest::newRow("plugin with backslash") << "alice" << "a\\b" << "Ware";
    QTest::newRow("plugin absolute") << "alice" << "/tmp" << "Ware";
    QTest::newRow("plugin empty") << "alice" << "" << "Ware";
    QTest::newRow("name with separator") << "alice" << "escape" << "../Ware";
    QTest::newRow("name empty") << "alice" << "escape" << "";
    QTest::newRow("user climbing") << "../escape" << "escape" << "Ware";
    QTest::newRow("user with separator") << "a/escape" << "escape" << "Ware";
    QTest::newRow("user empty") << "" << "escape" << "Ware";
}

void tst_DatabaseManage::unsafeNamesAreRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, plugin);
    QFETCH(QString, name);
    // The root's entries are noted first, so that a stray file or folder beside the expected ones
    // shows up afterwards.
    const QStringList before = QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_manage->Initialization(user);
    QSqlDatabase db;
    const bool ok = m_manage->GetDB(plugin, name, db);
    // Set back before the checks, since a failing QVERIFY returns at once and would leave the bad
    // user for the next row.
    m_manage->Initialization("alice");
    QVERIFY(!ok);
    QVERIFY(!db.isValid());
    QCOMPARE(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The places where "escape" would turn up if a name were accepted. The plugin "../../escape"
    // climbs from users/alice/plugin to users/escape, and the user "../escape" climbs from users
    // to the root folder.
    QVERIFY(!QFileInfo::exists(Root("users/alice/plugin/escape")));
    QVERIFY(!QFileInfo::exists(Root("users/escape")));
    QVERIFY(!QFileInfo::exists(Root("escape")));
}

QTEST_GUILESS_MAIN(tst_DatabaseManage)
#include "tst_DatabaseManage.moc"
