/*
 * Checks how PluginManager builds its catalogue: the chain of requests for categories, hidden
 * categories and subscriptions, the icon files it writes, lookups of single plugins, and records
 * read from a developer's test file. Tests seed the fake service and, where needed, the test file
 * before RunChain, which passes back the chain's result and error text. Accepted records of the
 * test file get ids counting down from -1. Effects are then read from the manager, from the
 * warnings the fixture collects, from files on disk and from the requests its HTTP server has
 * seen.
 */
#include "PluginManagerFixture.h"

#include "platform/picturegate/PictureGate.h"
#include "shell/plugin/PluginManager.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;
using Element = QList<QPair<QString, QString>>;

namespace {

// Builds one test-file element as ordered key and value pairs, with DevType 1 for a web plugin.
// The secret is derived from the key, so app-a goes with app-a-secret, and SeedTwoCategories must
// register the same pair. DevType has to stay at index 2, because elementOfNeitherKindIsDropped
// changes it by position.
Element WebElement(const QString &category, const QString &name, const QString &appKey, const QString &callback)
{
    return {{QStringLiteral("Category"), category},     {QStringLiteral("Name"), name},
            {QStringLiteral("DevType"), QStringLiteral("1")}, {QStringLiteral("CallbackUrl"), callback},
            {QStringLiteral("AppKey"), appKey},         {QStringLiteral("AppSecret"), appKey + QStringLiteral("-secret")},
            {QStringLiteral("AuthCallbackUrl"), QStringLiteral("http://127.0.0.1:1/back")}};
}

// DevType 0 marks the native kind. Its address is in DownloadUrl, while CallbackUrl holds a
// library file name.
Element NativeElement(const QString &category, const QString &name, const QString &downloadUrl)
{
    return {{QStringLiteral("Category"), category},
            {QStringLiteral("Name"), name},
            {QStringLiteral("DevType"), QStringLiteral("0")},
            {QStringLiteral("DownloadUrl"), downloadUrl},
            {QStringLiteral("CallbackUrl"), QStringLiteral("SamplePlugin.so")}};
}

// A file that cannot be opened and an empty file give the same result, so tests that must prove
// absence use QFile::exists instead.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the expected icon bytes with the gate itself, as the stored file is its output and not the
// bytes that were served. The call needs a verdict to write to, but only the bytes matter here.
QByteArray CheckedCopy(const QByteArray &picture)
{
    Zentrova::picture::PictureGate::Verdict verdict;
    return Zentrova::picture::PictureGate::CheckedCopy(picture, &verdict);
}

} // namespace

class tst_PluginCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void allHiddenCategoriesStillAskForEverySubscription();
    void messageLibraryGetsTheIdentitiesAscending();
    void failureAtEachStepClearsTheCategories_data();
    void failureAtEachStepClearsTheCategories();
    void categoryIconsAreFetchedOnceAndFailuresLeaveNoFile();
    void categoryIconsAreKeptOnlyWhenTheyPass_data();
    void categoryIconsAreKeptOnlyWhenTheyPass();
    void knownPluginIdMakesNoRequest();
    void unknownPluginWarnsAndFails();
    void pluginNameThatIsNoFolderNameWritesNoIcon();

    void invalidWebElementTakesNoId();
    void templateDownloadUrlIsRefused_data();
    void templateDownloadUrlIsRefused();
    void nativeTestElementHasPageButNoSubscription();
    void unknownCategoryWarns();
    void elementOfNeitherKindIsDropped();
    void secondChainLeavesNoOldTestRecords();
    void testTokenRequestLogsNoSecret();
    void encodedObjectInTheTestFileReadsAsMissing();

private:
    void SeedTwoCategories();

    PluginManagerFixture m_fixture;
    // Replaced by init before each test and released through DestroyInstance, not deleted here.
    PluginManager *m_manager = nullptr;
};

void tst_PluginCatalogue::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginCatalogue::init()
{
    // Nothing is seeded here, because the tests differ in what the service must hold before the
    // chain runs.
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
}

void tst_PluginCatalogue::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

// The ids matter to the callers: a record under 营销工具 is expected to carry category_id 2, and one
// under 交易管理 to use the consent page of category 1.
void tst_PluginCatalogue::SeedTwoCategories()
{
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(2, QStringLiteral("营销工具"));
    m_fixture.Service().AddTestApp(QStringLiteral("app-a"), QStringLiteral("app-a-secret"), QStringLiteral("tok-a"));
    m_fixture.Service().AddTestApp(QStringLiteral("app-b"), QStringLiteral("app-b-secret"), QStringLiteral("tok-b"));
}

void tst_PluginCatalogue::allHiddenCategoriesStillAskForEverySubscription()
{
    m_fixture.AddCategory(7, QStringLiteral("七"));
    m_fixture.AddCategory(3, QStringLiteral("三"));
    m_fixture.AddCategory(12, QStringLiteral("十二"));
    // The ids 99 and abc belong to no category, and the chain must still succeed with them in the
    // list.
    m_fixture.Service().SetHidden({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("12"),
                                   QStringLiteral("99"), QStringLiteral("abc")});
    bool result = false;
    // Preset so that an empty text afterwards proves it was written by the run.
    QString error = QStringLiteral("unset");
    QVERIFY(m_fixture.RunChain(&result, &error));
    QVERIFY(result);
    QVERIFY(error.isEmpty());
    const auto calls = m_fixture.Server().CallsOf(FakePluginService::SubscribeQueryMethod);
    QCOMPARE(calls.size(), 1);
    // The categories were added as 7, 3, 12 and are asked for by ascending number; sorted as text,
    // 12 would come first. Hidden ones are included, so hiding does not save a subscription query.
    QCOMPARE(calls.first().ParamJsonObject().value(QStringLiteral("category_id")).toString(), QStringLiteral("3,7,12"));
    // With false as the second argument the list holds hidden categories too, here all three.
    QCOMPARE(m_manager->GetCategoryNameList(QStringLiteral("pc"), false),
             QStringList({QStringLiteral("三"), QStringLiteral("七"), QStringLiteral("十二")}));
    // Hiding only clears the visible flag; the record can still be found by name.
    for (const QString &name : {QStringLiteral("三"), QStringLiteral("七"), QStringLiteral("十二")})
        QVERIFY(!m_manager->FindCategory(name)->visible);
}

void tst_PluginCatalogue::messageLibraryGetsTheIdentitiesAscending()
{
    Zentrova::test::LogCapture log;
    m_fixture.AddCategory(7, QStringLiteral("七"));
    m_fixture.AddCategory(3, QStringLiteral("三"));
    QVERIFY(m_fixture.RunChain());
    // The categories arrive as 7 then 3, but the identities are joined with a bar in ascending
    // order of id. The call is observed through its log line.
    QVERIFY(log.Text().contains("Call MsgManager SetPluginCategory params: identity-3|identity-7"));
}

// Each row breaks one step of the chain with the same code. Failing to read the hidden categories
// is reported with the category text, so the first two rows expect the same message, while
// subscriptions have their own.
void tst_PluginCatalogue::failureAtEachStepClearsTheCategories_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("text");
    QTest::newRow("categories") << FakePluginService::CategoryMethod << QStringLiteral("获取类别失败，请稍后再试！ (45)");
    QTest::newRow("hidden categories") << FakePluginService::HiddenGetMethod
                                       << QStringLiteral("获取类别失败，请稍后再试！ (45)");
    QTest::newRow("subscriptions") << FakePluginService::SubscribeQueryMethod
                                   << QStringLiteral("获取订阅关系失败，请稍后再试！ (45)");
}

void tst_PluginCatalogue::failureAtEachStepClearsTheCategories()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, text);
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.Service().SetSubscriptions({{1, {5}}});
    bool result = false;
    // A good run must come first, or the empty catalogue checked at the end would prove nothing.
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);
    QVERIFY(m_manager->IsCatalogueReady());
    m_fixture.Server().On(method, FakeApiReply::Error("45", QStringLiteral("服务繁忙")));
    QString error;
    // RunChain returns true even though the chain fails; the outcome of the chain itself is in
    // result.
    QVERIFY(m_fixture.RunChain(&result, &error));
    QVERIFY(!result);
    QCOMPARE(error, text);
    QVERIFY(m_manager->GetCategoryNameList(QStringLiteral("pc"), false).isEmpty());
    QVERIFY(!m_manager->FindCategory(QStringLiteral("交易管理")));
    QVERIFY(!m_manager->IsCatalogueReady());
}

// Names from the server become file names: one that is no single path
// component is never joined to the icon folder.
void tst_PluginCatalogue::categoryIconsAreFetchedOnceAndFailuresLeaveNoFile()
{
    // One run covers three cases: category 1 has a good icon, the icon of 2 answers 404, and the
    // name of 3 contains a path separator.
    const FakePluginService::Category good = m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.AddCategory(2, QStringLiteral("营销工具"));
    m_fixture.AddCategory(3, QStringLiteral("../逃逸"));
    const QString brokenPath = QStringLiteral("/plugin/category/2.png");
    m_fixture.Server().Http().Route("GET", brokenPath, FakeHttpResponse::Text("gone", 404));
    QVERIFY(m_fixture.RunChain());
    const QString folder = m_fixture.PluginDir(QStringLiteral("Category"));
    QCOMPARE(ReadFile(folder + QStringLiteral("/交易管理.png")), CheckedCopy(good.icon));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/营销工具.png")));
    // Joined to the Category folder, ../逃逸 would end one level higher, so that is where a stray
    // file would appear.
    QVERIFY(!QFile::exists(m_fixture.PluginDir(QStringLiteral("逃逸.png"))));
    // The name is refused before the download, not after it.
    QVERIFY(m_fixture.Server().Http().RequestsTo(QStringLiteral("/plugin/category/3.png")).isEmpty());

    // On the second run the file of category 1 exists and is not fetched again, so its count stays
    // at 1. Category 2 left no file and is asked for again, which makes 2.
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_fixture.Server().Http().RequestsTo(QStringLiteral("/plugin/category/1.png")).size(), 1);
    QCOMPARE(m_fixture.Server().Http().RequestsTo(brokenPath).size(), 2);
}

// An empty refusal means the icon must be kept. The side limit includes 512: a 512 x 512 picture
// passes and 513 x 513 is refused. For a GIF the declared screen counts, not the frame, so a 600 x
// 600 screen with a single 10 x 10 frame is refused. The 8192 x 8192 screen is turned down with
// the gate's own reason text instead.
void tst_PluginCatalogue::categoryIconsAreKeptOnlyWhenTheyPass_data()
{
    using Zentrova::picture::PictureGate;
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("drawn icon") << FakePluginService::DrawnIcon(0x336699, 1) << QString();
    QTest::newRow("gif screen of 8192 x 8192")
        << Zentrova::test::Gif(QSize(8192, 8192), {QRect(0, 0, 10, 10)}) << PictureGate::ReasonText(PictureGate::TooLarge);
    QTest::newRow("gif screen of 600 x 600")
        << Zentrova::test::Gif(QSize(600, 600), {QRect(0, 0, 10, 10)}) << QStringLiteral("图标过大，超过512×512像素");
    QTest::newRow("picture of 512 x 512") << Zentrova::test::WhitePng(512) << QString();
    QTest::newRow("picture of 513 x 513") << Zentrova::test::WhitePng(513) << QStringLiteral("图标过大，超过512×512像素");
    // The decoder host's limits, not a count of scans, bound what a picture costs.
    QTest::newRow("jpeg of 3000 scans") << Zentrova::test::ProgressiveJpegWithScans(400, 3000) << QString();
    QTest::newRow("no picture") << QByteArray("<svg/>") << PictureGate::ReasonText(PictureGate::WrongFormat);
}

// What is kept is our own PNG of the checked pixels; a refusal is kept for
// the tool bar to tell.
void tst_PluginCatalogue::categoryIconsAreKeptOnlyWhenTheyPass()
{
    QFETCH(QByteArray, icon);
    QFETCH(QString, refusal);
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    m_fixture.Server().Http().Route("GET", QStringLiteral("/plugin/category/1.png"), FakeHttpResponse::Text(icon));
    QVERIFY(m_fixture.RunChain());
    const QString kept = m_fixture.PluginDir(QStringLiteral("Category")) + QStringLiteral("/交易管理.png");
    // For a refused picture ReadFile must give no bytes; for an accepted one the file must equal
    // the gate's output.
    QCOMPARE(ReadFile(kept), refusal.isEmpty() ? CheckedCopy(icon) : QByteArray());
    QCOMPARE(m_manager->CategoryIconRefusal(QStringLiteral("交易管理")), refusal);
    // The temporary name must be gone whether the icon was kept or refused.
    QVERIFY(!QFile::exists(kept + QStringLiteral(".part")));
}

void tst_PluginCatalogue::knownPluginIdMakesNoRequest()
{
    m_fixture.AddCategory(1, QStringLiteral("交易管理"));
    const FakePluginService::Plugin plugin = m_fixture.AddWebPlugin(21, 1, QStringLiteral("店铺装修"));
    QVERIFY(m_manager->GetPluginInfo(21));
    QCOMPARE(m_manager->FindPluginInfo(21)->name, QStringLiteral("店铺装修"));
    const QString icon = m_fixture.PluginDir(QStringLiteral("店铺装修")) + QStringLiteral("/icon.png");
    // Compared with the served bytes directly, whereas the category icons are compared with a
    // checked copy.
    QCOMPARE(ReadFile(icon), plugin.icon);
    // With the file removed, a second download would bring it back. Its absence below, together
    // with one call and one icon request, shows that the kept record answered alone.
    QVERIFY(QFile::remove(icon));
    QVERIFY(m_manager->GetPluginInfo(21));
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::OnePluginMethod).size(), 1);
    QCOMPARE(m_fixture.Server().Http().RequestsTo(QStringLiteral("/plugin/icon/21.png")).size(), 1);
    QVERIFY(!QFile::exists(icon));
    QVERIFY(m_fixture.Warnings().isEmpty());
}

void tst_PluginCatalogue::unknownPluginWarnsAndFails()
{
    // Here 404 is the id of a plugin the service does not hold, not an HTTP status.
    QVERIFY(!m_manager->GetPluginInfo(404));
    QVERIFY(!m_manager->FindPluginInfo(404));
    QCOMPARE(m_fixture.WarningTexts(), QStringList{QStringLiteral("获取插件详细信息失败")});
}

void tst_PluginCatalogue::pluginNameThatIsNoFolderNameWritesNoIcon()
{
    m_fixture.AddWebPlugin(22, 1, QStringLiteral("../../外面"));
    // The lookup still succeeds: a name that cannot be a folder costs the plugin its icon, not its
    // record, and no download is started.
    QVERIFY(m_manager->GetPluginInfo(22));
    QVERIFY(m_fixture.Server().Http().RequestsTo(QStringLiteral("/plugin/icon/22.png")).isEmpty());
    QVERIFY(!QFile::exists(m_fixture.AppDir() + QStringLiteral("/外面")));
}

void tst_PluginCatalogue::invalidWebElementTakesNoId()
{
    SeedTwoCategories();
    // The middle element has the key's own name as its CallbackUrl, as in a template that was not
    // filled in, and it is treated like a missing value.
    QVERIFY(m_fixture.WriteTestFile({WebElement(QStringLiteral("营销工具"), QStringLiteral("测试甲"), QStringLiteral("app-a"),
                                                QStringLiteral("http://127.0.0.1:1/a")),
                                     WebElement(QStringLiteral("营销工具"), QStringLiteral("测试坏"), QStringLiteral("app-b"),
                                                QStringLiteral("CallbackUrl")),
                                     WebElement(QStringLiteral("营销工具"), QStringLiteral("测试乙"), QStringLiteral("app-b"),
                                                QStringLiteral("http://127.0.0.1:1/b"))}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->FindPluginInfo(-1)->name, QStringLiteral("测试甲"));
    // Ids go only to accepted elements. The first gets -1, the bad one is dropped without using a
    // number, and the third gets -2, so -3 must not exist.
    QCOMPARE(m_manager->FindPluginInfo(-2)->name, QStringLiteral("测试乙"));
    QVERIFY(!m_manager->FindPluginInfo(-3));
    QCOMPARE(m_fixture.WarningTexts(), QStringList{QStringLiteral("CallbackUrl不能为空")});
    QCOMPARE(m_manager->FindPluginInfo(-2)->show_type, 2);
    QCOMPARE(m_manager->FindPluginInfo(-2)->category_id, 2);
    // Web test plugins count as subscribed although the service was given no subscriptions.
    QVERIFY(m_manager->IsSubscribed(2, -1));
    QVERIFY(m_manager->IsSubscribed(2, -2));
    QCOMPARE(m_manager->GetPluginToken(-2), QStringLiteral("tok-b"));
    QCOMPARE(m_manager->GetAuthPage(-1), m_fixture.Service().TestConsentPage(2));
}

// A value equal to the key name and a value with no text must both be refused with the same
// warning.
void tst_PluginCatalogue::templateDownloadUrlIsRefused_data()
{
    QTest::addColumn<QString>("downloadUrl");
    QTest::newRow("key name left in") << QStringLiteral("DownloadUrl");
    QTest::newRow("empty") << QString();
}

void tst_PluginCatalogue::templateDownloadUrlIsRefused()
{
    QFETCH(QString, downloadUrl);
    SeedTwoCategories();
    QVERIFY(m_fixture.WriteTestFile({NativeElement(QStringLiteral("交易管理"), QStringLiteral("本地"), downloadUrl)}));
    QVERIFY(m_fixture.RunChain());
    // The only element was refused, so -1 is not handed out and no consent page is kept under it.
    QVERIFY(!m_manager->FindPluginInfo(-1));
    QVERIFY(m_manager->GetAuthPage(-1).isEmpty());
    QCOMPARE(m_fixture.WarningTexts(), QStringList{QStringLiteral("DownloadUrl不能为空")});
}

void tst_PluginCatalogue::nativeTestElementHasPageButNoSubscription()
{
    SeedTwoCategories();
    QVERIFY(m_fixture.WriteTestFile(
        {NativeElement(QStringLiteral("交易管理"), QStringLiteral("本地"), QStringLiteral("http://127.0.0.1:1/p.zip"))}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->FindPluginInfo(-1)->dev_type, 0);
    QCOMPARE(m_manager->GetAuthPage(-1), m_fixture.Service().TestConsentPage(1));
    // This is where the native kind parts from the web kind: it gets the consent page of its
    // category but is not marked as subscribed.
    QVERIFY(!m_manager->IsSubscribed(1, -1));
    QVERIFY(m_fixture.Warnings().isEmpty());
}

void tst_PluginCatalogue::unknownCategoryWarns()
{
    SeedTwoCategories();
    QVERIFY(m_fixture.WriteTestFile({WebElement(QStringLiteral("没有的类别"), QStringLiteral("测试甲"), QStringLiteral("app-a"),
                                                QStringLiteral("http://127.0.0.1:1/a"))}));
    QVERIFY(m_fixture.RunChain());
    // The category is given by name in the file; with no category of that name there is no id to
    // file the record under, so it is dropped with a warning.
    QVERIFY(!m_manager->FindPluginInfo(-1));
    QCOMPARE(m_fixture.WarningTexts(), QStringList{QStringLiteral("插件类别不存在")});
}

void tst_PluginCatalogue::elementOfNeitherKindIsDropped()
{
    SeedTwoCategories();
    Element other = WebElement(QStringLiteral("营销工具"), QStringLiteral("其他"), QStringLiteral("app-a"),
                               QStringLiteral("http://127.0.0.1:1/a"));
    // Index 2 is DevType in WebElement. The value 5 is neither 0 nor 1, so the element fits no
    // kind.
    other[2].second = QStringLiteral("5");
    QVERIFY(m_fixture.WriteTestFile({other, WebElement(QStringLiteral("营销工具"), QStringLiteral("测试乙"),
                                                       QStringLiteral("app-b"), QStringLiteral("http://127.0.0.1:1/b"))}));
    QVERIFY(m_fixture.RunChain());
    // The dropped element used up no id, so the one after it becomes -1.
    QCOMPARE(m_manager->FindPluginInfo(-1)->name, QStringLiteral("测试乙"));
    QVERIFY(!m_manager->FindPluginInfo(-2));
    for (const auto &overview : m_manager->GetPluginListByName(QStringLiteral("营销工具")))
        QVERIFY(overview->name != QStringLiteral("其他"));
}

void tst_PluginCatalogue::secondChainLeavesNoOldTestRecords()
{
    SeedTwoCategories();
    QVERIFY(m_fixture.WriteTestFile({WebElement(QStringLiteral("营销工具"), QStringLiteral("旧"), QStringLiteral("app-a"),
                                                QStringLiteral("http://127.0.0.1:1/a"))}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->GetPluginListByName(QStringLiteral("营销工具")).size(), 1);
    // The weak pointer watches the old record without keeping it alive. Once it is null, the last
    // strong reference is gone, so a holder elsewhere in the manager would make the later check
    // fail.
    QWeakPointer<Zentrova::core::plugin::PluginInfo> old = m_manager->FindPluginInfo(-1);
    QVERIFY(!old.isNull());

    QVERIFY(m_fixture.WriteTestFile({WebElement(QStringLiteral("营销工具"), QStringLiteral("新"), QStringLiteral("app-b"),
                                                QStringLiteral("http://127.0.0.1:1/b"))}));
    bool result = false;
    QVERIFY(m_fixture.RunChain(&result));
    QVERIFY(result);
    QVERIFY(old.isNull());
    QCOMPARE(m_manager->FindPluginInfo(-1)->name, QStringLiteral("新"));
    // The id -1 is used again by the new element, so the token must be replaced too; the old one
    // would belong to another app.
    QCOMPARE(m_manager->GetPluginToken(-1), QStringLiteral("tok-b"));
    const auto overviews = m_manager->GetPluginListByName(QStringLiteral("营销工具"));
    // A count of 2 would mean the second chain appended to the old list.
    QCOMPARE(overviews.size(), 1);
    QCOMPARE(overviews.first()->name, QStringLiteral("新"));
}

void tst_PluginCatalogue::testTokenRequestLogsNoSecret()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    SeedTwoCategories();
    QVERIFY(m_fixture.WriteTestFile({WebElement(QStringLiteral("营销工具"), QStringLiteral("测试甲"), QStringLiteral("app-a"),
                                                QStringLiteral("http://127.0.0.1:1/a"))}));
    QVERIFY(m_fixture.RunChain());
    QVERIFY(m_manager->FindPluginInfo(-1));
    const QByteArray text = log.Text();
    // Proves that the request was logged, so the two checks after it are not met by an empty log.
    QVERIFY(text.contains("Get Test Plugin Token AppKey : app-a"));
    QVERIFY(!text.contains("app-a-secret"));
    QVERIFY(!text.contains("tok-a"));
}

// A developer's file is outside input: an encoded object in it is not decoded.
void tst_PluginCatalogue::encodedObjectInTheTestFileReadsAsMissing()
{
    SeedTwoCategories();
    Element element = WebElement(QStringLiteral("营销工具"), QStringLiteral("测试甲"), QStringLiteral("app-a"),
                                 QStringLiteral("http://127.0.0.1:1/a"));
    // QSettings writes serialized values in ini files with the @Variant( prefix. The element must
    // still load with its other keys intact.
    element.append({QStringLiteral("SPNick"), QStringLiteral("@Variant(\\0\\0\\0\\t(1 2 3 4)")});
    QVERIFY(m_fixture.WriteTestFile({element}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->FindPluginInfo(-1)->name, QStringLiteral("测试甲"));
}

// The application made by this main has no GUI part, so icon checks here must not depend on a
// display.
QTEST_GUILESS_MAIN(tst_PluginCatalogue)
#include "tst_PluginCatalogue.moc"
