/*
 * Checks that item ids turn into product page addresses, and that the test marketplace really
 * serves such a page. Goods come from a numbered fixture, from which the helpers pick items by how
 * many of their SKUs have attributes. The expected address is worked out from the same fixture
 * data and the local gateway's base address, so it can be compared directly with what
 * WareItemPages returns.
 */
#include "WarePlugin/commands/WareItemPages.h"
#include "ware/WareRequestEnv.h"
#include "support/GoodsFixture.h"

#include <QtTest>

using Zentrova::test::FakeMarketplace;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::WareItemPages;

namespace {

const int kGoods = 30;

// Fixture goods with a ware id and that many SKUs with attributes.
QList<int> GoodsWithSkus(int skus)
{
    QList<int> goods;
    for (int i = 0; i < kGoods; ++i) {
        // SKUs without attributes do not count: an item with two SKUs, one of them without
        // attributes, is found by GoodsWithSkus(1), not by GoodsWithSkus(2).
        int withAttributes = 0;
        for (const GoodsFixture::Sku &sku : GoodsFixture::Skus(i))
            withAttributes += sku.attributes.isEmpty() ? 0 : 1;
        if (GoodsFixture::Ware(i).ware_id > 0 && withAttributes == skus)
            goods << i;
    }
    return goods;
}

} // namespace

class tst_WareItemPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstSkuOfEachItemInOrder();
    void itemsWithoutSkusOpenNothing();
    void addressServesTheProductPage();

private:
    QUrl PageOf(int goods);

    WareRequestEnv m_env;
};

void tst_WareItemPages::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(GoodsFixture::Write(kGoods));
    m_env.Market().ServeProductPages(m_env.Gateway().Http());
    // The tests call first() on these lists, which must not be done on an empty list; a failure
    // here keeps them from running.
    QVERIFY(!GoodsWithSkus(0).isEmpty());
    QVERIFY(!GoodsWithSkus(2).isEmpty());
}

QUrl tst_WareItemPages::PageOf(int goods)
{
    // The first SKU with attributes decides the page, even when others follow. An item without one
    // gives an empty QUrl.
    for (const GoodsFixture::Sku &sku : GoodsFixture::Skus(goods)) {
        if (!sku.attributes.isEmpty())
            return QUrl(m_env.Gateway().Http().Url(QStringLiteral("/item/%1.html").arg(sku.skuId)));
    }
    return QUrl();
}

void tst_WareItemPages::firstSkuOfEachItemInOrder()
{
    const int two = GoodsWithSkus(2).first();
    const int one = GoodsWithSkus(1).first();
    // The item with two SKUs comes first and still yields a single address, which shows both one
    // page per item and the order of the ids passed in.
    const QList<QUrl> urls = WareItemPages::Urls({GoodsFixture::Ware(two).ware_id, GoodsFixture::Ware(one).ware_id});
    QCOMPARE(urls, QList<QUrl>({PageOf(two), PageOf(one)}));
}

void tst_WareItemPages::itemsWithoutSkusOpenNothing()
{
    const int none = GoodsWithSkus(0).first();
    const int one = GoodsWithSkus(1).first();
    QVERIFY(WareItemPages::Urls({GoodsFixture::Ware(none).ware_id}).isEmpty());
    QVERIFY(WareItemPages::Urls({}).isEmpty());
    // An item without usable SKUs and an unknown id are skipped without leaving an empty entry,
    // and the item after them is still found.
    QCOMPARE(WareItemPages::Urls({GoodsFixture::Ware(none).ware_id, 999999, GoodsFixture::Ware(one).ware_id}),
             QList<QUrl>({PageOf(one)}));
}

void tst_WareItemPages::addressServesTheProductPage()
{
    FakeMarketplace::Ware ware;
    ware.title = QStringLiteral("纯棉<短袖>");
    FakeMarketplace::Sku sku;
    sku.skuId = 880001;
    ware.skus << sku;
    m_env.Market().AddWare(ware);
    QNetworkAccessManager network;
    // Declared after the manager, so the reply is deleted first; the manager is its parent and
    // would otherwise delete it too.
    QScopedPointer<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(m_env.Gateway().Http().Url(QStringLiteral("/item/880001.html"))))));
    // qWaitFor() keeps the event loop running, without which the request would never finish.
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The angle brackets of the title must arrive escaped, as the page is HTML.
    QVERIFY(QString::fromUtf8(reply->readAll()).contains(QStringLiteral("纯棉&lt;短袖&gt;")));
    // A path whose id is not a number must give 404 instead of some page.
    QScopedPointer<QNetworkReply> missing(
        network.get(QNetworkRequest(QUrl(m_env.Gateway().Http().Url(QStringLiteral("/item/x.html"))))));
    QVERIFY(QTest::qWaitFor([&] { return missing->isFinished(); }, 5000));
    QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

QTEST_GUILESS_MAIN(tst_WareItemPages)
#include "tst_WareItemPages.moc"
