/*
 * Clicks through the subscription window against a fake server and checks which requests go out,
 * what the rows then show and which of the window's two change flags are set. Before each test,
 * init resets the service, fills it with the same categories and service numbers, loads a new
 * manager and shows a new window. Tests find a row by its name, click in it, wait for the request
 * with WaitForCalls and then poll with the QTRY macros, because the row takes in the answer only
 * after the server has recorded the call.
 */
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "message/MsgFixture.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/messageui/MsgSubscribeItemWidget.h"
#include "shell/messageui/MsgSubscribeWidget.h"
#include "support/DefaultSkin.h"
#include "support/FakeServiceServer.h"
#include "support/NamedChild.h"
#include "support/PictureBytes.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <memory>

using Zentrova::core::ui::TransBaseDialog;
using Zentrova::mainframe::MsgCenterDlg;
using Zentrova::mainframe::MsgSubscribeItemWidget;
using Zentrova::mainframe::MsgSubscribeWidget;
using Zentrova::message::MsgManager;
using Zentrova::test::FakeMessageService;
using Zentrova::test::FakeServiceServer;
using Zentrova::test::MsgFixture;
using Zentrova::test::NamedChild;

namespace {

// The shown name is made from the id, so column 71 is called 栏目71.
FakeMessageService::Item Column(int id, const QString &identity, bool required, bool checked)
{
    FakeMessageService::Item item;
    item.id = id;
    item.identity = identity;
    item.name = QStringLiteral("栏目%1").arg(id);
    item.isRequired = required;
    item.isCheck = checked;
    return item;
}

FakeMessageService::Remind Way(int id, const QString &name, bool checked)
{
    // Filled by position, so the values must stay in the order of Remind's fields.
    return FakeMessageService::Remind{id, name, checked, 1};
}

// "店铺动态": three optional columns and one required, none ticked, two
// remind ways; "系统公告": only a ticked required column.
void AddCategories(FakeMessageService &service)
{
    // This category comes fourth, after three the fixture brings itself. Tests rely on that when
    // they read the manager's list at index 3.
    FakeMessageService::Category shop;
    shop.id = 7;
    shop.identity = QStringLiteral("qx_shop");
    shop.name = QStringLiteral("店铺动态");
    shop.describe = QStringLiteral("店铺的上新、评价与售后动态");
    shop.sortIndex = 7;
    // The order matters to the tests: they take the box at index 1 for shop_rate and the last box
    // for the required column.
    shop.items << Column(71, "shop_new", false, false) << Column(72, "shop_rate", false, false)
               << Column(73, "shop_after", false, false) << Column(74, "shop_must", true, false);
    shop.reminds << Way(0, QStringLiteral("弹窗"), true) << Way(1, QStringLiteral("托盘"), false);
    service.AddCategory(shop);
    FakeMessageService::Category notice;
    notice.id = 8;
    notice.identity = QStringLiteral("qx_notice");
    notice.name = QStringLiteral("系统公告");
    notice.sortIndex = 8;
    notice.items << Column(81, "notice_must", true, true);
    service.AddCategory(notice);
}

// "物流助手" (followed) and "营销助手" (two remind ways) can be switched;
// "官方助手" cannot.
void AddServiceNos(FakeMessageService &service)
{
    // A service number's button is enabled while operable is false and greyed out when it is true,
    // so the fixture's own numbers are set to false to be clickable.
    for (FakeMessageService::ServiceNo &serviceNo : service.ServiceNos())
        serviceNo.operable = false;
    // Index 1 is 营销助手 with id 502. The added way comes last and is not chosen, so a click on it is
    // a real change.
    service.ServiceNos()[1].reminds << Way(2, QStringLiteral("弹窗"), false);
    FakeMessageService::ServiceNo fixed = FakeMessageService::SimpleServiceNo(503, QStringLiteral("官方助手"), true);
    fixed.operable = true;
    service.AddServiceNo(fixed);
}

} // namespace

class tst_MsgSubscribeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsFollowTheLibrarysRecords();
    void serverTextsShowAsWritten();
    void tabsShowTheirArea();
    void subscribeSendsOneBuildPerOptionalColumn();
    void onlyRequiredColumnsSendNothing();
    void failedBuildUnticksItsBox();
    void operableDisablesTheButton_data();
    void operableDisablesTheButton();
    void remindWayOfAServiceNumberSetsNoFlag();
    void failedRemindWayIsPutBack();
    void loneRemindWayStaysChosen_data();
    void loneRemindWayStaysChosen();
    void closingAfterSubscribingRefreshesServiceNumbers();
    void enterInTheDialogTicksNoColumn();
    void refusedIconSaysWhyInItsPlace();

private:
    MsgSubscribeItemWidget *Row(const QString &name) const;
    FakeServiceServer &Server() { return m_fixture.Server(); }
    // Waits until the fake answered count more calls of method than before.
    bool WaitForCalls(const QByteArray &method, int count);

    MsgFixture m_fixture;
    // Declared after the fixture, so it is destroyed before the server and service it works with.
    std::unique_ptr<MsgSubscribeWidget> m_window;
};

void tst_MsgSubscribeWidget::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_fixture.Start());
    // The fake world's application folder gets the installed icon file.
    const QString qml = Zentrova::network::config::GetAppDirPath() + QStringLiteral("skins/qml/");
    QVERIFY(QDir().mkpath(qml));
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/skins/qml/msgIcon.qml"), qml + "msgIcon.qml"));
}

// The order of the steps counts: the service is filled before the manager loads from it, and the
// window is made once the manager is ready, as the tests look at its rows without waiting.
void tst_MsgSubscribeWidget::init()
{
    m_fixture.Reset();
    AddCategories(m_fixture.Service());
    AddServiceNos(m_fixture.Service());
    QVERIFY(m_fixture.WaitUntilReady(m_fixture.FreshManager()));
    // Loading the manager makes calls of its own. They are dropped here, so that tests can compare
    // the total number of calls with what their clicks should send.
    Server().ClearCalls();
    m_window = std::make_unique<MsgSubscribeWidget>();
    m_window->show();
}

void tst_MsgSubscribeWidget::cleanup()
{
    // The window goes before the next init resets the service and replaces the manager.
    m_window.reset();
}

// Looks through the rows of both tabs, whether they are showing or not, and compares the whole
// name.
MsgSubscribeItemWidget *tst_MsgSubscribeWidget::Row(const QString &name) const
{
    for (auto *row : m_window->findChildren<MsgSubscribeItemWidget *>()) {
        if (NamedChild<QLabel>(row, "m_MsgName")->text() == name)
            return row;
    }
    // Ends the whole test program, so callers may use the result without a null check; the return
    // below is never reached.
    qFatal("no row %s", qPrintable(name));
    return nullptr;
}

// The count is the total since the last ClearCalls. A test that has already waited for one call of
// a method therefore waits for its second with 2. Gives false after five seconds.
bool tst_MsgSubscribeWidget::WaitForCalls(const QByteArray &method, int count)
{
    return QTest::qWaitFor([&] { return Server().CallsOf(method).size() >= count; }, 5000);
}

void tst_MsgSubscribeWidget::rowsFollowTheLibrarysRecords()
{
    QStringList names;
    for (auto *row : m_window->findChildren<MsgSubscribeItemWidget *>())
        names << NamedChild<QLabel>(row, "m_MsgName")->text();
    // The categories of the first tab come first, then the service numbers. By this order 营销助手 is
    // the row at index 6, which another test uses.
    QCOMPARE(names, QStringList({"岚港官方", "交易消息", "插件中心", "店铺动态", "系统公告", "物流助手", "营销助手",
                                 "官方助手"}));
    MsgSubscribeItemWidget *shop = Row("店铺动态");
    // No optional column is ticked yet, so the button offers to subscribe.
    QCOMPARE(NamedChild<QPushButton>(shop, "m_SubBtn")->text(), QStringLiteral("订阅"));
    // The tip keeps the full description, whatever room the label has for it.
    QCOMPARE(NamedChild<QLabel>(shop, "m_MsgDes")->toolTip(), QStringLiteral("店铺的上新、评价与售后动态"));
    QList<QCheckBox *> boxes = NamedChild<QWidget>(shop, "m_SubColumn")->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 4);
    // The required column has a box too, but the user cannot switch it.
    QVERIFY(!boxes.last()->isEnabled());
    QList<QRadioButton *> ways = NamedChild<QWidget>(shop, "m_RemindWay")->findChildren<QRadioButton *>();
    QCOMPARE(ways.size(), 2);
    QVERIFY(ways.first()->isChecked() && !ways.last()->isChecked());
    // A service number has no columns to choose. isHidden is asked because its tab is not showing,
    // so isVisible would be false for the area in any case.
    QVERIFY(NamedChild<QWidget>(Row("物流助手"), "m_SubColumn")->isHidden());
    QCOMPARE(NamedChild<QPushButton>(Row("物流助手"), "m_SubBtn")->text(), QStringLiteral("取消订阅"));
    // The icon is the installed QML file on the shared engine.
    auto *icon = NamedChild<QQuickWidget>(shop, "m_ImgView");
    // There is no root object when the QML file is missing or does not load.
    QVERIFY(icon->rootObject());
    QCOMPARE(icon->size(), QSize(45, 45));
}

// Names and descriptions come from the server: markup in them shows as its
// characters, on the row and in its tips.
void tst_MsgSubscribeWidget::serverTextsShowAsWritten()
{
    // An image tag that carries its picture in itself. A label that guessed the text format would
    // take it for rich text and draw the picture in place of the characters.
    const QString markup = QStringLiteral("<img src=\"data:image/png;base64,%1\">")
                               .arg(QString::fromLatin1(Zentrova::test::WhitePng(8192).toBase64()));
    QSharedPointer<Zentrova::message::_tagMsgCategoryInfo> info(new Zentrova::message::_tagMsgCategoryInfo);
    info->category_name = QStringLiteral("公告") + markup;
    info->category_describe = markup + QStringLiteral("说明");
    QSharedPointer<Zentrova::message::_tagMsgItemInfo> item(new Zentrova::message::_tagMsgItemInfo);
    item->messageName = markup;
    info->message_items.append(item);
    // A row on its own, filled by hand, needs neither the window nor the manager's lists.
    MsgSubscribeItemWidget row;
    row.SetCategoryInfo(info);
    // Forces layout and painting, so the texts are checked as they stand after the row has been
    // drawn.
    row.grab();
    const auto *name = NamedChild<QLabel>(&row, "m_MsgName");
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), info->category_name);
    const auto *description = NamedChild<QLabel>(&row, "m_MsgDes");
    QCOMPARE(description->textFormat(), Qt::PlainText);
    // A tool tip has no text format to set: Qt guesses from the text whether it is rich. The row
    // must escape the text for the tip, and reading the tip as HTML must give back the very
    // characters the server sent.
    const auto tipShown = [](const QWidget *widget) {
        return QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
    };
    QCOMPARE(tipShown(description), info->category_describe);
    QCOMPARE(tipShown(row.findChild<QCheckBox *>()), markup);
}

void tst_MsgSubscribeWidget::tabsShowTheirArea()
{
    auto *tabs = NamedChild<QTabBar>(m_window.get(), "MsgSubscribeTabBar");
    auto *system = NamedChild<QScrollArea>(m_window.get(), "m_pSysMsgScrollArea");
    auto *serviceNos = NamedChild<QScrollArea>(m_window.get(), "m_pSNMsgScrollArea");
    // The window opens on the system tab. Going to the other tab and back shows that each switch
    // hides one area and shows the other.
    QVERIFY(system->isVisible() && !serviceNos->isVisible());
    tabs->setCurrentIndex(1);
    QVERIFY(!system->isVisible() && serviceNos->isVisible());
    tabs->setCurrentIndex(0);
    QVERIFY(system->isVisible() && !serviceNos->isVisible());
}

void tst_MsgSubscribeWidget::subscribeSendsOneBuildPerOptionalColumn()
{
    MsgSubscribeItemWidget *shop = Row("店铺动态");
    auto *button = NamedChild<QPushButton>(shop, "m_SubBtn");
    // The row must give this signal once for each column whose answer has come, so three times
    // here.
    QSignalSpy changed(shop, &MsgSubscribeItemWidget::SigMsgSubChanged);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(WaitForCalls(FakeMessageService::SubscribeBuildMethod, 3));
    QTRY_COMPARE(changed.size(), 3);
    QStringList sent;
    for (const auto &call : Server().CallsOf(FakeMessageService::SubscribeBuildMethod))
        sent << FakeMessageService::ParamValue(call, "message_identity");
    // The three requests may arrive in any order, so the names are sorted before they are
    // compared.
    sent.sort();
    QCOMPARE(sent, QStringList({"shop_after", "shop_new", "shop_rate"}));
    // Three calls in all: nothing was sent for the required column, and no list was loaded again.
    QCOMPARE(Server().Calls().size(), 3);
    // Subscribing leaves the required column as the server gave it, here unticked.
    QVERIFY(!NamedChild<QWidget>(shop, "m_SubColumn")->findChildren<QCheckBox *>().last()->isChecked());
    QCOMPARE(button->text(), QStringLiteral("取消订阅"));
    // The window keeps one flag for categories and one for service numbers; a change in a category
    // sets only the first.
    QVERIFY(m_window->m_bMsgSubChanged);
    QVERIFY(!m_window->m_bServernoSubChanged);
    // The library's records are the row's.
    for (const auto &item : MsgManager::Instance()->GetCategoryInfoList().at(3)->message_items)
        QCOMPARE(item->isCheck, !item->isRequired);

    // Again: every optional column goes off.
    QTest::mouseClick(button, Qt::LeftButton);
    // All three optional columns are ticked now, so the same button sends one delete for each of
    // them.
    QVERIFY(WaitForCalls(FakeMessageService::SubscribeDelMethod, 3));
    QTRY_COMPARE(button->text(), QStringLiteral("订阅"));
}

void tst_MsgSubscribeWidget::onlyRequiredColumnsSendNothing()
{
    MsgSubscribeItemWidget *notice = Row("系统公告");
    auto *button = NamedChild<QPushButton>(notice, "m_SubBtn");
    // The only column is required and ticked, which is enough for the button to offer
    // unsubscribing.
    QCOMPARE(button->text(), QStringLiteral("取消订阅"));
    QTest::mouseClick(button, Qt::LeftButton);
    // A second click, so that a button that switched its state or waited for an answer after the
    // first one would show it.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isEnabled());
    // The box has kept its tick, although both clicks were made on a button that offers to
    // unsubscribe.
    QVERIFY(NamedChild<QWidget>(notice, "m_SubColumn")->findChild<QCheckBox *>()->isChecked());
    QVERIFY(Server().Calls().isEmpty());
}

void tst_MsgSubscribeWidget::failedBuildUnticksItsBox()
{
    // The failure is tied to one column's identity, so other columns would still succeed.
    m_fixture.Service().FailFor("shop_rate");
    MsgSubscribeItemWidget *shop = Row("店铺动态");
    QCheckBox *box = NamedChild<QWidget>(shop, "m_SubColumn")->findChildren<QCheckBox *>().at(1);
    auto *tip = NamedChild<QLabel>(shop, "m_TipMessage");
    QSignalSpy changed(shop, &MsgSubscribeItemWidget::SigMsgSubChanged);
    // The click ticks the box at once, before the server has answered; the refusal then takes the
    // tick away.
    box->click();
    QVERIFY(WaitForCalls(FakeMessageService::SubscribeBuildMethod, 1));
    QTRY_VERIFY(!box->isChecked());
    // Both pictures are compared as images, pixel by pixel, since two pixmaps loaded separately
    // are different objects.
    QCOMPARE(tip->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(":/images/msg_request_false.png").toImage());
    // The failure mark stays for 1000 ms. The last check of this test gives it up to 3000 ms to
    // go, which leaves room on a slow machine.
    QCOMPARE(shop->findChild<QTimer *>()->interval(), 1000);
    // The row unticked the box itself. That must not count as the user unsubscribing, or a delete
    // would go out for a column that was never subscribed.
    QVERIFY(Server().CallsOf(FakeMessageService::SubscribeDelMethod).isEmpty());
    QCOMPARE(changed.size(), 0);
    QVERIFY(!m_window->m_bMsgSubChanged);
    QCOMPARE(NamedChild<QPushButton>(shop, "m_SubBtn")->text(), QStringLiteral("订阅"));
    QTRY_VERIFY_WITH_TIMEOUT(tip->pixmap(Qt::ReturnByValue).isNull(), 3000);
}

void tst_MsgSubscribeWidget::operableDisablesTheButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    // The second value is whether the button is enabled, so a number with operable set expects
    // false.
    QTest::newRow("operable") << "官方助手" << false;
    QTest::newRow("not operable") << "物流助手" << true;
}

void tst_MsgSubscribeWidget::operableDisablesTheButton()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QCOMPARE(NamedChild<QPushButton>(Row(name), "m_SubBtn")->isEnabled(), enabled);
}

void tst_MsgSubscribeWidget::remindWayOfAServiceNumberSetsNoFlag()
{
    MsgSubscribeItemWidget *row = Row("营销助手");
    QRadioButton *way = NamedChild<QWidget>(row, "m_RemindWay")->findChildren<QRadioButton *>().last();
    way->click();
    QVERIFY(WaitForCalls(FakeMessageService::ServernoRemindUpdateMethod, 1));
    // The mark in the tip appears once the answer is handled. Waiting for it matters, because the
    // flags checked below are false before the answer as well.
    QTRY_VERIFY(!NamedChild<QLabel>(row, "m_TipMessage")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(FakeMessageService::ParamValue(Server().LastCall(), "servicenoId"), QStringLiteral("502"));
    QVERIFY(m_fixture.Service().ServiceNos().at(1).reminds.last().checked);
    // The choice must reach both sides: the fake service's own data and the manager's record, from
    // which rows are filled.
    QVERIFY(MsgManager::Instance()->GetServernoInfoList().at(1)->remindTypes.last()->checked);
    // Choosing a remind way for a service number sets neither flag, whereas the same choice in a
    // category sets m_bMsgSubChanged.
    QVERIFY(!m_window->m_bMsgSubChanged);
    QVERIFY(!m_window->m_bServernoSubChanged);
}

void tst_MsgSubscribeWidget::failedRemindWayIsPutBack()
{
    // Remind ways belong to the category as a whole, so the failure is tied to the category's
    // identity and not to a column's.
    m_fixture.Service().FailFor("qx_shop");
    MsgSubscribeItemWidget *shop = Row("店铺动态");
    QList<QRadioButton *> ways = NamedChild<QWidget>(shop, "m_RemindWay")->findChildren<QRadioButton *>();
    ways.last()->click();
    // The new way is chosen at once, ahead of the server's answer.
    QVERIFY(ways.last()->isChecked());
    QVERIFY(WaitForCalls(FakeMessageService::RemindUpdateMethod, 1));
    // This is the id of the second way, 托盘, as AddCategories gave it.
    QCOMPARE(FakeMessageService::ParamValue(Server().LastCall(), "remindType"), QStringLiteral("1"));
    QTRY_VERIFY(ways.first()->isChecked());
    QVERIFY(!ways.last()->isChecked());
    // Putting the old way back must not send a request of its own; only the user's click did.
    QCOMPARE(Server().Calls().size(), 1);

    // With the failure lifted, the same click goes through. The refused call still counts, so the
    // next wait is for two.
    m_fixture.Service().ClearOverrides();
    ways.last()->click();
    QVERIFY(WaitForCalls(FakeMessageService::RemindUpdateMethod, 2));
    QTRY_VERIFY(m_window->m_bMsgSubChanged);
    QVERIFY(ways.last()->isChecked());
    QVERIFY(MsgManager::Instance()->GetCategoryInfoList().at(3)->message_reminds.last()->checked);
}

void tst_MsgSubscribeWidget::loneRemindWayStaysChosen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("method");
    // Categories and service numbers report the choice through different methods, so each kind has
    // its own row here.
    QTest::newRow("category") << "岚港官方" << FakeMessageService::RemindUpdateMethod;
    QTest::newRow("service number") << "物流助手" << FakeMessageService::ServernoRemindUpdateMethod;
}

void tst_MsgSubscribeWidget::loneRemindWayStaysChosen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, method);
    MsgSubscribeItemWidget *row = Row(name);
    QList<QRadioButton *> ways = NamedChild<QWidget>(row, "m_RemindWay")->findChildren<QRadioButton *>();
    QCOMPARE(ways.size(), 1);
    QVERIFY(ways.first()->isChecked());
    ways.first()->click();
    // Checked right after the click and again once the answer is in, as neither may leave the row
    // without a chosen way.
    QVERIFY(ways.first()->isChecked());
    // Chosen again, as a click on the chosen one of several ways does.
    QVERIFY(WaitForCalls(method, 1));
    QTRY_VERIFY(!NamedChild<QLabel>(row, "m_TipMessage")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(ways.first()->isChecked());
}

void tst_MsgSubscribeWidget::closingAfterSubscribingRefreshesServiceNumbers()
{
    // The centre opens a subscription window of its own, so the one from init is removed first.
    m_window.reset();
    MsgCenterDlg centre;
    centre.ShowCategory(2, QStringLiteral("物流助手"));
    centre.show();
    // The list holds only followed numbers: 物流助手 and 官方助手. 营销助手 joins them after the subscription
    // below.
    QCOMPARE(centre.CategoryList()->count(), 2);
    NamedChild<QPushButton>(centre, "m_MsgSubscription")->click();
    TransBaseDialog<MsgSubscribeWidget> *dialog = centre.SubscribeDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->objectName(), QStringLiteral("MsgSubscribeDlg"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    MsgSubscribeWidget *window = dialog->Content();
    QTest::mouseClick(NamedChild<QPushButton>(window->findChildren<MsgSubscribeItemWidget *>().at(6), "m_SubBtn"),
                      Qt::LeftButton);
    QVERIFY(WaitForCalls(FakeMessageService::ServernoSubMethod, 1));
    QTRY_VERIFY(window->m_bServernoSubChanged);
    QVERIFY(!window->m_bMsgSubChanged);
    QVERIFY(m_fixture.Service().ServiceNos().at(1).checked);

    // The spy is made before the window closes, so that the signal cannot be missed. Clearing the
    // calls leaves only what the closing sends.
    QSignalSpy serviceNos(MsgManager::Instance(), &MsgManager::GetServerNoInfoFinished);
    Server().ClearCalls();
    window->close();
    QVERIFY(serviceNos.wait());
    // Only the flag for service numbers was set, so closing loads their list once and leaves the
    // categories alone.
    QCOMPARE(Server().CallsOf(FakeMessageService::ServernoMethod).size(), 1);
    QVERIFY(Server().CallsOf(FakeMessageService::ClientCategoryMethod).isEmpty());
    QStringList shown;
    for (int row = 0; row < centre.CategoryList()->count(); ++row)
        shown << centre.CategoryList()->item(row)->text();
    QCOMPARE(shown, QStringList({"物流助手", "营销助手", "官方助手"}));

    // Shown again: nothing changed since.
    centre.findChild<QPushButton *>("m_MsgSubscription")->click();
    // The centre keeps its dialog and shows the same one again. The flags must be down by then, or
    // closing it without a change would load the list once more.
    QCOMPARE(centre.SubscribeDialog(), dialog);
    QVERIFY(window->isVisible());
    QVERIFY(!window->m_bServernoSubChanged && !window->m_bMsgSubChanged);

    // While the system tab shows, a refreshed list leaves its categories alone.
    centre.ShowCategory(1, QStringLiteral("交易消息"));
    // Asks for the list directly, without the subscription window, to see what the centre does
    // when it arrives under the other tab.
    MsgManager::Instance()->RefreshServernoInfo();
    QVERIFY(serviceNos.wait());
    QCOMPARE(centre.CategoryList()->currentItem()->text(), QStringLiteral("交易消息"));
}

// No row's button is the dialog's default: Enter subscribes nothing.
void tst_MsgSubscribeWidget::enterInTheDialogTicksNoColumn()
{
    // Enter has to reach a dialog, so the bare window from init gives way to one inside
    // TransBaseDialog.
    m_window.reset();
    TransBaseDialog<MsgSubscribeWidget> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Gives one entry for each box, empty when it is unticked, so comparing two lists also notices
    // a tick that moved from one box to another.
    auto ticked = [&dialog] {
        QStringList names;
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            names << (box->isChecked() ? box->text() : QString());
        return names;
    };
    const QStringList before = ticked();
    // The key goes to the content. A key press that a widget does not handle passes on to its
    // parent, which is how the dialog gets it.
    QTest::keyClick(dialog.Content(), Qt::Key_Return);
    QCOMPARE(ticked(), before);
    QVERIFY(dialog.isVisible());
    QVERIFY(Server().Calls().isEmpty());
}

// The message service names the icon; one the picture gate refuses says why
// in its place.
void tst_MsgSubscribeWidget::refusedIconSaysWhyInItsPlace()
{
    using Zentrova::picture::PictureGate;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("icon.xbm")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Zentrova::test::Xbm(64)) > 0);
    // Closed before the row is filled, so that all bytes are in the file when the picture is read.
    file.close();
    auto info = QSharedPointer<Zentrova::message::_tagMsgCategoryInfo>::create();
    info->category_name = QStringLiteral("图标有误");
    // The icon is given as a URL, so the local path is turned into a file URL first.
    info->icon_url = QUrl::fromLocalFile(file.fileName()).toString();
    MsgSubscribeItemWidget row;
    row.SetCategoryInfo(info);
    row.show();
    QObject *refusal = NamedChild<QQuickWidget>(&row, "m_ImgView")->rootObject()->findChild<QObject *>("refusal");
    QVERIFY(refusal);
    // The picture is judged some time after the row gets its address, so the text is polled. It
    // must be the gate's own words for a wrong format.
    QTRY_COMPARE(refusal->property("text").toString(), PictureGate::ReasonText(PictureGate::WrongFormat));
    // In QML, visible is true only when the parent items are visible too, so this shows that the
    // text can really be seen.
    QVERIFY(refusal->property("visible").toBool());
}

QTEST_MAIN(tst_MsgSubscribeWidget)
#include "tst_MsgSubscribeWidget.moc"
