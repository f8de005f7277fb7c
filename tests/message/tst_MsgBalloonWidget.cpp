#include "MsgFixture.h"

#include "message/ui/MsgBalloonWidget.h"
#include "message/ui/MsgReminderView.h"
#include "support/DefaultSkin.h"
#include "support/FakePushServer.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using Zentrova::message::MsgBalloonWidget;
using Zentrova::message::MsgManager;
using Zentrova::message::MsgReminderView;
using Zentrova::test::FakePushServer;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::ServiceNoMsgEntity;
using Zentrova::utils::entity::SystemMsgEntity;
using MsgType = MsgManager::MsgType;

namespace {

QSharedPointer<SystemMsgEntity> SystemView(const QString &category, const QString &title, const QString &content)
{
    QSharedPointer<SystemMsgEntity> msg(new SystemMsgEntity);
    msg->SetCategory(category);
    msg->SetTitle(title);
    msg->SetContent(content);
    return msg;
}

QSharedPointer<ServiceNoMsgEntity> ServiceNoView(quint64 servicenoId, const QString &title)
{
    QSharedPointer<ServiceNoMsgEntity> msg(new ServiceNoMsgEntity);
    msg->SetServiceNoId(servicenoId);
    msg->SetTitle(title);
    return msg;
}

QString LabelText(MsgBalloonWidget &balloon, const char *name)
{
    return balloon.findChild<QLabel *>(QLatin1String(name))->text();
}

QVariant OneList(quint64 id, const QString &title)
{
    return QJsonArray{FakePushServer::PushedMessage(id, 1, "qx_official", "notice", QJsonObject{{"title", title}})}
        .toVariantList();
}

} // namespace

// On a real X display, so that the screenshot shows the fonts as a desktop
// would.
class tst_MsgBalloonWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void slidePathFollowsTheWorkArea();
    void treeCarriesTheNamesTheSkinAddresses();
    void fillNamesCategoryAndServiceNumber();
    void longTextsAreElided();
    void detailsOfServiceNumberBalloonOpenItsCentre();
    void closeHidesWithoutSignal();
    void twoBalloonMsgsInOneListGiveOneBalloon();
    void balloonWaitsBehindPluginWindows();
    void chineseTextsShowWhole();
    void closeButtonShowsItsCross();
    void pushedMarkupShowsAsText();

private:
    MsgFixture m_fx;
    MsgManager *m_manager = nullptr;
};

void tst_MsgBalloonWidget::initTestCase()
{
    QVERIFY(m_fx.Start());
    m_manager = m_fx.FreshManager();
    QVERIFY(m_fx.WaitUntilReady(m_manager));
}

void tst_MsgBalloonWidget::slidePathFollowsTheWorkArea()
{
    const QPair<QPoint, QPoint> path = MsgBalloonWidget::SlidePath(QRect(QPoint(0, 0), QPoint(1919, 1039)));
    QCOMPARE(path.first, QPoint(1569, 1039));
    QCOMPARE(path.second, QPoint(1569, 889));
}

void tst_MsgBalloonWidget::treeCarriesTheNamesTheSkinAddresses()
{
    MsgBalloonWidget balloon;
    QCOMPARE(balloon.objectName(), QStringLiteral("MsgBalloonWidget"));
    QCOMPARE(balloon.size(), QSize(350, 150));
    QVERIFY(balloon.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(balloon.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const char *name : {"MsgBalloonBkgWidget", "m_pTitleWidget", "m_pIconLabel", "categoryLabel", "btnClose",
                             "titleLabel", "contentLabel", "m_pBottomWidget", "m_pTZLogoLabel", "btnDetail"})
        QVERIFY2(balloon.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(balloon.findChild<QPushButton *>("btnDetail")->text(), QStringLiteral("查看详情"));
    QCOMPARE(balloon.findChild<QPushButton *>("btnClose")->size(), QSize(21, 18));
}

void tst_MsgBalloonWidget::fillNamesCategoryAndServiceNumber()
{
    MsgBalloonWidget balloon;
    balloon.SetMsg(SystemView("qx_official", QStringLiteral("通知"), QStringLiteral("内容")));
    QCOMPARE(LabelText(balloon, "categoryLabel"), QStringLiteral("岚港官方"));
    QCOMPARE(LabelText(balloon, "titleLabel"), QStringLiteral("通知"));
    QCOMPARE(LabelText(balloon, "contentLabel"), QStringLiteral("内容"));
    balloon.SetMsg(ServiceNoView(501, QStringLiteral("到货提醒")));
    QCOMPARE(LabelText(balloon, "categoryLabel"), QStringLiteral("物流助手"));
    QCOMPARE(LabelText(balloon, "contentLabel"), QStringLiteral("服务号消息，请查阅！"));
    balloon.SetMsg(SystemView("unknown", QStringLiteral("通知"), QString()));
    QVERIFY(LabelText(balloon, "categoryLabel").isEmpty());
}

void tst_MsgBalloonWidget::longTextsAreElided()
{
    MsgBalloonWidget balloon;
    const QString title = QString(QStringLiteral("很长的标题")).repeated(20);
    const QString content = QString(QStringLiteral("第一行内容\n")).repeated(30);
    balloon.SetMsg(SystemView("qx_official", title, content));
    QLabel *titleLabel = balloon.findChild<QLabel *>("titleLabel");
    QVERIFY(titleLabel->text().endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(titleLabel->font()).horizontalAdvance(titleLabel->text()) <= MsgBalloonWidget::kTitleWidth);
    QVERIFY(LabelText(balloon, "contentLabel").endsWith(QChar(0x2026)));
    QVERIFY(LabelText(balloon, "contentLabel").size() < content.size());
}

void tst_MsgBalloonWidget::detailsOfServiceNumberBalloonOpenItsCentre()
{
    MsgBalloonWidget balloon;
    QList<QPair<QString, int>> opened;
    connect(&balloon, &MsgBalloonWidget::SignalShowMsgCenter, this,
            [&](const QString &identity, MsgType type) { opened.append(qMakePair(identity, int(type))); });
    balloon.SetMsg(ServiceNoView(501, QStringLiteral("到货提醒")));
    balloon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&balloon));
    QTest::mouseClick(balloon.findChild<QPushButton *>("btnDetail"), Qt::LeftButton);
    QCOMPARE(opened, (QList<QPair<QString, int>>{{QStringLiteral("501"), 2}}));
    QVERIFY(!balloon.isVisible());
}

void tst_MsgBalloonWidget::closeHidesWithoutSignal()
{
    MsgBalloonWidget balloon;
    int opened = 0;
    connect(&balloon, &MsgBalloonWidget::SignalShowMsgCenter, this, [&] { ++opened; });
    balloon.SetMsg(SystemView("qx_official", QStringLiteral("通知"), QString()));
    balloon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&balloon));
    QTest::mouseClick(balloon.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
    QCOMPARE(opened, 0);
    QVERIFY(!balloon.isVisible());
}

// The first slides into the corner; the second is dropped for good, and so is
// one that comes while the first is still there.
void tst_MsgBalloonWidget::twoBalloonMsgsInOneListGiveOneBalloon()
{
    MsgReminderView view(m_manager);
    const QVariantList both = OneList(201, QStringLiteral("一")).toList() + OneList(202, QStringLiteral("二")).toList();
    m_manager->OnRecvMsgs(both);
    MsgBalloonWidget *balloon = view.Balloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("一"));
    const QPoint end = MsgBalloonWidget::SlidePath(QGuiApplication::primaryScreen()->availableGeometry()).second;
    QTRY_COMPARE_WITH_TIMEOUT(balloon->pos(), end, 3000);
    m_manager->OnRecvMsgs(OneList(203, QStringLiteral("三")));
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("一"));
    QTest::mouseClick(balloon->findChild<QPushButton *>("btnDetail"), Qt::LeftButton);
    QVERIFY(!balloon->isVisible());
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("一"));
    m_manager->OnRecvMsgs(OneList(204, QStringLiteral("四")));
    QVERIFY(balloon->isVisible());
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("四"));
}

// Over a plug-in's window the balloon would hide the window's controls: it
// waits hidden, drops what comes meanwhile, and slides in once none shows.
void tst_MsgBalloonWidget::balloonWaitsBehindPluginWindows()
{
    MsgReminderView view(m_manager);
    const QPoint end = MsgBalloonWidget::SlidePath(QGuiApplication::primaryScreen()->availableGeometry()).second;
    view.SetPluginWindowShown(true);
    m_manager->OnRecvMsgs(OneList(211, QStringLiteral("等待")));
    MsgBalloonWidget *balloon = view.Balloon();
    QVERIFY(balloon);
    QVERIFY(!balloon->isVisible());
    m_manager->OnRecvMsgs(OneList(212, QStringLiteral("丢弃")));
    view.SetPluginWindowShown(false);
    QVERIFY(balloon->isVisible());
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("等待"));
    QTRY_COMPARE_WITH_TIMEOUT(balloon->pos(), end, 3000);

    view.SetPluginWindowShown(true);
    QVERIFY(!balloon->isVisible());
    view.SetPluginWindowShown(false);
    QVERIFY(balloon->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(balloon->pos(), end, 3000);
    QTest::mouseClick(balloon->findChild<QPushButton *>("btnClose"), Qt::LeftButton);
    view.SetPluginWindowShown(true);
    view.SetPluginWindowShown(false);
    QVERIFY(!balloon->isVisible());
}

void tst_MsgBalloonWidget::chineseTextsShowWhole()
{
    MsgBalloonWidget balloon;
    balloon.SetMsg(SystemView("qx_official", QStringLiteral("您的店铺有新的评价"),
                              QStringLiteral("买家对订单 1024 的商品给出了好评，请及时查看并回复。")));
    balloon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&balloon));
    Zentrova::test::CheckTextsFit(&balloon);
    QVERIFY(balloon.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("MsgBalloonWidget"))));
}

// The button has no text: the skin gives it a dark cross on the light balloon.
void tst_MsgBalloonWidget::closeButtonShowsItsCross()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    MsgBalloonWidget balloon;
    balloon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&balloon));
    const QImage button = balloon.findChild<QPushButton *>(QStringLiteral("btnClose"))->grab().toImage();
    qApp->setStyleSheet(QString());
    int dark = 0;
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < button.width(); ++x)
            dark += qGray(button.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 5, qPrintable(QString::number(dark)));
}

// A label that took the tags for markup would be as wide as the bold "x".
void tst_MsgBalloonWidget::pushedMarkupShowsAsText()
{
    MsgReminderView view(m_manager);
    const QJsonObject body{{"title", "<b>x</b>"}, {"content", "<i>y</i>"}};
    m_manager->OnRecvMsgs(
        QJsonArray{FakePushServer::PushedMessage(301, 1, "qx_official", "notice", body)}.toVariantList());
    MsgBalloonWidget *balloon = view.Balloon();
    QVERIFY(balloon && balloon->isVisible());
    for (const char *name : {"titleLabel", "contentLabel"}) {
        QLabel *label = balloon->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()), name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(LabelText(*balloon, "titleLabel"), QStringLiteral("<b>x</b>"));
    QCOMPARE(LabelText(*balloon, "contentLabel"), QStringLiteral("<i>y</i>"));
    QTest::mouseClick(balloon->findChild<QPushButton *>("btnClose"), Qt::LeftButton);
}

QTEST_MAIN(tst_MsgBalloonWidget)
#include "tst_MsgBalloonWidget.moc"
