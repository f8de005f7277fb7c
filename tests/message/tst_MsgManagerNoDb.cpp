/*
 * Checks that MsgManager still fills its tables from the service when the message database cannot
 * be loaded, and that calls which need stored messages report failure. A single test waits for the
 * tables, goes through the counting, listing and marking calls, and then looks at the signals and
 * the log.
 */
#include "MsgFixture.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::message::MsgManager;
using Zentrova::test::MsgFixture;
using MsgType = MsgManager::MsgType;

// This program sits in a folder without the Database library beside it, as a
// shell would whose library failed to load.
class tst_MsgManagerNoDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesFillButStoredMessagesAreNotThere();

private:
    MsgFixture m_fx;
};

void tst_MsgManagerNoDb::initTestCase()
{
    QVERIFY(m_fx.Start());
}

void tst_MsgManagerNoDb::tablesFillButStoredMessagesAreNotThere()
{
    // The capture starts before the manager is created, so anything logged during its start is
    // included.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    MsgManager *manager = m_fx.FreshManager();
    QSignalSpy unread(manager, &MsgManager::SignalUnReadMsgChanged);
    QVERIFY(m_fx.WaitUntilReady(manager));
    QCOMPARE(manager->GetCategoryByParent(MsgType(1)).size(), 3);

    const QString name = QStringLiteral("交易消息");
    int count = -1;
    QVERIFY(!manager->GetUnReadMsgCount(count));
    // The count is 0 and not the -1 set before, so a call that fails for lack of a database still
    // writes its output.
    QCOMPARE(count, 0);
    count = -1;
    QVERIFY(!manager->GetUnReadMsgCount(name, count));
    QCOMPARE(count, 0);
    count = -1;
    QVERIFY(!manager->GetMsgsCount(MsgType(2), QStringLiteral("物流助手"), count));
    QCOMPARE(count, 0);
    QVERIFY(!manager->GetUnReadMsgCountByItem(QStringLiteral("plugin_center-new"), count));
    QVERIFY(!manager->GetAllServiceNoMsgsCount(count));
    QList<MsgManager::SystemMsgPtr> msgs;
    QVERIFY(!manager->GetSystemMsgs(msgs, name, 0));
    QList<MsgManager::ServiceMsgPtr> notices;
    QVERIFY(!manager->GetOfficialNoticeMsgs(notices));
    QMap<QString, QList<MsgManager::ServiceMsgPtr>> plugins;
    QVERIFY(!manager->GetUnReadNewPluginMsgs(plugins));
    QList<MsgManager::ServiceNoMsgEntityPtr> serviceNoMsgs;
    QVERIFY(!manager->GetServiceNoMsgs(serviceNoMsgs));
    QVERIFY(!manager->GetServiceNoMsgs(serviceNoMsgs, QStringLiteral("物流助手"), 0));
    QVERIFY(!manager->SetMsgRead(MsgType(1), name));
    QVERIFY(!manager->SetMsgRead(MsgType(1), QStringList{"1"}));
    QVERIFY(!manager->SetMsgRead(MsgType(2), quint64(1)));
    QVERIFY(!manager->SetAllServiceNoMsgRead());
    QVERIFY(!manager->SetMsgHandled(quint64(1)));
    QVERIFY(!manager->SetMsgHandled(QStringLiteral("qx_order")));

    // Marking calls that fail must not announce a change.
    QCOMPARE(unread.count(), 0);
    // Sixteen calls fail above, but the missing database is logged once only.
    QCOMPARE(log.Text().count("message database unavailable"), 1);
}

QTEST_GUILESS_MAIN(tst_MsgManagerNoDb)

#include "tst_MsgManagerNoDb.moc"
