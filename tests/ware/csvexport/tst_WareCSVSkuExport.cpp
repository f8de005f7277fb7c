/*
 * Saves one goods item, exports its SKUs through WareCSVSkuExport to a CSV file in a temporary
 * folder and compares the records read back. Sku() and Goods() build the input, and Export() saves
 * the item and runs the exporter for the tests. Two tests take their cases from _data functions.
 * Qt calls init() before each case, so a case starts with a new user, an empty folder and known
 * category attributes.
 */
#include "ExportFixture.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvexport/WareCSVSkuExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "support/CategoryFixture.h"
#include "support/OtherCsvReaders.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::ExportRun;
using Zentrova::test::IconvFromGb18030;
using Zentrova::test::PythonCsvRecords;
using Zentrova::test::RunExport;
using Zentrova::test::SaveExportWare;
using Zentrova::test::SetExportUserType;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::WareCSVSkuExport;

namespace {

// This text fills record 0 alone, so the titles are record 1 and the data starts at record 2.
const QString kFirstLine = QStringLiteral("SKU维度导出v1.0");

// Prices are whole hundredths: 5900 is expected in the file as 59.00. The ware_id matches the one
// in Goods(). The default status 2 makes a SKU that is exported, while a case below passes 1 to
// get one that is left out.
QVariantMap Sku(qint64 skuId, const char *attributes, qint64 price, const char *outerId, int status = 2)
{
    return {{"sku_id", skuId},   {"ware_id", 555},     {"attributes", attributes}, {"qx_price", price},
            {"outer_id", outerId}, {"stock_num", 7}, {"status", status}};
}

// Stock -1, outer_id G-1 and attributes 1002:3001 differ from what the SKUs carry, so a record
// shows whether its values came from a SKU or from the goods.
QVariantMap Goods(const QVariantList &skus)
{
    return {{"ware_id", 555},       {"title", "衬衫"},   {"desc", "说明"},   {"qx_price", 5900},
            {"stock_num", -1},      {"outer_id", "G-1"}, {"cid", 1342},      {"attributes", "1002:3001"},
            {"market_price", 19900}, {"skus", skus}};
}

} // namespace

class tst_WareCSVSkuExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void columnsAndTitles_data();
    void columnsAndTitles();
    void recordsOfAnItem_data();
    void recordsOfAnItem();
    void columnListWithoutSkuIdFails();
    void otherReadersGetTheSameFields();

private:
    ExportRun Export(const QVariantMap &goods, const QStringList &columns);

    // Created once in initTestCase() and kept for the whole run, while m_out is replaced before
    // each case, which deletes the previous folder with its file.
    QScopedPointer<WareDbEnv> m_env;
    QScopedPointer<QTemporaryDir> m_out;
};

void tst_WareCSVSkuExport::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareCSVSkuExport::init()
{
    m_env->UseNewUser();
    m_out.reset(new QTemporaryDir);
    // The expected attribute texts rest on these ids. Value 9999 is not written for attribute
    // 1001, which is what makes it unknown in the case that uses it.
    QVERIFY(CategoryFixture::WriteAttribute(1342, 1001, QStringLiteral("颜色"), {2001, 2002}));
    QVERIFY(CategoryFixture::WriteAttribute(1342, 1002, QStringLiteral("尺码"), {3001}));
    SetExportUserType(2);
}

ExportRun tst_WareCSVSkuExport::Export(const QVariantMap &goods, const QStringList &columns)
{
    // The id c1 must be the same here and in the list handed to RunExport, since it ties the saved
    // item to the export.
    if (!SaveExportWare(QStringLiteral("c1"), goods))
        return ExportRun();
    WareCSVSkuExport exporter(Zentrova::ware::kExportSkus);
    // otherReadersGetTheSameFields() opens this file again by name, so both places must keep the
    // same name.
    return RunExport(exporter, m_out->filePath(QStringLiteral("skus.csv")), columns, {QStringLiteral("c1")});
}

void tst_WareCSVSkuExport::columnsAndTitles_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("the dialog's four") << QStringList{"sku_id", "ware_id", "title", "outer_id", "attributes",
                                                      "stock_num", "qx_price"}
                                       << QStringList{"SKUID", "商品编号", "商品名称", "商家SKUID", "SKU属性",
                                                      "库存", "岚港价"};
    // The SKU id and the goods id lead the record whatever order was asked for.
    QTest::newRow("sku_id and ware_id moved first") << QStringList{"title", "ware_id", "sku_id"}
                                                     << QStringList{"SKUID", "商品编号", "商品名称"};
    // Neither logo nor skus yields a title, and the goods id appears although it was not asked
    // for.
    QTest::newRow("logo and skus dropped") << QStringList{"logo", "sku_id", "skus", "title"}
                                           << QStringList{"SKUID", "商品编号", "商品名称"};
    QTest::newRow("untitled name dropped") << QStringList{"sku_id", "client_id", "title"}
                                           << QStringList{"SKUID", "商品编号", "商品名称"};
    // One name can widen the record: cubage becomes length, width and height, so two requested
    // names give five titles.
    QTest::newRow("cubage") << QStringList{"sku_id", "cubage"}
                            << QStringList{"SKUID", "商品编号", "[包装]长", "[包装]宽", "[包装]高"};
}

// Every record is as wide as the title line.
void tst_WareCSVSkuExport::columnsAndTitles()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, titles);
    const ExportRun run = Export(Goods({Sku(11, "1001:2001", 5900, "A")}), columns);
    QVERIFY2(run.result, qPrintable(run.error));
    const QList<QStringList> records = run.Records();
    // The first line, the titles and one SKU make three records.
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0), QStringList{kFirstLine});
    QCOMPARE(records.at(1), titles);
    QCOMPARE(records.at(2).size(), titles.size());
    QCOMPARE(run.dotLogs.value(0).first, QStringLiteral("WareCSVSkuExport"));
    // This status is sent while item 1 is being handled, so both the success and the failure count
    // are still 0.
    QCOMPARE(run.statuses.value(1), QStringLiteral("共需导入1个商品，正在导入第1个商品，已成功0个，失败0个"));
}

void tst_WareCSVSkuExport::recordsOfAnItem_data()
{
    QTest::addColumn<QVariantMap>("goods");
    QTest::addColumn<QList<QStringList>>("records");
    // The expected records have the goods id in second place, though the test doesn't request it.
    // The description stands in the first record and is empty in the next two. Two attribute pairs
    // joined by ^ come out as two texts separated by a space, and a price of 0 is written as 0.00.
    QTest::newRow("three valid SKUs, description in the first")
        << Goods({Sku(11, "1001:2001", 5900, "A"), Sku(12, "1001:2002", 6900, "B"), Sku(13, "1001:2001^1002:3001", 0, "C")})
        << QList<QStringList>{{"11", "555", "衬衫", "说明", "59.00", "7", "A", "颜色2001", "1342", "199.00"},
                              {"12", "555", "衬衫", "", "69.00", "7", "B", "颜色2002", "1342", "199.00"},
                              {"13", "555", "衬衫", "", "0.00", "7", "C", "颜色2001 尺码3001", "1342", "199.00"}};
    QTest::newRow("one unknown value of two") << Goods({Sku(11, "1001:2001^1001:9999", 5900, "A")})
                                              << QList<QStringList>{{"11", "555", "衬衫", "说明", "59.00", "7",
                                                                     "A", "颜色2001", "1342", "199.00"}};
    // SKU 13 is third in the list but the first one written, so it carries the description. Its
    // empty attributes stay empty instead of taking those of the goods.
    QTest::newRow("invalid and never uploaded SKUs left out")
        << Goods({Sku(0, "1001:2001", 5900, "A"), Sku(12, "1001:2002", 6900, "B", 1), Sku(13, "", 100, "C")})
        << QList<QStringList>{{"13", "555", "衬衫", "说明", "1.00", "7", "C", "", "1342", "199.00"}};
    // With an empty SKU list the goods make one record of their own: the SKU id is empty and the
    // attributes stay as the raw id pair.
    QTest::newRow("no SKUs: the goods values")
        << Goods({}) << QList<QStringList>{{"", "555", "衬衫", "说明", "59.00", "-1", "G-1", "1002:3001", "1342",
                                            "199.00"}};
    // Having SKUs of which none can be exported differs from having none: no record is written,
    // yet the item still counts as a success in the final status.
    QTest::newRow("only a SKU never uploaded") << Goods({Sku(0, "1001:2001", 5900, "A")}) << QList<QStringList>{};
}

void tst_WareCSVSkuExport::recordsOfAnItem()
{
    QFETCH(QVariantMap, goods);
    QFETCH(QList<QStringList>, records);
    const ExportRun run = Export(goods, {"sku_id", "title", "desc", "qx_price", "stock_num", "outer_id", "attributes",
                                         "cid", "market_price"});
    QVERIFY2(run.result, qPrintable(run.error));
    // Skips the first line and the titles, which columnsAndTitles() covers.
    QCOMPARE(run.Records().mid(2), records);
    // The totals count goods, not records, so three SKUs of one item still give 1.
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出1个商品，其中成功1个，失败0个！"));
}

void tst_WareCSVSkuExport::columnListWithoutSkuIdFails()
{
    const ExportRun run = Export(Goods({Sku(11, "1001:2001", 5900, "A")}), {"ware_id", "title"});
    QVERIFY(!run.result);
    QCOMPARE(run.error, QStringLiteral("商品导出字段标题写入失败！"));
    // The failure must come before anything reaches the file, so not even the first line is there.
    QVERIFY(run.bytes.isEmpty());
    QCOMPARE(run.stops, 1);
}

void tst_WareCSVSkuExport::otherReadersGetTheSameFields()
{
    // The comma, the quote and the line break are the characters that a CSV field must quote or
    // escape. Python's reader has to split the file into the same records as the fixture's own
    // parser.
    QVariantMap goods = Goods({Sku(11, "1001:2001", 5900, "A,1"), Sku(12, "1001:2002", 6900, "B\"2")});
    goods.insert("desc", "<p class=\"x\">说明\n第二行</p>");
    const ExportRun run = Export(goods, {"sku_id", "title", "desc", "outer_id", "attributes", "cubage"});
    QVERIFY(run.result);
    const QString path = m_out->filePath(QStringLiteral("skus.csv"));
    QCOMPARE(IconvFromGb18030(path), run.Text());
    QCOMPARE(PythonCsvRecords(path), run.Records());
    // The first line, the titles and two SKUs: the line break in the description must not add a
    // record.
    QCOMPARE(run.Records().size(), 4);
    QVERIFY(!run.bytes.endsWith("\r\n"));
}

// The tests need no GUI, so this main creates a QCoreApplication. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_WareCSVSkuExport)
#include "tst_WareCSVSkuExport.moc"
