/*
 * Drives a real HomePage against a fake plug-in service and checks its tool bar, its sub windows
 * and the tabs that go with them. The fixture starts once, while each case gets a reset service, a
 * new plug-in manager and a new page. init() returns only after the manager has reported
 * initFinished, so cases start with a filled tool bar. Cases then call the page directly, click
 * its buttons or emit tab signals, and compare the window list with the tab bar, where tab 0 is
 * the desktop.
 */
#include "../plugin/PluginManagerFixture.h"

#include "common/utils/HubnestHelp.h"
#include "shell/mainframe/HomePage.h"
#include "shell/mainframe/ImageToolBtnEx.h"
#include "shell/mainframe/WizardWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/PluginWidgetManager.h"
#include "shell/plugin/SubWindowTabBar.h"
#include "shell/plugin/ZVMdiArea.h"
#include "support/LogCapture.h"

#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

using Zentrova::mainframe::HomePage;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;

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

private:
    QWidget *Content(const QString &title);

    PluginManagerFixture m_fixture;
    HomePage *m_page = nullptr;
};

void tst_HomePage::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_HomePage::init()
{
    m_fixture.ResetService();
    PluginManager *manager = m_fixture.NewManager();
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    // Each entry pairs a category with its subscribed plug-ins, so plug-in 12 is subscribed under
    // categories 1 and 3.
    m_fixture.Service().SetSubscriptions({{1, {12}}, {3, {12}}});
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(true);
    // The spy has to exist before the page, so that no initFinished is lost. The wait below counts
    // only a signal that arrives while it waits.
    QSignalSpy finished(manager, &PluginManager::initFinished);
    m_page = new HomePage;
    m_page->resize(900, 600);
    m_page->show();
    QVERIFY(finished.wait(10000));
}

void tst_HomePage::cleanup()
{
    // The page goes first, while the widget manager it works with still exists.
    delete m_page;
    m_page = nullptr;
    // Its pages and widgets belong to the manager that the next case replaces.
    Zentrova::Plugin::PluginWidgetManager::DestroyInstance();
}

void tst_HomePage::cleanupTestCase()
{
    // Between cases the manager is replaced by NewManager(), so it is destroyed only here.
    PluginManager::DestroyInstance();
}

QWidget *tst_HomePage::Content(const QString &title)
{
    // The widget has no parent; callers hand it straight to AddSubWindow().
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
    // Joining the texts checks number and order in one comparison. The two middle buttons are the
    // categories added in init(); the outer two are there without being added to the service.
    QCOMPARE(texts.join(QLatin1Char('|')), QStringLiteral("插件中心|交易管理|营销工具|权限管理"));
    QCOMPARE(m_page->TabBar()->count(), 1);
    QCOMPARE(m_page->TabBar()->tabText(0), QStringLiteral("桌面"));
}

void tst_HomePage::oneWindowAndOneTabPerName()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *first = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    QVERIFY(first);
    QCOMPARE(first->objectName(), name);
    // The second call brings new content under the same name. It must return the open window and
    // add neither a window nor a tab: the count of 2 below is the desktop plus this plug-in.
    QMdiSubWindow *second = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    QCOMPARE(second, first);
    QCOMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->currentIndex(), 1);
    // Without content the result is null, even though a window of that name is open.
    QVERIFY(!m_page->AddSubWindow(12, nullptr, name, false, true, {}));

    Zentrova::test::LogCapture log;
    // Activating has to restore a minimised window, not just report that it exists.
    first->showMinimized();
    QVERIFY(m_page->ActivePluginWindow(name));
    QVERIFY(!first->isMinimized());
    QVERIFY(log.Text().contains("Plugin 店铺装修 is already exist, active it."));
    QVERIFY(!m_page->ActivePluginWindow(QStringLiteral("其他")));
    QCOMPARE(m_page->WorkShop()->subWindowList().size(), 1);
}

void tst_HomePage::desktopTabHidesAndCurrentTabToggles()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *plugin = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // This window is added with both flags reversed and gets no tab, so the count stays at 2:
    // desktop and plug-in.
    QMdiSubWindow *page = m_page->AddSubWindow(0, Content(QStringLiteral("常用入口")), QStringLiteral("常用入口"), true,
                                               false, Qt::WindowCloseButtonHint);
    QCOMPARE(m_page->TabBar()->count(), 2);
    QVERIFY(plugin->isVisible() && page->isVisible());

    // The desktop tab hides every sub window, including the one without a tab of its own.
    m_page->TabBar()->setCurrentIndex(0);
    QVERIFY(!plugin->isVisible());
    QVERIFY(!page->isVisible());

    m_page->TabBar()->setCurrentIndex(1);
    QVERIFY(plugin->isVisible());
    // Tab 1 is already current, so setting the index again would change nothing. The click signal
    // is emitted directly instead, and each click flips the window between hidden and visible.
    emit m_page->TabBar()->subTabClicked(1);
    QVERIFY(!plugin->isVisible());
    emit m_page->TabBar()->subTabClicked(1);
    QVERIFY(plugin->isVisible());
}

void tst_HomePage::closedWindowLeavesMapAndTabs()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *window = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    QVERIFY(window->close());
    // Polled, so that a removal which has to wait for the event loop is still seen.
    QTRY_VERIFY(!m_page->FindWindow(name));
    QCOMPARE(m_page->TabBar()->count(), 1);
    QVERIFY(m_page->WorkShop()->subWindowList().isEmpty());
}

void tst_HomePage::smallerAreaShrinksLargerWindows()
{
    const QString name = QStringLiteral("店铺装修");
    QMdiSubWindow *window = m_page->AddSubWindow(12, Content(name), name, false, true, {});
    // The size below should apply to a normal window, not to a maximised one.
    window->showNormal();
    window->resize(700, 500);
    QSignalSpy areaChanged(m_page->WorkShop(), &Zentrova::Plugin::ZVMdiArea::AreaSizeChanged);
    m_page->resize(500, 400);
    QTRY_VERIFY(!areaChanged.isEmpty());
    const QSize area = m_page->WorkShop()->size();
    // Makes sure the area really became smaller than 700x500 in both directions; otherwise the
    // next check could pass without any shrinking.
    QVERIFY(area.width() < 700 && area.height() < 500);
    QVERIFY2(window->width() <= area.width() && window->height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
}

// The catalogue answered once already in this process; the silent retries
// are still due, as no failure was counted yet.
void tst_HomePage::thirdFailureInARowLeavesRefresh()
{
    // The error stays in place, so the first try and both silent retries fail alike.
    m_fixture.Server().On(FakePluginService::CategoryMethod, FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    m_page->OnRefreshClicked();
    // One click must lead to three finished runs, the first and two retries, without further
    // input.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
    const QList<Zentrova::mainframe::ImageToolBtnEx *> buttons =
        m_page->ToolBar()->findChildren<Zentrova::mainframe::ImageToolBtnEx *>();
    // The category buttons from init() have to be gone, leaving refresh alone.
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
    // The arguments are plug-in, category and title, so 12 belongs to category 4 and 16 to
    // category 5.
    m_fixture.AddWebPlugin(12, 4, QStringLiteral("店铺装修"));
    m_fixture.AddWebPlugin(16, 5, QStringLiteral("快递单"));
    m_fixture.Service().SetSubscriptions({{4, {12}}, {5, {16}}});
    m_fixture.Service().Authorise(12, QStringLiteral("tok-12"));
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    m_page->OnRefreshClicked();
    QVERIFY(finished.wait(10000));
    QMap<QString, Zentrova::mainframe::ImageToolBtnEx *> buttons;
    for (Zentrova::mainframe::ImageToolBtnEx *button :
         m_page->ToolBar()->findChildren<Zentrova::mainframe::ImageToolBtnEx *>())
        buttons.insert(button->text(), button);
    QVERIFY2(buttons.contains(QStringLiteral("订单打印")) && buttons.contains(QStringLiteral("打印工具")),
             qPrintable(QStringList(buttons.keys()).join(QLatin1Char('|'))));
    // Cuts the page off from the manager's signal. The chain run below then updates the manager
    // while the tool bar keeps its old buttons, and the pointers collected above stay usable.
    QObject::disconnect(PluginManager::Instance(), &PluginManager::initFinished, m_page, nullptr);
    m_fixture.Service().SetSubscriptions({{4, {12}}});
    QVERIFY(m_fixture.RunChain());

    // The button is still there but its category has no subscribed plug-in left, so a click opens
    // neither window nor tab.
    buttons.value(QStringLiteral("打印工具"))->click();
    QVERIFY(m_page->WorkShop()->subWindowList().isEmpty());
    QCOMPARE(m_page->TabBar()->count(), 1);

    buttons.value(QStringLiteral("订单打印"))->click();
    QMdiSubWindow *window = m_page->FindWindow(QStringLiteral("店铺装修"));
    QVERIFY(window);
    QCOMPARE(m_page->WorkShop()->subWindowList(), QList<QMdiSubWindow *>{window});
    QCOMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->tabText(1), QStringLiteral("店铺装修"));

    // A second click has to find the open window by its name instead of adding another.
    buttons.value(QStringLiteral("订单打印"))->click();
    QCOMPARE(m_page->WorkShop()->subWindowList().size(), 1);
    QCOMPARE(m_page->TabBar()->count(), 2);
}

// The page is made of widgets and needs a QApplication, which this macro creates.
QTEST_MAIN(tst_HomePage)
#include "tst_HomePage.moc"
