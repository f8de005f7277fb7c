/*
 * Checks how a click on a plugin category or a plugin turns into a window, a consent page, an
 * error text or log records. Before each test, init rebuilds the same catalogue on a fake service
 * and loads it through the manager. PluginLauncher then acts on a RecordingView, which notes the
 * requested actions as strings, while the records it sends are read back from the fake server.
 * Those records arrive asynchronously, so the helpers StatisticsSent and OperationsSent wait for
 * them before comparing.
 */
#include "../plugin/PluginManagerFixture.h"

#include "shell/mainframe/PluginLaunchView.h"
#include "shell/mainframe/PluginLauncher.h"
#include "shell/plugin/PluginManager.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::mainframe::PluginLauncher;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;

namespace {

const QByteArray kOperateMethod = "zentrova.log.operate";
const QByteArray kStatisticsMethod = "zentrova.log.statistics";

} // namespace

// The home page's part, written down instead of done.
class RecordingView : public Zentrova::mainframe::PluginLaunchView
{
public:
    // Windows are looked up by plugin name, whereas the opening calls take the id.
    bool HasPluginWindow(const QString &name) const override { return openWindows.contains(name); }
    void ActivateWindow(const QString &name) override { calls << QStringLiteral("activate ") + name; }
    void OpenAuthPage(int nPluginId) override { calls << QStringLiteral("auth %1").arg(nPluginId); }
    // Refuses plugins that are not web plugins and notes nothing then, so a refused attempt leaves
    // no trace in calls and a native launch shows up as its native entry alone.
    bool OpenWebPlugin(int nPluginId) override
    {
        if (!PluginLauncher::IsWebPlugin(nPluginId))
            return false;
        calls << QStringLiteral("web %1").arg(nPluginId);
        return true;
    }
    void OpenNativePlugin(int nPluginId) override { calls << QStringLiteral("native %1").arg(nPluginId); }

    QStringList openWindows;
    QStringList calls;
};

class tst_PluginLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tradeManagementNeedsThePrivilege_data();
    void tradeManagementNeedsThePrivilege();
    void singleChoiceWithoutSubscriptionDoesNothing();
    void singleChoiceLaunchesItsOnlyPlugin();
    void launchFollowsWindowAndAuthorisation_data();
    void launchFollowsWindowAndAuthorisation();
    void authorisationSendsItsRecords();
    void refusedAuthorisationSendsNothing();
    void webLoadSendsItsRecords_data();
    void webLoadSendsItsRecords();

private:
    QStringList StatisticsSent(int count);
    QStringList OperationsSent(int count);

    PluginManagerFixture m_fixture;
    // Renewed by init for each test, so a pointer kept from an earlier test must not be used.
    PluginManager *m_manager = nullptr;
    RecordingView m_view;
};

void tst_PluginLauncher::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

// Runs before every test function and every data row, so changes to the service, the view or the
// replies do not carry over.
void tst_PluginLauncher::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
    m_view = RecordingView();
    m_fixture.Server().On(kOperateMethod, FakeApiReply::Json("{}"));
    m_fixture.Server().On(kStatisticsMethod, FakeApiReply::Json("{}"));
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    // This category has no entry in the subscriptions below, which is the starting point of both
    // single-choice tests.
    m_fixture.AddCategory(4, QStringLiteral("订单打印"), 1);
    m_fixture.AddWebPlugin(12, 3, QStringLiteral("店铺装修"));
    FakePluginService::Plugin native;
    native.id = 15;
    native.categoryId = 3;
    native.name = QStringLiteral("批量改价");
    native.devType = 0;
    m_fixture.Service().AddPlugin(native);
    // Maps a category id to the plugins subscribed in it: 12 is offered in categories 1 and 3, 15
    // only in 3. It has to be set before RunChain, which loads the catalogue.
    m_fixture.Service().SetSubscriptions({{1, {12}}, {3, {12, 15}}});
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);
}

// Runs once after the last test, while m_fixture still exists, because the members go only with
// the test object.
void tst_PluginLauncher::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

// "operationId" of each statistics record, in order.
QStringList tst_PluginLauncher::StatisticsSent(int count)
{
    // Waits for at least count records but then returns all that have arrived, so a surplus record
    // makes the comparison fail as well. After five seconds without enough of them the list is
    // empty.
    if (!QTest::qWaitFor([&] { return m_fixture.Server().CallsOf(kStatisticsMethod).size() >= count; }, 5000))
        return {};
    const QList<FakeApiCall> calls = m_fixture.Server().CallsOf(kStatisticsMethod);
    QStringList ids;
    for (const FakeApiCall &call : calls) {
        const QVariantMap item = call.ParamJsonObject().value(QStringLiteral("logStatistics")).toList().value(0).toMap();
        // Gives category, operation and times, for example 1,201012,1. The last three digits of
        // the operation id are the plugin id and the digits before them tell the event: 201
        // authorised, 202 loaded, 203 load failed.
        ids << QStringLiteral("%1,%2,%3").arg(item.value(QStringLiteral("categoryId")).toInt())
                   .arg(item.value(QStringLiteral("operationId")).toInt()).arg(item.value(QStringLiteral("times")).toInt());
    }
    return ids;
}

// The three codes of each operation-log record, in order.
QStringList tst_PluginLauncher::OperationsSent(int count)
{
    if (!QTest::qWaitFor([&] { return m_fixture.Server().CallsOf(kOperateMethod).size() >= count; }, 5000))
        return {};
    const QList<FakeApiCall> calls = m_fixture.Server().CallsOf(kOperateMethod);
    QStringList codes;
    for (const FakeApiCall &call : calls) {
        // The record is one tab-separated text. Field 0 is skipped and fields 1 to 3 are kept, so
        // 12,-2,3 starts with the plugin id, followed by the result code.
        const QStringList fields =
            call.ParamJsonObject().value(QStringLiteral("logOperate")).toString().split(QLatin1Char('\t'));
        codes << fields.mid(1, 3).join(QLatin1Char(','));
    }
    return codes;
}

// The service answers with a JSON string, hence the inner quotes. The failing row keeps the answer
// "true", so its refusal can come only from the failed request.
void tst_PluginLauncher::tradeManagementNeedsThePrivilege_data()
{
    QTest::addColumn<bool>("requestFails");
    QTest::addColumn<QByteArray>("privilege");
    QTest::addColumn<bool>("granted");
    QTest::newRow("granted") << false << QByteArray("\"true\"") << true;
    QTest::newRow("refused") << false << QByteArray("\"false\"") << false;
    QTest::newRow("request fails") << true << QByteArray("\"true\"") << false;
}

void tst_PluginLauncher::tradeManagementNeedsThePrivilege()
{
    QFETCH(bool, requestFails);
    QFETCH(QByteArray, privilege);
    QFETCH(bool, granted);
    m_fixture.Service().SetTradePrivilege(privilege);
    if (requestFails)
        m_fixture.Server().On(FakePluginService::TradePrivilegeMethod,
                              FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    PluginLauncher launcher(m_view);

    const PluginLauncher::ClickDecision decision = launcher.ClickCategory(QStringLiteral("交易管理"));

    // Each click asks the service exactly once, whatever the answer.
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::TradePrivilegeMethod).size(), 1);
    if (granted) {
        // One subscribed plugin is still offered as a choice here and not launched, unlike in the
        // single-choice category; the view must stay untouched.
        QCOMPARE(decision.action, PluginLauncher::ShowChoices);
        QCOMPARE(decision.plugins.size(), 1);
        QCOMPARE(decision.plugins.first()->id, 12);
        QVERIFY(decision.errorText.isEmpty());
    } else {
        QCOMPARE(decision.action, PluginLauncher::NoTradePrivilege);
        QCOMPARE(decision.errorText, QStringLiteral("您没有交易管理权限！<br>需要主账号在商家后台中设置。"));
        QVERIFY(decision.plugins.isEmpty());
    }
    QVERIFY(m_view.calls.isEmpty());
}

void tst_PluginLauncher::singleChoiceWithoutSubscriptionDoesNothing()
{
    PluginLauncher launcher(m_view);
    // The second click has to give the same quiet result as the first, with no error text and no
    // privilege request.
    for (int click = 0; click < 2; ++click) {
        const PluginLauncher::ClickDecision decision = launcher.ClickCategory(QStringLiteral("订单打印"));
        QCOMPARE(decision.action, PluginLauncher::NothingToOpen);
        QVERIFY(decision.errorText.isEmpty());
    }
    QVERIFY(m_view.calls.isEmpty());
    QVERIFY(m_fixture.Server().CallsOf(FakePluginService::TradePrivilegeMethod).isEmpty());
}

void tst_PluginLauncher::singleChoiceLaunchesItsOnlyPlugin()
{
    // The chain has to run again, because the one in init loaded the catalogue while category 4
    // had no subscription.
    m_fixture.Service().SetSubscriptions({{4, {12}}});
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    // Without this the launch would end at the consent page, as in the "needs consent" row below.
    m_fixture.Service().Authorise(12, QStringLiteral("tok-12"));
    PluginLauncher launcher(m_view);

    const PluginLauncher::ClickDecision decision = launcher.ClickCategory(QStringLiteral("订单打印"));

    QCOMPARE(decision.action, PluginLauncher::LaunchedFirst);
    QVERIFY(decision.errorText.isEmpty());
    QCOMPARE(m_view.calls, QStringList{QStringLiteral("web 12")});
}

// The rows follow the order of the checks: catalogue, open window, authorisation, kind of plugin.
// The "already open" plugin is not authorised, yet it is only activated, so the window check has
// to come before the authorisation check.
void tst_PluginLauncher::launchFollowsWindowAndAuthorisation_data()
{
    QTest::addColumn<int>("pluginId");
    QTest::addColumn<QString>("openWindow");
    QTest::addColumn<QString>("authorisation");
    QTest::addColumn<int>("launch");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("unknown id") << 99 << QString() << QString() << int(PluginLauncher::UnknownPlugin) << QStringList()
                                << QStringLiteral("Plugin 99 is not in the catalogue");
    QTest::newRow("already open") << 12 << QStringLiteral("店铺装修") << QString() << int(PluginLauncher::WindowActivated)
                                  << QStringList{QStringLiteral("activate 店铺装修")}
                                  << QStringLiteral("Plugin 店铺装修 is already exist, active it.");
    // The test acts only on "token" and "error"; "none" leaves the service without an
    // authorisation for the plugin.
    QTest::newRow("needs consent") << 12 << QString() << QStringLiteral("none") << int(PluginLauncher::AuthPageShown)
                                   << QStringList{QStringLiteral("auth 12")}
                                   << QStringLiteral("Show Auth Page for Plugin 店铺装修");
    // Another plugin's window is open here, which must not count as this plugin's own.
    QTest::newRow("web") << 12 << QStringLiteral("其他插件") << QStringLiteral("token") << int(PluginLauncher::WebOpened)
                         << QStringList{QStringLiteral("web 12")} << QStringLiteral("Open Plugin 店铺装修");
    QTest::newRow("native") << 15 << QString() << QStringLiteral("token") << int(PluginLauncher::NativeOpened)
                            << QStringList{QStringLiteral("native 15")} << QStringLiteral("Open Plugin 批量改价");
    QTest::newRow("check fails") << 12 << QString() << QStringLiteral("error") << int(PluginLauncher::NotOpened)
                                 << QStringList() << QStringLiteral("Open Plugin 店铺装修");
}

void tst_PluginLauncher::launchFollowsWindowAndAuthorisation()
{
    QFETCH(int, pluginId);
    QFETCH(QString, openWindow);
    QFETCH(QString, authorisation);
    QFETCH(int, launch);
    QFETCH(QStringList, calls);
    QFETCH(QString, logLine);
    // Plugin 99 is deliberately not in the catalogue, so no information can be required for it.
    if (pluginId != 99)
        QVERIFY(m_manager->GetPluginInfo(pluginId));
    if (!openWindow.isEmpty())
        m_view.openWindows << openWindow;
    if (authorisation == QLatin1String("token"))
        m_fixture.Service().Authorise(pluginId, QStringLiteral("tok-%1").arg(pluginId));
    if (authorisation == QLatin1String("error"))
        m_fixture.Server().On(FakePluginService::AuthCheckMethod, FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    Zentrova::test::LogCapture log;
    PluginLauncher launcher(m_view);
    QString error;

    QCOMPARE(int(launcher.LaunchPlugin(pluginId, error)), launch);

    QCOMPARE(m_view.calls, calls);
    QVERIFY2(QString::fromUtf8(log.Text()).contains(logLine), log.Text().constData());
    // The error text is filled exactly when the launch ends as NotOpened. An unknown plugin is
    // only logged and leaves it empty.
    QCOMPARE(error.isEmpty(), launch != PluginLauncher::NotOpened);
}

void tst_PluginLauncher::authorisationSendsItsRecords()
{
    QVERIFY(m_manager->GetPluginInfo(12));
    Zentrova::test::LogCapture log;
    // No error text means success. The result is one record of each kind, and neither needs a
    // view, since AuthFinished is static.
    QVERIFY(PluginLauncher::AuthFinished(12, QString()));
    QVERIFY(log.Text().contains("Plugin 店铺装修 auth success."));
    QCOMPARE(OperationsSent(1), QStringList{QStringLiteral("12,2,3")});
    QCOMPARE(StatisticsSent(1), QStringList{QStringLiteral("1,201012,1")});
}

void tst_PluginLauncher::refusedAuthorisationSendsNothing()
{
    QVERIFY(m_manager->GetPluginInfo(12));
    Zentrova::test::LogCapture log;
    QVERIFY(!PluginLauncher::AuthFinished(12, QStringLiteral("授权失败")));
    QVERIFY(log.Text().contains("Plugin 店铺装修 auth failed: 授权失败"));
    // Absence can only be shown by waiting: a passing run spends the full 300 ms here, and the
    // operation log is checked after that.
    QVERIFY(!QTest::qWaitFor([&] { return !m_fixture.Server().CallsOf(kStatisticsMethod).isEmpty(); }, 300));
    QVERIFY(m_fixture.Server().CallsOf(kOperateMethod).isEmpty());
}

// Only result 1 counts as loaded. Each negative code gives the same 203 statistics event, while
// the operation record keeps the exact code. A plugin outside the catalogue still gets its
// statistics record but no operation record.
void tst_PluginLauncher::webLoadSendsItsRecords_data()
{
    QTest::addColumn<int>("pluginId");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("statistics");
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("loaded") << 12 << 1 << QStringLiteral("1,202012,1") << QStringList{QStringLiteral("12,1,3")};
    QTest::newRow("host missing") << 12 << -2 << QStringLiteral("1,203012,1") << QStringList{QStringLiteral("12,-2,3")};
    QTest::newRow("host crashed") << 12 << -4 << QStringLiteral("1,203012,1") << QStringList{QStringLiteral("12,-4,3")};
    QTest::newRow("not in catalogue") << 99 << -1 << QStringLiteral("1,203099,1") << QStringList();
}

void tst_PluginLauncher::webLoadSendsItsRecords()
{
    QFETCH(int, pluginId);
    QFETCH(int, result);
    QFETCH(QString, statistics);
    QFETCH(QStringList, operations);
    if (pluginId != 99)
        QVERIFY(m_manager->GetPluginInfo(pluginId));
    // Drops the calls made while preparing, so that only the records of RecordWebLoad are
    // compared.
    m_fixture.Server().ClearCalls();

    PluginLauncher::RecordWebLoad(pluginId, result);

    QCOMPARE(StatisticsSent(1), QStringList{statistics});
    // With no operation expected the count is 0 and this does not wait; it compares what has
    // arrived by the time the statistics record is in.
    QCOMPARE(OperationsSent(operations.size()), operations);
}

QTEST_GUILESS_MAIN(tst_PluginLauncher)
#include "tst_PluginLauncher.moc"
