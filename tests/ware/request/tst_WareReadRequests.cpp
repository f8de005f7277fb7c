/*
 * Runs the read requests against a fake marketplace and checks what they send, what they keep from
 * the reply and when they count as failed. A test usually fills the market or sets a fixed reply
 * at the gateway, sets the request's public fields, calls StartSyncRequest and reads the results
 * off the same object. Paged requests are started again on that object until finished is set. One
 * environment serves all tests: initTestCase starts it, and init resets the market before each of
 * them.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/request/ZekSellerCatsGet.h"
#include "WarePlugin/request/ZekWareAttributeGet.h"
#include "WarePlugin/request/ZekWareAttvalueGet.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWareGroupsGet.h"
#include "WarePlugin/request/ZekWarePropimgsSearch.h"
#include "WarePlugin/request/ZekWarecatsGet.h"
#include "WarePlugin/request/ZekWaresSearch.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;
using namespace Zentrova::ware::request;

namespace {

FakeMarketplace::Ware MarketWare(const QString &title, qint64 cid = 5)
{
    FakeMarketplace::Ware ware;
    ware.title = title;
    ware.cid = cid;
    return ware;
}

// The member names of a parameter JSON text in the order written.
QStringList KeysInOrder(const QByteArray &json)
{
    QStringList keys;
    // The raw text is searched because QJsonObject sorts its keys and would lose the order in
    // which they were written. Only names of lower-case letters and underscores are found.
    const QRegularExpression key(QStringLiteral("\"([a-z_]+)\":"));
    for (auto it = key.globalMatch(QString::fromUtf8(json)); it.hasNext();)
        keys.append(it.next().captured(1));
    return keys;
}

// Writes to the local database, not to the fake market, so a ware can be known here while the
// marketplace does not have it.
bool SaveLocalWare(qint64 wareId, const QString &clientId, int status)
{
    WareDataEntity ware(clientId);
    ware.SetWareId(wareId);
    ware.SetTitle(QStringLiteral("本地商品"));
    ware.SetWareStatus(qint16(status));
    int savedStatus = 0;
    QString shopCategorys;
    return WareDBMgr::Instance()->GetWareDb()->SaveWare(&ware, false, savedStatus, shopCategorys);
}

} // namespace

class tst_WareReadRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void searchPagesUntilFinished();
    void searchListsOnlyValidAndDeletedIds();
    void searchEndsOnAnEmptyPageBeforeTheTotal();
    void searchDefaultsSendOnlyTheBaseMembers();
    void searchSendsItsFilters();
    void wareGetFieldsByUserType_data();
    void wareGetFieldsByUserType();
    void wareGetReadsTheWare();
    void wareGetMissingWare_data();
    void wareGetMissingWare();
    void propertyImagesArePagedAndGathered();
    void propertyImagesTotalZeroFinishes();
    void categoryLists();
    void categoryListFailuresAreLogged_data();
    void categoryListFailuresAreLogged();
    void sellerCatsNeedAList();

private:
    WareRequestEnv m_env;
};

void tst_WareReadRequests::initTestCase()
{
    QVERIFY(m_env.Start());
    // User type 0 is the state the tests start from; wareGetFieldsByUserType changes it and sets
    // it back.
    WareRequestEnv::SetUser(0);
}

void tst_WareReadRequests::init()
{
    // Tests that compare exact counts rely on this: categoryLists, for one, expects just the two
    // categories it adds itself.
    m_env.ResetMarket();
}

void tst_WareReadRequests::searchPagesUntilFinished()
{
    for (const char *title : {"A1", "A2", "A3"})
        m_env.Market().AddWare(MarketWare(QString::fromLatin1(title), 77));
    ZekWaresSearch search;
    search.cid = 77;
    // Three goods at two per page: the first request leaves the search unfinished with 2 of 3, and
    // the second brings the last one.
    search.pageSize = 2;

    QVERIFY(search.StartSyncRequest(5000));
    QVERIFY(!search.finished);
    // The caller moves this search to the next page; the property image search does so itself.
    ++search.page;
    QVERIFY(search.StartSyncRequest(5000));

    QVERIFY(search.finished);
    QCOMPARE(search.total, 3);
    // received adds up over the pages instead of holding the size of the last one.
    QCOMPARE(search.received, 3);
    QCOMPARE(search.validWareIds.size(), 3);
}

void tst_WareReadRequests::searchListsOnlyValidAndDeletedIds()
{
    // Four entries take four paths: id 0 is only logged as an error, the LOCKED 51 is logged and
    // kept in neither list, 52 goes to the deleted ids and 53 to the valid ones. 53 comes as a
    // JSON number and the others as text, and both forms must be read.
    m_env.Gateway().On("zeltro.wares.search",
                       FakeApiReply::Response("ware_info_by_info_search_response",
                                              "{\"total\":4,\"ware_infos\":[{\"ware_id\":\"0\",\"status\":\"VALID\"},"
                                              "{\"ware_id\":\"51\",\"status\":\"LOCKED\"},"
                                              "{\"ware_id\":\"52\",\"status\":\"DELETE\"},"
                                              "{\"ware_id\":53,\"status\":\"VALID\"}]}"));
    LogCapture log;
    ZekWaresSearch search;

    QVERIFY(search.StartSyncRequest(5000));

    // The search is finished although only two of the four ids were kept, so skipped entries must
    // not hold it open.
    QVERIFY(search.finished);
    QCOMPARE(search.validWareIds, QList<qint64>{53});
    QCOMPARE(search.deletedWareIds, QList<qint64>{52});
    QVERIFY(log.Text().contains("WareID ERROR = 0"));
    QVERIFY(log.Text().contains(QStringLiteral("商品51状态为LOCKED！").toUtf8()));
}

void tst_WareReadRequests::searchEndsOnAnEmptyPageBeforeTheTotal()
{
    // The total promises nine goods but the page is empty. A caller looping until finished would
    // never stop if only the total counted, so an empty page has to end the search.
    m_env.Gateway().On("zeltro.wares.search", FakeApiReply::Response("ware_info_by_info_search_response",
                                                                     "{\"total\":9,\"ware_infos\":[]}"));
    ZekWaresSearch search;

    QVERIFY(search.StartSyncRequest(5000));

    QVERIFY(search.finished);
    QCOMPARE(search.received, 0);
}

void tst_WareReadRequests::searchDefaultsSendOnlyTheBaseMembers()
{
    ZekWaresSearch search;
    search.page = 3;
    search.pageSize = 50;

    // Unset filters are left out altogether, but the two times are sent even when empty. Page
    // numbers and sizes go out as text.
    QCOMPARE(KeysInOrder(search.GetParamJson()),
             (QStringList{"page", "page_size", "start_time", "end_time", "fields"}));
    QCOMPARE(search.GetParamJson(), QByteArray("{\"page\":\"3\",\"page_size\":\"50\",\"start_time\":\"\","
                                               "\"end_time\":\"\",\"fields\":\"ware_id,status\"}"));
}

void tst_WareReadRequests::searchSendsItsFilters()
{
    ZekWaresSearch search;
    search.startPrice = 100;
    search.endPrice = 900;
    // The quote and the slash must survive the trip into JSON, which is why the title is compared
    // after parsing the text again.
    search.title = QStringLiteral("夏\"季/");
    search.cid = 8;
    search.wareStatus = 8;
    search.startTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));

    const QByteArray json = search.GetParamJson();

    // The filters are written between the page members and the times, in this fixed order,
    // whatever order they were set in.
    QCOMPARE(KeysInOrder(json), (QStringList{"page", "page_size", "start_price", "end_price", "title", "cid",
                                             "ware_status", "start_time", "end_time", "fields"}));
    const QVariantMap parsed = QJsonDocument::fromJson(json).object().toVariantMap();
    QCOMPARE(parsed.value("title").toString(), search.title);
    QCOMPARE(parsed.value("start_time").toString(), QStringLiteral("2026-01-02 03:04:05"));
}

void tst_WareReadRequests::wareGetFieldsByUserType_data()
{
    // tail is what the field list ends with after ware_attribute. The last row has no user record:
    // it falls back to the shortest list and, unlike the others, must leave a log line.
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("logged");
    QTest::newRow("QSA") << 0 << "property_alias" << false;
    QTest::newRow("QSA_ABROAD") << 911 << "property_alias" << false;
    QTest::newRow("QSF") << 1
                         << "property_alias,is_imported,is_health_product,is_shelf_life,shelf_life_days,is_serial_no,"
                            "is_appliances_card,ware_big_small_model,ware_pack_type,is_pay_first,is_special_wet"
                         << false;
    QTest::newRow("QSB") << 2 << "property_alias,is_pay_first,is_special_wet" << false;
    QTest::newRow("QSAL") << 5 << "property_alias,is_pay_first,is_special_wet" << false;
    QTest::newRow("no user record") << -1 << "property_alias" << true;
}

void tst_WareReadRequests::wareGetFieldsByUserType()
{
    QFETCH(int, userType);
    QFETCH(QString, tail);
    QFETCH(bool, logged);
    // The user type has to be set before the request is constructed, because the field list is put
    // together at that point.
    WareRequestEnv::SetUser(userType);
    // Capturing starts before the construction for the same reason: the complaint about the user
    // type is logged there.
    LogCapture log;

    ZekWareGet request;
    request.wareId = 12;

    // The type goes back to 0 before the first check, so a failing row cannot leave its type
    // behind for later tests. The field list read below still belongs to the row's type.
    WareRequestEnv::SetUser(0);
    QVERIFY(request.fields.startsWith(QStringLiteral("ware_id,skus,spu_id,cid,")));
    QVERIFY2(request.fields.endsWith(QStringLiteral(",ware_attribute,") + tail), qPrintable(request.fields));
    QCOMPARE(log.Text().count(QStringLiteral("用户类型有误！").toUtf8()), logged ? 1 : 0);
    QCOMPARE(KeysInOrder(request.GetParamJson()), (QStringList{"ware_id", "fields"}));
}

void tst_WareReadRequests::wareGetReadsTheWare()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("衬衫"));
    FakeMarketplace::Sku sku;
    sku.attributes = QStringLiteral("1:2");
    ware.skus.append(sku);
    ZekWareGet request;
    // The market assigns the id, which the request then asks for.
    request.wareId = m_env.Market().AddWare(ware);

    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));

    QCOMPARE(request.ware.type(), QVariant::Map);
    QCOMPARE(request.ware.toMap().value("title").toString(), QStringLiteral("衬衫"));
    QCOMPARE(request.ware.toMap().value("skus").toList().size(), 1);
    // -1 is what remains when the marketplace delivers the ware and no local one had to be looked
    // up.
    QCOMPARE(request.localWareStatus, -1);
}

void tst_WareReadRequests::wareGetMissingWare_data()
{
    // An empty error code means that the market just leaves the ware out of its reply, and a local
    // status of 0 that no local ware is saved.
    QTest::addColumn<QByteArray>("errorCode");
    QTest::addColumn<int>("localStatus");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("clientId");
    QTest::newRow("omitted, local ware") << QByteArray() << 8 << true << "client-8";
    // A ware in the recycle bin still makes the request succeed, but its client id is not handed
    // out.
    QTest::newRow("omitted, local ware in the recycle bin") << QByteArray() << 2015 << true << "";
    QTest::newRow("omitted, no local ware") << QByteArray() << 0 << false << "";
    QTest::newRow("11200014, local ware") << QByteArray("11200014") << 2 << true << "client-2";
    QTest::newRow("11200014, no local ware") << QByteArray("11200014") << 0 << false << "";
    // An error that does not mean a missing ware stays a failure, even though a local ware exists.
    QTest::newRow("other error, local ware") << QByteArray("11200001") << 8 << false << "";
}

void tst_WareReadRequests::wareGetMissingWare()
{
    QFETCH(QByteArray, errorCode);
    QFETCH(int, localStatus);
    QFETCH(bool, result);
    QFETCH(QString, clientId);
    // Counting on from row to row gives each its own ware id, starting with 990001, so a ware
    // saved locally by one row cannot be found by another.
    static qint64 wareId = 990000;
    ++wareId;
    if (localStatus > 0)
        QVERIFY(SaveLocalWare(wareId, QStringLiteral("client-%1").arg(localStatus), localStatus));
    if (!errorCode.isEmpty())
        m_env.Market().FailWare(wareId, errorCode, QStringLiteral("商品不存在"));
    ZekWareGet request;
    request.wareId = wareId;

    QCOMPARE(request.StartSyncRequest(5000), result);

    QVERIFY(!request.ware.isValid());
    QCOMPARE(request.localClientId, clientId);
    // The local status is compared only where a client id is expected; the recycle bin row leaves
    // it open.
    if (!clientId.isEmpty())
        QCOMPARE(request.localWareStatus, localStatus);
    // A ware left out of the reply sets this message even in the rows where a local ware turns the
    // result into success.
    if (errorCode.isEmpty())
        QCOMPARE(request.GetErrorMsg(), QStringLiteral("商品%1 不存在或已删除").arg(wareId));
}

void tst_WareReadRequests::propertyImagesArePagedAndGathered()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("多图"));
    // With 20 images to a page, 25 need two requests: 20 and then 5. Only the first image is the
    // main one.
    for (int i = 0; i < 25; ++i) {
        FakeMarketplace::PropImage image;
        image.url = QStringLiteral("jfs/n5/t%1.jpg").arg(i);
        image.isMain = i == 0;
        image.colorId = i < 5 ? 0 : 1001;
        ware.images.append(image);
    }
    ZekWarePropimgsSearch search;
    search.wareId = m_env.Market().AddWare(ware);

    QVERIFY(search.StartSyncRequest(5000));
    QVERIFY(!search.finished);
    // An unfinished request moves on to the next page by itself, so the caller only has to start
    // it again.
    QCOMPARE(search.page, 2);
    QVERIFY(search.StartSyncRequest(5000));

    QVERIFY(search.finished);
    QCOMPARE(search.received, 25);
    QCOMPARE(m_env.Gateway().LastCall().ParamJsonObject().value("page_size").toString(), QStringLiteral("20"));
    QCOMPARE(search.images.size(), 25);
    // The addresses are rewritten on arrival: the market's "jfs/n5/t0.jpg" is kept as
    // "jfs/n2/t0.jpg".
    for (const auto &image : qAsConst(search.images))
        QVERIFY(!image->GetImgUrl().contains(QLatin1String("/n5/")));
    QCOMPARE(search.images.first()->GetName(), QStringLiteral("jfs/n2/t0.jpg"));
    QCOMPARE(search.images.first()->GetIsOnlineMainPic(), 1);
    QCOMPARE(search.images.at(1)->GetIsOnlineMainPic(), 0);
    // Nothing is written while pages come in.
    QCOMPARE(m_env.Db().Scalar("Ware", "select count(*) from ware_image").toInt(), 0);
    // Restart drops the gathered images and goes back to page 1, so the object can be used for
    // another run.
    search.Restart();
    QVERIFY(search.images.isEmpty());
    QCOMPARE(search.page, 1);
}

void tst_WareReadRequests::propertyImagesTotalZeroFinishes()
{
    // The reply has a total of 0 and no image list at all, which must count as a finished search
    // and not as a broken reply.
    m_env.Gateway().On("zeltro.ware.propimgs.search",
                       FakeApiReply::Response("ware_propimgs_search_response", "{\"total\":0}"));
    ZekWarePropimgsSearch search;
    search.wareId = 4;

    QVERIFY(search.StartSyncRequest(5000));

    QVERIFY(search.finished);
    QVERIFY(search.images.isEmpty());
    m_env.Gateway().On("zeltro.ware.propimgs.search", FakeApiReply::Error("1", QStringLiteral("x")));
    QVERIFY(!search.StartSyncRequest(5000));
    // finished was true after the first request. A failure has to take it back, or a caller
    // checking only this flag would take the error for the end of the pages.
    QVERIFY(!search.finished);
}

void tst_WareReadRequests::categoryLists()
{
    m_env.Market().AddCategory(1, 0, QStringLiteral("服装"));
    m_env.Market().AddCategory(2, 1, QStringLiteral("衬衫"));
    // The attribute and the group both hang on category 2, and the values on attribute 301, so the
    // ids set in the requests below must match these.
    FakeMarketplace::Attribute colour;
    colour.aid = 301;
    colour.cid = 2;
    colour.name = QStringLiteral("颜色");
    colour.isSale = true;
    colour.values = {{3011, QStringLiteral("红")}, {3012, QStringLiteral("蓝")}};
    colour.inputType = 2;
    colour.isReq = 1;
    m_env.Market().AddAttribute(colour);
    m_env.Market().AddGroup(41, 2, QStringLiteral("基本"));
    ZekWarecatsGet cats;
    ZekWareAttributeGet attributes;
    attributes.cid = 2;
    ZekWareAttvalueGet values;
    values.attributeId = 301;
    ZekWareGroupsGet groups;
    groups.cid = 2;

    // The chain ends at the first request that fails, so the results below are read only when all
    // four have succeeded.
    QVERIFY(cats.StartSyncRequest(5000) && attributes.StartSyncRequest(5000) && values.StartSyncRequest(5000)
            && groups.StartSyncRequest(5000));

    QCOMPARE(cats.itemCats.size(), 2);
    QCOMPARE(attributes.attributes.size(), 1);
    QCOMPARE(attributes.attributes.first().toMap().value("input_type").toInt(), 2);
    // The market's 1 for a required attribute arrives as the text "true", while the input type can
    // be read as a number.
    QCOMPARE(attributes.attributes.first().toMap().value("is_req").toString(), QStringLiteral("true"));
    QCOMPARE(values.attValues.size(), 2);
    QCOMPARE(groups.groups.size(), 1);
    QCOMPARE(cats.GetParamJson(), QByteArray("{\"fields\":\"\"}"));
    // The attribute id travels under the name "avs", as text.
    QCOMPARE(values.GetParamJson(), QByteArray("{\"fields\":\"aid,vid,name,status,index_id,features\",\"avs\":\"301\"}"));
    QCOMPARE(KeysInOrder(attributes.GetParamJson()), (QStringList{"fields", "cid"}));
    QCOMPARE(KeysInOrder(groups.GetParamJson()), (QStringList{"fields", "cid"}));
}

void tst_WareReadRequests::categoryListFailuresAreLogged_data()
{
    // Three of the four texts contain the id 2, so they match only while the test sets that id in
    // its requests.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("text");
    QTest::newRow("categories") << QByteArray("zeltro.warecats.get") << QStringLiteral("商家类目下载失败");
    QTest::newRow("attributes") << QByteArray("zeltro.ware.get.attribute") << QStringLiteral("类目id = 2属性下载失败");
    QTest::newRow("values") << QByteArray("zeltro.ware.get.attvalue") << QStringLiteral("属性aid=2 属性值下载失败");
    QTest::newRow("groups") << QByteArray("zeltro.ware.groups.get") << QStringLiteral("类目id = 2属性分组下载失败");
}

void tst_WareReadRequests::categoryListFailuresAreLogged()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, text);
    m_env.Market().Fail(method, "500", QStringLiteral("服务繁忙"));
    // The capture has to exist before the first request runs, since the log is read only after all
    // four.
    LogCapture log;
    ZekWarecatsGet cats;
    ZekWareAttributeGet attributes;
    attributes.cid = 2;
    ZekWareAttvalueGet values;
    values.attributeId = 2;
    ZekWareGroupsGet groups;
    groups.cid = 2;
    Zentrova::ware::ZekRequestBase *requests[] = {&cats, &attributes, &values, &groups};

    // Just one method is made to fail, so a request must succeed exactly when its method is a
    // different one. This also shows that one failure does not spill over to the others.
    for (Zentrova::ware::ZekRequestBase *request : requests)
        QCOMPARE(request->StartSyncRequest(5000), request->GetMethod() != method);

    QVERIFY(log.Text().contains(text.toUtf8()));
}

void tst_WareReadRequests::sellerCatsNeedAList()
{
    m_env.Market().AddSellerCategory(21, 0, QStringLiteral("新品"));
    ZekSellerCatsGet request;
    QVERIFY(request.StartSyncRequest(5000));
    QCOMPARE(request.GetParamJson(), QByteArray("{}"));
    QCOMPARE(request.shopCats.toList().size(), 1);

    // Both replies are well formed as responses, but the first has no shopCats and the second a
    // text in its place. Either one must fail the request, so that it is not taken for a shop
    // without categories.
    m_env.Gateway().On("zeltro.sellercats.get", FakeApiReply::Response("sellercats_get_response", "{\"total\":0}"));
    QVERIFY(!request.StartSyncRequest(5000));
    m_env.Gateway().On("zeltro.sellercats.get",
                       FakeApiReply::Response("sellercats_get_response", "{\"shopCats\":\"none\"}"));
    QVERIFY(!request.StartSyncRequest(5000));
}

QTEST_GUILESS_MAIN(tst_WareReadRequests)
#include "tst_WareReadRequests.moc"
