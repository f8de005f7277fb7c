/*
 * Checks the CSV import of books and audio-video goods from the file text to the request sent, the
 * import log and the state of the fake marketplace. A test takes a good row, changes the columns
 * it is about and hands the text to Import(), which writes it with its pictures into a new folder,
 * runs the import and brings back what was logged and called. The environment, pictures and
 * category files are made once before the first test and shared by the whole class. The
 * marketplace and the recorded calls are set afresh before each test and each data row, so a test
 * can count calls from zero.
 */
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "support/CategoryFixture.h"
#include "support/Gb18030Text.h"
#include "support/HostilePictures.h"
#include "support/LogCapture.h"
#include "support/OtherCsvReaders.h"
#include "ware/WareRequestEnv.h"
#include "ware/csvimport/MediaCsvRows.h"
#include "ware/csvimport/OnlineImportRun.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::ChangedColumns;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::ImportLogBody;
using Zentrova::test::LogCapture;
using Zentrova::test::MediaCsvText;
using Zentrova::test::WareRequestEnv;

namespace {

// The kind picks the starting row and the file name here, and goes unchanged to the import and the
// template writer.
const int kBookKind = 4;
const int kAvKind = 5;
// The category ids under which initTestCase() writes attributes. AvRow() spells 401 out as text,
// so the two must change together.
const qint64 kAvCid = 401;
const qint64 kBookCid = 301;
// Ten digits with no leading 0, the form of goods number the rows expect to be accepted; init()
// puts a ware of this number on the marketplace.
const qint64 kOnlineWare = 1000000001;

using Columns = Zentrova::test::MediaColumns;

// A row that goes through; a test changes the columns it is about.
Columns AvRow()
{
    // The order counts: BookRow() replaces the first cell and cuts from index 13, which is 导演, the
    // first column after 商品描述. A column inserted before that point shifts the cut. 导演 is the one
    // attribute filled in, so 张三 is the text expected in input_strs when nothing else is entered.
    return {{"*三级分类ID", "401"}, {"商品编号", ""},     {"*商品名称", "测试影碟"}, {"*岚港价", "12.5"},
            {"*市场价", "20"},      {"成本价", ""},       {"*商品毛重", "0.5"},      {"*[包装]长", "10"},
            {"*[包装]宽", "11"},    {"*[包装]高", "12"},  {"*库存量", "5"},          {"*统一主图", "a.png"},
            {"*商品描述", "描述"},  {"导演", "张三"},     {"碟数", ""},              {"发行时间", ""},
            {"ISBN", ""},           {"开本", ""},         {"扩展属性", ""}};
}

Columns BookRow()
{
    // Shares the first 13 columns with the audio-video row and puts the book attributes in place
    // of the rest. The three starred ones are filled, so an unchanged book row sends
    // 9787111234567|1|某出版社.
    Columns row = AvRow();
    row[0].second = QString::number(kBookCid);
    row.erase(row.begin() + 13, row.end());
    row << qMakePair(QStringLiteral("*ISBN"), QStringLiteral("9787111234567"))
        << qMakePair(QStringLiteral("*版次"), QStringLiteral("1")) << qMakePair(QStringLiteral("*出版社"), QStringLiteral("某出版社"))
        << qMakePair(QStringLiteral("出版时间"), QString()) << qMakePair(QStringLiteral("开本"), QString())
        << qMakePair(QStringLiteral("页数"), QString()) << qMakePair(QStringLiteral("扩展属性"), QString());
    return row;
}

// What one import left behind. When its files cannot be set up the log and calls stay empty, so a
// test expecting a message or a call fails on the comparison.
struct ImportRun
{
    // Separate from the log: a file without the category column still leaves this empty and
    // reports in the log instead.
    QString headerError;
    QString log;
    QList<FakeApiCall> calls;
    // The bytes of a.png as written beside the file, to compare with the picture sent or stored.
    QByteArray picture;
};

} // namespace

// Books and audio-video goods through the thread the dialog runs, against the
// fake marketplace; what went out is read from the gateway's log.
class tst_MediaCSVImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rows_data();
    void rows();
    void headerWithoutCategory();
    void addedGoodsHavePictureAndState();
    void listingChoice_data();
    void listingChoice();
    void goodsNumberAfterMainPicture_data();
    void goodsNumberAfterMainPicture();
    void enteredAttributesPairUp();
    void extendedAttributes();
    void columnOfNoAttributeIsPassedOver();
    void unknownCategoryFailsEveryRow_data();
    void unknownCategoryFailsEveryRow();
    void takesUpThirtyThousandRowsAtMost_data();
    void takesUpThirtyThousandRowsAtMost();
    void templates();

private:
    // The default listing of 2 puts goods off sale; 1 puts them on sale.
    ImportRun Import(int kind, const QString &text, int listing = 2);

    WareRequestEnv m_env;
    QTemporaryDir m_files;
    // Goes up with each import and is not reset between tests, so that no run meets the files or
    // the link of an earlier one.
    int m_runs = 0;
    // The pictures beside every run's file by name, encoded once.
    QMap<QString, QByteArray> m_pictures;
};

// Builds what no test changes: the picture files held in memory, one picture outside the run
// folders, and the categories with their attributes.
void tst_MediaCSVImport::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
    // The widths 351 and 349 lie on either side of the smallest size the rows expect to pass. All
    // four are encoded as PNG, so a.jpeg has the same content as a.png and the row that expects it
    // refused turns on its name.
    const QList<QPair<QString, QSize>> pictures{
        {"a.png", {500, 500}}, {"tall.png", {351, 800}}, {"small.png", {349, 400}}, {"a.jpeg", {500, 500}}};
    for (const auto &picture : pictures) {
        QImage image(picture.second, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The index operator creates the empty entry and the buffer writes straight into it, so
        // the map holds the encoded bytes when the loop step ends.
        QBuffer encoded(&m_pictures[picture.first]);
        QVERIFY(encoded.open(QIODevice::WriteOnly) && image.save(&encoded, "PNG"));
    }
    // PNG readers stop at the end chunk, so the added zeros leave the 500 x 500 picture readable.
    // They alone push the file over 1 MiB, which keeps this row about the byte size.
    m_pictures["big.png"] = m_pictures.value("a.png") + QByteArray(1024 * 1024, '\0');
    // 20000 x 20000 is 400 million pixels, far above the 16 million named in the expected message.
    m_pictures["claiming.jpg"] = Zentrova::test::JpegDeclaring(20000);
    // Lies above the run folders and is the target of linked.png in each of them. It is a good
    // picture, so its place is the one reason to refuse it.
    QFile outside(m_files.filePath(QStringLiteral("outside.png")));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write(m_pictures.value("a.png")) > 0);
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategories()));
    // 装帧 has a list of values, and a chosen one is expected in "attributes" as a pair of ids, such
    // as 7010:8001 for 精装. The attributes given with 3 are expected as entered text in input_pids
    // and input_strs.
    CategoryFixture::Attribute binding{7010, "装帧", 1};
    binding.values = {{8001, "精装"}, {8002, "平装"}};
    QVERIFY(CategoryFixture::WriteAttributes(kAvCid,
                                             {{7006, "导演", 3, 1}, {7001, "碟数", 3}, {7003, "发行时间", 3},
                                              {7004, "ISBN", 3}, {7005, "开本", 3}, binding},
                                             {}));
    // The same attribute for the book category, under ids of its own, so a mix-up of the two
    // categories would show in the ids sent.
    binding.aid = 7110;
    binding.values = {{8101, "精装"}};
    QVERIFY(CategoryFixture::WriteAttributes(kBookCid,
                                             {{7101, "ISBN", 3, 1}, {7102, "版次", 3, 1}, {7103, "出版社", 3, 1},
                                              {7104, "出版时间", 3}, {7105, "开本", 3}, {7106, "页数", 3}, binding},
                                             {}));
}

// Leaves one ware online for the update rows and an empty list of calls. Clearing comes last, so
// nothing done while preparing the market can be counted as a call of the import.
void tst_MediaCSVImport::init()
{
    m_env.ResetMarket();
    FakeMarketplace::Ware ware;
    ware.wareId = kOnlineWare;
    ware.title = QStringLiteral("线上商品");
    m_env.Market().AddWare(ware);
    m_env.Gateway().ClearCalls();
}

// Each run in a folder of its own, with the pictures beside the file.
ImportRun tst_MediaCSVImport::Import(int kind, const QString &text, int listing)
{
    // Each early return below hands back a run without log or calls.
    ImportRun run;
    // The CSV file and its picture folder share this name, as in run1/av.csv and run1/av/a.png;
    // picture names in the file are looked up in that folder.
    const QString name = kind == kBookKind ? QStringLiteral("book") : QStringLiteral("av");
    QDir folder(m_files.path());
    // A fresh folder is needed because QFile::link() fails when the link already exists.
    const QString runFolder = QStringLiteral("run%1").arg(++m_runs);
    if (!folder.mkpath(runFolder + QLatin1Char('/') + name) || !folder.cd(runFolder))
        return run;
    for (auto picture = m_pictures.cbegin(); picture != m_pictures.cend(); ++picture) {
        QFile file(folder.filePath(name + QLatin1Char('/') + picture.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(picture.value()) != picture.value().size())
            return run;
    }
    if (!QFile::link(m_files.filePath(QStringLiteral("outside.png")), folder.filePath(name + "/linked.png")))
        return run;
    run.picture = m_pictures.value(QStringLiteral("a.png"));
    const QString path = folder.filePath(name + QStringLiteral(".csv"));
    if (!Zentrova::test::WriteGb18030(path, text))
        return run;
    const Zentrova::test::OnlineImportRun online = Zentrova::test::OnlineImportRun::Run(kind, path, listing);
    run.headerError = online.headerError;
    run.log = online.log;
    // init() clears the recorded calls and this method does not, so each test imports once before
    // it counts them.
    run.calls = m_env.Gateway().Calls();
    return run;
}

void tst_MediaCSVImport::rows_data()
{
    QTest::addColumn<int>("kind");
    // Lines of "column=value", parted by line feeds, to apply to the starting row. "-column" takes
    // a column out, and a name the row lacks is added as a new column. Empty leaves the row as it
    // is.
    QTest::addColumn<QString>("changes");
    // Empty: no call.
    QTest::addColumn<QByteArray>("method");
    // "key=value" the call sends; "-key" it leaves out.
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("error");
    // 45 characters, the longest title that passes; the next row adds one more and fails.
    const QString title45(45, QChar(0x4e66));
    const QByteArray add("zeltro.ware.add"), update("zeltro.ware.update");
    const auto row = [](const QByteArray &name) -> QTestData & { return QTest::newRow(name.constData()); };
    for (int kind : {kAvKind, kBookKind}) {
        // Keeps the row names of the two kinds apart, since both go through the same list.
        const QByteArray k = kind == kAvKind ? "AV " : "B ";
        const bool av = kind == kAvKind;
        // Prices go out with two decimals, 12.5 as 12.50 and 20 as 20.00, while the weight stays
        // 0.5. The empty cost price is not sent at all.
        row(k + "new goods, off sale") << kind << "" << add
                                                 << QStringList{"option_type=offsale", "title=测试影碟", "qx_price=12.50",
                                                                "market_price=20.00", "-cost_price", "weight=0.5",
                                                                "length=10", "wide=11", "high=12", "stock_num=5",
                                                                "notes=描述", "cid=" + QString::number(av ? kAvCid : kBookCid)}
                                                 << "";
        // A goods number turns the add into an update of that ware, and the picture stays as it is
        // online.
        row(k + "goods number of 10 digits")
            << kind << "商品编号=" + QString::number(kOnlineWare) << update
            << QStringList{"ware_id=" + QString::number(kOnlineWare), "-ware_image", "title=测试影碟"} << "";
        // The same picture name fails a new item further down; here it must not be looked at.
        row(k + "goods number: update sends no picture, not even a wrong one")
            << kind << "商品编号=" + QString::number(kOnlineWare) + "\n*统一主图=../a.png" << update
            << QStringList{"-ware_image"} << "";
        // The number must have ten digits and not begin with 0. A wrong one fails the row and does
        // not fall back to adding new goods.
        row(k + "goods number of 9 digits") << kind << "商品编号=100000001" << QByteArray() << QStringList()
                                                      << "商品编号字段的值无效！";
        row(k + "goods number with a leading 0") << kind << "商品编号=0123456789" << QByteArray()
                                                           << QStringList() << "商品编号字段的值无效！";
        row(k + "title of 45") << kind << "*商品名称=" + title45 << add << QStringList{"title=" + title45} << "";
        row(k + "title of 46") << kind << "*商品名称=" + title45 + "书" << QByteArray() << QStringList()
                                         << "商品名称不能超过45个字符！";
        // A cell of tabs and blanks counts as empty. The two kinds word this message differently,
        // and the rows hold them to their own wording.
        row(k + "title of tabs and blanks") << kind << "*商品名称=\t \t " << QByteArray() << QStringList()
                                                      << (av ? "字段 商品名称 为空或无效！" : "字段 商品名称 不能为空！");
        // Refused are zero in either spelling, a third decimal and a whole part of ten digits.
        for (const char *price : {"0", "0.00", "1.234", "1234567890"})
            row(k + "price " + price) << kind << QString("*岚港价=") + price << QByteArray() << QStringList()
                                                << "岚港价字段的值无效！";
        // The cost price is optional, so a value that cannot be read is dropped and the goods
        // still go out; the same fault in 岚港价 fails the row.
        row(k + "cost price x") << kind << "成本价=x" << add << QStringList{"-cost_price"} << "";
        row(k + "cost price 3") << kind << "成本价=3" << add << QStringList{"cost_price=3.00"} << "";
        // Unlike the price, a weight of 0 passes. Three decimals pass and four fail, as do five
        // digits before the point.
        row(k + "weight 0") << kind << "*商品毛重=0" << add << QStringList{"weight=0"} << "";
        row(k + "weight 0.125") << kind << "*商品毛重=0.125" << add << QStringList{"weight=0.125"} << "";
        row(k + "weight 0.1234") << kind << "*商品毛重=0.1234" << QByteArray() << QStringList()
                                           << "商品毛重字段的值无效！";
        row(k + "weight of five digits") << kind << "*商品毛重=12345" << QByteArray() << QStringList()
                                                   << "商品毛重字段的值无效！";
        row(k + "package size of a text") << kind << "*[包装]长=长" << QByteArray() << QStringList()
                                                    << "[包装]长字段的值无效！";
        const QString stockEmpty = av ? "字段 库存量 为空或无效！" : "字段 库存量 不能为空！";
        row(k + "stock empty") << kind << "*库存量=" << QByteArray() << QStringList() << stockEmpty;
        // Nine digits are the most that pass. Ten give the same message as an empty cell, not one
        // about the value.
        row(k + "stock of ten digits") << kind << "*库存量=1234567890" << QByteArray() << QStringList()
                                                 << stockEmpty;
        row(k + "stock of nine digits") << kind << "*库存量=123456789" << add
                                                  << QStringList{"stock_num=123456789"} << "";
        const QString date = av ? "发行时间" : "出版时间";
        const QString dateAid = av ? "7003" : "7104";
        // Dates are padded to 2013-05-01. The entered texts are joined with "|", and an attribute
        // without a value leaves no gap between bars.
        row(k + "date 2013/5/1") << kind << date + "=2013/5/1" << add
                                           << QStringList{"input_strs=" + QString(av ? "张三|2013-05-01" : "9787111234567|1|某出版社|2013-05-01")}
                                           << "";
        row(k + "date empty is left out") << kind << date + "=" << add
                                           << QStringList{"input_strs=" + QString(av ? "张三" : "9787111234567|1|某出版社")}
                                           << "";
        // The star in the header makes a column required, even for an attribute that is optional
        // otherwise, so the plain column is swapped for a starred one.
        row(k + "format required and empty") << kind << "-开本\n*开本=" << QByteArray() << QStringList()
                                                       << (av ? "字段 开本 为空或无效！" : "字段 开本 不能为空！");
        // A date that does not exist fails the row although the column is optional; only an empty
        // one is left out.
        row(k + "date of month 13") << kind << date + "=2013-13-1" << QByteArray() << QStringList()
                                              << date + "字段的值无效！";
        // Optional for audio-video and required for books, so the same unusable ISBN is dropped
        // from the one and fails the other.
        const QString isbn = av ? "ISBN" : "*ISBN";
        row(k + "format 16开") << kind << "开本=16开" << add
                                         << QStringList{"input_strs=" + QString(av ? "张三|16开" : "9787111234567|1|某出版社|16开")}
                                         << "";
        // Without 开 the format is dropped in silence and the goods still go out.
        row(k + "format 16") << kind << "开本=16" << add
                                       << QStringList{"input_strs=" + QString(av ? "张三" : "9787111234567|1|某出版社")}
                                       << "";
        row(k + "ISBN with hyphens") << kind << isbn + "=978-7-111" << add
                                               << QStringList{"input_strs=" + QString(av ? "张三|978-7-111" : "978-7-111|1|某出版社")}
                                               << "";
        // A spreadsheet may write a long number this way. Twelve decimals with exponent 12 give
        // all 13 digits back, so 9787111234567 can be restored.
        row(k + "ISBN in whole exponent form") << kind << isbn + "=9.787111234567E+12" << add
                                               << QStringList{"input_strs=" + QString(av ? "张三|9787111234567" : "9787111234567|1|某出版社")}
                                               << "";
        // Five decimals with exponent 12 leave the last seven digits unknown. Filling them with
        // zeros would send a wrong ISBN, so the value is not used.
        row(k + "ISBN of a cut mantissa") << kind << isbn + "=9.78711E+12"
                                                    << (av ? add : QByteArray())
                                                    << (av ? QStringList{"input_strs=张三"} : QStringList())
                                                    << (av ? "" : "ISBN字段的值无效！");
        row(k + "ISBN 1.5E+3") << kind << isbn + "=1.5E+3" << (av ? add : QByteArray())
                                         << (av ? QStringList{"input_strs=张三"} : QStringList())
                                         << (av ? "" : "ISBN字段的值无效！");
        row(k + "picture a.jpeg") << kind << "*统一主图=a.jpeg" << QByteArray() << QStringList()
                                            << "主图 a.jpeg 图片类型与要求不符";
        // Nothing is listed as sent because rows() itself checks that an added item carries a
        // picture.
        row(k + "picture of 351 x 800") << kind << "*统一主图=tall.png" << add << QStringList() << "";
        row(k + "picture of 349 x 400") << kind << "*统一主图=small.png" << QByteArray() << QStringList()
                                                  << "图片small.png尺寸不符合要求";
        row(k + "picture outside the folder") << kind << "*统一主图=../a.png" << QByteArray()
                                                        << QStringList() << "主图 ../a.png 不存在";
        row(k + "picture missing") << kind << "*统一主图=" << QByteArray() << QStringList() << "图片字段为空！";
        // The link lies in the right folder under a plain name and leads to a good picture, so the
        // check has to follow it to its target.
        row(k + "picture linked to a file outside the folder")
            << kind << "*统一主图=linked.png" << QByteArray() << QStringList()
            << "主图 linked.png 不在导入文件所在的文件夹中";
        row(k + "picture above 1 MiB") << kind << "*统一主图=big.png" << QByteArray() << QStringList()
                                         << "主图 big.png ：图片大于1M，未导入";
        row(k + "picture declaring 20000 x 20000")
            << kind << "*统一主图=claiming.jpg" << QByteArray() << QStringList()
            << "主图 claiming.jpg ：图片过大，超过1600万像素";
    }
    // 0 discs counts as not entered: the id and the text are both left out, which keeps the two
    // lists in step. With 12 both are there.
    QTest::newRow("AV discs 0") << kAvKind << "碟数=0" << add << QStringList{"input_pids=7006", "input_strs=张三"} << "";
    QTest::newRow("AV discs 12") << kAvKind << "碟数=12" << add << QStringList{"input_pids=7006|7001", "input_strs=张三|12"}
                                 << "";
    QTest::newRow("AV required attribute empty") << kAvKind << "导演=" << QByteArray() << QStringList()
                                                 << "字段 导演 为空或无效！";
    // 0 pages is dropped because the column is optional, while edition 0 fails the row because 版次
    // is required.
    QTest::newRow("B pages 0") << kBookKind << "页数=0" << add << QStringList{"input_pids=7101|7102|7103"} << "";
    QTest::newRow("B edition 0") << kBookKind << "*版次=0" << QByteArray() << QStringList() << "版次字段的值无效！";
    QTest::newRow("B publisher empty") << kBookKind << "*出版社=" << QByteArray() << QStringList()
                                       << "字段 出版社 不能为空！";
}

// Each data row is a file of one item, so the outcome is either one message for item 1 or an empty
// log, and at most one call.
void tst_MediaCSVImport::rows()
{
    QFETCH(int, kind);
    QFETCH(QString, changes);
    QFETCH(QByteArray, method);
    QFETCH(QStringList, sent);
    QFETCH(QString, error);
    const ImportRun run = Import(kind, MediaCsvText(ChangedColumns(kind == kAvKind ? AvRow() : BookRow(), changes)));
    QVERIFY2(run.headerError.isEmpty(), qPrintable(run.headerError));
    if (error.isEmpty())
        QVERIFY2(run.log.isEmpty(), qPrintable(run.log));
    else
        QCOMPARE(ImportLogBody(run.log), QStringLiteral("第1个商品\t错误信息：") + error);
    QCOMPARE(run.calls.size(), method.isEmpty() ? 0 : 1);
    if (method.isEmpty())
        return;
    QCOMPARE(run.calls.first().Method(), method);
    const QVariantMap json = run.calls.first().ParamJsonObject();
    // Yields the first listed item that does not hold, so a failure names it; an empty text means
    // that all of them hold.
    QCOMPARE(Zentrova::test::FirstUnsentItem(json, sent), QString());
    // An unchanged picture column must send a.png byte for byte. Rows that name another picture
    // are only checked for sending one, and updates are covered by "-ware_image" in their list.
    if (method == "zeltro.ware.add" && !changes.contains(QStringLiteral("统一主图")))
        QCOMPARE(json.value("ware_image").toString().toLatin1(), run.picture.toBase64());
    else if (method == "zeltro.ware.add")
        QVERIFY(!json.value("ware_image").toString().isEmpty());
}

// Without the category column no row can be placed, so the whole file gets one message without an
// item number.
void tst_MediaCSVImport::headerWithoutCategory()
{
    const ImportRun run = Import(kAvKind, MediaCsvText(ChangedColumns(AvRow(), "-*三级分类ID")));
    QVERIFY2(run.headerError.isEmpty(), qPrintable(run.headerError));
    QVERIFY(run.calls.isEmpty());
    QCOMPARE(ImportLogBody(run.log), QStringLiteral("未找到三级类目字段，请检查导入文件！"));
}

// The marketplace keeps the sent picture as the main one and the item down as
// asked (下架 by default), which a later goods download needs.
void tst_MediaCSVImport::addedGoodsHavePictureAndState()
{
    // The marketplace gives the new ware its number, so it is found as the one id that was not
    // there before, the ware from init() being among the old ones.
    const QList<qint64> before = m_env.Market().WareIds();
    const ImportRun run = Import(kBookKind, MediaCsvText(BookRow()));
    QVERIFY2(run.log.isEmpty(), qPrintable(run.log));
    QList<qint64> added = m_env.Market().WareIds();
    for (qint64 id : before)
        added.removeAll(id);
    QCOMPARE(added.size(), 1);
    const QJsonObject fields = m_env.Market().FindWare(added.first())->fields;
    // "logo" holds the key under which the marketplace keeps the picture, not the picture itself.
    QCOMPARE(m_env.Market().Pictures().value(fields.value(QStringLiteral("logo")).toString()), run.picture);
    QCOMPARE(fields.value(QStringLiteral("ware_status")).toString(), QStringLiteral("CUSTORMER_DOWN"));
}

void tst_MediaCSVImport::listingChoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("listing");
    QTest::addColumn<QString>("option");
    QTest::newRow("AV 上架") << kAvKind << 1 << "onsale";
    QTest::newRow("AV 下架") << kAvKind << 2 << "offsale";
    QTest::newRow("B 上架") << kBookKind << 1 << "onsale";
    QTest::newRow("B 下架") << kBookKind << 2 << "offsale";
}

void tst_MediaCSVImport::listingChoice()
{
    QFETCH(int, kind);
    QFETCH(int, listing);
    QFETCH(QString, option);
    // Two items, to show that the choice holds for each call and not just the first.
    const ImportRun run = Import(kind, MediaCsvText(kind == kAvKind ? AvRow() : BookRow(), 2), listing);
    QCOMPARE(run.calls.size(), 2);
    for (const FakeApiCall &call : run.calls)
        QCOMPARE(call.ParamJsonObject().value("option_type").toString(), option);
}

void tst_MediaCSVImport::goodsNumberAfterMainPicture_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pictureChecked");
    QTest::newRow("AV") << kAvKind << false;
    QTest::newRow("B") << kBookKind << true;
}

// The audio-video import reads the goods number first; a book says where it stands and checks the picture.
void tst_MediaCSVImport::goodsNumberAfterMainPicture()
{
    QFETCH(int, kind);
    QFETCH(bool, pictureChecked);
    // Moves the goods number from the second column to the last, behind a picture that does not
    // exist. Whether the row fails on that picture tells if the number was known in time.
    Columns row = ChangedColumns(kind == kAvKind ? AvRow() : BookRow(), "-商品编号\n*统一主图=missing.png");
    row << qMakePair(QStringLiteral("商品编号"), QString::number(kOnlineWare));
    // Must exist before the import runs. The remark about the column order goes to the program's
    // log, not to the import log the user gets.
    LogCapture capture;
    QVERIFY(capture.IsValid());
    const ImportRun run = Import(kind, MediaCsvText(row));
    QCOMPARE(QString::fromUtf8(capture.Text()).contains(QStringLiteral("商品编号在商品统一主图后面！")), pictureChecked);
    if (pictureChecked) {
        QVERIFY(run.calls.isEmpty());
        QCOMPARE(ImportLogBody(run.log), QStringLiteral("第1个商品\t错误信息：主图 missing.png 不存在"));
    } else {
        // The number is found wherever its column stands, so the item is an update and the missing
        // picture does no harm.
        QCOMPARE(run.calls.size(), 1);
        QCOMPARE(run.calls.first().Method(), QByteArray("zeltro.ware.update"));
    }
}

// The marketplace matches the two lists by position: with all five attributes filled, 7003 is
// third and so is 2014-12-03. A value left out of one list alone would shift the rest onto wrong
// attributes.
void tst_MediaCSVImport::enteredAttributesPairUp()
{
    const ImportRun run = Import(kAvKind, MediaCsvText(ChangedColumns(AvRow(), "碟数=2\n发行时间=2014/12/3\nISBN=12345678\n开本=32开")));
    QCOMPARE(run.calls.size(), 1);
    const QVariantMap json = run.calls.first().ParamJsonObject();
    QCOMPARE(json.value("input_pids").toString(), QStringLiteral("7006|7001|7003|7004|7005"));
    QCOMPARE(json.value("input_strs").toString(), QStringLiteral("张三|2|2014-12-03|12345678|32开"));
    QCOMPARE(json.value("ware_image").toString().toLatin1(), run.picture.toBase64());
}

void tst_MediaCSVImport::extendedAttributes()
{
    LogCapture capture;
    QVERIFY(capture.IsValid());
    // Three entries parted by "|": a known value, a value 装帧 does not have, and one without a
    // colon. Only the first is sent, as 7010:8001; the last leaves a remark in the program's log.
    // Neither bad entry fails the item, so the import log stays empty.
    const ImportRun run = Import(kAvKind, MediaCsvText(ChangedColumns(AvRow(), "扩展属性=装帧:精装|装帧:未知值|坏条目")));
    QCOMPARE(run.calls.size(), 1);
    QCOMPARE(run.calls.first().ParamJsonObject().value("attributes").toString(), QStringLiteral("7010:8001"));
    QVERIFY(QString::fromUtf8(capture.Text()).contains(QStringLiteral("扩展属性格式不正确 ： 坏条目")));
    QVERIFY(run.log.isEmpty());
}

void tst_MediaCSVImport::columnOfNoAttributeIsPassedOver()
{
    LogCapture capture;
    QVERIFY(capture.IsValid());
    // 片长 is no attribute of category 401. The column is skipped with a remark in the program's
    // log, and neither its name nor its 90 reaches the request.
    const ImportRun run = Import(kAvKind, MediaCsvText(ChangedColumns(AvRow(), "片长=90")));
    QCOMPARE(run.calls.size(), 1);
    QVERIFY(QString::fromUtf8(capture.Text()).contains(QStringLiteral("Import AudioVideo 1 : 该属性中片长不存在")));
    QCOMPARE(run.calls.first().ParamJsonObject().value("input_strs").toString(), QStringLiteral("张三"));
}

void tst_MediaCSVImport::unknownCategoryFailsEveryRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    // The two messages differ by the blank after 999.
    QTest::newRow("AV") << kAvKind << "类目id: 999不存在！";
    QTest::newRow("B") << kBookKind << "类目id: 999 不存在！";
}

void tst_MediaCSVImport::unknownCategoryFailsEveryRow()
{
    QFETCH(int, kind);
    QFETCH(QString, error);
    // Two items, to show that the first failure does not end the run: the second gets its own
    // message. arg() fills both places of %1 in the expected text.
    const ImportRun run = Import(kind, MediaCsvText(ChangedColumns(kind == kAvKind ? AvRow() : BookRow(), "*三级分类ID=999"), 2));
    QVERIFY(run.calls.isEmpty());
    QCOMPARE(ImportLogBody(run.log),
             QStringLiteral("第1个商品\t错误信息：%1\n第2个商品\t错误信息：%1").arg(error));
}

void tst_MediaCSVImport::takesUpThirtyThousandRowsAtMost_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("cut");
    QTest::newRow("30 000") << 30000 << false;
    QTest::newRow("30 001") << 30001 << true;
}

// Blank rows fail without a call, which keeps the run quick.
void tst_MediaCSVImport::takesUpThirtyThousandRowsAtMost()
{
    QFETCH(int, rows);
    QFETCH(bool, cut);
    // A count of 0 gives the header alone; each line break added below is then one blank row.
    QString text = MediaCsvText(AvRow(), 0);
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("\r\n");
    const ImportRun run = Import(kAvKind, text);
    QVERIFY(run.calls.isEmpty());
    // Item 30000 is still taken up in both cases and 30001 in neither. The notice about the limit
    // appears only when a row was left over, so a file of exactly 30000 rows must not show it.
    QVERIFY(run.log.contains(QStringLiteral("第30000个商品\t错误信息：空行！")));
    QVERIFY(!run.log.contains(QStringLiteral("第30001个商品")));
    QCOMPARE(run.log.contains(QStringLiteral("已达到单次导入最大值：30000")), cut);
}

// The written templates are read back with iconv and Python, so a mistake shared by the program's
// own writer and reader would still show.
void tst_MediaCSVImport::templates()
{
    const QString av = m_files.filePath(QStringLiteral("av-template.csv"));
    const QString book = m_files.filePath(QStringLiteral("book-template.csv"));
    QString error;
    QVERIFY2(Zentrova::ware::WriteKindTemplate(av, error, kAvKind), qPrintable(error));
    QVERIFY2(Zentrova::ware::WriteKindTemplate(book, error, kBookKind), qPrintable(error));
    QCOMPARE(Zentrova::test::IconvFromGb18030(av), QStringLiteral("扩展属性"));
    const QList<QStringList> records = Zentrova::test::PythonCsvRecords(book);
    // A template is a header without any item. Of its 50 columns the last has index 49, so 书写 at
    // 48 stands right before 扩展属性; a column added or removed in the middle shows up in these
    // positions.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().size(), 50);
    QCOMPARE(records.first().first(), QStringLiteral("*三级分类ID"));
    QCOMPARE(records.first().at(17), QStringLiteral("*ISBN"));
    QCOMPARE(records.first().at(48), QStringLiteral("书写"));
    QCOMPARE(records.first().last(), QStringLiteral("扩展属性"));
    QVERIFY(!records.first().contains(QStringLiteral("商家skuid")));
}

QTEST_MAIN(tst_MediaCSVImport)
#include "tst_MediaCSVImport.moc"
