#pragma once

namespace Zentrova {
namespace test {

class FakeMarketplace;

// A small shop to click through: three levels of categories whose leaves
// have a sale attribute (colours), plain attributes, a brand and a group, shop
// categories, and a few wares with SKUs and property images.
void SeedSampleShop(FakeMarketplace &market);
// wares wares in one category, each with skusPerWare SKUs and imagesPerWare
// property images, for the download benchmarks.
void SeedBulkWares(FakeMarketplace &market, int wares, int skusPerWare, int imagesPerWare);
// leaves leaf categories on the third level, each with attributesPerLeaf
// attributes (the first a sale attribute) of valuesPerAttribute values and a
// group, for the category download benchmark.
void SeedBulkCategories(FakeMarketplace &market, int leaves, int attributesPerLeaf, int valuesPerAttribute);

} // namespace test
} // namespace Zentrova
