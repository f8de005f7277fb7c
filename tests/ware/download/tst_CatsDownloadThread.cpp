/*
 * Runs a download worker against a fake marketplace and checks the stored tables, the stored
 * version, the error text and the progress. A run posts for the category reply with the stored
 * version, or 0 for a full download, stores the records one by one, takes the shop categories as
 * well and keeps the new version on success. A full run that fails or is stopped leaves the old
 * categories in place. Tests start the worker through Run(), or directly where a stop has to fall
 * at a set moment. The marketplace model lives through all tests, so their order counts.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "ware/WareRequestEnv.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CatsDownloadThread;
using Zentrova::ware::database::WareDBMgr;
using Broken = Zentrova::test::FakeMarketplace::BrokenCategoryReply;

// Lets the enum go through QVariant as a column of test data.
Q_DECLARE_METATYPE(Zentrova::test::FakeMarketplace::BrokenCategoryReply)

namespace {

// The worker can end before a spy's wait begins, which would then wait for a
// second end: the recorded one counts.
bool Finished(QSignalSpy &finished, int timeoutMs)
{
    return QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, timeoutMs);
}

// Both pairs are needed: brandAttributeAsksForValues() expects no value request when brand:1 is
// left out or the type is another one.
const char *const kBrandFeatures = "erpAttType:KZSX;brand:1;";

QString IniPath(WareRequestEnv &env)
{
    return Zentrova::network::config::GetWareIniPath(env.Db().Uid());
}

// Records of the category reply written by hand.
QByteArray Piece(const char *key, const QByteArray &json)
{
    return "{\"" + QByteArray(key) + "\":" + json + "}";
}

} // namespace

// Qt Test runs the slots in the order declared. versionOnlyReply() must stay ahead of those that
// call SeedModel(), as the categories put in there are not taken out again and the reply would no
// longer be a version alone.
class tst_CatsDownloadThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void versionOnlyReply_data();
    void versionOnlyReply();
    void fullDownloadStoresTheTree();
    void incrementalAsksFromStoredVersion();
    void brokenReplies_data();
    void brokenReplies();
    void twoRecordsAndTrailingTab();
    void valuesBeforeAttributesKeepBoth();
    void brandAttributeAsksForValues_data();
    void brandAttributeAsksForValues();
    void stopDuringRecordsKeepsOldSet();
    void stopDuringPostAbortsIt();
    void stopBeforeThePostRunsIsKept_data();
    void stopBeforeThePostRunsIsKept();
    void emptySellerListKeepsStored();
    void refusedStoreFails();
    void failedReplyIsLoggedCutAndMasked();
    void progressAndRequestFields();

private:
    // Runs one download; the progress values in order.
    QList<int> Run(CatsDownloadThread &thread, bool full);
    void SeedOldSet();
    qint64 Count(const char *table);
    qint64 StoredVersion();
    void SetStoredVersion(qint64 version);
    void SeedModel();

    LogCapture m_log;
    WareRequestEnv m_env;
};

void tst_CatsDownloadThread::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_CatsDownloadThread::init()
{
    // A new user has no stored version and gets tables of its own. The marketplace stays the same,
    // so the reply form, the hand-written records and the failures set by an earlier test are
    // taken back here.
    m_env.Db().UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    m_env.Network().ServiceServer().ClearCalls();
    m_env.Gateway().ClearCalls();
    m_env.Market().BreakCategoryReply(Broken::None);
    m_env.Market().SetCategoryData(QByteArray());
    m_env.Market().ClearFailures();
}

QList<int> tst_CatsDownloadThread::Run(CatsDownloadThread &thread, bool full)
{
    QList<int> values;
    QMutex mutex;
    // The direct connection runs the lambda in the worker as each value is sent, so the list is
    // guarded by a mutex. A queued one would deliver the values later, in the test's own thread.
    connect(
        &thread, &CatsDownloadThread::SetValue, &thread,
        [&](const int &value) {
            QMutexLocker lock(&mutex);
            values << value;
        },
        Qt::DirectConnection);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.ResetResult();
    thread.SetFulldoseGet(full);
    thread.start();
    if (!Finished(finished, 30000))
        qWarning("download did not finish");
    QCoreApplication::processEvents();
    // The lambda holds references to values and mutex, which die on return, so it has to go first.
    // This also drops other SetValue handlers with thread as context, such as the one in
    // stopDuringRecordsKeepsOldSet(); a second Run() would be without it.
    disconnect(&thread, &CatsDownloadThread::SetValue, &thread, nullptr);
    QMutexLocker lock(&mutex);
    return values;
}

void tst_CatsDownloadThread::SeedOldSet()
{
    // The set has 2 categories and an attribute with the values 1 and 2, hence the 2 rows in
    // vender_shop_category and the 2 in ware_category_attribute that tests look for when it must
    // have been kept.
    QVERIFY(CategoryFixture::WriteVenderCats(
        {{900, 0, 1, QStringLiteral("旧类目"), 1}, {901, 900, 2, QStringLiteral("旧叶子"), 0}}));
    QVERIFY(CategoryFixture::WriteAttribute(901, 9010, QStringLiteral("旧属性"), {1, 2}, 3));
}

qint64 tst_CatsDownloadThread::Count(const char *table)
{
    return m_env.Db()
        .Scalar(QStringLiteral("Category"), QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
        .toLongLong();
}

qint64 tst_CatsDownloadThread::StoredVersion()
{
    // -1 stands for no stored version, apart from 0, which a run can leave behind when it fails
    // after the reply came in.
    return Zentrova::utils::IniSetting(IniPath(m_env))
        .GetValue(QStringLiteral("Synchronize"), QStringLiteral("catsVersion"), -1)
        .toLongLong();
}

void tst_CatsDownloadThread::SetStoredVersion(qint64 version)
{
    Zentrova::utils::IniSetting(IniPath(m_env))
        .SetValue(QStringLiteral("Synchronize"), QStringLiteral("catsVersion"), version);
}

// Tree of three levels: one leaf with ordinary and sale attributes and a group.
void tst_CatsDownloadThread::SeedModel()
{
    // The model is shared, so the tree is added once per process, while init() renews the user and
    // the tables before each test.
    static bool seeded = false;
    if (seeded)
        return;
    seeded = true;
    FakeMarketplace &market = m_env.Market();
    market.AddCategory(10, 0, QStringLiteral("服饰"));
    market.AddCategory(11, 10, QStringLiteral("女装"));
    market.AddCategory(12, 11, QStringLiteral("连衣裙"));
    market.AddGroup(5, 12, QStringLiteral("基本"));
    // Two values here and one for 1202 make the 3 attribute rows that a full download is checked
    // for.
    market.AddAttribute({1201,
                         12,
                         QStringLiteral("材质"),
                         false,
                         5,
                         {{1, QStringLiteral("棉")}, {2, QStringLiteral("麻")}},
                         QString()});
    market.AddAttribute({1202, 12, QStringLiteral("颜色"), true, 0, {{3, QStringLiteral("红")}}, QString()});
    market.AddSellerCategory(50, 0, QStringLiteral("店内新品"));
    // Only the value request reads it: its category is not in the tree.
    market.AddAttribute({6101, 99, QStringLiteral("品牌"), false, 0, {{71, QStringLiteral("甲牌")}}, QString()});
}

void tst_CatsDownloadThread::versionOnlyReply_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("incremental keeps the tables") << false;
    QTest::newRow("full empties them") << true;
}

void tst_CatsDownloadThread::versionOnlyReply()
{
    // The reply brings no records but version 123, which is stored either way. An incremental run
    // takes that as no change and keeps its 2 and 2 rows; a full run takes it as an empty tree and
    // ends with 0.
    QFETCH(bool, full);
    SeedOldSet();
    m_env.Market().SetCategoryVersion(123);
    // Runs before the model has categories: the reply is the version alone.
    SetStoredVersion(full ? 0 : 100);
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, full);
    QVERIFY(thread.IsSuccess());
    QCOMPARE(values.last(), 100);
    QCOMPARE(StoredVersion(), qint64(123));
    QCOMPARE(Count("vender_shop_category"), qint64(full ? 0 : 2));
    QCOMPARE(Count("ware_category_attribute"), qint64(full ? 0 : 2));
}

void tst_CatsDownloadThread::fullDownloadStoresTheTree()
{
    SeedModel();
    SeedOldSet();
    m_env.Market().SetCategoryVersion(7);
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, true);
    QVERIFY2(thread.IsSuccess(), qPrintable(thread.GetErrorText()));
    QCOMPARE(values.last(), 100);
    QCOMPARE(StoredVersion(), qint64(7));
    // 3 rows and not 5: the old 900 and 901 are gone. Below, 1201 and 1202 give 2 rows in
    // ware_category, and their 2 + 1 values give 3 in ware_category_attribute.
    QCOMPARE(Count("vender_shop_category"), qint64(3));
    QCOMPARE(m_env.Db()
                 .Scalar(QStringLiteral("Category"), QStringLiteral("select lev from vender_shop_category where id=12"))
                 .toInt(),
             3);
    QCOMPARE(Count("ware_category"), qint64(2));
    QCOMPARE(Count("ware_category_attribute"), qint64(3));
    QCOMPARE(Count("ware_attribute_groups"), qint64(1));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("Ware"), QStringLiteral("select count(*) from seller_category")).toInt(),
             1);
}

void tst_CatsDownloadThread::incrementalAsksFromStoredVersion()
{
    SeedModel();
    // Stamps above every version the other tests gave the model.
    SetStoredVersion(1000);
    // The version goes up to 1001 before category 11 is touched, so 11 alone is newer than the
    // stored 1000 and one row comes into the new user's empty table.
    m_env.Market().SetCategoryVersion(1001);
    m_env.Market().TouchCategory(11);
    CatsDownloadThread thread;
    Run(thread, false);
    QVERIFY(thread.IsSuccess());
    const FakeApiCall call = m_env.Network().ServiceServer().LastCall();
    QCOMPARE(call.ParamJsonObject().value(QStringLiteral("category_version")).toString(), QStringLiteral("1000"));
    QCOMPARE(Count("vender_shop_category"), qint64(1));
    QCOMPARE(StoredVersion(), qint64(1001));
}

void tst_CatsDownloadThread::brokenReplies_data()
{
    QTest::addColumn<Broken>("form");
    QTest::addColumn<QString>("error");
    // 77 is the version set before the run. It stays when the request itself fails, while a reply
    // that came in but could not be read leaves 0.
    QTest::addColumn<qint64>("version");
    QTest::newRow("json object") << Broken::JsonObject << QStringLiteral("类目数据请求失败") << qint64(77);
    QTest::newRow("empty body") << Broken::EmptyBody << QStringLiteral("类目数据请求失败") << qint64(77);
    QTest::newRow("three parts") << Broken::ThreeParts << QStringLiteral("类目数据解析错误") << qint64(0);
    QTest::newRow("six pieces") << Broken::SixPieces << QStringLiteral("类目数据解析错误") << qint64(0);
    QTest::newRow("piece no json") << Broken::NoJsonPiece << QStringLiteral("返回json解析出错") << qint64(0);
}

// A full download that fails keeps the categories it had.
void tst_CatsDownloadThread::brokenReplies()
{
    QFETCH(Broken, form);
    QFETCH(QString, error);
    QFETCH(qint64, version);
    SeedOldSet();
    SetStoredVersion(77);
    m_env.Market().BreakCategoryReply(form);
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, true);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(thread.GetErrorText(), error);
    QVERIFY(!values.contains(100));
    QCOMPARE(StoredVersion(), version);
    QCOMPARE(Count("vender_shop_category"), qint64(2));
    QCOMPARE(Count("ware_category_attribute"), qint64(2));
}

void tst_CatsDownloadThread::twoRecordsAndTrailingTab()
{
    // The second record has neither fid nor is_parent and is still stored; the tab at the end
    // opens no third one.
    m_env.Market().SetCategoryData(Piece("category", "{\"id\":31,\"fid\":0,\"name\":\"甲\",\"is_parent\":0}") + '\t'
                                   + Piece("category", "{\"id\":32,\"name\":\"乙\"}") + '\t');
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, false);
    QVERIFY(thread.IsSuccess());
    QCOMPARE(Count("vender_shop_category"), qint64(2));
    // Storing takes the progress from 20 to 98, record by record: 20 + 78 * 1 / 2 = 59 after the
    // first, 20 + 78 * 2 / 2 = 98 after the second.
    QVERIFY(values.contains(59));
    QVERIFY(values.contains(98));
}

void tst_CatsDownloadThread::valuesBeforeAttributesKeepBoth()
{
    // Values of 4101 stand both before and after the attribute they belong to. Neither may push
    // out the other, hence 2 value rows for 1 attribute.
    const QByteArray record = Piece("category", "{\"id\":41,\"is_parent\":0}") + '\r'
                              + Piece("att_values", "[{\"aid\":4101,\"vid\":1,\"name\":\"a\"}]") + '\r'
                              + Piece("attributes", "[{\"aid\":4101,\"cid\":41,\"name\":\"x\"}]") + '\r'
                              + Piece("vender_att_values", "[{\"aid\":4101,\"vid\":2,\"name\":\"b\"}]");
    m_env.Market().SetCategoryData(record);
    CatsDownloadThread thread;
    Run(thread, false);
    QVERIFY(thread.IsSuccess());
    QCOMPARE(Count("ware_category"), qint64(1));
    QCOMPARE(Count("ware_category_attribute"), qint64(2));
}

void tst_CatsDownloadThread::brandAttributeAsksForValues_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<int>("requests");
    QTest::newRow("brand") << QString::fromLatin1(kBrandFeatures) << 1;
    QTest::newRow("no brand pair") << QStringLiteral("erpAttType:KZSX;") << 0;
    QTest::newRow("other type") << QStringLiteral("erpAttType:PTSX;brand:1;") << 0;
    QTest::newRow("blank") << QStringLiteral("  ") << 0;
}

void tst_CatsDownloadThread::brandAttributeAsksForValues()
{
    QFETCH(QString, features);
    QFETCH(int, requests);
    SeedModel();
    // The record has the attribute without values, so a row can come just from the value request:
    // the marketplace knows 6101 with one value, 71. The row count therefore equals the number of
    // requests.
    const QByteArray attribute =
        "[{\"aid\":6101,\"cid\":61,\"name\":\"品牌\",\"features\":\"" + features.toUtf8() + "\"}]";
    m_env.Market().SetCategoryData(Piece("category", "{\"id\":61,\"is_parent\":0}") + '\r'
                                   + Piece("attributes", attribute));
    CatsDownloadThread thread;
    Run(thread, false);
    QVERIFY2(thread.IsSuccess(), qPrintable(thread.GetErrorText()));
    const QList<FakeApiCall> calls = m_env.Gateway().CallsOf("zeltro.ware.get.attvalue");
    QCOMPARE(calls.size(), requests);
    if (requests > 0)
        QCOMPARE(calls.first().ParamJsonObject().value(QStringLiteral("avs")).toString(), QStringLiteral("6101"));
    QCOMPARE(Count("ware_category_attribute"), qint64(requests));
}

void tst_CatsDownloadThread::stopDuringRecordsKeepsOldSet()
{
    SeedOldSet();
    SetStoredVersion(77);
    QByteArray data;
    for (int cid = 70; cid < 75; ++cid)
        data += Piece("category", "{\"id\":" + QByteArray::number(cid) + ",\"is_parent\":0}") + '\t';
    m_env.Market().SetCategoryData(data);
    CatsDownloadThread thread;
    // Stops in the worker right after the first record was stored.
    connect(
        &thread, &CatsDownloadThread::SetValue, &thread,
        [&thread](const int &value) {
            // 20 is sent when the reply is in and 100 at the end, so the first value between them
            // belongs to the first record: 20 + 78 / 5 = 35 in whole numbers. The direct
            // connection lets the stop take effect before the next record.
            if (value > 20 && value < 100)
                thread.Stop(true);
        },
        Qt::DirectConnection);
    const QList<int> values = Run(thread, true);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(values.last(), 20 + 78 / 5);
    QCOMPARE(StoredVersion(), qint64(0));
    // The first record had been stored before the stop. With 70 missing and the old 2 rows there,
    // the whole new set was undone, not just its rest left out.
    QCOMPARE(Count("vender_shop_category"), qint64(2));
    QCOMPARE(
        m_env.Db()
            .Scalar(QStringLiteral("Category"), QStringLiteral("select count(*) from vender_shop_category where id=70"))
            .toInt(),
        0);
}

// Stop from the GUI thread reaches the post that waits in the worker.
void tst_CatsDownloadThread::stopDuringPostAbortsIt()
{
    SeedOldSet();
    SetStoredVersion(77);
    m_env.Market().Delay(FakeMarketplace::IncrCategoryMethod, 20000);
    CatsDownloadThread thread;
    // Run() returns after the end of the worker, but this stop has to come in between, so the
    // thread is started here.
    QSignalSpy finished(&thread, &QThread::finished);
    QElapsedTimer timer;
    timer.start();
    thread.SetFulldoseGet(true);
    thread.start();
    QVERIFY(m_env.Network().ServiceServer().WaitForCalls(1));
    thread.Stop(true);
    QVERIFY(Finished(finished, 10000));
    // The reply is held for 20 s, so an end within 15 s shows that the post did not wait for it.
    QVERIFY(timer.elapsed() < 15000);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(thread.GetErrorText(), QStringLiteral("类目数据请求失败"));
    // No reply came in, so the version is still 77 and not 0 as after a stop between records.
    QCOMPARE(StoredVersion(), qint64(77));
    QCOMPARE(Count("vender_shop_category"), qint64(2));
}

void tst_CatsDownloadThread::stopBeforeThePostRunsIsKept_data()
{
    QTest::addColumn<bool>("beforeStart");
    QTest::newRow("before the thread starts") << true;
    QTest::newRow("as the post is made") << false;
}

// A stop that comes before the post waits for its reply still ends the run
// at once, not after the stalled reply's time-out.
void tst_CatsDownloadThread::stopBeforeThePostRunsIsKept()
{
    QFETCH(bool, beforeStart);
    SeedOldSet();
    SetStoredVersion(77);
    m_env.Market().Delay(FakeMarketplace::IncrCategoryMethod, 20000);
    CatsDownloadThread thread;
    // The first progress is sent in the worker once the post exists but before it is sent.
    connect(
        &thread, &CatsDownloadThread::SetValue, &thread,
        [&thread, beforeStart](const int &value) {
            if (!beforeStart && value == 1)
                thread.Stop(true);
        },
        Qt::DirectConnection);
    QSignalSpy finished(&thread, &QThread::finished);
    QElapsedTimer timer;
    timer.start();
    thread.SetFulldoseGet(true);
    // Set ahead of start(), so the stop has to outlast the start of the thread; the last check
    // then expects that no request was sent.
    if (beforeStart)
        thread.Stop(true);
    thread.start();
    QVERIFY(Finished(finished, 10000));
    // Taken back before the checks, as the marketplace is shared and a failing check returns at
    // once.
    m_env.Market().Delay(FakeMarketplace::IncrCategoryMethod, 0);
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(StoredVersion(), qint64(77));
    QCOMPARE(Count("vender_shop_category"), qint64(2));
    if (beforeStart)
        QVERIFY(m_env.Network().ServiceServer().Calls().isEmpty());
}

void tst_CatsDownloadThread::emptySellerListKeepsStored()
{
    QVERIFY(CategoryFixture::WriteSellerCats({{60, 0, QStringLiteral("旧分类"), 0, false}}));
    // An empty shop list counts as a success here and must not wipe the stored row 60.
    m_env.Market().RemoveSellerCategories();
    m_env.Market().SetCategoryData(Piece("category", "{\"id\":81,\"is_parent\":0}"));
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, false);
    QVERIFY(thread.IsSuccess());
    QCOMPARE(values.last(), 100);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("Ware"), QStringLiteral("select count(*) from seller_category")).toInt(),
             1);
    // SeedModel() adds this shop category once per process, so it is put back for the tests that
    // follow.
    m_env.Market().AddSellerCategory(50, 0, QStringLiteral("店内新品"));
}

void tst_CatsDownloadThread::refusedStoreFails()
{
    SeedOldSet();
    // SQLite refuses id 92 alone: 91 is stored first and has to vanish again with the failed run,
    // while 900 of the old set must still be there.
    QVERIFY(m_env.Db().ExecStatement(
        QStringLiteral("Category"),
        QStringLiteral("create trigger refuse_92 before insert on vender_shop_category when new.id = 92 "
                       "begin select raise(abort, 'refused'); end")));
    m_env.Market().SetCategoryData(Piece("category", "{\"id\":91,\"is_parent\":0}") + '\t'
                                   + Piece("category", "{\"id\":92,\"is_parent\":0}"));
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, true);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(thread.GetErrorText(), QStringLiteral("类目cid=92信息保存失败"));
    QVERIFY(!values.contains(100));
    QCOMPARE(StoredVersion(), qint64(0));
    QCOMPARE(m_env.Db()
                 .Scalar(QStringLiteral("Category"),
                         QStringLiteral("select count(*) from vender_shop_category where id=900"))
                 .toInt(),
             1);
    QCOMPARE(
        m_env.Db()
            .Scalar(QStringLiteral("Category"), QStringLiteral("select count(*) from vender_shop_category where id=91"))
            .toInt(),
        0);
}

// A large error reply with a token in its head and more behind the cut.
void tst_CatsDownloadThread::failedReplyIsLoggedCutAndMasked()
{
    const QByteArray tail(200000, 'x');
    // This reply takes the place of the marketplace's own for the method; Install() below puts
    // that back for the tests that follow.
    m_env.Network().ServiceServer().On(
        FakeMarketplace::IncrCategoryMethod,
        FakeApiReply::Json("{\"error_response\":{\"code\":\"9\",\"access_token\":\"leaked-token\",\"detail\":\"" + tail
                           + "behind-the-cut\"}}"));
    // Earlier tests fail with the same message, so just the log text after this point is searched.
    const int logged = m_log.Text().size();
    CatsDownloadThread thread;
    Run(thread, false);
    m_env.Market().Install();

    QCOMPARE(thread.GetErrorText(), QStringLiteral("类目数据请求失败"));
    // Stays empty when no such message is found, and the check for the masked token then fails
    // first.
    QByteArray line;
    for (const QByteArray &text : m_log.Text().mid(logged).split('\n')) {
        if (text.contains("类目数据请求失败status="))
            line = text;
    }
    QVERIFY(line.contains("\"access_token\":\"***\""));
    QVERIFY(!line.contains("leaked-token"));
    QVERIFY(!line.contains("behind-the-cut"));
    QVERIFY2(line.size() < 2048, qPrintable(QString::number(line.size())));
}

void tst_CatsDownloadThread::progressAndRequestFields()
{
    SeedModel();
    CatsDownloadThread thread;
    const QList<int> values = Run(thread, true);
    QVERIFY(thread.IsSuccess());
    QCOMPARE(values.first(), 1);
    const int received = values.indexOf(20);
    QVERIFY(received > 0);
    // Three categories give three records, each worth 78 / 3 = 26: from 20 to 46, 72 and 98, then
    // 100 at the end.
    QCOMPARE(values.mid(received), (QList<int>{20, 46, 72, 98, 100}));
    // The shop categories are asked for at the gateway, so the last call at the service server is
    // the one for the category data.
    const FakeApiCall call = m_env.Network().ServiceServer().LastCall();
    QCOMPARE(call.Method(), QByteArray("zentrova.incr.category.get"));
    QVERIFY(call.signatureValid);
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    QCOMPARE(call.Param("access_token"), WareRequestEnv::Token);
    QCOMPARE(call.Param("app_key"), WareRequestEnv::AppKey);
    QCOMPARE(call.acceptEncoding, QByteArray("gzip, deflate"));
    // The order of the keys is compared too: sign comes last, after the other six.
    QCOMPARE(call.keys,
             (QList<QByteArray>{"access_token", "app_key", "method", "timestamp", "v", "zeltro_param_json", "sign"}));
    const QVariantMap json = call.ParamJsonObject();
    QCOMPARE(json.value(QStringLiteral("vender_id")).toString(), QStringLiteral("7001"));
    QCOMPARE(json.value(QStringLiteral("event_type")).toString(), QStringLiteral("1"));
    QCOMPARE(json.value(QStringLiteral("category_version")).toString(), QStringLiteral("0"));
    // Searches the whole captured log, not just the lines of this run.
    QVERIFY(!m_log.Text().contains(WareRequestEnv::Token));
}

QTEST_GUILESS_MAIN(tst_CatsDownloadThread)
#include "tst_CatsDownloadThread.moc"
