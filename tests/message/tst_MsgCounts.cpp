#include "MsgFixture.h"

#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Zentrova::database::DatabaseManage;
using Zentrova::message::MsgManager;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;
using Zentrova::utils::entity::ServiceNoMsgEntity;
using Zentrova::utils::entity::ServiceNoMsgEntityPtr;
using MsgType = MsgManager::MsgType;

namespace {

const QDateTime kStart(QDate(2024, 3, 1), QTime(8, 0));

MsgDataEntityPtr Message(quint64 id, const QString &category, const QString &item, const QString &detail,
                         bool read = false)
{
    MsgDataEntityPtr msg(new MsgDataEntity);
    msg->SetId(id);
    msg->SetCategory(category);
    msg->SetItem(item);
    msg->SetType(1);
    msg->SetSource(4);
    msg->SetPlatform(QStringLiteral("pc"));
    msg->SetTime(kStart.addSecs(qint64(id) * 60));
    msg->SetDetail(detail);
    msg->SetIsRead(read);
    return msg;
}

ServiceNoMsgEntityPtr ServiceNoMessage(quint64 id, int serviceNo, bool read = false)
{
    ServiceNoMsgEntityPtr msg(new ServiceNoMsgEntity);
    msg->SetId(id);
    msg->SetServiceNoId(quint64(serviceNo));
    msg->SetIsRead(read);
    msg->SetTime(kStart.addSecs(qint64(id) * 60));
    msg->SetTitle(QStringLiteral("服务号消息%1").arg(id));
    return msg;
}

QString OrderDetail(int n)
{
    return QStringLiteral("{\"pin\":\" buyer%1 \",\"venderid\":9007199254740993,\"type\":3,"
                          "\"content\":\" 订单%1 \",\"title\":\"新订单\",\"extend1\":\"e1\",\"extend2\":\"e2\","
                          "\"comment\":\"c\"}")
        .arg(n);
}

QString PluginDetail(const QString &pluginCategory)
{
    return QStringLiteral("{\"title\":\" 新插件 \",\"content\":\"上架\",\"url\":\"http://p\",\"usertype\":2,"
                          "\"extend1\":\"%1\"}")
        .arg(pluginCategory);
}

QList<quint64> IdsOf(const QList<MsgManager::SystemMsgPtr> &msgs)
{
    QList<quint64> ids;
    for (const auto &msg : msgs)
        ids << msg->GetId();
    return ids;
}

} // namespace

class tst_MsgCounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void countsBeforeTheReplies();
    void secondPageOfEightIsNewestFirst();
    void systemMessageFieldsComeFromTheDetail();
    void rowWithoutJsonDetailIsLeftOut();
    void unknownTypeIsLoggedAndFails_data();
    void unknownTypeIsLoggedAndFails();
    void countsFollowTheTables();
    void readIdListSendsBothCounts();
    void readByNameAndById_data();
    void readByNameAndById();
    void allServiceNumbersReadSendsNothing();
    void newPluginMessagesGroupedByCategory();
    void serviceMessagesNeedATypeTwoCategory();
    void officialNoticesAreEveryOfficialMessage();
    void handledStateSendsNothing();

private:
    void Seed(const QList<MsgDataEntityPtr> &msgs, const QList<ServiceNoMsgEntityPtr> &serviceNoMsgs = {});
    // The standard unread set: three orders (ids 1-3), two new plug-in messages
    // (4, 5), one read order (6); service numbers 501 twice (10, 11) and 502 once (12).
    void SeedUnread();
    MsgManager *ReadyManager();

    MsgFixture m_fx;
    QSharedPointer<Zentrova::database::MsgInterface> m_db;
};

void tst_MsgCounts::initTestCase()
{
    QVERIFY(m_fx.Start());
    m_db = DatabaseManage::Instance()->GetMsgDb();
    QVERIFY(m_db);
}

void tst_MsgCounts::init()
{
    for (const QString &category : {QStringLiteral("qx_official"), QStringLiteral("qx_order"), QStringLiteral("plugin_center")})
        QVERIFY(m_db->DeleteMsgsByCategory(category));
    QVERIFY(m_db->DeleteAllServiceNoMsgs());
    m_fx.Reset();
}

void tst_MsgCounts::Seed(const QList<MsgDataEntityPtr> &msgs, const QList<ServiceNoMsgEntityPtr> &serviceNoMsgs)
{
    QVERIFY(m_db->AddMsgs(msgs));
    if (!serviceNoMsgs.isEmpty())
        QVERIFY(m_db->AddServiceNoMsgs(serviceNoMsgs));
}

void tst_MsgCounts::SeedUnread()
{
    const QString item = QStringLiteral("plugin_center-new");
    Seed({Message(1, "qx_order", "order_new", OrderDetail(1)), Message(2, "qx_order", "order_new", OrderDetail(2)),
          Message(3, "qx_order", "order_new", OrderDetail(3)),
          Message(4, "plugin_center", item, PluginDetail("tools")),
          Message(5, "plugin_center", item, PluginDetail("tools")),
          Message(6, "qx_order", "order_new", OrderDetail(6), true)},
         {ServiceNoMessage(10, 501), ServiceNoMessage(11, 501), ServiceNoMessage(12, 502)});
}

MsgManager *tst_MsgCounts::ReadyManager()
{
    MsgManager *manager = m_fx.FreshManager();
    return m_fx.WaitUntilReady(manager) ? manager : nullptr;
}

void tst_MsgCounts::countsBeforeTheReplies()
{
    SeedUnread();
    m_fx.Service().SetDelay(Zentrova::test::FakeMessageService::ClientCategoryMethod, 300);
    m_fx.Service().SetDelay(Zentrova::test::FakeMessageService::ServernoMethod, 300);
    MsgManager *manager = m_fx.FreshManager();

    int count = -1;
    QVERIFY(manager->GetUnReadMsgCount(count));
    QCOMPARE(count, 0);
    count = -1;
    QVERIFY(!manager->GetUnReadMsgCount(QStringLiteral("交易消息"), count));
    QCOMPARE(count, -1);
    QList<MsgManager::SystemMsgPtr> msgs;
    QVERIFY(!manager->GetSystemMsgs(msgs, QStringLiteral("交易消息"), 0));
    QVERIFY(m_fx.WaitUntilReady(manager));
}

void tst_MsgCounts::secondPageOfEightIsNewestFirst()
{
    QList<MsgDataEntityPtr> rows;
    for (quint64 id = 1; id <= 20; ++id)
        rows << Message(id, "qx_order", "order_new", OrderDetail(int(id)));
    rows << Message(30, "qx_official", "notice", QStringLiteral("{}"));
    Seed(rows);
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    manager->SetCountPerPage(8);
    QList<MsgManager::SystemMsgPtr> msgs;
    msgs << MsgManager::SystemMsgPtr::create();

    QVERIFY(manager->GetSystemMsgs(msgs, QStringLiteral("交易消息"), 1));

    // Rows 9 to 16 of twenty, counted from the newest (id 20).
    QCOMPARE(IdsOf(msgs), QList<quint64>({12, 11, 10, 9, 8, 7, 6, 5}));
    QVERIFY(manager->GetSystemMsgs(msgs, QStringLiteral("交易消息"), 2));
    QCOMPARE(IdsOf(msgs), QList<quint64>({4, 3, 2, 1}));
    QVERIFY(!manager->GetSystemMsgs(msgs, QStringLiteral("无此类别"), 0));
    QCOMPARE(IdsOf(msgs), QList<quint64>({4, 3, 2, 1}));
}

void tst_MsgCounts::systemMessageFieldsComeFromTheDetail()
{
    Seed({Message(7, "qx_order", "order_new", OrderDetail(7), true)});
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QList<MsgManager::SystemMsgPtr> msgs;

    QVERIFY(manager->GetSystemMsgs(msgs, QStringLiteral("交易消息"), 0));

    QCOMPARE(msgs.size(), 1);
    const Zentrova::utils::entity::SystemMsgEntity &msg = *msgs.first();
    QCOMPARE(msg.GetId(), quint64(7));
    QCOMPARE(msg.GetType(), qint16(1));
    QCOMPARE(msg.GetCategory(), QStringLiteral("qx_order"));
    QCOMPARE(msg.GetItem(), QStringLiteral("order_new"));
    QCOMPARE(msg.GetTime(), kStart.addSecs(7 * 60));
    QCOMPARE(msg.GetPlatform(), QStringLiteral("pc"));
    QCOMPARE(msg.GetIsRead(), true);
    QCOMPARE(msg.property("source").toInt(), 4);
    QCOMPARE(msg.GetPin(), QStringLiteral("buyer7"));
    QCOMPARE(msg.GetVenderId(), Q_UINT64_C(9007199254740993));
    QCOMPARE(msg.GetSubType(), qint16(3));
    QCOMPARE(msg.GetContent(), QStringLiteral("订单7"));
    QCOMPARE(msg.GetTitle(), QStringLiteral("新订单"));
    QCOMPARE(msg.GetExtend1(), QStringLiteral("e1"));
    QCOMPARE(msg.GetExtend2(), QStringLiteral("e2"));
    QCOMPARE(msg.GetComment(), QStringLiteral("c"));
}

void tst_MsgCounts::rowWithoutJsonDetailIsLeftOut()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    Seed({Message(1, "qx_order", "order_new", OrderDetail(1)), Message(2, "qx_order", "order_new", "not json {"),
          Message(3, "qx_order", "order_new", OrderDetail(3)), Message(4, "qx_order", "order_new", QString())});
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QList<MsgManager::SystemMsgPtr> msgs;

    QVERIFY(manager->GetSystemMsgs(msgs, QStringLiteral("交易消息"), 0));

    QCOMPARE(IdsOf(msgs), QList<quint64>({3, 1}));
    QCOMPARE(log.Text().count("MsgManager::CastToSystemMsg: json parse failed!"), 2);
}

void tst_MsgCounts::unknownTypeIsLoggedAndFails_data()
{
    QTest::addColumn<int>("call");
    QTest::newRow("unread count by type") << 0;
    QTest::newRow("unread count by type and name") << 1;
    QTest::newRow("count") << 2;
    QTest::newRow("read by id") << 3;
    QTest::newRow("read by ids") << 4;
    QTest::newRow("read by name") << 5;
}

void tst_MsgCounts::unknownTypeIsLoggedAndFails()
{
    QFETCH(int, call);
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);
    const MsgType three = MsgType(3);
    const QString name = QStringLiteral("交易消息");
    int count = -1;
    const QList<std::function<bool()>> calls = {
        [&] { return manager->GetUnReadMsgCountByMsgType(three, count); },
        [&] { return manager->GetUnReadMsgCountByMsgType(three, name, count); },
        [&] { return manager->GetMsgsCount(three, name, count); },
        [&] { return manager->SetMsgRead(three, quint64(1)); },
        [&] { return manager->SetMsgRead(three, QStringList{"1"}); },
        [&] { return manager->SetMsgRead(three, name); },
    };

    QVERIFY(!calls.at(call)());

    QCOMPARE(count, -1);
    QCOMPARE(unread.count(), 0);
    QVERIFY(log.Text().contains(QStringLiteral("ERROR trade ").toUtf8()));
    QVERIFY(log.Text().contains(QStringLiteral("消息类型错误，既非系统消息，又非服务号消息").toUtf8()));
    QVERIFY(manager->GetUnReadMsgCount(name, count));
    QCOMPARE(count, 3);
}

void tst_MsgCounts::countsFollowTheTables()
{
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    int count = -1;

    QVERIFY(manager->GetUnReadMsgCount(count));
    QCOMPARE(count, 5);
    QVERIFY(manager->GetUnReadServiceNoMsgCount(count));
    QCOMPARE(count, 2);
    QVERIFY(manager->GetUnReadMsgCountByMsgType(MsgType(1), count));
    QCOMPARE(count, 5);
    QVERIFY(manager->GetUnReadMsgCountByMsgType(MsgType(2), QStringLiteral("物流助手"), count));
    QCOMPARE(count, 2);
    QVERIFY(manager->GetMsgsCount(MsgType(1), QStringLiteral("交易消息"), count));
    QCOMPARE(count, 4);
    QVERIFY(manager->GetMsgsCount(MsgType(2), QStringLiteral("物流助手"), count));
    QCOMPARE(count, 2);
    QVERIFY(manager->GetUnReadMsgCountByItem(QStringLiteral("plugin_center-new"), count));
    QCOMPARE(count, 2);
    QVERIFY(manager->GetAllServiceNoMsgsCount(count));
    QCOMPARE(count, 3);
    QList<MsgManager::ServiceNoMsgEntityPtr> all;
    QVERIFY(manager->GetServiceNoMsgs(all));
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.first()->GetId(), quint64(12));
}

void tst_MsgCounts::readIdListSendsBothCounts()
{
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);
    QSignalSpy newPlugins(manager, &MsgManager::SignalNewPluginMsgChanged);

    QVERIFY(manager->SetMsgRead(MsgType(1), QStringList{"1", "4"}));

    QCOMPARE(unread.count(), 1);
    QCOMPARE(unread.first().first().toInt(), 5);
    QCOMPARE(newPlugins.count(), 1);
    QCOMPARE(newPlugins.first().first().toInt(), 1);
}

void tst_MsgCounts::readByNameAndById_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint64>("id");
    QTest::addColumn<int>("total");
    QTest::newRow("category by name") << 1 << QStringLiteral("交易消息") << quint64(0) << 4;
    QTest::newRow("service number by name") << 2 << QStringLiteral("物流助手") << quint64(0) << 5;
    QTest::newRow("message by id") << 1 << QString() << quint64(2) << 6;
    QTest::newRow("service-number message by id") << 2 << QString() << quint64(10) << 6;
}

void tst_MsgCounts::readByNameAndById()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(quint64, id);
    QFETCH(int, total);
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);

    QVERIFY(name.isNull() ? manager->SetMsgRead(MsgType(type), id) : manager->SetMsgRead(MsgType(type), name));

    QCOMPARE(unread.count(), 1);
    QCOMPARE(unread.first().first().toInt(), total);
}

void tst_MsgCounts::allServiceNumbersReadSendsNothing()
{
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);
    QSignalSpy newPlugins(manager, &MsgManager::SignalNewPluginMsgChanged);

    QVERIFY(manager->SetAllServiceNoMsgRead());

    QCOMPARE(unread.count(), 0);
    QCOMPARE(newPlugins.count(), 0);
    int count = -1;
    QVERIFY(manager->GetUnReadServiceNoMsgCount(count));
    QCOMPARE(count, 0);
}

void tst_MsgCounts::newPluginMessagesGroupedByCategory()
{
    const QString item = QStringLiteral("plugin_center-new");
    Seed({Message(1, "plugin_center", item, PluginDetail("tools")),
          Message(2, "plugin_center", item, PluginDetail("erp")),
          Message(3, "plugin_center", item, PluginDetail("tools")),
          Message(4, "plugin_center", item, PluginDetail("tools"), true),
          Message(5, "plugin_center", "plugin_center-update", PluginDetail("tools"))});
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QMap<QString, QList<MsgManager::ServiceMsgPtr>> msgs;
    msgs[QStringLiteral("old")] << MsgManager::ServiceMsgPtr::create();

    QVERIFY(manager->GetUnReadNewPluginMsgs(msgs));

    QCOMPARE(msgs.keys(), QStringList({"erp", "tools"}));
    const QList<MsgManager::ServiceMsgPtr> tools = msgs.value(QStringLiteral("tools"));
    QCOMPARE(tools.size(), 2);
    QCOMPARE(tools.at(0)->GetId(), quint64(3));
    QCOMPARE(tools.at(1)->GetId(), quint64(1));
    QCOMPARE(tools.at(0)->GetTitle(), QStringLiteral("新插件"));
    QCOMPARE(tools.at(0)->GetUrl(), QStringLiteral("http://p"));
    QCOMPARE(tools.at(0)->GetUserType(), qint16(2));
    QCOMPARE(tools.at(0)->GetSource(), qint16(4));
}

void tst_MsgCounts::serviceMessagesNeedATypeTwoCategory()
{
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QList<MsgManager::ServiceMsgPtr> msgs;
    msgs << MsgManager::ServiceMsgPtr::create();

    QVERIFY(!manager->GetServiceMsgs(msgs, QStringLiteral("插件中心"), 0));
    QCOMPARE(msgs.size(), 1);
}

void tst_MsgCounts::officialNoticesAreEveryOfficialMessage()
{
    QList<MsgDataEntityPtr> rows;
    for (quint64 id = 1; id <= 12; ++id)
        rows << Message(id, "qx_official", "notice", QStringLiteral("{\"title\":\"公告%1\"}").arg(id));
    Seed(rows);
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QList<MsgManager::ServiceMsgPtr> msgs;

    QVERIFY(manager->GetOfficialNoticeMsgs(msgs));

    QCOMPARE(msgs.size(), 12);
    QCOMPARE(msgs.first()->GetTitle(), QStringLiteral("公告12"));
    QCOMPARE(msgs.first()->GetUserType(), qint16(0));
}

void tst_MsgCounts::handledStateSendsNothing()
{
    SeedUnread();
    MsgManager *manager = ReadyManager();
    QVERIFY(manager);
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);

    QVERIFY(manager->SetMsgHandled(quint64(1)));
    QVERIFY(manager->SetMsgHandled(QStringLiteral("qx_order")));

    QCOMPARE(unread.count(), 0);
    QList<MsgDataEntityPtr> unhandled;
    QVERIFY(m_db->GetUnHandledMsgs(unhandled));
    QVERIFY(unhandled.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MsgCounts)

#include "tst_MsgCounts.moc"
