/*
 * Drives a MsgManager through OnRecvMsgs() with lists of pushed elements and checks what comes
 * out: rows in the message database, emitted signals and log lines. The free helpers build
 * elements, count or fetch rows through MsgInterface, and open the database file over connections
 * of their own to empty it or make inserts fail. The fixture and the log capture live for the
 * whole run, while init() resets the fixture and fetches a fresh manager before each case. A
 * signal spy records only what is emitted after its creation, so where a case creates its spies
 * decides which calls it counts.
 */
#include "MsgFixture.h"

#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "support/FakePushServer.h"
#include "support/LogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using Zentrova::database::DatabaseManage;
using Zentrova::database::MsgInterface;
using Zentrova::message::MsgManager;
using Zentrova::test::FakeMessageService;
using Zentrova::test::FakePushServer;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;
using Zentrova::utils::entity::ServiceNoMsgEntity;
using Zentrova::utils::entity::ServiceNoMsgEntityPtr;

namespace {

const QString kNewPlugin = QStringLiteral("plugin_center-new");

// Type 1 marks a system message. With the defaults the row is stored under item "notice", which is
// the key the cases pass to MsgsOf().
QJsonObject SystemMsg(quint64 id, const QString &category, const QString &item = QStringLiteral("notice"),
                      const QString &title = QStringLiteral("标题"))
{
    return FakePushServer::PushedMessage(id, 1, category, item, QJsonObject{{"title", title}, {"content", "正文"}});
}

// Type 2 with this category and item takes the plugin path. The plugin's own category travels in
// extend1 and is matched against the list given to SetPluginCategory().
QJsonObject PluginCentreMsg(quint64 id, const QString &pluginCategory)
{
    return FakePushServer::PushedMessage(id, 2, QStringLiteral("plugin_center"), kNewPlugin,
                                         QJsonObject{{"title", "新插件"}, {"extend1", pluginCategory}});
}

// OnRecvMsgs() takes a QVariant holding a list, so the JSON array is turned into variants first
// and each object becomes a map.
QVariant List(const QJsonArray &elements)
{
    return elements.toVariantList();
}

int Count(bool (MsgInterface::*count)(int &))
{
    // Starts at -1 so that a count which is never written cannot pass for an empty table.
    int value = -1;
    (DatabaseManage::Instance()->GetMsgDb().data()->*count)(value);
    return value;
}

int MsgCount()
{
    return Count(&MsgInterface::GetAllMsgsCount);
}

int ServiceNoMsgCount()
{
    return Count(&MsgInterface::GetAllServiceNoMsgsCount);
}

QList<MsgDataEntityPtr> MsgsOf(const QString &item)
{
    QList<MsgDataEntityPtr> msgs;
    DatabaseManage::Instance()->GetMsgDb()->GetMsgsByItem(msgs, item);
    return msgs;
}

// Parked messages sit in a table of their own until the plugin categories are known, so neither
// MsgsOf() nor MsgCount() sees them.
QList<MsgDataEntityPtr> ParkedMsgs()
{
    QList<MsgDataEntityPtr> msgs;
    DatabaseManage::Instance()->GetMsgDb()->GetTempMsgsByItem(msgs, kNewPlugin);
    return msgs;
}

// Rows of one category at one age, all in one transaction.
void AddOldMsgs(const QString &category, int count, quint64 firstId, int ageDays)
{
    QList<MsgDataEntityPtr> msgs;
    // One time for the whole batch, so every row falls on the same side of an age limit.
    const QDateTime time = QDateTime::currentDateTime().addDays(-ageDays);
    for (int i = 0; i < count; ++i) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        // Ids run upwards from firstId. Callers must space their batches so that the ranges do not
        // meet, because a row with an id already stored replaces the old one.
        msg->SetId(firstId + quint64(i));
        msg->SetType(1);
        msg->SetCategory(category);
        msg->SetItem(QStringLiteral("old"));
        msg->SetPlatform(QStringLiteral("pc"));
        msg->SetDetail(QStringLiteral("{}"));
        msg->SetTime(time);
        msgs.append(msg);
    }
    // QVERIFY returns from this helper only: the running case is marked as failed but carries on
    // after the call.
    QVERIFY(DatabaseManage::Instance()->GetMsgDb()->AddMsgs(msgs));
}

// The service number counterpart of AddOldMsgs(). Both the message time and the receive time are
// set back, so a row is equally old by either of them.
void AddOldServiceNoMsgs(int count, quint64 firstId, int ageDays)
{
    QList<ServiceNoMsgEntityPtr> msgs;
    const QDateTime time = QDateTime::currentDateTime().addDays(-ageDays);
    for (int i = 0; i < count; ++i) {
        ServiceNoMsgEntityPtr msg(new ServiceNoMsgEntity);
        msg->SetId(firstId + quint64(i));
        msg->SetServiceNoId(501);
        msg->SetTime(time);
        msg->SetRecvTime(time);
        msgs.append(msg);
    }
    QVERIFY(DatabaseManage::Instance()->GetMsgDb()->AddServiceNoMsgs(msgs));
}

// Straight on the file, beside the program's own connection.
void ClearTables(const QString &path)
{
    {
        // The named connection leaves the default one alone. The inner block ends the life of db
        // before removeDatabase(), because Qt warns about a connection that is removed while a
        // handle to it still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cleaner"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // Stored, parked and service number messages, the three places a push can leave rows in.
        for (const char *table : {"messages", "tempmessages", "service_no_messages"})
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cleaner"));
}

// A trigger on the file makes every insert into the message table fail.
void RefuseMsgStores(const QString &path, bool refuse)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuser"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // Dropping first makes the call repeatable: CREATE TRIGGER would fail if the trigger were
        // already there, and with refuse false this line alone restores normal inserts.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_msgs")));
        // The trigger is part of the database file, so it also binds the program's own connection.
        // It covers only the messages table; parked and service number rows can still be written.
        // ClearTables() deletes rows and would leave it in place, so each case that sets it must
        // also lift it.
        if (refuse)
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER refuse_msgs BEFORE INSERT ON messages "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refuser"));
}

// Whether the lines captured after the first `from` bytes hold text at that level.
bool LoggedAfter(const QByteArray &captured, int from, const QByteArray &level, const QString &text)
{
    // The level is padded to five characters, so "INFO" gives "INFO  main " with two spaces and
    // "ERROR" gives "ERROR main " with one.
    const QByteArray start = level.leftJustified(5, ' ') + " main ";
    // The offset counts bytes, not characters, so callers take it from the size of the captured
    // byte array before any decoding.
    for (const QByteArray &line : captured.mid(from).split('\n')) {
        if (line.startsWith(start) && line.contains(text.toUtf8()))
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init() before each case and
// before each row of a case that has data. A slot ending in _data fills the table for the slot of
// the same name.
class tst_MsgReception : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void serviceNumberCmdRange_data();
    void serviceNumberCmdRange();
    void onlyChatTypeOneIsKept();
    void platforms_data();
    void platforms();
    void backgroundImagesAreOnlyAnnounced();
    void otherServiceMessagesLeaveNoTrace();
    void pluginCentreMsgsAreParkedUntilCategoriesAreKnown();
    void parkedMsgsStayWhenThePluginSetUpFails();
    void parkedMsgsStayWhenTheStoreIsRefused();
    void pluginCentreMsgOfTheShownCategoryIsStoredRead();
    void samePushedTwiceLeavesOneUnreadRow();
    void trimmingRemovesOnlyHandledOldRows();
    void securityNoticeWarnsAndIsStoredWithoutReminder();
    void newOrderPassesEscapedJson();
    void storedServiceNumberMsgsAreAnnounced();
    void nonListIsNoMessages();
    void pushedTimesAreRead_data();
    void pushedTimesAreRead();
    void newOrderWithoutDetailIsStoredUntold();
    void eachListIsLoggedInOneLine_data();
    void eachListIsLoggedInOneLine();

    void twoBalloonMsgsBothReachTheView();
    void trayClickOpensTheLastRemindedTarget();
    void openCentreRemindsNothingAndClearsTheTray();
    void serviceNumberWithoutChosenWayRemindsByBalloon();
    void balloonDetailsOpenTheCentre();

private:
    MsgManager *ReadyManager();

    // Declared before the fixture, so it is constructed earlier and destroyed later than the
    // fixture.
    Zentrova::test::LogCapture m_log;
    MsgFixture m_fx;
    // Obtained from the fixture and not deleted here. init() replaces it, so a pointer kept from
    // an earlier case must not be used.
    MsgManager *m_manager = nullptr;
};

// A failure here makes Qt Test skip all the cases, so none runs without a log capture or a started
// fixture.
void tst_MsgReception::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_fx.Start());
}

// Every case starts with empty tables and the standard metadata, plus a
// security category that reminds by tray and a service number with no way
// chosen.
void tst_MsgReception::init()
{
    m_fx.Reset();
    // The extra category and service number are added before ReadyManager() runs, so they are in
    // place when the new manager starts up.
    m_fx.Service().AddCategory(
        FakeMessageService::SimpleCategory(4, QStringLiteral("xitonganquan"), QStringLiteral("系统安全"), 1));
    FakeMessageService::ServiceNo noWay = FakeMessageService::SimpleServiceNo(503, QStringLiteral("财务助手"), true);
    // Clearing the only checked way leaves a service number that is known but has no reminder
    // chosen, which differs from one that is unknown, such as 999.
    noWay.reminds.first().checked = false;
    m_fx.Service().AddServiceNo(noWay);
    m_manager = ReadyManager();
    QVERIFY(m_manager);
    // Comes last because DELETE fails on a missing table, so the database must be set up by now.
    // It also removes whatever the start-up may have stored.
    ClearTables(m_fx.MsgDbPath());
}

// Returns null when the fixture reports that the manager did not get ready; init() then fails and
// the case is not run.
MsgManager *tst_MsgReception::ReadyManager()
{
    MsgManager *manager = m_fx.FreshManager();
    if (!m_fx.WaitUntilReady(manager))
        return nullptr;
    return manager;
}

// Both bounds are exclusive: a cmd counts as a service number message when 130000 < cmd < 140000,
// so 130001 and 139999 pass while the round numbers do not.
void tst_MsgReception::serviceNumberCmdRange_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("serviceNo");
    QTest::newRow("130001") << 130001 << true;
    QTest::newRow("139999") << 139999 << true;
    QTest::newRow("130000") << 130000 << false;
    QTest::newRow("140000") << 140000 << false;
}

void tst_MsgReception::serviceNumberCmdRange()
{
    QFETCH(int, cmd);
    QFETCH(bool, serviceNo);
    QJsonObject element = FakePushServer::ServiceNoMessage(11, 501, QStringLiteral("到货"));
    // insert() replaces the value of an existing key, so the element carries the cmd under test
    // and is otherwise an ordinary service number message.
    element.insert("cmd", cmd);
    m_manager->OnRecvMsgs(List({element}));
    QCOMPARE(ServiceNoMsgCount(), serviceNo ? 1 : 0);
    // An element outside the range is dropped, not stored as an ordinary message instead.
    QCOMPARE(MsgCount(), 0);
}

// Of the two service number elements, 21 has chat type 2 and is dropped, while 22 has the default
// type 1 and is stored unread. The system message in the same list goes to the other table, so one
// list can feed both.
void tst_MsgReception::onlyChatTypeOneIsKept()
{
    m_manager->OnRecvMsgs(
        List({FakePushServer::ServiceNoMessage(21, 501, "二", 2),
              FakePushServer::ServiceNoMessage(22, 501, QStringLiteral("一")), SystemMsg(23, "qx_official")}));
    QList<ServiceNoMsgEntityPtr> stored;
    QVERIFY(m_manager->GetServiceNoMsgs(stored));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first()->GetId(), 22ULL);
    QCOMPARE(stored.first()->GetServiceNoId(), 501ULL);
    QCOMPARE(stored.first()->GetTitle(), QStringLiteral("一"));
    QCOMPARE(stored.first()->GetChatType(), qint16(1));
    QVERIFY(!stored.first()->GetIsRead());
    QCOMPARE(MsgCount(), 1);
}

// The platform is compared without regard to case. A message for another platform, or with an
// empty one, is not stored.
void tst_MsgReception::platforms_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("kept");
    QTest::newRow("PC") << "PC" << true;
    QTest::newRow("All") << "All" << true;
    QTest::newRow("mobile") << "mobile" << false;
    QTest::newRow("none") << QString() << false;
}

void tst_MsgReception::platforms()
{
    QFETCH(QString, platform);
    QFETCH(bool, kept);
    m_manager->OnRecvMsgs(
        List({FakePushServer::PushedMessage(31, 1, "qx_official", "notice", QJsonObject{{"title", "t"}}, platform)}));
    const QList<MsgDataEntityPtr> stored = MsgsOf("notice");
    QCOMPARE(stored.size(), kept ? 1 : 0);
    // The stored platform is in lower case, "PC" becoming "pc". The check needs a row, as first()
    // must not be called on an empty list.
    if (kept)
        QCOMPARE(stored.first()->GetPlatform(), platform.toLower());
}

// This type 2 message is passed on by signal alone: no row and no change of the unread count. The
// text of extend1 is trimmed at both ends but not split, so " a.png,b.png " arrives as the one
// string "a.png,b.png".
void tst_MsgReception::backgroundImagesAreOnlyAnnounced()
{
    QSignalSpy images(m_manager, &MsgManager::SignalNewBackgroundImgs);
    QSignalSpy unread(m_manager, &MsgManager::SignalUnReadMsgChanged);
    m_manager->OnRecvMsgs(List({FakePushServer::PushedMessage(41, 2, "platform_message", "update_background_img",
                                                              QJsonObject{{"extend1", " a.png,b.png "}})}));
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().first().toString(), QStringLiteral("a.png,b.png"));
    QCOMPARE(MsgCount(), 0);
    QCOMPARE(unread.size(), 0);
}

// The same category and item that are stored for type 1 are ignored for type 2, without a row, an
// unread change or a balloon.
void tst_MsgReception::otherServiceMessagesLeaveNoTrace()
{
    QSignalSpy unread(m_manager, &MsgManager::SignalUnReadMsgChanged);
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonServiceMsg);
    m_manager->OnRecvMsgs(List({FakePushServer::PushedMessage(42, 2, "qx_official", "notice", QJsonObject())}));
    QCOMPARE(MsgCount(), 0);
    QCOMPARE(unread.size(), 0);
    QCOMPARE(balloon.size(), 0);
}

void tst_MsgReception::pluginCentreMsgsAreParkedUntilCategoriesAreKnown()
{
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonServiceMsg);
    // No categories have been set yet, so both messages are parked, whatever extend1 says, and no
    // balloon is shown.
    m_manager->OnRecvMsgs(List({PluginCentreMsg(51, "known"), PluginCentreMsg(52, "unknown")}));
    QCOMPARE(ParkedMsgs().size(), 2);
    QCOMPARE(MsgCount(), 0);
    QCOMPARE(balloon.size(), 0);
    // A parked row whose detail is not valid JSON. It must neither stop the good rows from being
    // moved nor stay behind itself.
    MsgDataEntityPtr broken(new MsgDataEntity);
    broken->SetId(53);
    broken->SetItem(kNewPlugin);
    broken->SetDetail(QStringLiteral("{broken"));
    QVERIFY(DatabaseManage::Instance()->GetMsgDb()->AddTempMsgs({broken}));

    m_manager->SetPluginCategory({"known", "other"});
    // Created after SetPluginCategory(), so it counts only what OnPluginInitFinished() emits.
    QSignalSpy plugins(m_manager, &MsgManager::SignalNewPluginMsgChanged);
    m_manager->OnPluginInitFinished(true, QString());
    const QList<MsgDataEntityPtr> stored = MsgsOf(kNewPlugin);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first()->GetId(), 51ULL);
    // All three parked rows are settled: 51 moved to the message table, 52 dropped because
    // "unknown" is not in the list, and 53 dropped as unreadable. The signal carries 1, matching
    // the single row stored, and the late arrival shows no balloon.
    QVERIFY(ParkedMsgs().isEmpty());
    QCOMPARE(plugins.size(), 1);
    QCOMPARE(plugins.first().first().toInt(), 1);
    QCOMPARE(balloon.size(), 0);
}

// A failed set-up leaves the parked rows untouched, so a later successful one can still move them.
void tst_MsgReception::parkedMsgsStayWhenThePluginSetUpFails()
{
    m_manager->OnRecvMsgs(List({PluginCentreMsg(54, "known")}));
    m_manager->OnPluginInitFinished(false, QStringLiteral("失败"));
    QCOMPARE(ParkedMsgs().size(), 1);
    QCOMPARE(MsgCount(), 0);
    m_manager->SetPluginCategory({"known"});
    m_manager->OnPluginInitFinished(true, QString());
    QCOMPARE(MsgCount(), 1);
}

void tst_MsgReception::parkedMsgsStayWhenTheStoreIsRefused()
{
    m_manager->OnRecvMsgs(List({PluginCentreMsg(56, "known")}));
    m_manager->SetPluginCategory({"known"});
    RefuseMsgStores(m_fx.MsgDbPath(), true);
    m_manager->OnPluginInitFinished(true, QString());
    // The trigger is lifted before the checks, because a failing QCOMPARE returns at once and
    // would otherwise leave it in the file.
    RefuseMsgStores(m_fx.MsgDbPath(), false);
    QCOMPARE(MsgCount(), 0);
    // A parked row may be removed only after its insert into the message table has succeeded; in
    // the other order a refused insert would lose the message. Calling OnPluginInitFinished()
    // again is the retry.
    QCOMPARE(ParkedMsgs().size(), 1);
    m_manager->OnPluginInitFinished(true, QString());
    QCOMPARE(MsgCount(), 1);
    QVERIFY(ParkedMsgs().isEmpty());
}

// With the categories known beforehand, the messages are stored at once instead of being parked.
// Message 61 belongs to the category on display and is stored as read, 62 as unread. The read
// state does not hold back the reminder, so both raise a balloon.
void tst_MsgReception::pluginCentreMsgOfTheShownCategoryIsStoredRead()
{
    m_manager->SetPluginCategory({"shown", "hidden"});
    m_manager->OnCurPluginCategoryChanged("shown");
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonServiceMsg);
    m_manager->OnRecvMsgs(List({PluginCentreMsg(61, "shown"), PluginCentreMsg(62, "hidden")}));
    const QList<MsgDataEntityPtr> stored = MsgsOf(kNewPlugin);
    QCOMPARE(stored.size(), 2);
    for (const MsgDataEntityPtr &msg : stored)
        QCOMPARE(msg->GetIsRead(), msg->GetId() == 61);
    QVERIFY(ParkedMsgs().isEmpty());
    QCOMPARE(balloon.size(), 2);
}

// A second push with the same id replaces the row instead of adding one, and the read mark set in
// between is lost, so the message counts as unread again.
void tst_MsgReception::samePushedTwiceLeavesOneUnreadRow()
{
    m_manager->OnRecvMsgs(List({SystemMsg(71, "qx_official")}));
    QVERIFY(m_manager->SetMsgRead(MsgManager::MsgType(1), 71));
    m_manager->OnRecvMsgs(List({SystemMsg(71, "qx_official")}));
    const QList<MsgDataEntityPtr> stored = MsgsOf("notice");
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored.first()->GetIsRead());
}

// 50 000 rows before the push: handled and unhandled ones older than 30
// days, handled recent ones. The push makes 50 001, above the limit.
void tst_MsgReception::trimmingRemovesOnlyHandledOldRows()
{
    AddOldMsgs("old_handled", 20000, 100000, 40);
    AddOldMsgs("old_open", 20000, 200000, 40);
    AddOldMsgs("new_handled", 10000, 300000, 2);
    QSharedPointer<MsgInterface> db = DatabaseManage::Instance()->GetMsgDb();
    QVERIFY(db->SetMsgHandledByCategory("old_handled") && db->SetMsgHandledByCategory("new_handled"));
    // Nothing marks service number rows as handled, so for them age alone decides: the 30 000 old
    // ones go and the 20 000 recent ones stay.
    AddOldServiceNoMsgs(30000, 400000, 40);
    AddOldServiceNoMsgs(20000, 500000, 2);
    QCOMPARE(MsgCount(), 50000);

    m_manager->OnRecvMsgs(List({SystemMsg(81, "qx_official"), FakePushServer::ServiceNoMessage(82, 501, "到货")}));
    int count = 0;
    QVERIFY(db->GetMsgsCount("old_handled", count));
    QCOMPARE(count, 0);
    QVERIFY(db->GetMsgsCount("old_open", count));
    QCOMPARE(count, 20000);
    QVERIFY(db->GetMsgsCount("new_handled", count));
    QCOMPARE(count, 10000);
    // 50 001 rows less the 20 000 that are both handled and old leaves 30 001, the new message
    // among them. For service numbers, 50 001 less 30 000 leaves 20 001.
    QCOMPARE(MsgCount(), 30001);
    QCOMPARE(ServiceNoMsgCount(), 20001);
}

// init() gives this category a tray reminder, yet the security item raises only the warning with
// its fixed title and text. The message is still stored like any other.
void tst_MsgReception::securityNoticeWarnsAndIsStoredWithoutReminder()
{
    QSignalSpy warning(m_manager, &MsgManager::SignalShowWarning);
    QSignalSpy tray(m_manager, &MsgManager::SignalTrayMessage);
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonSystemMsg);
    m_manager->OnRecvMsgs(List({SystemMsg(91, "xitonganquan", "qx_secrity_notice")}));
    QCOMPARE(warning.size(), 1);
    QCOMPARE(warning.first().at(0).toString(), QStringLiteral("您好，您有一条安全通知。"));
    QCOMPARE(warning.first().at(1).toString(), QStringLiteral("您的账号存在安全风险，请重新登录。"));
    QCOMPARE(MsgsOf("qx_secrity_notice").size(), 1);
    QCOMPARE(tray.size(), 0);
    QCOMPARE(balloon.size(), 0);
}

void tst_MsgReception::newOrderPassesEscapedJson()
{
    // Only the item "qx_order-new" triggers this signal. Message 102 has the same category but the
    // item "notice", hence one emission for the two elements.
    QSignalSpy order(m_manager, &MsgManager::SignalMsgReceived);
    const QJsonObject content{{"title", " 新\"订单\" "},
                              {"content", "第一行\n第二行"},
                              {"extend1", "{\"orderId\":7}"},
                              {"time", " 2024-05-01 10:00:00 5 "}};
    m_manager->OnRecvMsgs(
        List({FakePushServer::PushedMessage(101, 1, "qx_order", "qx_order-new", content), SystemMsg(102, "qx_order")}));
    QCOMPARE(order.size(), 1);
    const QString json = order.first().first().toString();
    // Compared as raw text because the key order matters here, and parsing into a QJsonObject
    // would lose it, as that class keeps its keys sorted.
    QVERIFY(json.startsWith("{\"id\":101,\"category\":\"qx_order\",\"item\":\"qx_"
                            "order-new\",\"title\":"));
    const QJsonObject parsed = QJsonDocument::fromJson(json.toUtf8()).object();
    // The keys are id, category, item, title, content, time and extend1. Quotes and line breaks
    // must survive the round trip, and the JSON inside extend1 stays a string instead of becoming
    // a nested object.
    QCOMPARE(parsed.keys().size(), 7);
    QCOMPARE(parsed.value("title").toString(), QStringLiteral("新\"订单\""));
    QCOMPARE(parsed.value("content").toString(), QStringLiteral("第一行\n第二行"));
    QCOMPARE(parsed.value("time").toString(), QStringLiteral("2024-05-01 10:00:00 5"));
    QCOMPARE(parsed.value("extend1").toString(), QStringLiteral("{\"orderId\":7}"));
    // The signal carries the pushed time text, merely trimmed, while the row holds the parsed time
    // without the trailing part "5".
    QCOMPARE(MsgsOf("qx_order-new").first()->GetTime(), QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
}

// Each kind of message has its own signal, and a push of one kind does not emit the other's.
void tst_MsgReception::storedServiceNumberMsgsAreAnnounced()
{
    QSignalSpy serviceNos(m_manager, &MsgManager::SignalRecvServiceMsgs);
    QSignalSpy systems(m_manager, &MsgManager::SignalRecvSystemMsgs);
    m_manager->OnRecvMsgs(List({FakePushServer::ServiceNoMessage(111, 501, "到货")}));
    QCOMPARE(serviceNos.size(), 1);
    QCOMPARE(systems.size(), 0);
    m_manager->OnRecvMsgs(List({SystemMsg(112, "qx_official")}));
    QCOMPARE(serviceNos.size(), 1);
    QCOMPARE(systems.size(), 1);
}

void tst_MsgReception::nonListIsNoMessages()
{
    QSignalSpy unread(m_manager, &MsgManager::SignalUnReadMsgChanged);
    m_manager->OnRecvMsgs(QVariant(QStringLiteral("not a list")));
    // A single element that is not wrapped in a list is ignored as well, even though its content
    // is valid.
    m_manager->OnRecvMsgs(QVariant(SystemMsg(121, "qx_official").toVariantMap()));
    QCOMPARE(MsgCount(), 0);
    QCOMPARE(unread.size(), 0);
}

// System messages need date, time and a further number after a space, so a text without that
// number is not read. Type 2 is more lenient: the fraction may be missing, and a bare date means
// midnight. A text that cannot be read gives an invalid QDateTime.
void tst_MsgReception::pushedTimesAreRead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time");
    const QDateTime ten(QDate(2024, 5, 1), QTime(10, 20, 30));
    QTest::newRow("system") << 1 << QStringLiteral(" 2024-05-01 10:20:30 123 ") << ten;
    QTest::newRow("system without milliseconds") << 1 << QStringLiteral("2024-05-01 10:20:30") << QDateTime();
    QTest::newRow("system other separator") << 1 << QStringLiteral("2024-05-01T10:20:30 1") << QDateTime();
    QTest::newRow("service fraction") << 2 << QStringLiteral("2024-05-01 10:20:30.12") << ten;
    QTest::newRow("service seconds") << 2 << QStringLiteral("2024-05-01 10:20:30") << ten;
    QTest::newRow("service date") << 2 << QStringLiteral("2024-05-01") << QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    QTest::newRow("service month 13") << 2 << QStringLiteral("2024-13-01 10:20:30") << QDateTime();
    QTest::newRow("service text") << 2 << QStringLiteral("yesterday") << QDateTime();
}

// Stored rows keep whole seconds.
void tst_MsgReception::pushedTimesAreRead()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    // Makes "p" a known category, so the type 2 rows go straight to the message table, where
    // MsgsOf() looks, instead of being parked.
    m_manager->SetPluginCategory({"p"});
    // The two types carry their time under different keys.
    const QString key = type == 1 ? QStringLiteral("time") : QStringLiteral("timestamp");
    const QString category = type == 1 ? QStringLiteral("qx_official") : QStringLiteral("plugin_center");
    m_manager->OnRecvMsgs(List(
        {FakePushServer::PushedMessage(171, type, category, kNewPlugin, QJsonObject{{key, text}, {"extend1", "p"}})}));
    const QList<MsgDataEntityPtr> stored = MsgsOf(kNewPlugin);
    // The message is stored even when its time cannot be read.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first()->GetTime(), time);
}

void tst_MsgReception::newOrderWithoutDetailIsStoredUntold()
{
    QSignalSpy order(m_manager, &MsgManager::SignalMsgReceived);
    QJsonObject element = FakePushServer::PushedMessage(191, 1, "qx_order", "qx_order-new", QJsonObject());
    // Without "content" there is nothing to build the order JSON from: the signal is not sent and
    // an error is logged. The row is stored all the same, with id 0 instead of 191.
    element.remove("content");
    const int before = m_log.Text().size();
    m_manager->OnRecvMsgs(List({element}));
    QCOMPARE(order.size(), 0);
    QVERIFY(LoggedAfter(m_log.Text(), before, "ERROR", QStringLiteral("MsgManager::OnRecvMsgs: json parse failed!")));
    const QList<MsgDataEntityPtr> stored = MsgsOf("qx_order-new");
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first()->GetId(), 0ULL);
}

// In the refused row, the error names 201 and 202, the ids whose insert was tried. 203 could not
// be read and 204 is for another platform, so neither belongs in it.
void tst_MsgReception::eachListIsLoggedInOneLine_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("stored") << false << QStringList();
    QTest::newRow("refused") << true << QStringList{QStringLiteral("消息未能存入数据库，id：201,202")};
}

// Counts and the ids a store refused, never the messages' texts.
void tst_MsgReception::eachListIsLoggedInOneLine()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, errors);
    QJsonObject unreadable = SystemMsg(203, "qx_official");
    unreadable.insert("content", "{broken");
    // Every text here contains the same marker word, so one search of the log shows whether any
    // title or extension leaked into it.
    const QJsonObject secret{{"title", "机密标题"}, {"extend1", "机密扩展一"}, {"extend2", "机密扩展二"}};
    const QJsonArray list{SystemMsg(201, "qx_official"),
                          FakePushServer::PushedMessage(202, 1, "qx_official", "notice", secret),
                          unreadable,
                          FakePushServer::PushedMessage(204, 1, "qx_official", "notice", secret, "mobile"),
                          FakePushServer::ServiceNoMessage(205, 501, "到货")};
    RefuseMsgStores(m_fx.MsgDbPath(), refused);
    const int before = m_log.Text().size();
    m_manager->OnRecvMsgs(List(list));
    RefuseMsgStores(m_fx.MsgDbPath(), false);
    const QByteArray captured = m_log.Text();
    const QString log = QString::fromUtf8(captured.mid(before));
    QCOMPARE(log.count(QStringLiteral("收到消息")), 1);
    // Of the five elements, 201 and 202 are the system messages, 203 is the unreadable one and 205
    // the service number message. 204 counts in the total only, so the parts add up to four.
    QVERIFY(LoggedAfter(captured, before, "INFO",
                        QStringLiteral("收到消息5条：存入2条（系统消息2条），暂存0条，服务号消息1条，无法解析1条")));
    QVERIFY(!log.contains(QStringLiteral("机密")));
    QCOMPARE(log.count(QStringLiteral("未能存入数据库")), errors.size());
    for (const QString &error : qAsConst(errors))
        QVERIFY(LoggedAfter(captured, before, "ERROR", error));
}

// Two messages in one list give two signals in list order, and the later one does not replace the
// earlier. The payload is a shared pointer taken out of the QVariant by its registered type.
void tst_MsgReception::twoBalloonMsgsBothReachTheView()
{
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonSystemMsg);
    m_manager->OnRecvMsgs(List({SystemMsg(131, "qx_official", "notice", "一"), SystemMsg(132, "qx_official")}));
    QCOMPARE(balloon.size(), 2);
    QCOMPARE(balloon.first().first().value<MsgManager::SystemMsgPtr>()->GetTitle(), QStringLiteral("一"));
}

void tst_MsgReception::trayClickOpensTheLastRemindedTarget()
{
    QSignalSpy tray(m_manager, &MsgManager::SignalTrayMessage);
    QSignalSpy centre(m_manager, &MsgManager::SignalShowMsgCenter);
    // Nothing has reminded by tray yet, so there is no target and the click does nothing.
    m_manager->OnShowMessageCenter();
    QCOMPARE(centre.size(), 0);
    m_manager->OnRecvMsgs(List({SystemMsg(141, "qx_order")}));
    m_manager->OnRecvMsgs(List({FakePushServer::ServiceNoMessage(142, 501, "到货")}));
    QCOMPARE(tray.size(), 2);
    QCOMPARE(tray.last().first().toBool(), true);
    m_manager->OnShowMessageCenter();
    QCOMPARE(centre.size(), 1);
    // The target is the latest tray reminder: type 2 and the name of service number 501, not the
    // order message before it. Opening it also switches the tray reminder off and uses the target
    // up, so the next click emits nothing.
    QCOMPARE(centre.first().at(0).toInt(), 2);
    QCOMPARE(centre.first().at(1).toString(), QStringLiteral("物流助手"));
    QCOMPARE(tray.last().first().toBool(), false);
    m_manager->OnShowMessageCenter();
    QCOMPARE(centre.size(), 1);
}

void tst_MsgReception::openCentreRemindsNothingAndClearsTheTray()
{
    // Raises a tray reminder before the spies exist, so that opening the centre has something to
    // clear and the counts start from there.
    m_manager->OnRecvMsgs(List({SystemMsg(151, "qx_order")}));
    QSignalSpy tray(m_manager, &MsgManager::SignalTrayMessage);
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonSystemMsg);
    QSignalSpy centre(m_manager, &MsgManager::SignalShowMsgCenter);
    m_manager->SetMsgCenterExistFlag(true);
    QCOMPARE(tray.size(), 1);
    QCOMPARE(tray.first().first().toBool(), false);
    m_manager->OnRecvMsgs(List({SystemMsg(152, "qx_order"), SystemMsg(153, "qx_official"),
                                FakePushServer::ServiceNoMessage(154, 501, "到货")}));
    // While the centre is open, neither tray nor balloon reminds, and a tray click does not open
    // it again. Messages are still stored.
    QCOMPARE(tray.size(), 1);
    QCOMPARE(balloon.size(), 0);
    m_manager->OnShowMessageCenter();
    QCOMPARE(centre.size(), 0);
    m_manager->SetMsgCenterExistFlag(false);
    m_manager->OnRecvMsgs(List({SystemMsg(155, "qx_official")}));
    QCOMPARE(balloon.size(), 1);
    // The rows are 151, 152, 153 and 155; 154 went to the service number table.
    QCOMPARE(MsgCount(), 4);
}

// A known service number with no way chosen falls back to a balloon, while the unknown number 999
// reminds in no way. Both messages are stored, since storing does not depend on the metadata.
void tst_MsgReception::serviceNumberWithoutChosenWayRemindsByBalloon()
{
    QSignalSpy balloon(m_manager, &MsgManager::SignalBalloonServiceNoMsg);
    QSignalSpy tray(m_manager, &MsgManager::SignalTrayMessage);
    m_manager->OnRecvMsgs(
        List({FakePushServer::ServiceNoMessage(161, 503, "对账"), FakePushServer::ServiceNoMessage(162, 999, "未知")}));
    QCOMPARE(balloon.size(), 1);
    QCOMPARE(balloon.first().first().value<MsgManager::ServiceNoMsgEntityPtr>()->GetId(), 161ULL);
    QCOMPARE(tray.size(), 0);
    QCOMPARE(ServiceNoMsgCount(), 2);
}

// This overload finds its target by key, a category for type 1 or a service number id written as
// text for type 2, and sends the display name. Unknown keys emit nothing, so four calls give two
// signals.
void tst_MsgReception::balloonDetailsOpenTheCentre()
{
    QSignalSpy centre(m_manager, &MsgManager::SignalShowMsgCenter);
    m_manager->OnShowMessageCenter("qx_official", MsgManager::MsgType(1));
    m_manager->OnShowMessageCenter("gone", MsgManager::MsgType(1));
    m_manager->OnShowMessageCenter("501", MsgManager::MsgType(2));
    m_manager->OnShowMessageCenter("999", MsgManager::MsgType(2));
    QCOMPARE(centre.size(), 2);
    QCOMPARE(centre.at(0).at(0).toInt(), 1);
    QCOMPARE(centre.at(0).at(1).toString(), QStringLiteral("岚港官方"));
    QCOMPARE(centre.at(1).at(0).toInt(), 2);
    QCOMPARE(centre.at(1).at(1).toString(), QStringLiteral("物流助手"));
}

// Runs on a QCoreApplication without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(tst_MsgReception)
#include "tst_MsgReception.moc"
