#pragma once

#include "support/FakeMarketplace.h"
#include "support/GoodsFixture.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace sandbox {

// The goods plug-in in the demo's application folder: the built module where
// the shell loads the catalogue's "商品管理" from, and the demo merchant's
// goods database, seeded from the goods fixture when it is missing.
class DemoGoods
{
public:
    // The catalogue's name of the plug-in, which is also its folder.
    static QString PluginName();
    static QString ModuleFileName();
    // Copies <builtAppDir>/plugin/Ware/Ware.so into <appDir>/plugin/商品管理/,
    // and the goods preview's page from the built plug-in folder beside it,
    // unless the same files are there; false when one is not built or can't be copied.
    static bool InstallPlugin(const QString &builtAppDir, const QString &appDir);
    // Copies the built module into the folder unless the same file is there.
    static bool InstallModule(const QString &builtModule, const QString &folder);
    // Writes count goods of every class with seller categories, SKUs and
    // descriptions, their main pictures' files in the pictures folder, the
    // templates with a main picture of the pictures folder,
    // one local item a shirt of the sample shop with colour and size SKUs,
    // for uid when uid has no goods database yet; seeded says whether it wrote them.
    static bool SeedDatabase(const QString &appDir, const QString &uid, int count, bool &seeded);
    // The shop's categories: those of the generated goods, and 新品 for the
    // goods the merchant moves there.
    static QList<test::GoodsFixture::SellerCategory> SellerCategories();
    // Goods of the class 线上在售 in the goods database SeedDatabase opened; -1 when it can't be read.
    static int OnSaleCount();
    // The main and description pictures that the count generated goods name
    // by their picture-space paths, held by the market's picture space.
    static void PutPicturesInSpace(test::FakeMarketplace &market, int count);

private:
    static bool GiveGoodsPictures(const QString &uid);
    static QByteArray GoodsPicture();
    static bool GiveTemplatesPictures(const QString &uid);
    static bool MakeShirtWithSkus();
    static bool InstallPluginFile(const QString &builtAppDir, const QString &appDir, const QString &path);
};

} // namespace sandbox
} // namespace Zentrova
