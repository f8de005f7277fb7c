/*
 * Drives the main window through its title bar, message centre, login limit, account lock,
 * dragging and ways of quitting, over fake servers and with a real tray host. The setup for the
 * whole run starts the shared stores, servers and tray; before each test the settings, login time
 * and server replies are put back and a new frame is built, which is deleted afterwards. A counter
 * replaces the real quit, and a recorder program replaces the relaunched shell, so both can be
 * observed from here. The slots depend on their declared order, as one of the last ones ends the
 * tray host for good.
 */
#include "message/MsgFixture.h"
#include "common/core/ui/OverlayIconButton.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/ui/MsgBalloonWidget.h"
#include "message/ui/MsgReminderView.h"
#include "message/ui/TrayIconManager.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/login/AccountLock.h"
#include "shell/mainframe/GuideFlag.h"
#include "shell/mainframeui/HomePage.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframeui/MainFrame.h"
#include "shell/mainframe/MainFrameSettings.h"
#include "shell/mainframeui/MainTitleBar.h"
#include "shell/mainframeui/TabBarWithNew.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/settings/SettingsStores.h"
#include "support/FakePluginService.h"
#include "support/FakePushServer.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TestPlugins.h"
#include "support/TextsFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Zentrova::mainframe;
using Zentrova::message::MsgManager;
using Zentrova::message::TrayIconManager;
using Zentrova::shell::AccountLock;
using Zentrova::test::FakeApiReply;
using Zentrova::test::ModalAnswers;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;
using zentrova::settings::CUserConfig;

namespace {

// API methods whose replies the tests swap on the fake server, or whose calls they count.
const QByteArray kServerTime("zentrova.server.time");
const QByteArray kStatisticsMethod("zentrova.log.statistics");
const int kSampleId = 41;
const QString kSampleName = QStringLiteral("示例插件");

// Builds notices with ids 1 to count, one minute apart: id 1 is stamped 08:01 and id 120 is
// stamped 10:00.
QList<MsgDataEntityPtr> UnreadNotices(int count)
{
    QList<MsgDataEntityPtr> msgs;
    for (int id = 1; id <= count; ++id) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(id));
        msg->SetCategory(QStringLiteral("qx_official"));
        msg->SetItem(QStringLiteral("notice"));
        msg->SetType(1);
        msg->SetSource(4);
        msg->SetPlatform(QStringLiteral("pc"));
        msg->SetTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(id * 60));
        msg->SetDetail(QStringLiteral("{\"title\":\"通知\",\"content\":\"第%1条\"}").arg(id));
        msgs.append(msg);
    }
    return msgs;
}

// A file that can't be opened reads as empty, so a polling check can start before the other
// process has written it.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plug-in's content that counts how often it was asked to close, and may refuse.
class ClosingContent : public QWidget
{
public:
    // Keeps a reference to the caller's counter, which must therefore outlive every close request
    // to this widget.
    ClosingContent(bool refuse, int &asked)
        : m_refuse(refuse)
        , m_asked(asked)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Counted before the answer is given, so refused requests count too. An event that is not
        // accepted makes QWidget::close() return false and keeps the widget open.
        ++m_asked;
        event->setAccepted(!m_refuse);
    }

private:
    bool m_refuse;
    int &m_asked;
};

// Matches the whole text and returns null when nothing fits; callers use the result directly, so
// the text must be one the menu holds.
QAction *ActionOf(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList ActionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Qt's warnings while a frame goes, to tell a thread destroyed while running.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the warnings for closingEndsPushThreadCooperatively and hands every message on, so normal
// test output is not swallowed.
void RecordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
    g_previousHandler(type, context, text);
}

} // namespace

// Lets the type be a column of a data table and be read back with QFETCH.
Q_DECLARE_METATYPE(FakeApiReply)

// The main window over the fake servers, a real message database and real
// user settings, on an X display with a tray host until the last tests.
class tst_MainFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void titleBarRowAndMenus();
    void looksAtItsSize();
    void badgeShowsUnreadUpToNinetyNine();
    void messageCentreShowsBothTypeTabs();
    void pushedMessagesReachLibraryAndPlugins();
    void closingEndsPushThreadCooperatively();
    void loginDayLimit_data();
    void loginDayLimit();
    void warningActsOnlyOnItsButton_data();
    void warningActsOnlyOnItsButton();
    void unreachableServerWarnsOncePerStreak();
    void loginCheckCycleIsASetting();
    void secondChoiceArmsTwoHourRestart();
    void noSecondWarningWhileOneIsOpen();
    void accountLockIsHeldUntilRelaunch_data();
    void accountLockIsHeldUntilRelaunch();
    void maximisedDragRestoresUnderCursor();
    void releaseAtTopMaximisesAndDoubleClickToggles();
    void edgesResizeOnlyWhenAllowed_data();
    void edgesResizeOnlyWhenAllowed();
    void balloonKeepsOffPluginWindows();
    void closeAsksThenHidesToTray();
    void quitAsksOpenPluginWindowsFirst_data();
    void quitAsksOpenPluginWindowsFirst();
    void storedQuitHidesTrayIcon();
    void withoutTrayCloseQuitsAndStoresNothing();
    void nextStartOpensInTheNormalSize();

private:
    void SeedSamplePlugin();
    MainFrame *NewFrame();
    void SetLoginTime(const QDateTime &time);
    void SendMouse(QEvent::Type type, const QPoint &pos, const QPoint &globalPos, Qt::MouseButton button,
                   Qt::MouseButtons buttons);
    QString RecorderPath() const;
    QString RecordNextShellToNewFile();
    void RestartFromWarning(bool timed);
    ImageToolBtnEx *CategoryButton(const QString &text) const;

    Zentrova::test::SettingsStores m_stores;
    MsgFixture m_fixture;
    // Registers on m_fixture's server, so it is made after the fixture has started and, being
    // declared later, destroyed first.
    std::unique_ptr<Zentrova::test::FakePluginService> m_plugins;
    QTemporaryDir m_runtime;
    // Holds one record file per relaunch, named by RecordNextShellToNewFile.
    QTemporaryDir m_records;
    QProcess m_trayer;
    // Owned by the tests: cleanup deletes it, and a test that deletes it early must assign a new
    // frame or null.
    MainFrame *m_frame = nullptr;
    // Raised by the quit action given to the frame, so quitting is counted and the test process
    // goes on.
    int m_quits = 0;
};

void tst_MainFrame::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // The XDG rules want a runtime directory that only its owner can use.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the first child process starts, because children inherit the environment as it is
    // at that moment.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    m_trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--width", "10"});
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    // A started process has not yet claimed the system tray, so the tray itself is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());

    QVERIFY(m_stores.Start());
    // The home page's first-use guide would lie over the frame; the home page's tests show it.
    QVERIFY(Zentrova::mainframe::GuideFlag::SetDone());
    QVERIFY(m_fixture.Start());
    m_plugins = std::make_unique<Zentrova::test::FakePluginService>(m_fixture.Server());
    // Needs m_plugins, and has to run before the manager below asks the service for its
    // categories.
    SeedSamplePlugin();
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    user->SetUid(MsgFixture::User);
    user->SetShopName(QStringLiteral("橙岭小店"));
    QVERIFY(m_fixture.WaitUntilReady(m_fixture.FreshManager()));
    // Goes through the environment because the frame, not the test, starts the recorder and
    // chooses its arguments.
    qputenv("ZV_RECORD_ACCOUNT", MsgFixture::User.toUtf8());
    g_previousHandler = qInstallMessageHandler(RecordWarnings);
}

// Gives each test the same start: server time 03:00 on 11 March and a login at 23:59 on 10 March.
// That is before the limit of 04:00 on the day after the login, so a check that runs unasked shows
// no warning.
void tst_MainFrame::init()
{
    m_fixture.Server().On(kServerTime, FakeApiReply::Raw("2026-03-11 03:00:00"));
    m_fixture.Server().On(kStatisticsMethod, FakeApiReply::Json("{}"));
    SetLoginTime(QDateTime(QDate(2026, 3, 10), QTime(23, 59)));
    // With this option on, closing the window asks what to do; the quit option below then
    // preselects the tray choice.
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(true));
    QVERIFY(CUserConfig::Instance().SetQuitOption(false));
    // Comes before the new frame, so that the streams a test waits for are those this frame opens.
    m_fixture.PushServer().Reset();
    m_quits = 0;
    m_frame = NewFrame();
    m_frame->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

// Builds a frame but leaves showing it to the caller. Program path, quit action and time-out are
// set before Init, so they already hold for whatever Init starts. With 200 ms for each attempt,
// the five attempts of the time-out row take about one second.
MainFrame *tst_MainFrame::NewFrame()
{
    auto *frame = new MainFrame;
    frame->SetProgramPath(RecorderPath());
    frame->SetQuitAction([this] { ++m_quits; });
    frame->SetServerTimeAttemptMs(200);
    frame->Init();
    return frame;
}

// A shell started by the last test may still hold the account for a moment,
// longer when the machine is busy: the bound only stops a hang.
void tst_MainFrame::cleanup()
{
    // Deleting null is harmless, so a test may already have removed its frame. The frame must go
    // before the lock is probed, since it holds the account itself.
    delete m_frame;
    m_frame = nullptr;
    // Each poll makes a temporary lock that lives only for that expression, so the probe itself
    // does not keep the account.
    QTRY_COMPARE_WITH_TIMEOUT(AccountLock().Take(MsgFixture::User), AccountLock::Taken, 30000);
}

// The plug-ins' widgets go before the libraries that made them.
void tst_MainFrame::cleanupTestCase()
{
    // Put back first, so the teardown below already reports through the earlier handler.
    qInstallMessageHandler(g_previousHandler);
    Zentrova::Plugin::PluginWidgetManager::DestroyInstance();
    Zentrova::Plugin::CProcessManager::DestroyInstance();
    Zentrova::Plugin::PluginManager::DestroyInstance();
    // Does nothing if the tray host has already been ended by
    // withoutTrayCloseQuitsAndStoresNothing.
    m_trayer.kill();
    m_trayer.waitForFinished(5000);
}

// One category holding the sample native plug-in alone.
void tst_MainFrame::SeedSamplePlugin()
{
    using Zentrova::test::FakePluginService;
    FakePluginService::Category category;
    category.id = 1;
    category.sortIndex = 1;
    category.name = QStringLiteral("商品管理");
    category.identity = QStringLiteral("ware");
    category.type = 1;
    category.icon = FakePluginService::DrawnIcon(0x2d8cf0, 0);
    m_plugins->AddCategory(category);
    FakePluginService::Plugin plugin;
    plugin.id = kSampleId;
    plugin.categoryId = 1;
    plugin.name = kSampleName;
    plugin.devType = 0;
    // Names the library file to load, while the archive below carries that library zipped; the two
    // have to match.
    plugin.callBackUrl = Zentrova::test::TestPlugins::SampleFileName();
    plugin.appKey = QStringLiteral("key-41");
    plugin.appSecret = QStringLiteral("secret-41");
    plugin.icon = FakePluginService::DrawnIcon(0x993366, 0);
    plugin.archive = Zentrova::test::TestPlugins::Zipped(Zentrova::test::TestPlugins::SampleLibrary());
    m_plugins->AddPlugin(plugin);
    // The plug-in must be subscribed under its category and authorised, besides being added,
    // before the shell can open it.
    m_plugins->SetSubscriptions({{1, {kSampleId}}});
    m_plugins->Authorise(kSampleId, QStringLiteral("tok-41"));
}

// The server's clock at the login stamps the login time.
void tst_MainFrame::SetLoginTime(const QDateTime &time)
{
    Zentrova::utils::HubnestHelp *hubnest = Zentrova::utils::HubnestHelp::Instance();
    // The clock is set first because the status change takes its stamp from it. Going through 0
    // makes the second call a real change to logged in, even when the user was still logged in
    // from the test before.
    hubnest->SetServerTime(uint(time.toSecsSinceEpoch()));
    hubnest->GetCurrentUser()->SetStatus(0);
    hubnest->GetCurrentUser()->SetStatus(Zentrova::hubnest::CurrentUser::kLoggedIn);
}

// Delivers the event straight to the frame and returns once it is handled. No child widget under
// the point gets it, and the two positions are not checked against each other, so callers must
// pass a matching pair when the test depends on it.
void tst_MainFrame::SendMouse(QEvent::Type type, const QPoint &pos, const QPoint &globalPos, Qt::MouseButton button,
                              Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(m_frame, &event);
}

// The recorder is expected next to the test program, wherever that was built.
QString tst_MainFrame::RecorderPath() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("relaunch_recorder"));
}

// A file per test and row: a name two tests share would still hold the
// earlier test's record before this row's next shell has started.
QString tst_MainFrame::RecordNextShellToNewFile()
{
    // The row "logout" of accountLockIsHeldUntilRelaunch gives
    // "accountLockIsHeldUntilRelaunch-logout"; a test without rows has an empty part after the
    // dash.
    const QString path = m_records.filePath(
        QStringLiteral("%1-%2").arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag())));
    // Must be set before the frame relaunches, since the recorder gets its target from the
    // environment it inherits.
    qputenv("ZV_RECORD_FILE", QFile::encodeName(path));
    return path;
}

// Returns null while the category has not arrived from the server, so callers poll it after a new
// frame is built.
ImageToolBtnEx *tst_MainFrame::CategoryButton(const QString &text) const
{
    for (ImageToolBtnEx *button : m_frame->Home()->ToolBar()->findChildren<ImageToolBtnEx *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void tst_MainFrame::titleBarRowAndMenus()
{
    QCOMPARE(m_frame->windowTitle(), MsgFixture::User);
    QCOMPARE(m_frame->size(), QSize(1350, 730));
    QHBoxLayout *row = m_frame->TitleBar()->ButtonLayout();
    QStringList names;
    for (int i = 0; i < row->count(); ++i) {
        // Spacers in the layout have no widget and are passed over.
        if (QWidget *widget = row->itemAt(i)->widget())
            names << widget->objectName();
    }
    // Only the first three names are fixed here; what follows them in the row is left open.
    QCOMPARE(names.mid(0, 3), QStringList({"MsgBtn", "SettingBtn", "CenterBtn"}));
    auto *center = m_frame->TitleBar()->findChild<QPushButton *>(QStringLiteral("CenterBtn"));
    QCOMPARE(ActionTexts(center->menu()), QStringList({"功能菜单", "在线升级", "关于橙岭", "注销", "退出"}));
    // The first entry serves as the menu's heading, so it must not be clickable.
    QVERIFY(!center->menu()->actions().first()->isEnabled());
    QCOMPARE(center->toolTip(), QStringLiteral("服务中心"));
    QVERIFY(TrayIconManager::Instance()->IsVisible());
    QCOMPARE(ActionTexts(m_frame->TrayMenu()), QStringList({"显示主界面", "系统设置", "注销", "退出"}));
    QVERIFY(m_frame->Home()->isVisible());
    QCOMPARE(m_frame->Home()->parentWidget()->objectName(), QStringLiteral("mainWidget"));
}

void tst_MainFrame::looksAtItsSize()
{
    // 120 unread gives the badge its widest text, "99+", which is the hardest case for the fitting
    // checks below.
    emit MsgManager::Instance()->SignalUnReadMsgChanged(120);
    // Gives the event loop time to lay out and repaint before the picture is taken.
    QTest::qWait(300);
    QCOMPARE(m_frame->size(), QSize(1350, 730));
    const QImage shot = m_frame->grab().toImage();
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("main-frame"))));
    Zentrova::test::CheckTextsFit(m_frame);
    // The home page's area stacks its windows by design (the panel over the
    // dashboard, the panel's logo over its first button): only the frame's own
    // bar and the tool bar beside the area must keep apart.
    Zentrova::test::CheckNoOverlap(m_frame->TitleBar());
    Zentrova::test::CheckNoOverlap(m_frame->Home()->ToolBar());
    emit MsgManager::Instance()->SignalUnReadMsgChanged(0);
}

void tst_MainFrame::badgeShowsUnreadUpToNinetyNine()
{
    Zentrova::core::ui::OverlayIconButton *badge = m_frame->MessageButton();
    // No unread messages means no text at all, not "0".
    QCOMPARE(badge->BadgeText(), QString());
    emit MsgManager::Instance()->SignalUnReadMsgChanged(7);
    QCOMPARE(badge->BadgeText(), QStringLiteral("7"));
    emit MsgManager::Instance()->SignalUnReadMsgChanged(0);
    QCOMPARE(badge->BadgeText(), QString());

    // A new frame counts what is stored.
    QVERIFY(Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(UnreadNotices(120)));
    delete m_frame;
    m_frame = new MainFrame;
    m_frame->Init();
    QCOMPARE(m_frame->MessageButton()->BadgeText(), QStringLiteral("99+"));
    // The message library outlives this test, so the 120 notices are marked read for the tests
    // that follow.
    QVERIFY(MsgManager::Instance()->SetMsgRead(MsgManager::MsgType::MSG_TYPE_SYSTEM, QStringLiteral("岚港官方")));
}

void tst_MainFrame::messageCentreShowsBothTypeTabs()
{
    QStringList tabs;
    QStringList systemCategories;
    bool openFlag = false;
    ModalAnswers answers;
    // Runs while the dialog blocks the click below. A failed check in here would only leave the
    // lambda and the dialog would stay open, so values are collected and compared after the dialog
    // has closed.
    answers.Then([&](QDialog *dialog) {
        auto *centre = dialog->findChild<MsgCenterDlg *>();
        for (int tab = 0; tab < centre->TabBar()->count(); ++tab)
            tabs << QStringLiteral("%1=%2").arg(centre->TabBar()->tabText(tab)).arg(centre->TabBar()->tabData(tab).toInt());
        // Nobody has switched tabs yet, so this list belongs to the tab that is current on
        // opening, the system messages.
        for (int row = 0; row < centre->CategoryList()->count(); ++row)
            systemCategories << centre->CategoryList()->item(row)->text();
        openFlag = MsgManager::Instance()->GetMsgCenterExistFlag();
        dialog->reject();
        return true;
    });
    m_frame->MessageButton()->click();
    // No answer left over proves that the dialog did open.
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(tabs, QStringList({"系统消息=1", "岭圈=2"}));
    QCOMPARE(systemCategories, MsgManager::Instance()->GetCategoryByParent(MsgManager::MsgType::MSG_TYPE_SYSTEM));
    QVERIFY(!systemCategories.isEmpty());
    QVERIFY(openFlag);
    // The flag has to fall again with the dialog: it was true inside the answer above.
    QVERIFY(!MsgManager::Instance()->GetMsgCenterExistFlag());

    // Asked for by the library: the service-number tab with that service number.
    QString shown;
    answers.Then([&](QDialog *dialog) {
        auto *centre = dialog->findChild<MsgCenterDlg *>();
        shown = QStringLiteral("%1/%2").arg(centre->CurrentMsgType()).arg(centre->CategoryList()->currentItem()->text());
        dialog->reject();
        return true;
    });
    // The slot runs the dialog inside this emit, so the answer has already filled the text when
    // the next line compares it.
    emit MsgManager::Instance()->SignalShowMsgCenter(2, QStringLiteral("物流助手"));
    QCOMPARE(shown, QStringLiteral("2/物流助手"));
    // Opening the centre twice must not pile up dialogs under the frame.
    QCOMPARE(m_frame->findChildren<Zentrova::core::ui::TransBaseDialog<MsgCenterDlg> *>().size(), 1);
}

// A pushed body reaches the opened sample plug-in's widget; a pushed
// notice is pulled into the message library and counted on the badge.
void tst_MainFrame::pushedMessagesReachLibraryAndPlugins()
{
    Zentrova::test::FakePushServer &push = m_fixture.PushServer();
    QVERIFY(push.WaitForStreams(1, 10000));
    // A stream that was once opened may have dropped again, and a body pushed now needs one that
    // is open.
    QTRY_VERIFY(push.HasOpenStream());
    ImageToolBtnEx *category = nullptr;
    // The assignment is part of the polled condition, so the button is looked up anew until the
    // category has loaded.
    QTRY_VERIFY_WITH_TIMEOUT((category = CategoryButton(QStringLiteral("商品管理"))) != nullptr, 10000);
    // The category holds a single plug-in, so the click opens that plug-in, and the window is
    // found under its name and not the category's.
    category->click();
    auto *window = qobject_cast<Zentrova::Plugin::MdiSubWindow *>(m_frame->Home()->FindWindow(kSampleName));
    QVERIFY(window);
    // The window exists before its plug-in is fetched and loaded; its content is taken as ready
    // when it carries the native plug-in's object name.
    QTRY_VERIFY_WITH_TIMEOUT(window->ContentWidget()->objectName() == QLatin1String("native_plugin"), 20000);
    QWidget *sample = nullptr;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Compared by class name, because the class lives in a library loaded at run time and is
        // no type this test could cast to.
        if (QLatin1String(widget->metaObject()->className()) == QLatin1String("Zentrova::test::SampleWidget"))
            sample = widget;
    }
    QVERIFY(sample);
    push.PushBody(QJsonObject{{"orderId", 42}});
    QTRY_COMPARE_WITH_TIMEOUT(sample->property("lastMessage").toMap().value("orderId").toLongLong(), 42LL, 10000);

    // Connected before the notification, or a quick answer could pass unseen.
    QSignalSpy unread(MsgManager::Instance(), &MsgManager::SignalUnReadMsgChanged);
    // The message must be waiting before Notify is sent, as the notification only makes the client
    // come and pull.
    push.QueueMessages("zentrova.message.pull",
                       QJsonArray{Zentrova::test::FakePushServer::PushedMessage(
                           9001, 1, QStringLiteral("qx_official"), QStringLiteral("notice"), QJsonObject{{"title", "t"}})});
    push.Notify(110001);
    QVERIFY(unread.wait(10000));
    // Compared with the count from the signal and not with a fixed 1, so unread messages left from
    // earlier do not matter.
    QCOMPARE(m_frame->MessageButton()->BadgeText(), QString::number(unread.last().first().toInt()));
    QVERIFY(MsgManager::Instance()->SetMsgRead(MsgManager::MsgType::MSG_TYPE_SYSTEM, QStringLiteral("岚港官方")));
}

void tst_MainFrame::closingEndsPushThreadCooperatively()
{
    QVERIFY(m_fixture.PushServer().WaitForStreams(1, 10000));
    // The QPointer turns null when the thread object is deleted, which is how its end is seen
    // after the frame is gone.
    QPointer<QThread> thread = m_frame->MessageThread();
    QVERIFY(thread && thread->isRunning());
    // Drops earlier warnings, so the check at the end judges the deletion alone.
    g_warnings.clear();
    QElapsedTimer clock;
    clock.start();
    delete m_frame;
    // Cleared so that cleanup does not delete the frame a second time.
    m_frame = nullptr;
    // Taking less than the stop limit shows that the thread ended by itself and that the wait for
    // it did not run out.
    QVERIFY(clock.elapsed() < MainFrame::kPushThreadStopMs);
    QVERIFY(thread.isNull());
    QVERIFY2(g_warnings.filter(QStringLiteral("QThread")).isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The rows are measured against the login at 23:59 on 10 March. The limit is a time of day on the
// following date and not a length of session: 04:00 on 11 March is reached after only four hours
// and one minute.
void tst_MainFrame::loginDayLimit_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("warning");
    QTest::newRow("D+1 03:59: nothing") << FakeApiReply::Raw("2026-03-11 03:59:00") << QString();
    QTest::newRow("D+1 04:00") << FakeApiReply::Raw("2026-03-11 04:00:00") << QStringLiteral("账号保护");
    // Ten past midnight is earlier in the day than 04:00, so this row fails if only the hour is
    // compared and the date is ignored.
    QTest::newRow("D+2 00:10") << FakeApiReply::Raw("2026-03-12 00:10:00") << QStringLiteral("账号保护");
    // The time in this reply would be past the limit, but it comes after 500 ms while an attempt
    // ends after 200 ms, so the time-out has to be reported and not the limit.
    QTest::newRow("five time-outs") << FakeApiReply::Raw("2026-03-11 05:00:00").Delay(500)
                                    << QStringLiteral("网络连接超时");
}

// The warning closed with Escape is only dismissed: no restart, no logout.
void tst_MainFrame::loginDayLimit()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, warning);
    // The address set here must turn up in the time-out text checked at the end.
    Zentrova::utils::IniSetting(MainFrameSettings::GetConfigFilePath())
        .SetValue(QStringLiteral("support"), QStringLiteral("mail"), QStringLiteral("help@orange.test"));
    m_fixture.Server().On(kServerTime, reply);
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    });
    // Called directly, because the timer behind it fires only every ten minutes.
    m_frame->OnLoginLimitTimeOut();
    QVERIFY(m_frame->AccountLockHeld().IsHeld());
    QCOMPARE(m_quits, 0);
    QVERIFY(!m_frame->findChild<QTimer *>(QStringLiteral("restartTimer")));
    if (warning.isEmpty()) {
        // Without a warning the prepared answer is never used and stays pending.
        QCOMPARE(answers.Pending(), 1);
        return;
    }
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(warning));
    if (warning == QStringLiteral("网络连接超时"))
        QVERIFY(answers.Seen().first().contains(QStringLiteral("服务器响应超时，请稍后重试，或联系help@orange.test。")));
}

void tst_MainFrame::warningActsOnlyOnItsButton_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("quits");
    QTest::newRow("Escape") << QStringLiteral("escape") << 0;
    QTest::newRow("title bar's close") << QStringLiteral("close") << 0;
    // The button row picks the immediate restart and confirms it, so it is the one row that quits.
    QTest::newRow("立即重启橙岭 and 确 定") << QStringLiteral("button") << 1;
}

void tst_MainFrame::warningActsOnlyOnItsButton()
{
    QFETCH(QString, way);
    QFETCH(int, quits);
    const QString record = RecordNextShellToNewFile();
    ModalAnswers answers;
    answers.Then([way](QDialog *dialog) {
        if (way == QStringLiteral("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (way == QStringLiteral("close")) {
            dialog->close();
        } else {
            // Index 0 restarts in five minutes, 1 in two hours and 2 at once; the other two are
            // covered by tests of their own.
            dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(2);
            dialog->findChild<QPushButton *>(QStringLiteral("m_pOKButton"))->click();
        }
        return true;
    });
    m_frame->OnShowWarning(QStringLiteral("账号保护"), QStringLiteral("请重新登录。"));
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(m_quits, quits);
    // Dismissing arms no restart, and the immediate choice needs no timer either, so none exists
    // in any row.
    QVERIFY(!m_frame->findChild<QTimer *>(QStringLiteral("restartTimer")));
    // A restart gives up the account for the next shell, while a dismissed warning keeps it.
    QCOMPARE(m_frame->AccountLockHeld().IsHeld(), quits == 0);
    if (quits)
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(record), QByteArray("[]\ntaken\n"), 10000);
}

// An unreachable server is told once; the next failure after a check that
// got the time is told again.
void tst_MainFrame::unreachableServerWarnsOncePerStreak()
{
    ModalAnswers answers;
    // One answer more than the two warnings expected, so a surplus warning is closed and shows up
    // in the count.
    for (int i = 0; i < 3; ++i)
        answers.Then([](QDialog *dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return true;
        });
    // The delay of 500 ms outlasts each attempt of 200 ms, so the frame never gets this time.
    const FakeApiReply stalled = FakeApiReply::Raw("2026-03-11 03:00:00").Delay(500);
    m_fixture.Server().On(kServerTime, stalled);
    m_frame->OnLoginLimitTimeOut();
    QCOMPARE(answers.Seen().size(), 1);
    m_frame->OnLoginLimitTimeOut();
    m_frame->OnLoginLimitTimeOut();
    QCOMPARE(answers.Seen().size(), 1);
    // The server answers again with a time before the limit: no warning is due, but the streak of
    // failures ends, so the next failure is told anew.
    m_fixture.Server().On(kServerTime, FakeApiReply::Raw("2026-03-11 03:00:00"));
    m_frame->OnLoginLimitTimeOut();
    QCOMPARE(answers.Seen().size(), 1);
    m_fixture.Server().On(kServerTime, stalled);
    m_frame->OnLoginLimitTimeOut();
    QCOMPARE(answers.Seen().size(), 2);
    QVERIFY(answers.Seen().last().contains(QStringLiteral("网络连接超时")));
    QCOMPARE(m_quits, 0);
}

// The check's cycle comes from mainframe.ini, so a walk through the demo can shorten it.
void tst_MainFrame::loginCheckCycleIsASetting()
{
    delete m_frame;
    Zentrova::utils::IniSetting ini(MainFrameSettings::GetConfigFilePath());
    ini.SetValue(QStringLiteral("loginlimit"), QStringLiteral("periodms"), QStringLiteral("1500"));
    // Written to disk before the new frame is built, which reads its cycle from the file.
    QVERIFY(ini.Sync());
    m_frame = new MainFrame;
    m_frame->SetQuitAction([this] { ++m_quits; });
    m_frame->Init();
    // Removed before the comparison: if that fails, the function returns at once, and a key left
    // behind would break the default cycle expected by the next test.
    ini.RemoveKey(QStringLiteral("loginlimit"), QStringLiteral("periodms"));
    QVERIFY(ini.Sync());
    QCOMPARE(m_frame->findChild<QTimer *>(QStringLiteral("loginLimitTimer"))->interval(), 1500);
}

void tst_MainFrame::secondChoiceArmsTwoHourRestart()
{
    // Without the setting the cycle is 600000 ms, which is ten minutes.
    QCOMPARE(m_frame->findChild<QTimer *>(QStringLiteral("loginLimitTimer"))->interval(), 600000);
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
        dialog->findChild<QPushButton *>(QStringLiteral("m_pOKButton"))->click();
        return true;
    });
    m_frame->OnShowWarning(QStringLiteral("账号保护"), QStringLiteral("请重新登录。"));
    QTimer *restart = m_frame->findChild<QTimer *>(QStringLiteral("restartTimer"));
    QVERIFY(restart);
    QVERIFY(restart->isActive());
    QCOMPARE(restart->interval(), 7200 * 1000);
    // The restart is only planned, so the frame keeps the account and goes on running until the
    // timer fires.
    QVERIFY(m_frame->AccountLockHeld().IsHeld());
    QCOMPARE(m_quits, 0);
}

void tst_MainFrame::noSecondWarningWhileOneIsOpen()
{
    m_fixture.Server().On(kServerTime, FakeApiReply::Raw("2026-03-12 09:00:00"));
    // Starts at -1, so an answer that never ran can't pass for zero calls.
    int callsWhileOpen = -1;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        const int before = m_fixture.Server().CallsOf(kServerTime).size();
        // Calls the check again from inside the open dialog, as the running timer could. Zero
        // calls to the server show that the check gives up before it asks for the time, not just
        // before it shows a warning.
        m_frame->OnLoginLimitTimeOut();
        callsWhileOpen = m_fixture.Server().CallsOf(kServerTime).size() - before;
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(0);
        dialog->findChild<QPushButton *>(QStringLiteral("m_pOKButton"))->click();
        return true;
    });
    m_frame->OnLoginLimitTimeOut();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(callsWhileOpen, 0);
    // The first choice gives 300 seconds, so the timer is armed for five minutes.
    QCOMPARE(m_frame->findChild<QTimer *>(QStringLiteral("restartTimer"))->interval(), 300 * 1000);
}

void tst_MainFrame::accountLockIsHeldUntilRelaunch_data()
{
    QTest::addColumn<bool>("logout");
    QTest::addColumn<QByteArray>("record");
    // The record's first line holds the arguments the next shell was given and the second tells
    // that it got the account; only a logout passes an argument.
    QTest::newRow("logout") << true << QByteArray("[logout]\ntaken\n");
    QTest::newRow("restart") << false << QByteArray("[]\ntaken\n");
}

// The login window's lock passes to a new frame with no moment free; a
// second shell is refused until the frame lets it go for the next one.
void tst_MainFrame::accountLockIsHeldUntilRelaunch()
{
    QFETCH(bool, logout);
    QFETCH(QByteArray, record);
    // The frame from init holds the account, so it must go before the lock can be taken here.
    delete m_frame;
    AccountLock login;
    QCOMPARE(login.Take(MsgFixture::User), AccountLock::Taken);
    m_frame = new MainFrame;
    m_frame->SetProgramPath(RecorderPath());
    m_frame->SetQuitAction([this] { ++m_quits; });
    // Handed over before Init, and the second lock is tried both before and after Init, so a
    // release and retake in between would have to slip past neither check.
    m_frame->TakeAccountLock(std::move(login));
    AccountLock second;
    QCOMPARE(second.Take(MsgFixture::User), AccountLock::HeldElsewhere);
    m_frame->Init();
    QVERIFY(m_frame->CheckSingleUid(MsgFixture::User));
    // An empty user id is refused, even though this frame holds an account.
    QVERIFY(!m_frame->CheckSingleUid(QString()));
    QCOMPARE(second.Take(MsgFixture::User), AccountLock::HeldElsewhere);

    const QString path = RecordNextShellToNewFile();
    if (logout)
        m_frame->OnLogout();
    else
        m_frame->OnRestart();
    QCOMPARE(m_quits, 1);
    // The recorder can report "taken" only if the frame let the account go before or while the new
    // program was starting.
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(path), record, 10000);
}

void tst_MainFrame::maximisedDragRestoresUnderCursor()
{
    const QRect area = m_frame->screen()->availableGeometry();
    m_frame->MaxNormalChange();
    QCOMPARE(m_frame->geometry(), area);
    QVERIFY(!m_frame->TitleBar()->IsNormalState());

    const QPoint grab(100, 20);
    SendMouse(QEvent::MouseButtonPress, grab, area.topLeft() + grab, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, grab + QPoint(0, 10), area.topLeft() + grab + QPoint(0, 10), Qt::NoButton,
              Qt::LeftButton);
    // The grab at x = 100 fits into the normal width of 1350, so the left edges stay together,
    // while the top goes to 0.
    QCOMPARE(m_frame->geometry(), QRect(area.left(), 0, 1350, 730));
    QVERIFY(m_frame->TitleBar()->IsNormalState());
    // The drag goes on in the normal state.
    SendMouse(QEvent::MouseMove, grab, QPoint(300, 200), Qt::NoButton, Qt::LeftButton);
    // The grip is kept from the restored position: 100 to the right of the frame's left edge and
    // area.top() + 30 below its top. With an area starting at y = 24 the new top is 200 - 54 =
    // 146.
    QCOMPARE(m_frame->geometry().topLeft(), QPoint(300 - 100, 200 - (area.top() + 30)));
    SendMouse(QEvent::MouseButtonRelease, grab, QPoint(300, 200), Qt::LeftButton, Qt::NoButton);

    // Grabbed near the right end, the right edges meet.
    m_frame->MaxNormalChange();
    // On an area 1920 wide starting at 0 this is x = 1870, outside a window 1350 wide at the left
    // edge. The frame must then start at 570, so that its last column is 1919.
    const QPoint right(area.width() - 50, 20);
    SendMouse(QEvent::MouseButtonPress, right, area.topLeft() + right, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, right + QPoint(0, 5), area.topLeft() + right + QPoint(0, 5), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(m_frame->geometry().right(), area.right());
    SendMouse(QEvent::MouseButtonRelease, right, area.topLeft() + right + QPoint(0, 5), Qt::LeftButton,
              Qt::NoButton);
}

void tst_MainFrame::releaseAtTopMaximisesAndDoubleClickToggles()
{
    const QRect normal = m_frame->geometry();
    // Only a release at global y = 0 maximises: one pixel lower, at y = 1, the frame keeps its
    // state.
    SendMouse(QEvent::MouseButtonRelease, QPoint(100, 20), QPoint(400, 1), Qt::LeftButton, Qt::NoButton);
    QVERIFY(m_frame->TitleBar()->IsNormalState());
    SendMouse(QEvent::MouseButtonRelease, QPoint(100, 20), QPoint(400, 0), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!m_frame->TitleBar()->IsNormalState());
    // Going back must give the geometry from before maximising, not merely the normal size.
    m_frame->MaxNormalChange();
    QCOMPARE(m_frame->geometry(), normal);

    // One pixel inside the left, top and right borders, the right one being column 1348 of 0 to
    // 1349. Those belong to resizing, so a double click there must not maximise.
    for (const QPoint &border : {QPoint(1, 20), QPoint(100, 1), QPoint(1348, 20)}) {
        QTest::mouseDClick(m_frame, Qt::LeftButton, Qt::NoModifier, border);
        QVERIFY(m_frame->TitleBar()->IsNormalState());
    }
    QTest::mouseDClick(m_frame, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    QVERIFY(!m_frame->TitleBar()->IsNormalState());
    QTest::mouseDClick(m_frame, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    QVERIFY(m_frame->TitleBar()->IsNormalState());
    QCOMPARE(m_frame->geometry(), normal);
}

void tst_MainFrame::edgesResizeOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::newRow("resize true") << true;
    QTest::newRow("resize false") << false;
}

void tst_MainFrame::edgesResizeOnlyWhenAllowed()
{
    QFETCH(bool, resizable);
    // setProperty returns true only for a property the class declares, so this also guards the
    // name "resize".
    QVERIFY(m_frame->setProperty("resize", resizable));
    m_frame->setGeometry(100, 100, 1350, 730);
    const QRect before = m_frame->geometry();
    // The last column of a frame 1350 wide, far enough from the corners to give the horizontal
    // cursor.
    const QPoint edge(1349, 300);
    // A move without a pressed button only changes the cursor; the press that follows starts the
    // resizing.
    SendMouse(QEvent::MouseMove, edge, before.topLeft() + edge, Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_frame->cursor().shape(), resizable ? Qt::SizeHorCursor : Qt::ArrowCursor);
    SendMouse(QEvent::MouseButtonPress, edge, before.topLeft() + edge, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, edge, before.topLeft() + edge + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    // Dragging by 40 moves the right edge alone, so the width goes from 1350 to 1390 and the
    // position stays.
    QCOMPARE(m_frame->geometry(), resizable ? before.adjusted(0, 0, 40, 0) : before);
    // Local x = 1349 is no longer at the edge once the frame is 1390 wide, so the arrow has to
    // come back in both rows.
    SendMouse(QEvent::MouseButtonRelease, edge, before.topLeft() + edge + QPoint(40, 0), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(m_frame->cursor().shape(), Qt::ArrowCursor);
}

// A balloon over a plug-in's window would cover its controls: it shows while
// the desktop tab is current, or while the window shows no plug-in at all.
void tst_MainFrame::balloonKeepsOffPluginWindows()
{
    auto *reminders = m_frame->findChild<Zentrova::message::MsgReminderView *>();
    QVERIFY(reminders);
    QVERIFY(m_frame->Home()->AddSubWindow(kSampleId, new QWidget, QStringLiteral("商品管理"), false, true, Qt::Widget));
    // Opening a window makes its tab current, which is the state in which the balloon must stay
    // hidden.
    QCOMPARE(m_frame->Home()->TabBar()->currentIndex(), 1);
    QSharedPointer<Zentrova::utils::entity::SystemMsgEntity> msg(new Zentrova::utils::entity::SystemMsgEntity);
    msg->SetCategory(QStringLiteral("qx_official"));
    msg->SetTitle(QStringLiteral("欢迎使用橙岭工作台"));
    // The message arrives while the plug-in is in front: the balloon is created but held back, and
    // appears only when the tab changes.
    emit MsgManager::Instance()->SignalBalloonSystemMsg(msg);
    Zentrova::message::MsgBalloonWidget *balloon = reminders->Balloon();
    QVERIFY(balloon);
    QVERIFY(!balloon->isVisible());

    m_frame->Home()->TabBar()->setCurrentIndex(0);
    QVERIFY(balloon->isVisible());
    m_frame->Home()->TabBar()->setCurrentIndex(1);
    QVERIFY(!balloon->isVisible());
    // Minimised or hidden, the frame shows no plug-in, so the balloon appears although the
    // plug-in's tab is still current.
    m_frame->setWindowState(Qt::WindowMinimized);
    QVERIFY(balloon->isVisible());
    m_frame->showNormal();
    QVERIFY(!balloon->isVisible());
    m_frame->hide();
    QVERIFY(balloon->isVisible());
    m_frame->showNormal();
    QVERIFY(!balloon->isVisible());
}

void tst_MainFrame::closeAsksThenHidesToTray()
{
    // Differs from init's value, so the dialog must take its first choice from the stored setting.
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    QStringList shownChoice;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *quit = dialog->findChild<QRadioButton *>(QStringLiteral("m_QuitRadioBtn"));
        auto *tray = dialog->findChild<QRadioButton *>(QStringLiteral("m_MiniToTrayRadioBtn"));
        auto *noMore = dialog->findChild<QCheckBox *>(QStringLiteral("m_NoClue"));
        // Read before the choices are changed below, so it tells what the user is offered.
        shownChoice << (quit->isChecked() ? "quit" : "tray") << (noMore->isChecked() ? "no more" : "ask");
        tray->setChecked(true);
        noMore->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn"))->click();
        return true;
    });
    // close() returns false because the frame refuses the event and only hides itself.
    QVERIFY(!m_frame->close());
    QCOMPARE(shownChoice, QStringList({"quit", "ask"}));
    QVERIFY(m_frame->isHidden());
    // Ticking the box stores that closing no longer asks, and the tray choice is stored as not
    // quitting.
    QVERIFY(!CUserConfig::Instance().GetMainPanelCloseOption());
    QVERIFY(!CUserConfig::Instance().GetQuitOption());
    QVERIFY(TrayIconManager::Instance()->IsVisible());

    m_frame->OnShowMainInterface();
    QVERIFY(m_frame->isVisible());
    // The second close follows the stored choice: it hides the frame again, and the number of
    // dialogs seen stays at one.
    QVERIFY(!m_frame->close());
    QVERIFY(m_frame->isHidden());
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(m_quits, 0);
}

void tst_MainFrame::quitAsksOpenPluginWindowsFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("refuse");
    // Seven ways out, each with a plug-in that agrees and one that refuses, give 14 rows.
    for (const char *way : {"tray", "menu", "window", "tray logout", "menu logout", "restart", "timed restart"}) {
        QTest::newRow(way) << QString(way) << false;
        QTest::newRow((QByteArray(way) + ", refused").constData()) << QString(way) << true;
    }
}

// The tray's and the menu's 退出 and 注销, a restart and the window's own
// close ask the plug-in first; a plug-in that keeps its window keeps the
// program running, logged in, too.
void tst_MainFrame::quitAsksOpenPluginWindowsFirst()
{
    QFETCH(QString, way);
    QFETCH(bool, refuse);
    const QString record = RecordNextShellToNewFile();
    int asked = 0;
    const QString name = QStringLiteral("closing");
    QVERIFY(m_frame->Home()->AddSubWindow(kSampleId, new ClosingContent(refuse, asked), name, false, true, Qt::Widget));
    auto *center = m_frame->TitleBar()->findChild<QPushButton *>(QStringLiteral("CenterBtn"));
    // Used by the tray and menu rows only; the restart and window rows don't look at it.
    const QString action = way.endsWith("logout") ? QStringLiteral("注销") : QStringLiteral("退出");
    if (way.startsWith("tray"))
        ActionOf(m_frame->TrayMenu(), action)->trigger();
    else if (way.startsWith("menu"))
        ActionOf(center->menu(), action)->trigger();
    else if (way.endsWith("restart"))
        RestartFromWarning(way == "timed restart");
    else
        m_frame->Home()->FindWindow(name)->close();
    // Polled because the timed restart asks only when its timer fires in the event loop.
    QTRY_COMPARE(asked, 1);
    QCOMPARE(m_frame->Home()->HasPluginWindow(name), refuse);
    // Reads as (window or refused) ? 0 : 1. Closing the plug-in's own window never quits the
    // program, and a refusal stops every other way.
    QCOMPARE(m_quits, way == "window" || refuse ? 0 : 1);
    const bool relaunches = way.endsWith("logout") || way.endsWith("restart");
    // Only a logout or restart that goes through lets the account go early; after a plain quit the
    // frame holds it until it is deleted.
    QCOMPARE(m_frame->AccountLockHeld().IsHeld(), refuse || !relaunches);
    // The next shell takes the account on its own time: until it has, the
    // account looks free to the cleanup, and then held again for a moment.
    if (relaunches && !refuse)
        QTRY_VERIFY_WITH_TIMEOUT(ReadAll(record).endsWith("\ntaken\n"), 30000);
}

// The warning's choice to restart at once, or in two hours on a timer that
// runs out at once here.
void tst_MainFrame::RestartFromWarning(bool timed)
{
    // Leaves the frame either restarting already or with a timer about to fire. The timed case
    // needs the caller to run the event loop afterwards.
    ModalAnswers answers;
    answers.Then([timed](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(timed ? 1 : 2);
        dialog->findChild<QPushButton *>(QStringLiteral("m_pOKButton"))->click();
        return true;
    });
    m_frame->OnShowWarning(QStringLiteral("账号保护"), QStringLiteral("请重新登录。"));
    QCOMPARE(answers.Pending(), 0);
    // Restarts the armed timer with an interval of 0 in place of two hours, so it fires on the
    // next pass of the event loop.
    if (timed)
        m_frame->findChild<QTimer *>(QStringLiteral("restartTimer"))->start(0);
}

void tst_MainFrame::storedQuitHidesTrayIcon()
{
    QVERIFY(CUserConfig::Instance().SetMainPanelCloseOption(false));
    QVERIFY(CUserConfig::Instance().SetQuitOption(true));
    QVERIFY(TrayIconManager::Instance()->IsVisible());
    // Has no answers prepared; it is here to show that no dialog came up.
    ModalAnswers answers;
    // Unlike hiding to the tray, quitting accepts the close event, so close() returns true.
    QVERIFY(m_frame->close());
    QVERIFY(!TrayIconManager::Instance()->IsVisible());
    QVERIFY(answers.Seen().isEmpty());
    QCOMPARE(m_quits, 1);
    // Every way out counts one use of the exit.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.Server().CallsOf(kStatisticsMethod).isEmpty(), 5000);
    // Takes the first entry of the last report. An empty list gives an empty map, so a missing
    // entry fails the comparisons below and does not crash.
    const QVariantMap item = m_fixture.Server()
                                 .CallsOf(kStatisticsMethod)
                                 .last()
                                 .ParamJsonObject()
                                 .value(QStringLiteral("logStatistics"))
                                 .toList()
                                 .value(0)
                                 .toMap();
    QCOMPARE(item.value(QStringLiteral("categoryId")).toInt(), 1);
    QCOMPARE(item.value(QStringLiteral("operationId")).toInt(), 100001);
    QCOMPARE(item.value(QStringLiteral("times")).toInt(), 1);
}

// Runs last: the tray host goes.
void tst_MainFrame::withoutTrayCloseQuitsAndStoresNothing()
{
    m_trayer.terminate();
    QVERIFY(m_trayer.waitForFinished(5000));
    // The icon's disappearance is noticed only after the host's end, so the close must wait for
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(!TrayIconManager::Instance()->IsVisible(), 10000);
    ModalAnswers answers;
    // Init's settings ask for a dialog here, but without a tray there is nothing to choose: the
    // frame quits at once and both options keep their stored values.
    QVERIFY(m_frame->close());
    QVERIFY(answers.Seen().isEmpty());
    QVERIFY(CUserConfig::Instance().GetMainPanelCloseOption());
    QVERIFY(!CUserConfig::Instance().GetQuitOption());
    QCOMPARE(m_quits, 1);
}

// Closed maximised, the window still opens in its normal size at the next
// start, shown as the entry shows it; quitting keeps no window state.
void tst_MainFrame::nextStartOpensInTheNormalSize()
{
    m_frame->MaxNormalChange();
    QVERIFY(!m_frame->TitleBar()->IsNormalState());
    // The quit action is replaced, so the frame still exists afterwards and its settings can be
    // read.
    m_frame->OnQuit();
    QCOMPARE(m_quits, 1);
    // Getting the fallback "none" back shows that nothing is stored under this key.
    QCOMPARE(CUserConfig::Instance().GetStrItem(QStringLiteral("MainPanelOption"), QStringLiteral("MainPanelMaximized"),
                                                QStringLiteral("none")),
             QStringLiteral("none"));
    delete m_frame;
    m_frame = NewFrame();
    m_frame->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    QVERIFY(m_frame->TitleBar()->IsNormalState());
    // The normal size is also the smallest size the frame allows.
    QCOMPARE(m_frame->size(), m_frame->minimumSize());
    QVERIFY(m_frame->geometry() != m_frame->screen()->availableGeometry());
}

int main(int argc, char **argv)
{
    // Made before the test object and the widgets it creates, which need a running application,
    // and destroyed after it.
    QXZekApplication app(argc, argv);
    tst_MainFrame test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainFrame.moc"
