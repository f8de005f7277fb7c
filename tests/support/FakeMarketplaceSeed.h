#pragma once

namespace Zentrova {
namespace test {

class FakeMarketplace;

// A small shop to click through: three levels of categories whose leaves
// have a sale attribute (colours), plain attributes, a brand and a group, shop
// categories, and a few wares with SKUs and property images.
void SeedSampleShop(FakeMarketplace &market);
// Books under 图书 and audio-video goods under 影视, 音乐 and 教育音像: one
// leaf each with two free-text attributes (the first required) and two
// wares whose typed values fill them.
void SeedBookAndAudioVideoShop(FakeMarketplace &market);
// wares wares in one category, each with skusPerWare SKUs and imagesPerWare
// property images, for the download benchmarks.
void SeedBulkWares(FakeMarketplace &market, int wares, int skusPerWare, int imagesPerWare);
// leaves leaf categories on the third level, each with attributesPerLeaf
// attributes (the first a sale attribute) of valuesPerAttribute values and a
// group, for the category download benchmark.
void SeedBulkCategories(FakeMarketplace &market, int leaves, int attributesPerLeaf, int valuesPerAttribute);

} // namespace test
} // namespace Zentrova
