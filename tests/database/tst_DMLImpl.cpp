/*
 * Exercises table classes built on DMLImpl against a real SQLite file: storing lists of entities,
 * checking for a table and creating it, and running scripts of several statements. Every test has
 * its own DbFixture and therefore starts from a fresh file. The table object works on the
 * fixture's connection, so raw SQL can set up or read rows on either side of a call, and can also
 * take part in a transaction that the test has opened.
 */
#include "DbFixture.h"
#include "database/dml/DMLImpl.h"
#include "database/dml/MsgItemDml.h"
#include "database/entity/ServiceMsgEntity.h"

#include <QtTest>

using Zentrova::database::dml::DMLImpl;
using Zentrova::database::dml::MsgItemDml;
using Zentrova::test::DbFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;
using Zentrova::utils::entity::ServiceMsgEntity;

namespace {

// A messages-like table that refuses the category "bad", to make one entity of a batch fail.
class CheckedTable : public DMLImpl<MsgDataEntity>
{
public:
    using DMLImpl::DMLImpl;
    // Must match the table name in kCheckedCreate, as Replace writes to the table named here.
    QString TableName() const override { return QStringLiteral("checked"); }
};

const char *const kCheckedCreate =
    "CREATE TABLE checked(id INTEGER PRIMARY KEY, source INTEGER, type INTEGER, category TEXT "
    "CHECK(category <> 'bad'), item TEXT, detail TEXT, time DATETIME, platform TEXT, isread INTEGER(1))";

// The fixed time lets a test compare the stored text exactly, and the default category satisfies
// the CHECK constraint above.
MsgDataEntityPtr Msg(quint64 id, const QString &category = QStringLiteral("c"))
{
    MsgDataEntityPtr msg(new MsgDataEntity);
    msg->SetId(id);
    msg->SetCategory(category);
    msg->SetTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    return msg;
}

} // namespace

class tst_DMLImpl : public QObject
{
    Q_OBJECT

private slots:
    void replaceEmptyListWritesNothing();
    void replaceStoresColumnsInTheirForms();
    void replaceOfExistingIdResetsUnlistedColumns();
    void replaceStopsAndUndoesAtFirstFailure();
    void replaceWritesOnlyTheStaticTypesProperties();
    void excludedPropertiesAreNotWritten();
    void tableExistenceCheckCreatesMissingTable();
    void execSqls_data();
    void execSqls();
    void execSqlsInsideCallersTransactionLeavesItOpen();
    void closedDatabaseFailsEverything();
};

void tst_DMLImpl::replaceEmptyListWritesNothing()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    // An empty list is reported as a failure, not as a success with nothing to do.
    QVERIFY(!table.Replace(MsgItemDml::MsgList()));
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM messages").toInt(), 0);
}

void tst_DMLImpl::replaceStoresColumnsInTheirForms()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    // The largest quint64 does not fit SQLite's signed 64-bit integer. Stored with the same bits
    // it becomes -1, and reading it must turn that back into 18446744073709551615.
    MsgDataEntityPtr msg = Msg(std::numeric_limits<quint64>::max());
    msg->SetIsRead(true);
    QVERIFY(table.Replace({msg}));

    QCOMPARE(fx.Scalar("SELECT typeof(isread) || ':' || isread FROM messages").toString(), QString("integer:1"));
    QCOMPARE(fx.Scalar("SELECT typeof(id) || ':' || id FROM messages").toString(), QString("integer:-1"));
    QCOMPARE(fx.Scalar("SELECT time FROM messages").toString(), QString("2024-05-06T07:08:09"));
    QVERIFY(fx.Scalar("SELECT julianday(time) FROM messages").isValid());

    MsgItemDml::MsgList read;
    QVERIFY(table.GetMsgsByCategory(read, "c"));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetId(), std::numeric_limits<quint64>::max());
    QCOMPARE(read.first()->GetTime(), msg->GetTime());
    QCOMPARE(read.first()->GetIsRead(), true);
}

void tst_DMLImpl::replaceOfExistingIdResetsUnlistedColumns()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    QVERIFY(table.Replace({Msg(1)}));
    // Sets a column behind the entity's back. Replacing the row must write it anew, so the value
    // falls back to 0; an update in place would change the category but keep the 1.
    QVERIFY(fx.Exec("UPDATE messages SET plugin_handled=1"));
    MsgDataEntityPtr again = Msg(1, "other");
    QVERIFY(table.Replace({again}));
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM messages").toInt(), 1);
    QCOMPARE(fx.Scalar("SELECT category || ':' || plugin_handled FROM messages").toString(), QString("other:0"));
}

void tst_DMLImpl::replaceStopsAndUndoesAtFirstFailure()
{
    DbFixture fx;
    QVERIFY(fx.Exec(kCheckedCreate));
    CheckedTable table(fx.Db());
    // Row 1 is accepted before row 2 breaks the constraint, so a count of 0 proves that the
    // earlier row was undone as well. The second batch then shows that the failed call left the
    // connection fit for another Replace.
    QVERIFY(!table.Replace({Msg(1), Msg(2, "bad"), Msg(3)}));
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM checked").toInt(), 0);
    QVERIFY(table.Replace({Msg(1), Msg(3)}));
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM checked").toInt(), 2);
}

void tst_DMLImpl::replaceWritesOnlyTheStaticTypesProperties()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    // The list holds pointers to the base type, so the object is passed as a MsgDataEntity.
    // Replace has to take its columns from that type: the title belongs to the derived one and has
    // no column in the table.
    QSharedPointer<ServiceMsgEntity> unpacked(new ServiceMsgEntity);
    unpacked->SetId(5);
    unpacked->SetTitle("not a column");
    unpacked->SetDetail("{}");
    QVERIFY(table.Replace({unpacked}));
    QCOMPARE(fx.Scalar("SELECT detail FROM messages WHERE id=5").toString(), QString("{}"));
}

void tst_DMLImpl::excludedPropertiesAreNotWritten()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    // The exclusion belongs to this table object and must be in place before Replace. The entity
    // does carry "pc", so a NULL in the column shows that the value was left out.
    table.ExcludedProperties().insert("platform");
    MsgDataEntityPtr msg = Msg(9);
    msg->SetPlatform("pc");
    QVERIFY(table.Replace({msg}));
    QVERIFY(fx.Scalar("SELECT platform FROM messages WHERE id=9").isNull());
}

void tst_DMLImpl::tableExistenceCheckCreatesMissingTable()
{
    DbFixture fx;
    MsgItemDml table(fx.Db());
    bool exists = false;
    QVERIFY(table.IsTableExist(exists, MsgItemDml::CreateSql()));
    // The flag tells what the call found, not what it left behind: false here, although the table
    // has been created by the time the call returns.
    QVERIFY(!exists);
    QVERIFY(fx.Tables().contains("messages"));

    // Text that cannot run as SQL proves that the create statement is not executed when the table
    // is already there.
    QVERIFY(table.IsTableExist(exists, "THIS IS NOT SQL"));
    QVERIFY(exists);
}

void tst_DMLImpl::execSqls_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rows");
    QTest::newRow("two statements") << "INSERT INTO t VALUES(1);INSERT INTO t VALUES(2)" << true << 2;
    // The line break after the last semicolon must not count as a statement of its own.
    QTest::newRow("trailing semicolon") << "INSERT INTO t VALUES(1);\n" << true << 1;
    // A script without a single statement is a failure, just like an empty list for Replace.
    QTest::newRow("only semicolons") << ";;" << false << 0;
    // The first insert succeeds by itself, so 0 rows means that the script is undone as a whole.
    QTest::newRow("second fails, first undone") << "INSERT INTO t VALUES(1);INSERT INTO nowhere VALUES(2)" << false
                                                << 0;
}

void tst_DMLImpl::execSqls()
{
    QFETCH(QString, script);
    QFETCH(bool, result);
    QFETCH(int, rows);
    DbFixture fx;
    QVERIFY(fx.Exec("CREATE TABLE t(a INTEGER)"));
    MsgItemDml table(fx.Db());
    QCOMPARE(table.ExecSqls(script), result);
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM t").toInt(), rows);
}

void tst_DMLImpl::execSqlsInsideCallersTransactionLeavesItOpen()
{
    DbFixture fx;
    QVERIFY(fx.Exec("CREATE TABLE t(a INTEGER)"));
    MsgItemDml table(fx.Db());

    // The caller's rollback takes the script's rows with it.
    QVERIFY(fx.Db().transaction());
    QVERIFY(fx.Exec("INSERT INTO t VALUES(1)"));
    // Must join the open transaction instead of committing it; otherwise the rollback below could
    // no longer remove rows 1 and 2.
    QVERIFY(table.ExecSqls("INSERT INTO t VALUES(2)"));
    QVERIFY(fx.Db().rollback());
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM t").toInt(), 0);

    // A failing script undoes only itself; the caller's work stays for its commit.
    QVERIFY(fx.Db().transaction());
    QVERIFY(fx.Exec("INSERT INTO t VALUES(1)"));
    // Row 2 is inserted and then undone when the second statement fails. Rolling back the whole
    // transaction here would also lose row 1, while the expected result after the commit is "1,4".
    QVERIFY(!table.ExecSqls("INSERT INTO t VALUES(2);INSERT INTO nowhere VALUES(3)"));
    QVERIFY(fx.Exec("INSERT INTO t VALUES(4)"));
    QVERIFY(fx.Db().commit());
    QCOMPARE(fx.Scalar("SELECT group_concat(a) FROM t").toString(), QString("1,4"));
}

void tst_DMLImpl::closedDatabaseFailsEverything()
{
    DbFixture fx;
    QVERIFY(fx.Exec(MsgItemDml::CreateSql()));
    // Closed only after the table was made, so the failures below come from the closed connection
    // and not from a missing table.
    fx.Db().close();
    MsgItemDml table(fx.Db());
    bool exists = false;
    QVERIFY(!table.IsTableExist(exists, MsgItemDml::CreateSql()));
    // This statement needs no table at all, so only the connection can make it fail.
    QVERIFY(!table.ExecSqls("SELECT 1"));
    QVERIFY(!table.Replace({Msg(1)}));
}

QTEST_GUILESS_MAIN(tst_DMLImpl)
#include "tst_DMLImpl.moc"
