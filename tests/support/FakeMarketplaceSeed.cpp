/*
 * Fills a FakeMarketplace with fixed data for tests and benchmarks: a sample shop, a book and
 * audio-video shop, bulk wares and bulk categories. SampleWare builds every ware without an id,
 * and AddWare gives it one; the index passed in decides its number, price, state and times, so
 * each run seeds the same shop. The value ids it computes must match those the shirt attributes
 * define, since nothing here checks one against the other. The seeds only call the marketplace's
 * Add methods and FailWare, and keep no state of their own between calls.
 */
#include "support/FakeMarketplaceSeed.h"

#include "support/FakeMarketplace.h"

#include <QDateTime>

namespace Zentrova {
namespace test {

namespace {

const qint64 kClothingCategory = 1315;
const qint64 kMenswearCategory = 1341;
// Taken from SampleShirts, as are the colour and size attributes, so that tests naming those
// constants and the seeded data cannot drift apart.
const qint64 kShirtCategory = SampleShirts::Category;
const qint64 kTeeCategory = 1349;
const qint64 kColourAttribute = SampleShirts::ColourAttribute;
const qint64 kFabricAttribute = 1002;
const qint64 kBrandAttribute = 1003;
// Value ids follow aid * 10 + n: this is the first value of attribute 1003. SampleWare and the
// attribute definitions below write such ids out as numbers, so changing an aid means changing its
// values too.
const qint64 kBrandValue = 10031;
const qint64 kOccasionAttribute = 1004;
const qint64 kModelAttribute = 1005;
const qint64 kSizeAttribute = SampleShirts::SizeAttribute;
const qint64 kSuitCategory = 1350;
// Groups 1 and 2 are the basic groups of the shirts and the tees.
const int kShirtDetailsGroup = 3;
const int kSampleWares = 36;

// About 2 KB of description, as merchants' pages hold.
QString Description(const QString &title)
{
    // The loop's size() counts UTF-16 units, not bytes. A Chinese character takes three bytes in
    // UTF-8, which is how a limit of 700 units comes near the 2 KB.
    QString html = QStringLiteral("<p><b>%1</b></p>").arg(title);
    for (int i = 0; html.size() < 700; ++i)
        html += QStringLiteral("<p>面料舒适透气，做工精细，第%1段说明。</p>").arg(i + 1);
    return html;
}

// Complete goods: title, main picture, description, weight and size,
// prices and stock in range, a category and its brand.
FakeMarketplace::Ware SampleWare(const QString &title, int index, int skus, int images)
{
    FakeMarketplace::Ware ware;
    // The category, brand and attribute text are those of a shirt; SeedMediaLeaf replaces them for
    // its own wares.
    ware.cid = kShirtCategory;
    ware.title = title;
    ware.fields.insert(QStringLiteral("item_num"), QStringLiteral("HH-%1").arg(index));
    // Indexes 3, 6, 9 and so on get the first state and the others the second, so a shop of three
    // or more wares holds both.
    ware.fields.insert(QStringLiteral("ware_status"),
                       index % 3 == 0 ? QStringLiteral("CUSTORMER_DOWN") : QStringLiteral("ON_SALE"));
    // Shop category 11 and its child 12, as SeedSampleShop adds them.
    ware.fields.insert(QStringLiteral("shop_categorys"), QStringLiteral("11-12"));
    ware.fields.insert(QStringLiteral("logo"), QStringLiteral("jfs/t%1/logo.jpg").arg(index));
    ware.fields.insert(QStringLiteral("desc"), Description(title));
    ware.fields.insert(QStringLiteral("weight"), QStringLiteral("0.5"));
    ware.fields.insert(QStringLiteral("cubage"), QStringLiteral("30:20:5"));
    ware.fields.insert(QStringLiteral("market_price"), QStringLiteral("199.00"));
    // Runs from 59 to 98 and then starts over: index 1 gives 60.00, index 39 gives 98.00 and index
    // 40 gives 59.00. The SKUs below use the same expression, so ware and SKU prices agree.
    ware.fields.insert(QStringLiteral("qx_price"), QStringLiteral("%1.00").arg(59 + index % 40));
    // The sum of the SKUs' stock at 30 each, so three SKUs give 90. A ware without SKUs still gets
    // 30 instead of none.
    ware.fields.insert(QStringLiteral("stock_num"), 30 * qMax(1, skus));
    ware.fields.insert(QStringLiteral("brand_id"), kBrandValue);
    ware.fields.insert(QStringLiteral("ware_attribute"), QStringLiteral("%1:10021").arg(kFabricAttribute));
    // Listed on the marketplace a day apart, each changed half an hour later.
    const QDateTime listed = QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addDays(index);
    // Counted from a fixed start and not from the clock, so the times are the same on each run and
    // a higher index is always the later ware.
    ware.fields.insert(QStringLiteral("created"), listed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    ware.fields.insert(QStringLiteral("modified"),
                       listed.addSecs(1800).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    for (int i = 0; i < skus; ++i) {
        FakeMarketplace::Sku sku;
        // Cycles through the three shirt colours and names no size. From the fourth SKU on a
        // colour repeats (SKUs 0 and 3 both get 10011), and only outerId, such as HH-5-0 and
        // HH-5-3, tells them apart.
        sku.attributes = QStringLiteral("%1:%2").arg(kColourAttribute).arg(10011 + i % 3);
        sku.stock = 30;
        sku.price = QStringLiteral("%1.00").arg(59 + index % 40);
        sku.marketPrice = QStringLiteral("199.00");
        sku.outerId = QStringLiteral("HH-%1-%2").arg(index).arg(i);
        ware.skus.append(sku);
    }
    for (int i = 0; i < images; ++i) {
        FakeMarketplace::PropImage image;
        // The first picture is the main one and belongs to no colour. The next ones start at the
        // second colour: picture 1 shows 10012, picture 2 shows 10013, and 10011 comes only with
        // picture 3.
        image.colorId = i == 0 ? 0 : 10011 + i % 3;
        image.isMain = i == 0;
        image.url = QStringLiteral("jfs/n5/t%1/%2.jpg").arg(index).arg(i);
        ware.images.append(image);
    }
    return ware;
}

// A multiple choice and a required free text under a group of their own.
void SeedShirtDetails(FakeMarketplace &market)
{
    FakeMarketplace::Attribute occasion;
    occasion.aid = kOccasionAttribute;
    occasion.cid = kShirtCategory;
    occasion.name = QStringLiteral("适用场景");
    // Shares group 1 with the basic shirt attributes; only the model attribute below goes into
    // kShirtDetailsGroup.
    occasion.groupId = 1;
    occasion.inputType = 2;
    occasion.values = {
        {10041, QStringLiteral("商务")}, {10042, QStringLiteral("休闲")}, {10043, QStringLiteral("婚礼")}};
    market.AddAttribute(occasion);
    FakeMarketplace::Attribute model;
    model.aid = kModelAttribute;
    model.cid = kShirtCategory;
    model.name = QStringLiteral("型号");
    model.groupId = kShirtDetailsGroup;
    // Free text, so there are no values to add.
    model.inputType = 3;
    model.isReq = 1;
    market.AddAttribute(model);
}

// Values aid * 10 + 1, + 2, … in the order of names.
FakeMarketplace::Attribute SeedSaleAttribute(qint64 aid, qint64 cid, const QString &name, const QStringList &values)
{
    // For aid 1006 the values S and M become 10061 and 10062, the ids SampleShirts::SizeS and
    // SizeM promise, so the order of the names matters. Ten values fit; an eleventh would be
    // 10071, the first id of aid 1007. The group stays 0 unless the caller sets it.
    FakeMarketplace::Attribute attribute;
    attribute.aid = aid;
    attribute.cid = cid;
    attribute.name = name;
    attribute.isSale = true;
    for (int i = 0; i < values.size(); ++i)
        attribute.values.insert(aid * 10 + i + 1, values.at(i));
    return attribute;
}

// Adds two sale attributes, colour and size, and two required ones, fabric and brand. SampleWare
// fills both required ones, fabric through ware_attribute and brand through brand_id.
void SeedShirtAttributes(FakeMarketplace &market)
{
    FakeMarketplace::Attribute colour;
    colour.aid = kColourAttribute;
    colour.cid = kShirtCategory;
    colour.name = QStringLiteral("颜色");
    colour.isSale = true;
    colour.groupId = 1;
    // SampleWare computes 10011 to 10013 for SKUs and pictures, so these three ids must exist and
    // stay consecutive.
    colour.values = {{10011, QStringLiteral("白色")}, {10012, QStringLiteral("蓝色")}, {10013, QStringLiteral("黑色")}};
    // Keyed by the same ids as the values above; a new colour needs an entry in both maps.
    colour.valueFeatures = {
        {10011, QStringLiteral("#ffffff")}, {10012, QStringLiteral("#1f5fbf")}, {10013, QStringLiteral("#000000")}};
    market.AddAttribute(colour);
    FakeMarketplace::Attribute size =
        SeedSaleAttribute(kSizeAttribute, kShirtCategory, QStringLiteral("尺码"),
                          {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")});
    size.groupId = colour.groupId;
    market.AddAttribute(size);
    FakeMarketplace::Attribute fabric;
    fabric.aid = kFabricAttribute;
    fabric.cid = kShirtCategory;
    fabric.name = QStringLiteral("面料");
    fabric.groupId = 1;
    fabric.values = {{10021, QStringLiteral("纯棉")}, {10022, QStringLiteral("亚麻")}};
    fabric.isReq = 1;
    market.AddAttribute(fabric);
    FakeMarketplace::Attribute brand;
    brand.aid = kBrandAttribute;
    brand.cid = kShirtCategory;
    brand.name = QStringLiteral("品牌");
    brand.groupId = 1;
    brand.values = {{kBrandValue, QStringLiteral("橙岭")}};
    brand.features = QStringLiteral("erpAttType:KZSX;brand:1;");
    brand.isReq = 1;
    market.AddAttribute(brand);
}

// A second leaf beside the shirts, so the picker has a choice.
void SeedTeeCategory(FakeMarketplace &market)
{
    market.AddCategory(kTeeCategory, kMenswearCategory, QStringLiteral("T恤"));
    market.AddGroup(2, kTeeCategory, QStringLiteral("基本信息"));
    FakeMarketplace::Attribute colour;
    // The tees' colour has the same name as the shirts' but its own aid and values, so an id from
    // one category means nothing in the other.
    colour.aid = 1011;
    colour.cid = kTeeCategory;
    colour.name = QStringLiteral("颜色");
    colour.isSale = true;
    colour.groupId = 2;
    colour.values = {{10111, QStringLiteral("白色")}, {10112, QStringLiteral("灰色")}};
    market.AddAttribute(colour);
    FakeMarketplace::Attribute collar;
    collar.aid = 1012;
    collar.cid = kTeeCategory;
    collar.name = QStringLiteral("领型");
    collar.groupId = 2;
    collar.values = {{10121, QStringLiteral("圆领")}, {10122, QStringLiteral("V领")}};
    market.AddAttribute(collar);
}

// Suits are sold by three sale attributes, more than the SKU page offers.
void SeedSuitCategory(FakeMarketplace &market)
{
    market.AddCategory(kSuitCategory, kMenswearCategory, QStringLiteral("西装"));
    // No group is added for suits, and their three attributes keep group 0.
    market.AddAttribute(SeedSaleAttribute(1021, kSuitCategory, QStringLiteral("颜色"),
                                          {QStringLiteral("藏青"), QStringLiteral("炭灰")}));
    market.AddAttribute(
        SeedSaleAttribute(1022, kSuitCategory, QStringLiteral("尺码"), {QStringLiteral("48"), QStringLiteral("50")}));
    market.AddAttribute(SeedSaleAttribute(1023, kSuitCategory, QStringLiteral("版型"),
                                          {QStringLiteral("修身"), QStringLiteral("宽松")}));
}

// One branch of three category levels with a single leaf. Only the top id is stored, because
// SeedMediaLeaf derives the other ids from it; required and optional name the leaf's two free-text
// attributes, and each title becomes a ware.
struct MediaLeaf
{
    qint64 top;
    QString topName;
    QString middleName;
    QString leafName;
    QString required;
    QString optional;
    QStringList titles;
};

// The levels below a top take its id plus 10 and plus 20, so tops must keep clear of each other's
// offsets: 2001 already uses 2011 and 2021.
QList<MediaLeaf> MediaLeaves()
{
    return {{2001, QStringLiteral("图书"), QStringLiteral("小说"), QStringLiteral("长篇小说"), QStringLiteral("作者"),
             QStringLiteral("出版社"), {QStringLiteral("山河长篇"), QStringLiteral("城南旧事新编")}},
            {2002, QStringLiteral("影视"), QStringLiteral("电影"), QStringLiteral("DVD"), QStringLiteral("导演"),
             QStringLiteral("主演"), {QStringLiteral("纪录片合集DVD"), QStringLiteral("经典老电影DVD")}},
            {2003, QStringLiteral("音乐"), QStringLiteral("流行"), QStringLiteral("CD"), QStringLiteral("歌手"),
             QStringLiteral("唱片公司"), {QStringLiteral("民谣精选CD"), QStringLiteral("钢琴小品CD")}},
            {2004, QStringLiteral("教育音像"), QStringLiteral("外语"), QStringLiteral("英语"), QStringLiteral("主讲"),
             QStringLiteral("适用对象"), {QStringLiteral("英语口语入门"), QStringLiteral("商务英语听力")}}};
}

// The group id is the category id itself, so the caller has to add a group under that same number,
// as SeedMediaLeaf does.
FakeMarketplace::Attribute FreeTextAttribute(qint64 aid, qint64 cid, const QString &name, bool required)
{
    FakeMarketplace::Attribute attribute;
    attribute.aid = aid;
    attribute.cid = cid;
    attribute.name = name;
    attribute.groupId = qint32(cid);
    attribute.inputType = 3;
    attribute.isReq = required ? 1 : 0;
    return attribute;
}

// Typed values travel as "aid:0,text" in the ware's attribute text.
void SeedMediaLeaf(FakeMarketplace &market, const MediaLeaf &leaf, int &index)
{
    // Top 2001 gives middle 2011 and leaf 2021, whose attributes become 20211 and 20212.
    const qint64 middle = leaf.top + 10;
    const qint64 cid = leaf.top + 20;
    market.AddCategory(leaf.top, 0, leaf.topName);
    market.AddCategory(middle, leaf.top, leaf.middleName);
    market.AddCategory(cid, middle, leaf.leafName);
    market.AddGroup(qint32(cid), cid, QStringLiteral("基本信息"));
    market.AddAttribute(FreeTextAttribute(cid * 10 + 1, cid, leaf.required, true));
    market.AddAttribute(FreeTextAttribute(cid * 10 + 2, cid, leaf.optional, false));
    for (const QString &title : leaf.titles) {
        // The counter is the caller's and is raised before use, so numbering runs on from one leaf
        // to the next. The single SKU asked for here is needed by first() below.
        FakeMarketplace::Ware ware = SampleWare(title, ++index, 1, 1);
        ware.cid = cid;
        // These leaves have no brand attribute, so the shirt brand would point at nothing.
        ware.fields.remove(QStringLiteral("brand_id"));
        const QString number = QString::number(index);
        // Replaces the fabric pair from SampleWare. Ware 201 of the first leaf gets
        // "20211:0,作者201^20212:0,出版社201"; the number makes each ware's text its own.
        ware.fields.insert(QStringLiteral("ware_attribute"),
                           QStringLiteral("%1:0,%2^%3:0,%4")
                               .arg(QString::number(cid * 10 + 1), leaf.required + number,
                                    QString::number(cid * 10 + 2), leaf.optional + number));
        // SampleWare gave the SKU a shirt colour, but this leaf has no sale attributes.
        ware.skus.first().attributes.clear();
        market.AddWare(ware);
    }
}

} // namespace

void SeedBookAndAudioVideoShop(FakeMarketplace &market)
{
    // The eight wares get indexes 201 to 208, above the 1 to 37 of the sample shop, so their HH-
    // numbers differ when both are seeded into one marketplace.
    int index = 200;
    for (const MediaLeaf &leaf : MediaLeaves())
        SeedMediaLeaf(market, leaf, index);
}

void SeedSampleShop(FakeMarketplace &market)
{
    market.AddCategory(kClothingCategory, 0, QStringLiteral("服饰内衣"));
    market.AddCategory(kMenswearCategory, kClothingCategory, QStringLiteral("男装"));
    market.AddCategory(kShirtCategory, kMenswearCategory, QStringLiteral("衬衫"));
    SeedShirtAttributes(market);
    SeedShirtDetails(market);
    market.AddGroup(1, kShirtCategory, QStringLiteral("基本信息"));
    market.AddGroup(kShirtDetailsGroup, kShirtCategory, QStringLiteral("规格参数"));
    SeedTeeCategory(market);
    SeedSuitCategory(market);
    market.AddSellerCategory(11, 0, QStringLiteral("男装"));
    market.AddSellerCategory(12, 11, QStringLiteral("衬衫"));
    market.AddSellerCategory(13, 0, QStringLiteral("新品"));
    const QStringList kinds = {QStringLiteral("纯棉白衬衫"), QStringLiteral("亚麻休闲衬衫"),
                               QStringLiteral("条纹长袖衬衫"), QStringLiteral("牛津纺衬衫")};
    // SKU counts cycle through 1 to 3 and picture counts through 1 and 2, so the wares cover every
    // pairing of the two. For example, i = 5 gives "亚麻休闲衬衫 6号" with index 6, three SKUs and two
    // pictures.
    for (int i = 0; i < kSampleWares; ++i)
        market.AddWare(SampleWare(QStringLiteral("%1 %2号").arg(kinds.at(i % kinds.size())).arg(i + 1), i + 1,
                                  1 + i % 3, 1 + i % 2));
    // One ware the marketplace cannot read, so a download shows a failure.
    const qint64 broken = market.AddWare(SampleWare(QStringLiteral("读取失败的衬衫"), kSampleWares + 1, 1, 1));
    // The id is known only from AddWare's answer. The ware itself stays in the shop; just the
    // calls that name it in "ware_id" fail.
    market.FailWare(broken, "11200099", QStringLiteral("商品信息读取失败，请稍后重试"));
}

// Indexes start at 100, above the sample shop's. The wares name the shirt category, which this
// seed does not add itself.
void SeedBulkWares(FakeMarketplace &market, int wares, int skusPerWare, int imagesPerWare)
{
    for (int i = 0; i < wares; ++i)
        market.AddWare(SampleWare(QStringLiteral("批量商品%1").arg(i + 1), 100 + i, skusPerWare, imagesPerWare));
}

// Ids far above the sample shop's, so both can share one marketplace.
void SeedBulkCategories(FakeMarketplace &market, int leaves, int attributesPerLeaf, int valuesPerAttribute)
{
    // A top holds 1000 leaves and a middle 100. Leaf 2345 gets id 602345 under middle 510023,
    // which lies under top 500002.
    const qint64 firstTop = 500000;
    const qint64 firstMiddle = 510000;
    const qint64 firstLeaf = 600000;
    // Both counters run on across all leaves, so no attribute or value id repeats within one call.
    // A second call starts from the same numbers again.
    qint64 nextAttribute = 10000000;
    qint64 nextValue = 100000000;
    for (int leaf = 0; leaf < leaves; ++leaf) {
        const qint64 middle = firstMiddle + leaf / 100;
        // Each parent is added when its first leaf comes up, the top before the middle: leaf 1000
        // adds top 500001, then middle 510010, then itself.
        if (leaf % 1000 == 0)
            market.AddCategory(firstTop + leaf / 1000, 0, QStringLiteral("批量一级类目%1").arg(leaf / 1000 + 1));
        if (leaf % 100 == 0)
            market.AddCategory(middle, firstTop + leaf / 1000, QStringLiteral("批量二级类目%1").arg(leaf / 100 + 1));
        const qint64 cid = firstLeaf + leaf;
        market.AddCategory(cid, middle, QStringLiteral("批量叶子类目%1").arg(leaf + 1));
        market.AddGroup(qint32(cid), cid, QStringLiteral("基本信息"));
        for (int a = 0; a < attributesPerLeaf; ++a) {
            // The members are filled by position, so a new one placed before features in Attribute
            // would shift them. The input type and the required flag keep their defaults, single
            // choice and not required.
            FakeMarketplace::Attribute attribute{
                nextAttribute++, cid, QStringLiteral("批量属性%1").arg(a + 1), a == 0, qint32(cid), {}, QString()};
            for (int v = 0; v < valuesPerAttribute; ++v)
                attribute.values.insert(nextValue++, QStringLiteral("属性值名称%1号").arg(v + 1));
            market.AddAttribute(attribute);
        }
    }
}

} // namespace test
} // namespace Zentrova
