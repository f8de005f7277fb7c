/*
 * Checks the part of MsgDb that stores service-number messages, using the real calls on a database
 * that each test gets from its own MsgDbFile. The helpers build messages and reduce a result list
 * to its ids, so one comparison covers both content and order. Each test adds messages first, then
 * reads, marks or deletes them through file.db and wraps every call in QVERIFY, because success is
 * the return value while results come back through reference arguments.
 */
#include "MsgDbFile.h"

#include <QtTest>

using Zentrova::database::MsgDb;
using Zentrova::test::MsgDbFile;
using Zentrova::utils::entity::ServiceNoMsgEntity;
using Zentrova::utils::entity::ServiceNoMsgEntityPtr;

namespace {

// Pin and text are derived from the id, so id 12 gives "pin-12" and "text 12". The read flag is
// not set here, and the unread tests rely on a new message counting as unread.
ServiceNoMsgEntityPtr Msg(quint64 id, quint64 serviceNo, const QDateTime &time)
{
    ServiceNoMsgEntityPtr msg(new ServiceNoMsgEntity);
    msg->SetId(id);
    msg->SetServiceNoId(serviceNo);
    msg->SetCmd(4);
    msg->SetTime(time);
    msg->SetRecvTime(time.addSecs(1));
    msg->SetPin(QStringLiteral("pin-%1").arg(id));
    msg->SetMsgData(QStringLiteral("text %1").arg(id));
    return msg;
}

// Keeps the order of the list, so comparing ids also checks the sorting.
QList<quint64> Ids(const MsgDb::ServiceNoMsgList &msgs)
{
    QList<quint64> ids;
    for (const auto &msg : msgs)
        ids << msg->GetId();
    return ids;
}

QDateTime Base()
{
    return QDateTime(QDate(2024, 4, 1), QTime(8, 0));
}

} // namespace

class tst_ServiceNoMsgItemDml : public QObject
{
    Q_OBJECT

private slots:
    void firstPageHoldsTheNewestOfOneServiceNumber();
    void messageRoundTripsAllFields();
    void unreadCountsFollowMarking();
    void oldMessagesGoByAgeAlone();
    void deleteAllOnEmptyTableSucceeds();
};

void tst_ServiceNoMsgItemDml::firstPageHoldsTheNewestOfOneServiceNumber()
{
    MsgDbFile file;
    MsgDb::ServiceNoMsgList msgs;
    // Times rise with the ids, so newest first means id 12 first. With a page size of 8, page 0
    // holds 12 to 5 and page 1 the remaining 4 to 1.
    for (quint64 id = 1; id <= 12; ++id)
        msgs << Msg(id, 7, Base().addSecs(int(id)));
    // A day newer than the others but of number 9: it would head the page of number 7 if the
    // filter failed, and it does head the full list.
    msgs << Msg(50, 9, Base().addDays(1));
    QVERIFY(file.db.AddServiceNoMsgs(msgs));

    MsgDb::ServiceNoMsgList page;
    QVERIFY(file.db.GetServiceNoMsgsPage(page, 7, 8, 0));
    QCOMPARE(Ids(page), QList<quint64>({12, 11, 10, 9, 8, 7, 6, 5}));
    // The list still holds the first page here, so expecting just four ids also shows that a read
    // replaces what the caller passes in.
    QVERIFY(file.db.GetServiceNoMsgsPage(page, 7, 8, 1));
    QCOMPARE(Ids(page), QList<quint64>({4, 3, 2, 1}));

    QVERIFY(file.db.GetAllServiceNoMsgs(page));
    QCOMPARE(page.size(), 13);
    QCOMPARE(page.first()->GetId(), quint64(50));
    // No count can be -1, so an output that was never written fails the comparison.
    int count = -1;
    QVERIFY(file.db.GetServiceNoMsgsCount(7, count));
    QCOMPARE(count, 12);
    QVERIFY(file.db.GetAllServiceNoMsgsCount(count));
    QCOMPARE(count, 13);
}

void tst_ServiceNoMsgItemDml::messageRoundTripsAllFields()
{
    MsgDbFile file;
    // Larger than 32 bits can hold (4294967295), so a narrowed column or parameter would show.
    ServiceNoMsgEntityPtr msg = Msg(1, Q_UINT64_C(5000000000), Base());
    // Does not fit a signed 64-bit integer, so storage through one must convert back without loss.
    msg->SetCmd(std::numeric_limits<quint64>::max());
    msg->SetSource(3);
    msg->SetSendSuccess(true);
    msg->SetTitle("标题");
    msg->SetType(2);
    // The single quote inside JSON and the outer spaces below must survive unescaped and
    // untrimmed.
    msg->SetExtend1("{\"a\":\"it's\"}");
    msg->SetExtend2("  spaced  ");
    msg->SetChatType(5);
    msg->SetTextType(6);
    QVERIFY(file.db.AddServiceNoMsgs({msg}));

    MsgDb::ServiceNoMsgList read;
    QVERIFY(file.db.GetAllServiceNoMsgs(read));
    QCOMPARE(read.size(), 1);
    const ServiceNoMsgEntityPtr &got = read.first();
    QCOMPARE(got->GetServiceNoId(), Q_UINT64_C(5000000000));
    QCOMPARE(got->GetCmd(), std::numeric_limits<quint64>::max());
    QCOMPARE(got->GetSource(), qint16(3));
    QCOMPARE(got->GetIsRead(), false);
    QCOMPARE(got->GetSendSuccess(), true);
    QCOMPARE(got->GetPin(), QString("pin-1"));
    QCOMPARE(got->GetTitle(), QString("标题"));
    QCOMPARE(got->GetType(), qint16(2));
    QCOMPARE(got->GetTime(), Base());
    QCOMPARE(got->GetRecvTime(), Base().addSecs(1));
    QCOMPARE(got->GetExtend1(), QString("{\"a\":\"it's\"}"));
    QCOMPARE(got->GetExtend2(), QString("  spaced  "));
    QCOMPARE(got->GetChatType(), qint16(5));
    QCOMPARE(got->GetTextType(), qint16(6));
    QCOMPARE(got->GetMsgData(), QString("text 1"));
}

void tst_ServiceNoMsgItemDml::unreadCountsFollowMarking()
{
    MsgDbFile file;
    QVERIFY(file.db.AddServiceNoMsgs({Msg(1, 7, Base()), Msg(2, 7, Base()), Msg(3, 8, Base()), Msg(4, 8, Base()),
                                      Msg(5, 9, Base())}));
    // Message 1 is marked by number and message 3 by its id as text. That leaves 2, 4 and 5
    // unread: two for numbers 7 and 8 together, one for 9. Marking number 9 then leaves two
    // overall.
    QVERIFY(file.db.SetServiceNoMsgRead(1));
    QVERIFY(file.db.SetServiceNoMsgReadByIds({"3"}));

    int count = -1;
    QVERIFY(file.db.GetUnReadServiceNoMsgCountByIds({7, 8}, count));
    QCOMPARE(count, 2);
    QVERIFY(file.db.GetUnReadServiceNoMsgCount(9, count));
    QCOMPARE(count, 1);
    QVERIFY(file.db.SetServiceNoMsgReadByServiceNo(9));
    QVERIFY(file.db.GetAllUnReadServiceNoMsgCount(count));
    QCOMPARE(count, 2);
    QVERIFY(file.db.SetAllServiceNoMsgRead());
    QVERIFY(file.db.GetAllUnReadServiceNoMsgCount(count));
    QCOMPARE(count, 0);
}

void tst_ServiceNoMsgItemDml::oldMessagesGoByAgeAlone()
{
    MsgDbFile file;
    // The deletion takes an age in days, so the times must be relative to the current clock rather
    // than to Base().
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(file.db.AddServiceNoMsgs({Msg(1, 7, now.addDays(-40)), Msg(2, 7, now.addDays(-40)),
                                      Msg(3, 7, now.addDays(-2))}));
    // One of the two 40-day-old messages is read and the other is not, yet both must go; the
    // 2-day-old one stays.
    QVERIFY(file.db.SetServiceNoMsgRead(1));
    QVERIFY(file.db.DeleteServiceNoMsgsOlderThan(30));
    MsgDb::ServiceNoMsgList left;
    QVERIFY(file.db.GetAllServiceNoMsgs(left));
    QCOMPARE(Ids(left), QList<quint64>({3}));
}

void tst_ServiceNoMsgItemDml::deleteAllOnEmptyTableSucceeds()
{
    MsgDbFile file;
    // Deleting from an empty table must report success, not treat zero affected rows as a failure.
    QVERIFY(file.db.DeleteAllServiceNoMsgs());
    QVERIFY(file.db.AddServiceNoMsgs({Msg(1, 7, Base())}));
    QVERIFY(file.db.DeleteAllServiceNoMsgs());
    int count = -1;
    QVERIFY(file.db.GetAllServiceNoMsgsCount(count));
    QCOMPARE(count, 0);
}

QTEST_GUILESS_MAIN(tst_ServiceNoMsgItemDml)
#include "tst_ServiceNoMsgItemDml.moc"
