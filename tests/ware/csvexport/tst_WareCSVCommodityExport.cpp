/*
 * Exports goods from a user's store to CSV and checks the file, the signals, the error text, the
 * item log and the copied pictures. ExportOne covers cases about a single item c1; the other tests
 * store their own goods and call RunExport, or drive the exporter by hand where that wouldn't do.
 * init gives each test a new user, folder, shop categories and colour attribute, and sets user
 * type 2, as the SKU and special-attribute fields depend on the type. Runs that complete, get
 * cancelled or fail are alike expected to send the stop signal once.
 */
#include "ExportFixture.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvexport/WareCSVCommodityExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "support/CategoryFixture.h"
#include "support/GoodsFixture.h"
#include "support/OtherCsvReaders.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::AddExportImage;
using Zentrova::test::CategoryFixture;
using Zentrova::test::ExportRun;
using Zentrova::test::GoodsFixture;
using Zentrova::test::IconvFromGb18030;
using Zentrova::test::PythonCsvRecords;
using Zentrova::test::RunExport;
using Zentrova::test::SaveExportWare;
using Zentrova::test::SetExportUserType;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareCSVCommodityExport;

namespace {

const qint64 kColourAttribute = 1001;

// Prices are whole hundredths: 9900 is exported as 99.00.
QVariantMap Sku(qint64 skuId, const char *attributes, qint64 price, const char *outerId, qint64 stock)
{
    return {{"sku_id", skuId}, {"attributes", attributes}, {"qx_price", price}, {"outer_id", outerId},
            {"stock_num", stock}};
}

// The 30 days are set whatever shelfLife says, so a case with the flag off proves that the days
// are dropped and not just absent.
QVariantMap SpecialAttributes(bool shelfLife)
{
    return {{"is_shelf_life", shelfLife}, {"shelf_life_days", 30}, {"is_imported", true},
            {"is_appliances_card", false}, {"is_health_product", true}, {"is_serial_no", false},
            {"ware_big_small_model", 2}, {"ware_pack_type", 1}, {"is_pay_first", true},
            {"is_special_wet", false}, {"is_can_vat", true}};
}

} // namespace

class tst_WareCSVCommodityExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void oneColumnOfOneItem_data();
    void oneColumnOfOneItem();
    void fieldsAreQuoted_data();
    void fieldsAreQuoted();
    void otherReadersGetTheSameFields();
    void missingItemIsLoggedAndTheRunGoesOn();
    void stopBeforeTheFirstItemLeavesTheTitles();
    void exportRunsInAWorkerThread();
    void emptyGoodsListWritesNothing();
    void unknownColumnLeavesTheFileEmpty();
    void fullDeviceFailsTheExport();
    void targetGoneMidRun_data();
    void targetGoneMidRun();
    void mainImage_data();
    void mainImage();
    void imageListCopiesLocalPicturesOnly();
    void picturesOfACsvInADotCsvFolderStayInIt();

private:
    QString CsvPath(const QString &name = QStringLiteral("goods.csv")) const;
    // Writes a picture file into the user's pictures folder.
    void AddPictureFile(const QString &name) const;
    ExportRun ExportOne(const QVariantMap &properties, const QStringList &columns);

    QScopedPointer<WareDbEnv> m_env;
    QScopedPointer<QTemporaryDir> m_out;
};

void tst_WareCSVCommodityExport::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareCSVCommodityExport::init()
{
    m_env->UseNewUser();
    m_out.reset(new QTemporaryDir);
    QVERIFY(GoodsFixture::WriteSellerCategories(GoodsFixture::SellerCategories()));
    // The loader is shared by the whole process, so it must be reloaded after this user's
    // categories are stored; the shop category names in the export depend on it.
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
    QVERIFY(CategoryFixture::WriteAttribute(1342, kColourAttribute, QStringLiteral("颜色"), {2001, 2002}));
    // The user record outlives a test, and the single-column cases change the type, so it is put
    // back here.
    SetExportUserType(2);
}

QString tst_WareCSVCommodityExport::CsvPath(const QString &name) const
{
    return m_out->filePath(name);
}

void tst_WareCSVCommodityExport::AddPictureFile(const QString &name) const
{
    QFile file(m_env->ImagesDir() + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("picture " + name.toUtf8());
}

ExportRun tst_WareCSVCommodityExport::ExportOne(const QVariantMap &properties, const QStringList &columns)
{
    // A failed save gives a default ExportRun, whose result is false, so the caller's check on the
    // result fails.
    if (!SaveExportWare(QStringLiteral("c1"), properties))
        return ExportRun();
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    return RunExport(exporter, CsvPath(), columns, {QStringLiteral("c1")});
}

void tst_WareCSVCommodityExport::oneColumnOfOneItem_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("fields");
    // 1250 hundredths become 12.50, and a stored -1 is written as 0.00 instead of -0.01.
    QTest::newRow("price 1250") << "qx_price" << QVariantMap{{"qx_price", 1250}} << 2 << QStringList{"12.50"};
    QTest::newRow("price 0") << "cost_price" << QVariantMap{{"cost_price", 0}} << 2 << QStringList{"0.00"};
    QTest::newRow("price -1") << "market_price" << QVariantMap{{"market_price", -1}} << 2 << QStringList{"0.00"};
    QTest::newRow("weight 0.5") << "weight" << QVariantMap{{"weight", 0.5}} << 2 << QStringList{"0.500"};
    QTest::newRow("weight 0") << "weight" << QVariantMap{{"weight", 0.0}} << 2 << QStringList{"0.000"};
    QTest::newRow("stock -1") << "stock_num" << QVariantMap{{"stock_num", -1}} << 2 << QStringList{"0"};
    QTest::newRow("cubage") << "cubage" << QVariantMap{{"length", 30}, {"wide", 20}, {"high", 5}} << 2
                            << QStringList{"30", "20", "5"};
    // The middle SKU has the id -1 and no outer id, and the last one a stock of -1; the following
    // cases show how these gaps are written.
    const QVariantList skus{Sku(11, "1001:2001^1002:2002", 9900, "A01", 7), Sku(-1, "1001:2002", 0, "", 3),
                            Sku(12, "1001:2001", 1250, "A02", -1)};
    // The id -1 is left out of the id list, whereas the SKU lists below keep that SKU and write
    // its id as 0.
    QTest::newRow("SKU ids") << "sku_id" << QVariantMap{{"skus", skus}} << 2 << QStringList{"11;12"};
    // Parts of a SKU are split by | and SKUs by a semicolon, with none at the end. An empty outer
    // id still leaves its |, so the number of parts is constant.
    QTest::newRow("SKU list, QSF") << "skus" << QVariantMap{{"skus", skus}} << 1
                                   << QStringList{"11|1001:2001^1002:2002|99.00|A01;0|1001:2002|0.00|;"
                                                  "12|1001:2001|12.50|A02"};
    // Type 2 adds the stock as a fifth part; with an empty outer id this gives 0.00||3, and a
    // stock of -1 becomes 0.
    QTest::newRow("SKU list, QSB") << "skus" << QVariantMap{{"skus", skus}} << 2
                                   << QStringList{"11|1001:2001^1002:2002|99.00|A01|7;0|1001:2002|0.00||3;"
                                                  "12|1001:2001|12.50|A02|0"};
    const QString all = "is_imported:1;is_appliances_card:0;is_health_product:1;is_serial_no:0;"
                        "ware_big_small_model:2;ware_pack_type:1;is_pay_first:1;is_special_wet:0;is_can_vat:1";
    QTest::newRow("special, QSF with shelf life")
        << "special_attr" << SpecialAttributes(true) << 1
        << QStringList{"is_shelf_life:1;shelf_life_days:30;" + all};
    QTest::newRow("special, QSF without shelf life")
        << "special_attr" << SpecialAttributes(false) << 1 << QStringList{"is_shelf_life:0;" + all};
    // Types 2 and 5 get the last three attributes, types 0 and 911 just the VAT one, and type 3 an
    // empty field.
    QTest::newRow("special, QSB") << "special_attr" << SpecialAttributes(true) << 2
                                  << QStringList{"is_pay_first:1;is_special_wet:0;is_can_vat:1"};
    QTest::newRow("special, QSAL") << "special_attr" << SpecialAttributes(true) << 5
                                   << QStringList{"is_pay_first:1;is_special_wet:0;is_can_vat:1"};
    QTest::newRow("special, QSA") << "special_attr" << SpecialAttributes(true) << 0 << QStringList{"is_can_vat:1"};
    QTest::newRow("special, overseas") << "special_attr" << SpecialAttributes(true) << 911
                                       << QStringList{"is_can_vat:1"};
    QTest::newRow("special, other type") << "special_attr" << SpecialAttributes(true) << 3 << QStringList{""};
    // 1-3 is a parent and a child id, written as the two names joined by a slash.
    QTest::newRow("shop categories") << "shop_categorys" << QVariantMap{{"shop_categorys", "1-3;2-5"}} << 2
                                     << QStringList{"上装/T恤;下装/长裤"};
    // A well-formed pair that isn't found is dropped and the other stays, but a part without a
    // hyphen, as in the next case, empties the whole field.
    QTest::newRow("shop categories, unknown pair")
        << "shop_categorys" << QVariantMap{{"shop_categorys", "1-3;98-99"}} << 2 << QStringList{"上装/T恤"};
    QTest::newRow("shop categories, malformed pair")
        << "shop_categorys" << QVariantMap{{"shop_categorys", "1-3;7"}} << 2 << QStringList{""};
    QTest::newRow("plain text") << "item_num" << QVariantMap{{"item_num", "HH-1"}} << 2 << QStringList{"HH-1"};
}

void tst_WareCSVCommodityExport::oneColumnOfOneItem()
{
    QFETCH(QString, column);
    QFETCH(QVariantMap, properties);
    QFETCH(int, userType);
    QFETCH(QStringList, fields);
    SetExportUserType(userType);
    // With the title beside it, a column with an empty field still gives a record with text in it.
    const ExportRun run = ExportOne(properties, {"title", column});
    QVERIFY2(run.result, qPrintable(run.error));
    QCOMPARE(run.Records().size(), 2);
    QCOMPARE(run.Records().at(1), QStringList{"商品 c1"} + fields);
}

void tst_WareCSVCommodityExport::fieldsAreQuoted_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("comma") << "衬衫,白色" << QByteArray("\"\xe8\xa1\xac\xe8\xa1\xab,\xe7\x99\xbd\xe8\x89\xb2\"");
    // A quote is doubled and the field is enclosed in quotes; a comma or a line feed leads to the
    // enclosing quotes alone.
    QTest::newRow("quote") << "6\"寸" << QByteArray("\"6\"\"\xe5\xaf\xb8\"");
    QTest::newRow("line feed") << "上\n下" << QByteArray("\"\xe4\xb8\x8a\n\xe4\xb8\x8b\"");
}

void tst_WareCSVCommodityExport::fieldsAreQuoted()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, written);
    const ExportRun run = ExportOne({{"title", title}, {"item_num", "A1"}}, {"title", "item_num"});
    QVERIFY(run.result);
    // The expected bytes are UTF-8 and are decoded here, since Text has already turned the file's
    // GB18030 into a string. A1 has nothing to quote and stays bare.
    const QString expected = QStringLiteral("商品名称,货号\r\n") + QString::fromUtf8(written) + QStringLiteral(",A1");
    QCOMPARE(run.Text(), expected);
    QCOMPARE(run.Records().value(1), QStringList({title, "A1"}));
}

// GB18030 without a byte-order mark, CR LF between records and none at the end.
void tst_WareCSVCommodityExport::otherReadersGetTheSameFields()
{
    AddPictureFile("主图.jpg");
    QVERIFY(SaveExportWare("a", {{"title", "衬衫,\"白\"\n第二行"}, {"qx_price", 5900}, {"logo", "主图.jpg"},
                                 {"skus", QVariantList{QVariantMap{{"sku_id", 11}, {"attributes", "1001:2001"}}}}}));
    QVERIFY(SaveExportWare("b", {{"title", "裤子"}, {"desc", "<p>说明</p>"}, {"shop_categorys", "1-3"}}));
    QVERIFY(AddExportImage("b", 0, "主图.jpg", "主图.jpg", 0));
    QVERIFY(AddExportImage("b", 2001, "web.jpg", "https://img.example.com/web.jpg", 1));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    const QStringList columns{"ware_id", "title", "skus", "qx_price", "shop_categorys", "desc", "logo",
                              "ware_propimgs", "cubage"};
    const ExportRun run = RunExport(exporter, CsvPath(), columns, {"a", "b"});
    QVERIFY(run.result);
    QVERIFY(!run.bytes.startsWith("\x84\x31\x95\x33") && !run.bytes.endsWith("\r\n"));
    // Three records have two separators; the line feed inside the title isn't one of them, as no
    // carriage return precedes it.
    QCOMPARE(run.bytes.count("\r\n"), 2);
    QCOMPARE(IconvFromGb18030(CsvPath()), run.Text());
    const QList<QStringList> records = PythonCsvRecords(CsvPath());
    QCOMPARE(records.size(), 3);
    QCOMPARE(records, run.Records());
    QCOMPARE(records.at(1).at(1), QStringLiteral("衬衫,\"白\"\n第二行"));
    // Read per picture: attribute, colour name, name, address, main flag, index, id. Colour 0 has
    // attribute 0 and no name; colour 2001 gives 1001,颜色2001 and the flag 0, because its index is
    // 1.
    QCOMPARE(records.at(2).at(7), QStringLiteral("0,,主图.jpg,主图.jpg,1,0,100;"
                                                 "1001,颜色2001,web.jpg,https://img.example.com/web.jpg,0,1,101"));
}

void tst_WareCSVCommodityExport::missingItemIsLoggedAndTheRunGoesOn()
{
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    QVERIFY(SaveExportWare("c", {{"title", "丙"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    // No item b is stored. Its lookup fails, no empty line is left for it, and c is still
    // exported.
    const ExportRun run = RunExport(exporter, CsvPath(), {"title"}, {"a", "b", "c"});
    QVERIFY(run.result);
    QCOMPARE(run.Text(), QStringLiteral("商品名称\r\n甲\r\n丙"));
    QCOMPARE(run.error, QStringLiteral("查询数据库失败！"));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出3个商品，其中成功2个，失败1个！"));
    QCOMPARE(run.statuses.at(0), QStringLiteral("正在进行初始化……"));
    // Entry 0 is the start message and entries 1 to 3 announce the goods before they are handled,
    // so the counts are those after two goods: one exported, one failed.
    QCOMPARE(run.statuses.at(3), QStringLiteral("共需导出3个商品，正在导出第3个商品，已成功1个，失败1个"));
    QCOMPARE(run.finished, QList<int>({1, 2, 3}));
    QCOMPARE(run.stops, 1);
    // The count is that of exported goods, not of the three asked for.
    QCOMPARE(run.dotLogs, (QList<QPair<QString, int>>{{"WareCSVCommodityExport", 2}}));
    QCOMPARE(run.logFiles.size(), 1);
    QFile log(Zentrova::ware::GetLogsPath() + run.logFiles.at(0));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QTextCodec::codecForName("GB18030")->toUnicode(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("第2个商品\t错误信息：查询数据库失败！\r\n")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("第1个商品")) && !text.contains(QStringLiteral("第3个商品")));

    // The same exporter runs again, so the error left by the first run must be cleared by the
    // second.
    const ExportRun again = RunExport(exporter, CsvPath(), {"title"}, {"a", "c"});
    QVERIFY(again.result);
    QCOMPARE(again.error, QString());
}

void tst_WareCSVCommodityExport::stopBeforeTheFirstItemLeavesTheTitles()
{
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    // The stop is requested before Export, yet the titles are written, and a cancelled run still
    // counts as a success.
    const ExportRun run = RunExport(exporter, CsvPath(), {"title", "cubage"}, {"a"}, true);
    QVERIFY(run.result);
    QCOMPARE(run.Text(), QStringLiteral("商品名称,[包装]长,[包装]宽,[包装]高"));
    QCOMPARE(run.LastStatus(), QStringLiteral("已取消导出"));
    QVERIFY(run.finished.isEmpty());
    QCOMPARE(run.stops, 1);
    QVERIFY(exporter.IsFinished());
    // A stop asked of a finished exporter must not carry over: RunExport resets the flags, and the
    // next run writes its item.
    exporter.Stop();
    QCOMPARE(RunExport(exporter, CsvPath(), {"title"}, {"a"}).Text(), QStringLiteral("商品名称\r\n甲"));
}

// As the export thread runs it: set up here, run there on its own connection.
void tst_WareCSVCommodityExport::exportRunsInAWorkerThread()
{
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    exporter.SetFileName(CsvPath());
    exporter.SetColumns({"title"});
    exporter.SetWares({"a"});
    // CheckFile isn't called here, so Export has to open the target by itself.
    exporter.ResetRunState();
    bool result = false;
    QScopedPointer<QThread> worker(QThread::create([&exporter, &result] { result = exporter.Export(); }));
    worker->start();
    // Once the wait succeeds, result and the error text are complete and may be read from this
    // thread.
    QVERIFY(worker->wait(20000));
    QVERIFY2(result, qPrintable(exporter.GetError()));
    QVERIFY(exporter.IsFinished());
    QFile file(CsvPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QTextCodec::codecForName("GB18030")->toUnicode(file.readAll()), QStringLiteral("商品名称\r\n甲"));
}

void tst_WareCSVCommodityExport::emptyGoodsListWritesNothing()
{
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    const ExportRun run = RunExport(exporter, CsvPath(), {"title"}, {});
    // Refused before a status is sent, but the stop signal still comes, so a listener isn't left
    // waiting.
    QVERIFY(!run.result);
    QCOMPARE(run.error, QStringLiteral("无导出商品或无导入字段信息！"));
    QVERIFY(run.bytes.isEmpty());
    QVERIFY(run.statuses.isEmpty());
    QCOMPARE(run.stops, 1);
}

void tst_WareCSVCommodityExport::unknownColumnLeavesTheFileEmpty()
{
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    // client_id is a column of the goods table but not of the export. One unknown column is enough
    // to fail the run, and the valid title isn't written either.
    const ExportRun run = RunExport(exporter, CsvPath(), {"title", "client_id"}, {"a"});
    QVERIFY(!run.result);
    QCOMPARE(run.error, QStringLiteral("商品导出字段标题写入失败！"));
    QVERIFY(QFile::exists(CsvPath()));
    QVERIFY(run.bytes.isEmpty());
    QVERIFY(run.finished.isEmpty());
    QCOMPARE(run.stops, 1);
}

// Read back it would never end: only the run itself is looked at.
void tst_WareCSVCommodityExport::fullDeviceFailsTheExport()
{
    // On Linux a write to this device fails for lack of space; where it doesn't exist the case
    // can't be made.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    QVERIFY(SaveExportWare("b", {{"title", "乙"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    QStringList statuses;
    connect(&exporter, &WareCSVCommodityExport::ExportWareStatusSignal,
            [&statuses](const QString &text) { statuses << text; });
    QSignalSpy stops(&exporter, &WareCSVCommodityExport::ExportCSVStopSignal);
    exporter.SetFileName(QStringLiteral("/dev/full"));
    exporter.SetColumns({"title"});
    exporter.SetWares({"a", "b"});
    QVERIFY(exporter.CheckFile(QIODevice::WriteOnly));
    exporter.ResetRunState();
    QVERIFY(!exporter.Export());
    QVERIFY2(exporter.GetError().startsWith(QStringLiteral("商品导出字段标题写入失败！写入CSV文件失败：")),
             qPrintable(exporter.GetError()));
    QCOMPARE(stops.count(), 1);
    for (const QString &status : qAsConst(statuses))
        QVERIFY2(!status.startsWith(QStringLiteral("导出已完成")), qPrintable(status));
    // The device must still be a device: a run that puts a finished file in place of its target
    // would turn it into a regular file.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
}

void tst_WareCSVCommodityExport::targetGoneMidRun_data()
{
    QTest::addColumn<bool>("folderToo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    // Losing the file alone is recoverable, and the file has to be whole again, titles included;
    // without the folder there is no place to write.
    QTest::newRow("file removed") << false << true << QStringLiteral("商品名称\r\n甲\r\n乙");
    QTest::newRow("folder removed") << true << false << QString();
}

// Removed after the first record: the whole file under its name, or a failed
// run with the reason and nothing left.
void tst_WareCSVCommodityExport::targetGoneMidRun()
{
    QFETCH(bool, folderToo);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QVERIFY(SaveExportWare("a", {{"title", "甲"}}));
    QVERIFY(SaveExportWare("b", {{"title", "乙"}}));
    const QString folder = CsvPath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/goods.csv");
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    connect(&exporter, &WareCSVCommodityExport::OneWareExportFinishedSignal, [&](int position) {
        // The handler runs within the signal, after the first item and before the second, so the
        // target is gone in the middle of the run.
        if (position == 1)
            folderToo ? QDir(folder).removeRecursively() : QFile::remove(path);
    });
    const ExportRun run = RunExport(exporter, path, {"title"}, {"a", "b"});
    QCOMPARE(run.result, ok);
    QCOMPARE(run.Text(), text);
    QCOMPARE(QFileInfo::exists(path), ok);
    QCOMPARE(run.stops, 1);
    if (ok) {
        QCOMPARE(run.error, QString());
        QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出2个商品，其中成功2个，失败0个！"));
        return;
    }
    QVERIFY2(run.error.startsWith(QStringLiteral("写入CSV文件失败：")), qPrintable(run.error));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出失败：") + run.error);
    // The exporter must not bring the removed folder back.
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_WareCSVCommodityExport::mainImage_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copied");
    QTest::newRow("gif") << "a.gif" << "" << "";
    // Web addresses are kept as they stand and nothing is copied; HTTPS in capitals counts as one
    // too.
    QTest::newRow("http") << "http://img.example.com/jfs/t1/a.jpg" << "http://img.example.com/jfs/t1/a.jpg" << "";
    QTest::newRow("https") << "HTTPS://img.example.com/a.jpg" << "HTTPS://img.example.com/a.jpg" << "";
    QTest::newRow("local, capitals") << "x.JPG" << "x.JPG" << "x.JPG";
    QTest::newRow("local, Chinese name") << "主图.jpg" << "主图.jpg" << "主图.jpg";
    // A name without a file, a name that climbs out of the folder and a full path all give an
    // empty field, and the item is still exported.
    QTest::newRow("missing file") << "gone.jpg" << "" << "";
    QTest::newRow("parent folder") << "../x.jpg" << "" << "";
    QTest::newRow("absolute path") << "@IMAGES@x.jpg" << "" << "";
}

// The user's pictures folder holds x.JPG and 主图.jpg; a file x.jpg lies
// one folder above it, where "../x.jpg" would reach.
void tst_WareCSVCommodityExport::mainImage()
{
    QFETCH(QString, logo);
    QFETCH(QString, field);
    QFETCH(QString, copied);
    AddPictureFile("x.JPG");
    AddPictureFile("主图.jpg");
    QFile outside(m_env->ImagesDir() + "../x.jpg");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    // Qt Test calls the data function before init picks the row's user, so the row holds a
    // placeholder that is filled in once the folder is known.
    logo.replace("@IMAGES@", m_env->ImagesDir());
    const ExportRun run = ExportOne({{"logo", logo}}, {"title", "logo"});
    QVERIFY(run.result);
    QCOMPARE(run.Records().value(1), QStringList({"商品 c1", field}));
    // Pictures go into a folder beside the CSV named after it: goods.csv gives goods.
    const QDir folder(CsvPath("goods"));
    QCOMPARE(folder.entryList(QDir::Files), copied.isEmpty() ? QStringList() : QStringList{copied});
    if (!copied.isEmpty())
        QCOMPARE(QFile(folder.filePath(copied)).size(), QFileInfo(m_env->ImagesDir() + copied).size());
}

void tst_WareCSVCommodityExport::imageListCopiesLocalPicturesOnly()
{
    AddPictureFile("a.jpg");
    AddPictureFile("b.png");
    QVERIFY(SaveExportWare("c1", {}));
    QVERIFY(AddExportImage("c1", 0, "a.jpg", "a.jpg", 0));
    QVERIFY(AddExportImage("c1", 0, "web.jpg", "http://img.example.com/web.jpg", 1));
    // This picture and the gif are left out of the list; so is the one of colour 7777 below,
    // although its a.jpg exists, because no such colour value was stored.
    QVERIFY(AddExportImage("c1", 0, "x.jpg", "../a.jpg", 2));
    QVERIFY(AddExportImage("c1", 0, "a.gif", "a.gif", 3));
    QVERIFY(AddExportImage("c1", 2001, "b.png", "b.png", 0));
    QVERIFY(AddExportImage("c1", 7777, "c.jpg", "a.jpg", 0));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    const ExportRun run = RunExport(exporter, CsvPath(), {"ware_propimgs"}, {"c1"});
    QVERIFY(run.result);
    // Ids come from the index, so the two pictures with index 0 both have 100.
    QCOMPARE(run.Records().value(1),
             QStringList{"0,,a.jpg,a.jpg,1,0,100;0,,web.jpg,http://img.example.com/web.jpg,0,1,101;"
                         "1001,颜色2001,b.png,b.png,1,0,100"});
    QCOMPARE(QDir(CsvPath("goods")).entryList(QDir::Files), QStringList({"a.jpg", "b.png"}));
    // The commas make the exporter quote the field, so the file ends in that quote, with no
    // semicolon before it.
    QVERIFY(run.Text().endsWith(QStringLiteral("100\"")));
}

void tst_WareCSVCommodityExport::picturesOfACsvInADotCsvFolderStayInIt()
{
    AddPictureFile("x.jpg");
    QVERIFY(QDir(m_out->path()).mkdir("d.csv"));
    QVERIFY(SaveExportWare("c1", {{"logo", "x.jpg"}}));
    WareCSVCommodityExport exporter(Zentrova::ware::kExportGoods);
    // Cutting at the first .csv in the path would give the folder d; just the suffix of the file
    // name may go, which leads to d.csv/out.
    const ExportRun run = RunExport(exporter, CsvPath("d.csv/out.csv"), {"logo"}, {"c1"});
    QCOMPARE(run.Records().value(1), QStringList{"x.jpg"});
    QVERIFY(QFile::exists(CsvPath("d.csv/out/x.jpg")));
    QCOMPARE(QDir(m_out->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"d.csv"});
}

QTEST_GUILESS_MAIN(tst_WareCSVCommodityExport)
#include "tst_WareCSVCommodityExport.moc"
