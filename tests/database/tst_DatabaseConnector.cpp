/*
 * Checks that DatabaseManage gives threads separate connections to one file and that these
 * connections end when they should. The first slot sets the root folder and the user and creates
 * the table that the workers fill, so the others depend on it. A worker reports through a
 * WorkerResult, which the main thread reads only after wait() has returned, so no lock is needed.
 * The last slot removes the connections the earlier ones used and has to stay last.
 */
#include "database/DatabaseConnector.h"
#include "database/DatabaseManage.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using Zentrova::database::DatabaseConnector;
using Zentrova::database::DatabaseManage;

namespace {

// What one worker saw through its own connection.
struct WorkerResult
{
    QString connectionName;
    int failures = 0;
    // Stays -1 when the count could not be read, which keeps that case apart from a count of zero.
    int ownRows = -1;
};

// Counts failures instead of using QVERIFY, which would only return from this function on the
// worker thread and not stop the test.
void WriteAndRead(const QString &writer, int rows, WorkerResult &result)
{
    QSqlDatabase db;
    // Asked for on the thread that will use it, because a QSqlDatabase may be used only by the
    // thread that created it.
    if (!DatabaseManage::Instance()->GetDB("订单管理", "Trade", db) || !db.isOpen()) {
        ++result.failures;
        return;
    }
    result.connectionName = db.connectionName();
    for (int i = 0; i < rows; ++i) {
        // One transaction per row makes two workers compete for the file's write lock again and
        // again, with reads in between.
        if (!db.transaction()) {
            ++result.failures;
            continue;
        }
        QSqlQuery insert(db);
        insert.prepare("INSERT INTO orders(writer, n) VALUES(?, ?)");
        insert.addBindValue(writer);
        insert.addBindValue(i);
        if (!insert.exec() || !db.commit()) {
            qWarning() << insert.lastError().text() << db.lastError().text();
            // Ends the transaction that a failed insert or commit may leave open, so that the next
            // round can begin a new one.
            db.rollback();
            ++result.failures;
        }
        QSqlQuery read(db);
        if (!read.exec("SELECT COUNT(*) FROM orders") || !read.next())
            ++result.failures;
    }
    QSqlQuery own(db);
    own.prepare("SELECT COUNT(*) FROM orders WHERE writer=?");
    own.addBindValue(writer);
    if (own.exec() && own.next())
        result.ownRows = own.value(0).toInt();
}

} // namespace

class tst_DatabaseConnector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoThreadsWriteAndReadOneFile();
    void workerConnectionEndsWithItsThread();
    void connectionNameCarriesPathAndThread();
    void connectorEndRemovesEveryConnection();

private:
    QTemporaryDir m_root;
};

void tst_DatabaseConnector::initTestCase()
{
    QVERIFY(m_root.isValid());
    DatabaseManage::Instance()->SetRootDir(m_root.path());
    DatabaseManage::Instance()->Initialization("alice");
    QSqlDatabase db;
    QVERIFY(DatabaseManage::Instance()->GetDB("订单管理", "Trade", db));
    QSqlQuery query(db);
    QVERIFY(query.exec("CREATE TABLE orders(id INTEGER PRIMARY KEY AUTOINCREMENT, writer TEXT, n INTEGER)"));
}

void tst_DatabaseConnector::twoThreadsWriteAndReadOneFile()
{
    const int rows = 150;
    WorkerResult a, b;
    std::unique_ptr<QThread> first(QThread::create([&] { WriteAndRead("a", rows, a); }));
    std::unique_ptr<QThread> second(QThread::create([&] { WriteAndRead("b", rows, b); }));
    first->start();
    second->start();
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));

    QCOMPARE(a.failures, 0);
    QCOMPARE(b.failures, 0);
    // Each worker must find its own 150 rows, and the main thread's connection sees all 300
    // further down.
    QCOMPARE(a.ownRows, rows);
    QCOMPARE(b.ownRows, rows);
    QVERIFY(a.connectionName != b.connectionName);

    QSqlDatabase db;
    QVERIFY(DatabaseManage::Instance()->GetDB("订单管理", "Trade", db));
    QVERIFY(db.connectionName() != a.connectionName);
    QSqlQuery query(db);
    QVERIFY(query.exec("SELECT COUNT(*) FROM orders") && query.next());
    QCOMPARE(query.value(0).toInt(), 2 * rows);
}

void tst_DatabaseConnector::workerConnectionEndsWithItsThread()
{
    WorkerResult result;
    std::unique_ptr<QThread> worker(QThread::create([&] { WriteAndRead("c", 1, result); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QCOMPARE(result.failures, 0);
    QVERIFY(!result.connectionName.isEmpty());
    // Gone before wait() returns: a program may end at once, destroying the
    // registry a later removal would reach.
    QVERIFY(!QSqlDatabase::connectionNames().contains(result.connectionName));
}

void tst_DatabaseConnector::connectionNameCarriesPathAndThread()
{
    QSqlDatabase db;
    QVERIFY(DatabaseManage::Instance()->GetDB("订单管理", "Trade", db));
    QVERIFY(db.connectionName().startsWith(db.databaseName()));
    // The name depends on the calling thread, so this comparison holds only on the thread that
    // opened the connection.
    QCOMPARE(db.connectionName(), DatabaseConnector::ConnectionName(db.databaseName()));
    // With this option SQLite waits for a lock held by another connection instead of failing at
    // once, which the two competing writers need.
    QVERIFY(db.connectOptions().contains("QSQLITE_BUSY_TIMEOUT"));
}

// Runs last: the connector's end takes every connection of the process with it.
void tst_DatabaseConnector::connectorEndRemovesEveryConnection()
{
    auto connector = std::make_unique<DatabaseConnector>();
    QVERIFY(connector->Open(m_root.filePath("named.db")).isOpen());
    // An empty path must give an invalid handle.
    QVERIFY(!connector->Open(QString()).isValid());
    connector.reset();
    // The list also covers the connection that the manager opened in earlier cases, not just the
    // one for named.db.
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DatabaseConnector)
#include "tst_DatabaseConnector.moc"
