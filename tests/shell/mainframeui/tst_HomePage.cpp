/*
 * Drives the real HomePage widget against fake plug-in, shop and log services, with a recorder in
 * place of the browser and queued answers for modal dialogs. init() prepares the service answers
 * and the user, creates the page and waits until its first catalogue load has ended, so each case
 * starts with a finished tool bar. The cases then click buttons, emit signals or call slots, and
 * check windows, tabs, recorded requests and opened links. The plug-in manager, the current user,
 * the settings path and the URL handlers are shared by the process. cleanup() deletes the page
 * before the widget manager behind it.
 */
#include "shell/plugin/PluginManagerFixture.h"
#include "shell/settings/SettingsStores.h"

#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "message/MsgManager.h"
#include "shell/mainframeui/HomePage.h"
#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframeui/Sweep2DCodeFrame.h"
#include "shell/mainframeui/WizardWidget.h"
#include "shell/plugin/JsCallBridge.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/pluginui/PluginCenterDlg.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/plugin/WebHostSession.h"
#include "shell/pluginui/WebviewDlg.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "shell/request/ZVCheckListGet.h"
#include "support/BrowserStandIn.h"
#include "support/FakeShopService.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrlQuery>
#include <QWebView>
#include <QtTest>

using Zentrova::mainframe::HomePage;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::BrowserStandIn;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::SettingsStores;
using Zentrova::mainframe::ImageToolBtnEx;

namespace {

// The catalogue's requests take a busy machine far longer than a quiet one.
const int kCatalogueMs = 60000;
const QByteArray kOperateMethod = "zentrova.log.operate";
const QByteArray kStatisticsMethod = "zentrova.log.statistics";
const QByteArray kCheckListMethod = "zentrova.client.checklist";
const QByteArray kTokenMethod = "zentrova.nptoken.get";

// The flag is written as a JSON boolean, so true gives {"code":0,"handleResult":true}.
FakeApiReply CheckListReply(bool handleResult)
{
    return FakeApiReply::Response("zentrova.handle.result.response",
                                  QByteArray("{\"code\":0,\"handleResult\":") + (handleResult ? "true}" : "false}"));
}

} // namespace

class tst_HomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void toolBarShowsTheCatalogue();
    void oneWindowAndOneTabPerName();
    void desktopTabHidesAndCurrentTabToggles();
    void closedWindowLeavesMapAndTabs();
    void smallerAreaShrinksLargerWindows();
    void thirdFailureInARowLeavesRefresh();
    void singleChoiceCategoryButtonOpensItsWebPlugin();

    void centreMarkFollowsUnreadPluginCentreMessages();
    void centreDialogIsMadeOnceAndAcceptRebuilds();
    void firstBuiltToolBarShowsTheGuideOnce();
    void dashboardAndPanelStayUnderPluginWindows();
    void panelStaysOnTheDesktopTab();
    void logoHoverSwapsPanelAndItsFoldedForm();
    void commonEntrancesOpenOnceAndRecordEveryTime();
    void entranceLinksLeaveOnlyAsWebLinks_data();
    void entranceLinksLeaveOnlyAsWebLinks();
    void permissionPageOpensOnceWithTheToken();
    void feedbackDialogLoadsWithTokenAndPlatform();
    void qrCodesShowInTheirDialog();
    void imClientOrItsWebChat_data();
    void imClientOrItsWebChat();
    void chatWithoutBrowserSaysSo_data();
    void chatWithoutBrowserSaysSo();
    void checkListFlagReachesLaterWindowsOnly();

private:
    QWidget *Content(const QString &title);
    QList<QMdiSubWindow *> PageWindows() const;
    ImageToolBtnEx *ToolButton(const QString &text) const;
    QStringList RecordsSent(const QByteArray &method, int count);
    void NewPage();

    PluginManagerFixture m_fixture;
    SettingsStores m_stores;
    // Receives the user's native settings while the tests run, so that the mark for the guide is
    // not written to the real account.
    QTemporaryDir m_registry;
    // Takes the links the page opens and keeps them in "opened". It is registered as URL handler
    // and must be unregistered before it is destroyed.
    BrowserStandIn m_browser;
    QStringList m_warnings;
    std::unique_ptr<Zentrova::test::FakeShopService> m_shop;
    // Created by NewPage() without a parent and deleted in cleanup(), so a case must not keep it
    // or delete it.
    HomePage *m_page = nullptr;
};

void tst_HomePage::initTestCase()
{
    QVERIFY(m_stores.Start());
    QVERIFY(m_fixture.Start());
    QVERIFY(m_registry.isValid());
    // Has to come before the first QSettings object of this format, as existing objects keep their
    // old path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
    m_shop.reset(new Zentrova::test::FakeShopService(m_fixture.Server()));
    // file is taken over as well, so that a local link that got through would be recorded instead
    // of opened on the desktop.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, &m_browser, "Open");
}

void tst_HomePage::init()
{
    m_fixture.ResetService();
    PluginManager *manager = m_fixture.NewManager();
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.Service().SetSubscriptions({{1, {12}}, {3, {12}}});
    m_fixture.Server().On(kOperateMethod, FakeApiReply::Json("{}"));
    m_fixture.Server().On(kStatisticsMethod, FakeApiReply::Json("{}"));
    // The default answer leaves message forwarding off; a case that needs it on replaces this
    // reply.
    m_fixture.Server().On(kCheckListMethod, CheckListReply(false));
    // No token is given out by default, which the "no token" row of the entrance links relies on.
    m_fixture.Server().On(kTokenMethod, FakeApiReply::Error("27", QStringLiteral("令牌失效")));
    // A sub-account gets the 权限管理 button, which several cases look for.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(true);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("demo_uid"));
    // Marks the guide as already seen, so that it does not come up in each case. The temporary
    // QSettings writes the value when it is destroyed at the end of the statement, before the page
    // is made.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zeltroZentrova"))
        .setValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1"));
    m_browser.opened.clear();
    // Connected before the page exists, because the page starts the catalogue load.
    QSignalSpy finished(manager, &PluginManager::initFinished);
    NewPage();
    QVERIFY(finished.wait(kCatalogueMs));
}

// The page's plug-in widget manager shows the manager's warnings in message
// boxes; the test keeps them instead.
void tst_HomePage::NewPage()
{
    m_page = new HomePage;
    m_page->resize(900, 600);
    m_page->show();
    m_warnings.clear();
    // Set after the page is built, so that it replaces the handler of the page's widget manager.
    // Set earlier, it would itself be replaced and a message box could block the test.
    PluginManager::Instance()->SetWarningHandler([this](const QString &text, bool) { m_warnings << text; });
}

void tst_HomePage::cleanup()
{
    // The page goes first, because its windows use the widget manager that is destroyed below.
    delete m_page;
    m_page = nullptr;
    // Its pages and widgets belong to the manager that the next case replaces.
    Zentrova::Plugin::PluginWidgetManager::DestroyInstance();
}

void tst_HomePage::cleanupTestCase()
{
    // QDesktopServices keeps a pointer to the handler object, and m_browser dies with this test
    // object.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")})
        QDesktopServices::unsetUrlHandler(scheme);
    PluginManager::DestroyInstance();
}

// The area's windows but the dashboard and the panel.
QList<QMdiSubWindow *> tst_HomePage::PageWindows() const
{
    QList<QMdiSubWindow *> windows = m_page->WorkShop()->subWindowList();
    // The three fixed windows are in the area in every case. With them taken out, the list holds
    // just the windows a case has opened.
    for (QMdiSubWindow *fixed : {m_page->ShopInfoWindow(), m_page->CommonFunctionWindow(), m_page->CollapsedWindow()})
        windows.removeAll(fixed);
    return windows;
}

// Gives null when no button has the text. The pointer is good until the next rebuild of the tool
// bar, so a case that causes one must look the button up again or hold it in a QPointer.
ImageToolBtnEx *tst_HomePage::ToolButton(const QString &text) const
{
    for (ImageToolBtnEx *button : m_page->ToolBar()->findChildren<ImageToolBtnEx *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The codes of each record of the method, "a,b,c", in the order sent.
QStringList tst_HomePage::RecordsSent(const QByteArray &method, int count)
{
    // Waits for at least "count" records and gives an empty list after 5 seconds. All records are
    // returned, so one too many also fails the caller's comparison.
    if (!QTest::qWaitFor([&] { return m_fixture.Server().CallsOf(method).size() >= count; }, 5000))
        return {};
    QStringList records;
    for (const Zentrova::test::FakeApiCall &call : m_fixture.Server().CallsOf(method)) {
        const QVariantMap params = call.ParamJsonObject();
        if (method == kOperateMethod) {
            // The operation log is one tab-separated line. The first field is skipped and the next
            // three are joined, for example "2,1,-2".
            records << params.value(QStringLiteral("logOperate")).toString().split(QLatin1Char('\t')).mid(1, 3).join(
                QLatin1Char(','));
            continue;
        }
        // Takes the first entry of the list. An empty list would give "0,0,0" and fail the
        // comparison instead of crashing.
        const QVariantMap item = params.value(QStringLiteral("logStatistics")).toList().value(0).toMap();
        records << QStringLiteral("%1,%2,%3")
                       .arg(item.value(QStringLiteral("categoryId")).toInt())
                       .arg(item.value(QStringLiteral("operationId")).toInt())
                       .arg(item.value(QStringLiteral("times")).toInt());
    }
    return records;
}

// A plain titled widget serves as the content of a window, so the window and tab cases need no
// installed plug-in.
QWidget *tst_HomePage::Content(const QString &title)
{
    QWidget *widget = new QWidget;
    widget->setWindowTitle(title);
    return widget;
}

void tst_HomePage::toolBarShowsTheCatalogue()
{
    QStringList texts;
    for (Zentrova::mainframe::ImageToolBtnEx *button :
         m_page->ToolBar()->findChildren<Zentrova::mainframe::ImageToolBtnEx *>())
        texts << button->text();
    // The last button is there because init() made the user a sub-account.
    QCOMPARE(texts.join(QLatin1Char('|')), QStringLiteral("插件中心|交易管理|营销工具|权限管理"));
    // A new page has just the desktop tab, at index 0; the first plug-in window gets index 1.
    QCOMPARE(m_page->TabBar()->count(), 1);
    QCOMPARE(m_page->TabBar()->tabText(0), QStringLiteral("桌面"));
}

void tst_HomePage::oneWindowAndOneTabPerName()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *first = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    QVERIFY(first);
    QCOMPARE(first->objectName(), name);
    // A second window under the same name is not made. The caller gets the first one back, and the
    // tab bar gains no entry.
    QMdiSubWindow *second = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    QCOMPARE(second, first);
    QCOMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->currentIndex(), 1);
    // Without content the result is null, even though a window of this name exists.
    QVERIFY(!m_page->AddSubWindow(12, nullptr, name, false, true, {}));

    Zentrova::test::LogCapture log;
    // Minimised first, to show that activating a window restores it as well as finding it.
    first->showMinimized();
    QVERIFY(m_page->ActivePluginWindow(name));
    QVERIFY(!first->isMinimized());
    QVERIFY(log.Text().contains("Plugin 店铺装修 is already exist, active it."));
    QVERIFY(!m_page->ActivePluginWindow(QStringLiteral("其他")));
    QCOMPARE(PageWindows().size(), 1);
}

void tst_HomePage::desktopTabHidesAndCurrentTabToggles()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *plugin = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // This window is added without a tab, so the count below stays at 2: the desktop and the
    // plug-in.
    QMdiSubWindow *page = m_page->AddSubWindow(0, Content(QStringLiteral("常用入口")), QStringLiteral("常用入口"), true,
                                               false, Qt::WindowCloseButtonHint);
    QCOMPARE(m_page->TabBar()->count(), 2);
    QVERIFY(plugin->isVisible() && page->isVisible());

    // The desktop tab hides opened windows whether or not they have a tab, while the dashboard and
    // the panel stay.
    m_page->TabBar()->setCurrentIndex(0);
    QVERIFY(!plugin->isVisible());
    QVERIFY(!page->isVisible());
    QVERIFY(m_page->ShopInfoWindow()->isVisible());
    QVERIFY(m_page->CommonFunctionWindow()->isVisible());

    m_page->TabBar()->setCurrentIndex(1);
    QVERIFY(plugin->isVisible());
    // Emitted by hand for a click on the tab that is already current, which causes no change of
    // index. Each such click hides or shows the window in turn.
    emit m_page->TabBar()->subTabClicked(1);
    QVERIFY(!plugin->isVisible());
    emit m_page->TabBar()->subTabClicked(1);
    QVERIFY(plugin->isVisible());
}

void tst_HomePage::closedWindowLeavesMapAndTabs()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *window = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // The window may be deleted once it is closed, so the pointer is not used after this line.
    QVERIFY(window->close());
    // Polled, because the window may leave the map only when the event loop runs again.
    QTRY_VERIFY(!m_page->FindWindow(name));
    QCOMPARE(m_page->TabBar()->count(), 1);
    QVERIFY(PageWindows().isEmpty());
}

void tst_HomePage::smallerAreaShrinksLargerWindows()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *window = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // A maximised window would follow the area by itself, so the window is first given a normal
    // size of its own.
    window->showNormal();
    window->resize(700, 500);
    QSignalSpy areaChanged(m_page->WorkShop(), &Zentrova::Plugin::ZVMdiArea::AreaSizeChanged);
    m_page->resize(500, 400);
    QTRY_VERIFY(!areaChanged.isEmpty());
    const QSize area = m_page->WorkShop()->size();
    // Makes sure the area really became smaller than 700 by 500; otherwise the check below would
    // prove nothing.
    QVERIFY(area.width() < 700 && area.height() < 500);
    QVERIFY2(window->width() <= area.width() && window->height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    // The dashboard fills the whole area after the change of size.
    QCOMPARE(m_page->ShopInfoWindow()->geometry(), QRect(QPoint(0, 0), area));
    const QRect panel = m_page->CommonFunctionWindow()->geometry();
    // QRect::right() is the last column inside the rectangle. In an area 400 wide the last column
    // is 399 and the panel ends at 394, which leaves a gap of 5 pixels. The bottom edge follows
    // the same rule.
    QCOMPARE(panel.right(), area.width() - 1 - 5);
    QCOMPARE(panel.bottom(), area.height() - 1 - 5);
}

// The catalogue answered once already in this process; the silent retries
// are still due, as no failure was counted yet.
void tst_HomePage::thirdFailureInARowLeavesRefresh()
{
    m_fixture.Server().On(FakePluginService::CategoryMethod, FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    m_page->OnRefreshClicked();
    // The refresh starts one load and the two silent retries add two more, so three results arrive
    // from a single call.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
    const QList<Zentrova::mainframe::ImageToolBtnEx *> buttons =
        m_page->ToolBar()->findChildren<Zentrova::mainframe::ImageToolBtnEx *>();
    // The category buttons and the plug-in centre are gone as well; refresh is the one button
    // left.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("刷新"));
    QVERIFY(!m_page->findChildren<Zentrova::mainframe::WizardWidget *>().isEmpty());
}

// 订单打印 is a single-choice category with a subscribed web plug-in; 打印工具
// loses its subscription after the tool bar was built.
void tst_HomePage::singleChoiceCategoryButtonOpensItsWebPlugin()
{
    m_fixture.AddCategory(4, QStringLiteral("订单打印"), 1);
    m_fixture.AddCategory(5, QStringLiteral("打印工具"), 1);
    m_fixture.AddWebPlugin(12, 4, QStringLiteral("店铺装修"));
    m_fixture.AddWebPlugin(16, 5, QStringLiteral("快递单"));
    // Both categories are subscribed while the tool bar is built, so that both get a button.
    m_fixture.Service().SetSubscriptions({{4, {12}}, {5, {16}}});
    m_fixture.Service().Authorise(12, QStringLiteral("tok-12"));
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    m_page->OnRefreshClicked();
    QVERIFY(finished.wait(kCatalogueMs));
    QMap<QString, Zentrova::mainframe::ImageToolBtnEx *> buttons;
    for (Zentrova::mainframe::ImageToolBtnEx *button :
         m_page->ToolBar()->findChildren<Zentrova::mainframe::ImageToolBtnEx *>())
        buttons.insert(button->text(), button);
    QVERIFY2(buttons.contains(QStringLiteral("订单打印")) && buttons.contains(QStringLiteral("打印工具")),
             qPrintable(QStringList(buttons.keys()).join(QLatin1Char('|'))));
    // Cuts the page off from the next result. The manager then learns of the lost subscription
    // while the old tool bar, with its 打印工具 button, stays.
    QObject::disconnect(PluginManager::Instance(), &PluginManager::initFinished, m_page, nullptr);
    m_fixture.Service().SetSubscriptions({{4, {12}}});
    QVERIFY(m_fixture.RunChain());

    // The button is still there, but its category has no subscribed plug-in any more, so neither a
    // window nor a tab is made.
    buttons.value(QStringLiteral("打印工具"))->click();
    QVERIFY(PageWindows().isEmpty());
    QCOMPARE(m_page->TabBar()->count(), 1);

    buttons.value(QStringLiteral("订单打印"))->click();
    // The window carries the name of the plug-in and not that of the category whose button was
    // clicked.
    QMdiSubWindow *window = m_page->FindWindow(QStringLiteral("店铺装修"));
    QVERIFY(window);
    QCOMPARE(PageWindows(), QList<QMdiSubWindow *>{window});
    QCOMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->tabText(1), QStringLiteral("店铺装修"));

    // A second click brings back the same window instead of loading the plug-in twice.
    buttons.value(QStringLiteral("订单打印"))->click();
    QCOMPARE(PageWindows().size(), 1);
    QCOMPARE(m_page->TabBar()->count(), 2);
}

void tst_HomePage::centreMarkFollowsUnreadPluginCentreMessages()
{
    ImageToolBtnEx *centre = ToolButton(QStringLiteral("插件中心"));
    QVERIFY(centre);
    QVERIFY(!centre->IsReminderShown());
    // The message manager's signal carries the number of unread messages: 2 shows the mark on the
    // button and 0 takes it away.
    emit Zentrova::message::MsgManager::Instance()->SignalNewPluginMsgChanged(2);
    QVERIFY(centre->IsReminderShown());
    emit Zentrova::message::MsgManager::Instance()->SignalNewPluginMsgChanged(0);
    QVERIFY(!centre->IsReminderShown());
}

void tst_HomePage::centreDialogIsMadeOnceAndAcceptRebuilds()
{
    // Held in a QPointer, as accepting the dialog rebuilds the tool bar and destroys this button.
    // The pointer then turns null, which is what the case checks.
    QPointer<ImageToolBtnEx> centre = ToolButton(QStringLiteral("插件中心"));
    QVERIFY(centre);
    ModalAnswers answers;
    // The answer has to be queued before the click, because the click does not return until the
    // modal dialog is closed.
    answers.Then([](QDialog *dialog) {
        dialog->reject();
        return true;
    });
    centre->click();
    QCOMPARE(answers.Pending(), 0);
    // Rejecting the dialog leaves the tool bar as it was.
    QVERIFY(centre);
    const QList<Zentrova::Plugin::PluginCenterDlg *> made = m_page->findChildren<Zentrova::Plugin::PluginCenterDlg *>();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first()->windowTitle(), QStringLiteral("插件中心"));

    answers.Then([](QDialog *dialog) {
        dialog->accept();
        return true;
    });
    centre->click();
    QCOMPARE(answers.Pending(), 0);
    // The list still holds the same single object, so the second click reused the dialog.
    QCOMPARE(m_page->findChildren<Zentrova::Plugin::PluginCenterDlg *>(), made);
    // The catalogue is loaded again first, so the old button goes some time after the dialog was
    // accepted.
    QTRY_VERIFY(!centre);
    QVERIFY(ToolButton(QStringLiteral("插件中心")));
}

void tst_HomePage::firstBuiltToolBarShowsTheGuideOnce()
{
    QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zeltroZentrova"));
    // Takes back the mark that init() stored, so that this page counts as one whose guide was
    // never shown.
    registry.remove(QStringLiteral("NoNeedGuider"));
    // Writes the removal out now, so that the page's own settings object finds it.
    registry.sync();
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    m_page->OnRefreshClicked();
    QVERIFY(finished.wait(kCatalogueMs));
    QCOMPARE(m_page->findChildren<Zentrova::mainframe::WizardWidget *>().size(), 1);
    // Reads the file again, since the page wrote the mark through another settings object.
    registry.sync();
    QCOMPARE(registry.value(QStringLiteral("NoNeedGuider")).toString(), QStringLiteral("1"));

    m_page->OnRefreshClicked();
    QVERIFY(finished.wait(kCatalogueMs));
    // The count stays at 1 after a second rebuild, so the stored mark keeps a second guide from
    // being made.
    QCOMPARE(m_page->findChildren<Zentrova::mainframe::WizardWidget *>().size(), 1);
}

void tst_HomePage::dashboardAndPanelStayUnderPluginWindows()
{
    QMdiSubWindow *dashboard = m_page->ShopInfoWindow();
    QCOMPARE(dashboard->objectName(), QStringLiteral("shopinfo"));
    QCOMPARE(m_page->CommonFunctionWindow()->objectName(), QStringLiteral("commonfunction"));
    QCOMPARE(m_page->CollapsedWindow()->objectName(), QStringLiteral("commonfunctioncollapse"));
    QVERIFY(dashboard->isVisible());
    QCOMPARE(dashboard->pos(), QPoint(0, 0));
    QVERIFY(m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(!m_page->CollapsedWindow()->isVisible());
    // The hint keeps the panel above the dashboard, which fills the area beneath it.
    QVERIFY(m_page->CommonFunctionWindow()->windowFlags() & Qt::WindowStaysOnTopHint);

    const QString name = QStringLiteral("店铺装修");
    m_page->AddSubWindow(12, Content(name), name, false, true, {});
    m_page->OnClearZentrova();
    // Clearing hides the plug-in window but keeps it in the map, so FindWindow() still returns it.
    QVERIFY(!m_page->FindWindow(name)->isVisible());
    QVERIFY(dashboard->isVisible());
    // The fixed windows are not in the map of opened windows, so they cannot be found by name.
    QVERIFY(!m_page->FindWindow(QStringLiteral("shopinfo")));
}

// Open or folded, the panel shows on the desktop tab only, never over a
// plug-in's window.
void tst_HomePage::panelStaysOnTheDesktopTab()
{
    const QString name = QStringLiteral("店铺装修");
    m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // Adding a plug-in window also makes its tab the current one, which takes the panel away.
    QCOMPARE(m_page->TabBar()->currentIndex(), 1);
    QVERIFY(!m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(!m_page->CollapsedWindow()->isVisible());

    m_page->TabBar()->setCurrentIndex(0);
    QVERIFY(m_page->CommonFunctionWindow()->isVisible());
    // Folds the panel while the desktop is shown, so that the later tab changes start from the
    // folded form.
    m_page->OnLogoHovered();
    QVERIFY(m_page->CollapsedWindow()->isVisible());
    m_page->TabBar()->setCurrentIndex(1);
    QVERIFY(!m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(!m_page->CollapsedWindow()->isVisible());
    m_page->TabBar()->setCurrentIndex(0);
    // The folded state outlives the change of tabs: the desktop comes back with the folded form
    // and not with the open panel.
    QVERIFY(!m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(m_page->CollapsedWindow()->isVisible());
}

// Each hover switches between the two forms, so one of the two is visible on the desktop and never
// both.
void tst_HomePage::logoHoverSwapsPanelAndItsFoldedForm()
{
    m_page->OnLogoHovered();
    QVERIFY(!m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(m_page->CollapsedWindow()->isVisible());
    m_page->OnLogoHovered();
    QVERIFY(m_page->CommonFunctionWindow()->isVisible());
    QVERIFY(!m_page->CollapsedWindow()->isVisible());
}

void tst_HomePage::commonEntrancesOpenOnceAndRecordEveryTime()
{
    // Drops what was recorded while the page started, so that the lists below hold just the two
    // clicks.
    m_fixture.Server().ClearCalls();
    m_fixture.Server().Http().Route("GET", QStringLiteral("/webportalurl"),
                                    Zentrova::test::FakeHttpResponse::Html("<a href='http://a.example.com/'>后台</a>"));
    m_page->OnEntranceClicked();
    m_page->OnEntranceClicked();

    QMdiSubWindow *window = m_page->FindWindow(QStringLiteral("常用入口"));
    QVERIFY(window);
    // The second click finds the window of the first. Its effect shows in the records alone, which
    // are sent both times.
    QCOMPARE(PageWindows(), QList<QMdiSubWindow *>{window});
    // This page is opened without a tab, so the desktop tab remains the only one.
    QCOMPARE(m_page->TabBar()->count(), 1);
    auto *view = window->findChild<QWebView *>();
    QVERIFY(view);
    QCOMPARE(view->minimumSize(), QSize(650, 440));
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    QTRY_COMPARE(view->url().path(), QStringLiteral("/webportalurl"));
    // The fields are category, operation and times, so the two clicks are sent as two records of 1
    // and not as one record of 2.
    QCOMPARE(RecordsSent(kStatisticsMethod, 2), QStringList({"1,204000,1", "1,204000,1"}));
    QCOMPARE(RecordsSent(kOperateMethod, 2), QStringList({"2,1,-2", "2,1,-2"}));
}

void tst_HomePage::entranceLinksLeaveOnlyAsWebLinks_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<bool>("tokenComes");
    QTest::addColumn<QString>("opened");
    // "login-free" is a marker for the checks and not an address. An empty text means that nothing
    // may be opened.
    QTest::newRow("logged in") << QUrl(QStringLiteral("http://shop.example.com/a?b=1")) << true
                               << QStringLiteral("login-free");
    QTest::newRow("no token") << QUrl(QStringLiteral("https://shop.example.com/a")) << false
                              << QStringLiteral("https://shop.example.com/a");
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << true << QString();
    QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)")) << true << QString();
}

void tst_HomePage::entranceLinksLeaveOnlyAsWebLinks()
{
    QFETCH(QUrl, link);
    QFETCH(bool, tokenComes);
    QFETCH(QString, opened);
    // Replaces the refusal that init() set, so that the token request succeeds in this row.
    if (tokenComes)
        m_fixture.Server().On(kTokenMethod,
                              FakeApiReply::Response(kTokenMethod + "_response", "{\"code\":0,\"nptoken\":\"np-1\"}"));
    m_fixture.Server().ClearCalls();
    m_page->OnOpenLink(link);

    if (opened.isEmpty()) {
        QVERIFY(m_browser.opened.isEmpty());
        // A link that is not http or https is turned away before a token is asked for.
        QVERIFY(m_fixture.Server().CallsOf(kTokenMethod).isEmpty());
        return;
    }
    QCOMPARE(m_browser.opened.size(), 1);
    const QUrl address = m_browser.opened.first();
    if (opened != QLatin1String("login-free")) {
        // When the token is refused, the link is still opened, just as it was given.
        QCOMPARE(address, QUrl(opened));
        return;
    }
    const QUrlQuery query(address);
    QCOMPARE(query.queryItemValue(QStringLiteral("t")), QStringLiteral("np-1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded), link.toString());
}

void tst_HomePage::permissionPageOpensOnceWithTheToken()
{
    m_fixture.Server().Http().Route("GET", QStringLiteral("/policyurl"),
                                    Zentrova::test::FakeHttpResponse::Html("<p>roles</p>"));
    ImageToolBtnEx *button = ToolButton(QStringLiteral("权限管理"));
    QVERIFY(button);
    button->click();
    // The second click must find the window again: one window, one request and no tab of its own.
    button->click();

    QMdiSubWindow *window = m_page->FindWindow(QStringLiteral("权限管理"));
    QVERIFY(window);
    QCOMPARE(PageWindows(), QList<QMdiSubWindow *>{window});
    QCOMPARE(m_page->TabBar()->count(), 1);
    auto *view = window->findChild<QWebView *>();
    QVERIFY(view);
    QCOMPARE(view->minimumSize(), QSize(544, 390));
    // The request the page sent: the view's own address changes only once the answer is read.
    QTRY_VERIFY(!m_fixture.Server().Http().RequestsTo(QStringLiteral("/policyurl")).isEmpty());
    const auto requests = m_fixture.Server().Http().RequestsTo(QStringLiteral("/policyurl"));
    QCOMPARE(requests.size(), 1);
    // This is the token of the logged-in user and not one asked for through kTokenMethod, which
    // init() lets fail.
    QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("token")), QStringLiteral("tok-7"));
    // Unlike the common entrances, opening this page sends no statistics record.
    QVERIFY(m_fixture.Server().CallsOf(kStatisticsMethod).isEmpty());
}

void tst_HomePage::feedbackDialogLoadsWithTokenAndPlatform()
{
    m_fixture.Server().Http().Route("GET", QStringLiteral("/feedbackurl"),
                                    Zentrova::test::FakeHttpResponse::Html("<form></form>"));
    QUrl loaded;
    ModalAnswers answers;
    // Queued first, since the slot does not return until the dialog is closed. The address is
    // copied while the view still exists.
    answers.Then(ModalAnswers::ClosePage([&loaded](QWebView *view) { loaded = view->url(); }));
    m_page->OnFeedbackClicked();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(loaded.path(), QStringLiteral("/feedbackurl"));
    const QUrlQuery query(loaded);
    QCOMPARE(query.queryItemValue(QStringLiteral("sysName")), QStringLiteral("venderZentrova"));
    QCOMPARE(query.queryItemValue(QStringLiteral("token")), QStringLiteral("tok-7"));
    QCOMPARE(query.queryItemValue(QStringLiteral("platform")), QStringLiteral("pc"));
    QCOMPARE(answers.Seen().value(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("帮助反馈"));
    // The dialog remains a child of the page after it was closed.
    QCOMPARE(m_page->findChildren<Zentrova::Plugin::WebviewDlg *>().size(), 1);
}

void tst_HomePage::qrCodesShowInTheirDialog()
{
    QSize minimum;
    bool codes = false;
    ModalAnswers answers;
    // The values are copied out and checked later, because QVERIFY returns without a value and
    // cannot be used in a lambda that returns bool.
    answers.Then([&](QDialog *dialog) {
        minimum = dialog->minimumSize();
        codes = dialog->findChild<Zentrova::mainframe::Sweep2DCodeFrame *>() != nullptr;
        dialog->reject();
        return true;
    });
    m_page->On2DCodeClicked();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(codes);
    QVERIFY(minimum.width() >= 600 && minimum.height() >= 300);
}

void tst_HomePage::imClientOrItsWebChat_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed") << true;
    QTest::newRow("missing") << false;
}

// The client gets the uid only; without it the web chat page opens.
void tst_HomePage::imClientOrItsWebChat()
{
    QFETCH(bool, installed);
    // Gives the user a login sign, so that the exact comparison at the end would fail if it were
    // passed to the client.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetLoginSign(QStringLiteral("secret-sign"));
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("chengxin"));
    if (installed) {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its arguments to args.part and then renames the file. The test waits
        // for args.txt, which therefore has its full content as soon as it exists.
        script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
                     "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        // Without the owner's execute permission the program could not be started.
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }
    Zentrova::utils::IniSetting ini(Zentrova::mainframe::HomePageSettings::GetConfigFilePath());
    // The path is stored in both rows, but in the "missing" row no file was made there.
    ini.SetValue(QStringLiteral("InstantMessaging"), QStringLiteral("program"), program);
    ini.SetValue(QStringLiteral("InstantMessaging"), QStringLiteral("webchaturl"), QStringLiteral("https://chat.example.com/"));

    m_page->OnIMClicked();

    if (!installed) {
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://chat.example.com/"))});
        return;
    }
    // With the client present, the web chat must not be opened as well.
    QVERIFY(m_browser.opened.isEmpty());
    QFile args(dir.filePath(QStringLiteral("args.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 5000);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // echo ends its output with a line break, which trimmed() removes before the exact comparison.
    QCOMPARE(args.readAll().trimmed(), QByteArray("login?param=demo_uid"));
}

void tst_HomePage::chatWithoutBrowserSaysSo_data()
{
    QTest::addColumn<QString>("webChat");
    QTest::addColumn<QString>("told");
    QTest::newRow("no browser") << QStringLiteral("https://chat.example.com/")
                                << QStringLiteral("没有可以打开网页聊天的浏览器。请在浏览器中访问：https://chat.example.com/");
    // An address without http or https counts as no web chat at all, so the message names the
    // lacking setting and not the address.
    QTest::newRow("no web chat") << QStringLiteral("chat.example.com") << QStringLiteral("也没有设置网页聊天的地址");
}

// Neither the client nor a browser: the merchant is told, not left clicking.
void tst_HomePage::chatWithoutBrowserSaysSo()
{
    QFETCH(QString, webChat);
    QFETCH(QString, told);
    Zentrova::utils::IniSetting ini(Zentrova::mainframe::HomePageSettings::GetConfigFilePath());
    // A path that does not exist sends the page on to the web chat.
    ini.SetValue(QStringLiteral("InstantMessaging"), QStringLiteral("program"), QStringLiteral("/nonexistent/chengxin"));
    ini.SetValue(QStringLiteral("InstantMessaging"), QStringLiteral("webchaturl"), webChat);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Without the handler, Qt hands the address to the platform, so the case relies on the test
    // machine opening no browser for it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    m_page->OnIMClicked();
    // Registered again before the checks, because a failed check leaves the function and later
    // cases would have no recorder for https.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "Open");
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains(told), qPrintable(answers.Seen().first()));
}

void tst_HomePage::checkListFlagReachesLaterWindowsOnly()
{
    const QString before = QStringLiteral("店铺装修");
    auto *early = qobject_cast<Zentrova::Plugin::MdiSubWindow *>(m_page->AddSubWindow(12, Content(before), before, false, true, {}));
    QVERIFY(early);
    // The reply set by init() says false, so the first window is made while forwarding is off.
    QVERIFY(!m_page->MsgForwarding());

    m_fixture.Server().On(kCheckListMethod, CheckListReply(true));
    QMetaObject::invokeMethod(m_page, [this] {
        auto *request = new Zentrova::network::request::ZVCheckListGet(m_page);
        // Connected before the request starts, so that its answer cannot be missed.
        connect(request, &Zentrova::network::request::ZVCheckListGet::requestFinished, m_page,
                &HomePage::OnCheckListGetFinished);
        request->StartRequest();
    });
    QTRY_VERIFY(m_page->MsgForwarding());

    const QString after = QStringLiteral("快递单");
    auto *late = qobject_cast<Zentrova::Plugin::MdiSubWindow *>(m_page->AddSubWindow(16, Content(after), after, false, true, {}));
    QVERIFY(late->WebSession()->Bridge()->MsgForwarding());
    // A window takes the flag when it is made. The early one keeps the old value, so a change of
    // the flag does not reach windows that are already open.
    QVERIFY(!early->WebSession()->Bridge()->MsgForwarding());
}

// Widgets and web views need a full QApplication, unlike the cases that check data alone.
QTEST_MAIN(tst_HomePage)
#include "tst_HomePage.moc"
