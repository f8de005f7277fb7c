/*
 * Shows the home page of a sub-account in a real window and checks its tool bar, tabs, panels and
 * screenshot. The setup seeds three categories, their subscriptions and two button pictures before
 * any page exists, because the page reads them while it is built. The test then waits for the
 * plug-in manager's signal, opens one sub-window, returns to the first tab and only then measures.
 * The manager is a singleton, so it is destroyed explicitly at the end while the fixture's server
 * still lives.
 */
#include "shell/plugin/PluginManagerFixture.h"
#include "shell/settings/SettingsStores.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/mainframeui/CShopGroupDataShowWidget.h"
#include "shell/mainframeui/HomePage.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframe/ImagesDirPath.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "support/FakeShopService.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <QVBoxLayout>

#include <memory>

using Zentrova::mainframe::HomePage;
using Zentrova::mainframe::ImageToolBtnEx;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::PluginManagerFixture;
using Zentrova::test::SettingsStores;

namespace {

// A tool-button picture as the deployment ships it: the normal cell on the
// left, the wider hover cell right of it.
bool WriteToolPicture(const QString &name, QColor colour)
{
    QImage image(127, 42, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the space around and between the two shapes must
    // be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(2, 2, 38, 38), 8, 8);
    painter.drawRoundedRect(QRect(45, 2, 80, 38), 8, 8);
    painter.end();
    QDir().mkpath(Zentrova::mainframe::GetImagesDirPath());
    // The name is appended without a separator, so the directory path has to end in one.
    return image.save(Zentrova::mainframe::GetImagesDirPath() + name);
}

} // namespace

// The whole home page of a sub-account on a real X display, as the merchant
// first sees it after opening a plug-in and going back to the desktop.
class tst_HomePageScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void toolBarTabsDashboardAndPanel();

private:
    PluginManagerFixture m_fixture;
    SettingsStores m_stores;
    QTemporaryDir m_registry;
    // Works on the server inside m_fixture; declared after it, so it is destroyed before it.
    std::unique_ptr<Zentrova::test::FakeShopService> m_shop;
};

void tst_HomePageScreen::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    QVERIFY(m_stores.Start());
    QVERIFY(m_fixture.Start());
    QVERIFY(m_registry.isValid());
    // Redirects only QSettings objects made from here on, so it must come before the store written
    // next and before the page.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zeltroZentrova"))
        .setValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1"));
    m_shop.reset(new Zentrova::test::FakeShopService(m_fixture.Server()));
    m_fixture.NewManager();
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(2, QStringLiteral("商品管理"));
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    // All three categories hold the same id 12, which the test later uses to open its sub-window.
    m_fixture.Service().SetSubscriptions({{1, {12}}, {2, {12}}, {3, {12}}});
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(true);
    // These two pictures belong to the first and last buttons of the expected row; the test fails
    // on a null icon.
    QVERIFY(WriteToolPicture(QStringLiteral("插件中心.png"), QColor(0xF5731D)));
    QVERIFY(WriteToolPicture(QStringLiteral("权限管理.png"), QColor(0x2E86DE)));
}

void tst_HomePageScreen::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

void tst_HomePageScreen::toolBarTabsDashboardAndPanel()
{
    // The spy must exist before the page does, since it misses signals emitted before it was
    // connected.
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::initFinished);
    // Laid out in a window of the main frame's size, as the frame holds it.
    QWidget frame;
    auto *frameLayout = new QVBoxLayout(&frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    HomePage &page = *new HomePage(&frame);
    frameLayout->addWidget(&page);
    frame.resize(1350, 745);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The manager may have finished while the window was waited for; its
    // requests take a busy machine far longer than a quiet one.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000);
    // Polled, because the dashboard may be built only some event loop passes after the manager has
    // finished.
    QTRY_VERIFY(!page.findChildren<Zentrova::mainframe::CShopGroupDataShowWidget *>().isEmpty());

    QWidget *content = new QWidget;
    content->setWindowTitle(QStringLiteral("店铺装修"));
    page.AddSubWindow(12, content, QStringLiteral("店铺装修"), false, true, {});
    page.TabBar()->setCurrentIndex(0);

    QStringList texts;
    for (ImageToolBtnEx *button : page.ToolBar()->findChildren<ImageToolBtnEx *>()) {
        texts << button->text();
        QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
    }
    QCOMPARE(texts, QStringList({"插件中心", "交易管理", "商品管理", "营销工具", "权限管理"}));
    QCOMPARE(page.TabBar()->count(), 2);
    // The opened window belongs to the second tab, so it has to be hidden again once the first tab
    // is current.
    QVERIFY(!page.FindWindow(QStringLiteral("店铺装修"))->isVisible());
    QWidget *column = page.findChild<QWidget *>(QStringLiteral("scrollWidget"));
    QCOMPARE(column->width(), column->sizeHint().width());
    const QSize area = page.WorkShop()->size();
    QCOMPARE(page.ShopInfoWindow()->geometry(), QRect(QPoint(0, 0), area));
    // QRect's bottomRight is the last pixel inside: in an area 1000 wide the panel ends at x =
    // 994, which leaves five free columns, 995 to 999.
    QCOMPARE(page.CommonFunctionWindow()->geometry().bottomRight(), QPoint(area.width() - 6, area.height() - 6));
    Zentrova::test::CheckNoOverlap(page.ToolBar());
    Zentrova::test::CheckTextsFit(page.ToolBar());
    Zentrova::test::CheckTextsFit(page.TabBar());
    QVERIFY(page.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("home-page"))));
}

int main(int argc, char **argv)
{
    QXZekApplication app(argc, argv);
    tst_HomePageScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HomePageScreen.moc"
