/*
 * Feeds enormous or endless replies to six client paths and checks that each gives up within a CPU
 * budget, logs its reason and leaves peak memory near where it began. A data row pairs a path's
 * name with a reply. Serve puts the reply on a server in another thread, and PathNamed turns the
 * name into a function that returns true when the path failed as expected. initTestCase has to
 * come first, because it points the configuration at that server and takes the memory baseline the
 * rows share. A last test shows that a raised limit lets a large body through whole.
 */
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/ReplyLimits.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/network/request/ZekRequestImpl.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/mainframe/DownloadImgsThread.h"
#include "shell/message/NetworkCommunicate.h"
#include "shell/plugin/request/QFileDownloader.h"
#include "support/CpuClock.h"
#include "support/Deflate.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"
#include "support/ProcessMemory.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Lets a data row carry a reply as a column, since addColumn and QFETCH find the type through its
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Zentrova::test::FakeHttpResponse)

#include "support/BusyMachine.h"
#include "support/HeldMemoryOnly.h"

using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::network::http::SyncHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::test::kSanitizedSlowdown;
namespace ReplyLimits = Zentrova::network::http::ReplyLimits;

namespace {

const qint64 kMebibyte = ReplyLimits::kMebibyte;
// Measured from one baseline for the whole run, so memory kept by earlier rows counts too. The
// gzip body alone inflates to 1 GiB, sixteen times this.
const qint64 kMaxGrowth = 64 * kMebibyte;
// CPU time of the whole process, the hostile server's thread included: a
// reply read to its end would take many seconds of it.
const int kMaxFailureCpuMs = 1000 * kSanitizedSlowdown;
// Only a guard: every reply is refused by its bound well before, however busy
// the machine; a time-out instead shows in the row's log.
const int kWaitMs = Zentrova::test::kHeavyEventMs;
const char kHostilePath[] = "/hostile";
// A bare file name: the skin address set in initTestCase ends in a slash, and Serve routes this
// name with a slash in front.
const char kHostilePicture[] = "hostile.png";

// Runs this thread's events until done() holds, without the sleeps of
// QTest::qWaitFor: meanwhile a reply keeps arriving at full speed.
bool RunUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // The loop is the context object, so a guard still pending when the function returns is
    // dropped along with it.
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    poll.start(1);
    // The timers fire only while the loop runs, so a condition that already holds returns at once.
    if (!done())
        loop.exec();
    // Asked again because the guard may have ended the loop. done() therefore runs many times and
    // must not change what it tests.
    return done();
}

// An open-platform request to the hostile address; it keeps the failure it read.
class HostileRequest : public Zentrova::network::request::ZekRequestImpl
{
public:
    QString url;
    int results = 0;

    QByteArray GetMethod() const override { return "zentrova.test.hostile"; }
    QByteArray GetParamJson() const override { return "{}"; }
    QString GetServerUrl() const override { return url; }

    // The state is ignored and the json dropped; callers judge the outcome by GetErrorMsg
    // afterwards.
    bool RequstResult(HTTP_RETURN_STATE, const HTTP_RETURN_RESULT &result) override
    {
        ++results;
        QVariant json;
        return CheckResultError(result, json);
    }
};

} // namespace

// Hostile replies through every path that reads a reply body: each fails
// within a second of work, and the process never holds more than a few mebibytes of
// them.
class tst_ReplyBounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostileReplyFailsQuicklyAndSmall_data();
    void hostileReplyFailsQuicklyAndSmall();
    void hundredMegabyteCategoryReplyStillSucceeds();

private:
    // Returns true when the path failed as it should, so a row can verify the call directly.
    typedef std::function<bool()> Path;

    QString HostileUrl(const QString &path = QLatin1String(kHostilePath)) const;
    void Serve(const FakeHttpResponse &reply);
    Path PathNamed(const QString &name);
    // In the functions that see only a false result, a time-out can look like a refusal. That is
    // why the row also looks for the reason in the log.
    bool StartRequestFails();
    bool StartSyncRequestFails();
    bool SyncDownloadFileFails();
    bool FileDownloaderFails();
    bool PushStreamEnds();
    bool BackgroundPictureFails();
    QByteArray LogSince(int position) const;

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<FakeNetworkEnvironment> m_env;
    // The hostile server sends from a thread of its own, so that it keeps
    // sending whatever this thread does.
    QThread m_serverThread;
    // Owned by no member: it lives in m_serverThread and is deleted when that thread finishes.
    FakeHttpServer *m_server = nullptr;
    qint64 m_startRss = 0;
};

void tst_ReplyBounds::initTestCase()
{
    m_log = std::make_unique<LogCapture>();
    QVERIFY(m_log->IsValid());
    m_env = std::make_unique<FakeNetworkEnvironment>();
    QVERIFY(m_env->Start());
    auto *hubnest = Zentrova::utils::HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->GetCurrentUser()->SetUid(QStringLiteral("boundsuser"));
    hubnest->GetCurrentUser()->SetAccessToken("tok-bounds");
    m_server = new FakeHttpServer;
    // Moving needs an object without a parent, so the server is created without one.
    m_server->moveToThread(&m_serverThread);
    connect(&m_serverThread, &QThread::finished, m_server, &QObject::deleteLater);
    m_serverThread.start();
    bool listening = false;
    // Listen runs in the server's own thread, and the blocking call keeps the captured local alive
    // until it is set. The thread must already be running, or this would wait for ever.
    QMetaObject::invokeMethod(
        m_server, [this, &listening] { listening = m_server->Listen(); }, Qt::BlockingQueuedConnection);
    QVERIFY(listening);
    Zentrova::utils::IniSetting ini(Zentrova::network::config::NetworkConfig::GetConfigFilePath());
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("klserverurl"), HostileUrl());
    ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("skinurl"), HostileUrl(QStringLiteral("/")));
    // Dropped after the writes, so that an instance made earlier cannot keep the old addresses.
    Zentrova::network::config::NetworkConfig::DestroyInstance();
    // The baseline comes last, so memory taken by the set-up is not charged to the replies.
    QVERIFY(Zentrova::test::ResetPeakResident());
    m_startRss = Zentrova::test::ResidentBytes();
    QVERIFY(m_startRss > 0);
}

void tst_ReplyBounds::cleanupTestCase()
{
    m_serverThread.quit();
    // A QThread must not be destroyed while it runs, so the member has to be finished before the
    // test object goes.
    m_serverThread.wait();
}

void tst_ReplyBounds::hostileReplyFailsQuicklyAndSmall_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeHttpResponse>("reply");
    QTest::addColumn<QByteArray>("logged");
    // Small as sent and huge once inflated: a bound on the received bytes alone would not stop it.
    const FakeHttpResponse bomb =
        FakeHttpResponse::Text(Zentrova::test::GzipBomb(1024)).SetHeader("Content-Encoding", "gzip");
    // 2100 MiB is 2,202,009,600 bytes, above the 2,147,483,647 that a signed 32-bit length can
    // hold.
    const FakeHttpResponse huge = FakeHttpResponse::Huge(2100 * kMebibyte, QByteArray(1, '\0'));
    const FakeHttpResponse endless = FakeHttpResponse::Endless(QByteArray(1, '\0'));
    // Without a line feed, a reader that waits for the end of a record would buffer for ever.
    const FakeHttpResponse noLineFeeds = FakeHttpResponse::Endless("{\"protocol\":0,\"time\":1}");
    const QStringList paths{"StartRequest",    "StartSyncRequest", "SyncDownloadFile",
                            "QFileDownloader", "push stream",      "background picture"};
    for (const QString &path : paths) {
        const bool stream = path == QLatin1String("push stream");
        const QByteArray tooLong = stream ? "keep-alive record longer than" : "refused";
        const auto row = [&path](const char *reply) -> QTestData & {
            return QTest::newRow(qPrintable(path + QLatin1String(reply)));
        };
        // For gzip the push stream is expected to log the general word as well; its other three
        // rows expect the record-length message.
        row(", gzip of 1 GiB zeros") << path << bomb << QByteArray("refused");
        row(", plain 2.1 GiB") << path << huge << tooLong;
        row(", endless chunked body") << path << endless << tooLong;
        row(", stream without line feeds") << path << noLineFeeds << tooLong;
    }
}

void tst_ReplyBounds::hostileReplyFailsQuicklyAndSmall()
{
    QFETCH(QString, path);
    QFETCH(FakeHttpResponse, reply);
    QFETCH(QByteArray, logged);
    Serve(reply);
    // Marks the log's end before the path runs, so an earlier row's refusal cannot satisfy this
    // one.
    const int logStart = m_log->Text().size();
    Zentrova::test::CpuClock clock;

    QVERIFY(PathNamed(path)());

    QVERIFY2(clock.elapsedMs() < kMaxFailureCpuMs, qPrintable(QString::number(clock.elapsedMs())));
    QVERIFY2(LogSince(logStart).contains(logged), LogSince(logStart).right(2000).constData());
    // The peak is not reset between rows, so one row that overshoots makes the later ones fail
    // too.
    const qint64 growth = Zentrova::test::PeakResidentBytes() - m_startRss;
    QVERIFY2(growth < kMaxGrowth, qPrintable(QStringLiteral("peak %1 MiB above the start").arg(growth / kMebibyte)));
}

// The full category download is of a kind whose limit is raised: a reply of
// 100 MB arrives whole through the exchange as the download sets it up.
void tst_ReplyBounds::hundredMegabyteCategoryReplyStillSucceeds()
{
    const qint64 size = 100 * 1000 * 1000;
    Serve(FakeHttpResponse::Huge(size, "{\"category\":{\"id\":1,\"name\":\"类目\"}}\r{\"attributes\":[]}\t"));
    SyncHttpRequest post;
    post.SetBodyLimit(ReplyLimits::kCategoryReply);

    const HTTP_RETURN_RESULT result = post.Post(HostileUrl(), "a=1", 60000, true);

    QCOMPARE(result.statusCode, 200);
    // A body cut short at a limit would show here; only the length is compared, not the bytes.
    QCOMPARE(result.body.size(), size);
}

QString tst_ReplyBounds::HostileUrl(const QString &path) const
{
    return m_server->Url(path);
}

// The same answer at the hostile address and for the hostile picture.
void tst_ReplyBounds::Serve(const FakeHttpResponse &reply)
{
    // The routes change in the server's thread, and blocking until they have ensures the path
    // about to run meets the new reply, not the previous row's.
    QMetaObject::invokeMethod(
        m_server,
        [this, reply] {
            m_server->Route("*", QLatin1String(kHostilePath), reply);
            m_server->Route("*", QLatin1Char('/') + QLatin1String(kHostilePicture), reply);
        },
        Qt::BlockingQueuedConnection);
}

tst_ReplyBounds::Path tst_ReplyBounds::PathNamed(const QString &name)
{
    const QMap<QString, Path> paths{
        {QStringLiteral("StartRequest"), [this] { return StartRequestFails(); }},
        {QStringLiteral("StartSyncRequest"), [this] { return StartSyncRequestFails(); }},
        {QStringLiteral("SyncDownloadFile"), [this] { return SyncDownloadFileFails(); }},
        {QStringLiteral("QFileDownloader"), [this] { return FileDownloaderFails(); }},
        {QStringLiteral("push stream"), [this] { return PushStreamEnds(); }},
        {QStringLiteral("background picture"), [this] { return BackgroundPictureFails(); }},
    };
    // The keys must match the names in the data function: an unknown name yields an empty
    // function, and calling that throws std::bad_function_call.
    return paths.value(name);
}

bool tst_ReplyBounds::StartRequestFails()
{
    HostileRequest request;
    request.url = HostileUrl();
    request.StartRequest();
    // The request answers through the event loop, so it has to outlive the wait. Exactly one
    // result is wanted, and the error text is read only once it has come.
    return RunUntil([&request] { return request.results == 1; }) && !request.GetErrorMsg().isEmpty();
}

bool tst_ReplyBounds::StartSyncRequestFails()
{
    HostileRequest request;
    request.url = HostileUrl();
    return !request.StartSyncRequest(kWaitMs) && !request.GetErrorMsg().isEmpty();
}

// As the goods' pictures are fetched: compressed answers welcome.
bool tst_ReplyBounds::SyncDownloadFileFails()
{
    const QString target = m_env->AppDir() + QStringLiteral("/picture.jpg");
    SyncHttpRequest request;
    request.SetBodyLimit(ReplyLimits::kPicture);
    // A false result is not enough: no part of the picture may stay on disk. The rows share this
    // target, so a file left by one would fail the next.
    return !request.SyncDownloadFile(HostileUrl(), target, kWaitMs, true) && !QFile::exists(target);
}

bool tst_ReplyBounds::FileDownloaderFails()
{
    const QString target = m_env->AppDir() + QStringLiteral("/icon.png");
    return !Zentrova::Plugin::request::QFileDownloader().Download(HostileUrl(), target, kWaitMs,
                                                                  ReplyLimits::kPluginIcon)
           && !QFile::exists(target);
}

// The stream ends on its own, before its watchdog or any reconnection.
bool tst_ReplyBounds::PushStreamEnds()
{
    Zentrova::mainframe::network::NetworkCommunicate client;
    // With a minute before any reconnection, the end seen in the log belongs to the first
    // connection.
    client.SetReconnectDelays(60000, 60000);
    const int logStart = m_log->Text().size();
    client.Start();
    const bool ended = RunUntil([&] { return LogSince(logStart).contains("OnConnectOff"); });
    // Stopped whether or not the end was seen, before the client is destroyed.
    client.Stop();
    return ended;
}

bool tst_ReplyBounds::BackgroundPictureFails()
{
    Zentrova::mainframe::DownloadImgsThread thread{QLatin1String(kHostilePicture)};
    thread.start();
    // Succeeded is asked only after the thread has finished, when its outcome is settled.
    return RunUntil([&thread] { return thread.isFinished(); }) && !thread.Succeeded();
}

QByteArray tst_ReplyBounds::LogSince(int position) const
{
    return m_log->Text().mid(position);
}

QTEST_GUILESS_MAIN(tst_ReplyBounds)
#include "tst_ReplyBounds.moc"
