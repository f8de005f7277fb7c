/*
 * Runs the requests that change something on the marketplace against fake servers and checks the
 * return value, the parameters the server received and the state of the fake market afterwards.
 * The usual path is to seed a ware, read back the ids the market gave it, fill in the request, run
 * it synchronously and compare. Failures come from an unknown id, from an error set on the market,
 * or from a canned reply that replaces the market's answer. The comment sync goes to a second
 * server, so its calls are read from there and not from the gateway.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/request/ZekSkuStockUpdate.h"
#include "WarePlugin/request/ZekWareAdd.h"
#include "WarePlugin/request/ZekWareDelete.h"
#include "WarePlugin/request/ZekWareImgUpload.h"
#include "WarePlugin/request/ZekWareItemNumUpdate.h"
#include "WarePlugin/request/ZekWarePropimgDelete.h"
#include "WarePlugin/request/ZekWarePropimgUpdate.h"
#include "WarePlugin/request/ZekWareRedCommentSync.h"
#include "WarePlugin/request/ZekWareSkuDelete.h"
#include "WarePlugin/request/ZekWareSkuPriceUpdate.h"
#include "WarePlugin/request/ZekWareUpdate.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;
using namespace Zentrova::ware::request;

namespace {

// Builds a ware with the given number of SKUs, with attributes 1:1, 1:2 and so on, and always one
// property image. It is not in the market until AddWare is called, and tests read the ids from
// FindWare after that.
FakeMarketplace::Ware WareWithSkus(int skus)
{
    FakeMarketplace::Ware ware;
    ware.title = QStringLiteral("待改商品");
    for (int i = 0; i < skus; ++i) {
        FakeMarketplace::Sku sku;
        sku.attributes = QStringLiteral("1:%1").arg(i + 1);
        ware.skus.append(sku);
    }
    FakeMarketplace::PropImage image;
    image.url = QStringLiteral("jfs/a.jpg");
    ware.images.append(image);
    return ware;
}

} // namespace

class tst_WareWriteRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void addCreatesWareAndSkuIds();
    void updateChangesTheWare();
    void deleteWare_data();
    void deleteWare();
    void deleteSku_data();
    void deleteSku();
    void stockUpdate();
    void priceUpdateMarketPrice_data();
    void priceUpdateMarketPrice();
    void itemNumberUpdate();
    void propertyImageWrites();
    void propertyImageDeleteOfAGoneImage_data();
    void propertyImageDeleteOfAGoneImage();
    void pictureUpload();
    void pictureUploadRefusesWhatItCannotRead_data();
    void pictureUploadRefusesWhatItCannotRead();
    void pictureUploadAnswers_data();
    void pictureUploadAnswers();
    void commentSync_data();
    void commentSync();

private:
    WareRequestEnv m_env;
};

void tst_WareWriteRequests::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

// Qt Test calls init before each test function and before each data row, so every row starts from
// the market as ResetMarket leaves it, without relying on the row before.
void tst_WareWriteRequests::init()
{
    m_env.ResetMarket();
}

void tst_WareWriteRequests::addCreatesWareAndSkuIds()
{
    WareDataEntity ware;
    ware.SetCid(9);
    ware.SetTitle(QStringLiteral("新商品"));
    for (const char *attributes : {"1:1", "1:2"}) {
        WareSkuEntityPtr sku(new WareSkuEntity);
        sku->SetAttributes(QLatin1String(attributes));
        sku->SetQxPrice(1999);
        ware.SkuList().append(sku);
    }
    ZekWareAdd request;
    request.ware = &ware;
    request.optionType = 1;

    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));

    const QVariantMap answer = request.GetResult().toMap();
    const qint64 wareId = answer.value("ware_id").toLongLong();
    QVERIFY(wareId > 0);
    QVERIFY(!answer.value("created").toString().isEmpty());
    QCOMPARE(answer.value("skus").toList().size(), 2);
    QVERIFY(answer.value("skus").toList().first().toMap().value("sku_id").toLongLong() > 0);
    QCOMPARE(m_env.Market().FindWare(wareId)->title, QStringLiteral("新商品"));
    // The price 1999 was set in hundredths and arrives as the text 19.99.
    QCOMPARE(m_env.Market().FindWare(wareId)->skus.first().price, QStringLiteral("19.99"));
}

void tst_WareWriteRequests::updateChangesTheWare()
{
    WareDataEntity ware;
    ware.SetWareId(m_env.Market().AddWare(WareWithSkus(1)));
    ware.SetTitle(QStringLiteral("改过的标题"));
    ZekWareUpdate request;
    request.ware = &ware;

    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));

    QCOMPARE(request.GetResult().toMap().value("ware_id").toLongLong(), ware.GetWareId());
    QVERIFY(request.GetResult().toMap().contains("modified"));
    QCOMPARE(m_env.Market().FindWare(ware.GetWareId())->title, QStringLiteral("改过的标题"));

    // The same request runs again and reads the changed id through its pointer. The market has no
    // such ware, so the run has to fail with a message.
    ware.SetWareId(424242);
    QVERIFY(!request.StartSyncRequest(5000));
    QVERIFY(!request.GetErrorMsg().isEmpty());
}

void tst_WareWriteRequests::deleteWare_data()
{
    // The reply column has three forms: empty lets the market answer, text starting with a brace
    // is sent as the whole reply, and anything else is an error code set for this ware.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("logged");
    QTest::newRow("deleted") << QByteArray() << true << false;
    // A reply without an error is not enough; it has to name the ware that was asked for, or the
    // run fails and is logged.
    QTest::newRow("answer names another ware")
        << QByteArray("{\"ware_delete_response\":{\"ware_id\":\"5\"}}") << false << true;
    QTest::newRow("answer without ware id") << QByteArray("{\"ware_delete_response\":{}}") << false << true;
    // Both codes count as success, since a ware that is already gone needs no further delete.
    QTest::newRow("gone already, 11200004") << QByteArray("11200004") << true << false;
    QTest::newRow("missing, 11200014") << QByteArray("11200014") << true << false;
    QTest::newRow("other error") << QByteArray("11200001") << false << false;
}

void tst_WareWriteRequests::deleteWare()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, result);
    QFETCH(bool, logged);
    ZekWareDelete request;
    request.wareId = m_env.Market().AddWare(WareWithSkus(0));
    if (reply.startsWith('{'))
        m_env.Gateway().On("zeltro.ware.delete", FakeApiReply::Json(reply));
    else if (!reply.isEmpty())
        m_env.Market().FailWare(request.wareId, reply, QStringLiteral("商品已删除"));
    // Capturing starts after the setup, so the text checked below can come only from the run.
    LogCapture log;

    QCOMPARE(request.StartSyncRequest(5000), result);

    QCOMPARE(log.Text().contains(QStringLiteral("删除商品信息有误").toUtf8()), logged);
    // The fake market keeps a deleted ware and marks it, so FindWare still finds it.
    if (reply.isEmpty())
        QCOMPARE(m_env.Market().FindWare(request.wareId)->status, QStringLiteral("DELETE"));
}

void tst_WareWriteRequests::deleteSku_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<bool>("result");
    QTest::newRow("deleted") << true << QByteArray() << true;
    // No failure is set for this row; the market itself rejects the unknown id 777, and the
    // request reports that as done.
    QTest::newRow("gone already, 11200025") << false << QByteArray() << true;
    QTest::newRow("other error") << true << QByteArray("11200001") << false;
}

void tst_WareWriteRequests::deleteSku()
{
    QFETCH(bool, known);
    QFETCH(QByteArray, failure);
    QFETCH(bool, result);
    const qint64 wareId = m_env.Market().AddWare(WareWithSkus(2));
    if (!failure.isEmpty())
        m_env.Market().Fail("zeltro.ware.sku.delete", failure, QStringLiteral("失败"));
    ZekWareSkuDelete request;
    request.skuId = known ? m_env.Market().FindWare(wareId)->skus.first().skuId : 777;

    QCOMPARE(request.StartSyncRequest(5000), result);

    // The id is sent as a string, and the exact text is compared, so a second member or a bare
    // number would fail.
    QCOMPARE(m_env.Gateway().LastCall().paramJson, "{\"sku_id\":\"" + QByteArray::number(request.skuId) + "\"}");
    if (known && failure.isEmpty())
        QCOMPARE(m_env.Market().FindWare(wareId)->skus.size(), 1);
}

void tst_WareWriteRequests::stockUpdate()
{
    const qint64 wareId = m_env.Market().AddWare(WareWithSkus(1));
    ZekSkuStockUpdate request;
    request.skuId = m_env.Market().FindWare(wareId)->skus.first().skuId;
    request.quantity = 42;

    QVERIFY(request.StartSyncRequest(5000));
    QCOMPARE(m_env.Market().FindSku(request.skuId)->stock, 42);

    LogCapture log;
    // An id the market does not know must fail the run and leave its number in the log.
    request.skuId = 31337;
    QVERIFY(!request.StartSyncRequest(5000));
    QVERIFY(log.Text().contains(QStringLiteral("skuid: 31337 库存更新失败").toUtf8()));
}

void tst_WareWriteRequests::priceUpdateMarketPrice_data()
{
    QTest::addColumn<QString>("marketPrice");
    QTest::addColumn<QStringList>("keys");
    // The market price is optional: empty or blank text leaves the member out, but " 9.9" is sent
    // as it stands, with its leading space. The blank test ignores spaces without trimming what
    // goes out.
    QTest::newRow("empty") << QString() << QStringList{"sku_id", "price"};
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringList{"sku_id", "price"};
    QTest::newRow("leading space") << QStringLiteral(" 9.9") << QStringList{"sku_id", "price", "market_price"};
}

void tst_WareWriteRequests::priceUpdateMarketPrice()
{
    QFETCH(QString, marketPrice);
    QFETCH(QStringList, keys);
    const qint64 wareId = m_env.Market().AddWare(WareWithSkus(1));
    ZekWareSkuPriceUpdate request;
    request.skuId = m_env.Market().FindWare(wareId)->skus.first().skuId;
    request.price = QStringLiteral("12.50");
    request.marketPrice = marketPrice;

    QVERIFY(request.StartSyncRequest(5000));

    const QVariantMap sent = m_env.Gateway().LastCall().ParamJsonObject();
    // The equal count together with the check of each key means that nothing else was sent.
    QCOMPARE(sent.size(), keys.size());
    for (const QString &key : keys)
        QVERIFY2(sent.contains(key), qPrintable(key));
    QCOMPARE(sent.value("market_price").toString(), keys.size() == 3 ? marketPrice : QString());
    QCOMPARE(m_env.Market().FindSku(request.skuId)->price, QStringLiteral("12.50"));
}

void tst_WareWriteRequests::itemNumberUpdate()
{
    ZekWareItemNumUpdate request;
    request.wareId = m_env.Market().AddWare(WareWithSkus(0));
    // The quotes check that the number is escaped: it must come out of the parsed JSON unchanged.
    request.itemNum = QStringLiteral("NO.\"7\"");

    QVERIFY(request.StartSyncRequest(5000));
    // The change goes out through the general ware update method, so the failure set below has to
    // name that method as well.
    QCOMPARE(m_env.Gateway().LastCall().Method(), QByteArray("zeltro.ware.update"));
    QCOMPARE(m_env.Gateway().LastCall().ParamJsonObject().value("item_num").toString(), request.itemNum);

    LogCapture log;
    m_env.Market().Fail("zeltro.ware.update", "500", QStringLiteral("失败"));
    QVERIFY(!request.StartSyncRequest(5000));
    QVERIFY(log.Text().contains(QStringLiteral("商品id: %1 货号更新失败").arg(request.wareId).toUtf8()));
}

void tst_WareWriteRequests::propertyImageWrites()
{
    const qint64 wareId = m_env.Market().AddWare(WareWithSkus(0));
    // The update and the delete aim at the same image, so the update has to run first.
    ZekWarePropimgUpdate update;
    update.wareId = wareId;
    update.imageId = m_env.Market().FindWare(wareId)->images.first().imageId;
    update.mainPicture = true;
    ZekWarePropimgDelete remove;
    remove.wareId = wareId;
    remove.imageId = update.imageId;

    QVERIFY2(update.StartSyncRequest(5000), qPrintable(update.GetErrorMsg()));
    // attributeValueId was left alone and goes out as ten zeros. The text is compared whole, so
    // the order of members counts as well.
    QCOMPARE(m_env.Gateway().LastCall().paramJson,
             "{\"ware_id\":\"" + QByteArray::number(wareId) + "\",\"attribute_value_id\":\"0000000000\","
             "\"is_main_pic\":\"true\",\"image_id\":\"" + QByteArray::number(update.imageId) + "\"}");
    QCOMPARE(update.GetResult().toMap().value("image_id").toLongLong(), update.imageId);
    QVERIFY(m_env.Market().FindWare(wareId)->images.first().isMain);
    QVERIFY(remove.StartSyncRequest(5000));
    QVERIFY(m_env.Market().FindWare(wareId)->images.isEmpty());

    // The image is gone by now, so only the JSON is built. The value 3011 is written as it is, not
    // padded to ten digits.
    remove.attributeValueId = 3011;
    QCOMPARE(remove.GetParamJson(), "{\"ware_id\":\"" + QByteArray::number(wareId)
                                        + "\",\"attribute_value_id\":\"3011\",\"image_id\":\""
                                        + QByteArray::number(remove.imageId) + "\"}");
}

void tst_WareWriteRequests::propertyImageDeleteOfAGoneImage_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("result");
    QTest::newRow("11400008") << QByteArray("11400008") << true;
    QTest::newRow("11400009") << QByteArray("11400009") << true;
    QTest::newRow("other") << QByteArray("11400001") << false;
}

void tst_WareWriteRequests::propertyImageDeleteOfAGoneImage()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, result);
    m_env.Market().Fail("zeltro.ware.propimg.delete", code, QStringLiteral("图片不存在"));
    ZekWarePropimgDelete request;
    request.wareId = 1;
    request.imageId = 2;

    QCOMPARE(request.StartSyncRequest(5000), result);
    // The message is filled even when the run counts as successful, so it cannot be used to tell
    // failure from success.
    QVERIFY(!request.GetErrorMsg().isEmpty());
}

void tst_WareWriteRequests::pictureUpload()
{
    const QByteArray picture("\xff\xd8\xff\xe0 description picture");
    ZekWareImgUpload request;
    request.filePath = m_env.WriteImage(QStringLiteral("desc.jpg"), picture);

    QVERIFY2(request.Upload(5000), qPrintable(request.GetErrorMsg()));

    // After the upload imageData holds the file as Base64 text, while the server is expected to
    // hold the raw bytes, which the fetch below confirms.
    QCOMPARE(request.imageData, picture.toBase64());
    QVERIFY(request.pictureUrl.startsWith(m_env.Gateway().Http().Url(QStringLiteral("/imgzone/"))));
    Zentrova::network::http::SyncHttpRequest fetch;
    QCOMPARE(fetch.Get(request.pictureUrl, 5000, false).body, picture);

}

// Nothing goes out without a picture; the refusal names the file.
void tst_WareWriteRequests::pictureUploadRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("outside the pictures folder") << "/etc/hostname";
    QTest::newRow("missing") << "";
    QTest::newRow("empty file") << "empty.jpg";
}

void tst_WareWriteRequests::pictureUploadRefusesWhatItCannotRead()
{
    QFETCH(QString, path);
    // Only a path that starts with a slash is used as given. Empty text becomes a file that does
    // not exist in the images folder, and a bare name is written there as an empty file.
    if (path.isEmpty())
        path = m_env.Db().ImagesDir() + QStringLiteral("/不存在.jpg");
    else if (!path.startsWith(QLatin1Char('/')))
        path = m_env.WriteImage(path, QByteArray());
    // Makes sure that calls from earlier tests cannot count in the last check.
    m_env.Gateway().ClearCalls();
    ZekWareImgUpload request;
    request.filePath = path;

    QVERIFY(!request.Upload(5000));

    QVERIFY(request.imageData.isEmpty());
    QVERIFY(request.pictureUrl.isEmpty());
    QVERIFY2(request.GetErrorMsg().contains(path), qPrintable(request.GetErrorMsg()));
    QVERIFY(m_env.Gateway().CallsOf("langang.imgzone.picture.upload").isEmpty());
}

void tst_WareWriteRequests::pictureUploadAnswers_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("url");
    // Success needs code 0 and a path together: code 0 alone fails, and with code 3 the path in
    // the answer is not taken over.
    QTest::newRow("code 0 with a path") << QByteArray("{\"code\":\"0\",\"picture_url\":\"jfs/t9/p.jpg\"}") << true
                                        << "jfs/t9/p.jpg";
    QTest::newRow("code 0 without a path") << QByteArray("{\"code\":0}") << false << "";
    QTest::newRow("code 3") << QByteArray("{\"code\":3,\"picture_url\":\"jfs/t9/p.jpg\"}") << false << "";
}

void tst_WareWriteRequests::pictureUploadAnswers()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, result);
    QFETCH(QString, url);
    m_env.Gateway().On("langang.imgzone.picture.upload",
                       FakeApiReply::Response("langang_imgzone_picture_upload_responce", members));
    ZekWareImgUpload request;
    request.filePath = m_env.WriteImage(QStringLiteral("answer.jpg"), "0123456789");

    QCOMPARE(request.Upload(5000), result);

    // The answer holds a relative path, so jfs/t9/p.jpg becomes the image zone address followed by
    // that path.
    QCOMPARE(request.pictureUrl, url.isEmpty() ? QString() : m_env.Gateway().Http().Url("/imgzone/") + url);
    // An answer that is refused sets no error message in these rows, so only the return value
    // tells the caller.
    QCOMPARE(request.GetErrorMsg(), QString());
}

void tst_WareWriteRequests::commentSync_data()
{
    QTest::addColumn<bool>("knownSkus");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    // The message is set on success too, so it does not signal failure by itself.
    QTest::newRow("taken over") << true << QByteArray() << true << QStringLiteral("闪购店铺设置成功：");
    QTest::newRow("refused") << false << QByteArray() << false << QStringLiteral("闪购店铺设置失败：");
    QTest::newRow("code 5") << true << QByteArray("{\"code\":5}") << false
                            << QStringLiteral("闪购店铺同步sku评论接口调用失败，错误码5");
}

void tst_WareWriteRequests::commentSync()
{
    QFETCH(bool, knownSkus);
    QFETCH(QByteArray, reply);
    QFETCH(bool, result);
    QFETCH(QString, message);
    const qint64 wareId = m_env.Market().AddWare(WareWithSkus(2));
    // The canned reply goes to the service server, since that is where this request is sent.
    if (!reply.isEmpty())
        m_env.Network().ServiceServer().On(FakeMarketplace::SynchroMethod,
                                           FakeApiReply::Response(FakeMarketplace::SynchroMethod + "_response", reply));
    ZekWareRedCommentSync request;
    // Ids 1 and 2 stand for SKUs the market does not know, which makes it refuse the pair.
    request.oldSkuId = knownSkus ? m_env.Market().FindWare(wareId)->skus.at(0).skuId : 1;
    request.redSkuId = knownSkus ? m_env.Market().FindWare(wareId)->skus.at(1).skuId : 2;

    QCOMPARE(request.StartSyncRequest(5000), result);

    QVERIFY2(request.GetErrorMsg().startsWith(message), qPrintable(request.GetErrorMsg()));
    // Only the market's own answers are checked for the two ids; the row with code 5 has its own
    // wording.
    if (reply.isEmpty())
        QVERIFY(request.GetErrorMsg().endsWith(
            QStringLiteral("原始SKU编号为%1，新SKU编号为%2").arg(request.oldSkuId).arg(request.redSkuId)));
    const FakeApiCall call = m_env.Network().ServiceServer().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("pfapiserverurl")));
    QVERIFY(call.signatureValid);
    // This interface has its own version, 1.0, where the category request to the gateway sends
    // 2.0.
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    // The peer reads the text as it was always written: ", " between members.
    QCOMPARE(call.paramJson, QStringLiteral("{\"original_skuid\":\"%1\", \"red_skuid\":\"%2\", \"vender_id\":\"7001\", "
                                            "\"shop_id\":\"8001\"}")
                                 .arg(request.oldSkuId)
                                 .arg(request.redSkuId)
                                 .toUtf8());
}

QTEST_GUILESS_MAIN(tst_WareWriteRequests)
#include "tst_WareWriteRequests.moc"
