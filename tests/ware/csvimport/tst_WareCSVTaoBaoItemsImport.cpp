/*
 * Runs the Taobao items importer over CSV files written to a temporary folder and compares the
 * outcome with the ware_data table, the image folder and the import log. init() switches to a new
 * user and writes one category, so the selects need no where clause: they read the one item a test
 * has imported. Csv() writes the file, Import() runs a new importer over it and Stored() fetches a
 * single value back. The last test makes the importer's calls itself, in the order path, field
 * check, begin, import, so that it can listen for the stop signal.
 */
#include "LocalImportRun.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/csvimport/WareCSVTaoBaoItemsImport.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::test::LocalImportRun;
using Zentrova::test::WareDbEnv;
using Zentrova::test::WriteCsvFile;
using Zentrova::ware::ImageNameDigest;
using Zentrova::ware::WareCSVTaoBaoItemsImport;

class tst_WareCSVTaoBaoItemsImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void versionLine_data();
    void versionLine();
    void tabSeparatedFile();
    void descriptionCut();
    void firstPictureFromItsTbiFile_data();
    void firstPictureFromItsTbiFile();
    void refusedPictureIsToldInTheLog();
    void enteredAttributes_data();
    void enteredAttributes();
    void recordWithoutValuesFails();
    void fileEndingWithItsTitles();

private:
    // Returns an empty path when the file could not be written. QVERIFY cannot stand in these
    // helpers, as it leaves the function with a plain return and they have to return a value.
    QString Csv(const QList<QStringList> &records, QChar separator = QLatin1Char(','));
    LocalImportRun Import(const QString &path);
    QVariant Stored(const QString &sql);

    WareDbEnv m_env;
    // Held by pointer so that each test gets a folder of its own; a reset deletes the old folder
    // with the files in it.
    QScopedPointer<QTemporaryDir> m_files;
};

namespace {

// The category 9001 offers ISBN as an attribute typed in (501) and 作者 as one chosen (502).
const qint64 kCategory = 9001;

} // namespace

void tst_WareCSVTaoBaoItemsImport::init()
{
    m_env.UseNewUser();
    // The user is switched before this, so that the tables and attributes written next belong to
    // the new user.
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(CategoryFixture::WriteNamedAttribute(kCategory, 501, "ISBN", 3, {}));
    QVERIFY(CategoryFixture::WriteNamedAttribute(kCategory, 502, "作者", 1, {{1, "某人"}}));
    QVERIFY(!m_env.ImagesDir().isEmpty());
    m_files.reset(new QTemporaryDir);
    QVERIFY(m_files->isValid());
}

void tst_WareCSVTaoBaoItemsImport::cleanup()
{
    m_files.reset();
}

// The assistant's two lines before the titles.
QString tst_WareCSVTaoBaoItemsImport::Csv(const QList<QStringList> &records, QChar separator)
{
    const QString path = m_files->filePath("taobao.csv");
    return WriteCsvFile(path, QList<QStringList>{{"version 1.00"}, {"说明"}} + records, separator) ? path : QString();
}

LocalImportRun tst_WareCSVTaoBaoItemsImport::Import(const QString &path)
{
    WareCSVTaoBaoItemsImport importer;
    return LocalImportRun::Run(importer, path);
}

QVariant tst_WareCSVTaoBaoItemsImport::Stored(const QString &sql)
{
    return m_env.Scalar("Ware", sql);
}

void tst_WareCSVTaoBaoItemsImport::versionLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    // Csv() writes "version 1.00"; this row shows that a capital letter and text after the number
    // are accepted too.
    QTest::newRow("with more text") << "Version 1.00 x" << true;
    QTest::newRow("another version") << "version 2.00" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WareCSVTaoBaoItemsImport::versionLine()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    // Written without Csv(), which would put its own fixed version line on top.
    const QString path = m_files->filePath("taobao.csv");
    QVERIFY(WriteCsvFile(path, {{version}, {"说明"}, {"宝贝名称"}, {"书"}}));
    const LocalImportRun run = Import(path);
    QCOMPARE(run.checked, accepted);
    QCOMPARE(run.storedIds.size(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(run.checkError, QString("CSV文件为空或者版本号不正确！"));
}

void tst_WareCSVTaoBaoItemsImport::tabSeparatedFile()
{
    // The comma in the title must survive: with tabs as separator it is plain text and does not
    // split the field.
    const LocalImportRun run =
        Import(Csv({{"宝贝名称", "宝贝价格", "宝贝数量"}, {"书, 第一卷", "12.50", "7"}}, QLatin1Char('\t')));
    QCOMPARE(run.storedIds.size(), 1);
    // The price 12.50 is stored as 1250, in hundredths, and fills both price columns. Joining with
    // || gives null as soon as one column is null, so the comparison also proves that all five are
    // set.
    QCOMPARE(Stored("select title || '/' || qx_price || '/' || market_price || '/' || stock_num || '/' || "
                    "ware_status from ware_data")
                 .toString(),
             QString("书, 第一卷/1250/1250/7/2014"));
}

void tst_WareCSVTaoBaoItemsImport::descriptionCut()
{
    // One character more than the 30000 that are kept. The cast lets length() count characters
    // even where the column holds a blob.
    const LocalImportRun run = Import(Csv({{"宝贝描述"}, {QString(30001, QLatin1Char('d'))}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select length(cast(desc as text)) from ware_data").toInt(), 30000);
}

void tst_WareCSVTaoBaoItemsImport::firstPictureFromItsTbiFile_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("source");
    // Entries end with a semicolon and the name stands before the first colon. Of b2f1 and c3 only
    // b2f1 is taken, and its stored name is derived from "b2f1.jpg", not from the .tbi file.
    QTest::newRow("first entry") << "b2f1:1:0:|;c3:1:1:|;"
                                 << "b2f1.jpg";
    QTest::newRow("without ;") << "b2f1:1:0:|"
                               << "";
    // Seen from the taobao folder this name leads to the b2f1.tbi beside the CSV file, which the
    // test does create. The picture is therefore missing because of its name, not because there is
    // no file.
    QTest::newRow("name leaving the folder") << "../b2f1:1:0:|;"
                                             << "";
}

void tst_WareCSVTaoBaoItemsImport::firstPictureFromItsTbiFile()
{
    QFETCH(QString, value);
    QFETCH(QString, source);
    QDir(m_files->path()).mkpath("taobao");
    // The pictures lie in a folder named like the CSV file without its suffix. Each QFile closes
    // at the end of its pass, so the data is on disk before the import reads it.
    for (const QString &name : {"taobao/b2f1.tbi", "b2f1.tbi"}) {
        QFile tbi(m_files->filePath(name));
        QVERIFY(tbi.open(QIODevice::WriteOnly));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(&tbi, "PNG"));
    }
    const LocalImportRun run = Import(Csv({{"宝贝名称", "新图片"}, {"书", value}}));
    QCOMPARE(run.storedIds.size(), 1);
    const QString logo = Stored("select ifnull(logo, '') from ware_data").toString();
    // The image name is a digest over source name, user and item id, so it can be computed only
    // after the import has given the id.
    const QString expected =
        source.isEmpty() ? QString() : ImageNameDigest(source + m_env.Uid() + run.storedIds.first()) + ".jpg";
    QCOMPARE(logo, expected);
    // The whole folder is compared, so a picture stored for the second entry or for a refused one
    // would fail the test as well.
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), source.isEmpty() ? QStringList() : QStringList{expected});
}

// The item comes in without it, and the log says why beside the item.
void tst_WareCSVTaoBaoItemsImport::refusedPictureIsToldInTheLog()
{
    QDir(m_files->path()).mkpath("taobao");
    QFile tbi(m_files->filePath("taobao/big.tbi"));
    QVERIFY(tbi.open(QIODevice::WriteOnly));
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(&tbi, "PNG"));
    // 0x100001 is 1048577 bytes, one more than 1 MB (1048576). The PNG data at the front stays
    // intact and only the length grows, so the size alone is the reason for the refusal.
    QVERIFY(tbi.resize(0x100001));
    tbi.close();
    const LocalImportRun run = Import(Csv({{"宝贝名称", "新图片"}, {"书", "big:1:0:|;"}}));
    QCOMPARE(run.storedIds.size(), 1);
    QCOMPARE(Stored("select ifnull(logo, '') from ware_data").toString(), QString());
    QCOMPARE(QDir(m_env.ImagesDir()).entryList(QDir::Files), QStringList());
    QCOMPARE(run.log, QStringList{"第1个商品\t提示：图片 big ：图片大于1M，未导入"});
}

void tst_WareCSVTaoBaoItemsImport::enteredAttributes_data()
{
    QTest::addColumn<QString>("cid");
    QTest::addColumn<QString>("isbn");
    QTest::addColumn<QString>("stored");
    QTest::newRow("typed in") << "9001"
                              << "978-7-111"
                              << "501/978-7-111";
    // Twelve decimals with exponent 12 give every digit of 9787111234567, so the number can be
    // restored in full.
    QTest::newRow("all digits in exponent form") << "9001"
                                                 << "9.787111234567E+12"
                                                 << "501/9787111234567";
    // Only five of the twelve decimals are there; the last seven digits are lost, and nothing is
    // stored rather than a number filled up with zeros.
    QTest::newRow("digits missing in exponent form") << "9001"
                                                     << "9.78711E+12"
                                                     << "/";
    QTest::newRow("no category") << ""
                                 << "978-7-111"
                                 << "/";
    QTest::newRow("unknown category") << "9002"
                                      << "978-7-111"
                                      << "/";
}

void tst_WareCSVTaoBaoItemsImport::enteredAttributes()
{
    QFETCH(QString, cid);
    QFETCH(QString, isbn);
    QFETCH(QString, stored);
    // The author is filled in for each row but appears in no expected value: being a chosen
    // attribute, it does not go into the two input columns.
    const LocalImportRun run = Import(Csv({{"宝贝名称", "三级分类ID", "ISBN", "作者"}, {"书", cid, isbn, "某人"}}));
    QCOMPARE(run.storedIds.size(), 1);
    // Each column has its own ifnull, so an item without typed attributes reads as "/" instead of
    // null.
    QCOMPARE(Stored("select ifnull(input_pids, '') || '/' || ifnull(input_strs, '') from ware_data").toString(),
             stored);
}

void tst_WareCSVTaoBaoItemsImport::recordWithoutValuesFails()
{
    // A quantity of 0 does not count as a value, so with the empty title the record has nothing to
    // import.
    const LocalImportRun run = Import(Csv({{"宝贝名称", "宝贝数量"}, {"", "0"}}));
    QVERIFY(run.storedIds.isEmpty());
    QCOMPARE(run.log, QStringList{"第1个商品\t错误信息：数据全部无效或为空！"});
}

// The dialog counts no record and starts nothing; the loop still ends properly.
void tst_WareCSVTaoBaoItemsImport::fileEndingWithItsTitles()
{
    WareCSVTaoBaoItemsImport importer;
    importer.SetFilePath(Csv({{"宝贝名称"}}));
    QVERIFY(importer.CheckImportFields());
    // Import() runs in the test's own thread here, so the spy has its count as soon as the call
    // returns and no waiting is needed.
    QSignalSpy stopped(&importer, &WareCSVTaoBaoItemsImport::ImportCSVStopSignal);
    importer.BeginImport();
    QVERIFY(!importer.Import());
    QCOMPARE(stopped.count(), 1);
    QVERIFY(importer.IsImportFinished());
}

QTEST_GUILESS_MAIN(tst_WareCSVTaoBaoItemsImport)
#include "tst_WareCSVTaoBaoItemsImport.moc"
