/*
 * Checks how MsgDb creates and upgrades its file, and that its tables can be read efficiently
 * afterwards. CheckCreateTable is the entry point in each case: it is run on an empty fixture or
 * on one filled by OldFile, and the outcome is then read back through the fixture's own SQL rather
 * than through MsgDb alone. The upgrade is driven by two facts, the Version row in CONFIG and the
 * presence of the plugin_handled column, so the data rows combine both.
 */
#include "DbFixture.h"
#include "database/MsgDb.h"

#include <QSqlQuery>
#include <QtTest>

using Zentrova::database::MsgDb;
using Zentrova::test::DbFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

// An older msg.db: messages with or without plugin_handled, one row in each table.
QString OldFile(bool withHandledColumn, const QString &version)
{
    // The %1 after isread is where the optional column goes. Fixed ids 1, 2 and 3 let a test tell
    // which table kept its row, and the message tables are declared without indexes, so an index
    // found later was added by the upgrade.
    QString sql = QStringLiteral(
        "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
        "CREATE TABLE messages(id INTEGER PRIMARY KEY, source INTEGER DEFAULT -1, type INTEGER DEFAULT -1,"
        "category TEXT, item TEXT, detail TEXT, time DATETIME, platform TEXT, isread INTEGER(1) DEFAULT 0%1);"
        "CREATE TABLE tempmessages(id INTEGER PRIMARY KEY, source INTEGER DEFAULT -1, type INTEGER DEFAULT -1,"
        "category TEXT, item TEXT, detail TEXT, time DATETIME, platform TEXT, isread INTEGER(1) DEFAULT 0,"
        "plugin_handled INTEGER(1) DEFAULT 0);"
        "CREATE TABLE service_no_messages(id INTEGER PRIMARY KEY, cmd INTEGER DEFAULT -1,"
        "serviceno_id INTEGER DEFAULT -1, source INTEGER, isread INTEGER(1) DEFAULT 0,"
        "send_success INTEGER(1) DEFAULT 0, pin TEXT, title TEXT, type INTEGER, time DATETIME, recv_time DATETIME,"
        "extend1 TEXT, extend2 TEXT, chatType INTEGER, textType INTEGER, msgData TEXT);"
        "INSERT INTO messages(id, category, item, time) VALUES(1, 'qx_order', 'o1', '2024-01-01T00:00:00');"
        "INSERT INTO tempmessages(id, category, item, time) VALUES(2, 'plugin', 'p1', '2024-01-01T00:00:00');"
        "INSERT INTO service_no_messages(id, serviceno_id, msgData, time) VALUES(3, 8, 'hello', "
        "'2024-01-01T00:00:00')")
                      .arg(withHandledColumn ? QStringLiteral(", plugin_handled INTEGER(1) DEFAULT 0") : QString());
    // An empty version leaves CONFIG in place but without a Version row, which is a different
    // state from an empty file.
    if (!version.isEmpty())
        sql += QStringLiteral(";INSERT INTO CONFIG VALUES('Version','%1')").arg(version);
    return sql;
}

} // namespace

class tst_MsgDb : public QObject
{
    Q_OBJECT

private slots:
    void freshFileGetsFourTablesAndVersion();
    void existingFileIsUpgradedByVersion_data();
    void existingFileIsUpgradedByVersion();
    void upgradedFileIsLeftAloneNextTime();
    void emptyTablesAnswerEmpty();
    void pagesAndUnreadCountsUseIndexes_data();
    void pagesAndUnreadCountsUseIndexes();
};

void tst_MsgDb::freshFileGetsFourTablesAndVersion()
{
    DbFixture fx;
    MsgDb db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QCOMPARE(fx.Tables(), QStringList({"CONFIG", "messages", "service_no_messages", "tempmessages"}));
    QCOMPARE(fx.Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
    // A new file has the column from the start and needs no upgrade step to gain it.
    QVERIFY(fx.Columns("messages").contains("plugin_handled"));
}

void tst_MsgDb::existingFileIsUpgradedByVersion_data()
{
    QTest::addColumn<bool>("withHandledColumn");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("messagesLeft");
    QTest::addColumn<QString>("versionAfter");
    // Rebuilding drops the old content: the single row OldFile put into messages is gone, hence 0
    // left.
    QTest::newRow("1.9 rebuilds messages") << true << "1.9" << 0 << "2.0";
    QTest::newRow("1.0 gains the column, then rebuilds") << false << "1.0" << 0 << "2.0";
    // The column shows that the table is already current, so the missing version is simply written
    // and the row stays. Compare the next row, where the column is missing as well and the message
    // is lost.
    QTest::newRow("current tables without a version keep their messages") << true << "" << 1 << "2.0";
    QTest::newRow("no version and no column runs both steps") << false << "" << 0 << "2.0";
    // Here nothing is due, so both the message and the version must come through unchanged.
    QTest::newRow("2.0 stays") << true << "2.0" << 1 << "2.0";
}

void tst_MsgDb::existingFileIsUpgradedByVersion()
{
    QFETCH(bool, withHandledColumn);
    QFETCH(QString, version);
    QFETCH(int, messagesLeft);
    QFETCH(QString, versionAfter);
    DbFixture fx;
    QVERIFY(fx.Exec(OldFile(withHandledColumn, version)));
    MsgDb db(fx.Db());
    QVERIFY(db.CheckCreateTable());

    QCOMPARE(fx.Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), versionAfter);
    QCOMPARE(fx.Scalar("SELECT COUNT(*) FROM messages").toInt(), messagesLeft);
    QVERIFY(fx.Columns("messages").contains("plugin_handled"));
    // Parked and service-number messages survive every upgrade.
    QCOMPARE(fx.Scalar("SELECT item FROM tempmessages WHERE id=2").toString(), QString("p1"));
    QCOMPARE(fx.Scalar("SELECT msgData FROM service_no_messages WHERE id=3").toString(), QString("hello"));
}

void tst_MsgDb::upgradedFileIsLeftAloneNextTime()
{
    DbFixture fx;
    QVERIFY(fx.Exec(OldFile(true, "1.9")));
    {
        MsgDb db(fx.Db());
        QVERIFY(db.CheckCreateTable());
        // This message is added after the rebuild. If the second CheckCreateTable rebuilt again,
        // the count below would be 0 instead of 1.
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(10);
        msg->SetCategory("official");
        QVERIFY(db.AddMsgs({msg}));
    }
    // A second object on the same file stands in for the next program start; it can learn of the
    // finished upgrade from the file's contents.
    MsgDb again(fx.Db());
    QVERIFY(again.CheckCreateTable());
    int count = -1;
    QVERIFY(again.GetAllMsgsCount(count));
    QCOMPARE(count, 1);
}

void tst_MsgDb::emptyTablesAnswerEmpty()
{
    DbFixture fx;
    MsgDb db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    // The list starts with one entry, so finding it empty afterwards proves that the call clears
    // it even when no row matches. In the same way count starts at -1, so a 0 must have been
    // written by the call.
    MsgDb::MsgList msgs{MsgDataEntityPtr(new MsgDataEntity)};
    QVERIFY(db.GetMsgsByCategory(msgs, "official"));
    QVERIFY(msgs.isEmpty());
    int count = -1;
    QVERIFY(db.GetUnReadMsgCount("official", count));
    QCOMPARE(count, 0);
    MsgDb::ServiceNoMsgList serviceNoMsgs;
    QVERIFY(db.GetAllServiceNoMsgs(serviceNoMsgs));
    QVERIFY(serviceNoMsgs.isEmpty());
    // Deleting from a table without rows counts as success, not as failure.
    QVERIFY(db.DeleteAllServiceNoMsgs());
}

void tst_MsgDb::pagesAndUnreadCountsUseIndexes_data()
{
    QTest::addColumn<QString>("oldFile");
    QTest::addColumn<QString>("query");
    // An empty text marks the case that starts without an old file.
    const QString fresh;
    const QString rebuilt = OldFile(true, "1.9");
    // These statements have the shape of a page and a badge query: with 8 rows to a page, OFFSET
    // 16 is the third page. Only their plans are examined, so it doesn't matter that the tables
    // hold few rows or none.
    const QString page = "SELECT id FROM messages WHERE category='a' ORDER BY time DESC LIMIT 8 OFFSET 16";
    const QString unread = "SELECT COUNT(*) FROM messages WHERE category='a' AND isread=0";
    const QString snPage = "SELECT id FROM service_no_messages WHERE serviceno_id=8 ORDER BY time DESC LIMIT 8";
    const QString snUnread = "SELECT COUNT(*) FROM service_no_messages WHERE serviceno_id=8 AND isread=0";
    QTest::newRow("fresh page") << fresh << page;
    QTest::newRow("fresh unread") << fresh << unread;
    QTest::newRow("fresh service-number page") << fresh << snPage;
    QTest::newRow("fresh service-number unread") << fresh << snUnread;
    QTest::newRow("rebuilt table page") << rebuilt << page;
    QTest::newRow("rebuilt table unread") << rebuilt << unread;
    // Unlike messages, this table keeps its rows through the upgrade, so its index has to be there
    // on an old file as well as on a new one.
    QTest::newRow("old file service-number page") << rebuilt << snPage;
}

// A plan that scans the table or sorts in a temporary tree reads every row of
// the category for each page and each badge.
void tst_MsgDb::pagesAndUnreadCountsUseIndexes()
{
    QFETCH(QString, oldFile);
    QFETCH(QString, query);
    DbFixture fx;
    if (!oldFile.isEmpty())
        QVERIFY(fx.Exec(oldFile));
    MsgDb db(fx.Db());
    QVERIFY(db.CheckCreateTable());
    QSqlQuery plan(fx.Db());
    QVERIFY(plan.exec("EXPLAIN QUERY PLAN " + query));
    QString steps;
    // Column 3 of the plan output holds the readable description of a step; the columns before it
    // are numbers.
    while (plan.next())
        steps += plan.value(3).toString() + '\n';
    // Both spellings are needed: a covering index is reported as "USING COVERING INDEX", which
    // doesn't contain "USING INDEX". The plan is passed as the failure message so that a miss
    // shows what SQLite chose.
    QVERIFY2(steps.contains("USING INDEX") || steps.contains("USING COVERING INDEX"), qPrintable(steps));
    // SQLite reports a separate sort this way. It is absent when the index yields the rows in time
    // order after the equality on the category or service number.
    QVERIFY2(!steps.contains("TEMP B-TREE"), qPrintable(steps));
    // Having the indexes must not show up as a different version number.
    QCOMPARE(fx.Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
}

QTEST_GUILESS_MAIN(tst_MsgDb)
#include "tst_MsgDb.moc"
