/*
 * Imports the sample files that the sandbox writes and checks the outcome in the demo merchant's
 * own store. The setup starts the sandbox on a temporary application folder and points the
 * process-wide path, database and user objects at it; the tests then use the plug-in's importers
 * on the files under samples. Goods and pictures are read back from SQLite and the images folder.
 * The book and audio-video files are only opened and have their headers checked.
 */
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/csvimport/WareCSVItemsImport.h"
#include "WarePlugin/csvimport/WareCSVTaoBaoItemsImport.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "csvimport/LocalImportRun.h"
#include "database/DatabaseManage.h"
#include "support/DemoSandbox.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::test::LocalImportRun;
using Zentrova::ware::ImportLogSaving;
using Zentrova::ware::WareCSVItemsImport;
using Zentrova::ware::WareCSVTaoBaoItemsImport;

// The quick import's samples the sandbox writes for make demo, imported as
// the demo merchant would: goods with their pictures in the local store, the
// platform sample's refused record in a log the merchant saves.
class tst_SandboxImportSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void samplesBringGoodsWithPictures_data();
    void samplesBringGoodsWithPictures();
    void platformSampleLogIsSaved();
    void mediaSamplesPassTheHeaderCheck_data();
    void mediaSamplesPassTheHeaderCheck();
    void editorPicturesFitTheImagesPage();

private:
    QStringList Column(const QString &sql) const;
    QString Samples(const QString &file) const;

    QTemporaryDir m_root;
    QString m_appDir;
    Zentrova::test::DemoSandbox m_sandbox;
};

namespace {

// Has to be the user the sandbox creates, because the paths of the database and of the images
// folder are both derived from it.
const QString kUid = QStringLiteral("zentrova_demo");

} // namespace

void tst_SandboxImportSamples::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(m_appDir));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), m_appDir}),
             0);
    const QByteArray output = m_sandbox.Start(m_appDir);
    // The sandbox must name the samples folder by its full path, followed by a line end, so a
    // similar but longer path does not match.
    QVERIFY2(output.contains(("\nimport samples: " + m_appDir + "/samples\n").toUtf8()), output.constData());
    // The path comes first, then the database root, then the user's databases, so that each step
    // already finds the temporary folder. The user's id is set last, once there is a user object
    // to take it.
    Zentrova::network::config::OverrideAppDirPath(m_appDir);
    Zentrova::database::DatabaseManage::Instance()->SetRootDir(m_appDir);
    Zentrova::database::DatabaseManage::Instance()->Initialization(kUid);
    QVERIFY(Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(kUid);
}

void tst_SandboxImportSamples::cleanupTestCase()
{
    m_sandbox.Stop();
    // The override is shared by the whole process and would otherwise still name a folder that is
    // about to be removed.
    Zentrova::network::config::OverrideAppDirPath(QString());
}

QString tst_SandboxImportSamples::Samples(const QString &file) const
{
    return m_appDir + QStringLiteral("/samples/") + file;
}

QStringList tst_SandboxImportSamples::Column(const QString &sql) const
{
    QStringList values;
    {
        // The block makes the query and connection object go away before the connection is removed
        // by name, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("column"));
        db.setDatabaseName(Zentrova::ware::GetWarePluginPath(kUid) + QStringLiteral("Ware.db"));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql)) {
            while (query.next())
                values << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("column"));
    return values;
}

void tst_SandboxImportSamples::samplesBringGoodsWithPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("assistant");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("colourPictures");
    // The last column is the number of ware_image rows expected for the whole file, not for each
    // item. Main pictures are looked up through the logo field and are not part of it.
    QTest::newRow("platform") << "平台商品.csv" << false << QStringList{"样品 纯棉T恤 白色", "样品 休闲长裤"} << 3;
    QTest::newRow("platform in UTF-8") << "平台商品-UTF8.csv" << false << QStringList{"样品 羊毛围巾"} << 0;
    QTest::newRow("assistant") << "淘宝助理.csv" << true << QStringList{"样品 帆布包", "样品 保温杯"} << 0;
}

void tst_SandboxImportSamples::samplesBringGoodsWithPictures()
{
    QFETCH(QString, file);
    QFETCH(bool, assistant);
    QFETCH(QStringList, titles);
    QFETCH(int, colourPictures);
    WareCSVItemsImport platform;
    WareCSVTaoBaoItemsImport taobao;
    // The two importers are different types, so the conditional needs one side cast to their
    // common base; the other side then converts by itself.
    const LocalImportRun run = LocalImportRun::Run(
        assistant ? static_cast<Zentrova::ware::WareCSVImportImpl &>(taobao) : platform, Samples(file));
    QVERIFY2(run.checked, qPrintable(run.checkError));
    QCOMPARE(run.storedIds.size(), titles.size());
    // Puts quotes around each id for the IN list: a and b become 'a','b'.
    const QString ids = "'" + run.storedIds.join("','") + "'";
    // Sorting by item_num and outer_id gives a fixed order to compare with the expected titles. An
    // item stored with a status other than 2014 is missing from the result.
    QCOMPARE(Column("select title from ware_data where ware_status=2014 and client_id in (" + ids
                    + ") order by item_num, outer_id"),
             titles);
    const QDir images(Zentrova::ware::GetUserImagesPath(kUid));
    const QStringList logos = Column("select logo from ware_data where client_id in (" + ids + ")");
    // Names are stored relative to the images folder, so the file must have been put there and not
    // merely be named in the row.
    for (const QString &logo : logos)
        QVERIFY2(!logo.isEmpty() && images.exists(logo), qPrintable(logo));
    const QStringList pictures = Column("select name from ware_image where client_id in (" + ids + ")");
    QCOMPARE(pictures.size(), colourPictures);
    for (const QString &picture : pictures)
        QVERIFY2(images.exists(picture), qPrintable(picture));
}

void tst_SandboxImportSamples::platformSampleLogIsSaved()
{
    WareCSVItemsImport importer;
    const LocalImportRun run = LocalImportRun::Run(importer, Samples("平台商品.csv"));
    // Exactly one line: the third record is refused as wholly invalid or empty, and the other two
    // leave nothing in the log.
    QCOMPARE(run.log, QStringList{"第3个商品\t错误信息：数据全部无效或为空！"});
    const QString saved = m_root.filePath("saved-log.txt");
    QStringList told;
    // The two callbacks take the place of the save dialog and the message box. The first returns
    // the chosen path at once, and a text passed to the second would mean that something had to be
    // told to the user.
    ImportLogSaving::Save(
        run.logName, [&saved](const QString &, const QString &) { return saved; },
        [&told](const QString &text) { told << text; });
    QVERIFY(told.isEmpty());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved log is in GB18030, so it is decoded before the Chinese text is searched for.
    QVERIFY(QTextCodec::codecForName("GB18030")->toUnicode(file.readAll()).contains("数据全部无效或为空！"));
}

// Three different pictures of 800 × 800 px under 1 MiB, as the images page takes them.
void tst_SandboxImportSamples::editorPicturesFitTheImagesPage()
{
    const QDir folder(m_appDir + QStringLiteral("/samples/商品图片"));
    const QStringList pictures = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(pictures.size(), 3);
    QSet<QByteArray> contents;
    for (const QString &name : pictures) {
        QFile file(folder.filePath(name));
        // The limit is 1,048,576 bytes, and a file of exactly that size still passes.
        QVERIFY(file.open(QIODevice::ReadOnly) && file.size() <= 0x100000);
        // Equal files fall together in the set, so a size of 3 at the end proves that no two
        // pictures are the same.
        contents.insert(file.readAll());
        QCOMPARE(QImageReader(folder.filePath(name)).size(), QSize(800, 800));
    }
    QCOMPARE(contents.size(), 3);
}

QTEST_GUILESS_MAIN(tst_SandboxImportSamples)
void tst_SandboxImportSamples::mediaSamplesPassTheHeaderCheck_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("records");
    // The name serves twice: book.csv is the table and the folder book holds its pictures.
    QTest::newRow("books") << "book" << 4 << 7;
    QTest::newRow("audio-video") << "av" << 5 << 6;
}

// The rows themselves are the media imports' tests' business; here the files
// open as the dialog opens them, with their pictures beside them.
void tst_SandboxImportSamples::mediaSamplesPassTheHeaderCheck()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, records);
    Zentrova::ware::WareImportBookCSVThread thread;
    thread.SetImportType(kind);
    QString error;
    // The file must be set before its header can be checked; if the first call fails the second is
    // skipped and error keeps the first reason.
    QVERIFY2(thread.SetFileName(Samples(file + ".csv"), error) && thread.CheckHeader(error), qPrintable(error));
    QCOMPARE(thread.GetRecordCount(), qint64(records));
    // An unreadable or missing picture gives an invalid size, so this also proves that the file is
    // there.
    QCOMPARE(QImageReader(Samples(file + "/cover.png")).size(), QSize(400, 500));
    QCOMPARE(QImageReader(Samples(file + "/wide.jpg")).size(), QSize(800, 600));
}

#include "tst_SandboxImportSamples.moc"
