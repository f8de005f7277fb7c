/*
 * Writes small .xls workbooks and runs the importer over them, checking why it refuses a book and
 * what it reads from one it accepts. A JSON array of rows becomes a file through Workbook.
 * ReadFirstRow then opens that file and reads its first data row into an entity, whose properties,
 * SKUs and logo the tests compare. The reader must be given its path before Open, and Open must
 * succeed before rows are read. The merchant model sits in a process-wide singleton, so init sets
 * it back before each run.
 */
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"
#include "support/XlsFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::ware::VenderColumn;
using Zentrova::ware::WareExcelImport;
using Zentrova::ware::entity::WareDataEntity;

class tst_WareExcelImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and again before each of its data rows.
    void init();
    void openRefuses_data();
    void openRefuses();
    void readsField_data();
    void readsField();
    void skuInformation_data();
    void skuInformation();
    void qsfMerchantStockIsIgnored();
    void picture_data();
    void picture();
    void readColumnGivesFieldNamesAndCells();
    void rowOutsideTheSheetFails();

private:
    // A workbook of rows (null values: no cell) at name in the test's folder.
    QString Workbook(const QJsonArray &rows, const QString &name = QStringLiteral("goods.xls"));
    static void SetMerchantModel(int model);
    // 256 titles and a cell at the last row an Excel 97 sheet has.
    static QString FarCellWorkbook(const QString &path);
    // Opens book and reads its first data row into ware: empty, or what failed.
    static QString ReadFirstRow(const QString &book, WareDataEntity &ware);

    // Gives picture a new user and that user's images folder.
    Zentrova::test::WareDbEnv m_env;
    QTemporaryDir m_dir;
    // Numbers the folders of the books, so that two books named goods.xls, and the goods picture
    // folders beside them, never share a place.
    int m_books = 0;
};

QString tst_WareExcelImport::Workbook(const QJsonArray &rows, const QString &name)
{
    // Each entry is row, column, value, counted from zero. The rows {null, "A"} and {1} give
    // [0,1,"A"] and [1,0,1], so a null leaves a real gap rather than an empty text cell.
    QJsonArray cells;
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        for (int c = 0; c < row.size(); ++c) {
            if (!row.at(c).isNull())
                cells.append(QJsonArray{r, c, row.at(c)});
        }
    }
    // The counter goes up first, so the first book of a run lies at 1/goods.xls inside the
    // temporary folder.
    const QString path = QDir(m_dir.filePath(QString::number(++m_books))).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    // One sheet of these cells; braces around one array copy it or nest it, by compiler.
    QJsonArray sheets;
    sheets.append(cells);
    // An empty path reports a failed write. Callers that pass it straight to ReadFirstRow then get
    // the importer's own message for an empty path, and their comparison fails.
    return Zentrova::test::WriteXls(path, sheets) ? path : QString();
}

QString tst_WareExcelImport::FarCellWorkbook(const QString &path)
{
    QJsonArray cells;
    for (int c = 0; c < 256; ++c)
        cells.append(QJsonArray{0, c, QStringLiteral("商品编号")});
    // Rows count from zero, so 65535 is the last of 65536. With 256 columns the sheet spans 65536
    // * 256 = 16777216 places, although only 257 cells are written.
    cells.append(QJsonArray{65535, 0, 1});
    QJsonArray sheets;
    sheets.append(cells);
    return Zentrova::test::WriteXls(path, sheets) ? path : QString();
}

void tst_WareExcelImport::SetMerchantModel(int model)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    // Model 0 is the usual state of these tests; with model 1 the importer is expected to ignore
    // stock.
    info.model = model;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
}

// An empty result means success, so callers compare it with QString() and a failure prints its
// reason.
QString tst_WareExcelImport::ReadFirstRow(const QString &book, WareDataEntity &ware)
{
    WareExcelImport reader;
    reader.SetFilePath(book);
    QString error;
    if (!reader.Open(error))
        return error;
    // The index is both input and output: data row 0 is the one under the titles, and a successful
    // read must move it on to 1.
    int row = 0;
    // The count is tested first, so ReadWare is not called on a sheet without data rows.
    if (reader.GetRowCount() < 1 || !reader.ReadWare(&ware, row) || row != 1)
        return QStringLiteral("row 0 not read");
    return QString();
}

void tst_WareExcelImport::init()
{
    // qsfMerchantStockIsIgnored leaves the model at 1; without this reset the stock cases that run
    // after it would fail.
    SetMerchantModel(0);
}

// The damage column says how the file is made: empty writes the rows as they are, and the other
// words select a branch in openRefuses.
void tst_WareExcelImport::openRefuses_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("error");
    // A book with known titles and one data row, so that in the truncated case the cut is the only
    // cause for refusal.
    const QJsonArray goods{QJsonArray{"商品编号", "商品名称"}, QJsonArray{1, "A"}};
    QTest::newRow("no path") << QJsonArray() << "nopath"
                             << "商品导入 ： 路径为空！";
    // The outer array is filled with << because braces around a single inner array may copy it
    // instead of nesting it.
    QTest::newRow("header only") << (QJsonArray() << QJsonArray{"商品编号", "商品名称"}) << ""
                                 << "商品导入 ： 文件无有效内容！";
    QTest::newRow("unknown title") << QJsonArray{QJsonArray{"SPU_编号"}, QJsonArray{1}} << ""
                                   << "商品导入：无法识别的字段：SPU_编号";
    // The null leaves the first title without a cell. The title is then read as empty, which is
    // why the expected message ends right after its colon.
    QTest::newRow("blank header cell") << QJsonArray{QJsonArray{QJsonValue(), "商品名称"}, QJsonArray{1, "A"}} << ""
                                       << "商品导入：无法识别的字段：";
    QTest::newRow("truncated file") << goods << "truncate"
                                    << "商品导入 ： 文件加载失败！";
    QTest::newRow("encrypted workbook") << QJsonArray() << "encrypted"
                                        << "商品导入 ： 文件加载失败！";
    // 256 titles and one cell in the last row: some 10 KB that stretch to
    // 16.8 million places.
    QTest::newRow("one far cell") << QJsonArray() << "far cell"
                                  << "商品导入 ： 表格的行列超出文件的内容！";
}

void tst_WareExcelImport::openRefuses()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QString, damage);
    QFETCH(QString, error);
    QString path;
    if (damage == QLatin1String("encrypted")) {
        path = m_dir.filePath(QStringLiteral("encrypted.xls"));
        // The damage word is also the kind of workbook that the fixture is asked to write.
        QVERIFY(Zentrova::test::WriteXlsKind(damage, path));
    } else if (damage == QLatin1String("far cell")) {
        path = FarCellWorkbook(m_dir.filePath(QStringLiteral("far.xls")));
        QVERIFY(!path.isEmpty());
        // Shows that the file itself is small, so its size cannot be the ground for refusal; only
        // the span of the sheet is out of proportion.
        QVERIFY(QFileInfo(path).size() < 16 * 1024);
    } else if (damage != QLatin1String("nopath")) {
        path = Workbook(rows);
        QVERIFY(!path.isEmpty());
    }
    // Runs after the branches because it needs a finished file. Cutting 600 bytes off the end
    // leaves the beginning of the workbook intact.
    if (damage == QLatin1String("truncate"))
        QVERIFY(QFile(path).resize(QFileInfo(path).size() - 600));
    WareExcelImport reader;
    reader.SetFilePath(path);
    QString reason;
    QVERIFY(!reader.Open(reason));
    QCOMPARE(reason, error);
}

// The keys of expected are property names of the entity, so one case can check several fields
// filled from a single cell.
void tst_WareExcelImport::readsField_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QJsonValue>("cell");
    QTest::addColumn<QVariantMap>("expected");
    // 30 characters, a tab and 39 x make 70. Removing the tab leaves 69, and the cut at 60 keeps
    // the 30 characters and 30 of the x.
    const QString longTitle = QString(30, QChar(0x8863)) + QLatin1Char('\t') + QString(39, QLatin1Char('x'));
    QTest::newRow("field name as title") << "ware_id" << QJsonValue(77) << QVariantMap{{"ware_id", 77}};
    QTest::newRow("ten-digit id as number")
        << "商品编号" << QJsonValue(1000123456) << QVariantMap{{"ware_id", 1000123456}};
    // An id typed as text must give the same number as one stored as a numeric cell.
    QTest::newRow("ten-digit id as text")
        << "商品编号" << QJsonValue("1000123456") << QVariantMap{{"ware_id", 1000123456}};
    QTest::newRow("price 12") << "岚港价" << QJsonValue(12) << QVariantMap{{"qx_price", 1200}};
    // Prices are kept in hundredths, so 12.5 becomes 1250. A text that is no number gives 0 and
    // does not fail the row, as the next case shows.
    QTest::newRow("price 12.5") << "岚港价" << QJsonValue(12.5) << QVariantMap{{"qx_price", 1250}};
    QTest::newRow("price abc") << "市场价" << QJsonValue("abc") << QVariantMap{{"market_price", 0}};
    // The weight cases probe both ends of the accepted range: 0.0005 and 10000 are stored as 0,
    // while 9999.999 is kept.
    QTest::newRow("weight 0.0005") << "毛重" << QJsonValue(0.0005) << QVariantMap{{"weight", 0.0}};
    QTest::newRow("weight 9999.999") << "毛重" << QJsonValue(9999.999) << QVariantMap{{"weight", 9999.999}};
    QTest::newRow("weight 10000") << "毛重" << QJsonValue(10000) << QVariantMap{{"weight", 0.0}};
    // Three parts are needed. With only two, none is used and all three measures are 0, whereas a
    // zero among three parts leaves its neighbours alone.
    QTest::newRow("cubage of two parts") << "包装尺寸" << QJsonValue("100*50")
                                         << QVariantMap{{"length", 0}, {"wide", 0}, {"high", 0}};
    QTest::newRow("cubage with a zero") << "包装尺寸" << QJsonValue("100*0*30")
                                        << QVariantMap{{"length", 100}, {"wide", 0}, {"high", 30}};
    // The pairs take effect from left to right. Days that come before the shelf life flag are
    // dropped and stay at -1; the same days after the flag are stored.
    QTest::newRow("days before shelf life") << "特殊属性" << QJsonValue("shelf_life_days:30;is_shelf_life:1")
                                            << QVariantMap{{"is_shelf_life", true}, {"shelf_life_days", -1}};
    QTest::newRow("days after shelf life") << "特殊属性" << QJsonValue("is_shelf_life:1;shelf_life_days:30")
                                           << QVariantMap{{"is_shelf_life", true}, {"shelf_life_days", 30}};
    QTest::newRow("title of 70 with a tab")
        << "商品名称" << QJsonValue(longTitle) << QVariantMap{{"title", QString(longTitle).remove('\t').left(60)}};
    QTest::newRow("stock") << "库存" << QJsonValue(7) << QVariantMap{{"stock_num", 7}};
    // The null value makes Workbook write no cell at all, and the field must then read as an empty
    // string.
    QTest::newRow("missing cell") << "货号" << QJsonValue() << QVariantMap{{"item_num", QString()}};
}

void tst_WareExcelImport::readsField()
{
    QFETCH(QString, title);
    QFETCH(QJsonValue, cell);
    QFETCH(QVariantMap, expected);
    // A second column keeps the row inside the sheet when the first cell is missing.
    WareDataEntity ware(QStringLiteral("c1"));
    QCOMPARE(ReadFirstRow(Workbook({QJsonArray{title, "外部ID"}, QJsonArray{cell, "o1"}}), ware), QString());
    // Properties are read by name through the meta-object. A misspelt key yields an invalid
    // QVariant and so fails the comparison.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(ware.property(it.key().toLatin1().constData()), it.value());
    // Shows that the reader went on to the next column whatever the first cell held, even when it
    // was missing or unusable.
    QCOMPARE(ware.GetOuterId(), QStringLiteral("o1"));
}

// SKUs are split at semicolons and their parts at bars. From red|100|A1|5 come the attribute red,
// the price 10000 and the stock 5. The goods then carry the stock sum 5 + 7 = 12 and the lowest
// and highest price.
void tst_WareExcelImport::skuInformation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QList<qint64>>("prices");
    QTest::addColumn<QList<qint64>>("stocks");
    QTest::addColumn<QVariantMap>("goods");
    QTest::newRow("two SKUs") << "red|100|A1|5;blue|200|A2|7" << QStringList{"red", "blue"}
                              << QList<qint64>{10000, 20000} << QList<qint64>{5, 7}
                              << QVariantMap{{"stock_num", 12}, {"min_qxprice", 10000}, {"max_qxprice", 20000}};
    // The text after the last semicolon counts as a third, empty SKU with price -1 and stock 0. It
    // pulls the lowest price down to -1 but leaves the sum at 12.
    QTest::newRow("trailing separator") << "red|100|A1|5;blue|200|A2|7;" << QStringList{"red", "blue", ""}
                                        << QList<qint64>{10000, 20000, -1} << QList<qint64>{5, 7, 0}
                                        << QVariantMap{{"stock_num", 12}, {"min_qxprice", -1}, {"max_qxprice", 20000}};
}

void tst_WareExcelImport::skuInformation()
{
    QFETCH(QString, text);
    QFETCH(QStringList, attributes);
    QFETCH(QList<qint64>, prices);
    QFETCH(QList<qint64>, stocks);
    QFETCH(QVariantMap, goods);
    WareDataEntity ware(QStringLiteral("c1"));
    // The stock column says 3, yet 12 is expected afterwards: the sum over the SKUs replaces the
    // goods' own figure.
    QCOMPARE(ReadFirstRow(Workbook({QJsonArray{"库存", "sku信息"}, QJsonArray{3, text}}), ware), QString());
    // A wrong size ends the test here, so the loop below never indexes past the SKU list.
    QCOMPARE(ware.SkuList().size(), attributes.size());
    for (int i = 0; i < attributes.size(); ++i) {
        const auto &sku = ware.SkuList().at(i);
        QCOMPARE(sku->GetAttributes(), attributes.at(i));
        QCOMPARE(sku->GetQxPrice(), prices.at(i));
        QCOMPARE(sku->GetStockNum(), stocks.at(i));
        // Each SKU takes over the client id of its goods. The ware id is 0 because the book has no
        // column for it.
        QCOMPARE(sku->GetClientId(), QStringLiteral("c1"));
        QCOMPARE(sku->GetWareId(), qint64(0));
    }
    for (auto it = goods.cbegin(); it != goods.cend(); ++it)
        QCOMPARE(ware.property(it.key().toLatin1().constData()), it.value());
}

void tst_WareExcelImport::qsfMerchantStockIsIgnored()
{
    SetMerchantModel(1);
    WareDataEntity ware(QStringLiteral("c1"));
    QCOMPARE(ReadFirstRow(Workbook({QJsonArray{"库存"}, QJsonArray{7}, QJsonArray{"x"}}), ware), QString());
    // -1 shows that the cell with 7 was not taken over at all; a stock that was read as nothing
    // would be 0.
    QCOMPARE(ware.GetStockNum(), qint64(-1));
    // The same entity is read into again. The SKU is still created, but its stock 5 is dropped, so
    // the sum moves the goods' stock from -1 to 0.
    QCOMPARE(ReadFirstRow(Workbook({QJsonArray{"sku信息"}, QJsonArray{"red|100|A1|5"}}), ware), QString());
    QCOMPARE(ware.SkuList().size(), 1);
    QCOMPARE(ware.SkuList().first()->GetStockNum(), qint64(0));
    QCOMPARE(ware.GetStockNum(), qint64(0));
}

// cell is what the workbook says, placedAt is where the file really lies, and kept tells whether
// the importer may copy it. An empty linkAt means no link, and padTo 0 leaves the file size alone.
void tst_WareExcelImport::picture_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("placedAt");
    QTest::addColumn<QString>("linkAt");
    QTest::addColumn<qint64>("padTo");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("kept");
    QTest::newRow("800 x 800") << "logo.png"
                               << "goods/logo.png" << QString() << qint64(0) << QSize(800, 800) << true;
    QTest::newRow("800 x 801") << "logo.png"
                               << "goods/logo.png" << QString() << qint64(0) << QSize(800, 801) << false;
    // Seen from the goods folder, ../x.png leads to a file that does exist beside the workbook, so
    // the refusal is due to the path and not to a missing file.
    QTest::newRow("path out of the folder") << "../x.png"
                                            << "x.png" << QString() << qint64(0) << QSize(800, 800) << false;
    QTest::newRow("no such file") << "none.png"
                                  << "goods/logo.png" << QString() << qint64(0) << QSize(800, 800) << false;
    QTest::newRow("link to a file outside the folder")
        << "logo.png"
        << "goods/logo.png"
        << "goods/logo.png" << qint64(0) << QSize(800, 800) << false;
    QTest::newRow("pictures folder linked outside")
        << "logo.png"
        << "goods/logo.png"
        << "goods" << qint64(0) << QSize(800, 800) << false;
    // 0x100000 is 1048576 bytes, the largest size still kept; the next case is one byte longer and
    // is refused.
    QTest::newRow("1 MiB") << "logo.png"
                           << "goods/logo.png" << QString() << qint64(0x100000) << QSize(800, 800) << true;
    QTest::newRow("above 1 MiB") << "logo.png"
                                 << "goods/logo.png" << QString() << qint64(0x100001) << QSize(800, 800) << false;
}

// The pictures' folder lies beside the workbook and bears its name. With a
// link, the picture lies in a folder elsewhere at placedAt, and linkAt beside
// the workbook leads to it. A picture kept is the user's alone.
void tst_WareExcelImport::picture()
{
    QFETCH(QString, cell);
    QFETCH(QString, placedAt);
    QFETCH(QString, linkAt);
    QFETCH(qint64, padTo);
    QFETCH(QSize, size);
    QFETCH(bool, kept);
    // Needed for the exact folder listing below: pictures copied in earlier cases would otherwise
    // show up in it.
    m_env.UseNewUser();
    const QString images = m_env.ImagesDir();
    QVERIFY(!images.isEmpty());
    const QString book = Workbook({QJsonArray{"统一主图"}, QJsonArray{cell}});
    QTemporaryDir elsewhere;
    const QDir bookDir = QFileInfo(book).dir();
    const QString picture = (linkAt.isEmpty() ? bookDir : QDir(elsewhere.path())).filePath(placedAt);
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));
    // An image of one colour compresses to far less than 1 MiB, so this lengthens the file. Bytes
    // after the end of the PNG data do not change the picture.
    if (padTo > 0)
        QVERIFY(QFile(picture).resize(padTo));
    if (!linkAt.isEmpty()) {
        // A link needs an existing parent folder. For goods/logo.png that is goods, and for goods
        // it is the workbook's own folder.
        QVERIFY(QDir().mkpath(QFileInfo(bookDir.filePath(linkAt)).path()));
        QVERIFY(QFile::link(QDir(elsewhere.path()).filePath(linkAt), bookDir.filePath(linkAt)));
    }
    WareDataEntity ware(QStringLiteral("c1"));
    // A refused picture does not fail the row; only the logo stays empty.
    QCOMPARE(ReadFirstRow(book, ware), QString());
    QFile file(picture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The stored name is the MD5 of the file's bytes written as hex text, followed by the client
    // id. The picture is read after padding, so the digest covers the added bytes too.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(file.readAll().toHex() + QByteArray("c1"), QCryptographicHash::Md5).toHex());
    QCOMPARE(ware.GetLogo(), kept ? digest : QString());
    QCOMPARE(QDir(images).entryList(QDir::Files), kept ? QStringList{digest} : QStringList());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Path and name are joined without a separator, so ImagesDir has to end in one.
    if (kept)
        QCOMPARE(QFile::permissions(images + digest) & others, QFileDevice::Permissions());
}

void tst_WareExcelImport::readColumnGivesFieldNamesAndCells()
{
    WareExcelImport reader;
    // Before a workbook is opened the reader reports no columns.
    QCOMPARE(reader.GetColumnCount(), 0);
    reader.SetFilePath(
        Workbook({QJsonArray{"商品编号", "商品名称", "统一主图"},
                  QJsonArray{1000123456, "A", "http://img.example/a.jpg"}, QJsonArray{QJsonValue(), "B"}}));
    QString error;
    QVERIFY2(reader.Open(error), qPrintable(error));
    QCOMPARE(reader.GetColumnCount(), 3);
    const QStringList titles{"ware_id", "title", "image"};
    // The numeric id comes back as plain digits. Missing cells give empty strings, so every column
    // has one entry for each data row.
    const QList<QStringList> cells{{"1000123456", ""}, {"A", "B"}, {"http://img.example/a.jpg", ""}};
    // Columns count from 1 here, unlike data rows. There is no increment because ReadColumn itself
    // advances the index.
    for (int col = 1; col <= 3;) {
        VenderColumn column;
        const int was = col;
        QVERIFY(reader.ReadColumn(column, col));
        QCOMPARE(col, was + 1);
        QCOMPARE(column.title, titles.at(was - 1));
        QCOMPARE(column.cells, cells.at(was - 1));
        QCOMPARE(column.mapped_values, QStringList({QString(), QString()}));
        QCOMPARE(column.aid, qint64(-1));
    }
    VenderColumn past;
    // One past the last column: the call must fail and leave the index where it was.
    int col = 4;
    QVERIFY(!reader.ReadColumn(past, col));
    QCOMPARE(col, 4);
    // Reading columns must not disturb reading rows with the same reader. A web address in the
    // picture column is kept as it is.
    WareDataEntity ware(QStringLiteral("c1"));
    int row = 0;
    QVERIFY(reader.ReadWare(&ware, row));
    QCOMPARE(ware.GetLogo(), QStringLiteral("http://img.example/a.jpg"));
}

void tst_WareExcelImport::rowOutsideTheSheetFails()
{
    // Set up before the reader so that messages from its calls are captured.
    Zentrova::test::LogCapture log;
    WareExcelImport reader;
    reader.SetFilePath(Workbook({QJsonArray{"商品名称"}, QJsonArray{"A"}}));
    QString error;
    QVERIFY2(reader.Open(error), qPrintable(error));
    WareDataEntity ware(QStringLiteral("c1"));
    // The book has a single data row, index 0, so 1 is the first index outside it.
    int row = 1;
    QVERIFY(!reader.ReadWare(&ware, row));
    QCOMPARE(row, 1);
    QVERIFY(!reader.ReadWare(nullptr, row));
    QVERIFY(log.Text().contains("单元格 1 0内存分配失败"));
    QVERIFY(log.Text().contains("内存分配失败！"));
}

// Runs with a core application only; QImage can create and save pictures without a GUI one.
QTEST_GUILESS_MAIN(tst_WareExcelImport)
#include "tst_WareExcelImport.moc"
