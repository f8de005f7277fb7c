/*
 * Exercises the book and item import threads through their public calls: file check, header check,
 * record count, start, stop and the signals they pass on. A run needs its kind first, then the
 * file name, then the header check, and only then StartImport(). The importers come from makers
 * registered in the shared factory for the length of this test. Requests end at the fake gateway
 * in m_env, where one test holds back an answer to see that a stop does not wait for it.
 */
#include "TestKindImport.h"
#include "WarePlugin/csvimport/CSVImporterFactory.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/csvimport/WareImportItemCSVThread.h"
#include "support/Gb18030Text.h"
#include "ware/WareRequestEnv.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::TestKindImport;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CSVImporterFactory;
using Zentrova::ware::WareImportBookCSVThread;
using Zentrova::ware::WareImportItemCSVThread;

// The test kind stands in kind 4's place (books) and kind 1's (platform goods).
class tst_WareImportCSVThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileCheckTexts_data();
    void fileCheckTexts();
    void unknownTitlesAreRefused();
    void kindWithoutImporterFailsItsTexts_data();
    void kindWithoutImporterFailsItsTexts();
    void recordCountBeforeAFile();
    void stopBeforeAStartDoesNothing();
    void importRunsInTheWorkerAndReports();
    void stopCutsAStalledRequestShort();

private:
    // Encodes the text as GB18030 and returns an empty path if the file could not be written.
    QString WriteCsv(const QString &name, const QString &text);
    WareRequestEnv m_env;
    QTemporaryDir m_files;
};

void tst_WareImportCSVThread::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
    CSVImporterFactory::SetMaker(4, [] { return new TestKindImport; });
    CSVImporterFactory::SetMaker(1, [] { return new TestKindImport; });
    // The attribute updates stand for kinds without importer.
    CSVImporterFactory::SetMaker(9, {});
    CSVImporterFactory::SetMaker(10, {});
}

void tst_WareImportCSVThread::cleanupTestCase()
{
    // The makers sit in the factory, not in this object, so they have to be taken out by hand.
    CSVImporterFactory::SetMaker(4, {});
    CSVImporterFactory::SetMaker(1, {});
}

QString tst_WareImportCSVThread::WriteCsv(const QString &name, const QString &text)
{
    const QString path = m_files.filePath(name);
    return Zentrova::test::WriteGb18030(path, text) ? path : QString();
}

void tst_WareImportCSVThread::fileCheckTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "missing.csv" << QStringLiteral("图书CSV导入：文件不存在！");
    // A folder of that name cannot be read, whoever runs the test.
    QTest::newRow("cannot be read") << "folder.csv" << QStringLiteral("图书CSV导入：文件可能被占用！");
}

void tst_WareImportCSVThread::fileCheckTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    // Runs for both rows; the second time the folder exists and mkdir returns false, which does no
    // harm, so the result is not checked.
    QDir(m_files.path()).mkdir(QStringLiteral("folder.csv"));
    WareImportBookCSVThread thread;
    thread.SetImportType(4);
    // Filled beforehand to show that a failure replaces the text rather than adding to it.
    QString text = QStringLiteral("before");
    QVERIFY(!thread.SetFileName(m_files.filePath(name), text));
    QCOMPARE(text, error);
    QVERIFY(!thread.CheckHeader(text));
    // The header check keeps the reason after the first full-width colon and changes what stands
    // before it: "图书CSV导入：文件不存在！" becomes "导入CSV失败：文件不存在！".
    QCOMPARE(text, QStringLiteral("导入CSV失败：") + error.mid(error.indexOf(QStringLiteral("：")) + 1));
}

void tst_WareImportCSVThread::unknownTitlesAreRefused()
{
    WareImportBookCSVThread thread;
    thread.SetImportType(4);
    QString error;
    // Naming the file succeeds whatever its titles are; they are judged only by CheckHeader().
    QVERIFY(thread.SetFileName(WriteCsv("unknown.csv", "other,note\r\n1,2"), error));
    QVERIFY(error.isEmpty());
    QVERIFY(!thread.CheckHeader(error));
    QCOMPARE(error, QStringLiteral("导入图书CSV：导入字段无效，请确认！"));
}

void tst_WareImportCSVThread::kindWithoutImporterFailsItsTexts_data()
{
    QTest::addColumn<bool>("book");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("book attributes") << true << 9 << QStringLiteral("批量修改图书规格参数CSV导入：初始化失败，内存不足！");
    QTest::newRow("audio-video attributes") << true << 10 << QStringLiteral("批量修改音像规格参数CSV导入：初始化失败，内存不足！");
    // Kind 4 does have a maker at this point, yet the item thread refuses it: a maker in the
    // factory is not enough, the kind must also belong to the thread.
    QTest::newRow("book kind on the item thread")
        << false << 4 << QStringLiteral("商品CSV导入：初始化失败，内存不足！");
}

void tst_WareImportCSVThread::kindWithoutImporterFailsItsTexts()
{
    QFETCH(bool, book);
    QFETCH(int, kind);
    QFETCH(QString, error);
    QScopedPointer<Zentrova::ware::WareImportCSVThread> thread;
    if (book)
        thread.reset(new WareImportBookCSVThread);
    else
        thread.reset(new WareImportItemCSVThread);
    thread->SetImportType(kind);
    QString text;
    QVERIFY(!thread->SetFileName(WriteCsv("any.csv", "商品编号\r\n1"), text));
    QCOMPARE(text, error);
    QVERIFY(!thread->CheckHeader(text));
    // Unlike the file errors, a missing importer gives the same text from both calls.
    QCOMPARE(text, error);
    QCOMPARE(thread->GetRecordCount(), qint64(-1));
}

void tst_WareImportCSVThread::recordCountBeforeAFile()
{
    WareImportItemCSVThread thread;
    thread.SetImportType(1);
    // -1 means that there is no importer yet, 0 that there is one but no file has been read.
    QCOMPARE(thread.GetRecordCount(), qint64(-1));
    QVERIFY(thread.InitImporter());
    QCOMPARE(thread.GetRecordCount(), qint64(0));
}

void tst_WareImportCSVThread::stopBeforeAStartDoesNothing()
{
    WareImportBookCSVThread thread;
    thread.SetImportType(4);
    // Stops once without an importer and once with one. The full import that follows shows that
    // neither stop lingers and cancels a later start.
    thread.StopImport();
    QVERIFY(thread.IsImportFinished());
    QVERIFY(thread.InitImporter());
    thread.StopImport();
    QVERIFY(thread.IsImportFinished());
    QString error;
    QVERIFY(thread.SetFileName(WriteCsv("two.csv", "商品编号,标题\r\n1,a\r\n2,b"), error));
    QVERIFY(thread.CheckHeader(error));
    QSignalSpy statuses(&thread, &WareImportBookCSVThread::ImportWareStatusSignal);
    QSignalSpy stopped(&thread, &WareImportBookCSVThread::ImportCSVStopSignal);
    thread.StartImport();
    // wait() needs a signal that arrives after it has begun. That holds because the worker's
    // signals are queued and delivered only when the event loop inside wait() runs.
    QVERIFY(stopped.wait());
    QCOMPARE(statuses.last().first().toString(),
             QStringLiteral("导入已完成，本次共导入2个商品，其中成功2个，失败0个！"));
}

// The importer's signals come queued from the worker, through the thread's own.
void tst_WareImportCSVThread::importRunsInTheWorkerAndReports()
{
    WareImportItemCSVThread thread;
    thread.SetImportType(1);
    QString error;
    QVERIFY(thread.SetFileName(WriteCsv("items.csv", "商品编号,标题\r\n1,a\r\n\r\n3,c\r\n"), error));
    QVERIFY(thread.CheckHeader(error));
    // The empty line between the two items counts as a record, the line end after the last one
    // does not: 1, empty, 3 makes three.
    QCOMPARE(thread.GetRecordCount(), qint64(3));
    QSignalSpy current(&thread, &WareImportItemCSVThread::CurrentImportWareSignal);
    QSignalSpy logs(&thread, &WareImportItemCSVThread::ImportCSVLogFileSignal);
    QSignalSpy stopped(&thread, &WareImportItemCSVThread::ImportCSVStopSignal);
    thread.StartImport();
    QVERIFY(stopped.wait());
    QVERIFY(thread.IsImportFinished());
    QCOMPARE(current.size(), 3);
    QCOMPARE(current.last().first().toInt(), 3);
    QCOMPARE(logs.size(), 1);
    // The import counts as finished once the stop signal is in, while the thread itself may still
    // be winding down; this checks that it ends too.
    QVERIFY(thread.wait(5000));
}

// The item-number update of the first record never gets its answer; the
// stop must not wait for the request's time-out.
void tst_WareImportCSVThread::stopCutsAStalledRequestShort()
{
    m_env.ResetMarket();
    m_env.Gateway().On("zeltro.ware.update", FakeApiReply::Transport(FakeHttpResponse::Hold()));
    WareImportBookCSVThread thread;
    thread.SetImportType(4);
    QString error;
    QVERIFY(thread.SetFileName(WriteCsv("stall.csv", "商品编号,标题\r\n1,a\r\n2,b\r\n3,c"), error));
    QVERIFY(thread.CheckHeader(error));
    thread.SetImportParam(true);
    QSignalSpy statuses(&thread, &WareImportBookCSVThread::ImportWareStatusSignal);
    QSignalSpy stopped(&thread, &WareImportBookCSVThread::ImportCSVStopSignal);
    thread.StartImport();
    // The stop must meet a request that is already under way. Without this wait it could come
    // before the first record and the test would prove nothing about stalled requests.
    QVERIFY(m_env.Gateway().WaitForCalls(1));
    QElapsedTimer clock;
    clock.start();

    thread.StopImport();

    // This wait blocks the test's thread without running its event loop, so the queued stop signal
    // is still to come when stopped.wait() is reached.
    QVERIFY(thread.wait(5000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(stopped.wait());
    // The record that was cut short counts as imported and failed; the two not yet begun are left
    // out, hence 1 and not 3.
    QCOMPARE(statuses.last().first().toString(),
             QStringLiteral("已取消导入，本次共导入1个商品，其中成功0个，失败1个！"));
    // A single call shows that no further record was sent after the stop.
    QCOMPARE(m_env.Gateway().Calls().size(), 1);
    m_env.ResetMarket();
}

QTEST_GUILESS_MAIN(tst_WareImportCSVThread)
#include "tst_WareImportCSVThread.moc"
