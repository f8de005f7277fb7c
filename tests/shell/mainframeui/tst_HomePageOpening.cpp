/*
 * Drives a real home page through opening native and web plug-ins and checks the resulting
 * windows, tabs, page contents and statistics records. For each case init() fills the fake service
 * with a small catalogue, makes a new manager and shows the page in a frame, going on only when
 * the manager reports that it has finished. The cases then click tool bar buttons or call the page
 * and the manager directly, and follow the outcome through signals and polling. Web plug-ins need
 * a host program, which is absent until a case links the fake one into place; cleanup() removes it
 * again.
 */
#include "shell/plugin/PluginManagerFixture.h"
#include "shell/settings/SettingsStores.h"

#include "settings/CAppSettings.h"
#include "shell/mainframeui/HomePage.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframeui/PluginNewFeaturesWidget.h"
#include "shell/mainframeui/WizardWidget.h"
#include "shell/pluginui/AuthHtmlWidget.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/LoadingFailedPage.h"
#include "shell/pluginui/LoadingPage.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/pluginui/MultiChoiceButton.h"
#include "shell/pluginui/MultiChoiceWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "support/FakeWebHostScript.h"
#include "support/ModalAnswers.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

using Zentrova::mainframe::HomePage;
using Zentrova::mainframe::ImageToolBtnEx;
using Zentrova::mainframe::WizardWidget;
using Zentrova::Plugin::MdiSubWindow;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::PluginWidgetManager;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakePluginService;
using Zentrova::test::FakeWebHostScript;
using Zentrova::test::ModalAnswers;
using Zentrova::test::PluginManagerFixture;
using Zentrova::test::SettingsStores;

namespace {

const QByteArray kOperateMethod = "zentrova.log.operate";
const QByteArray kStatisticsMethod = "zentrova.log.statistics";
// Plug-in ids here must stay below 1000, because StatisticsSent() recovers them as the last three
// digits of an operation id.
const int kNativeId = 41;
const QString kNativeName = QStringLiteral("示例插件");
const int kWebId = 12;
const QString kWebName = QStringLiteral("店铺装修");
// An upper limit for a whole plug-in load, in milliseconds; the waits that use it return as soon
// as their condition holds.
const int kLoadMs = 20000;

} // namespace

// The home page opening plug-ins from its tool bar: the sample native
// plug-in from the fake catalogue, web plug-ins in the fake host program
// embedded into the sub-windows of a real X display.
class tst_HomePageOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void nativePluginShowsLoadingPageThenItsWidget();
    void closingDuringTheLoadStopsIt();
    void widgetArrivingAfterTheWindowClosedIsDeleted();
    void choicePanelOpensTheChosenPlugin();
    void consentOpensThePluginUnderItsName();
    void refusedConsentShowsACentredTip();
    void refreshStartsTheHostInTheSameWindow();
    void webPluginWithoutLoadingPageStartsNoHost();
    void newVersionIntroductionFollowsTheStoredAnswer_data();
    void newVersionIntroductionFollowsTheStoredAnswer();

private:
    ImageToolBtnEx *Button(const QString &text) const;
    // A click as the X server delivers it: to the widget's window, through Qt's input path.
    void ClickThroughWindow(QWidget *widget) const;
    // Where a case links the fake host program. While nothing is there, starting a web plug-in
    // ends in the failure page.
    QString HostPath() const { return m_fixture.AppDir() + QStringLiteral("/ZentrovaApp"); }
    QStringList StatisticsSent(int pluginId);

    PluginManagerFixture m_fixture;
    SettingsStores m_stores;
    QTemporaryDir m_runtime;
    QTemporaryDir m_work;
    // Owns m_page as its child. Both are made anew in init(), and cleanup() deletes only this one.
    QWidget *m_frame = nullptr;
    HomePage *m_page = nullptr;
};

void tst_HomePageOpening::initTestCase()
{
    // The type must be registered before a signal spy can record it as an argument, as
    // refreshStartsTheHostInTheSameWindow() does with LoadFinishSignal.
    qRegisterMetaType<Zentrova::Plugin::PLUGIN_ERR>();
    QVERIFY(m_runtime.isValid() && m_work.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    // A started host program inherits this variable and finds its script through it; the cases
    // read the path back from the same variable when they write the script.
    qputenv(FakeWebHostScript::kVariable, QFile::encodeName(m_work.filePath(QStringLiteral("script.json"))));
    QVERIFY(m_stores.Start());
    QVERIFY(m_fixture.Start());
}

// 商品管理 holds the sample alone; 营销工具 lets the merchant choose between
// two web plug-ins, the first not yet authorised.
void tst_HomePageOpening::init()
{
    m_fixture.ResetService();
    PluginManager *manager = m_fixture.NewManager();
    m_fixture.Server().On(kOperateMethod, FakeApiReply::Json("{}"));
    m_fixture.Server().On(kStatisticsMethod, FakeApiReply::Json("{}"));
    // Calls recorded so far are dropped, since the cases count the requests they cause themselves.
    m_fixture.Server().ClearCalls();
    m_fixture.AddCategory(1, QStringLiteral("商品管理"), 1);
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.AddSamplePlugin(kNativeId, 1, kNativeName);
    m_fixture.AddWebPlugin(kWebId, 3, kWebName);
    m_fixture.AddWebPlugin(16, 3, QStringLiteral("快递单"));
    // Category 1 gets one plug-in and category 3 gets two. That decides what a click does: the
    // first button opens its plug-in directly, the second brings up the choice panel.
    m_fixture.Service().SetSubscriptions({{1, {kNativeId}}, {3, {kWebId, 16}}});
    m_fixture.Service().Authorise(kNativeId, QStringLiteral("tok-41"));
    // The spy is in place before the page is built and the event loop runs, so an early
    // initFinished is still counted.
    QSignalSpy finished(manager, &PluginManager::initFinished);
    // The main frame holds the home page below its title bar.
    m_frame = new QWidget;
    m_frame->resize(1000, 700);
    m_page = new HomePage(m_frame);
    // With this geometry the page fills the frame below the top 40 pixels;
    // refusedConsentShowsACentredTip() computes its expected position from it.
    m_page->setGeometry(0, 40, 1000, 660);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    // The manager may have finished while the window was waited for; its
    // requests take a busy machine far longer than a quiet one.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000);
}

void tst_HomePageOpening::cleanup()
{
    // Without this, the next case would find a host program where it expects none.
    QFile::remove(HostPath());
    // The page and its sub-windows go with the frame, so they are gone before the widget manager
    // is destroyed below.
    delete m_frame;
    m_frame = nullptr;
    m_page = nullptr;
    PluginWidgetManager::DestroyInstance();
}

void tst_HomePageOpening::cleanupTestCase()
{
    Zentrova::Plugin::CProcessManager::DestroyInstance();
    PluginManager::DestroyInstance();
}

// Returns the first tool bar button with exactly this text, or null if there is none. Callers use
// the result unchecked, so the text has to be the name of a category added in init().
ImageToolBtnEx *tst_HomePageOpening::Button(const QString &text) const
{
    for (ImageToolBtnEx *button : m_page->ToolBar()->findChildren<ImageToolBtnEx *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void tst_HomePageOpening::ClickThroughWindow(QWidget *widget) const
{
    // A child widget usually has no window of its own, so the click goes to the nearest native
    // ancestor, with the widget's centre mapped into that ancestor's coordinates. Unlike click(),
    // this lets modality and popup handling take effect.
    QWidget *native = widget->nativeParentWidget();
    QTest::mouseClick(native->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(native, widget->rect().center()));
}

// "categoryId,operationId,times" of each statistics record about the plug-in
// so far, sorted: each record is a request of its own, so they may arrive in
// any order; records of earlier cases may still come in.
QStringList tst_HomePageOpening::StatisticsSent(int pluginId)
{
    QStringList sent;
    for (const FakeApiCall &call : m_fixture.Server().CallsOf(kStatisticsMethod)) {
        // value(0) of a missing or empty list gives an empty map, whose operation id reads as 0
        // and is skipped below.
        const QVariantMap item = call.ParamJsonObject().value(QStringLiteral("logStatistics")).toList().value(0).toMap();
        // An operation id carries the plug-in in its last three digits: 203012 % 1000 is 12, the
        // web plug-in.
        if (item.value(QStringLiteral("operationId")).toInt() % 1000 != pluginId)
            continue;
        sent << QStringLiteral("%1,%2,%3")
                    .arg(item.value(QStringLiteral("categoryId")).toInt())
                    .arg(item.value(QStringLiteral("operationId")).toInt())
                    .arg(item.value(QStringLiteral("times")).toInt());
    }
    // Sorting as text makes the result independent of arrival order, so the expected lists must be
    // sorted too: "1,202012,1" before "1,203012,1".
    sent.sort();
    return sent;
}

void tst_HomePageOpening::nativePluginShowsLoadingPageThenItsWidget()
{
    Button(QStringLiteral("商品管理"))->click();

    // No event loop has run since the click, so the window and its loading page must already exist
    // when click() returns.
    auto *window = qobject_cast<MdiSubWindow *>(m_page->FindWindow(kNativeName));
    QVERIFY(window);
    QVERIFY(qobject_cast<Zentrova::Plugin::LoadingPage *>(window->ContentWidget()));
    // The first tab is there before any plug-in opens, so the plug-in's tab is number 1.
    QCOMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->tabText(1), kNativeName);
    QCOMPARE(m_page->TabBar()->currentIndex(), 1);
    QVERIFY(!window->IsNormalState());
    // Outside its normal state the sub-window fills the whole work area.
    QCOMPARE(window->geometry(), m_page->WorkShop()->rect());

    // The loading page gives way to the plug-in's widget inside the same sub-window; the checks
    // below make sure that neither a second window nor a second tab appears.
    QTRY_VERIFY_WITH_TIMEOUT(window->ContentWidget()->objectName() == QLatin1String("native_plugin"), kLoadMs);
    QCOMPARE(window->ContentWidget()->windowTitle(), kNativeName);
    QCOMPARE(m_page->FindWindow(kNativeName), window);
    // The plug-in's window beside the dashboard and the panel's two windows.
    QCOMPARE(m_page->WorkShop()->subWindowList().size(), 4);
    QCOMPARE(m_page->TabBar()->count(), 2);
}

void tst_HomePageOpening::closingDuringTheLoadStopsIt()
{
    const QString archive = QUrl(m_fixture.Service().ArchiveUrl(kNativeId)).path();
    // The archive request is answered but never completed, which keeps the load running until the
    // case closes the window.
    m_fixture.Server().Http().Route("GET", archive, FakeHttpResponse::StallAfterHeaders("PK"));
    QSignalSpy delivered(PluginWidgetManager::Instance(), &PluginWidgetManager::loadingFinished);
    Button(QStringLiteral("商品管理"))->click();
    // Only once the request has reached the server does the close below hit a download that is
    // really under way.
    QTRY_VERIFY(!m_fixture.Server().Http().RequestsTo(archive).isEmpty());
    QVERIFY(PluginManager::Instance()->IsLoading(kNativeId));

    QVERIFY(m_page->FindWindow(kNativeName)->close());

    // The load must have stopped by the time close() returns; this is checked without waiting.
    QVERIFY(!PluginManager::Instance()->IsLoading(kNativeId));
    QVERIFY(!m_page->FindWindow(kNativeName));
    QCOMPARE(m_page->TabBar()->count(), 1);
    // wait() gives false when its time runs out, so this passes if no widget is delivered within
    // 300 ms.
    QVERIFY(!delivered.wait(300));
}

// The window goes before the load even starts; the widget still comes.
void tst_HomePageOpening::widgetArrivingAfterTheWindowClosedIsDeleted()
{
    // Becomes null by itself when the widget is deleted, which is how the case sees that nobody
    // kept it.
    QPointer<QWidget> widget;
    QString deliveredName;
    connect(PluginWidgetManager::Instance(), &PluginWidgetManager::loadingFinished, this,
            [&](int, QWidget *delivered) {
                widget = delivered;
                // The name is copied because the widget may already be deleted when the polling
                // below looks.
                deliveredName = delivered->objectName();
            });
    Button(QStringLiteral("商品管理"))->click();
    // Closed straight after the click, before the event loop has run; in
    // closingDuringTheLoadStopsIt() the download is already in progress at this point.
    QVERIFY(m_page->FindWindow(kNativeName)->close());

    QTRY_VERIFY_WITH_TIMEOUT(!deliveredName.isEmpty(), kLoadMs);
    QCOMPARE(deliveredName, QStringLiteral("native_plugin"));
    QTRY_VERIFY(widget.isNull());
    QVERIFY(!m_page->FindWindow(kNativeName));
    QCOMPARE(m_page->TabBar()->count(), 1);
}

// Real clicks through the window system, into an active window: the panel
// must neither block its own window nor close under the pressed mouse.
void tst_HomePageOpening::choicePanelOpensTheChosenPlugin()
{
    // With its authorisation in place, plug-in 16 opens at once instead of asking for consent.
    m_fixture.Service().Authorise(16, QStringLiteral("tok-16"));
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    ImageToolBtnEx *button = Button(QStringLiteral("营销工具"));
    button->click();
    // The panel disappears after the choice, so it is held by a pointer that turns null on
    // deletion.
    QPointer<Zentrova::Plugin::MultiChoiceWidget> choices = m_page->findChild<Zentrova::Plugin::MultiChoiceWidget *>();
    QVERIFY(choices && choices->isVisible());
    const QPoint centre = m_page->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    // The panel sits 25 pixels to the right of the button's centre and is centred on it
    // vertically. For a centre at (30, 200) and a panel 100 high, that is (55, 150).
    QCOMPARE(choices->pos(), QPoint(centre.x() + 25, centre.y() - choices->height() / 2));
    const QList<Zentrova::Plugin::MultiChoiceButton *> entries =
        choices->findChildren<Zentrova::Plugin::MultiChoiceButton *>();
    QCOMPARE(entries.size(), 2);

    // Entry 1 is the second web plug-in, so the checks below also show that the choice is not
    // simply the first one.
    ClickThroughWindow(entries.at(1));

    QVERIFY(m_page->FindWindow(QStringLiteral("快递单")));
    QCOMPARE(m_page->TabBar()->tabText(1), QStringLiteral("快递单"));
    QVERIFY(!m_page->FindWindow(kWebName));
    QTRY_VERIFY(choices.isNull());
}

// The consent page is plain HTML whose link submits the consent; without a
// host program the plug-in's window then shows the failure page at once.
void tst_HomePageOpening::consentOpensThePluginUnderItsName()
{
    // The check replies with a consent page instead of an authorisation. The link's address is
    // only a target to navigate to; what matters is the single submit request checked at the end.
    m_fixture.Server().On(FakePluginService::AuthCheckMethod,
                          FakeApiReply::Response("plugin_authorize_get_response",
                                                 "{\"code\":0,\"plugin_authorize\":{\"authorize_page\":"
                                                 "\"<a id='agree' href='http://127.0.0.1:1/agree'>同意</a>\"}}"));
    QVERIFY(PluginManager::Instance()->GetPluginInfo(kWebId));
    QString error;
    m_page->LaunchPlugin(kWebId, error);
    // Waiting for consent is not an error, so the message stays empty.
    QVERIFY(error.isEmpty());
    auto *window = qobject_cast<MdiSubWindow *>(m_page->FindWindow(kWebName));
    QVERIFY(window);
    auto *consent = qobject_cast<Zentrova::Plugin::AuthHtmlWidget *>(window->ContentWidget());
    QVERIFY(consent);
    QCOMPARE(consent->size(), QSize(520, 380));
    // Equal minimum and maximum sizes mean that the consent window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // The consent window gets no tab; one appears only after the plug-in itself is opened.
    QCOMPARE(m_page->TabBar()->count(), 1);

    // The page is parsed asynchronously, and the script below would fail on a missing element.
    QTRY_VERIFY(!consent->page()->mainFrame()->findFirstElement(QStringLiteral("#agree")).isNull());
    // From the event loop, as a click of the merchant comes: the closed
    // window stays until that loop runs again.
    QEventLoop loop;
    // The zero timer fires once loop.exec() runs, so the lambda may capture locals by reference.
    // The consent pointer is not used after the click, as its window closes.
    QTimer::singleShot(0, &loop, [&] {
        consent->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('agree').click();"));
        loop.quit();
    });
    loop.exec();

    QTRY_COMPARE(m_page->TabBar()->count(), 2);
    QCOMPARE(m_page->TabBar()->tabText(1), kWebName);
    // The window is looked up afresh: the consent window had the same name, but the plug-in has to
    // be shown in one that is not in its normal state.
    auto *opened = qobject_cast<MdiSubWindow *>(m_page->FindWindow(kWebName));
    QVERIFY(opened);
    QVERIFY(!opened->IsNormalState());
    QVERIFY(qobject_cast<Zentrova::Plugin::LoadingFailedPage *>(opened->ContentWidget()));
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::AuthSubmitMethod).size(), 1);
    // Two records are due: 201012 for the consent and 203012 for the failed start. A failed start
    // without consent, as in the next case but one, sends only the latter.
    QTRY_COMPARE(StatisticsSent(kWebId), (QStringList{QStringLiteral("1,201012,1"), QStringLiteral("1,203012,1")}));
}

void tst_HomePageOpening::refusedConsentShowsACentredTip()
{
    m_fixture.Server().On(FakePluginService::AuthSubmitMethod, FakeApiReply::Error("45", QStringLiteral("授权失败")));
    QSignalSpy finished(PluginManager::Instance(), &PluginManager::authFinished);
    PluginManager::Instance()->Auth(3, kWebId);
    // Auth() has already emitted the signal when it returns, so nothing is waited for.
    QCOMPARE(finished.count(), 1);
    const QString reason = finished.first().at(1).toString();
    QVERIFY(!reason.isEmpty());

    QList<WizardWidget *> tips;
    // Only direct children of the frame are searched: the tip belongs to the frame, not to the
    // page, so its geometry is in frame coordinates.
    for (WizardWidget *tip : m_frame->findChildren<WizardWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (tip->isVisible())
            tips << tip;
    }
    QCOMPARE(tips.size(), 1);
    QRect expected(0, 0, 304, 33);
    // The page covers x 0 to 999 and y 40 to 699, so its centre is (499, 369), and the tip's top
    // left corner comes to (348, 353).
    expected.moveCenter(m_page->geometry().center());
    QCOMPARE(tips.first()->geometry(), expected);
    QVERIFY(tips.first()->findChild<QLabel *>()->text().contains(reason));
    QVERIFY(!m_page->FindWindow(kWebName));
    // qWaitFor() gives true as soon as a record turns up, so the negation demands that none is
    // seen for the full 300 ms.
    QVERIFY(!QTest::qWaitFor([&] { return !StatisticsSent(kWebId).isEmpty(); }, 300));
}

// The first start finds no host program; the refresh finds the fake one.
void tst_HomePageOpening::refreshStartsTheHostInTheSameWindow()
{
    m_fixture.Service().Authorise(kWebId, QStringLiteral("tok-12"));
    QVERIFY(PluginManager::Instance()->GetPluginInfo(kWebId));
    QString error;
    m_page->LaunchPlugin(kWebId, error);
    auto *window = qobject_cast<MdiSubWindow *>(m_page->FindWindow(kWebName));
    QVERIFY(window);
    auto *failed = qobject_cast<Zentrova::Plugin::LoadingFailedPage *>(window->ContentWidget());
    QVERIFY(failed);
    QCOMPARE(failed->windowTitle(), kWebName);
    QLabel *label = failed->findChild<QLabel *>(QStringLiteral("loadingFailedLabel"));
    // The page tells the user the error code; -2 is what a start without a host program gives.
    QVERIFY(label->text().contains(QStringLiteral("(-2)")));
    // The record of the failed start is awaited here, so that the later comparison differs only by
    // what the refresh adds.
    QTRY_COMPARE(StatisticsSent(kWebId), QStringList{QStringLiteral("1,203012,1")});

    FakeWebHostScript script;
    script.result = FakeWebHostScript::Loaded;
    script.logPath = m_work.filePath(QStringLiteral("host.log"));
    // The script has to be written before the refresh starts the host, which reads it.
    QVERIFY(script.Write(QFile::decodeName(qgetenv(FakeWebHostScript::kVariable))));
    QVERIFY(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/FakeWebHost"), HostPath()));
    QSignalSpy results(window, &MdiSubWindow::LoadFinishSignal);
    // Emits what a click on the page's refresh link would, without having to find the link's
    // position in the text.
    emit label->linkActivated(QStringLiteral("refresh"));

    // The refresh goes back to the loading page in the same sub-window before the host has
    // reported anything.
    QTRY_VERIFY(qobject_cast<Zentrova::Plugin::LoadingPage *>(window->ContentWidget()));
    QCOMPARE(m_page->FindWindow(kWebName), window);
    QVERIFY(results.wait(kLoadMs));
    QCOMPARE(int(results.first().first().value<Zentrova::Plugin::PLUGIN_ERR>()), 1);
    // The successful start adds 202012 to the record of the failed one.
    QTRY_COMPARE(StatisticsSent(kWebId), (QStringList{QStringLiteral("1,202012,1"), QStringLiteral("1,203012,1")}));
    QWidget *content = window->ContentWidget();
    // A plain QWidget shows that both the loading page and the failure page are gone; it is the
    // empty area into which the host embeds its window.
    QCOMPARE(content->metaObject()->className(), "QWidget");
    QCOMPARE(content->windowTitle(), kWebName);
    // The host's page shows over the empty content, not under it.
    const QPoint middle = content->mapToGlobal(content->rect().center());
    // The pixel is read from the screen because the host's window belongs to another process, and
    // grabbing the widget would not include it. The colour is the one the fake host's page shows.
    QTRY_COMPARE(QGuiApplication::primaryScreen()->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixelColor(0, 0),
                 QColor(0xf0, 0x8a, 0x24));
    // The plug-in's window beside the dashboard and the panel's two windows.
    QCOMPARE(m_page->WorkShop()->subWindowList().size(), 4);
    QCOMPARE(m_page->TabBar()->count(), 2);
    QVERIFY(!QTest::qWaitFor([&] { return StatisticsSent(kWebId).size() > 2; }, 300));
    window->close();
    // Closing the sub-window must reach the host process, which logs the message.
    QTRY_VERIFY(FakeWebHostScript::LogLines(script.logPath).contains(QStringLiteral("Close")));
}

// Without subscriptions the manager gives no loading page, so no window
// exists for a host to embed into.
void tst_HomePageOpening::webPluginWithoutLoadingPageStartsNoHost()
{
    QVERIFY(PluginManager::Instance()->GetPluginInfo(kWebId));
    // The page must not react to the second run of the manager, which ends without subscriptions.
    QObject::disconnect(PluginManager::Instance(), &PluginManager::initFinished, m_page, nullptr);
    m_fixture.Service().SetSubscriptions({});
    QVERIFY(m_fixture.RunChain());
    QVERIFY(!PluginManager::Instance()->IsCatalogueReady());
    FakeWebHostScript script;
    script.result = FakeWebHostScript::Loaded;
    script.logPath = m_work.filePath(QStringLiteral("idle.log"));
    QVERIFY(script.Write(QFile::decodeName(qgetenv(FakeWebHostScript::kVariable))));
    // The host program and its script are both in place, so a missing log file means that it was
    // not started, not that it could not be found.
    QVERIFY(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/FakeWebHost"), HostPath()));

    // The call reports success although it creates no window and no tab.
    QVERIFY(m_page->AddWebSubWindow(kWebId));

    QVERIFY(!m_page->FindWindow(kWebName));
    QCOMPARE(m_page->TabBar()->count(), 1);
    // The host would create the log file; its absence is watched for half a second.
    QVERIFY(!QTest::qWaitFor([&] { return QFile::exists(script.logPath); }, 500));
}

// The stored answer is a version, an underscore and a flag. Only flag 0 with the same version,
// compared without regard to case, suppresses the introduction; "2.1.0_1" or another version shows
// it again. Without an introduction page nothing is shown, whatever is stored.
void tst_HomePageOpening::newVersionIntroductionFollowsTheStoredAnswer_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("hasPage");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nothing stored") << QString() << QStringLiteral("2.1.0") << true << true;
    QTest::newRow("same version, no reminder") << QStringLiteral("2.1.0_0") << QStringLiteral("2.1.0") << true << false;
    QTest::newRow("letters differ in case") << QStringLiteral("2.1.0-RC_0") << QStringLiteral("2.1.0-rc") << true
                                            << false;
    QTest::newRow("remind again") << QStringLiteral("2.1.0_1") << QStringLiteral("2.1.0") << true << true;
    QTest::newRow("other version") << QStringLiteral("2.1.0_0") << QStringLiteral("2.2.0") << true << true;
    QTest::newRow("no introduction page") << QString() << QStringLiteral("2.1.0") << false << false;
}

void tst_HomePageOpening::newVersionIntroductionFollowsTheStoredAnswer()
{
    QFETCH(QString, stored);
    QFETCH(QString, version);
    QFETCH(bool, hasPage);
    QFETCH(bool, shown);
    FakePluginService::Plugin plugin = m_fixture.AddSamplePlugin(kNativeId, 1, kNativeName);
    plugin.version = version;
    plugin.describe = hasPage ? m_fixture.Server().Http().Url(QStringLiteral("/news/41.html")) : QString();
    // The changed version and page are handed to the service before the manager asks for the
    // plug-in's details below.
    m_fixture.Service().AddPlugin(plugin);
    QVERIFY(PluginManager::Instance()->GetPluginInfo(kNativeId));
    // Answers are stored per plug-in, under the id written as text.
    QVERIFY(zentrova::settings::CAppSettings::Instance().SetPluginNewFeaturesShow(stored, QStringLiteral("41")));
    QString title;
    QString introduced;
    ModalAnswers answers;
    // The answer is queued beforehand because the dialog is modal and blocks the call below. The
    // function runs while the dialog is open, copies what the checks need and closes it with
    // reject().
    answers.Then([&](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *features = dialog->findChild<Zentrova::mainframe::PluginNewFeaturesWidget *>();
        introduced = QStringLiteral("%1 %2").arg(features->m_nPluginId).arg(features->m_strVersion);
        dialog->reject();
        return true;
    });

    m_page->OnShowNewFeatures(kNativeId, nullptr);

    // A queued answer is used up only when a dialog appears: 0 left means that the introduction
    // was shown, 1 that it was not.
    QCOMPARE(answers.Pending(), shown ? 0 : 1);
    if (shown) {
        QCOMPARE(title, QStringLiteral("示例插件新功能介绍"));
        QCOMPARE(introduced, QStringLiteral("41 ") + version);
    }
}

QTEST_MAIN(tst_HomePageOpening)
#include "tst_HomePageOpening.moc"
