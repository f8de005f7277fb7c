/*
 * Checks plug-in ratings on two levels: the two request classes, which read a summary and add a
 * rating, and the PluginManager methods that use them. The request tests set a reply on the fake
 * server, run one synchronous request and compare the JSON sent, the result and the error text.
 * The manager tests seed plug-in 12 and follow the cache: a summary is fetched on first use, kept,
 * and fetched again after a rating is stored. Across both levels an answered refusal is kept apart
 * from a failed request. The former gives true with evaluation id 0, the latter false.
 */
#include "PluginManagerFixture.h"

#include "shell/plugin/PluginManager.h"
#include "shell/plugin/request/ZVPluginEvaluationAdd.h"
#include "shell/plugin/request/ZVPluginEvaluationGet.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::Plugin::PluginEvaluationInfoPtr;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::request::ZVPluginEvaluationAdd;
using Zentrova::Plugin::request::ZVPluginEvaluationGet;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;

// Lets a reply travel as a data column, since Qt Test stores the values of addColumn and QFETCH as
// meta types.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

// The upper limit for one synchronous request. The fake replies are expected long before it, so it
// matters only when something hangs.
const int kTimeOutMs = 5000;

// Wraps the members in the response object that the summary query looks for. A reply without this
// outer name is the "member missing" case, code 602.
FakeApiReply EvaluationReply(const QByteArray &members)
{
    return FakeApiReply::Response("plugin_item_evaluation_getone_response", members);
}

FakeApiReply AddReply(const QByteArray &members)
{
    return FakeApiReply::Response("plugin_item_evaluation_add_response", members);
}

// The score is a text, not a number, and is expected back unchanged, as in "4.5". By default the
// plug-in may still be rated.
FakePluginService::Evaluation Summary(const QString &score, int useCount, bool canEvaluate = true)
{
    FakePluginService::Evaluation evaluation;
    evaluation.score = score;
    evaluation.useCount = useCount;
    evaluation.canEvaluate = canEvaluate;
    return evaluation;
}

} // namespace

class tst_PluginRating : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void queryEscapesTheServerIdAndReadsTheSummary();
    void failedQueryTexts_data();
    void failedQueryTexts();
    void addSendsEscapedTextsAndBase64Comment_data();
    void addSendsEscapedTextsAndBase64Comment();
    void addResults_data();
    void addResults();

    void summaryIsFetchedOnceAndCached();
    void pluginWithoutServerCodeHasNoRating();
    void storedRatingWithAFailingRefreshSucceeds();
    void ratingSendsAndRefreshesTheSummary();
    void secondRatingIsRefusedButAnswered();
    void failedRatingIsFalse();

private:
    void SeedRatedPlugin(const QString &serverCode);
    // Counts one method only, because other requests reach the same server during a test.
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }
    // The message library asks the same server for its tables meanwhile.
    Zentrova::test::FakeApiCall LastCallOf(const QByteArray &method)
    {
        return m_fixture.Server().CallsOf(method).last();
    }

    // Shared by all tests of the class and started once; init() resets its service in between.
    PluginManagerFixture m_fixture;
    PluginManager *m_manager = nullptr;
};

void tst_PluginRating::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginRating::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
}

void tst_PluginRating::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

// A category with plug-in 12 whose record carries serverCode, and its summary.
void tst_PluginRating::SeedRatedPlugin(const QString &serverCode)
{
    m_fixture.AddCategory(1, QStringLiteral("甲"));
    // AddWebPlugin hands back a copy, so changing serverCode here does not reach the service. The
    // changed record has to be added again below.
    FakePluginService::Plugin plugin = m_fixture.AddWebPlugin(12, 1, QStringLiteral("订单助手"));
    plugin.serverCode = serverCode;
    m_fixture.Service().AddPlugin(plugin);
    // No chain is run after seeding: the rating methods of the manager are called with nothing but
    // the plug-in id.
    m_fixture.Service().SetEvaluation(12, Summary(QStringLiteral("4.5"), 30));
}

void tst_PluginRating::queryEscapesTheServerIdAndReadsTheSummary()
{
    // The code is FW-"12"\x. Its quotes and backslash would end or corrupt the JSON text if they
    // were inserted unescaped.
    const QString serverCode = QStringLiteral("FW-\"12\"\\x");
    SeedRatedPlugin(serverCode);
    ZVPluginEvaluationGet query;
    query.SetServerId(serverCode);

    QVERIFY(query.StartSyncRequest(kTimeOutMs));

    // The bytes are compared rather than the parsed object, so the escaping is checked too: each
    // quote becomes \" and the backslash becomes \\. The query sends the code whole, including
    // FW-, while adding a rating cuts that part off.
    QCOMPARE(LastCallOf(FakePluginService::EvaluationGetMethod).paramJson,
             QByteArray("{\"server_id\":\"FW-\\\"12\\\"\\\\x\",\"fields\":\"score,can_evaluation,use_count\"}"));
    QCOMPARE(LastCallOf(FakePluginService::EvaluationGetMethod).Param("v"), QByteArray("1.0"));
    const PluginEvaluationInfoPtr summary = query.GetResult();
    QVERIFY(summary);
    QCOMPARE(summary->score, QStringLiteral("4.5"));
    QCOMPARE(summary->useCount, 30);
    QVERIFY(summary->canEvaluation);
}

// The code in the text tells the failures apart. An error object passes on its own code, 27, and a
// refusal inside the response passes on its code, 5. A reply that is empty or not JSON gives 601,
// and valid JSON without the expected member gives 602.
void tst_PluginRating::failedQueryTexts_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("code");
    QTest::newRow("error object") << FakeApiReply::Error("27", QStringLiteral("签名错误")) << QStringLiteral("27");
    QTest::newRow("empty reply") << FakeApiReply::Empty() << QStringLiteral("601");
    QTest::newRow("no json") << FakeApiReply::Raw("<html/>") << QStringLiteral("601");
    QTest::newRow("member missing") << FakeApiReply::Json("{\"other\":{}}") << QStringLiteral("602");
    QTest::newRow("refused") << EvaluationReply("{\"code\":5}") << QStringLiteral("5");
}

void tst_PluginRating::failedQueryTexts()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, code);
    m_fixture.Server().On(FakePluginService::EvaluationGetMethod, reply);
    ZVPluginEvaluationGet query;
    query.SetServerId(QStringLiteral("FW-1"));

    QVERIFY(!query.StartSyncRequest(kTimeOutMs));

    // The sentence is the same for each failure; only the number in brackets changes.
    QCOMPARE(query.GetErrorMsg(), QStringLiteral("获取插件评论信息失败，请稍后再试！ (%1)").arg(code));
    // A failed query must leave no result, so a caller cannot mistake a half-read summary for a
    // real one.
    QVERIFY(!query.GetResult());
}

// The server id is what follows the first dash: FW-12-b becomes 12-b, so later dashes stay, and
// FW12 has no dash and is sent unchanged. The comments cover empty text, outer blanks that must be
// kept, and the characters "} that would close the JSON object early.
void tst_PluginRating::addSendsEscapedTextsAndBase64Comment_data()
{
    QTest::addColumn<QString>("serverCode");
    QTest::addColumn<QString>("serverId");
    QTest::addColumn<QString>("itemCode");
    QTest::addColumn<QString>("comment");
    QTest::newRow("no dash: sent whole") << "FW12" << "FW12" << "12" << "";
    QTest::newRow("first dash cut") << "FW-12-b" << "12-b" << "12" << "  好用 ";
    QTest::newRow("quotes escaped") << "FW-\"x\"" << "\"x\"" << "a\"b\\" << "\"}";
}

void tst_PluginRating::addSendsEscapedTextsAndBase64Comment()
{
    QFETCH(QString, serverCode);
    QFETCH(QString, serverId);
    QFETCH(QString, itemCode);
    QFETCH(QString, comment);
    // The reply is the same for each row; its id 7 is checked at the end to show that an accepted
    // answer is read.
    m_fixture.Server().On(FakePluginService::EvaluationAddMethod, AddReply("{\"code\":0,\"evaluation_id\":7}"));
    ZVPluginEvaluationAdd add;
    add.SetServerId(serverCode);
    add.SetItemCode(itemCode);
    add.SetRatings(3, 4, 5);
    add.SetContent(comment);

    QVERIFY(add.StartSyncRequest(kTimeOutMs));

    QCOMPARE(add.GetServerId(), serverId);
    const QByteArray json = LastCallOf(FakePluginService::EvaluationAddMethod).paramJson;
    // Checked on the raw bytes because parsing would hide the order and whether the ratings are
    // bare numbers. SetRatings(3, 4, 5) fills the three members in the order of its arguments, and
    // the key names are compared exactly as spelled here.
    QVERIFY2(json.contains(",\"service_quality\":3,\"service_attritude\":4,\"describe_correspond\":5,"), json.constData());
    const QVariantMap sent = LastCallOf(FakePluginService::EvaluationAddMethod).ParamJsonObject();
    // Six members are sent in each row: server id, item code, three ratings and the comment. An
    // empty comment is therefore sent as an empty text, not left out.
    QCOMPARE(sent.keys().size(), 6);
    QCOMPARE(sent.value(QStringLiteral("server_id")).toString(), serverId);
    QCOMPARE(sent.value(QStringLiteral("item_code")).toString(), itemCode);
    // The comment is turned into UTF-8 and then Base64, so it needs no escaping: "} becomes In0=.
    QCOMPARE(sent.value(QStringLiteral("content")).toString(), QString::fromLatin1(comment.toUtf8().toBase64()));
    QCOMPARE(add.GetEvaluationId(), 7);
}

// The boolean says whether the service answered, not whether it accepted. In the refused row the
// reply carries 41, yet the id stays 0, so callers need the id to tell a stored rating from a
// refusal.
void tst_PluginRating::addResults_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("evaluationId");
    QTest::newRow("accepted") << AddReply("{\"code\":0,\"evaluation_id\":41}") << true << 41;
    QTest::newRow("refused counts as answered") << AddReply("{\"code\":8,\"evaluation_id\":41}") << true << 0;
    QTest::newRow("error object") << FakeApiReply::Error("27", QStringLiteral("签名错误")) << false << 0;
    QTest::newRow("member missing") << FakeApiReply::Json("{}") << false << 0;
    QTest::newRow("empty reply") << FakeApiReply::Empty() << false << 0;
}

void tst_PluginRating::addResults()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, result);
    QFETCH(int, evaluationId);
    m_fixture.Server().On(FakePluginService::EvaluationAddMethod, reply);
    ZVPluginEvaluationAdd add;
    add.SetServerId(QStringLiteral("FW-1"));
    // The spy must be attached before the request starts, since the synchronous call has already
    // emitted the signal when it returns.
    QSignalSpy finished(&add, &ZVPluginEvaluationAdd::requestFinished);

    QCOMPARE(add.StartSyncRequest(kTimeOutMs), result);

    // The signal comes exactly once, on failure as well as on success, and carries the same value
    // as the return value.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), result);
    QCOMPARE(add.GetEvaluationId(), evaluationId);
}

void tst_PluginRating::summaryIsFetchedOnceAndCached()
{
    SeedRatedPlugin(QStringLiteral("FW-12"));
    PluginEvaluationInfoPtr first;
    PluginEvaluationInfoPtr second;

    QVERIFY(m_manager->GetEvaluationInfo(12, first));
    QVERIFY(m_manager->GetEvaluationInfo(12, second));

    QVERIFY(first);
    // Compares the pointers: the second call hands out the same object, not an equal copy.
    // Together with the single request below this proves the cache.
    QCOMPARE(first, second);
    QCOMPARE(first->score, QStringLiteral("4.5"));
    QCOMPARE(CallsOf(FakePluginService::EvaluationGetMethod), 1);
    QCOMPARE(m_fixture.Server().CallsOf(FakePluginService::EvaluationGetMethod)
                 .first()
                 .ParamJsonObject()
                 .value(QStringLiteral("server_id"))
                 .toString(),
             QStringLiteral("FW-12"));
}

void tst_PluginRating::pluginWithoutServerCodeHasNoRating()
{
    SeedRatedPlugin(QString());
    // Must exist before the manager is called, or the message checked at the end would not be
    // captured.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    PluginEvaluationInfoPtr summary;
    // The start value -1 is neither a real id nor the 0 of a refusal, so it shows whether the
    // manager wrote to the variable.
    int evaluationId = -1;

    QVERIFY(!m_manager->GetEvaluationInfo(12, summary));
    QVERIFY(!m_manager->AddEvaluation(12, 5, 5, 5, QString(), evaluationId));

    QVERIFY(!summary);
    QCOMPARE(evaluationId, -1);
    // Without a server code both calls stop before the network, and neither output is touched.
    QCOMPARE(CallsOf(FakePluginService::EvaluationGetMethod), 0);
    QCOMPARE(CallsOf(FakePluginService::EvaluationAddMethod), 0);
    QVERIFY(log.Text().contains("The server code of PluginId : 12 is null or empty"));
}

// The rating is stored: a summary that cannot be fetched afterwards does not
// make it a failure, and the summary held before stays.
void tst_PluginRating::storedRatingWithAFailingRefreshSucceeds()
{
    SeedRatedPlugin(QStringLiteral("FW-12"));
    PluginEvaluationInfoPtr cached;
    QVERIFY(m_manager->GetEvaluationInfo(12, cached));
    // These replies are set after the first fetch, so a good summary is already cached. The rating
    // is then accepted with id 3 while the refresh that follows is refused with code 5.
    m_fixture.Server().On(FakePluginService::EvaluationAddMethod, AddReply("{\"code\":0,\"evaluation_id\":3}"));
    m_fixture.Server().On(FakePluginService::EvaluationGetMethod, EvaluationReply("{\"code\":5}"));
    int evaluationId = 0;

    QVERIFY(m_manager->AddEvaluation(12, 1, 2, 3, QString(), evaluationId));

    QCOMPARE(evaluationId, 3);
    PluginEvaluationInfoPtr after;
    QVERIFY(m_manager->GetEvaluationInfo(12, after));
    // The same object as before: a failed refresh must not clear or replace the cached summary.
    QCOMPARE(after, cached);
}

void tst_PluginRating::ratingSendsAndRefreshesTheSummary()
{
    SeedRatedPlugin(QStringLiteral("FW-12"));
    PluginEvaluationInfoPtr before;
    QVERIFY(m_manager->GetEvaluationInfo(12, before));
    QVERIFY(before->canEvaluation);
    int evaluationId = 0;

    QVERIFY(m_manager->AddEvaluation(12, 5, 4, 3, QStringLiteral("  很好用  "), evaluationId));

    // The test needs a real id but does not fix its value, because the fake service assigns it.
    QVERIFY(evaluationId != 0);
    const QList<FakePluginService::Rating> ratings = m_fixture.Service().Ratings();
    QCOMPARE(ratings.size(), 1);
    // The service sees 12 and not FW-12, as the part up to the first dash is cut when a rating is
    // sent. The comment below arrives with its outer blanks intact.
    QCOMPARE(ratings.first().serverId, QStringLiteral("12"));
    QCOMPARE(ratings.first().itemCode, QStringLiteral("12"));
    QCOMPARE(ratings.first().quality, 5);
    QCOMPARE(ratings.first().attitude, 4);
    QCOMPARE(ratings.first().describeMatch, 3);
    QCOMPARE(ratings.first().comment, QStringLiteral("  很好用  "));
    PluginEvaluationInfoPtr after;
    QVERIFY(m_manager->GetEvaluationInfo(12, after));
    // The refresh puts a new object in the cache instead of changing the old one, so a pointer
    // fetched earlier no longer shows the current state.
    QVERIFY(after != before);
    QVERIFY(!after->canEvaluation);
    // One request filled the cache and one came from AddEvaluation. The last GetEvaluationInfo
    // added none.
    QCOMPARE(CallsOf(FakePluginService::EvaluationGetMethod), 2);
}

void tst_PluginRating::secondRatingIsRefusedButAnswered()
{
    SeedRatedPlugin(QStringLiteral("FW-12"));
    int first = 0;
    // Starting at -1 proves that the refused rating sets the id to 0 and does not merely leave it
    // alone.
    int second = -1;

    QVERIFY(m_manager->AddEvaluation(12, 5, 5, 5, QString(), first));
    // The service keeps the first rating and refuses this one, but it did answer, so the manager
    // returns true.
    QVERIFY(m_manager->AddEvaluation(12, 1, 1, 1, QString(), second));

    QVERIFY(first != 0);
    QCOMPARE(second, 0);
    QCOMPARE(m_fixture.Service().Ratings().size(), 1);
}

void tst_PluginRating::failedRatingIsFalse()
{
    SeedRatedPlugin(QStringLiteral("FW-12"));
    m_fixture.Server().On(FakePluginService::EvaluationAddMethod, FakeApiReply::Empty());
    int evaluationId = -1;

    QVERIFY(!m_manager->AddEvaluation(12, 5, 5, 5, QString(), evaluationId));

    // On a failed request the id keeps the caller's value, unlike after a refusal, and no refresh
    // of the summary is tried.
    QCOMPARE(evaluationId, -1);
    QCOMPARE(CallsOf(FakePluginService::EvaluationGetMethod), 0);
}

QTEST_GUILESS_MAIN(tst_PluginRating)

#include "tst_PluginRating.moc"
