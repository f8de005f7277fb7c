/*
 * Checks QFileDownloader against a local HTTP server: a download either puts the complete body at
 * the target path or returns false and leaves the folder as it was. Each test gets a new temporary
 * folder and server, sets a route, calls the blocking Download and then looks at the files. The
 * server answers from the main thread's event loop, which therefore has to keep running while a
 * download waits. The last two tests move the download to a worker thread to check waiting and
 * interruption there.
 */
#include "common/network/http/ReplyLimits.h"
#include "shell/plugin/request/QFileDownloader.h"
#include "support/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using Zentrova::Plugin::request::QFileDownloader;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

// Needed because the replies are used as a data column.
Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

// A generous limit for cases that should end by themselves. Cases that can end only by running out
// of time pass 300 instead, to keep the run short.
const int kTimeOutMs = 5000;
// The same size limit goes into each download here, so the failing cases fail for other reasons
// than size.
const qint64 kMaxBytes = Zentrova::network::http::ReplyLimits::kPluginArchive;
const QByteArray kEarlier = "earlier file";

// A file that is missing or cannot be opened gives an empty array, just like an empty file. Tests
// that care about the difference also call QFile::exists.
QByteArray ContentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Opening for writing truncates an older file, and the byte count catches a short write. The
    // file is closed when it goes out of scope, before the test goes on.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A port on which nothing listens any more.
quint16 ClosedPort()
{
    QTcpServer server;
    // With no port given the system picks a free one. The server is destroyed on return, after the
    // number has been read, so a connection to that port is refused.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class tst_QFileDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void successfulAnswerWritesTheBody();
    void successReplacesAnEarlierFile();
    void failedAnswerLeavesTheFileAsItWas_data();
    void failedAnswerLeavesTheFileAsItWas();
    void bodyArrivingAfterTheTimeOutIsNeverWritten();
    void connectionDroppedMidBodyFails();
    void unreachableHostFails();
    void onlyWebAddressesAreFetched_data();
    void onlyWebAddressesAreFetched();
    void missingFolderFails();
    void workerThreadDownloadsWhileTheGuiThreadRuns();
    void stoppedThreadEndsItsWaitAtOnce();

private:
    QString Target() const { return m_dir->filePath(QStringLiteral("icon.png")); }

    // Replacing the pointer destroys the old QTemporaryDir, which removes its folder and any files
    // a test left there.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<FakeHttpServer> m_server;
};

void tst_QFileDownloader::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // A new server also drops the routes and recorded requests of the previous test, so request
    // counts start at zero.
    m_server.reset(new FakeHttpServer);
    QVERIFY(m_server->Listen());
}

void tst_QFileDownloader::successfulAnswerWritesTheBody()
{
    // The length is given because the body is binary: 8 leading bytes, 11 for -icon-bytes and the
    // closing zero of the literal make 20. A download that treated the body as text could lose
    // that zero.
    const QByteArray body("\x89PNG\r\n\x1a\n-icon-bytes", 20);
    m_server->Route("GET", QStringLiteral("/icon.png"), FakeHttpResponse::Text(body));
    QFileDownloader downloader;

    // The blanks before the address and the line break after it must be ignored.
    QVERIFY(
        downloader.Download(QStringLiteral("  ") + m_server->Url(QStringLiteral("/icon.png")) + QStringLiteral("\n"),
                            Target(), kTimeOutMs, kMaxBytes));

    QCOMPARE(ContentOf(Target()), body);
    // Just the target may remain; a temporary file left beside it would show up here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({"icon.png"}));
}

void tst_QFileDownloader::successReplacesAnEarlierFile()
{
    // The old file has 24 bytes and the new body 3, so writing over it without truncating would
    // leave a visible tail.
    QVERIFY(WriteFile(Target(), kEarlier + kEarlier));
    m_server->Route("GET", QStringLiteral("/icon.png"), FakeHttpResponse::Text("new"));
    QFileDownloader downloader;

    QVERIFY(downloader.Download(m_server->Url(QStringLiteral("/icon.png")), Target(), kTimeOutMs, kMaxBytes));

    QCOMPARE(ContentOf(Target()), QByteArray("new"));
}

// An error page is not a file even though it has a body, and an empty body counts as failure too.
// The last two rows never finish by themselves, so they use the short limit, which each run spends
// twice.
void tst_QFileDownloader::failedAnswerLeavesTheFileAsItWas_data()
{
    QTest::addColumn<FakeHttpResponse>("response");
    QTest::addColumn<int>("timeOutMs");

    QTest::newRow("404 page") << FakeHttpResponse::Text("<html>not found</html>", 404) << kTimeOutMs;
    QTest::newRow("500 page") << FakeHttpResponse::Text("<html>error</html>", 500) << kTimeOutMs;
    QTest::newRow("empty body") << FakeHttpResponse::Text(QByteArray()) << kTimeOutMs;
    QTest::newRow("dropped") << FakeHttpResponse::Drop() << kTimeOutMs;
    QTest::newRow("partial body, then silence") << FakeHttpResponse::StallAfterHeaders("half of it") << 300;
    QTest::newRow("nothing at all") << FakeHttpResponse::Hold() << 300;
}

void tst_QFileDownloader::failedAnswerLeavesTheFileAsItWas()
{
    QFETCH(FakeHttpResponse, response);
    QFETCH(int, timeOutMs);
    m_server->Route("GET", QStringLiteral("/icon.png"), response);
    // The second target does not exist beforehand. One reply thus checks both promises: an
    // existing file is kept, and a new one is not created.
    const QString fresh = m_dir->filePath(QStringLiteral("fresh.png"));
    QVERIFY(WriteFile(Target(), kEarlier));
    QFileDownloader downloader;

    QVERIFY(!downloader.Download(m_server->Url(QStringLiteral("/icon.png")), Target(), timeOutMs, kMaxBytes));
    QVERIFY(!downloader.Download(m_server->Url(QStringLiteral("/icon.png")), fresh, timeOutMs, kMaxBytes));

    QCOMPARE(ContentOf(Target()), kEarlier);
    QVERIFY(!QFile::exists(fresh));
    // Neither attempt may leave a partial or temporary file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({"icon.png"}));
}

void tst_QFileDownloader::bodyArrivingAfterTheTimeOutIsNeverWritten()
{
    // Holds the request open, so the test can answer it by id after the download has given up.
    m_server->Route("GET", QStringLiteral("/archive.zip"), FakeHttpResponse::Hold());
    QFileDownloader downloader;
    QElapsedTimer clock;
    clock.start();

    QVERIFY(!downloader.Download(m_server->Url(QStringLiteral("/archive.zip")), Target(), 300, kMaxBytes));

    // A coarse timer may fire a few per cent early.
    QVERIFY2(clock.elapsed() >= 270, qPrintable(QString::number(clock.elapsed())));
    // Exactly one request also means that the downloader did not try again after the time-out.
    QCOMPARE(m_server->Requests().size(), 1);
    m_server->Respond(m_server->Requests().first().id, FakeHttpResponse::Text("late body"));
    // Runs the event loop so the late body can arrive. The downloader is still alive here and
    // would have the chance to write it.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(Target()));
    // Hidden files are included, so a temporary file with a leading dot would be noticed as well.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_QFileDownloader::connectionDroppedMidBodyFails()
{
    QVERIFY(WriteFile(Target(), kEarlier));
    m_server->Route("GET", QStringLiteral("/archive.zip"), FakeHttpResponse::StallAfterHeaders("PK\x03\x04 part"));
    FakeHttpServer *server = m_server.data();
    connect(server, &FakeHttpServer::RequestReceived, this, [server](const FakeHttpRequest &request) {
        // The id is copied because the request reference is valid only during the signal, while
        // the timer fires 100 ms later. By then the headers and the first bytes are out, so the
        // connection breaks in the middle of the body.
        const int id = request.id;
        QTimer::singleShot(100, server, [server, id] { server->Drop(id); });
    });
    QFileDownloader downloader;

    QVERIFY(!downloader.Download(m_server->Url(QStringLiteral("/archive.zip")), Target(), kTimeOutMs, kMaxBytes));

    QCOMPARE(ContentOf(Target()), kEarlier);
}

void tst_QFileDownloader::unreachableHostFails()
{
    QFileDownloader downloader;

    QVERIFY(!downloader.Download(QStringLiteral("http://127.0.0.1:%1/icon.png").arg(ClosedPort()), Target(), kTimeOutMs,
                                 kMaxBytes));

    QVERIFY(!QFile::exists(Target()));
}

// Qt's network classes can open some of these schemes themselves, local files and data addresses
// among them, so the downloader has to refuse them on its own. An address without a scheme must
// not be taken for a local path.
void tst_QFileDownloader::onlyWebAddressesAreFetched_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/icon.png");
    QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA");
    QTest::newRow("no scheme") << QStringLiteral("/etc/hostname");
    QTest::newRow("empty") << QString();
}

void tst_QFileDownloader::onlyWebAddressesAreFetched()
{
    QFETCH(QString, address);
    QFileDownloader downloader;

    QVERIFY(!downloader.Download(address, Target(), kTimeOutMs, kMaxBytes));

    QVERIFY(!QFile::exists(Target()));
}

void tst_QFileDownloader::missingFolderFails()
{
    m_server->Route("GET", QStringLiteral("/icon.png"), FakeHttpResponse::Text("bytes"));
    QFileDownloader downloader;

    // The server would deliver the body, so the failure comes from the target: the downloader does
    // not create missing folders.
    QVERIFY(!downloader.Download(m_server->Url(QStringLiteral("/icon.png")),
                                 m_dir->filePath(QStringLiteral("missing/icon.png")), kTimeOutMs, kMaxBytes));
}

// The server answers from this thread's event loop, so the download can only
// finish while the GUI thread keeps running.
void tst_QFileDownloader::workerThreadDownloadsWhileTheGuiThreadRuns()
{
    m_server->Route("GET", QStringLiteral("/archive.zip"), FakeHttpResponse::Text("zip bytes").Delay(100));
    const QString url = m_server->Url(QStringLiteral("/archive.zip"));
    const QString target = Target();
    bool ok = false;
    // The downloader is created inside the worker so that it belongs to that thread. The address
    // and path are copied, while ok is shared and is read only after the thread has finished.
    QScopedPointer<QThread> worker(QThread::create([&ok, url, target] {
        QFileDownloader downloader;
        ok = downloader.Download(url, target, kTimeOutMs, kMaxBytes);
    }));
    int guiTicks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&guiTicks] { ++guiTicks; });
    tick.start(10);

    worker->start();

    // Keeps the event loop turning while it waits. A plain QThread::wait() would block the server,
    // and the download could not finish.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), kTimeOutMs);
    QVERIFY(ok);
    QCOMPARE(ContentOf(target), QByteArray("zip bytes"));
    // The reply is delayed by 100 ms and the timer fires every 10 ms, so ticks show that the main
    // thread was not blocked.
    QVERIFY(guiTicks > 0);
}

void tst_QFileDownloader::stoppedThreadEndsItsWaitAtOnce()
{
    m_server->Route("GET", QStringLiteral("/archive.zip"), FakeHttpResponse::StallAfterHeaders("PK"));
    const QString url = m_server->Url(QStringLiteral("/archive.zip"));
    const QString target = Target();
    // Starts as true so that the final check proves the worker really returned false.
    bool ok = true;
    QScopedPointer<QThread> worker(
        QThread::create([&ok, url, target] { ok = QFileDownloader().Download(url, target, 60000, kMaxBytes); }));
    worker->start();
    // Waits until the request has arrived, so the interruption meets a download under way and not
    // a thread that is still starting.
    QVERIFY(m_server->WaitForRequests(1));
    QElapsedTimer timer;
    timer.start();
    // This only sets a flag on the thread; the waiting downloader has to notice it by itself.
    worker->requestInterruption();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), kTimeOutMs);
    // Two seconds leaves room for a slow machine and is still far below the 60 second limit.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!ok);
    QVERIFY(!QFile::exists(target));
}

QTEST_GUILESS_MAIN(tst_QFileDownloader)
#include "tst_QFileDownloader.moc"
