/*
 * Renders the message centre and the subscription window against a fake message service, saves a
 * screenshot of each and fails when a text is cut off or widgets overlap. initTestCase runs once
 * and sets up what the tests share: the skin, the icon's QML file, texts of awkward length, two
 * icons and twelve stored orders. Each test then opens its own dialog, brings it into the state to
 * be pictured and hands it to CheckLooks.
 */
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgFixture.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/messageui/MsgHeaderCell.h"
#include "shell/messageui/MsgItem.h"
#include "shell/messageui/MsgItemWidget.h"
#include "shell/messageui/MsgSubscribeWidget.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/NamedChild.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>

using Zentrova::core::ui::TransBaseDialog;
using Zentrova::mainframe::MsgCenterDlg;
using Zentrova::mainframe::MsgSubscribeWidget;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

const QString kIcon = QStringLiteral("qrc:/images/logo.png");

// A failed QVERIFY in here leaves only this function, so the calling test still runs its remaining
// checks.
void CheckLooks(QWidget *window, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Saved before the layout checks, so a picture is there to look at when one of them fails.
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(name)));
    Zentrova::test::CheckTextsFit(window);
    Zentrova::test::CheckNoOverlap(window);
}

// The entries' headers paint their texts themselves: each has the room it needs.
void CheckHeaderTextsFit(const MsgCenterDlg *centre)
{
    for (const Zentrova::mainframe::MsgItem *item : centre->MsgItems()) {
        const auto *header = Zentrova::test::NamedChild<Zentrova::mainframe::MsgItemWidget>(item, "MsgItemWidget");
        for (const Zentrova::mainframe::MsgHeaderCell *cell : {&header->TitleCell(), &header->TimeCell()}) {
            // A cell smaller than its size hint would cut its text. The failure message is that
            // text, which tells which entry and cell it was.
            QVERIFY2(cell->geometry().width() >= cell->sizeHint().width(), qPrintable(cell->Text()));
            QVERIFY2(cell->geometry().height() >= cell->sizeHint().height(), qPrintable(cell->Text()));
        }
    }
}

// Counts the pixels with red above 200, green from 81 to 179 and blue below 90. For example, (255,
// 128, 0) counts, while white fails on green and blue.
int OrangePixels(const QImage &image)
{
    int orange = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            orange += colour.red() > 200 && colour.green() > 80 && colour.green() < 180 && colour.blue() < 90 ? 1 : 0;
        }
    }
    return orange;
}

// Stores orders 1 to 12, timed one minute apart from 08:01 to 08:12. Every third one (3, 6, 9, 12)
// is read, which leaves eight unread, so both looks occur in the list.
bool StoreOrders()
{
    QList<MsgDataEntityPtr> msgs;
    for (int id = 1; id <= 12; ++id) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(id));
        msg->SetCategory(QStringLiteral("qx_order"));
        msg->SetItem(QStringLiteral("order_new"));
        msg->SetType(1);
        msg->SetIsRead(id % 3 == 0);
        msg->SetTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(id * 60));
        // The detail is JSON whose content holds an HTML link, so the link's quotes are escaped
        // once for JSON and once more for C++. The single arg(id) fills both %1 places with the
        // same number.
        msg->SetDetail(QStringLiteral("{\"title\":\"新订单 %1：买家已付款，请尽快安排发货并填写运单号\","
                                      "\"content\":\"订单 %1 已付款。<a href=\\\"https://example.com/o\\\">查看订单</a>\"}")
                           .arg(id));
        msgs.append(msg);
    }
    return Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(msgs);
}

} // namespace

// The message centre and the subscription window at their sizes, in the
// default skin, on a real X display.
class tst_MsgCentreLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void centreWithAnOpenEntry();
    void subscriptionTabs_data();
    void subscriptionTabs();

private:
    MsgFixture m_fixture;
};

void tst_MsgCentreLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_fixture.Start());
    const QString qml = Zentrova::network::config::GetAppDirPath() + QStringLiteral("skins/qml/");
    // QFile::copy neither creates folders nor overwrites, so the folder must exist first and a
    // copy left there earlier would fail the test.
    QVERIFY(QDir().mkpath(qml));
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/skins/qml/msgIcon.qml"), qml + "msgIcon.qml"));
    // A category and a service number with an icon and a description too
    // long for the row.
    Zentrova::test::FakeMessageService::Category shop =
        Zentrova::test::FakeMessageService::SimpleCategory(9, "qx_shop", QStringLiteral("店铺动态"), 0);
    shop.iconUrl = kIcon;
    shop.describe = QStringLiteral("店铺的上新、评价、售后与违规处理动态，每天汇总一次，重要的变化会立即通知到您的工作台");
    m_fixture.Service().AddCategory(shop);
    m_fixture.Service().ServiceNos().first().logo = kIcon;
    m_fixture.Service().ServiceNos().first().descr = QStringLiteral("包裹发出、到达与签收的提醒");
    // The service is filled before the manager is made, because the manager loads its categories
    // and service numbers from it while getting ready.
    QVERIFY(m_fixture.WaitUntilReady(m_fixture.FreshManager()));
    QVERIFY(StoreOrders());
}

void tst_MsgCentreLooks::centreWithAnOpenEntry()
{
    TransBaseDialog<MsgCenterDlg> dialog;
    dialog.Content()->ShowCategory(1, QStringLiteral("交易消息"));
    dialog.show();
    // Opens the second entry, so the picture shows an open entry between closed ones.
    QTest::mouseClick(Zentrova::test::NamedChild<QWidget>(dialog.Content()->MsgItems().at(1), "MsgItemWidget"),
                      Qt::LeftButton);
    CheckLooks(&dialog, QStringLiteral("message-centre"));
    CheckHeaderTextsFit(dialog.Content());
}

void tst_MsgCentreLooks::subscriptionTabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("系统消息") << 0;
    QTest::newRow("岭圈") << 1;
}

void tst_MsgCentreLooks::subscriptionTabs()
{
    QFETCH(int, tab);
    TransBaseDialog<MsgSubscribeWidget> dialog;
    Zentrova::test::NamedChild<QTabBar>(dialog.Content(), "MsgSubscribeTabBar")->setCurrentIndex(tab);
    dialog.show();
    // The row with an icon and a long description in view; its icon is drawn
    // through the QML view.
    const char *area = tab == 0 ? "m_pSysMsgScrollArea" : "m_pSNMsgScrollArea";
    // Each tab has one row that initTestCase gave an icon; that is the row to look at.
    const QString name = tab == 0 ? QStringLiteral("店铺动态") : QStringLiteral("物流助手");
    QWidget *shown = nullptr;
    for (QWidget *row : dialog.Content()->findChildren<QWidget *>(QStringLiteral("MsgSubscribeItemWidget"))) {
        if (row->findChild<QLabel *>(QStringLiteral("m_MsgName"))->text() == name)
            shown = row;
    }
    // Stops here when no row has the name, since the pointer is used below.
    QVERIFY(shown);
    Zentrova::test::NamedChild<QScrollArea>(dialog.Content(), area)->ensureWidgetVisible(shown);
    QWidget *icon = shown->findChild<QWidget *>(QStringLiteral("m_ImgView"));
    // The picture arrives some time after the row is shown, so the icon is grabbed anew on each
    // try until enough of its orange is there.
    QTRY_VERIFY(OrangePixels(icon->grab().toImage()) > 100);
    CheckLooks(&dialog, QStringLiteral("message-subscription-%1").arg(tab));
    // On the first tab the long description must end in an ellipsis (U+2026). The second tab's
    // description is short, so there the check passes either way.
    QVERIFY(shown->findChild<QLabel *>(QStringLiteral("m_MsgDes"))->text().endsWith(QChar(0x2026)) || tab == 1);
}

QTEST_MAIN(tst_MsgCentreLooks)
#include "tst_MsgCentreLooks.moc"
