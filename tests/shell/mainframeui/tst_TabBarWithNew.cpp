#include "message/MsgFixture.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "shell/mainframeui/TabBarWithNew.h"
#include "support/EventCounter.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::mainframe::TabBarWithNew;
using Zentrova::message::MsgManager;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

QList<MsgDataEntityPtr> UnreadOrders(int count)
{
    QList<MsgDataEntityPtr> msgs;
    for (int id = 1; id <= count; ++id) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(id));
        msg->SetCategory(QStringLiteral("qx_order"));
        msg->SetItem(QStringLiteral("order_new"));
        msg->SetType(1);
        msg->SetSource(4);
        msg->SetPlatform(QStringLiteral("pc"));
        msg->SetTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(id * 60));
        msg->SetDetail(QStringLiteral("{\"title\":\"新订单\",\"content\":\"订单%1\"}").arg(id));
        msgs.append(msg);
    }
    return msgs;
}

} // namespace

class tst_TabBarWithNew : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void countTextCapsAtNinetyNine_data();
    void countTextCapsAtNinetyNine();
    void eachTabShowsTheUnreadCountOfItsType();
    void readingRepaintsTheBar();
    void badgeLeavesTheTabTextFree();

private:
    // Whether the tab's count corner holds red text.
    bool ShowsCount(TabBarWithNew &bar, int tab) const;

    MsgFixture m_fixture;
    MsgManager *m_manager = nullptr;
};

void tst_TabBarWithNew::initTestCase()
{
    QVERIFY(m_fixture.Start());
    m_manager = m_fixture.FreshManager();
    QVERIFY(m_fixture.WaitUntilReady(m_manager));
}

void tst_TabBarWithNew::init()
{
    auto db = Zentrova::database::DatabaseManage::Instance()->GetMsgDb();
    QVERIFY(db && db->DeleteMsgsByCategory(QStringLiteral("qx_order")));
}

void tst_TabBarWithNew::countTextCapsAtNinetyNine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("1");
    QTest::newRow("99") << 99 << QStringLiteral("99");
    QTest::newRow("100") << 100 << QStringLiteral("99+");
    QTest::newRow("150") << 150 << QStringLiteral("99+");
}

void tst_TabBarWithNew::countTextCapsAtNinetyNine()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(TabBarWithNew::CountText(count), text);
}

bool tst_TabBarWithNew::ShowsCount(TabBarWithNew &bar, int tab) const
{
    const QImage shown = bar.grab().toImage();
    const QRect corner = bar.BadgeRect(tab);
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90)
                return true;
        }
    }
    return false;
}

void tst_TabBarWithNew::eachTabShowsTheUnreadCountOfItsType()
{
    QVERIFY(Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(UnreadOrders(150)));
    int unread = 0;
    QVERIFY(m_manager->GetUnReadMsgCountByMsgType(MsgManager::MsgType(1), unread));
    QCOMPARE(unread, 150);
    QVERIFY(m_manager->GetUnReadMsgCountByMsgType(MsgManager::MsgType(2), unread));
    QCOMPARE(unread, 0);

    TabBarWithNew bar;
    bar.setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 120px; min-height: 30px; }"));
    bar.setTabData(bar.addTab(QStringLiteral("系统消息")), 1);
    bar.setTabData(bar.addTab(QStringLiteral("服务号消息")), 2);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(ShowsCount(bar, 0));
    QVERIFY(!ShowsCount(bar, 1));
}

// The message centre's tabs at their own size: the text, drawn dark, ends
// left of where the count goes.
void tst_TabBarWithNew::badgeLeavesTheTabTextFree()
{
    TabBarWithNew bar;
    bar.setTabData(bar.addTab(QStringLiteral("系统消息")), 1);
    bar.setTabData(bar.addTab(QStringLiteral("岭圈")), 2);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage shown = bar.grab().toImage();
    for (int tab = 0; tab < bar.count(); ++tab) {
        const QRect rect = bar.tabRect(tab);
        int textRight = -1;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (qGray(shown.pixel(x, y)) < 100)
                    textRight = qMax(textRight, x);
            }
        }
        QVERIFY(textRight > rect.left());
        QVERIFY2(textRight < bar.BadgeRect(tab).left(), qPrintable(bar.tabText(tab)));
    }
}

void tst_TabBarWithNew::readingRepaintsTheBar()
{
    QVERIFY(Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(UnreadOrders(3)));
    TabBarWithNew bar;
    bar.setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 120px; min-height: 30px; }"));
    bar.setTabData(bar.addTab(QStringLiteral("系统消息")), 1);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(ShowsCount(bar, 0));
    Zentrova::test::EventCounter counter(QEvent::Paint);
    bar.installEventFilter(&counter);
    QSignalSpy changed(m_manager, &MsgManager::SignalUnReadMsgChanged);
    QVERIFY(m_manager->SetMsgRead(MsgManager::MsgType(1), QStringLiteral("交易消息")));
    QCOMPARE(changed.count(), 1);
    QTRY_VERIFY(counter.count > 0);
    QVERIFY(!ShowsCount(bar, 0));
}

QTEST_MAIN(tst_TabBarWithNew)

#include "tst_TabBarWithNew.moc"
