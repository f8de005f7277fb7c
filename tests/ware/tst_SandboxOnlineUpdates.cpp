/*
 * Runs the CSV updates of online goods end to end: a started sandbox supplies the sample files and
 * prints the updates that reach it, and the import thread does the work in between. One sandbox
 * serves all the cases, and the first step also fetches the categories that later cases rely on.
 * An import case passes a sample to Import, compares the returned summary and log texts, and looks
 * for the printed update or the changed row in the database. Some expected values are read from
 * the samples themselves, others are written out here and must match them.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/commands/WareBasisRules.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/download/CategorySync.h"
#include "common/utils/IniSetting.h"
#include "support/CategoryFixture.h"
#include "support/GoodsFixture.h"
#include "ware/WareSandbox.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

using Zentrova::ware::WareImportBookCSVThread;
using Zentrova::ware::entity::WareDataEntity;

// The sandbox as make demo starts it: the sample files of the online updates
// in its samples folder, imported through the thread the CSV import dialog
// runs; each update shows in its output, the refused rows in the import's
// log, and the help page of the fields is served where marketplace.ini points.
class tst_SandboxOnlineUpdates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samplesUpdateTheMarketplace_data();
    void samplesUpdateTheMarketplace();
    void itemNumberReachesTheStoredGoods();
    void attributeSamplesUpdateTheOnlineGoods_data();
    void attributeSamplesUpdateTheOnlineGoods();
    void servesTheFieldHelp();
    void localGoodsCategoriesAreTheMarketplaces();

private:
    // The summary and the log text of the sample's import.
    QPair<QString, QString> Import(int kind, const QString &sample);
    QString SamplePath(const QString &name) const;
    QString FirstSampleValue(const QString &name) const;

    // Shared by the cases, so an import meets whatever the earlier ones left behind.
    Zentrova::test::WareSandbox m_sandbox;
};

void tst_SandboxOnlineUpdates::initTestCase()
{
    // Comes first because the application folder and the output are both asked of the started
    // sandbox.
    QVERIFY(m_sandbox.Start());
    QVERIFY2(m_sandbox.Output().contains("update samples: " + SamplePath(QString()).toUtf8()),
             m_sandbox.Output().constData());
    // The attribute updates need the categories, which the goods window
    // fetches in the demo into the category store the plug-in makes on start.
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats({}));
    Zentrova::ware::CategorySync sync;
    // The spy is connected before the start so that a quick end is not missed. The signal's first
    // argument is the success flag and its last the text shown on failure.
    QSignalSpy downloaded(&sync, &Zentrova::ware::CategorySync::ByHandFinished);
    QVERIFY(sync.StartByHand(false));
    QVERIFY(downloaded.wait(30000));
    QVERIFY2(downloaded.first().first().toBool(), qPrintable(downloaded.first().last().toString()));
}

QString tst_SandboxOnlineUpdates::SamplePath(const QString &name) const
{
    // An empty name gives the folder itself, which is the form initTestCase looks for in the
    // sandbox's output.
    const QString folder = QDir(m_sandbox.AppDir()).filePath(QStringLiteral("samples"));
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

// The first field of the first data record.
QString tst_SandboxOnlineUpdates::FirstSampleValue(const QString &name) const
{
    QFile file(SamplePath(name));
    // An unreadable sample gives an empty text. Read as a number that is 0, which
    // itemNumberReachesTheStoredGoods refuses.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Part 0 is the header and part 1 the first record, so a header followed by "1001,10" gives
    // "1001". value() returns an empty text when there is no record, where an index would assert.
    const QStringList lines = QTextCodec::codecForName("GB18030")->toUnicode(file.readAll()).split(QStringLiteral("\r\n"));
    return lines.value(1).section(QLatin1Char(','), 0, 0);
}

// A failed step comes back as the first text of the pair, because QVERIFY returns without a value
// and cannot be used in this function. The caller's comparison with the expected summary then
// shows which step failed.
QPair<QString, QString> tst_SandboxOnlineUpdates::Import(int kind, const QString &sample)
{
    WareImportBookCSVThread thread;
    thread.SetImportType(kind);
    QString error;
    // CheckHeader runs only after the file name was accepted, and error holds the reason of
    // whichever of the two refused.
    if (!thread.SetFileName(SamplePath(sample), error) || !thread.CheckHeader(error))
        return {error, QString()};
    // The three spies are connected before StartImport so that early signals are counted too.
    QSignalSpy statuses(&thread, &WareImportBookCSVThread::ImportWareStatusSignal);
    QSignalSpy logs(&thread, &WareImportBookCSVThread::ImportCSVLogFileSignal);
    QSignalSpy stopped(&thread, &WareImportBookCSVThread::ImportCSVStopSignal);
    thread.StartImport();
    // The stop signal is awaited first and then the end of the thread, because the local thread
    // object goes away on return. The empty check guards logs.last() below.
    if (!stopped.wait(20000) || !thread.wait(5000) || logs.isEmpty())
        return {QStringLiteral("no end or no log"), QString()};
    QFile log(Zentrova::ware::GetLogsPath() + logs.last().first().toString());
    if (!log.open(QIODevice::ReadOnly))
        return {QStringLiteral("log unreadable"), QString()};
    // Status texts gather during the run, and the last one is the summary. The log is decoded as
    // GB18030, like the samples.
    return {statuses.last().first().toString(), QTextCodec::codecForName("GB18030")->toUnicode(log.readAll())};
}

void tst_SandboxOnlineUpdates::samplesUpdateTheMarketplace_data()
{
    // The kind is the number given to SetImportType. In the printed text %1 stands for the first
    // field of the sample's first record, and each refused entry is a piece of text the log must
    // contain.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("refused");
    // Five records, of which 3 succeed and 2 fail. For the fifth only its mention in the log is
    // checked, not the reason.
    QTest::newRow("stock") << 7 << "stock.csv" << "stock updated: SKU %1, quantity 10\n"
                           << "导入已完成，本次共导入5个商品，其中成功3个，失败2个！"
                           << QStringList{"第4个商品\t错误信息：数据全部无效或为空！", "第5个商品"};
    QTest::newRow("prices") << 8 << "sku-prices.csv" << "price updated: SKU %1, price 88.90, market price 199.00\n"
                            << "导入已完成，本次共导入5个商品，其中成功3个，失败2个！"
                            << QStringList{"第4个商品\t错误信息：部分或全部数据无效或为空，请检查导入文件！", "第5个商品"};
    // Here %1 is a ware number, where the two rows above have a SKU number.
    QTest::newRow("item numbers") << 6 << "item-numbers.csv" << "item number updated: ware %1, item number HH-001\n"
                                  << "导入已完成，本次共导入5个商品，其中成功3个，失败2个！"
                                  << QStringList{"第4个商品\t错误信息：数据全部无效或为空！", "第5个商品"};
}

void tst_SandboxOnlineUpdates::samplesUpdateTheMarketplace()
{
    QFETCH(int, kind);
    QFETCH(QString, sample);
    QFETCH(QString, printed);
    QFETCH(QString, summary);
    QFETCH(QStringList, refused);
    const QPair<QString, QString> run = Import(kind, sample);
    // Also catches an import that ended early, since its error text stands where the summary
    // would.
    QCOMPARE(run.first, summary);
    for (const QString &line : refused)
        QVERIFY2(run.second.contains(line), qPrintable(run.second));
    // Only the first record's update is looked for; the summary's count covers the other
    // successes.
    const QByteArray line = printed.arg(FirstSampleValue(sample)).toUtf8();
    QVERIFY2(m_sandbox.WaitForOutput(line), m_sandbox.Output().constData());
}

// The goods list finds the new item number when it reads the goods again.
void tst_SandboxOnlineUpdates::itemNumberReachesTheStoredGoods()
{
    // Taking the number from the sample ties the stored goods to the record that the import
    // updates.
    const qint64 wareId = FirstSampleValue(QStringLiteral("item-numbers.csv")).toLongLong();
    QVERIFY(wareId > 0);
    WareDataEntity ware(QStringLiteral("sandbox-online-1"));
    ware.SetWareId(wareId);
    ware.SetTitle(QStringLiteral("已下载的商品"));
    // Differs from the sample's item number, so the check at the end can pass only if the import
    // changed the row.
    ware.SetItemNum(QStringLiteral("旧货号"));
    ware.SetWareStatus(WareDataEntity::ON_SALE);
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));
    // The same sample has already been imported by an earlier case, and a repeat must count the
    // same 3 and 2.
    QCOMPARE(Import(6, QStringLiteral("item-numbers.csv")).first,
             QStringLiteral("导入已完成，本次共导入5个商品，其中成功3个，失败2个！"));
    QCOMPARE(m_sandbox.Db().Scalar(QStringLiteral("Ware"),
                          QStringLiteral("SELECT item_num FROM ware_data WHERE client_id='sandbox-online-1'"))
                 .toString(),
             QStringLiteral("HH-001"));
}

void tst_SandboxOnlineUpdates::attributeSamplesUpdateTheOnlineGoods_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("lastRefusal");
    // The two lists run in parallel, split by bars: 20211 goes with 山河 and 20217, the seventh,
    // with 420. The pair 20218:202180 is listed apart under attributes.
    QTest::newRow("books") << 9 << "book-attributes.csv"
                           << "goods updated: ware 3000000001, title 山河长篇（线上）, "
                              "input_pids 20211|20212|20213|20214|20215|20216|20217, "
                              "input_strs 山河|山河出版社|9787111234567|2|2020-01-15|32开|420, attributes 20218:202180\n"
                           << "ISBN字段的值无效！";
    // Five ids and five texts here. The refusal of the fourth record is the one that differs
    // between the two samples, hence its own column.
    QTest::newRow("audio-video") << 10 << "av-attributes.csv"
                                 << "goods updated: ware 3000000002, title 纪录片合集DVD（线上）, "
                                    "input_pids 20221|20222|20223|20224|20225, "
                                    "input_strs 新导演|某主演|2|12|2013-05-01, attributes 20227:202271\n"
                                 << "扩展属性不正确！";
}

void tst_SandboxOnlineUpdates::attributeSamplesUpdateTheOnlineGoods()
{
    QFETCH(int, kind);
    QFETCH(QString, sample);
    QFETCH(QString, printed);
    QFETCH(QString, lastRefusal);
    const QPair<QString, QString> run = Import(kind, sample);
    // Four records: the first is updated, and the other three are refused for the reasons checked
    // below.
    QCOMPARE(run.first, QStringLiteral("导入已完成，本次共导入4个商品，其中成功1个，失败3个！"));
    QVERIFY2(m_sandbox.WaitForOutput(printed.toUtf8()), m_sandbox.Output().constData());
    QVERIFY2(run.second.contains(QStringLiteral("第2个商品\t错误信息：商品类目与商品原有类目不符")), qPrintable(run.second));
    QVERIFY(run.second.contains(QStringLiteral("第3个商品\t错误信息：商品编码获取不到商品信息，请检查编码是否正确")));
    QVERIFY(run.second.contains(QStringLiteral("第4个商品\t错误信息：") + lastRefusal));
}

void tst_SandboxOnlineUpdates::servesTheFieldHelp()
{
    Zentrova::utils::IniSetting ini(QDir(m_sandbox.AppDir()).filePath(QStringLiteral("config/marketplace.ini")));
    const QString address = ini.GetText(QStringLiteral("Marketplace"), QStringLiteral("csvfieldhelp"));
    // The port is left open, so only the local start of the address is compared.
    QVERIFY2(address.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(address));
    QNetworkAccessManager network;
    QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    // Connecting after get() is early enough, as the reply finishes from the event loop, which
    // first runs in wait().
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    // finished is emitted for failed requests too, so the error is checked apart.
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(QString::fromUtf8(reply->readAll()).contains(QStringLiteral("字段填写要求说明")));
}

// The demo's local goods open in the editor with their category path, so
// their save is not refused for a missing category.
void tst_SandboxOnlineUpdates::localGoodsCategoriesAreTheMarketplaces()
{
    bool ok = false;
    // These are the categories that initTestCase downloaded; ok tells a failed read from an empty
    // result.
    const auto cats = Zentrova::ware::CatsLoader::Instance()->GetVenderCats(ok);
    QVERIFY(ok);
    for (const auto &category : Zentrova::test::GoodsFixture::MarketCategories()) {
        const QString path = Zentrova::ware::WareBasisRules::CategoryPath(cats, category.first);
        // The fixture gives the end of the path, so parent categories may stand before it. On
        // failure the message names the category id and the path found.
        QVERIFY2(path.endsWith(category.second), qPrintable(QString::number(category.first) + ": " + path));
    }
}

// No window is opened, but the spies and the network reply need the event loop of a core
// application.
QTEST_GUILESS_MAIN(tst_SandboxOnlineUpdates)
#include "tst_SandboxOnlineUpdates.moc"
