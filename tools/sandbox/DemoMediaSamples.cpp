/*
 * Prepares book and audio-video import samples in two halves that must agree. Seed gives the fake
 * marketplace the media attributes and two online items; Write produces four CSV files and the
 * pictures that the goods rows name. The CSV rows refer to the seeded data by category id, goods
 * number and attribute value text, so a change to the leaves, the item numbers or the attribute
 * lists has to be made on both sides.
 */
#include "DemoMediaSamples.h"

#include "support/FakeMarketplace.h"
#include "support/Gb18030Text.h"

#include <QDir>
#include <QImage>

namespace Zentrova {
namespace sandbox {

namespace {

// The leaves SeedBookAndAudioVideoShop makes under 图书, 影视, 音乐 and 教育音像.
const qint64 kBookLeaf = 2021;
const qint64 kDvdLeaf = 2022;
const qint64 kCdLeaf = 2023;
const qint64 kEnglishLeaf = 2024;
const QString kMediaLineEnd = QStringLiteral("\r\n");

// attributes as the marketplace writes them: "aid:0,text" typed, "aid:vid" chosen, "^" between.
void AddOnlineWare(test::FakeMarketplace &market, qint64 wareId, qint64 cid, const QString &title,
                   const QString &attributes)
{
    test::FakeMarketplace::Ware ware;
    ware.wareId = wareId;
    ware.cid = cid;
    ware.title = title;
    ware.fields.insert(QStringLiteral("ware_attribute"), attributes);
    // Goods without a main picture or a state are refused by the goods download.
    ware.fields.insert(QStringLiteral("logo"), QStringLiteral("jfs/t%1/logo.jpg").arg(wareId));
    ware.fields.insert(QStringLiteral("ware_status"), QStringLiteral("ON_SALE"));
    ware.skus << test::FakeMarketplace::Sku();
    // The item is complete before it is added, with one default SKU; nothing is changed on it
    // afterwards.
    market.AddWare(ware);
}

} // namespace

// Adds attributes and items only; the leaf categories themselves come from the shop's own seed.
// The attribute strings of the two items spell out ids that SeedAttributes derives from list
// positions, so inserting a name into a list shifts them: a sixth typed book attribute would move
// 装帧 from 20218 to 20219.
void DemoMediaSamples::Seed(test::FakeMarketplace &market)
{
    SeedAttributes(market, kBookLeaf, {"ISBN", "版次", "出版时间", "开本", "页数"}, "装帧", {"精装", "平装"});
    // The three leaves share names but not ids: 介质 becomes 20227, 20237 and 20247.
    for (qint64 cid : {kDvdLeaf, kCdLeaf, kEnglishLeaf})
        SeedAttributes(market, cid, {"碟数", "集数", "发行时间", "ISBN"}, "介质", {"DVD", "蓝光", "CD"});
    // 作者, ISBN and 平装; 导演, 碟数 and DVD.
    AddOnlineWare(market, OnlineBook, kBookLeaf, QStringLiteral("山河长篇（线上）"),
                  QStringLiteral("20211:0,山河^20213:0,9787111234567^20218:202181"));
    // 20223 is 碟数, the first typed name of leaf 2022, and 202270 is DVD, the first value of 20227.
    AddOnlineWare(market, OnlineDvd, kDvdLeaf, QStringLiteral("纪录片合集DVD（线上）"),
                  QStringLiteral("20221:0,某导演^20223:0,1^20227:202270"));
}

// Ids after the two attributes the shop's seed gives each leaf.
void DemoMediaSamples::SeedAttributes(test::FakeMarketplace &market, qint64 cid, const QStringList &typed,
                                      const QString &chosen, const QStringList &values)
{
    // For leaf 2021 the typed names take 20213 to 20217 and the chosen one 20218. Ids ending in 3
    // to 9 leave room for seven attributes; an eighth would run into the ten of leaf 2022.
    qint64 aid = cid * 10 + 3;
    for (const QString &name : typed) {
        test::FakeMarketplace::Attribute attribute;
        attribute.aid = aid++;
        attribute.cid = cid;
        attribute.name = name;
        attribute.groupId = qint32(cid);
        attribute.inputType = 3;
        market.AddAttribute(attribute);
    }
    // The chosen attribute takes the id after the last typed one. It keeps the default inputType
    // and is the one that gets values.
    test::FakeMarketplace::Attribute choice;
    choice.aid = aid;
    choice.cid = cid;
    choice.name = chosen;
    choice.groupId = qint32(cid);
    // Value ids are the attribute id with a digit appended: 平装, at index 1 under 20218, is 202181.
    // More than ten values would reach into the next attribute's range.
    for (int i = 0; i < values.size(); ++i)
        choice.values.insert(aid * 10 + i, values.at(i));
    market.AddAttribute(choice);
}

bool DemoMediaSamples::Write(const QString &folder)
{
    const QDir dir(folder);
    // The pictures go first, and mkpath for book/ creates folder itself on the way, before the CSV
    // files are put there. There is no check for existing files, so every call writes the whole
    // set again.
    return WritePictures(dir.filePath(QStringLiteral("book"))) && WritePictures(dir.filePath(QStringLiteral("av")))
           && WriteRecords(dir.filePath(BookFile()), BookRecords())
           && WriteRecords(dir.filePath(AudioVideoFile()), AudioVideoRecords())
           && WriteRecords(dir.filePath(BookAttributeFile()), BookAttributeRecords())
           && WriteRecords(dir.filePath(AudioVideoAttributeFile()), AudioVideoAttributeRecords());
}

bool DemoMediaSamples::WriteRecords(const QString &path, const QStringList &records)
{
    // The added line end closes the last record, which join leaves open.
    return test::WriteGb18030(path, records.join(kMediaLineEnd) + kMediaLineEnd);
}

// Refused: the DVD under the book category, a goods number the marketplace
// lacks, an ISBN a spreadsheet cut short.
QStringList DemoMediaSamples::BookAttributeRecords()
{
    // arg fills the lowest-numbered marker left, so the calls must come in the order category,
    // goods number, ISBN. The first row is the valid one: it gives the online book 精装, where Seed
    // gave it 平装.
    const QString row = QStringLiteral("%1,%2,%3,2,山河,山河出版社,2020/1/15,32开,420,装帧:精装");
    return {QStringLiteral("*三级分类ID,*商品编号,ISBN,版次,*作者,出版社,出版时间,开本,页数,扩展属性"),
            row.arg(kBookLeaf).arg(OnlineBook).arg(QStringLiteral("9787111234567")),
            row.arg(kBookLeaf).arg(OnlineDvd).arg(QStringLiteral("9787111234567")),
            row.arg(kBookLeaf).arg(QStringLiteral("3999999999"), QStringLiteral("9787111234567")),
            row.arg(kBookLeaf).arg(OnlineBook).arg(QStringLiteral("9.78711E+12"))};
}

// Refused: the book under the DVD category, a goods number the marketplace
// lacks, a 介质 it doesn't have.
QStringList DemoMediaSamples::AudioVideoAttributeRecords()
{
    // %3 is the value after 介质: and has to match a seeded value by its text. The first row fits:
    // 蓝光 is seeded for the DVD leaf, and the online item starts with DVD and one disc.
    const QString row = QStringLiteral("%1,%2,新导演,某主演,2,12,2013/5/1,介质:%3");
    return {QStringLiteral("*三级分类ID,*商品编号,导演,主演,碟数,集数,发行时间,扩展属性"),
            row.arg(kDvdLeaf).arg(OnlineDvd).arg(QStringLiteral("蓝光")),
            row.arg(kDvdLeaf).arg(OnlineBook).arg(QStringLiteral("蓝光")),
            row.arg(kDvdLeaf).arg(QStringLiteral("3999999998"), QStringLiteral("蓝光")),
            row.arg(kDvdLeaf).arg(OnlineDvd).arg(QStringLiteral("黑胶"))};
}

// Refused: a title of 46 characters, an ISBN a spreadsheet cut short, a
// picture too small, a goods number of nine digits.
QStringList DemoMediaSamples::BookRecords()
{
    // head holds the first 12 of the 20 columns and ends in a comma; each row appends the other 8,
    // keeping the commas of empty ones. An empty %2 means new goods, a number means an update.
    const QString head = QStringLiteral("%1,%2,%3,39.80,59,0.6,20,14,3,100,%4,精装典藏版,");
    // The second row's ISBN is in scientific form too but keeps all its digits: 9.787020002207E+12
    // is 9787020002207. 9.78711E+12 has only six left. The dates come with slashes and with
    // dashes.
    return {QStringLiteral("*三级分类ID,商品编号,*商品名称,*岚港价,*市场价,*商品毛重,*[包装]长,*[包装]宽,*[包装]高,"
                           "*库存量,*统一主图,*商品描述,*ISBN,*版次,*作者,出版社,出版时间,开本,页数,扩展属性"),
            head.arg(kBookLeaf).arg(QString(), QStringLiteral("百年孤独（精装）"), QStringLiteral("cover.png"))
                + QStringLiteral("9787544253994,1,加西亚·马尔克斯,南海出版公司,2011/6/1,32开,360,装帧:精装"),
            head.arg(kBookLeaf).arg(QString(), QStringLiteral("红楼梦（全两册）"), QStringLiteral("wide.jpg"))
                + QStringLiteral("9.787020002207E+12,3,曹雪芹,人民文学出版社,2008-7-1,16开,1606,装帧:平装"),
            head.arg(kBookLeaf).arg(QString::number(OnlineBook), QStringLiteral("山河长篇（修订版）"), QString())
                + QStringLiteral("9787111234567,2,山河,某出版社,2020/1/15,32开,420,"),
            head.arg(kBookLeaf).arg(QString(), QString(46, QChar(0x4e66)), QStringLiteral("cover.png"))
                + QStringLiteral("9787111234574,1,某作者,某出版社,,,,"),
            head.arg(kBookLeaf).arg(QString(), QStringLiteral("被截短的书号"), QStringLiteral("cover.png"))
                + QStringLiteral("9.78711E+12,1,某作者,某出版社,,,,"),
            head.arg(kBookLeaf).arg(QString(), QStringLiteral("封面太小的书"), QStringLiteral("tiny.png"))
                + QStringLiteral("9787111234581,1,某作者,某出版社,,,,"),
            head.arg(kBookLeaf).arg(QStringLiteral("123456789"), QStringLiteral("九位编号的书"), QStringLiteral("cover.png"))
                + QStringLiteral("9787111234598,1,某作者,某出版社,,,,")};
}

// Refused: a category the marketplace lacks, a price of 0, a picture outside av/.
QStringList DemoMediaSamples::AudioVideoRecords()
{
    // Here the price is a marker as well, since one row needs 0. head covers 12 of the 18 columns
    // and each row adds 6: DVD rows fill 导演 and leave 歌手 empty, the CD row the other way round.
    const QString head = QStringLiteral("%1,%2,%3,%4,88,0.2,19,14,2,50,%5,高清收藏版,");
    return {QStringLiteral("*三级分类ID,商品编号,*商品名称,*岚港价,*市场价,*商品毛重,*[包装]长,*[包装]宽,*[包装]高,"
                           "*库存量,*统一主图,*商品描述,*导演,*歌手,碟数,集数,发行时间,扩展属性"),
            head.arg(kDvdLeaf).arg(QString(), QStringLiteral("大河纪录片（蓝光）"), QStringLiteral("49.9"),
                                   QStringLiteral("cover.png"))
                + QStringLiteral("某导演,,2,12,2013/5/1,介质:蓝光"),
            head.arg(kCdLeaf).arg(QString(), QStringLiteral("山谷民谣CD"), QStringLiteral("29"), QStringLiteral("wide.jpg"))
                + QStringLiteral(",某歌手,1,,2019-10-1,介质:CD"),
            head.arg(kDvdLeaf).arg(QString::number(OnlineDvd), QStringLiteral("纪录片合集DVD（再版）"),
                                   QStringLiteral("39"), QString())
                + QStringLiteral("某导演,,3,,,"),
            head.arg(9999).arg(QString(), QStringLiteral("没有类目的影碟"), QStringLiteral("19"), QStringLiteral("cover.png"))
                + QStringLiteral("某导演,,1,,,"),
            head.arg(kDvdLeaf).arg(QString(), QStringLiteral("零元影碟"), QStringLiteral("0"), QStringLiteral("cover.png"))
                + QStringLiteral("某导演,,1,,,"),
            head.arg(kDvdLeaf).arg(QString(), QStringLiteral("图片在别处的影碟"), QStringLiteral("19"),
                                   QStringLiteral("../secret.png"))
                + QStringLiteral("某导演,,1,,,")};
}

// Pictures of 350 to 800 pixels, and one too small.
bool DemoMediaSamples::WritePictures(const QString &folder)
{
    // The names must match those in the records. Both folders get the same three files, though
    // only the book rows use tiny.png.
    const QList<QPair<QString, QSize>> pictures{
        {QStringLiteral("cover.png"), {400, 500}}, {QStringLiteral("wide.jpg"), {800, 600}}, {QStringLiteral("tiny.png"), {200, 200}}};
    if (!QDir().mkpath(folder))
        return false;
    for (const auto &picture : pictures) {
        QImage image(picture.second, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before saving.
        image.fill(QColor(0x2d, 0x8c, 0xf0));
        // save picks the format from the extension, so wide.jpg needs Qt's JPEG support and fails
        // without it.
        if (!image.save(QDir(folder).filePath(picture.first)))
            return false;
    }
    return true;
}

} // namespace sandbox
} // namespace Zentrova
