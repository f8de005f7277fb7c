/*
 * Feeds short GB18030 files to the imports that send item numbers, stock and prices online, and
 * checks the request JSON, the log and the summary of each run, as well as header checks and
 * templates. Import() is the common path: WriteCsv() puts the text into a new file,
 * OnlineImportRun::Run() imports it, and the results and the gateway's calls are gathered in an
 * ImportRun. init() rebuilds the market with one item and one SKU and clears the call log last, so
 * tests count only their own requests. Header tests use the thread object directly without
 * starting it.
 */
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "support/GoodsFixture.h"
#include "support/LogCapture.h"
#include "support/OtherCsvReaders.h"
#include "support/Gb18030Text.h"
#include "ware/WareRequestEnv.h"
#include "ware/csvimport/OnlineImportRun.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::GoodsFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::WareCSVImportImpl;
using Zentrova::ware::WareImportBookCSVThread;

namespace {

// The same numbers go to SetImportType(), OnlineImportRun::Run() and WriteKindTemplate(), so they
// must stay in step with what those accept.
const int kItemNumberKind = 6;
const int kStockKind = 7;
const int kPriceKind = 8;
// Seven digits, because ids of five digits are refused before any request is made.
const qint64 kOnlineWare = 2000001;
const qint64 kOnlineSku = 3000001;

// What one import through the book thread left behind.
struct ImportRun
{
    // Empty when the header passed. Tests check it first, since a refused header would also
    // explain a run without calls.
    QString headerError;
    QString summary;
    QString log;
    // All requests since the log was last cleared, not just those of this import. A test that adds
    // market data after init() clears the log again.
    QList<FakeApiCall> calls;
    // Goods items the importer handed on for the goods list.
    int goodsTold = 0;
};

} // namespace

// The online updates of kinds 6 to 8 through the thread the dialog runs,
// against the fake marketplace; what went out is read from the gateway's log.
class tst_WareCSVOnlineUpdates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void itemNumberRecordsRefused_data();
    void itemNumberRecordsRefused();
    void itemNumberOfStoredGoodsChangesTheLocalCopyQuietly();
    void itemNumberOfGoodsNotStoredOnlyGoesOnline();
    void itemNumberRefusedByTheGatewaySaysWhy();
    void priceValues_data();
    void priceValues();
    void emptyMarketPriceIsLeftOut();
    void stockValues_data();
    void stockValues();
    void headers_data();
    void headers();
    void unknownColumnIsNamedButPasses();
    void takesUpThirtyThousandRecordsAtMost();
    void templatesHoldTheTitles_data();
    void templatesHoldTheTitles();
    void templateInAFolderNotWritable();

private:
    QString WriteCsv(const QString &text);
    ImportRun Import(int kind, const QString &text);
    static QString ParamJson(const FakeApiCall &call) { return QString::fromUtf8(call.paramJson); }

    WareRequestEnv m_env;
    QTemporaryDir m_files;
    // m_files lasts as long as the class, so the counter gives every file a name of its own.
    int m_fileCount = 0;
};

void tst_WareCSVOnlineUpdates::initTestCase()
{
    QVERIFY(m_env.Start());
    // Set once for the class, since no test here changes the user type.
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
}

void tst_WareCSVOnlineUpdates::init()
{
    m_env.ResetMarket();
    FakeMarketplace::Ware ware;
    ware.wareId = kOnlineWare;
    ware.title = QStringLiteral("线上商品");
    FakeMarketplace::Sku sku;
    sku.skuId = kOnlineSku;
    ware.skus << sku;
    m_env.Market().AddWare(ware);
    m_env.Gateway().ClearCalls();
}

QString tst_WareCSVOnlineUpdates::WriteCsv(const QString &text)
{
    const QString path = m_files.filePath(QStringLiteral("file%1.csv").arg(++m_fileCount));
    return Zentrova::test::WriteGb18030(path, text) ? path : QString();
}

ImportRun tst_WareCSVOnlineUpdates::Import(int kind, const QString &text)
{
    ImportRun run;
    const Zentrova::test::OnlineImportRun online =
        Zentrova::test::OnlineImportRun::Run(kind, WriteCsv(text), 1, [this, &run](WareCSVImportImpl *importer) {
            // With this object as context the counter is raised in the test's own thread, even
            // when the importer emits from another one. The lambda refers to the local run, so the
            // importer must not emit after this function has returned.
            connect(importer, &WareCSVImportImpl::OneWareImportFinishedSignal, this, [&run] { ++run.goodsTold; });
        });
    run.headerError = online.headerError;
    run.summary = online.summary;
    run.log = online.log;
    // Taken after the import has ended, when no further request can be added.
    run.calls = m_env.Gateway().Calls();
    return run;
}

void tst_WareCSVOnlineUpdates::itemNumberRecordsRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("debugText");
    QTest::newRow("goods id of five digits") << "12345,A-1" << "商品编号字段的值无效！";
    QTest::newRow("goods id with a leading zero") << "012345,A-1" << "商品编号字段的值无效！";
    // Above 9223372036854775807, the largest signed 64-bit value, so the text is all digits and
    // still no usable id.
    QTest::newRow("goods id beyond 64 bits") << "9999999999999999999,A-1" << "商品编号字段的值无效！";
    QTest::newRow("empty item number") << QString::number(kOnlineWare) + "," << "";
}

// The rule's own text goes only to a debug line; the record says it had nothing usable.
void tst_WareCSVOnlineUpdates::itemNumberRecordsRefused()
{
    QFETCH(QString, record);
    QFETCH(QString, debugText);
    // Has to exist before the import, or the debug line would be written uncaught.
    LogCapture capture;
    QVERIFY(capture.IsValid());
    const ImportRun run = Import(kItemNumberKind, "商品编号,货号\r\n" + record + "\r\n");
    QVERIFY2(run.headerError.isEmpty(), qPrintable(run.headerError));
    // A refused record stops short of the gateway; nothing is sent with a doubtful id.
    QVERIFY(run.calls.isEmpty());
    QVERIFY2(run.log.contains(QStringLiteral("第1个商品\t错误信息：数据全部无效或为空！")), qPrintable(run.log));
    QVERIFY(!run.log.contains(QStringLiteral("字段的值无效")));
    QVERIFY(QString::fromUtf8(capture.Text()).contains(debugText));
    QCOMPARE(run.summary, QStringLiteral("导入已完成，本次共导入1个商品，其中成功0个，失败1个！"));
}

void tst_WareCSVOnlineUpdates::itemNumberOfStoredGoodsChangesTheLocalCopyQuietly()
{
    QVERIFY(GoodsFixture::Write(3));
    const qint64 wareId = GoodsFixture::Ware(1).ware_id;
    QVERIFY(wareId > 0);
    // The market must know the same id as the stored item, or the update would have nothing to
    // change online.
    FakeMarketplace::Ware ware;
    ware.wareId = wareId;
    m_env.Market().AddWare(ware);
    m_env.Gateway().ClearCalls();

    // The quotes stand inside the value and not at its start, so they are read as part of it. They
    // are escaped in the JSON and stored plainly in the table.
    const ImportRun run = Import(kItemNumberKind, QStringLiteral("商品编号,货号\r\n%1,新货号\"1\"\r\n").arg(wareId));

    QCOMPARE(run.summary, QStringLiteral("导入已完成，本次共导入1个商品，其中成功1个，失败0个！"));
    QCOMPARE(run.calls.size(), 1);
    QCOMPARE(run.calls.first().Method(), QByteArray("zeltro.ware.update"));
    QCOMPARE(ParamJson(run.calls.first()), QStringLiteral("{\"ware_id\":\"%1\",\"item_num\":\"新货号\\\"1\\\"\"}").arg(wareId));
    // The local row is looked up by its client_id, which shows that the import found its way from
    // the online id to the stored item.
    const QString clientId = GoodsFixture::Ware(1).client_id;
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT item_num FROM ware_data WHERE client_id='" + clientId + "'").toString(),
             QStringLiteral("新货号\"1\""));
    // The table has changed, yet no signal for the goods list was sent.
    QCOMPARE(run.goodsTold, 0);
}

// An item missing from the local table is no failure: the request goes out, the record counts as a
// success, and the absence is only mentioned in a debug line.
void tst_WareCSVOnlineUpdates::itemNumberOfGoodsNotStoredOnlyGoesOnline()
{
    LogCapture capture;
    QVERIFY(capture.IsValid());
    const ImportRun run = Import(kItemNumberKind, QStringLiteral("商品编号,货号\r\n%1,B-2\r\n").arg(kOnlineWare));
    QCOMPARE(run.calls.size(), 1);
    QCOMPARE(ParamJson(run.calls.first()), QStringLiteral("{\"ware_id\":\"%1\",\"item_num\":\"B-2\"}").arg(kOnlineWare));
    QCOMPARE(run.summary, QStringLiteral("导入已完成，本次共导入1个商品，其中成功1个，失败0个！"));
    QVERIFY(QString::fromUtf8(capture.Text()).contains(QStringLiteral("商品编号%1不存在").arg(kOnlineWare)));
}

void tst_WareCSVOnlineUpdates::itemNumberRefusedByTheGatewaySaysWhy()
{
    // Makes the next update fail with a text of its own; finding that text after the prefix shows
    // that the gateway's reason is passed on and not replaced by a general one.
    m_env.Market().Fail("zeltro.ware.update", "66", QStringLiteral("货号过长"));
    const ImportRun run = Import(kItemNumberKind, QStringLiteral("商品编号,货号\r\n%1,C-3\r\n").arg(kOnlineWare));
    QCOMPARE(run.calls.size(), 1);
    const QString prefix = QStringLiteral("第1个商品\t错误信息：商品编号%1更新货号失败——").arg(kOnlineWare);
    QVERIFY2(run.log.contains(prefix + QStringLiteral("货号过长")), qPrintable(run.log));
}

void tst_WareCSVOnlineUpdates::priceValues_data()
{
    QTest::addColumn<QString>("skuId");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("sent");
    const QString sku = QString::number(kOnlineSku);
    QTest::newRow("zero") << sku << "0" << false;
    QTest::newRow("zero with decimals") << sku << "0.00" << false;
    QTest::newRow("only decimals") << sku << ".5" << true;
    QTest::newRow("nine digits and two decimals") << sku << "123456789.12" << true;
    QTest::newRow("ten digits") << sku << "1234567890" << false;
    QTest::newRow("three decimals") << sku << "1.234" << false;
    QTest::newRow("id not a number") << "abc" << "12.50" << false;
    QTest::newRow("id of five digits") << "12345" << "12.50" << false;
}

void tst_WareCSVOnlineUpdates::priceValues()
{
    QFETCH(QString, skuId);
    QFETCH(QString, price);
    QFETCH(bool, sent);
    // The market price is valid in each row, so a refusal can only come from the SKU id or the
    // price.
    const ImportRun run = Import(kPriceKind, "*SKU编号,*sku岚港价,市场价\r\n" + skuId + "," + price + ",99.00\r\n");
    QVERIFY2(run.headerError.isEmpty(), qPrintable(run.headerError));
    QCOMPARE(run.calls.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(run.calls.first().Method(), QByteArray("zeltro.sku.price.update"));
        // The price goes out exactly as typed, so .5 is sent as ".5" and not filled up or turned
        // into hundredths.
        QCOMPARE(ParamJson(run.calls.first()),
                 QStringLiteral("{\"sku_id\":\"%1\",\"price\":\"%2\",\"market_price\":\"99.00\"}").arg(skuId, price));
    } else {
        QVERIFY2(run.log.contains(QStringLiteral("部分或全部数据无效或为空，请检查导入文件！")), qPrintable(run.log));
    }
}

void tst_WareCSVOnlineUpdates::emptyMarketPriceIsLeftOut()
{
    const ImportRun run = Import(kPriceKind, QStringLiteral("*SKU编号,*sku岚港价,市场价\r\n%1,12.50,\r\n").arg(kOnlineSku));
    QCOMPARE(run.calls.size(), 1);
    // The key is missing altogether; an empty market_price in the request would be a value of its
    // own.
    QCOMPARE(ParamJson(run.calls.first()), QStringLiteral("{\"sku_id\":\"%1\",\"price\":\"12.50\"}").arg(kOnlineSku));
    QCOMPARE(m_env.Market().FindSku(kOnlineSku)->price, QStringLiteral("12.50"));
}

// Stock has to fit an int and not be negative. Unlike a price it may be 0; 2147483647 is the
// largest int, and one more is refused.
void tst_WareCSVOnlineUpdates::stockValues_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<bool>("sent");
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("largest int") << "2147483647" << true;
    QTest::newRow("beyond an int") << "2147483648" << false;
}

void tst_WareCSVOnlineUpdates::stockValues()
{
    QFETCH(QString, stock);
    QFETCH(bool, sent);
    const ImportRun run = Import(kStockKind, QStringLiteral("SKU编号,库存\r\n%1,%2\r\n").arg(kOnlineSku).arg(stock));
    QCOMPARE(run.calls.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(ParamJson(run.calls.first()),
                 QStringLiteral("{\"sku_id\":\"%1\",\"quantity\":\"%2\"}").arg(kOnlineSku).arg(stock));
        // Read from the market itself, so the request was not only well formed but also took
        // effect.
        QCOMPARE(m_env.Market().FindSku(kOnlineSku)->stock, stock.toLongLong());
    } else {
        QVERIFY2(run.log.contains(QStringLiteral("第1个商品\t错误信息：数据全部无效或为空！")), qPrintable(run.log));
    }
}

void tst_WareCSVOnlineUpdates::headers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("error");
    const QString stockRefused = QStringLiteral("导入库存CSV：导入字段无效，请确认！");
    const QString itemRefused = QStringLiteral("导入货号CSV：导入字段无效，请确认！");
    QTest::newRow("price without 市场价") << kPriceKind << "*SKU编号,*sku岚港价"
                                         << QStringLiteral("导入SKU岚港价CSV：导入字段无效，请确认！");
    // The number of columns is right, but the same title fills both and 库存 is missing.
    QTest::newRow("stock title twice") << kStockKind << "SKU编号,SKU编号" << stockRefused;
    // Both titles are present here, and the second 库存 alone is enough for a refusal, since it
    // would be unclear which column counts.
    QTest::newRow("stock title twice beside the other") << kStockKind << "SKU编号,库存,库存" << stockRefused;
    QTest::newRow("item title twice") << kItemNumberKind << "商品编号,货号,货号" << itemRefused;
    QTest::newRow("item number alone") << kItemNumberKind << "商品编号" << itemRefused;
    QTest::newRow("price in full") << kPriceKind << "*SKU编号,*sku岚港价,市场价" << QString();
}

void tst_WareCSVOnlineUpdates::headers()
{
    QFETCH(int, kind);
    QFETCH(QString, header);
    QFETCH(QString, error);
    WareImportBookCSVThread thread;
    thread.SetImportType(kind);
    QString text;
    QVERIFY(thread.SetFileName(WriteCsv(header + "\r\n1,2,3\r\n"), text));
    // The kind and the file must be set before CheckHeader(). It returns true exactly when no
    // error is expected, and the next line checks that it leaves the text empty in that case.
    QCOMPARE(thread.CheckHeader(text), error.isEmpty());
    QCOMPARE(text, error);
}

void tst_WareCSVOnlineUpdates::unknownColumnIsNamedButPasses()
{
    WareImportBookCSVThread thread;
    thread.SetImportType(kStockKind);
    QString text;
    QVERIFY(thread.SetFileName(WriteCsv(QStringLiteral("SKU编号,备注,库存\r\n%1,x,5\r\n").arg(kOnlineSku)), text));
    QVERIFY2(thread.CheckHeader(text), qPrintable(text));
    // The column is reported only through the importer, a child object of the thread;
    // CheckHeader() itself returns true.
    QCOMPARE(thread.findChild<WareCSVImportImpl *>()->GetLastError(), QStringLiteral("导入CSV文件：不可识别的字段 备注"));
}

// Blank records make no calls, so the limit is reached quickly.
void tst_WareCSVOnlineUpdates::takesUpThirtyThousandRecordsAtMost()
{
    QString text = QStringLiteral("SKU编号,库存\r\n%1,7\r\n").arg(kOnlineSku);
    // With the real record this makes 30001, one more than is taken up. The first succeeds and the
    // next 29999 fail as blank, so record 30000 is still logged and the last one is never reached.
    text += QString(QStringLiteral("\r\n")).repeated(30000);
    const ImportRun run = Import(kStockKind, text);
    QCOMPARE(run.calls.size(), 1);
    QCOMPARE(run.summary, QStringLiteral("已达到单次导入最大值，本次共导入30000个商品，其中成功1个，失败29999个！"));
    QVERIFY(run.log.contains(QStringLiteral("已达到单次导入最大值：30000")));
    QVERIFY(run.log.contains(QStringLiteral("第30000个商品\t错误信息：空行！")));
}

void tst_WareCSVOnlineUpdates::templatesHoldTheTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("titles");
    QTest::newRow("item number") << kItemNumberKind << "商品编号,货号";
    QTest::newRow("stock") << kStockKind << "SKU编号,库存";
    QTest::newRow("price") << kPriceKind << "*SKU编号,*sku岚港价,市场价";
}

// iconv reads the file, so the bytes are GB18030 whatever our codec thinks;
// the title record has no line end.
void tst_WareCSVOnlineUpdates::templatesHoldTheTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, titles);
    // The kind is part of the name because all rows write into the same folder.
    const QString path = m_files.filePath(QStringLiteral("template%1.csv").arg(kind));
    QString error;
    QVERIFY2(Zentrova::ware::WriteKindTemplate(path, error, kind), qPrintable(error));
    QCOMPARE(Zentrova::test::IconvFromGb18030(path), titles);
}

void tst_WareCSVOnlineUpdates::templateInAFolderNotWritable()
{
    // A plain file stands where the path needs a folder, so creating stock.csv below it fails for
    // any user. Taking away write permission would not stop an administrator.
    QFile blocker(m_files.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    QVERIFY(!Zentrova::ware::WriteKindTemplate(blocker.fileName() + "/stock.csv", error, kStockKind));
    QCOMPARE(error, QStringLiteral("文件可能被占用！"));
}

// Supplies the QCoreApplication that the import thread's queued signals need for delivery, without
// a display.
QTEST_GUILESS_MAIN(tst_WareCSVOnlineUpdates)
#include "tst_WareCSVOnlineUpdates.moc"
