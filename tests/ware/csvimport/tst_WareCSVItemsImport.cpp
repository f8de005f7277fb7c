/*
 * Runs the local goods import on small CSV files and compares what the tables, the images folder,
 * the log and the status text hold afterwards. A typical test writes its file with Csv() and its
 * pictures with Picture(), hands the path to Import(), then looks at the returned LocalImportRun
 * and at single values read through Stored(). The environment in m_env is started once for the
 * class, while init() gives each test a new user and an empty folder. Pictures and HTTP routes
 * have to be in place before the import starts, as it fetches them while it runs.
 */
#include "LocalImportRun.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/csvimport/WareCSVItemsImport.h"
#include "common/utils/HubnestHelp.h"
#include "support/CategoryFixture.h"
#include "support/HostilePictures.h"
#include "ware/WareRequestEnv.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::LocalImportRun;
using Zentrova::test::WareRequestEnv;
using Zentrova::test::WriteCsvFile;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::ImageNameDigest;
using Zentrova::ware::WareCSVItemsImport;

// Slots ending in _data feed the slot of the same name, which Qt Test runs once for each row.
// init() and cleanup() also run around each row, so rows share neither a user nor a folder.
class tst_WareCSVItemsImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void columnValues_data();
    void columnValues();
    void skuTexts_data();
    void skuTexts();
    void specialAttributesCannotReachAnotherItem();
    void onlyTheGoodsNumberStoresNothing();
    void colourPicturesFromTheFolderBesideTheFile();
    void pictureNamesThatLeaveTheFolderAreSkipped();
    void picturesFolderNamedWithCsv();
    void mainPictureCopiedUnderItsDigest();
    void mainPictureDownloadedFromThePictureSpace();
    void refusedPicturesAreToldInTheLog();
    void picturesFolderLinkedElsewhereIsRefused();
    void pictureDownloadsShareOneDeadline();
    void refusedPictureRowsLeaveNoGoodsRow();
    void limitOfOneImport();
    void stops_data();
    void stops();
    void goodsListHearsOfABatchOnceCommitted();
    void templateHoldsTheSixteenTitles();

private:
    QString Csv(const QString &name, const QList<QStringList> &records);
    QString Picture(const QString &relative, const QByteArray &bytes);
    // stopAt is the number of records after which the run is cancelled: 3 leaves three goods
    // stored, 0 leaves none. The default of -1 lets the import run to its end.
    LocalImportRun Import(const QString &path, int stopAt = -1);
    QVariant Stored(const QString &sql);
    static QString Digested(const QString &text, const QString &extension);

    WareRequestEnv m_env;
    // Held by pointer so that init() can replace the folder for each test; a QTemporaryDir member
    // would keep the same folder for the whole class.
    QScopedPointer<QTemporaryDir> m_files;
};

namespace {

// Title of the column stored as item_num. A value here is enough for a record to be stored, so
// tests add it where the other column is expected to be refused and the item must still arrive.
const QString kBaseTitle = QStringLiteral("货号");
const QString kColourAid = QStringLiteral("1001");

} // namespace

void tst_WareCSVItemsImport::initTestCase()
{
    QVERIFY(m_env.Start());
}

// Each test: a new user with a shop category 服装/男装 (1-2) and the colour
// attribute 1001 with 红色 (2001) and 酒红 (3005).
void tst_WareCSVItemsImport::init()
{
    // The user comes first, so that the tables, categories and attribute written below belong to
    // it.
    m_env.Db().UseNewUser();
    // skuTexts() changes the user type and the flash-sale mark. Neither is held by this class, so
    // both are put back to 0 here or they would carry over into the next test.
    WareRequestEnv::SetUser(0);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetFlashSaleMark(0);
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(CategoryFixture::WriteSellerCats({{1, 0, "服装", 1, true}, {2, 1, "男装", 1, false}}));
    // CatsLoader is one shared instance and the rows above were written past it. Reloading makes
    // it take them up; shop category names are matched against these rows in columnValues().
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
    QVERIFY(CategoryFixture::WriteNamedAttribute(50, 1001, "颜色", 1, {{2001, "红色"}, {3005, "酒红"}}));
    QVERIFY(!m_env.Db().ImagesDir().isEmpty());
    m_files.reset(new QTemporaryDir);
    QVERIFY(m_files->isValid());
}

void tst_WareCSVItemsImport::cleanup()
{
    // Deletes the folder with the CSV files and source pictures in it. The copies an import made
    // lie in the user's images folder and are not touched by this.
    m_files.reset();
}

// Writes the records below the test's folder and returns the full path, or an empty string when
// writing fails. The name may contain folders, as in "dir/goods.csv"; mkpath() creates them and
// also succeeds when they exist already.
QString tst_WareCSVItemsImport::Csv(const QString &name, const QList<QStringList> &records)
{
    const QString path = m_files->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return WriteCsvFile(path, records) ? path : QString();
}

// A real picture, the bytes after its end telling it apart: imports copy
// only what reads as a picture.
QString tst_WareCSVItemsImport::Picture(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_files->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QFile file(path);
    // The order counts: the PNG is saved first and the extra bytes follow at the file position it
    // leaves, where a PNG reader no longer looks. The content is PNG whatever the extension says,
    // so "a.jpg" holds PNG data too. The file is closed on return, so a caller can read it at
    // once; a failure at any step gives an empty path.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.write(bytes) == bytes.size() ? path
                                                                                                           : QString();
}

// Each call uses a new importer, so nothing is carried from one import to the next. A test that
// has to set up the importer first calls LocalImportRun::Run() itself.
LocalImportRun tst_WareCSVItemsImport::Import(const QString &path, int stopAt)
{
    WareCSVItemsImport importer;
    return LocalImportRun::Run(importer, path, stopAt);
}

// Gives back a single value, which is why queries over several rows fold them with count() or
// group_concat().
QVariant tst_WareCSVItemsImport::Stored(const QString &sql)
{
    return m_env.Db().Scalar("Ware", sql);
}

// The extension is added after the digest and keeps its case: "m.JPG" ends in ".JPG", not ".jpg".
QString tst_WareCSVItemsImport::Digested(const QString &text, const QString &extension)
{
    return ImageNameDigest(text) + extension;
}

// Two records: the value under test and none, so that "left out" means the
// same as a record without the column.
void tst_WareCSVItemsImport::columnValues_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    // A marker, not a value expected in the table: columnValues() then compares record A with
    // record B, so a row needs no knowledge of the column's default.
    const QString leftOut = QStringLiteral("<left out>");
    // One character more than the 45 that are kept. Each takes two bytes in GB18030, so the row
    // also shows that the limit counts characters and not bytes.
    const QString name46 = QString(46, QChar(0x978b));
    QTest::newRow("title of 46 cut") << "商品名称" << name46 << "title" << name46.left(45);
    QTest::newRow("title of tabs and breaks") << "商品名称"
                                              << "\t\n\t\r\n"
                                              << "title" << leftOut;
    QTest::newRow("stock 0") << "库存"
                             << "0"
                             << "stock_num" << leftOut;
    QTest::newRow("price 0.00") << "岚港价"
                                << "0.00"
                                << "qx_price" << leftOut;
    QTest::newRow("weight 0") << "毛重"
                              << "0"
                              << "weight" << leftOut;
    // A price takes at most two decimals and 12.345 is dropped whole, not rounded; the weight in
    // the next row keeps all three.
    QTest::newRow("price of three decimals") << "岚港价"
                                             << "12.345"
                                             << "qx_price" << leftOut;
    QTest::newRow("weight of three decimals") << "毛重"
                                              << "12.345"
                                              << "weight"
                                              << "12.345";
    // Prices are stored as whole hundredths, so 12.50 becomes 1250.
    QTest::newRow("price in hundredths") << "市场价"
                                         << "12.50"
                                         << "market_price"
                                         << "1250";
    // The expected value is an empty string and not the marker: a semicolon at the end leaves the
    // column empty, although 服装/男装 before it is a known category.
    QTest::newRow("shop category with a last ;") << "店内分类"
                                                 << "服装/男装;"
                                                 << "shop_categorys"
                                                 << "";
    // The file gives the category by its names, the table holds the ids from init(): 服装 is 1 and
    // 男装 below it is 2, which makes 1-2.
    QTest::newRow("shop category") << "店内分类"
                                   << "服装/男装"
                                   << "shop_categorys"
                                   << "1-2";
    // Entries are separated by semicolons and consist of a name and a value. "bad:entry:x" has
    // three parts and is dropped without harm to the two before it, so the columns read 1 and 30.
    QTest::newRow("special attributes") << "特殊属性"
                                        << "is_pay_first:1;shelf_life_days:30;bad:entry:x"
                                        << "is_pay_first || '/' || shelf_life_days"
                                        << "1/30";
    // ware_status is a real column but may not be set from the file; the row keeps the 2014 that
    // every imported item gets.
    QTest::newRow("special attribute faking a status") << "特殊属性"
                                                       << "ware_status:8"
                                                       << "ware_status"
                                                       << "2014";
    QTest::newRow("main picture of another kind") << "统一主图"
                                                  << "x.gif"
                                                  << "logo" << leftOut;
    QTest::newRow("main picture outside the folder") << "统一主图"
                                                     << "../x.jpg"
                                                     << "logo" << leftOut;
}

void tst_WareCSVItemsImport::columnValues()
{
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    Picture("x.jpg", "outside");
    const LocalImportRun run = Import(Csv("dir/goods.csv", {{kBaseTitle, title}, {"A", value}, {"B", ""}}));
    QVERIFY2(run.checked, qPrintable(run.checkError));
    QCOMPARE(run.storedIds.size(), 2);
    // Null and an empty string both become an empty QString, so ifnull() gives null a text of its
    // own and keeps the two apart.
    const QString valueOf = QStringLiteral("select ifnull(%1, '<null>') from ware_data where item_num='%2'");
    const QString withValue = Stored(valueOf.arg(column, "A")).toString();
    if (stored == QLatin1String("<left out>"))
        QCOMPARE(withValue, Stored(valueOf.arg(column, "B")).toString());
    else
        QCOMPARE(withValue, stored);
    // Checked for every row of the table: no column value may change the status of its own item or
    // of the one beside it.
    QCOMPARE(Stored("select group_concat(ware_status) from ware_data").toString(), QString("2014,2014"));
}

void tst_WareCSVItemsImport::skuTexts_data()
{
    QTest::addColumn<QString>("skus");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("flashSaleMark");
    QTest::addColumn<QString>("stored");
    // Attribute pairs joined by ^, then price, outer id and stock. The expected text puts the
    // sku_id in front and the price in hundredths, so 99.00 reads 9900.
    const QString pairs = QStringLiteral("1001:2001^1002:2002|99.00|A01|10");
    QTest::newRow("without id") << pairs << "" << 0 << 0 << "0/1001:2001^1002:2002/9900/A01/10";
    // User type 1 and, in the next row, flash-sale mark 8 each make the import drop the stock of
    // 10. The query turns null into 0, so the expected 0 stands for a stock left out as well.
    QTest::newRow("user without stock") << pairs << "" << 1 << 0 << "0/1001:2001^1002:2002/9900/A01/0";
    QTest::newRow("flash-sale user") << pairs << "" << 0 << 8 << "0/1001:2001^1002:2002/9900/A01/0";
    // A leading 55 is accepted as an id and then ignored: sku_id stays 0 and the remaining fields
    // are read as if it were not there.
    QTest::newRow("id never taken over") << "55|1001:2001|99.00|A01|10"
                                         << "" << 0 << 0 << "0/1001:2001/9900/A01/10";
    // The alias names 酒红, which init() stored as value 3005 of attribute 1001, so the pair
    // 1001:2001 is stored as 1001:3005.
    QTest::newRow("alias to a value") << "1001:2001|99.00|A01|10"
                                      << "1001:2001:酒红" << 0 << 0 << "0/1001:3005/9900/A01/10";
    // 紫 is no value of attribute 1001, so there is nothing to switch to and 2001 stays.
    QTest::newRow("alias without a value") << "1001:2001|99.00|A01|10"
                                           << "1001:2001:紫" << 0 << 0 << "0/1001:2001/9900/A01/10";
}

void tst_WareCSVItemsImport::skuTexts()
{
    QFETCH(QString, skus);
    QFETCH(QString, alias);
    QFETCH(int, userType);
    QFETCH(int, flashSaleMark);
    QFETCH(QString, stored);
    // Set after init() has put both back to 0 and before the import, which depends on them for the
    // stock.
    WareRequestEnv::SetUser(userType);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetFlashSaleMark(flashSaleMark);
    const LocalImportRun run = Import(Csv("goods.csv", {{"sku信息", "销售属性别名"}, {skus, alias}}));
    QCOMPARE(run.storedIds.size(), 1);
    // The next check reads a single value and would not notice a second row, so the count is
    // checked first.
    QCOMPARE(Stored("select count(*) from ware_sku").toInt(), 1);
    QCOMPARE(Stored("select sku_id || '/' || attributes || '/' || qx_price || '/' || outer_id || '/' || "
                    "ifnull(stock_num, 0) from ware_sku")
                 .toString(),
             stored);
}

// The second file names the first item's client_id among its special attributes. If the import
// took it over, B would be written under A's key; instead B gets an id of its own.
void tst_WareCSVItemsImport::specialAttributesCannotReachAnotherItem()
{
    QCOMPARE(Import(Csv("first.csv", {{kBaseTitle}, {"A"}})).storedIds.size(), 1);
    const QString first = Stored("select client_id from ware_data").toString();
    const LocalImportRun run =
        Import(Csv("second.csv", {{kBaseTitle, "特殊属性"}, {"B", "client_id:" + first + ";is_imported:1"}}));
    QCOMPARE(run.storedIds.size(), 1);
    QVERIFY(run.storedIds.first() != first);
    // is_imported:1 is a permitted entry and reaches B alone: item A with 0 gives A0, item B with
    // 1 gives B1.
    QCOMPARE(Stored("select group_concat(item_num || is_imported, ',') from ware_data order by item_num").toString(),
             QString("A0,B1"));
}

// 商品编号 is a known title, so the file passes its check, but the number does not count as data. Both
// records therefore end as failures with a line each in the log.
void tst_WareCSVItemsImport::onlyTheGoodsNumberStoresNothing()
{
    const LocalImportRun run = Import(Csv("goods.csv", {{"商品编号"}, {"1001"}, {"1002"}}));
    QVERIFY(run.checked);
    QVERIFY(run.storedIds.isEmpty());
    QCOMPARE(run.log,
             QStringList({"第1个商品\t错误信息：数据全部无效或为空！", "第2个商品\t错误信息：数据全部无效或为空！"}));
    QCOMPARE(Stored("select count(*) from ware_data").toInt(), 0);
}

// An entry holds attribute id, colour name, picture name, file, main mark and index. The first
// gives 0/a.jpg/1/0. In the second 红色 is looked up as value 2001, giving 2001/b.jpg/0/1. 蓝色 is not
// a value of attribute 1001, so the third is dropped although c.jpg exists; the fourth has no
// index and no file.
void tst_WareCSVItemsImport::colourPicturesFromTheFolderBesideTheFile()
{
    Picture("goods/a.jpg", "colour 0");
    Picture("goods/b.jpg", "red");
    Picture("goods/c.jpg", "blue");
    const LocalImportRun run = Import(Csv(
        "goods.csv",
        {{"商品图片"}, {"0,,a.jpg,a.jpg,1,0;1001,红色,b.jpg,b.jpg,0,1,0;1001,蓝色,c.jpg,c.jpg,0,2;0,,d.jpg,d.jpg,0"}}));
    QCOMPARE(run.storedIds.size(), 1);
    // The inner select orders the rows by colour before they are joined, so the text does not
    // depend on the order of insertion.
    QCOMPARE(Stored("select group_concat(color_id || '/' || name || '/' || is_main || '/' || index_id, ',') from "
                    "(select * from ware_image order by color_id)")
                 .toString(),
             QString("0/a.jpg/1/0,2001/b.jpg/0/1"));
    const QDir images(m_env.Db().ImagesDir());
    // c.jpg is absent here as well: a picture whose row is dropped is not copied.
    QCOMPARE(images.entryList(QDir::Files), QStringList({"a.jpg", "b.jpg"}));
}

void tst_WareCSVItemsImport::pictureNamesThatLeaveTheFolderAreSkipped()
{
    Picture("x.jpg", "outside");
    Picture("goods/ok.jpg", "inside");
    // The first entry leaves the folder in both fields. The second has a harmless name, and ok.jpg
    // exists, but its file field is ../x.jpg, so checking the name alone would let it through.
    const LocalImportRun run =
        Import(Csv("goods.csv", {{"商品图片", kBaseTitle}, {"0,,../x.jpg,../x.jpg,1,0;0,,ok.jpg,../x.jpg,1,1", "A"}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select count(*) from ware_image").toInt(), 0);
    QVERIFY(QDir(m_env.Db().ImagesDir()).entryList(QDir::Files).isEmpty());
    // The source outside the folder has neither been moved nor deleted.
    QVERIFY(QFile::exists(m_files->filePath("x.jpg")));
}

// Every column's pictures come from the folder named like the file without its extension.
void tst_WareCSVItemsImport::picturesFolderNamedWithCsv()
{
    // The parent folder has ".csv" in its own name. Only the extension at the very end may be cut,
    // which gives old.csv.d/goods; cutting at the first ".csv" would look in a folder that does
    // not exist.
    Picture("old.csv.d/goods/a.jpg", "colour 0");
    Picture("old.csv.d/goods/m.jpg", "main");
    const LocalImportRun run =
        Import(Csv("old.csv.d/goods.csv", {{"商品图片", "统一主图"}, {"0,,a.jpg,a.jpg,1,0", "m.jpg"}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select name from ware_image").toString(), QString("a.jpg"));
    QVERIFY(!Stored("select logo from ware_data").toString().isEmpty());
}

void tst_WareCSVItemsImport::mainPictureCopiedUnderItsDigest()
{
    Picture("goods/m.JPG", "main picture");
    const LocalImportRun run = Import(Csv("goods.csv", {{"统一主图"}, {"m.JPG"}}));
    QCOMPARE(run.storedIds.size(), 1);
    // The digest covers the cell's text, the user's id and the new item's client_id. Two items
    // that name the same m.JPG thus get a copy each under different names.
    const QString expected = Digested("m.JPG" + m_env.Db().Uid() + run.storedIds.first(), ".JPG");
    QCOMPARE(Stored("select logo from ware_data").toString(), expected);
    QFile copied(QDir(m_env.Db().ImagesDir()).filePath(expected));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    // The text sits after the end of the PNG data, so finding it shows that the file was copied
    // byte for byte and not saved anew as an image.
    QVERIFY(copied.readAll().endsWith("main picture"));
}

void tst_WareCSVItemsImport::mainPictureDownloadedFromThePictureSpace()
{
    QFile served(Picture("served.png", "picture bytes"));
    QVERIFY(served.open(QIODevice::ReadOnly));
    const QByteArray picture = served.readAll();
    // The bytes are a PNG but are served under a .jpg address as image/jpeg. The stored name ends
    // in .jpg and the content arrives unchanged.
    m_env.Gateway().Http().Route("GET", "/imgzone/jfs/t1/7.jpg",
                                 FakeHttpResponse::Text(picture).SetHeader("Content-Type", "image/jpeg"));
    const QString address = m_env.Gateway().Http().Url("/imgzone/jfs/t1/7.jpg");
    const LocalImportRun run = Import(Csv("goods.csv", {{"统一主图"}, {address}}));
    QCOMPARE(run.storedIds.size(), 1);
    // Same rule as for a local file, with the whole address taking the place of the file name.
    const QString expected = Digested(address + m_env.Db().Uid() + run.storedIds.first(), ".jpg");
    QCOMPARE(Stored("select logo from ware_data").toString(), expected);
    QFile downloaded(QDir(m_env.Db().ImagesDir()).filePath(expected));
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), picture);
}

// A picture the gate or the size refuses, by address or from the folder:
// the item is imported without it, nothing of it is kept, and the log says so
// beside the item.
void tst_WareCSVItemsImport::refusedPicturesAreToldInTheLog()
{
    const QByteArray claiming = Zentrova::test::JpegDeclaring(20000);
    m_env.Gateway().Http().Route("GET", "/imgzone/jfs/t1/8.jpg",
                                 FakeHttpResponse::Text(claiming).SetHeader("Content-Type", "image/jpeg"));
    const QString address = m_env.Gateway().Http().Url("/imgzone/jfs/t1/8.jpg");
    // The megabyte of filler follows a picture of 2 by 2 pixels, so the file is over 1M while its
    // pixel count is tiny. This keeps the file size rule apart from the pixel rule that refuses
    // item A.
    Picture("goods/big.jpg", QByteArray(1024 * 1024, 'x'));
    const LocalImportRun run =
        Import(Csv("goods.csv", {{kBaseTitle, "统一主图"}, {"A", address}, {"B", "big.jpg"}}));
    QCOMPARE(run.storedIds.size(), 2);
    // The comparison is not true for null either, so 0 covers both a null and an empty logo.
    QCOMPARE(Stored("select count(*) from ware_data where logo <> ''").toInt(), 0);
    QCOMPARE(QDir(m_env.Db().ImagesDir()).entryList(QDir::Files), QStringList());
    QCOMPARE(run.log, QStringList({"第1个商品\t提示：图片 " + address + " ：图片过大，超过1600万像素",
                                   "第2个商品\t提示：图片 big.jpg ：图片大于1M，未导入"}));
}

// Only the folder's own files were refused before; a folder that is itself a
// link reaches files of the user's elsewhere.
void tst_WareCSVItemsImport::picturesFolderLinkedElsewhereIsRefused()
{
    Picture("elsewhere/a.jpg", "colour 0");
    QVERIFY(QDir().mkpath(m_files->filePath("in")));
    // a.jpg is readable through the link and would be accepted in a real folder, so only the link
    // can be the reason for the refusal. Both picture columns name it, because each reads from
    // that folder.
    QVERIFY(QFile::link(m_files->filePath("elsewhere"), m_files->filePath("in/goods")));
    const LocalImportRun run =
        Import(Csv("in/goods.csv", {{kBaseTitle, "商品图片", "统一主图"}, {"A", "0,,a.jpg,a.jpg,1,0", "a.jpg"}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select logo from ware_data").toString(), QString());
    QCOMPARE(Stored("select count(*) from ware_image").toInt(), 0);
    QCOMPARE(QDir(m_env.Db().ImagesDir()).entryList(QDir::Files), QStringList());
}

// Addresses that never answer hold the import for the deadline of all its
// downloads together, not for a time-out each.
void tst_WareCSVItemsImport::pictureDownloadsShareOneDeadline()
{
    QList<QStringList> records{{kBaseTitle, "统一主图"}};
    for (const QString &name : {"a", "b", "c", "d"}) {
        const QString path = QStringLiteral("/imgzone/jfs/t1/%1.jpg").arg(name);
        m_env.Gateway().Http().Route("GET", path, FakeHttpResponse::StallAfterHeaders("\xFF"));
        records.append({name, m_env.Gateway().Http().Url(path)});
    }
    // Import() makes its own importer and offers no way to set the limit before the run.
    WareCSVItemsImport importer;
    importer.SetPictureFetchLimitMs(1500);
    QElapsedTimer clock;
    clock.start();
    const LocalImportRun run = LocalImportRun::Run(importer, Csv("goods.csv", records), -1);
    // The clock also covers writing the file and the database work, so the bound lies at ten times
    // the 1500 ms allowed for downloads.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(run.storedIds.size(), 4);
    QCOMPARE(Stored("select count(*) from ware_data where logo <> ''").toInt(), 0);
}

void tst_WareCSVItemsImport::refusedPictureRowsLeaveNoGoodsRow()
{
    // The trigger makes every insert into ware_image fail. A's goods row must then go too, or an
    // item without its pictures would remain; B has no picture and shows that the import carries
    // on after the failure.
    QVERIFY(m_env.Db().ExecStatement("Ware", "CREATE TRIGGER refuse BEFORE INSERT ON ware_image "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Picture("goods/a.jpg", "colour 0");
    const LocalImportRun run =
        Import(Csv("goods.csv", {{kBaseTitle, "商品图片"}, {"A", "0,,a.jpg,a.jpg,1,0"}, {"B", ""}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select group_concat(item_num) from ware_data").toString(), QString("B"));
    QCOMPARE(run.log, QStringList({"第1个商品\t错误信息：保存数据库失败！"}));
    QCOMPARE(run.status, QString("导入已完成，本次共导入2个商品，其中成功1个，失败1个！"));
}

// Blank records fail before any database work, which keeps the run short.
void tst_WareCSVItemsImport::limitOfOneImport()
{
    QFile file(m_files->filePath("many.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One real record and 30000 blank ones make 30001, one more than an import takes. The run
    // stops after 30000: one success and 29999 blank failures. The log has a line for each failure
    // plus the closing line on the limit, again 30000.
    file.write(QTextCodec::codecForName("GB18030")->fromUnicode(kBaseTitle + "\nA\n") + QByteArray(30000, '\n'));
    file.close();
    const LocalImportRun run = Import(file.fileName());
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(run.log.size(), 30000);
    QCOMPARE(run.log.last(), QString("已达到单次导入的最大值：30000"));
    QCOMPARE(run.status, QString("导入已完成，本次共导入30000个商品，其中成功1个，失败29999个！"));
}

void tst_WareCSVItemsImport::stops_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("status");
    // A stop before any record gives the bare text; once records have been handled the counts
    // follow it.
    QTest::newRow("before the first") << 0 << 0 << "已取消导入";
    QTest::newRow("after the third") << 3 << 3 << "已取消导入，本次共导入3个商品，其中成功3个，失败0个！";
}

void tst_WareCSVItemsImport::stops()
{
    QFETCH(int, stopAt);
    QFETCH(int, stored);
    QFETCH(QString, status);
    const LocalImportRun run = Import(Csv("goods.csv", {{kBaseTitle}, {"A"}, {"B"}, {"C"}, {"D"}, {"E"}}), stopAt);
    QCOMPARE(run.status, status);
    QCOMPARE(run.storedIds.size(), stored);
    // Three goods are fewer than the 500 of a full batch, so this shows that a stop commits the
    // open batch and does not roll it back.
    QCOMPARE(Stored("select count(*) from ware_data").toInt(), stored);
}

void tst_WareCSVItemsImport::goodsListHearsOfABatchOnceCommitted()
{
    QList<QStringList> records{{kBaseTitle}};
    for (int i = 1; i <= 1100; ++i)
        records << QStringList{QString::number(i)};
    // Goods are committed in batches of 500 and reported only then: nothing at record 499, 500 at
    // record 500, 1000 at record 1000. The last 100 never fill a batch and are committed at the
    // end, which gives 1100.
    const LocalImportRun run = Import(Csv("goods.csv", records));
    QCOMPARE(run.storedIds.size(), 1100);
    QCOMPARE(run.storedAtRecord.value(499), 0);
    QCOMPARE(run.storedAtRecord.value(500), 500);
    QCOMPARE(run.storedAtRecord.value(1000), 1000);
    QCOMPARE(Stored("select count(*) from ware_data").toInt(), 1100);
}

void tst_WareCSVItemsImport::templateHoldsTheSixteenTitles()
{
    WareCSVItemsImport importer;
    importer.SetFilePath(m_files->filePath("template.csv"));
    // CheckFile() with WriteOnly comes before SaveTemplate(), as it prepares the path set above
    // for writing.
    QVERIFY(importer.CheckFile(QIODevice::WriteOnly));
    QVERIFY(importer.SaveTemplate());
    QFile file(importer.GetFilePath());
    // Read back while the importer still exists, so SaveTemplate() must have written everything
    // out by the time it returns. trimmed() takes off a line end.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QTextCodec::codecForName("GB18030")->toUnicode(file.readAll()).trimmed(),
             QString("商品名称,货号,[包装]长,[包装]宽,[包装]高,成本价,岚港价,市场价,毛重,UPC编码,库存,包装清单,"
                     "售后服务,商品描述,外部ID,统一主图"));
}

// Creates a QCoreApplication, so the test runs without a display; the QImage work in Picture()
// needs none.
QTEST_GUILESS_MAIN(tst_WareCSVItemsImport)
#include "tst_WareCSVItemsImport.moc"
