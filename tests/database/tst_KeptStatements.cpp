/*
 * Checks the store of prepared statements that KeptStatements keeps per connection and SQL text. A
 * repeated request has to give back the same statement, while a connection that was closed or
 * replaced, or a text that failed to prepare, must lead to a new one. Rows are written through the
 * Insert helper and read back in rowid order by Values, which runs a query of its own outside the
 * store.
 */
#include "DbFixture.h"
#include "database/dml/KeptStatements.h"

#include <QtTest>

using Zentrova::database::dml::KeptStatements;
using Zentrova::test::DbFixture;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO kept(value) VALUES(?)");

bool Insert(const QSqlDatabase &db, const QString &value)
{
    // The query starts out unattached to a connection; Prepare is what ties it to db. On failure
    // nothing is bound or run.
    QSqlQuery query;
    if (!KeptStatements::Prepare(query, db, kInsert))
        return false;
    query.bindValue(0, value);
    return query.exec();
}

QStringList Values(DbFixture &fx)
{
    QStringList values;
    QSqlQuery query(fx.Db());
    query.exec(QStringLiteral("SELECT value FROM kept ORDER BY rowid"));
    while (query.next())
        values << query.value(0).toString();
    return values;
}

} // namespace

class tst_KeptStatements : public QObject
{
    Q_OBJECT

private slots:
    void secondCallRunsTheSameStatementWithItsOwnValues();
    void connectionChangedSinceIsPreparedAgain_data();
    void connectionChangedSinceIsPreparedAgain();
    void failedTextIsPreparedAgainLater();
};

void tst_KeptStatements::secondCallRunsTheSameStatementWithItsOwnValues()
{
    DbFixture fx;
    QVERIFY(fx.Exec("CREATE TABLE kept(value TEXT)"));
    QSqlQuery first;
    QSqlQuery second;
    QVERIFY(KeptStatements::Prepare(first, fx.Db(), kInsert));
    QVERIFY(KeptStatements::Prepare(second, fx.Db(), kInsert));
    // QSqlQuery copies share one result object, so equal pointers mean that the second call
    // prepared nothing new.
    QCOMPARE(second.result(), first.result());

    QVERIFY(Insert(fx.Db(), "a"));
    QVERIFY(Insert(fx.Db(), "b"));
    QCOMPARE(Values(fx), QStringList({"a", "b"}));
}

// Closing finalizes the connection's statements; removing it deletes its
// driver, and a connection added again under the name has a new one.
void tst_KeptStatements::connectionChangedSinceIsPreparedAgain_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("closed and opened again") << false;
    QTest::newRow("removed and added again") << true;
}

void tst_KeptStatements::connectionChangedSinceIsPreparedAgain()
{
    QFETCH(bool, removed);
    DbFixture fx;
    QVERIFY(fx.Exec("CREATE TABLE kept(value TEXT)"));
    const QString name = QStringLiteral("kept-reopened");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fx.Path());
        QVERIFY(db.open());
        // This first insert puts a statement in the store; without it the later one would have
        // nothing outdated to meet.
        QVERIFY(Insert(db, "before"));
        db.close();
        if (!removed)
            QVERIFY(db.open());
    }
    if (removed) {
        QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fx.Path());
        QVERIFY(db.open());
    }
    QVERIFY(Insert(QSqlDatabase::database(name), "after"));
    // The handle here is a temporary that is gone by the end of the statement, so none is left in
    // this function when the connection is removed.
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
    QCOMPARE(Values(fx), QStringList({"before", "after"}));
}

void tst_KeptStatements::failedTextIsPreparedAgainLater()
{
    DbFixture fx;
    QSqlQuery query;
    // SQLite resolves table names while preparing, so the missing table makes this fail. The same
    // text has to work once the table exists, which shows that the failure isn't remembered.
    QVERIFY(!KeptStatements::Prepare(query, fx.Db(), kInsert));
    QVERIFY(fx.Exec("CREATE TABLE kept(value TEXT)"));
    QVERIFY(Insert(fx.Db(), "a"));
    QCOMPARE(Values(fx), QStringList({"a"}));
}

QTEST_GUILESS_MAIN(tst_KeptStatements)
#include "tst_KeptStatements.moc"
