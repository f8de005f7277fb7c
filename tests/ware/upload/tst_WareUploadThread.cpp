/*
 * Uploads goods from a local database through WareUploadThread to a fake marketplace and checks
 * three results: the calls made and their order, the rows left behind, and the signals sent. A
 * test builds an item with LocalWare, AddSku and AddImage, writes it with Save, puts a counterpart
 * online where one is needed, and lets Upload run the thread to its end. Midway the thread emits
 * ConvertWareImg and needs the handler to set both the description and the verdict before it goes
 * on. User, marketplace, goods tables and handler settings are shared, so init resets them before
 * each test.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/upload/WareUploadThread.h"
#include "WarePlugin/core/UserInfo.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::WareUploadThread;
using Zentrova::ware::database::WareDBMgr;
using namespace Zentrova::ware::entity;

namespace {

const char kAdd[] = "zeltro.ware.add";
const char kUpdate[] = "zeltro.ware.update";
const char kImageAdd[] = "zeltro.ware.propimg.add";
const char kImageUpdate[] = "zeltro.ware.propimg.update";
const char kImageDelete[] = "zeltro.ware.propimg.delete";

// One UploadSignal, copied out. The state is 0 while the item runs, 1 when it went up and 2 when
// it failed; the index is the item's place in the list of ids, from 0. Both classes are -1 when
// the item failed before its row was written back.
struct ItemSignal
{
    int index;
    int state;
    int newClass;
    int oldClass;
    QString info;
};

// A local item as the goods editor leaves it: complete, local store.
QSharedPointer<WareDataEntity> LocalWare(const QString &clientId, qint64 wareId = 0,
                                         int status = WareDataEntity::WARE_LOCAL)
{
    QSharedPointer<WareDataEntity> ware(new WareDataEntity(clientId));
    ware->SetTitle(QStringLiteral("商品 ") + clientId);
    // The category has to be 9: the test on colour SKUs stores its colour attribute under that
    // cid.
    ware->SetCid(9);
    // 0 means the item isn't online yet and makes the thread add it; a positive id makes it update
    // the goods with that id.
    ware->SetWareId(wareId);
    ware->SetWareStatus(qint16(status));
    ware->SetQxPrice(1990);
    ware->SetStockNum(5);
    return ware;
}

// Takes client id and ware id from the item, so those must be set before. Status 2 is a SKU in
// use, 0 one the merchant deleted, which the upload then deletes online. An skuId of 0 is a row
// that has no online SKU yet.
WareSkuEntityPtr AddSku(WareDataEntity &ware, const QString &attributes, qint64 skuId = 0, int status = 2)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId(ware.GetClientId());
    sku->SetWareId(ware.GetWareId());
    sku->SetAttributes(attributes);
    sku->SetSkuId(skuId);
    sku->SetStatus(status);
    sku->SetQxPrice(1990);
    sku->SetStockNum(3);
    ware.SkuList().append(sku);
    return sku;
}

// state 0 online, 1 removed locally, 2 new; online: is_online_mainPic.
void AddImage(WareDataEntity &ware, qint64 colour, const QString &name, int state, bool main, qint64 imageId = 0,
              int online = -1)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetClientId(ware.GetClientId());
    image->SetColorId(colour);
    image->SetName(name);
    image->SetImgUrl(QStringLiteral("jfs/") + name);
    image->SetState(qint16(state));
    image->SetIsMain(main);
    image->SetImgId(imageId);
    image->SetIsOnlineMainPic(qint16(online));
    // The index is the number of pictures the colour has so far, so three calls give 0, 1 and 2.
    // It has to be read before the append; value() gives an empty list for a new colour, and the
    // subscript below creates the entry.
    image->SetIndexId(ware.ImageMap().value(colour).size());
    ware.ImageMap()[colour].append(image);
}

// Keeps the order and the repeats, so comparing the result with a list also rules out extra calls.
QStringList MethodsOf(const QList<FakeApiCall> &calls)
{
    QStringList methods;
    for (const FakeApiCall &call : calls)
        methods << QString::fromLatin1(call.Method());
    return methods;
}

} // namespace

class tst_WareUploadThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyListStartsNothing();
    void cancelBeforeTheFirstItemCountsNothing();
    void cancelDuringTheSecondOfFiveFinishesIt();
    void newItemIsAddedOnlineItemUpdated_data();
    void newItemIsAddedOnlineItemUpdated();
    void failedOnlineSkuDeleteRestoresTheRest();
    void optionDecidesTheStoredStatus_data();
    void optionDecidesTheStoredStatus();
    void answerSkusReplaceTheLocalRows_data();
    void answerSkusReplaceTheLocalRows();
    void commentPairsOnlyForFlashSaleShops_data();
    void commentPairsOnlyForFlashSaleShops();
    void earlyFailuresKeepTheItemWhereItWas_data();
    void earlyFailuresKeepTheItemWhereItWas();
    void failedWriteBackAfterAddKeepsTheWareId();
    void convertedDescriptionIsSent();
    void noPictureRowsSendNothing();
    void colourUsedBySubstringOfSkuAttributes();
    void removedOnlineMainPictureIsReplacedInOrder_data();
    void removedOnlineMainPictureIsReplacedInOrder();
    void colourWithEveryPictureRemovedIsDone();
    void colourSkusWithoutTheirPicturesLeaveTheMainPictures_data();
    void colourSkusWithoutTheirPicturesLeaveTheMainPictures();
    void imageIdZeroIsStored();
    void pictureOutsideTheUserFolderIsNotSent();
    void refusedPictureRequestLeavesTheGoodsUploadedWithItsReason_data();
    void refusedPictureRequestLeavesTheGoodsUploadedWithItsReason();

private:
    void Save(const QSharedPointer<WareDataEntity> &ware);
    // Runs the upload to its end; the item signals in arrival order.
    QList<ItemSignal> Upload(const QStringList &clientIds, int option = 0, QPair<int, int> *tally = nullptr);
    QVariant Column(const QString &clientId, const QString &column);
    qint64 AddOnlineWare(qint64 wareId, const QStringList &skuAttributes = QStringList());

    LogCapture m_log;
    WareRequestEnv m_env;
    // The verdict Upload's handler gives on the description's pictures; false makes the item fail
    // before it is sent.
    bool m_convert = true;
    // Put in place of the item's description during the upload; empty leaves the description as it
    // is.
    QString m_convertedDesc;
    // New SKU first, old SKU second, in the order the signals arrived.
    QList<QPair<qint64, qint64>> m_pairs;
};

void tst_WareUploadThread::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    // The category tables are created once and init doesn't empty them, so a test that fills them
    // clears them itself.
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
}

void tst_WareUploadThread::init()
{
    // Needed each time because the test on comment pairs signs in with other user data.
    WareRequestEnv::SetUser(0);
    m_env.ResetMarket();
    m_convert = true;
    m_convertedDesc.clear();
    m_pairs.clear();
    QVERIFY(m_env.Db().Exec("Ware", "DELETE FROM ware_data; DELETE FROM ware_ext; DELETE FROM ware_sku;"
                                    "DELETE FROM ware_image"));
}

void tst_WareUploadThread::Save(const QSharedPointer<WareDataEntity> &ware)
{
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(ware.data()));
    // The completeness flag is set apart from the save. The thread turns an item without it away,
    // so every upload test would end in that early failure.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->ExecSql(
        "UPDATE ware_data SET is_wareinfo_complete=1 WHERE client_id=?", {ware->GetClientId()}));
}

// Blocks until the thread has finished, yet keeps the test's event loop turning, which the thread
// depends on for its answer about the description. A run that doesn't end within 30 s only warns
// and then waits in thread.wait().
QList<ItemSignal> tst_WareUploadThread::Upload(const QStringList &clientIds, int option, QPair<int, int> *tally)
{
    WareUploadThread thread;
    QList<ItemSignal> items;
    // The thread emits from its own context and the receiver lives in the test's, so Qt queues the
    // calls and the list is touched by one thread only; no lock is needed.
    connect(&thread, &WareUploadThread::UploadSignal, this,
            [&items](int index, qint16 state, const WARE_CLASS &newClass, const WARE_CLASS &oldClass,
                     const QString &info, const QString &) {
                items.append({index, state, newClass, oldClass, info});
            });
    // Blocking, because the slot gets a reference to the thread's own item: the thread stands
    // still until the description and the verdict are set. The signal must come from another
    // thread than the test's, or the two would wait for each other.
    connect(
        &thread, &WareUploadThread::ConvertWareImg, this,
        [this, &thread](WareDataEntity &ware) {
            if (!m_convertedDesc.isEmpty())
                ware.SetDesc(m_convertedDesc);
            thread.SetDescConverted(m_convert);
        },
        Qt::BlockingQueuedConnection);
    connect(&thread, &WareUploadThread::NeedToSyncCommentSignal, this,
            [this](qint64 newSku, qint64 oldSku) { m_pairs.append(qMakePair(newSku, oldSku)); });
    // Set up before the start so that a quick finish can't be missed.
    QSignalSpy finished(&thread, &WareUploadThread::UploadFinishedSignal);
    thread.StartUpload(option, clientIds);
    if (!finished.wait(30000))
        qWarning("upload did not finish");
    // Joined before `thread` goes out of scope; the events still queued for the test are then
    // delivered, so the returned list is complete.
    thread.wait();
    QCoreApplication::processEvents();
    // Successes first, failures second. Without exactly one finish signal the caller's pair stays
    // as it was, normally 0 and 0, and its comparison fails.
    if (tally && finished.size() == 1)
        *tally = qMakePair(finished.first().at(0).toInt(), finished.first().at(1).toInt());
    return items;
}

QVariant tst_WareUploadThread::Column(const QString &clientId, const QString &column)
{
    return m_env.Db().Scalar("Ware", QString("SELECT %1 FROM ware_data WHERE client_id='%2'").arg(column, clientId));
}

// The SKU ids are not chosen here; a test that needs them reads them back through FindWare. The
// return value is the id the marketplace holds the goods under.
qint64 tst_WareUploadThread::AddOnlineWare(qint64 wareId, const QStringList &skuAttributes)
{
    FakeMarketplace::Ware ware;
    ware.wareId = wareId;
    ware.title = QStringLiteral("线上商品");
    for (const QString &attributes : skuAttributes) {
        FakeMarketplace::Sku sku;
        sku.attributes = attributes;
        ware.skus.append(sku);
    }
    return m_env.Market().AddWare(ware);
}

void tst_WareUploadThread::emptyListStartsNothing()
{
    WareUploadThread thread;
    QSignalSpy finished(&thread, &WareUploadThread::UploadFinishedSignal);
    thread.StartUpload(0, QStringList());
    QVERIFY(!thread.isRunning());
    // Waits a moment for a signal that must not come: an empty list gives no "0 of 0" finish.
    QVERIFY(!finished.wait(200));
}

void tst_WareUploadThread::cancelBeforeTheFirstItemCountsNothing()
{
    Save(LocalWare("a"));
    WareUploadThread thread;
    QSignalSpy items(&thread, &WareUploadThread::UploadSignal);
    QSignalSpy finished(&thread, &WareUploadThread::UploadFinishedSignal);
    // Cancelled before the start, and StartUpload doesn't take that back: the thread runs, touches
    // no item and still reports its finish with 0 and 0, so whoever waits for it is released.
    thread.Cancel();
    thread.StartUpload(0, {"a"});
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first(), QVariantList({0, 0}));
    QCOMPARE(items.size(), 0);
    QVERIFY(m_env.Gateway().CallsOf(kAdd).isEmpty());
    thread.wait();
}

// The item in flight completes; the items after it keep their rows.
void tst_WareUploadThread::cancelDuringTheSecondOfFiveFinishesIt()
{
    const QStringList ids{"c1", "c2", "c3", "c4", "c5"};
    for (const QString &id : ids)
        Save(LocalWare(id));
    // Keeps each add open for 200 ms, so the second item is still in flight when the cancel comes.
    m_env.Market().Delay(kAdd, 200);
    WareUploadThread thread;
    // This test has its own handlers in place of Upload's. The verdict must still be given, or the
    // items would not count as converted.
    connect(
        &thread, &WareUploadThread::ConvertWareImg, this, [&thread](WareDataEntity &) { thread.SetDescConverted(true); },
        Qt::DirectConnection);
    // Called directly in the uploading thread, so Cancel() is in force at the very moment item 1
    // reports that it runs. Queued, it could come only after later items had begun.
    connect(
        &thread, &WareUploadThread::UploadSignal, this,
        [&thread](int index, qint16 state) {
            if (index == 1 && state == WareUploadThread::StateRunning)
                thread.Cancel();
        },
        Qt::DirectConnection);
    QSignalSpy finished(&thread, &WareUploadThread::UploadFinishedSignal);
    thread.StartUpload(0, ids);
    QVERIFY(finished.wait(20000));
    thread.wait();
    // c1 was done and c2 in flight, so two successes; c3 to c5 are not counted as failures, and
    // two adds are all the marketplace saw.
    QCOMPARE(finished.first(), QVariantList({2, 0}));
    QCOMPARE(m_env.Gateway().CallsOf(kAdd).size(), 2);
    QCOMPARE(Column("c2", "upload_status").toInt(), 1);
    for (const QString &id : ids.mid(2)) {
        QCOMPARE(Column(id, "upload_status").toInt(), 0);
        QCOMPARE(Column(id, "ware_id").toLongLong(), 0);
    }
    // Cancelled with ids held: a second start does nothing.
    thread.StartUpload(0, ids);
    QVERIFY(!thread.isRunning());
}

void tst_WareUploadThread::newItemIsAddedOnlineItemUpdated_data()
{
    QTest::addColumn<qint64>("wareId");
    QTest::addColumn<QString>("method");
    // The stored id alone decides: 0 leads to an add, 123 to an update.
    QTest::newRow("new") << qint64(0) << kAdd;
    QTest::newRow("online") << qint64(123) << kUpdate;
}

void tst_WareUploadThread::newItemIsAddedOnlineItemUpdated()
{
    QFETCH(qint64, wareId);
    QFETCH(QString, method);
    // An update needs goods to act on, so the online row gets its counterpart first.
    if (wareId > 0)
        AddOnlineWare(wareId);
    Save(LocalWare("n", wareId));
    // An earlier failed upload left its message, which the success clears.
    QVERIFY(m_env.Db().Exec("Ware", "UPDATE ware_data SET error_msg='上次上传失败', upload_status=2"));
    QPair<int, int> tally;
    const QList<ItemSignal> items = Upload({"n"}, 0, &tally);
    QCOMPARE(tally, qMakePair(1, 0));
    // The item has no SKU and no picture rows, so its own request is the only one.
    QCOMPARE(MethodsOf(m_env.Gateway().Calls()), QStringList({method}));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).state, 0);
    QCOMPARE(items.at(0).info, QString("正在上传..."));
    QCOMPARE(items.at(1).state, 1);
    QCOMPARE(items.at(1).info, QString("上传成功"));
    // For the new item this is the id the marketplace gave out in its answer.
    const qint64 stored = Column("n", "ware_id").toLongLong();
    QVERIFY(stored > 0);
    QCOMPARE(m_env.Market().FindWare(stored)->title, QString("商品 n"));
    QCOMPARE(Column("n", "upload_status").toInt(), 1);
    QCOMPARE(Column("n", "error_msg").toString(), QString());
}

// The first SKU is gone online; the second fails and stays with the third.
void tst_WareUploadThread::failedOnlineSkuDeleteRestoresTheRest()
{
    AddOnlineWare(123, {"1:1", "1:2", "1:3", "1:4"});
    const QList<FakeMarketplace::Sku> online = m_env.Market().FindWare(123)->skus;
    auto ware = LocalWare("d", 123, WareDataEntity::ON_SALE);
    // The first three SKUs are marked deleted, the fourth stays in use.
    for (int i = 0; i < 4; ++i)
        AddSku(*ware, online.at(i).attributes, online.at(i).skuId, i < 3 ? 0 : 2);
    Save(ware);
    // The first delete succeeds and this one is refused, which ends the upload before the goods'
    // update is sent. Both SKUs still online go back from status 0 to 2, so the merchant sees them
    // again and the local rows agree with the marketplace.
    m_env.Market().FailSku(online.at(1).skuId, "11200099", QStringLiteral("SKU被锁定"));
    QPair<int, int> tally;
    const QList<ItemSignal> items = Upload({"d"}, 0, &tally);
    QCOMPARE(tally, qMakePair(0, 1));
    QVERIFY2(items.last().info.contains("SKU被锁定"), qPrintable(items.last().info));
    QVERIFY(!m_env.Market().FindSku(online.at(0).skuId));
    QVERIFY(m_env.Market().FindSku(online.at(1).skuId));
    QVERIFY(m_env.Gateway().CallsOf(kUpdate).isEmpty());
    for (int i : {1, 2})
        QCOMPARE(m_env.Db()
                     .Scalar("Ware", QString("SELECT status FROM ware_sku WHERE sku_id=%1").arg(online.at(i).skuId))
                     .toInt(),
                 2);
    QCOMPARE(Column("d", "upload_status").toInt(), 2);
    QVERIFY(Column("d", "error_msg").toString().contains("SKU被锁定"));
}

// Option 0 leaves goods on sale as they are, 1 puts them on sale (8), 2 takes them off (2). Goods
// from the local store never keep 2014: options 0 and 2 both make them 1. The classes follow the
// status, 2 for on sale, 3 for off sale and 4 for local, so "off sale, local" goes from class 4 to
// 3.
void tst_WareUploadThread::optionDecidesTheStoredStatus_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("oldClass");
    QTest::addColumn<int>("newClass");
    QTest::newRow("off sale, on sale") << 2 << 8 << 2 << 2 << 3;
    QTest::newRow("off sale, on sale in audit") << 2 << 520 << 2 << 2 << 3;
    QTest::newRow("off sale, local") << 2 << 2014 << 1 << 4 << 3;
    QTest::newRow("upload only, on sale") << 0 << 8 << 8 << 2 << 2;
    QTest::newRow("upload only, local") << 0 << 2014 << 1 << 4 << 3;
    QTest::newRow("on sale, local") << 1 << 2014 << 8 << 4 << 2;
    QTest::newRow("on sale, off sale") << 1 << 2 << 8 << 3 << 2;
}

void tst_WareUploadThread::optionDecidesTheStoredStatus()
{
    QFETCH(int, option);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, oldClass);
    QFETCH(int, newClass);
    AddOnlineWare(123);
    Save(LocalWare("o", 123, before));
    const QList<ItemSignal> items = Upload({"o"}, option);
    // The last signal carries the outcome; the one before it only says that the item runs.
    QCOMPARE(items.last().state, 1);
    QCOMPARE(Column("o", "ware_status").toInt(), after);
    QCOMPARE(items.last().oldClass, oldClass);
    QCOMPARE(items.last().newClass, newClass);
}

void tst_WareUploadThread::answerSkusReplaceTheLocalRows_data()
{
    QTest::addColumn<QStringList>("attributes");
    QTest::newRow("attribute SKUs") << QStringList({"1:1", "1:2"});
    QTest::newRow("one SKU without attributes") << QStringList();
}

void tst_WareUploadThread::answerSkusReplaceTheLocalRows()
{
    QFETCH(QStringList, attributes);
    auto ware = LocalWare("s");
    // A row without attributes is there in both cases. With attribute SKUs it has to go.
    AddSku(*ware, QString());
    for (const QString &text : attributes)
        AddSku(*ware, text);
    Save(ware);
    Upload({"s"});
    const qint64 wareId = Column("s", "ware_id").toLongLong();
    const FakeMarketplace::Ware *online = m_env.Market().FindWare(wareId);
    QVERIFY(online);
    // With "1:1" and "1:2" three local rows shrink to the two SKUs of the answer; with no
    // attributes the single plain row remains, hence at least 1.
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT count(*) FROM ware_sku WHERE client_id='s'").toInt(),
             qMax(1, attributes.size()));
    // Each online SKU is found again by its attributes, the only thing both sides share before the
    // answer. The row then carries the online SKU and ware ids, is in use and has a modified time.
    for (const FakeMarketplace::Sku &sku : online->skus) {
        const QString row = QString("FROM ware_sku WHERE client_id='s' AND attributes='%1'").arg(sku.attributes);
        QCOMPARE(m_env.Db().Scalar("Ware", "SELECT sku_id " + row).toLongLong(), sku.skuId);
        QCOMPARE(m_env.Db().Scalar("Ware", "SELECT ware_id " + row).toLongLong(), wareId);
        QCOMPARE(m_env.Db().Scalar("Ware", "SELECT status " + row).toInt(), 2);
        QVERIFY(!m_env.Db().Scalar("Ware", "SELECT modified " + row).toString().isEmpty());
    }
    if (attributes.isEmpty())
        QCOMPARE(m_env.Db().Scalar("Ware", "SELECT created FROM ware_sku WHERE client_id='s'"),
                 m_env.Db().Scalar("Ware", "SELECT modified FROM ware_sku WHERE client_id='s'"));
}

void tst_WareUploadThread::commentPairsOnlyForFlashSaleShops_data()
{
    QTest::addColumn<int>("merchantType");
    QTest::addColumn<int>("pairs");
    QTest::newRow("flash-sale shop") << 8 << 2;
    QTest::newRow("other shop") << 0 << 0;
}

// The new SKU takes the comments of the SKU its row held before the add.
void tst_WareUploadThread::commentPairsOnlyForFlashSaleShops()
{
    QFETCH(int, merchantType);
    QFETCH(int, pairs);
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = WareRequestEnv::Token;
    info.app_key = WareRequestEnv::AppKey;
    info.app_secret_key = WareRequestEnv::PluginSecret;
    // SetUserInfo takes the whole record, so token and keys are given along with this value. 8 is
    // the flash-sale shop of the test data.
    info.flash_sale = merchantType;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
    auto ware = LocalWare("f");
    // Two rows carry an old SKU id and the third has none, so three new SKUs yield two pairs:
    // there are no comments to take over for the third.
    AddSku(*ware, "1:1", 501);
    AddSku(*ware, "1:2", 502);
    AddSku(*ware, "1:3");
    Save(ware);
    Upload({"f"});
    QCOMPARE(m_pairs.size(), pairs);
    if (pairs == 0)
        return;
    const FakeMarketplace::Ware *online = m_env.Market().FindWare(Column("f", "ware_id").toLongLong());
    // The ids of the new SKUs are known only from the marketplace, which lists them in the order
    // of the local rows.
    QCOMPARE(m_pairs.at(0), qMakePair(online->skus.at(0).skuId, qint64(501)));
    QCOMPARE(m_pairs.at(1), qMakePair(online->skus.at(1).skuId, qint64(502)));
}

// The rows follow the upload's course: reading the item, checking that it is complete, converting
// the description, sending the add. An incomplete item with a stored reason reports that reason,
// one without gets a text about the main picture.
void tst_WareUploadThread::earlyFailuresKeepTheItemWhereItWas_data()
{
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("storedReason");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("addFailure");
    QTest::addColumn<QString>("info");
    QTest::newRow("no such item") << "missing" << true << QString() << true << QString() << "获取商品信息失败";
    QTest::newRow("incomplete") << "e" << false << "缺少品牌" << true << QString() << "缺少品牌";
    QTest::newRow("incomplete, no reason stored") << "e" << false << QString() << true << QString()
                                                  << "商品主图不能为空";
    QTest::newRow("description pictures") << "e" << true << QString() << false << QString()
                                          << "商品描述中本地图片上传服务器失败！";
    QTest::newRow("add refused, quote in text") << "e" << true << QString() << true << "it's refused"
                                                << "it's refused";
}

// An item that fails before its write-back reports no classes, and its
// text is stored whatever characters it holds.
void tst_WareUploadThread::earlyFailuresKeepTheItemWhereItWas()
{
    QFETCH(QString, clientId);
    QFETCH(bool, complete);
    QFETCH(QString, storedReason);
    QFETCH(bool, converted);
    QFETCH(QString, addFailure);
    QFETCH(QString, info);
    // Saved in every case. The "missing" row instead asks for another id, so the thread finds
    // nothing to read.
    auto ware = LocalWare("e");
    Save(ware);
    if (!complete)
        QVERIFY(WareDBMgr::Instance()->GetWareDb()->ExecSql(
            "UPDATE ware_data SET is_wareinfo_complete=0, error_msg=?", {storedReason}));
    m_convert = converted;
    // The marketplace refuses only if a text is given; the other rows fail before an add is sent.
    if (!addFailure.isEmpty())
        m_env.Market().Fail(kAdd, "11200001", addFailure);
    QPair<int, int> tally;
    const QList<ItemSignal> items = Upload({clientId}, 0, &tally);
    QCOMPARE(tally, qMakePair(0, 1));
    // One signal for the start and one for the failure, even when there is no such item.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.last().state, 2);
    QVERIFY2(items.last().info.contains(info), qPrintable(items.last().info));
    QCOMPARE(items.last().newClass, -1);
    QCOMPARE(items.last().oldClass, -1);
    // There is no row to look at for an id that was never stored.
    if (clientId == "missing")
        return;
    QCOMPARE(Column("e", "upload_status").toInt(), 2);
    QVERIFY(Column("e", "error_msg").toString().contains(info));
    // Still 0, so the next try will be an add again.
    QCOMPARE(Column("e", "ware_id").toLongLong(), 0);
    QVERIFY(QString::fromUtf8(m_log.Text()).contains(info));
}

// The add holds online even though the row could not take its status: the
// id is kept, so the next upload updates the goods instead of adding them again.
void tst_WareUploadThread::failedWriteBackAfterAddKeepsTheWareId()
{
    Save(LocalWare("w"));
    // The trigger fires only for an UPDATE that names ware_status. Statements that write the ware
    // id or the upload status alone go through, which is how the id can be kept while the status
    // can't.
    QVERIFY(m_env.Db().ExecStatement("Ware", "CREATE TRIGGER refuse_status BEFORE UPDATE OF ware_status ON ware_data "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QList<ItemSignal> items = Upload({"w"});
    QCOMPARE(items.last().state, 2);
    QCOMPARE(items.last().info, QString("商品已上传到岚港，但本地数据库更新失败"));
    QCOMPARE(items.last().newClass, -1);
    const qint64 wareId = Column("w", "ware_id").toLongLong();
    // The add has reached the marketplace although the item is reported as failed.
    QVERIFY(m_env.Market().FindWare(wareId));
    QCOMPARE(Column("w", "ware_status").toInt(), int(WareDataEntity::WARE_LOCAL));
    QCOMPARE(Column("w", "upload_status").toInt(), 2);

    QVERIFY(m_env.Db().ExecStatement("Ware", "DROP TRIGGER refuse_status"));
    // Drops the first upload's add, so that the list below holds the second upload alone.
    m_env.Gateway().ClearCalls();
    QCOMPARE(Upload({"w"}).last().state, 1);
    QCOMPARE(MethodsOf(m_env.Gateway().Calls()), QStringList({kUpdate}));
    // The same id as before: no second copy of the goods was made, and with the trigger gone the
    // status now leaves WARE_LOCAL.
    QCOMPARE(Column("w", "ware_id").toLongLong(), wareId);
    QCOMPARE(Column("w", "ware_status").toInt(), int(WareDataEntity::NEVER_UP));
}

void tst_WareUploadThread::convertedDescriptionIsSent()
{
    Save(LocalWare("h"));
    // Upload's handler sets this on the thread's item before the request is built; the marketplace
    // keeps the description in its "notes" field.
    m_convertedDesc = QStringLiteral("<p><img src=\"http://img.example/a.jpg\"></p>");
    Upload({"h"});
    const FakeMarketplace::Ware *online = m_env.Market().FindWare(Column("h", "ware_id").toLongLong());
    QVERIFY(online);
    QCOMPARE(online->fields.value("notes").toString(), m_convertedDesc);
}

void tst_WareUploadThread::noPictureRowsSendNothing()
{
    AddOnlineWare(123);
    Save(LocalWare("p", 123));
    QCOMPARE(Upload({"p"}).last().info, QString("上传成功"));
    // Without picture rows there is nothing to compare with the marketplace, so the update stands
    // alone.
    QCOMPARE(MethodsOf(m_env.Gateway().Calls()), QStringList({kUpdate}));
}

void tst_WareUploadThread::colourUsedBySubstringOfSkuAttributes()
{
    auto ware = LocalWare("k");
    // The SKU's value is 123 and the picture's colour 12. The colour counts as used because "12"
    // occurs in the text "1:123", so its picture is sent.
    AddSku(*ware, "1:123");
    AddImage(*ware, 12, "k12.jpg", 2, true);
    Save(ware);
    // The picture is read from the user's folder when it is sent, so the file has to be there
    // before the upload.
    QVERIFY(!m_env.WriteImage("k12.jpg", "picture 12").isEmpty());
    QCOMPARE(Upload({"k"}).last().info, QString("上传成功"));
    const QList<FakeApiCall> adds = m_env.Gateway().CallsOf(kImageAdd);
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds.first().ParamJsonObject().value("attribute_value_id").toString(), QString("12"));
    QCOMPARE(adds.first().ParamJsonObject().value("is_main_pic").toString(), QString("true"));
    // After the answer the row takes on its online identity: an image id, state 0 instead of 2,
    // and the mark of the online main picture. The next upload then has nothing to send for it.
    QVERIFY(m_env.Db().Scalar("Ware", "SELECT img_id FROM ware_image WHERE client_id='k'").toLongLong() > 0);
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT state FROM ware_image WHERE client_id='k'").toInt(), 0);
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT is_online_mainPic FROM ware_image WHERE client_id='k'").toInt(), 1);
}

// In the order shown, a new main picture goes up, or the first remaining one is promoted, before
// the old main is deleted, so the goods are not without a main picture in between. A further new
// picture comes last. With six left online no picture call is made and the removed one stays.
void tst_WareUploadThread::removedOnlineMainPictureIsReplacedInOrder_data()
{
    QTest::addColumn<int>("onlineLeft");
    QTest::addColumn<bool>("newMain");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("three left, new main")
        << 3 << true << QStringList({"add main", "delete old main", "add other"});
    QTest::newRow("three left, none marked") << 3 << false << QStringList({"promote first", "delete old main"});
    QTest::newRow("five left") << 5 << false << QStringList({"promote first", "delete old main"});
    QTest::newRow("six left") << 6 << false << QStringList();
}

// Online pictures 901.. of colour 0; 900 is the online main picture the
// merchant removed.
void tst_WareUploadThread::removedOnlineMainPictureIsReplacedInOrder()
{
    QFETCH(int, onlineLeft);
    QFETCH(bool, newMain);
    QFETCH(QStringList, calls);
    FakeMarketplace::Ware onlineWare;
    onlineWare.wareId = 123;
    // Counts to onlineLeft inclusive: with 3 left the marketplace holds 900 to 903, where 900 is
    // the main picture and about to be removed.
    for (int i = 0; i <= onlineLeft; ++i) {
        FakeMarketplace::PropImage image;
        image.imageId = 900 + i;
        image.isMain = i == 0;
        onlineWare.images.append(image);
    }
    m_env.Market().AddWare(onlineWare);
    auto ware = LocalWare("m", 123);
    AddImage(*ware, 0, "old-main.jpg", 1, true, 900, 1);
    // None of these rows is marked main, so without new-main.jpg the thread has to choose a
    // replacement itself.
    for (int i = 1; i <= onlineLeft; ++i)
        AddImage(*ware, 0, QString("online%1.jpg").arg(i), 0, false, 900 + i, 0);
    if (newMain) {
        AddImage(*ware, 0, "new-main.jpg", 2, true);
        AddImage(*ware, 0, "new-other.jpg", 2, false);
        QVERIFY(!m_env.WriteImage("new-main.jpg", "main").isEmpty());
        QVERIFY(!m_env.WriteImage("new-other.jpg", "other").isEmpty());
    }
    Save(ware);
    QCOMPARE(Upload({"m"}).last().info, QString("上传成功"));

    // Turns the picture calls into the words of the data table. The goods' own update matches no
    // branch and leaves no entry.
    QStringList seen;
    for (const FakeApiCall &call : m_env.Gateway().Calls()) {
        const QVariantMap params = call.ParamJsonObject();
        if (call.Method() == kImageAdd)
            seen << (params.value("is_main_pic") == "true" ? "add main" : "add other");
        else if (call.Method() == kImageDelete)
            seen << (params.value("image_id") == "900" ? "delete old main" : "delete other");
        else if (call.Method() == kImageUpdate)
            seen << (params.value("image_id") == "901" ? "promote first" : "promote other");
    }
    QCOMPARE(seen, calls);
    const bool oldMainGone = calls.contains("delete old main");
    // The local row goes together with the online picture. With six left nothing was deleted, so
    // the row stays, still marked as removed.
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT count(*) FROM ware_image WHERE img_id=900").toInt(), oldMainGone ? 0 : 1);
    if (calls.contains("promote first"))
        QCOMPARE(m_env.Db().Scalar("Ware", "SELECT is_online_mainPic FROM ware_image WHERE img_id=901").toInt(), 1);
    // Holds in all four cases: one main picture online, be it the new one, 901 or the untouched
    // 900.
    int mainsOnline = 0;
    for (const FakeMarketplace::PropImage &image : m_env.Market().FindWare(123)->images)
        mainsOnline += image.isMain ? 1 : 0;
    QCOMPARE(mainsOnline, 1);
}

// Every picture of the colour removed: the deletes are the whole work.
void tst_WareUploadThread::colourWithEveryPictureRemovedIsDone()
{
    FakeMarketplace::Ware onlineWare;
    onlineWare.wareId = 123;
    for (qint64 id : {900, 901}) {
        FakeMarketplace::PropImage image;
        image.imageId = id;
        // The main picture is among those removed, but none is left to promote, so the upload must
        // not stop for want of a replacement.
        image.isMain = id == 900;
        onlineWare.images.append(image);
    }
    m_env.Market().AddWare(onlineWare);
    auto ware = LocalWare("r", 123);
    AddImage(*ware, 0, "a.jpg", 1, true, 900, 1);
    AddImage(*ware, 0, "b.jpg", 1, false, 901, 0);
    Save(ware);
    QCOMPARE(Upload({"r"}).last().info, QString("上传成功"));
    QCOMPARE(m_env.Gateway().CallsOf(kImageDelete).size(), 2);
    QVERIFY(m_env.Market().FindWare(123)->images.isEmpty());
}

// The feature text decides whether value 77 is a colour. With "#ff0000" it is, and the removed
// main picture 901 is left online; with an empty text it isn't, and 901 is deleted.
void tst_WareUploadThread::colourSkusWithoutTheirPicturesLeaveTheMainPictures_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<int>("deletes");
    QTest::newRow("value with a colour") << "#ff0000" << 0;
    QTest::newRow("value without a colour") << "" << 1;
}

// The SKUs' colour 77 has no pictures: the item's own main pictures are
// left alone when its category makes 77 a colour, and synchronised otherwise.
void tst_WareUploadThread::colourSkusWithoutTheirPicturesLeaveTheMainPictures()
{
    QFETCH(QString, features);
    QFETCH(int, deletes);
    // init leaves the category tables alone, so the previous row's attribute has to go first.
    QVERIFY(m_env.Db().Exec("Category", "DELETE FROM ware_category; DELETE FROM ware_category_attribute"));
    // Has to fit the item on three points: cid 9 is LocalWare's category, aid 1 ties the value to
    // its attribute, and vid 77 is the value in the SKU's "1:77".
    QVERIFY(m_env.Db().Exec("Category", "INSERT INTO ware_category (aid, name, cid, att_type, status) "
                                        "VALUES (1, '颜色', 9, 4, 1);"
                                        "INSERT INTO ware_category_attribute (aid, vid, name, features, status, index_id) "
                                        "VALUES (1, 77, '红', '" + features + "', 1, 0)"));
    FakeMarketplace::Ware onlineWare;
    onlineWare.wareId = 123;
    FakeMarketplace::PropImage image;
    image.imageId = 901;
    // Only 901 is put online, as it is the picture whose delete is counted. The local row for 900
    // is unchanged and calls for no request.
    onlineWare.images.append(image);
    m_env.Market().AddWare(onlineWare);
    auto ware = LocalWare("q", 123);
    AddSku(*ware, "1:77");
    AddImage(*ware, 0, "main.jpg", 0, true, 900, 1);
    AddImage(*ware, 0, "gone.jpg", 1, false, 901, 0);
    Save(ware);
    QCOMPARE(Upload({"q"}).last().info, QString("上传成功"));
    QCOMPARE(m_env.Gateway().CallsOf(kImageDelete).size(), deletes);
}

void tst_WareUploadThread::imageIdZeroIsStored()
{
    // Replaces the marketplace's usual answer with one that succeeds but gives id 0.
    m_env.Gateway().On(kImageAdd, FakeApiReply::Json(R"({"ware_propimg_add_response":{"image_id":0}})"));
    auto ware = LocalWare("z");
    AddImage(*ware, 0, "z.jpg", 2, true);
    Save(ware);
    QVERIFY(!m_env.WriteImage("z.jpg", "zero").isEmpty());
    QCOMPARE(Upload({"z"}).last().info, QString("上传成功"));
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT img_id FROM ware_image WHERE client_id='z'").toLongLong(), 0);
    // The id was 0 before the upload too, so it is the state going from 2 to 0 that shows the
    // answer was taken as a success.
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT state FROM ware_image WHERE client_id='z'").toInt(), 0);
}

// A picture name that leads out of the user's pictures folder never goes up;
// the goods themselves are uploaded.
void tst_WareUploadThread::pictureOutsideTheUserFolderIsNotSent()
{
    auto ware = LocalWare("x");
    // The name climbs two folders up from the pictures folder.
    AddImage(*ware, 0, "../../secret.jpg", 2, true);
    Save(ware);
    const QList<ItemSignal> items = Upload({"x"});
    QCOMPARE(items.last().state, 1);
    // The item still counts as uploaded; its text says which part didn't go.
    QVERIFY2(items.last().info.startsWith("主图管理中图片上传失败："), qPrintable(items.last().info));
    QVERIFY(Column("x", "ware_id").toLongLong() > 0);
    QVERIFY(m_env.Gateway().CallsOf(kImageAdd).isEmpty());
    // State 2 means the picture remains marked as new.
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT state FROM ware_image WHERE client_id='x'").toInt(), 2);
}

// New goods and online goods report picture trouble with different openings. A refused add passes
// on the marketplace's words, while a refused delete gives a fixed text.
void tst_WareUploadThread::refusedPictureRequestLeavesTheGoodsUploadedWithItsReason_data()
{
    QTest::addColumn<qint64>("wareId");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("info");
    QTest::newRow("new goods, picture added") << qint64(0) << kImageAdd << "主图管理中图片上传失败：图片格式不符";
    QTest::newRow("online goods, picture added") << qint64(123) << kImageAdd << "图片更新失败:图片格式不符";
    QTest::newRow("online goods, picture deleted")
        << qint64(123) << kImageDelete << "图片更新失败:图片删除失败";
}

// The goods went up and count as uploaded; the marketplace's reason is the
// item's text in the dialog and in the store, its picture waits for the next
// upload.
void tst_WareUploadThread::refusedPictureRequestLeavesTheGoodsUploadedWithItsReason()
{
    QFETCH(qint64, wareId);
    QFETCH(QString, refused);
    QFETCH(QString, info);
    FakeMarketplace::Ware onlineWare;
    onlineWare.wareId = 123;
    FakeMarketplace::PropImage online;
    online.imageId = 901;
    onlineWare.images.append(online);
    // New goods must have no counterpart, so the marketplace stays empty for them.
    if (wareId > 0)
        m_env.Market().AddWare(onlineWare);
    auto ware = LocalWare("i", wareId);
    AddImage(*ware, 0, "new.jpg", 2, true);
    // Gives the online rows something to delete: 901 is online and marked as removed here.
    if (wareId > 0)
        AddImage(*ware, 0, "gone.jpg", 1, false, 901, 0);
    Save(ware);
    QVERIFY(!m_env.WriteImage("new.jpg", "picture").isEmpty());
    // Only the method under test is refused, so the goods' own add or update succeeds.
    m_env.Market().Fail(refused.toLatin1(), "12000003", QStringLiteral("图片格式不符"));
    QPair<int, int> tally;
    const QList<ItemSignal> items = Upload({"i"}, 0, &tally);
    QCOMPARE(tally, qMakePair(1, 0));
    QCOMPARE(items.last().state, 1);
    QCOMPARE(items.last().info, info);
    // Makes sure the refused request was really made and the text doesn't come from an earlier
    // step.
    QVERIFY(!m_env.Gateway().CallsOf(refused.toLatin1()).isEmpty());
    QCOMPARE(Column("i", "upload_status").toInt(), 1);
    // A filled error_msg next to upload_status 1 is a valid state: uploaded, with a remark.
    // Readers of the row must judge success by the status and not by an empty message.
    QCOMPARE(Column("i", "error_msg").toString(), info);
    QVERIFY(Column("i", "ware_id").toLongLong() > 0);
    // Holds for the refused delete as well: new.jpg still counts as new afterwards.
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT state FROM ware_image WHERE client_id='i' AND name='new.jpg'").toInt(),
             2);
}

QTEST_GUILESS_MAIN(tst_WareUploadThread)
#include "tst_WareUploadThread.moc"
