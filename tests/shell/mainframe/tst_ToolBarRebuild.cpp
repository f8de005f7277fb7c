/*
 * Checks the decisions of ToolBarRebuild, which answers the end of a catalogue load with a Plan:
 * retry silently, show a refresh button, or show the full set of buttons. init() gives each case a
 * fresh plug-in manager and a catalogue of three categories, one of them hidden. A case runs the
 * manager's chain through the fixture or makes up a result, passes it to OnCatalogueFinished() and
 * inspects the Plan. No tool bar is built; silent retries are seen through initFinished and the
 * number of category requests.
 */
#include "../plugin/PluginManagerFixture.h"

#include "common/core/plugin/PluginDir.h"
#include "common/utils/HubnestHelp.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/mainframe/ImagesDirPath.h"
#include "shell/mainframe/ToolBarRebuild.h"
#include "shell/plugin/PluginManager.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::mainframe::ToolBarRebuild;
using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;

class tst_ToolBarRebuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void twoSilentRetriesThenRefreshAndLaterFailuresAtOnce();
    void buttonsFollowVisibleCategoriesAndSubAccount_data();
    void buttonsFollowVisibleCategoriesAndSubAccount();
    void refusedCategoryIconIsToldOnItsButton();

private:
    void SeedCatalogue();
    // Counts the requests recorded so far, so cases compare it with a value taken just before the
    // step they check.
    int CategoryCalls() { return m_fixture.Server().CallsOf(FakePluginService::CategoryMethod).size(); }
    ToolBarRebuild::Plan FailOnce(ToolBarRebuild &rebuild, QString &error);

    PluginManagerFixture m_fixture;
    // Replaced by init() for each case and destroyed through DestroyInstance(), so it must not be
    // deleted here.
    PluginManager *m_manager = nullptr;
};

void tst_ToolBarRebuild::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_ToolBarRebuild::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
    SeedCatalogue();
}

void tst_ToolBarRebuild::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

// Maps each category to the plug-ins subscribed in it. Category 3 has a subscription too, so being
// hidden is what keeps its button away.
void tst_ToolBarRebuild::SeedCatalogue()
{
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(2, QStringLiteral("商品管理"));
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.Service().SetSubscriptions({{1, {5}}, {2, {6}}, {3, {7}}});
    m_fixture.Service().SetHidden({QStringLiteral("3")});
}

// A failed chain as the home page sees it, answered by the rebuild.
ToolBarRebuild::Plan tst_ToolBarRebuild::FailOnce(ToolBarRebuild &rebuild, QString &error)
{
    bool result = true;
    if (!m_fixture.RunChain(&result, &error) || result)
        return ToolBarRebuild::Plan();
    // Reached when the chain ran to its end and failed. In other cases the rebuild is not told, no
    // failure is counted and the caller gets a default Plan.
    return rebuild.OnCatalogueFinished(false, error);
}

// Failures are counted over the life of one ToolBarRebuild. With two silent retries, failures 1
// and 2 start another load, failure 3 shows the refresh button, and failure 4 does so at once
// although a load succeeded in between.
void tst_ToolBarRebuild::twoSilentRetriesThenRefreshAndLaterFailuresAtOnce()
{
    m_fixture.Server().On(FakePluginService::CategoryMethod, FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    ToolBarRebuild rebuild;
    QSignalSpy finished(m_manager, &PluginManager::initFinished);

    for (int failure = 1; failure <= ToolBarRebuild::SilentRetries; ++failure) {
        const int calls = CategoryCalls();
        // The rebuild starts the next load itself. Its result is not connected to the rebuild
        // here, so each failure is handed over by the loop.
        const ToolBarRebuild::Plan plan = rebuild.OnCatalogueFinished(false, QStringLiteral("服务繁忙"));
        QCOMPARE(plan.outcome, ToolBarRebuild::RetrySilently);
        QVERIFY(plan.buttons.isEmpty());
        QVERIFY(plan.tipText.isEmpty());
        QVERIFY(finished.wait(10000));
        // The retry fails as well, because the server still answers the category request with the
        // error.
        QVERIFY(!finished.last().at(0).toBool());
        // One silent retry means exactly one more category request.
        QCOMPARE(CategoryCalls(), calls + 1);
    }

    QString error;
    // The third failure comes from a real chain, so its error text can be compared with the tip.
    ToolBarRebuild::Plan plan = FailOnce(rebuild, error);
    QCOMPARE(plan.outcome, ToolBarRebuild::ShowRefresh);
    QCOMPARE(plan.buttons.size(), 1);
    QCOMPARE(plan.buttons.first().kind, ToolBarRebuild::Button::Refresh);
    QCOMPARE(plan.buttons.first().text, QStringLiteral("刷新"));
    QVERIFY(plan.buttons.first().imageFile.isEmpty());
    QVERIFY(!error.isEmpty());
    QCOMPARE(plan.tipText, error);

    // The service answers again from here on, with the catalogue put back so that the chain can
    // succeed.
    m_fixture.ResetService();
    SeedCatalogue();
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);
    QCOMPARE(rebuild.OnCatalogueFinished(true, QString()).outcome, ToolBarRebuild::ShowButtons);

    const int calls = CategoryCalls();
    // An empty error text gives an empty tip and still shows the refresh button.
    plan = rebuild.OnCatalogueFinished(false, QString());
    QCOMPARE(plan.outcome, ToolBarRebuild::ShowRefresh);
    QVERIFY(plan.tipText.isEmpty());
    // Two silent retries, the failure that showed the refresh button and this one make 4; the
    // success did not reset the count.
    QCOMPARE(rebuild.FailureCount(), 4);
    // No request was added, so this failure started no retry.
    QCOMPARE(CategoryCalls(), calls);
}

void tst_ToolBarRebuild::buttonsFollowVisibleCategoriesAndSubAccount_data()
{
    QTest::addColumn<bool>("subAccount");
    QTest::newRow("main account") << false;
    QTest::newRow("sub-account") << true;
}

void tst_ToolBarRebuild::buttonsFollowVisibleCategoriesAndSubAccount()
{
    QFETCH(bool, subAccount);
    // The user object is shared by the whole process, so the flag outlives this case unless it is
    // put back.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(subAccount);
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);

    const ToolBarRebuild::Plan plan = ToolBarRebuild().OnCatalogueFinished(true, QString());
    // Put back before the comparisons, because a failed QCOMPARE leaves the function at once.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetSubAccount(false);

    QCOMPARE(plan.outcome, ToolBarRebuild::ShowButtons);
    QStringList texts;
    for (const ToolBarRebuild::Button &button : plan.buttons)
        texts << button.text;
    // The plug-in centre comes first, then the visible categories in order. 营销工具 is hidden and has
    // no button; a sub-account gets 权限管理 at the end.
    QStringList expected = {QStringLiteral("插件中心"), QStringLiteral("交易管理"), QStringLiteral("商品管理")};
    if (subAccount)
        expected << QStringLiteral("权限管理");
    QCOMPARE(texts, expected);

    // The fixed buttons take their pictures from the program's image folder, the category buttons
    // from the Category plug-in folder, each under the button's text.
    const QString images = Zentrova::mainframe::GetImagesDirPath();
    const QString categories = Zentrova::core::plugin::GetPluginDir(QStringLiteral("Category")) + QDir::separator();
    QCOMPARE(plan.buttons.at(0).kind, ToolBarRebuild::Button::Centre);
    QCOMPARE(plan.buttons.at(0).imageFile, images + QStringLiteral("插件中心.png"));
    QCOMPARE(plan.buttons.at(2).kind, ToolBarRebuild::Button::Category);
    QCOMPARE(plan.buttons.at(2).imageFile, categories + QStringLiteral("商品管理.png"));
    if (subAccount) {
        QCOMPARE(plan.buttons.last().kind, ToolBarRebuild::Button::PolicyManagement);
        QCOMPARE(plan.buttons.last().imageFile, images + QStringLiteral("权限管理.png"));
    }
}

void tst_ToolBarRebuild::refusedCategoryIconIsToldOnItsButton()
{
    using Zentrova::picture::PictureGate;
    // Serves markup under a .png name for category 2, which is 商品管理, so that the picture check
    // refuses it.
    m_fixture.Server().Http().Route("GET", QStringLiteral("/plugin/category/2.png"),
                                    Zentrova::test::FakeHttpResponse::Text("<svg/>"));
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);
    QMap<QString, QString> refusals;
    // The refused picture does not cost the category its button; the reason travels with the
    // button in imageRefusal.
    for (const ToolBarRebuild::Button &button : ToolBarRebuild().OnCatalogueFinished(true, QString()).buttons)
        refusals.insert(button.text, button.imageRefusal);
    QCOMPARE(refusals.value(QStringLiteral("商品管理")), PictureGate::ReasonText(PictureGate::WrongFormat));
    // Checked first, because value() gives an empty string for an absent button too and the next
    // line would pass without it.
    QVERIFY(refusals.contains(QStringLiteral("交易管理")));
    QVERIFY(refusals.value(QStringLiteral("交易管理")).isEmpty());
}

// The plan holds only data about buttons, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_ToolBarRebuild)
#include "tst_ToolBarRebuild.moc"
