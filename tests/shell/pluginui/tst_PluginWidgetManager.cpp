/*
 * Tests how plug-in pages are created, replaced and destroyed, against a fake service run by the
 * fixture. The server starts once and the current user is filled in once, while each test gets a
 * reset service and two fresh singletons, which cleanup destroys. Seed publishes one authorised
 * sample plug-in; GetPluginWidget then answers at once with a loading page, and WaitForReplacement
 * runs the event loop until loadingFinished brings the real widget or a failure page. Widgets run
 * code from the plug-in's library, so the widget manager has to go before the plug-in manager.
 */
#include "shell/plugin/PluginManagerFixture.h"

#include "common/utils/HubnestHelp.h"
#include "shell/pluginui/AuthHtmlWidget.h"
#include "shell/pluginui/LoadingFailedPage.h"
#include "shell/pluginui/LoadingPage.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "support/TestPaths.h"
#include "support/TestPlugins.h"

#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QResource>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

using Zentrova::Plugin::AuthHtmlWidget;
using Zentrova::Plugin::LoadingFailedPage;
using Zentrova::Plugin::LoadingPage;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::PluginWidgetManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;
using Zentrova::test::TestPlugins;

namespace {

const int kSampleId = 41;
const QString kSampleName = QStringLiteral("示例插件");

// Linux only: looks for the file name in the process's own memory map, which lists each loaded
// shared library. A map that can't be opened counts as not mapped, so a negative answer means
// something only after a positive one in the same run.
bool IsMapped(const QString &fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fileName.toUtf8());
}

} // namespace

class tst_PluginWidgetManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadingPageGivesWayToTheNamedWidget();
    void widgetReceivesPushedMessagesAndTheWholeRecord();
    void failurePageRefreshesIntoANewLoad();
    void newFeaturesFollowTheLibraryVersion_data();
    void newFeaturesFollowTheLibraryVersion();
    void notReadyCatalogueGivesNoPage();
    void anyLinkOfTheConsentPageSubmitsAndCloses();
    void teardownDeletesWidgetsBeforeUnloading();

private:
    // The default version is the one the sample library is taken to carry; the empty describe
    // means no introduction of new features.
    void Seed(const QString &version = QStringLiteral("1.0.0.1"), const QString &describe = QString());
    QWidget *WaitForReplacement(QWidget *loadingPage);

    PluginManagerFixture m_fixture;
    // Neither pointer owns anything. Both refer to singletons that cleanup destroys, so they are
    // valid only between init and cleanup.
    PluginManager *m_manager = nullptr;
    PluginWidgetManager *m_widgets = nullptr;
};

void tst_PluginWidgetManager::initTestCase()
{
    QVERIFY(m_fixture.Start());
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    user->SetUid(QStringLiteral("u-41"));
    // Both ids are too large for a signed 32-bit int, so a narrowing anywhere on the way to the
    // plug-in shows up: 4294967297 is 2^32 + 1 and would arrive as 1, and 3000000000 would turn
    // negative.
    user->SetVenderId(Q_INT64_C(4294967297));
    user->SetShopId(Q_INT64_C(3000000000));
    user->SetModel(911);
    user->SetFlashSaleMark(8);
}

void tst_PluginWidgetManager::init()
{
    m_fixture.ResetService();
    // The widget manager is fetched again only after the new plug-in manager exists, so a test
    // never pairs an old one with a new one.
    PluginWidgetManager::DestroyInstance();
    m_manager = m_fixture.NewManager();
    m_widgets = PluginWidgetManager::Instance();
    // The recording handler of the fixture stays: no box is shown in tests.
    m_manager->SetWarningHandler([this](const QString &text, bool) { m_fixture.Warnings().append({text, false}); });
}

void tst_PluginWidgetManager::cleanup()
{
    // Same order as in the teardown test: widgets first, then the manager whose destruction unmaps
    // their library.
    PluginWidgetManager::DestroyInstance();
    PluginManager::DestroyInstance();
}

// Publishes the sample plug-in, subscribes the user to it, authorises it and runs the catalogue
// chain. The checks in here leave only this helper when they fail: the test is marked as failed,
// but its next line still runs.
void tst_PluginWidgetManager::Seed(const QString &version, const QString &describe)
{
    m_fixture.AddCategory(1, QStringLiteral("商品管理"));
    FakePluginService::Plugin plugin = m_fixture.AddSamplePlugin(kSampleId, 1, kSampleName);
    plugin.version = version;
    plugin.describe = describe;
    // The fixture handed out a copy, so the changed version and describe reach the service only by
    // adding the record again.
    m_fixture.Service().AddPlugin(plugin);
    m_fixture.Service().SetSubscriptions({{1, {kSampleId}}});
    m_fixture.Service().Authorise(kSampleId, QStringLiteral("tok-41"));
    QVERIFY(m_fixture.RunChain());
    QString error;
    QCOMPARE(m_manager->IsAuth(kSampleId, error), int(PluginManager::Authorised));
}

// Waits up to 15 seconds for loadingFinished. The spy is made after the load was started, which
// works because the result is delivered from the event loop. Returns null on a timeout or a
// foreign id, and then leaves the loading page alone; otherwise the page is deleted and the caller
// takes the new widget. A null page is allowed.
QWidget *tst_PluginWidgetManager::WaitForReplacement(QWidget *loadingPage)
{
    QSignalSpy finished(m_widgets, &PluginWidgetManager::loadingFinished);
    if (!finished.wait(15000) || finished.first().at(0).toInt() != kSampleId)
        return nullptr;
    delete loadingPage;
    return finished.first().at(1).value<QWidget *>();
}

void tst_PluginWidgetManager::loadingPageGivesWayToTheNamedWidget()
{
    Seed();
    QWidget *page = m_widgets->GetPluginWidget(kSampleId);
    QVERIFY(qobject_cast<LoadingPage *>(page));
    QCOMPARE(page->windowTitle(), kSampleName);
    QCOMPARE(page->minimumSize(), QSize(1200, 600));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("loadingText"))->text(), QStringLiteral("奋力加载中..."));
    QMovie *movie = page->findChild<QLabel *>(QStringLiteral("loadingAnimation"))->movie();
    QVERIFY(movie->isValid());
    QCOMPARE(movie->state(), QMovie::Running);
    QCOMPARE(movie->frameCount(), 12);
    // The helper deletes the loading page, so page and movie must not be used from here on.
    QScopedPointer<QWidget> widget(WaitForReplacement(page));
    // The plug-in carries its own copy of the base class: known by name, not by address.
    QVERIFY(widget->inherits("Zentrova::core::plugin::PluginWidgetBase"));
    QCOMPARE(widget->objectName(), QStringLiteral("native_plugin"));
    QCOMPARE(widget->windowTitle(), kSampleName);
    QCOMPARE(widget->baseSize(), QSize(1200, 600));
}

void tst_PluginWidgetManager::widgetReceivesPushedMessagesAndTheWholeRecord()
{
    Seed();
    QScopedPointer<QWidget> widget(WaitForReplacement(m_widgets->GetPluginWidget(kSampleId)));
    QVERIFY(widget);
    // A property the widget lacks would read as an empty or zero value, so each expected value is
    // a non-empty or non-zero one.
    QCOMPARE(widget->property("access_token").toByteArray(), QByteArray("tok-41"));
    QCOMPARE(widget->property("app_key").toByteArray(), QByteArray("key-41"));
    QCOMPARE(widget->property("app_secret_key").toByteArray(), QByteArray("secret-41"));
    QCOMPARE(widget->property("uid").toByteArray(), QByteArray("u-41"));
    QCOMPARE(widget->property("vender_id").toLongLong(), Q_INT64_C(4294967297));
    QCOMPARE(widget->property("shop_id").toLongLong(), Q_INT64_C(3000000000));
    QCOMPARE(widget->property("model").toInt(), 911);
    QCOMPARE(widget->property("flash_sale").toInt(), 8);
    const QVariantMap message{{QStringLiteral("orderId"), QStringLiteral("9001")}};
    // No event loop turn separates the signal from the checks, so the widget has to receive the
    // message synchronously.
    emit m_manager->msgDispatch(message);
    QCOMPARE(widget->property("lastMessage").toMap(), message);
    QVERIFY(widget->findChild<QLabel *>(QStringLiteral("message"))->text().contains(QStringLiteral("9001")));
}

void tst_PluginWidgetManager::failurePageRefreshesIntoANewLoad()
{
    Seed();
    const QString archive = QStringLiteral("/plugin/archive/%1.zip").arg(kSampleId);
    // The 404 is in place before the load starts, so the download itself fails and the failure
    // page replaces the loading page.
    m_fixture.Server().Http().Route("GET", archive, FakeHttpResponse::Text("missing", 404));
    QScopedPointer<QWidget> failed(WaitForReplacement(m_widgets->GetPluginWidget(kSampleId)));
    auto *failurePage = qobject_cast<LoadingFailedPage *>(failed.data());
    QVERIFY(failurePage);
    QCOMPARE(failurePage->GetPluginId(), kSampleId);
    const QString text = failurePage->findChild<QLabel *>()->text();
    QVERIFY(text.contains(QStringLiteral("加载过程中出现异常(-3)，请点击")));
    QVERIFY(text.contains(QStringLiteral(">刷新</a>")));

    m_fixture.Server().Http().Route("GET", archive, FakeHttpResponse::Text(TestPlugins::Zipped(TestPlugins::SampleLibrary())));
    QSignalSpy finished(m_widgets, &PluginWidgetManager::loadingFinished);
    // Stands in for a click on the link. The new loading page comes through loadingFinished within
    // this call, which is why the spy is made first and its count is checked without waiting.
    emit failurePage->findChild<QLabel *>()->linkActivated(QStringLiteral("refresh"));
    QCOMPARE(finished.count(), 1);
    QScopedPointer<QWidget> loading(finished.first().at(1).value<QWidget *>());
    QVERIFY(qobject_cast<LoadingPage *>(loading.data()));
    // Null, because the scoped pointer above already owns the loading page. The helper's own new
    // spy starts empty and so sees only the second signal, the one with the real widget.
    QScopedPointer<QWidget> widget(WaitForReplacement(nullptr));
    QCOMPARE(widget->objectName(), QStringLiteral("native_plugin"));
    // One request got the 404 and one the archive: the refresh downloads again.
    QCOMPARE(m_fixture.Server().Http().RequestsTo(archive).size(), 2);
}

// The introduction is announced only if the published version equals the library's and describe is
// not empty; each false row breaks one of the two conditions.
void tst_PluginWidgetManager::newFeaturesFollowTheLibraryVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("describe");
    QTest::addColumn<bool>("shown");
    QTest::newRow("same version") << QStringLiteral("1.0.0.1") << QStringLiteral("http://127.0.0.1:1/新功能") << true;
    QTest::newRow("another version") << QStringLiteral("1.0.0.2") << QStringLiteral("http://127.0.0.1:1/新功能") << false;
    QTest::newRow("no introduction") << QStringLiteral("1.0.0.1") << QString() << false;
}

void tst_PluginWidgetManager::newFeaturesFollowTheLibraryVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, describe);
    QFETCH(bool, shown);
    Seed(version, describe);
    // Has to exist before the load starts. The count is read right after loadingFinished, so the
    // announcement must have been made by then.
    QSignalSpy features(m_widgets, &PluginWidgetManager::ShowNewFeature);
    QScopedPointer<QWidget> widget(WaitForReplacement(m_widgets->GetPluginWidget(kSampleId)));
    QVERIFY(widget);
    QCOMPARE(features.count(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(features.first().at(1).value<QWidget *>(), widget.data());
}

void tst_PluginWidgetManager::notReadyCatalogueGivesNoPage()
{
    // Seed was not called, so the fresh manager has no catalogue to find the id in, and the answer
    // is null instead of a loading page.
    QVERIFY(!m_widgets->GetPluginWidget(kSampleId));
}

void tst_PluginWidgetManager::anyLinkOfTheConsentPageSubmitsAndCloses()
{
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.AddWebPlugin(12, 3, QStringLiteral("店铺装修"));
    QVERIFY(m_manager->GetPluginInfo(12));
    // The reply succeeds but carries a consent page instead of a token, which makes IsAuth answer
    // AuthNeeded. Its HTML uses single quotes because it sits inside a JSON string.
    m_fixture.Server().On(FakePluginService::AuthCheckMethod,
                          FakeApiReply::Response("plugin_authorize_get_response",
                                                 "{\"code\":0,\"plugin_authorize\":{\"authorize_page\":"
                                                 "\"<a id='other' href='http://127.0.0.1:1/elsewhere'>随便</a>\"}}"));
    QString error;
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::AuthNeeded));
    QWidget holder;
    auto *page = qobject_cast<AuthHtmlWidget *>(m_widgets->GetAuthWidget(12));
    QVERIFY(page);
    // The holder now owns the page and deletes it at the end of the test. It also shows how far
    // closing reaches: the window around the page has to disappear, not just the page.
    page->setParent(&holder);
    QCOMPARE(page->windowTitle(), QStringLiteral("店铺装修授权"));
    QCOMPARE(page->size(), QSize(520, 380));
    QCOMPARE(page->contextMenuPolicy(), Qt::NoContextMenu);
    holder.show();
    QSignalSpy finished(m_manager, &PluginManager::authFinished);
    // The HTML is loaded asynchronously; a script run before the link exists would find nothing to
    // click.
    QTRY_VERIFY(!page->page()->mainFrame()->findFirstElement(QStringLiteral("#other")).isNull());
    page->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('other').click();"));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QVariantList{12, QString()}));
    QVERIFY(!holder.isVisible());
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::AuthSubmitMethod).size(), 1);
    QCOMPARE(m_manager->GetPluginToken(12), QStringLiteral("plugin-token-12"));
    QVERIFY(m_fixture.Server().Http().RequestsTo(QStringLiteral("/elsewhere")).isEmpty());
}

void tst_PluginWidgetManager::teardownDeletesWidgetsBeforeUnloading()
{
    Seed();
    // A guarded pointer and not an owning one, since here the widget manager deletes the widget
    // and the test only watches it go.
    QPointer<QWidget> widget = WaitForReplacement(m_widgets->GetPluginWidget(kSampleId));
    QVERIFY(widget);
    // Shows that the library was really loaded, without which the last check would prove nothing.
    QVERIFY(IsMapped(TestPlugins::SampleFileName()));
    PluginWidgetManager::DestroyInstance();
    QVERIFY(widget.isNull());
    PluginManager::DestroyInstance();
    QVERIFY(!IsMapped(TestPlugins::SampleFileName()));
}

QTEST_MAIN(tst_PluginWidgetManager)
#include "tst_PluginWidgetManager.moc"
