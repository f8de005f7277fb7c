/*
 * Checks the message queries of MsgDb: paging, unread and total counts, marking, handling, parking
 * and deleting. Each case opens its own MsgDbFile, fills it with small messages built by Msg,
 * calls the database and compares the ids that come back, in order. Times are offsets from Base or
 * from the current moment, and initTestCase first moves the process to a zone far from UTC so that
 * mixing up the two clocks shows. Some cases also write with plain SQL, to test the readers or the
 * kept counts without going through MsgDb's writers.
 */
#include "MsgDbFile.h"

#include <QSqlQuery>
#include <QtTest>

#include <ctime>

using Zentrova::database::MsgDb;
using Zentrova::test::MsgDbFile;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

QDateTime Base()
{
    // Without a zone argument this is local time, which is also how the text 2024-03-01T12:00:00
    // is read in the column test below.
    return QDateTime(QDate(2024, 3, 1), QTime(12, 0));
}

MsgDataEntityPtr Msg(quint64 id, const QString &category, const QString &item, const QDateTime &time)
{
    MsgDataEntityPtr msg(new MsgDataEntity);
    msg->SetId(id);
    msg->SetCategory(category);
    msg->SetItem(item);
    msg->SetTime(time);
    // The detail carries the id, so a row whose detail came from another message can be noticed.
    msg->SetDetail(QStringLiteral("{\"id\":%1}").arg(id));
    return msg;
}

// Keeps the order of the list, so comparing the result checks sorting as well as selection.
QList<quint64> Ids(const MsgDb::MsgList &msgs)
{
    QList<quint64> ids;
    for (const auto &msg : msgs)
        ids << msg->GetId();
    return ids;
}

// Both ends are included, and the range runs downwards when from is larger: Range(15, 6) gives the
// ten ids 15, 14 and so on to 6. A downward range has to end at 1 or higher, because an unsigned
// id can't drop below 0 to stop the loop.
QList<quint64> Range(quint64 from, quint64 to)
{
    QList<quint64> ids;
    for (quint64 id = from; from <= to ? id <= to : id >= to; from <= to ? ++id : --id)
        ids << id;
    return ids;
}

} // namespace

class tst_MsgItemDml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesAreNewestFirst_data();
    void pagesAreNewestFirst();
    void unreadCountsFollowMarking();
    void categoryCountsFollowEveryWriter();
    void emptyCategoryListCountsEmptyCategory();
    void emptyIdListChangesNothing();
    void unhandledOrderMessagesAreAppendedOldestFirst();
    void handledMessagesOlderThanDaysGoByLocalClock();
    void quotedTextsRoundTrip_data();
    void quotedTextsRoundTrip();
    void itemQueriesAndDeletes();
    void parkedMessagesByItem();
    void readerPositionsMatchTheColumnList_data();
    void readerPositionsMatchTheColumnList();
};

// Local time twelve hours behind UTC: a comparison against UTC "now" would
// make every message look half a day older than it is.
void tst_MsgItemDml::initTestCase()
{
    // POSIX zone strings count westwards, so +12 means UTC-12. tzset makes the C library read the
    // changed variable.
    qputenv("TZ", "ZZZ+12");
    tzset();
}

void tst_MsgItemDml::pagesAreNewestFirst_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QList<quint64>>("ids");
    // Message n is n minutes after the base: the newest is 35.
    QTest::newRow("rows 21 to 30") << 10 << 2 << Range(15, 6);
    // Page indexes start at 0 and skip pageSize * pageIndex rows. With ids 35 down to 1, index 2
    // skips 20 rows and starts at 15, and index 3 skips 30 and leaves five.
    QTest::newRow("first page") << 10 << 0 << Range(35, 26);
    QTest::newRow("short last page") << 10 << 3 << Range(5, 1);
    // A page beyond the last row is a success with an empty list, not an error.
    QTest::newRow("past the end") << 10 << 4 << QList<quint64>();
}

void tst_MsgItemDml::pagesAreNewestFirst()
{
    QFETCH(int, pageSize);
    QFETCH(int, pageIndex);
    QFETCH(QList<quint64>, ids);
    MsgDbFile file;
    MsgDb::MsgList msgs;
    for (quint64 id = 1; id <= 35; ++id)
        msgs << Msg(id, "official", "notice", Base().addSecs(60 * int(id)));
    // This message is newer than the other 35, so it would head the first page if the category
    // were ignored.
    msgs << Msg(100, "qx_order", "o", Base().addDays(1));
    QVERIFY(file.db.AddMsgs(msgs));

    // The stale entry has to disappear: a page replaces what the list held.
    MsgDb::MsgList page{Msg(999, "stale", "", Base())};
    QVERIFY(file.db.GetMsgsByCategoryPage(page, "official", pageSize, pageIndex));
    QCOMPARE(Ids(page), ids);
}

void tst_MsgItemDml::unreadCountsFollowMarking()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "official", "a", Base()), Msg(2, "official", "a", Base()),
                             Msg(3, "qx_order", "b", Base()), Msg(4, "qx_order", "b", Base()),
                             Msg(5, "qx_order", "c", Base()), Msg(6, "plugin", "d", Base())}));
    QVERIFY(file.db.SetMsgRead(1));
    // With 1 already read, this leaves 2 unread in official and 4 and 5 in qx_order, which makes
    // the 3 below. The only plugin message is 6, so that category drops to 0.
    QVERIFY(file.db.SetMsgReadByIds({"3", "6"}));

    int count = -1;
    QVERIFY(file.db.GetUnReadMsgCountByCategories({"official", "qx_order"}, count));
    QCOMPARE(count, 3);
    QVERIFY(file.db.GetUnReadMsgCountByCategories({"plugin"}, count));
    QCOMPARE(count, 0);
    QVERIFY(file.db.GetUnReadMsgCount("qx_order", count));
    QCOMPARE(count, 2);
    // Item b has messages 3 and 4, and 3 was just read.
    QVERIFY(file.db.GetUnReadMsgCountByItem("b", count));
    QCOMPARE(count, 1);
    // The total includes read messages, so it stays at 3 while the unread count of the same
    // category is 2.
    QVERIFY(file.db.GetMsgsCount("qx_order", count));
    QCOMPARE(count, 3);

    QVERIFY(file.db.SetMsgReadByCategory("qx_order"));
    // Only message 2 is left unread across the two categories.
    QVERIFY(file.db.GetUnReadMsgCountByCategories({"official", "qx_order"}, count));
    QCOMPARE(count, 1);
    QVERIFY(file.db.SetAllMsgRead());
    QVERIFY(file.db.GetUnReadMsgCountByCategories({"official", "qx_order", "plugin"}, count));
    QCOMPARE(count, 0);
}

// The counts of a category are kept between questions, and a change through
// this connection or through another one to the same file is counted anew.
void tst_MsgItemDml::categoryCountsFollowEveryWriter()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "official", "a", Base()), Msg(2, "qx_order", "b", Base()),
                             Msg(3, "qx_order", "b", Base())}));
    // A failed call gives -1, which can't be mistaken for a real count.
    auto countOf = [&file](const QString &category) {
        int count = -1;
        return file.db.GetMsgsCount(category, count) ? count : -1;
    };
    QCOMPARE(countOf("qx_order"), 2);
    QCOMPARE(countOf("official"), 1);
    // Asked again with no change in between, so a kept count may answer; it has to agree with the
    // first.
    QCOMPARE(countOf("qx_order"), 2);
    QVERIFY(file.db.AddMsgs({Msg(4, "qx_order", "b", Base())}));
    QCOMPARE(countOf("qx_order"), 3);
    // The delete names an item, not a category, yet the count of the category that held it must
    // follow. The same goes for SetMsgRead below, which names just an id.
    QVERIFY(file.db.DeleteMsgsByItem("a"));
    QCOMPARE(countOf("official"), 0);
    QCOMPARE(countOf("qx_order"), 3);
    auto unreadOf = [&file](const QString &category) {
        int count = -1;
        return file.db.GetUnReadMsgCount(category, count) ? count : -1;
    };
    QCOMPARE(unreadOf("qx_order"), 3);
    QVERIFY(file.db.SetMsgRead(2));
    QCOMPARE(unreadOf("qx_order"), 2);

    {
        // A second connection to the same file writes without MsgDb taking part, so MsgDb can't
        // learn of the change from its own calls.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-writer"));
        other.setDatabaseName(file.fx.Path());
        QVERIFY(other.open());
        QSqlQuery insert(other);
        // isread is left out and takes its column default, so message 5 counts as unread: four in
        // total, and 3, 4 and 5 unread.
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO messages(id, category, item) VALUES(?, ?, ?)")));
        insert.addBindValue(5);
        insert.addBindValue(QStringLiteral("qx_order"));
        insert.addBindValue(QStringLiteral("b"));
        QVERIFY(insert.exec());
        QCOMPARE(countOf("qx_order"), 4);
        QCOMPARE(unreadOf("qx_order"), 3);
        QSqlQuery remove(other);
        // Message 2 is read and 3 is unread, so the total falls by two, from 4 to 2, but the
        // unread count by one, from 3 to 2. A count adjusted by the number of deleted rows would
        // be wrong here.
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM messages WHERE id IN (2, 3)")));
        QCOMPARE(countOf("qx_order"), 2);
        QCOMPARE(unreadOf("qx_order"), 2);
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-writer"));
}

void tst_MsgItemDml::emptyCategoryListCountsEmptyCategory()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "", "a", Base()), Msg(2, "official", "a", Base())}));
    int count = -1;
    // An empty list means neither no category nor all of them: it counts messages whose category
    // is the empty text, here message 1 but not 2.
    QVERIFY(file.db.GetUnReadMsgCountByCategories({}, count));
    QCOMPARE(count, 1);
}

void tst_MsgItemDml::emptyIdListChangesNothing()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "official", "a", Base())}));
    // An empty list is accepted and succeeds, and the message stays unread.
    QVERIFY(file.db.SetMsgReadByIds({}));
    int count = -1;
    QVERIFY(file.db.GetUnReadMsgCount("official", count));
    QCOMPARE(count, 1);
}

void tst_MsgItemDml::unhandledOrderMessagesAreAppendedOldestFirst()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "qx_order", "o", Base().addSecs(30)), Msg(2, "qx_order", "o", Base()),
                             Msg(3, "qx_order", "o", Base().addSecs(10)), Msg(4, "official", "o", Base())}));
    // By time the order messages run 2, 3, 1. Handling 3 leaves 2 and 1; message 4 is unhandled
    // too but belongs to another category.
    QVERIFY(file.db.SetMsgHandled(3));

    // Unlike the page and category readers, this one adds to the list, so the entry already there
    // has to stay in front. That is why the list is cleared by hand before the second call.
    MsgDb::MsgList msgs{Msg(50, "kept", "", Base())};
    QVERIFY(file.db.GetUnHandledMsgs(msgs));
    QCOMPARE(Ids(msgs), QList<quint64>({50, 2, 1}));

    QVERIFY(file.db.SetMsgHandledByCategory("qx_order"));
    msgs.clear();
    QVERIFY(file.db.GetUnHandledMsgs(msgs));
    QVERIFY(msgs.isEmpty());
}

void tst_MsgItemDml::handledMessagesOlderThanDaysGoByLocalClock()
{
    MsgDbFile file;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 hour = 3600;
    // The ages are 713 and 727 hours around a limit of 720. Measured against UTC, 12 hours ahead
    // in this zone, 713 would look like 725 and message 1 would be deleted by mistake.
    QVERIFY(file.db.AddMsgs({Msg(1, "qx_order", "o", now.addSecs(-(29 * 24 + 17) * hour)),
                             Msg(2, "qx_order", "o", now.addSecs(-(30 * 24 + 7) * hour)),
                             Msg(3, "qx_order", "o", now.addSecs(-(90 * 24) * hour))}));
    QVERIFY(file.db.SetMsgHandled(1));
    QVERIFY(file.db.SetMsgHandled(2));

    QVERIFY(file.db.DeleteHandledMsgsOlderThan(30));
    MsgDb::MsgList msgs;
    QVERIFY(file.db.GetMsgsByCategory(msgs, "qx_order"));
    // 29.7 days stays, 30.3 days goes, the unhandled 90-day message stays.
    QCOMPARE(Ids(msgs), QList<quint64>({1, 3}));
}

void tst_MsgItemDml::quotedTextsRoundTrip_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("item");
    QTest::newRow("double quotes") << "say \"hi\"" << "\"x\"";
    QTest::newRow("single quotes") << "o'clock" << "it's";
    // Inside double quotes these would have named columns.
    QTest::newRow("column names") << "item" << "category";
}

void tst_MsgItemDml::quotedTextsRoundTrip()
{
    QFETCH(QString, category);
    QFETCH(QString, item);
    MsgDbFile file;
    // Message 2 has category and item swapped, so a query that compared the wrong column would
    // return 2 instead of 1.
    QVERIFY(file.db.AddMsgs({Msg(1, category, item, Base()), Msg(2, item, category, Base()),
                             Msg(3, "official", "notice", Base())}));

    MsgDb::MsgList msgs;
    QVERIFY(file.db.GetMsgsByCategory(msgs, category));
    QCOMPARE(Ids(msgs), QList<quint64>({1}));
    QCOMPARE(msgs.first()->GetCategory(), category);
    QVERIFY(file.db.GetMsgsByItem(msgs, item));
    QCOMPARE(Ids(msgs), QList<quint64>({1}));
    int count = -1;
    QVERIFY(file.db.GetUnReadMsgCountByCategories({category}, count));
    QCOMPARE(count, 1);

    QVERIFY(file.db.SetMsgReadByCategory(category));
    // Message 1 alone has this item, and marking its category has read it, so nothing is left.
    QVERIFY(file.db.GetUnReadMsgsByItem(msgs, item));
    QVERIFY(msgs.isEmpty());
    QVERIFY(file.db.DeleteMsgsByCategory(category));
    QVERIFY(file.db.GetAllMsgsCount(count));
    // The delete takes message 1 alone; the swapped message and the unrelated one remain.
    QCOMPARE(count, 2);
}

void tst_MsgItemDml::itemQueriesAndDeletes()
{
    MsgDbFile file;
    QVERIFY(file.db.AddMsgs({Msg(1, "official", "a", Base()), Msg(2, "official", "a", Base().addSecs(5)),
                             Msg(3, "official", "b", Base())}));
    QVERIFY(file.db.SetMsgRead(2));
    MsgDb::MsgList msgs;
    QVERIFY(file.db.GetMsgsByItem(msgs, "a"));
    // Item queries are newest first as well: message 2 is five seconds younger than 1. It is also
    // the read one, so the checks on the first entry cover the read flag, detail and time of the
    // same row.
    QCOMPARE(Ids(msgs), QList<quint64>({2, 1}));
    QCOMPARE(msgs.first()->GetIsRead(), true);
    QCOMPARE(msgs.first()->GetDetail(), QString("{\"id\":2}"));
    QCOMPARE(msgs.first()->GetTime(), Base().addSecs(5));
    QVERIFY(file.db.GetUnReadMsgsByItem(msgs, "a"));
    QCOMPARE(Ids(msgs), QList<quint64>({1}));
    // Read and unread messages of the item both go, which leaves message 3.
    QVERIFY(file.db.DeleteMsgsByItem("a"));
    int count = -1;
    QVERIFY(file.db.GetAllMsgsCount(count));
    QCOMPARE(count, 1);
}

void tst_MsgItemDml::parkedMessagesByItem()
{
    MsgDbFile file;
    // The quote in the item has to survive the insert, the lookup and the delete alike, and the
    // delete must leave p2 in place.
    QVERIFY(file.db.AddTempMsgs({Msg(1, "plugin", "p'1", Base()), Msg(2, "plugin", "p'1", Base().addSecs(1)),
                                 Msg(3, "plugin", "p2", Base())}));
    MsgDb::MsgList msgs;
    QVERIFY(file.db.GetTempMsgsByItem(msgs, "p'1"));
    QCOMPARE(Ids(msgs), QList<quint64>({2, 1}));
    QVERIFY(file.db.DeleteTempMsgsByItem("p'1"));
    QVERIFY(file.db.GetTempMsgsByItem(msgs, "p'1"));
    QVERIFY(msgs.isEmpty());
    QVERIFY(file.db.GetTempMsgsByItem(msgs, "p2"));
    QCOMPARE(Ids(msgs), QList<quint64>({3}));
    // Parking touches nothing in the message centre's table.
    int count = -1;
    QVERIFY(file.db.GetAllMsgsCount(count));
    QCOMPARE(count, 0);
}

void tst_MsgItemDml::readerPositionsMatchTheColumnList_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("messages") << "messages";
    QTest::newRow("tempmessages") << "tempmessages";
}

// Every column holds a value no other column has, so a reader position that
// drifted from the select list shows as a wrong field.
void tst_MsgItemDml::readerPositionsMatchTheColumnList()
{
    QFETCH(QString, table);
    MsgDbFile file;
    QSqlQuery insert(file.fx.Db());
    // Plain SQL fills the row so that a writer with the same misplaced column can't cancel out a
    // reader's mistake. The table name is put into the text because SQL placeholders stand for
    // values, not for names.
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO %1 (id,source,type,category,item,detail,time,platform,isread) "
                                       "VALUES (77,5,6,'cat','itm','{}','2024-03-01T12:00:00','PC',1)")
                            .arg(table)));
    MsgDb::MsgList msgs;
    // Both tables are read into the same entity type, so the checks below serve either one.
    QVERIFY(table == "messages" ? file.db.GetMsgsByItem(msgs, "itm") : file.db.GetTempMsgsByItem(msgs, "itm"));
    QCOMPARE(msgs.size(), 1);
    const MsgDataEntityPtr msg = msgs.first();
    QCOMPARE(msg->GetId(), quint64(77));
    QCOMPARE(msg->GetSource(), qint16(5));
    QCOMPARE(msg->GetType(), qint16(6));
    QCOMPARE(msg->GetCategory(), QStringLiteral("cat"));
    QCOMPARE(msg->GetItem(), QStringLiteral("itm"));
    QCOMPARE(msg->GetDetail(), QStringLiteral("{}"));
    QCOMPARE(msg->GetTime(), Base());
    QCOMPARE(msg->GetPlatform(), QStringLiteral("PC"));
    QCOMPARE(msg->GetIsRead(), true);
}

QTEST_GUILESS_MAIN(tst_MsgItemDml)
#include "tst_MsgItemDml.moc"
