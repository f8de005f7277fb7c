/*
 * Fills the goods database with made-up items whose values all follow from the item's index, so a
 * test can work out what to expect without querying. Write creates the tables, stores the seller
 * categories and then inserts the goods in one transaction. Ware, Skus and Description compute the
 * values behind the rows and keep no state. Several lists are cycled with different periods, which
 * mixes their values across the items.
 */
#include "support/GoodsFixture.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "support/CategoryFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <algorithm>

namespace Zentrova {
namespace test {

namespace {

using ware::database::WareDBMgr;
using ware::database::WareDbConnection;

// Ware and Skus pick from this list with i % 13, so a change in its length has to be made in both.
const int kGoodsStatuses[] = {1, 2, 4, 8, 513, 514, 516, 520, 1026, 1028, 2013, 2014, 2015};
const char *const kTitles[] = {"纯棉短袖T恤", "男士休闲长裤", "儿童运动鞋", "Bluetooth Speaker", "不锈钢保温杯"};
// One category an item, so that the groups of a class add up to the class.
const char *const kShopCategories[] = {"", "1-3", "1-4", "2-5", "12-12", "1-4", "2-6"};
const int kUploadStates[] = {-1, 0, 1, 2};
const qint64 kFirstMarketCategory = 9700;
const int kMarketCategories = 40;

// WriteWare binds by position: its row gives the first 21 columns, up to online_time, and Package
// the last five, from logo to weight.
const QString kInsertWare = QStringLiteral(
    "INSERT INTO ware_data (client_id,ware_id,cid,title,ware_status,item_num,cost_price,market_price,qx_price,"
    "stock_num,modified,min_qxprice,max_qxprice,template_name,shop_categorys,is_wareinfo_complete,ad_content,"
    "upload_status,error_msg,desc,online_time,logo,length,wide,high,weight)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
const QString kInsertExt =
    QStringLiteral("INSERT INTO ware_ext (client_id,ware_id,pack_listing,service) VALUES (?,?,?,?)");
const QString kInsertSku = QStringLiteral(
    "INSERT INTO ware_sku (client_id,ware_id,sku_id,status,attributes,stock_num,qx_price,cost_price,market_price)"
    " VALUES (?,?,?,?,?,?,?,?,?)");

// Item numbers in four forms, so that typing "i", "it", "ite" narrows step by step.
QString ItemNumber(int i)
{
    // Items 4 to 7 get ITEM-4, it5, SKU6-i and HZ-7. Ignoring case, "i" occurs in three of them,
    // "it" in two and "ite" in one.
    switch (i % 4) {
    case 0: return QStringLiteral("ITEM-%1").arg(i);
    case 1: return QStringLiteral("it%1").arg(i);
    case 2: return QStringLiteral("SKU%1-i").arg(i);
    default: return QStringLiteral("HZ-%1").arg(i);
    }
}

// Items with these two statuses get 0 as ware_id, and their SKUs 0 as sku_id.
bool IsLocalOnly(int status)
{
    return status == 2013 || status == 2014;
}

// A complete item has what the goods checks ask for: a main picture and its
// package; an incomplete one lacks its main picture.
QVariantList Package(const WARE_LIST_STRUCT &ware)
{
    if (!ware.is_wareinfo_complete)
        return {QString(), 0, 0, 0, 0.0};
    return {QStringLiteral("jfs/t1/%1.jpg").arg(ware.client_id), 30, 20, 10, 0.5};
}

bool Run(QSqlQuery &query, const QVariantList &values)
{
    // The queries are prepared once and run again for each row, so values has to cover every
    // placeholder; one left out could keep the previous row's value.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    qWarning() << "goods fixture:" << query.lastError().text();
    return false;
}

// The three inserts, prepared once and shared by all items of one WriteGoods call.
struct Statements
{
    explicit Statements(const QSqlDatabase &db) : ware(db), ext(db), sku(db)
    {
        ware.prepare(kInsertWare);
        ext.prepare(kInsertExt);
        sku.prepare(kInsertSku);
    }

    QSqlQuery ware;
    QSqlQuery ext;
    QSqlQuery sku;
};

bool WriteWare(Statements &statements, int i)
{
    const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
    QVariantList row = {ware.client_id, ware.ware_id, ware.cid, ware.title, int(ware.ware_status), ware.item_num,
                        ware.cost_price, ware.market_price, ware.qx_price, ware.stock_num, ware.modified,
                        ware.min_qxprice, ware.max_qxprice, ware.template_name, ware.shop_categorys,
                        int(ware.is_wareinfo_complete), ware.ad_content, ware.upload_status, ware.error_msg,
                        GoodsFixture::Description(i), ware.modified.toString(Qt::ISODate)};
    row += Package(ware);
    if (!Run(statements.ware, row)
        || !Run(statements.ext, {ware.client_id, ware.ware_id, QStringLiteral("主机×1，说明书×1"),
                                 QStringLiteral("全国联保，七天无理由退货")}))
        return false;
    // SKUs take their cost and market price from the item; just the selling price and stock are
    // their own.
    for (const GoodsFixture::Sku &sku : GoodsFixture::Skus(i)) {
        if (!Run(statements.sku, {ware.client_id, ware.ware_id, sku.skuId, 1, sku.attributes, sku.stock, sku.qxPrice,
                                  ware.cost_price, ware.market_price}))
            return false;
    }
    return true;
}

bool WriteGoods(int count)
{
    QSqlDatabase db;
    if (!WareDbConnection::Open(QStringLiteral("Ware"), db) || !db.transaction())
        return false;
    Statements statements(db);
    for (int i = 0; i < count; ++i) {
        if (!WriteWare(statements, i)) {
            // A single failed row undoes the whole run, so the goods are written completely or not
            // at all.
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace

QList<GoodsFixture::SellerCategory> GoodsFixture::SellerCategories()
{
    // The ids match kShopCategories: "1-4" is category 4 below 1, and 12, which has no children,
    // appears there as "12-12".
    return {{1, 0, QStringLiteral("上装"), 1},  {2, 0, QStringLiteral("下装"), 2},
            {12, 0, QStringLiteral("配饰"), 3}, {3, 1, QStringLiteral("T恤"), 1},
            {4, 1, QStringLiteral("衬衫"), 2},  {5, 2, QStringLiteral("长裤"), 1},
            {6, 2, QStringLiteral("短裤"), 2}};
}

bool GoodsFixture::IsParent(const QList<SellerCategory> &categories, qint64 cid)
{
    // The parent flag is derived, not stored: in the list above 1 and 2 are parents, 12 is not.
    return std::any_of(categories.cbegin(), categories.cend(),
                       [cid](const SellerCategory &category) { return category.parentId == cid; });
}

bool GoodsFixture::WriteSellerCategories(const QList<SellerCategory> &categories)
{
    QList<CategoryFixture::SellerCat> cats;
    for (const SellerCategory &category : categories)
        cats << CategoryFixture::SellerCat{category.cid, category.parentId, category.name, category.index,
                                           IsParent(categories, category.cid)};
    return CategoryFixture::WriteSellerCats(cats);
}

qint64 GoodsFixture::MarketCategoryOf(int i)
{
    // Repeats after forty items: 1 and 41 both get 9701.
    return kFirstMarketCategory + i % kMarketCategories;
}

// Forty categories, each title's goods spread over eight of them.
QList<QPair<qint64, QString>> GoodsFixture::MarketCategories()
{
    QList<QPair<qint64, QString>> categories;
    // Forty is a multiple of the five titles, so an item's category carries the item's own title:
    // item 41 falls into category 9701, and both use title 1. The number counts rounds, so
    // category 9707 is the second of title 2.
    for (int i = 0; i < kMarketCategories; ++i)
        categories << qMakePair(MarketCategoryOf(i),
                                QStringLiteral("%1 %2号").arg(QString::fromUtf8(kTitles[i % 5])).arg(i / 5 + 1));
    return categories;
}

QList<int> GoodsFixture::Statuses()
{
    return QList<int>(std::begin(kGoodsStatuses), std::end(kGoodsStatuses));
}

WARE_LIST_STRUCT GoodsFixture::Ware(int i)
{
    WARE_LIST_STRUCT ware;
    // Padded to six digits, so that text order equals index order below a million: item 7 is
    // "fixture-000007".
    ware.client_id = QStringLiteral("fixture-%1").arg(i, 6, 10, QLatin1Char('0'));
    ware.ware_status = qint16(kGoodsStatuses[i % 13]);
    ware.ware_id = IsLocalOnly(ware.ware_status) ? 0 : 1000000000 + i;
    ware.cid = MarketCategoryOf(i);
    ware.title = QStringLiteral("%1 %2").arg(QString::fromUtf8(kTitles[i % 5])).arg(i);
    ware.ad_content = i % 3 ? QString() : QStringLiteral("限时特惠");
    ware.item_num = ItemNumber(i);
    // Cost runs from 1000 to 9999. Item 10 costs 1000 + 370 = 1370, with a market price of 2740
    // and a qx_price of 1870.
    ware.cost_price = 1000 + (i * 37) % 9000;
    ware.market_price = ware.cost_price * 2;
    ware.qx_price = ware.cost_price + 500;
    const QList<Sku> skus = Skus(i);
    // Skus lists prices in rising order, so first and last are the bounds. Item 5 has two SKUs at
    // 1685 and 1985, and its stock is their sum, 17 + 17 = 34; item 6 has none and keeps 42.
    ware.min_qxprice = skus.isEmpty() ? ware.qx_price : skus.first().qxPrice;
    ware.max_qxprice = skus.isEmpty() ? ware.qx_price : skus.last().qxPrice;
    ware.stock_num = skus.isEmpty() ? (i * 7) % 500 : 0;
    for (const Sku &sku : skus)
        ware.stock_num += sku.stock;
    // Each item is 97 seconds later than the one before, so times are distinct and rise with the
    // index: item 1 has 08:01:37.
    ware.modified = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 97);
    ware.template_name = ware.ware_status == 2013 ? QStringLiteral("模板%1").arg(i % 5) : QString();
    ware.shop_categorys = QString::fromLatin1(kShopCategories[i % 7]);
    // Changes once per round of the thirteen statuses, so 52 items cover every pairing of status
    // and upload state.
    ware.upload_status = kUploadStates[(i / 13) % 4];
    ware.is_wareinfo_complete = i % 6 != 0;
    // The missing picture takes precedence: an incomplete item whose upload also failed shows this
    // message.
    if (!ware.is_wareinfo_complete)
        ware.error_msg = QStringLiteral("商品主图不能为空");
    else if (ware.upload_status == 2)
        ware.error_msg = QStringLiteral("图片上传失败");
    return ware;
}

// Zero, one or two SKUs, dearer by 3.00 each.
QList<GoodsFixture::Sku> GoodsFixture::Skus(int i)
{
    QList<Sku> skus;
    // Id and price repeat the formulas in Ware and have to stay equal to them. Calling Ware here
    // instead would never end, since Ware calls Skus.
    const qint64 wareId = IsLocalOnly(kGoodsStatuses[i % 13]) ? 0 : 1000000000 + i;
    const qint64 price = 1000 + (i * 37) % 9000 + 500;
    // Item 5 gets sku ids 10000000050 and 10000000051; an item without a ware_id gets 0 for each.
    for (int k = 0; k < i % 3; ++k)
        skus << Sku{wareId > 0 ? wareId * 10 + k : 0, QStringLiteral("1000:%1").arg(2000 + k), price + 300 * k,
                    qint64((i * 7) % 500 / 2)};
    return skus;
}

QString GoodsFixture::Description(int i)
{
    return QStringLiteral("<p>%1 的商品描述</p><p><img src=\"desc-%2.jpg\"/></p>").arg(Ware(i).title).arg(i);
}

bool GoodsFixture::Write(int count)
{
    // The order matters, as the rows need their tables, and a failing step stops the rest. The
    // transaction covers the goods alone, so a failure there leaves tables and seller categories
    // in place.
    return WareDBMgr::Instance()->GetWareDb()->CreateTables() && WriteSellerCategories(SellerCategories())
           && WriteGoods(count);
}

} // namespace test
} // namespace Zentrova
