#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace test {

class FakeMarketplace;

// The sample shop's shirts (衬衫) and their sale attributes: 颜色 白色,
// 蓝色, 黑色 (each with its "#rrggbb") and 尺码 S, M, L, XL.
namespace SampleShirts {
constexpr qint64 Category = 1342;
constexpr qint64 ColourAttribute = 1001;
constexpr qint64 White = 10011;
constexpr qint64 Blue = 10012;
constexpr qint64 SizeAttribute = 1006;
constexpr qint64 SizeS = 10061;
constexpr qint64 SizeM = 10062;
} // namespace SampleShirts

// A small shop to click through: three levels of categories whose leaves
// have sale attributes (shirts: colours and sizes; suits three of them, more
// than the goods editor offers), plain attributes, a brand and a group, shop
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
