#include "support/FakeMarketplaceSeed.h"

#include "support/FakeMarketplace.h"

namespace Zentrova {
namespace test {

namespace {

const qint64 kShirtCategory = 1342;
const qint64 kColourAttribute = 1001;

FakeMarketplace::Ware SampleWare(const QString &title, int index, int skus, int images)
{
    FakeMarketplace::Ware ware;
    ware.cid = kShirtCategory;
    ware.title = title;
    ware.fields.insert(QStringLiteral("item_num"), QStringLiteral("HH-%1").arg(index));
    ware.fields.insert(QStringLiteral("ware_status"), 8);
    ware.fields.insert(QStringLiteral("shop_categorys"), QStringLiteral("11-12"));
    for (int i = 0; i < skus; ++i) {
        FakeMarketplace::Sku sku;
        sku.attributes = QStringLiteral("%1:%2").arg(kColourAttribute).arg(10011 + i % 3);
        sku.stock = 10 + i;
        sku.price = QStringLiteral("%1.00").arg(59 + i);
        sku.outerId = QStringLiteral("HH-%1-%2").arg(index).arg(i);
        ware.skus.append(sku);
    }
    for (int i = 0; i < images; ++i) {
        FakeMarketplace::PropImage image;
        image.colorId = i == 0 ? 0 : 10011 + i % 3;
        image.isMain = i == 0;
        image.url = QStringLiteral("jfs/n5/t%1/%2.jpg").arg(index).arg(i);
        ware.images.append(image);
    }
    return ware;
}

} // namespace

void SeedSampleShop(FakeMarketplace &market)
{
    market.AddCategory(1315, 0, QStringLiteral("服饰内衣"));
    market.AddCategory(kShirtCategory, 1315, QStringLiteral("衬衫"));
    FakeMarketplace::Attribute colour;
    colour.aid = kColourAttribute;
    colour.cid = kShirtCategory;
    colour.name = QStringLiteral("颜色");
    colour.isSale = true;
    colour.groupId = 1;
    colour.values = {{10011, QStringLiteral("白色")}, {10012, QStringLiteral("蓝色")}, {10013, QStringLiteral("黑色")}};
    market.AddAttribute(colour);
    FakeMarketplace::Attribute fabric;
    fabric.aid = 1002;
    fabric.cid = kShirtCategory;
    fabric.name = QStringLiteral("面料");
    fabric.groupId = 1;
    fabric.values = {{10021, QStringLiteral("纯棉")}, {10022, QStringLiteral("亚麻")}};
    market.AddAttribute(fabric);
    market.AddGroup(1, kShirtCategory, QStringLiteral("基本信息"));
    market.AddSellerCategory(11, 0, QStringLiteral("男装"));
    market.AddSellerCategory(12, 11, QStringLiteral("衬衫"));
    market.AddSellerCategory(13, 0, QStringLiteral("新品"));
    market.AddWare(SampleWare(QStringLiteral("纯棉白衬衫"), 1, 3, 2));
    market.AddWare(SampleWare(QStringLiteral("亚麻休闲衬衫"), 2, 2, 1));
    market.AddWare(SampleWare(QStringLiteral("条纹长袖衬衫"), 3, 0, 1));
}

void SeedBulkWares(FakeMarketplace &market, int wares, int skusPerWare, int imagesPerWare)
{
    for (int i = 0; i < wares; ++i)
        market.AddWare(SampleWare(QStringLiteral("批量商品%1").arg(i + 1), 100 + i, skusPerWare, imagesPerWare));
}

} // namespace test
} // namespace Zentrova
