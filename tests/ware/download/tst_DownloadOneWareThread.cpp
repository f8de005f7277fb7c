/*
 * Downloads single items from a fake marketplace through a worker thread and checks the stored
 * rows, the picture files and the record handed to the receiver. Most tests put an item on the
 * market, call RunTask() and then compare the worker's state text, the records collected from
 * AddWare and the Ware database. The tests that stop or delete the worker call StartTask()
 * themselves and step in once the gateway has seen the request. All tests share one environment,
 * so they look up their rows by item id, client id or a title of their own. The last test calls
 * the brand step directly, without a run.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/download/DownloadOneWareThread.h"
#include "support/FakeApiCall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::DownloadOneWareThread;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareCategoryEntity;
using Zentrova::ware::entity::WareCategoryEntityPtr;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;

namespace {

const char kWareGet[] = "zeltro.ware.get";
const char kPropimgs[] = "zeltro.ware.propimgs.search";

// An item that downloads without error: valid status, main picture, two SKUs and two property
// pictures. Tests change or remove one field to reach one failure.
FakeMarketplace::Ware MarketWare(const QString &title)
{
    FakeMarketplace::Ware ware;
    ware.title = title;
    ware.cid = 77;
    ware.fields.insert(QStringLiteral("ware_status"), QStringLiteral("ON_SALE"));
    ware.fields.insert(QStringLiteral("logo"), QStringLiteral("jfs/t1/logo.jpg"));
    ware.fields.insert(QStringLiteral("shop_categorys"), QStringLiteral("3-4"));
    for (int i = 0; i < 2; ++i) {
        FakeMarketplace::Sku sku;
        sku.attributes = QStringLiteral("1000:%1").arg(i + 1);
        sku.price = QStringLiteral("12.50");
        ware.skus << sku;
    }
    for (int i = 0; i < 2; ++i) {
        FakeMarketplace::PropImage image;
        image.url = QStringLiteral("jfs/n5/t%1.jpg").arg(i);
        // The first of the two pictures, i = 0, is the main one.
        image.isMain = i == 0;
        ware.images << image;
    }
    return ware;
}

// Puts an item into the local database as if it had been there before the download. The status and
// shop categories that SaveWare hands back are not needed here.
bool SaveLocalWare(qint64 wareId, const QString &clientId, int status, const QString &sellerCats)
{
    WareDataEntity ware(clientId);
    ware.SetWareId(wareId);
    ware.SetTitle(QStringLiteral("本地商品"));
    ware.SetWareStatus(qint16(status));
    ware.SetShopCategorys(sellerCats);
    int savedStatus = 0;
    QString shopCategorys;
    return WareDBMgr::Instance()->GetWareDb()->SaveWare(&ware, false, savedStatus, shopCategorys);
}

} // namespace

// One record handed over by AddWare, as the receiver sees it.
struct HandedWare
{
    // Plain copies, because the entity they come from is deleted as soon as it has been read.
    QString clientId;
    qint64 wareId = 0;
    // The status the item had in the local database before this download, or -1 if it was not
    // there.
    int src = 0;
    // The shop categories stored locally before the download, not those the marketplace sends.
    QString sellerCats;
};

class tst_DownloadOneWareThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storesTheWareWithSkusAndPictures();
    void invalidStatusStoresNothing();
    void wareStoredUnderAnotherClientIdKeepsIt();
    void missingMainImageHasItsOwnReason();
    void failedReadEndsWithItsError();
    void stopDuringTheReadStoresNothing();
    void picturesAreReplacedAndOldFilesRemoved();
    void downloadedAgainKeepsOnlyTheNewPictures();
    void failedPictureSearchKeepsTheOldPictures();
    void heldRequestIsCutShort_data();
    void heldRequestIsCutShort();
    void writesWaitForNoPicturePage();
    void brandJoinsTheAttributes_data();
    void brandJoinsTheAttributes();

private:
    // Starts one download and returns when it has ended and its record, if any, is in m_handed.
    void RunTask(qint64 wareId);
    int Count(const QString &sql) { return m_env.Db().Scalar("Ware", sql).toInt(); }

    // Declared before the worker and so destroyed after it: the worker never outlives the gateway
    // and the databases it uses.
    WareRequestEnv m_env;
    QScopedPointer<DownloadOneWareThread> m_worker;
    QList<HandedWare> m_handed;
};

void tst_DownloadOneWareThread::initTestCase()
{
    // AddWare crosses threads, and Qt can queue a signal only if its argument types are
    // registered.
    Zentrova::ware::entity::RegisterWareMetaTypes();
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
}

void tst_DownloadOneWareThread::init()
{
    m_env.Market().ClearFailures();
    // Some tests give a method an answer of their own with On(); installing the market before each
    // test makes it answer again.
    m_env.Market().Install();
    m_handed.clear();
    m_worker.reset(new DownloadOneWareThread);
    // With this object as context the lambda runs in the test's thread, so m_handed needs no lock.
    connect(m_worker.data(), &DownloadOneWareThread::AddWare, this,
            [this](WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS src, const QString &sellerCats) {
                m_handed.append({ware->GetClientId(), ware->GetWareId(), int(src), sellerCats});
                // The receiver owns the entity, so it is deleted here, after its values have been
                // copied.
                delete ware;
            });
}

void tst_DownloadOneWareThread::cleanup()
{
    // Ends the worker with its test, so no run of one test can reach into the next.
    m_worker.reset();
}

void tst_DownloadOneWareThread::RunTask(qint64 wareId)
{
    // Set up before the start, so that even a very quick end is noted.
    QSignalSpy finished(m_worker.data(), &DownloadOneWareThread::TaskFinished);
    m_worker->StartTask(wareId);
    QVERIFY(finished.wait(20000));
    // AddWare is queued before finished; let it arrive.
    QCoreApplication::processEvents();
}

void tst_DownloadOneWareThread::storesTheWareWithSkusAndPictures()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("下载的衬衫")));

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("下载成功"));
    QVERIFY(m_worker->IsIdle());
    QCOMPARE(m_handed.size(), 1);
    QCOMPARE(m_handed.first().wareId, id);
    QCOMPARE(m_handed.first().src, -1);
    // The marketplace sent "3-4", but nothing was stored locally before, so the handed value is
    // empty.
    QCOMPARE(m_handed.first().sellerCats, QString());
    const QString clientId = m_handed.first().clientId;
    // A new item gets a client id made for it, written in braces; its SKUs and pictures are stored
    // under the same id.
    QVERIFY(clientId.startsWith(QLatin1Char('{')));
    QCOMPARE(m_env.Db().Scalar("Ware", QStringLiteral("select title from ware_data where client_id='%1'").arg(clientId))
                 .toString(),
             QStringLiteral("下载的衬衫"));
    QCOMPARE(Count(QStringLiteral("select upload_status from ware_data where client_id='%1'").arg(clientId)), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_sku where client_id='%1'").arg(clientId)), 2);
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_image where client_id='%1'").arg(clientId)), 2);
}

void tst_DownloadOneWareThread::invalidStatusStoresNothing()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("状态为零"));
    // Replaces the "ON_SALE" of MarketWare with a number; the rest of the item stays valid, so
    // only the status can be the reason.
    ware.fields.insert(QStringLiteral("ware_status"), 0);
    const qint64 id = m_env.Market().AddWare(ware);

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("商品状态无效"));
    QVERIFY(m_handed.isEmpty());
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where ware_id=%1").arg(id)), 0);
}

void tst_DownloadOneWareThread::wareStoredUnderAnotherClientIdKeepsIt()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("又下载一次")));
    // The same item, already known under a client id of its own and with another status and other
    // shop categories than the marketplace has.
    QVERIFY(SaveLocalWare(id, QStringLiteral("{local-1}"), WareDataEntity::CUSTORMER_DOWN, QStringLiteral("9-9")));

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("下载成功"));
    QCOMPARE(m_handed.size(), 1);
    QCOMPARE(m_handed.first().clientId, QStringLiteral("{local-1}"));
    // The receiver gets the status and shop categories from before the download, while the row
    // itself already holds the new ON_SALE.
    QCOMPARE(m_handed.first().src, int(WareDataEntity::CUSTORMER_DOWN));
    QCOMPARE(m_handed.first().sellerCats, QStringLiteral("9-9"));
    // Still a single row: the download goes into the known record and does not add one under a new
    // client id.
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where ware_id=%1").arg(id)), 1);
    QCOMPARE(Count(QStringLiteral("select ware_status from ware_data where client_id='{local-1}'")),
             int(WareDataEntity::ON_SALE));
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_sku where client_id='{local-1}'")), 2);
}

void tst_DownloadOneWareThread::missingMainImageHasItsOwnReason()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("没有主图"));
    // One of the property pictures is still marked as main, but it does not stand in for the
    // missing logo.
    ware.fields.remove(QStringLiteral("logo"));
    const qint64 id = m_env.Market().AddWare(ware);

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("商品主图为空"));
    QVERIFY(m_handed.isEmpty());
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where ware_id=%1").arg(id)), 0);
}

void tst_DownloadOneWareThread::failedReadEndsWithItsError()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("读不出来")));
    m_env.Market().FailWare(id, "12", QStringLiteral("服务繁忙"));

    RunTask(id);

    // Looks for the server's message inside the state, so the text around it is left open.
    QVERIFY(m_worker->GetState().contains(QStringLiteral("服务繁忙")));
    QVERIFY(m_handed.isEmpty());
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where ware_id=%1").arg(id)), 0);
}

// The stop comes from another thread while the read is on the server; the
// answer is given only once the stop is asked for, so the run sees it at
// its next check.
void tst_DownloadOneWareThread::stopDuringTheReadStoresNothing()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("停下")));
    DownloadOneWareThread *worker = m_worker.data();
    // Stop is called from its own thread, since this one is held in the handler below until the
    // request for the stop is visible.
    QScopedPointer<QThread> stopper(QThread::create([worker] { worker->Stop(); }));
    m_env.Gateway().On(kWareGet, [&](const FakeApiCall &) {
        stopper->start();
        // Holds back the answer until the stop is certain to be set; otherwise the run could get
        // past its next check first.
        while (!worker->IsStopRequested())
            QThread::yieldCurrentThread();
        // A complete item with status, logo and title, so only the stop can keep it out of the
        // database.
        return FakeApiReply::Response("ware_get_response", "{\"ware\":{\"ware_id\":1,\"logo\":\"a.jpg\","
                                                           "\"ware_status\":\"ON_SALE\",\"title\":\"停下\"}}");
    });

    RunTask(id);
    // Destroying a QThread that still runs ends the program, so it has to be finished before the
    // scoped pointer goes.
    QVERIFY(stopper->wait(5000));

    QCOMPARE(worker->GetState(), QStringLiteral("下载停止"));
    QVERIFY(m_handed.isEmpty());
    // Searched by title, because the answer above carries item id 1 and not the id the market
    // gave.
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where title='停下'")), 0);
}

void tst_DownloadOneWareThread::picturesAreReplacedAndOldFilesRemoved()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("换图")));
    // The item must be known locally, so that the download takes over client id {pics} and meets
    // the picture stored under it.
    QVERIFY(SaveLocalWare(id, QStringLiteral("{pics}"), WareDataEntity::ON_SALE, QString()));
    const QString file = m_env.WriteImage(QStringLiteral("old-pic.jpg"), "jpeg");
    QVERIFY(!file.isEmpty());
    WareImgEntityPtr old(new WareImgEntity);
    old->SetClientId(QStringLiteral("{pics}"));
    old->SetName(QStringLiteral("old-pic.jpg"));
    old->SetImgUrl(QStringLiteral("old-pic.jpg"));
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveImages({old}));

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("下载成功"));
    // Both halves of the old picture have to go: the file here and its row below, leaving just the
    // two from the marketplace.
    QVERIFY(!QFile::exists(file));
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_image where client_id='{pics}'")), 2);
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_image where name='old-pic.jpg'")), 0);
}

// A new item skips the look-up of old pictures: the second download must
// still find the pictures of the first and replace them.
void tst_DownloadOneWareThread::downloadedAgainKeepsOnlyTheNewPictures()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("下载两次")));
    RunTask(id);
    // From now on the search finds one picture instead of two, so leftovers of the first download
    // would show.
    m_env.Gateway().On(kPropimgs, [](const FakeApiCall &) {
        return FakeApiReply::Response("ware_propimgs_search_response",
                                      "{\"total\":1,\"propimgs\":[{\"img_id\":9,\"img_url\":\"jfs/n5/new.jpg\"}]}");
    });

    RunTask(id);

    QCOMPARE(m_worker->GetState(), QStringLiteral("下载成功"));
    QCOMPARE(m_handed.size(), 2);
    const QString clientId = m_handed.first().clientId;
    QCOMPARE(m_handed.at(1).clientId, clientId);
    // The first download stored ON_SALE, and this is now the earlier status; the first record had
    // -1.
    QCOMPARE(m_handed.at(1).src, int(WareDataEntity::ON_SALE));
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where ware_id=%1").arg(id)), 1);
    // group_concat joins the addresses of all rows, so an exact match also proves that there is
    // only one. The picture arrives as jfs/n5/new.jpg and is stored with n2 in place of n5.
    QCOMPARE(m_env.Db()
                 .Scalar("Ware", QStringLiteral("select group_concat(img_url) from ware_image where client_id='%1'")
                                     .arg(clientId))
                 .toString(),
             QStringLiteral("jfs/n2/new.jpg"));
}

void tst_DownloadOneWareThread::failedPictureSearchKeepsTheOldPictures()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("图片失败")));
    RunTask(id);
    QCOMPARE(m_handed.size(), 1);
    const QString clientId = m_handed.first().clientId;
    const QString file = m_env.WriteImage(QStringLiteral("kept.jpg"), "jpeg");
    WareImgEntityPtr local(new WareImgEntity);
    local->SetClientId(clientId);
    local->SetName(QStringLiteral("kept.jpg"));
    // Adds a third picture, with a file on disk, to the two from the first download.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveImages({local}));
    // The first page arrives and is stored before the second fails.
    int pages = 0;
    // The first page brings one picture of a total of five, so the worker has to ask for a second
    // page.
    m_env.Gateway().On(kPropimgs, [&pages](const FakeApiCall &) {
        if (pages++ == 0)
            return FakeApiReply::Response("ware_propimgs_search_response",
                                          "{\"total\":5,\"propimgs\":[{\"img_id\":1,\"img_url\":\"jfs/n5/x.jpg\"}]}");
        return FakeApiReply::Error("7", QStringLiteral("图片服务不可用"));
    });

    RunTask(id);

    QVERIFY(m_worker->GetState().contains(QStringLiteral("图片服务不可用")));
    // Only the record of the first run: a download that fails at its pictures hands nothing over.
    QCOMPARE(m_handed.size(), 1);
    // Two downloaded pictures and the local one. Old pictures may be removed only when all pages
    // of the new ones have arrived.
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_image where client_id='%1'").arg(clientId)), 3);
    // Compares just the end of the address, since the part before it is changed on storing.
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_image where img_url like '%x.jpg'")), 0);
    QVERIFY(QFile::exists(file));
}

void tst_DownloadOneWareThread::heldRequestIsCutShort_data()
{
    // Each request is held twice: once ended by Stop() and once by deleting the worker without a
    // stop before it.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("stop during the read") << QByteArray(kWareGet) << true;
    QTest::newRow("stop during a picture page") << QByteArray(kPropimgs) << true;
    QTest::newRow("worker deleted during the read") << QByteArray(kWareGet) << false;
    QTest::newRow("worker deleted during a picture page") << QByteArray(kPropimgs) << false;
}

// The marketplace never finishes its answer: a stop, or the worker's end,
// cuts the request short instead of waiting out its time-out.
void tst_DownloadOneWareThread::heldRequestIsCutShort()
{
    QFETCH(QByteArray, held);
    QFETCH(bool, stopFirst);
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("卡住")));
    m_env.Market().Stall(held);
    // Watches the end of the thread itself and not of the task, and can still be read after the
    // worker has been deleted.
    QSignalSpy ended(m_worker.data(), &QThread::finished);
    m_worker->StartTask(id);
    // The time counts from the moment the request is at the gateway; stopping earlier would not
    // test a held request.
    QTRY_VERIFY(!m_env.Gateway().CallsOf(held).isEmpty());
    QElapsedTimer clock;
    clock.start();

    if (stopFirst) {
        m_worker->Stop();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // No event loop turns between the stop and this check, so the state must be set by the
        // time Stop() returns.
        QCOMPARE(m_worker->GetState(), QStringLiteral("下载停止"));
    }
    // In the rows without a stop the destructor has to cut the request short and end the thread by
    // itself.
    m_worker.reset();

    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The thread has left its run by itself, and exactly once, whether a stop came first or not.
    QCOMPARE(ended.size(), 1);
    QVERIFY(m_handed.isEmpty());
    QCOMPARE(Count(QStringLiteral("select count(*) from ware_data where title='卡住'")), 0);
}

// The item is written only once its pictures are in: while a picture page
// is on its way, the window's own writes go through at once.
void tst_DownloadOneWareThread::writesWaitForNoPicturePage()
{
    const qint64 id = m_env.Market().AddWare(MarketWare(QStringLiteral("慢图")));
    // The row has to exist already, so that the window has something to change while the download
    // waits.
    QVERIFY(SaveLocalWare(id, QStringLiteral("{slow-pics}"), WareDataEntity::ON_SALE, QString()));
    m_env.Market().Stall(kPropimgs);
    m_worker->StartTask(id);
    QTRY_VERIFY(!m_env.Gateway().CallsOf(kPropimgs).isEmpty());
    QElapsedTimer clock;
    clock.start();

    // SQLite allows one writer at a time: if the worker kept a transaction open while it waits for
    // the page, this update would be held up or fail.
    const bool written = WareDBMgr::Instance()->GetWareDb()->ExecSql(
        QStringLiteral("UPDATE ware_data SET title=? WHERE client_id=?"),
        {QStringLiteral("窗口改的"), QStringLiteral("{slow-pics}")});

    QVERIFY(written);
    // Success alone is not enough, because a write that first waited for a lock would succeed too.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The stopped download must not write its own title over the one just set.
    m_worker->Stop();
    QCOMPARE(m_env.Db().Scalar("Ware", QStringLiteral("select title from ware_data where client_id='{slow-pics}'"))
                 .toString(),
             QStringLiteral("窗口改的"));
}

void tst_DownloadOneWareThread::brandJoinsTheAttributes_data()
{
    QTest::addColumn<QString>("attributeName");
    QTest::addColumn<QString>("features");
    QTest::addColumn<qint64>("brandId");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("expected");

    const QString brand = QStringLiteral("品牌");
    const QString features = QStringLiteral("erpAttType:kzsx;brand:1;");
    // Attributes are pairs of attribute id and value, joined by a bar. The brand attribute has id
    // 100 and the item brand 5, so 100:5 is added at the end.
    QTest::newRow("joined") << brand << features << qint64(5) << "1:2"
                            << "1:2|100:5";
    // With no pair before it, the brand is written without a leading bar.
    QTest::newRow("only attribute") << brand << features << qint64(5) << ""
                                    << "100:5";
    // A pair for attribute 100 is already present and wins: value 7 stays although the item says
    // brand 5.
    QTest::newRow("already there") << brand << features << qint64(5) << "100:7|1:2"
                                   << "100:7|1:2";
    // Brand id 0 counts as no brand, so no 100:0 is written.
    QTest::newRow("no brand") << brand << features << qint64(0) << "1:2"
                              << "1:2";
    QTest::newRow("no brand attribute") << QStringLiteral("材质") << features << qint64(5) << "1:2"
                                        << "1:2";
    // Name and brand:1 are the same as in the first row; the other erpAttType alone is enough to
    // leave the attributes as they are.
    QTest::newRow("not the brand type") << brand << QStringLiteral("erpAttType:xssx;brand:1;") << qint64(5) << "1:2"
                                        << "1:2";
}

void tst_DownloadOneWareThread::brandJoinsTheAttributes()
{
    QFETCH(QString, attributeName);
    QFETCH(QString, features);
    QFETCH(qint64, brandId);
    QFETCH(QString, attributes);
    QFETCH(QString, expected);
    // The attribute rows stay in the database from one data row to the next. A category of its own
    // for each, from 901 on, keeps a row from finding the brand attribute of an earlier one.
    static qint64 cid = 900;
    ++cid;
    WareCategoryEntityPtr attribute(new WareCategoryEntity);
    attribute->SetAid(100);
    attribute->SetCid(cid);
    attribute->SetName(attributeName);
    attribute->SetFeatures(features);
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->SaveCatAttributes({attribute}));
    WareDataEntity ware;
    ware.SetCid(cid);
    ware.SetAttributes(attributes);

    // Needs no worker: the category set on the item is what leads to the attribute saved above,
    // and the result is written back into the item.
    DownloadOneWareThread::ApplyBrand(QVariantMap{{QStringLiteral("brand_id"), brandId}}, &ware);

    QCOMPARE(ware.GetAttributes(), expected);
}

QTEST_GUILESS_MAIN(tst_DownloadOneWareThread)
#include "tst_DownloadOneWareThread.moc"
