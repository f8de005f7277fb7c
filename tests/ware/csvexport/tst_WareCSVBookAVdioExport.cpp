/*
 * Checks the book and audio-video export: its column titles, the free-text attributes that become
 * columns of their own, the skipping of goods of another kind, and whether other readers and the
 * book import accept the file. init gives each test a new user, a new output folder and freshly
 * loaded categories, so a test may replace them without touching the next. Export builds a new
 * exporter per call and writes books.csv into that folder, where the tests that read the file
 * directly find it.
 */
#include "ExportFixture.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvexport/WareCSVBookAVdioExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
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
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareCSVBookAVdioExport;

namespace {

// pids and strs are parallel lists split by |: the first id belongs to the first text. With 30101
// and 鲁迅 the author is 鲁迅.
QVariantMap Book(qint64 cid, const char *pids, const char *strs)
{
    return {{"title", "书"}, {"cid", cid}, {"input_pids", pids}, {"input_strs", strs}, {"attributes", "7003:70031"}};
}

} // namespace

class tst_WareCSVBookAVdioExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void titles_data();
    void titles();
    void freeTextAttributes_data();
    void freeTextAttributes();
    void goodsOfAnotherKindAreSkipped();
    void audioVideoTakesAllThreeKinds();
    void withoutBookCategoriesOnlyTheTitles();
    void otherReadersGetTheSameFields();
    void bookFilePassesTheBookImportsHeaderCheck();

private:
    // Free-text attributes 作者 (required) and 译者, and the chosen 装帧, of category cid.
    void WriteBookAttributes(qint64 cid);
    ExportRun Export(int kind, const QStringList &columns, const QStringList &wares);

    QScopedPointer<WareDbEnv> m_env;
    QScopedPointer<QTemporaryDir> m_out;
};

void tst_WareCSVBookAVdioExport::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareCSVBookAVdioExport::init()
{
    m_env->UseNewUser();
    m_out.reset(new QTemporaryDir);
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategories()));
    WriteBookAttributes(301);
    WriteBookAttributes(302);
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
}

void tst_WareCSVBookAVdioExport::WriteBookAttributes(qint64 cid)
{
    // For category 301 the free-text ids are 30101 and 30102; the chosen attribute is 7304 with
    // the value 70332. The ids differ per category while the names are the same, which is what
    // lets an item of 302 be matched to the titles of 301.
    const qint64 base = cid * 100;
    QVERIFY(CategoryFixture::WriteAttribute(cid, base + 1, QStringLiteral("作者"), {}));
    QVERIFY(CategoryFixture::WriteAttribute(cid, base + 2, QStringLiteral("译者"), {}));
    QVERIFY(CategoryFixture::WriteAttribute(cid, 7003 + cid, QStringLiteral("装帧"), {70031 + cid}));
    // The comparison inside the assignment gives 1 for the author's id and 0 for the translator's,
    // so of these two the author alone is required and gets the asterisk in its title.
    QVERIFY(m_env->Exec("Category", QStringLiteral("UPDATE ware_category SET input_type=3, is_req=(aid=%1) "
                                                   "WHERE aid IN (%1,%2)")
                                        .arg(base + 1)
                                        .arg(base + 2)));
}

ExportRun tst_WareCSVBookAVdioExport::Export(int kind, const QStringList &columns, const QStringList &wares)
{
    WareCSVBookAVdioExport exporter(kind);
    return RunExport(exporter, m_out->filePath(QStringLiteral("books.csv")), columns, wares);
}

void tst_WareCSVBookAVdioExport::titles_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("titles");
    // One column may stand for several titles: cubage becomes length, width and height. An
    // asterisk marks a title as required.
    QTest::newRow("cubage") << QStringList{"title", "cubage"} << "*商品名称,*[包装]长,*[包装]宽,*[包装]高";
    QTest::newRow("required columns")
        << QStringList{"ware_id", "cid", "qx_price", "market_price", "weight", "stock_num", "desc", "logo"}
        << "商品编号,*三级分类ID,*岚港价,*市场价,*商品毛重,*库存量,*商品描述,*统一主图";
    QTest::newRow("goods titles kept") << QStringList{"outer_id", "skus", "cost_price", "special_attr"}
                                       << "商家skuid,sku信息,成本价,特殊属性";
}

void tst_WareCSVBookAVdioExport::titles()
{
    QFETCH(QStringList, columns);
    QFETCH(QString, titles);
    QVERIFY(SaveExportWare("b1", Book(301, "", "")));
    const ExportRun run = Export(Zentrova::ware::kExportBooks, columns, {"b1"});
    QVERIFY2(run.result, qPrintable(run.error));
    QCOMPARE(run.Text().section(QStringLiteral("\r\n"), 0, 0), titles);
    // Columns that widen in the title line must widen in the record too, or later fields would
    // slip under the wrong title.
    QCOMPARE(run.Records().value(1).size(), run.Records().value(0).size());
}

// The titles come from book category 301; an item of 302 is matched by name.
void tst_WareCSVBookAVdioExport::freeTextAttributes_data()
{
    QTest::addColumn<QVariantMap>("book");
    QTest::addColumn<QStringList>("record");
    QTest::newRow("only the required one") << Book(301, "30101", "鲁迅") << QStringList{"书", "鲁迅", "", "装帧:装帧70332"};
    // The ids come in reverse order here: 30202 pairs with 张译 and 30201 with 金庸, and the record
    // still has the author first.
    QTest::newRow("both, other category") << Book(302, "30202|30201", "张译|金庸")
                                          << QStringList{"书", "金庸", "张译", "装帧:装帧70333"};
    // Three ids against two texts can't be paired, so neither text is used, not even where its
    // position would fit.
    QTest::newRow("unequal lists") << Book(301, "30101|30102|30199", "鲁迅|许")
                                   << QStringList{"书", "", "", "装帧:装帧70332"};
}

void tst_WareCSVBookAVdioExport::freeTextAttributes()
{
    QFETCH(QVariantMap, book);
    QFETCH(QStringList, record);
    // For 301 this is 7304:70332|7304:|0:5. The pair without a value and the pair with attribute 0
    // leave nothing in the record, which shows just the first.
    book.insert("attributes", QStringLiteral("%1:%2|%1:|0:5").arg(7003 + book.value("cid").toLongLong())
                                  .arg(70031 + book.value("cid").toLongLong()));
    QVERIFY(SaveExportWare("b1", book));
    const ExportRun run = Export(Zentrova::ware::kExportBooks, {"title", "attributes"}, {"b1"});
    QVERIFY2(run.result, qPrintable(run.error));
    QCOMPARE(run.Records().value(0), (QStringList{"*商品名称", "*作者", "译者", "扩展属性"}));
    QCOMPARE(run.Records().value(1), record);
    QCOMPARE(run.Records().size(), 2);
}

void tst_WareCSVBookAVdioExport::goodsOfAnotherKindAreSkipped()
{
    QVERIFY(SaveExportWare("b1", Book(301, "30101", "鲁迅")));
    QVERIFY(SaveExportWare("s1", {{"title", "衬衫"}, {"cid", 501}}));
    const ExportRun run = Export(Zentrova::ware::kExportBooks, {"title"}, {"b1", "s1"});
    QVERIFY(run.result);
    QCOMPARE(run.Text(), QStringLiteral("*商品名称\r\n书"));
    // A skipped item leaves its message in the error although the run as a whole succeeds.
    QCOMPARE(run.error, QStringLiteral("该商品岚港分类与导出类型不同，跳过！"));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出2个商品，其中成功1个，失败1个！"));
    // The position is signalled for the skipped item as well, while the count in dotLogs covers
    // the exported one alone.
    QCOMPARE(run.finished, QList<int>({1, 2}));
    QCOMPARE(run.logFiles.size(), 1);
    QCOMPARE(run.dotLogs, (QList<QPair<QString, int>>{{"WareCSVBookVideoExport", 1}}));
}

void tst_WareCSVBookAVdioExport::audioVideoTakesAllThreeKinds()
{
    QVERIFY(SaveExportWare("v1", {{"title", "电影"}, {"cid", 401}}));
    QVERIFY(SaveExportWare("v2", {{"title", "唱片"}, {"cid", 411}}));
    QVERIFY(SaveExportWare("v3", {{"title", "英语"}, {"cid", 421}}));
    QVERIFY(SaveExportWare("b1", Book(301, "", "")));
    const ExportRun run = Export(Zentrova::ware::kExportAudioVideo, {"title"}, {"v1", "v2", "v3", "b1"});
    QCOMPARE(run.Text(), QStringLiteral("*商品名称\r\n电影\r\n唱片\r\n英语"));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出4个商品，其中成功3个，失败1个！"));
}

void tst_WareCSVBookAVdioExport::withoutBookCategoriesOnlyTheTitles()
{
    // Replaces the categories init wrote. Without a book category there is nothing to take the
    // attribute titles from, so the run fails after the fixed title and before the first item.
    QVERIFY(CategoryFixture::WriteVenderCats(CategoryFixture::MediaCategoriesWithoutBooks()));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    QVERIFY(SaveExportWare("b1", Book(301, "", "")));
    const ExportRun run = Export(Zentrova::ware::kExportBooks, {"title", "attributes"}, {"b1"});
    QVERIFY(!run.result);
    QCOMPARE(run.Text(), QStringLiteral("*商品名称"));
    QCOMPARE(run.statuses, QStringList{"正在进行初始化……"});
    QVERIFY(run.finished.isEmpty() && run.dotLogs.isEmpty());
    // The stop signal comes once on failure too, so a listener can rely on it to end its wait.
    QCOMPARE(run.stops, 1);
}

void tst_WareCSVBookAVdioExport::otherReadersGetTheSameFields()
{
    QVERIFY(SaveExportWare("b1", Book(301, "30101|30102", "鲁迅,周|许\"广平\"")));
    QVERIFY(SaveExportWare("b2", Book(302, "", "")));
    const ExportRun run = Export(Zentrova::ware::kExportBooks, {"title", "attributes", "cubage", "qx_price"},
                                 {"b1", "b2"});
    QVERIFY(run.result);
    const QString path = m_out->filePath(QStringLiteral("books.csv"));
    // The test's own reader belongs to the same program as the exporter, so two other readers
    // confirm the encoding and the quoting.
    QCOMPARE(IconvFromGb18030(path), run.Text());
    QCOMPARE(PythonCsvRecords(path), run.Records());
    QCOMPARE(run.Records().size(), 3);
    QCOMPARE(run.Records().at(1).mid(1, 2), QStringList({"鲁迅,周", "许\"广平\""}));
}

// What the export writes, the book import takes back in.
void tst_WareCSVBookAVdioExport::bookFilePassesTheBookImportsHeaderCheck()
{
    QVERIFY(SaveExportWare("b1", Book(301, "30101", "鲁迅")));
    const ExportRun run = Export(Zentrova::ware::kExportBooks,
                                 {"ware_id", "cid", "title", "qx_price", "market_price", "weight", "stock_num", "desc",
                                  "logo", "cubage", "attributes"},
                                 {"b1"});
    QVERIFY2(run.result, qPrintable(run.error));
    Zentrova::ware::WareImportBookCSVThread thread;
    thread.SetImportType(Zentrova::ware::CSV_IMPORT_BOOK);
    QString error;
    // The file name has to be accepted first; the && keeps the header check from running on a
    // refused file.
    QVERIFY2(thread.SetFileName(m_out->filePath(QStringLiteral("books.csv")), error) && thread.CheckHeader(error),
             qPrintable(error));
    // The title line isn't counted as a record.
    QCOMPARE(thread.GetRecordCount(), qint64(1));
}

QTEST_GUILESS_MAIN(tst_WareCSVBookAVdioExport)
#include "tst_WareCSVBookAVdioExport.moc"
