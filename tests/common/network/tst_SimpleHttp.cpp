/*
 * Runs SimpleHttp's plain, download and streaming exchanges end to end against a fake HTTP server
 * owned by the test object. initTestCase registers the shared routes once; a test then starts an
 * exchange, runs the event loop until an Outcome has counted a callback, and compares what the
 * caller received with what the server logged. The server and its log live across all tests, so
 * the tests read the newest request or wait for the log to grow instead of expecting a fixed
 * total. Download and OpenStream hold the set-up that several tests repeat.
 */
#include "common/network/http/SimpleHttp.h"
#include "support/Deflate.h"
#include "support/FakeHttpServer.h"
#include "support/InflationCap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::network::http::HTTP_KIND_DOWNLOAD;
using Zentrova::network::http::HTTP_KIND_GET;
using Zentrova::network::http::HTTP_KIND_KEEPALIVE;
using Zentrova::network::http::HTTP_KIND_POST;
using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::network::http::HTTP_STATE_CANCELED;
using Zentrova::network::http::HTTP_STATE_FINISHED;
using Zentrova::network::http::HTTP_STATE_TIMEOUT;
using Zentrova::network::http::HttpResultCallback;
using Zentrova::network::http::SimpleHttp;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

// QTest keeps data columns in QVariants, so the "reply" column needs this type declared to the
// meta-type system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

// Collects what an exchange reports through its callback. Counting the calls lets a test tell
// silence from one report or several.
struct Outcome
{
    Outcome() { clock.start(); }

    int calls = 0;
    // This starting value is also a real end state, so it means nothing while calls is 0.
    HTTP_RETURN_STATE state = HTTP_STATE_FINISHED;
    HTTP_RETURN_RESULT result;
    // When the last call came, on clock.
    qint64 at = -1;
    // Starts with the object, so at and later readings of elapsed() share one origin and can be
    // subtracted.
    QElapsedTimer clock;

    // The returned function captures this, so the Outcome must stay at its address while the
    // exchange can still report.
    HttpResultCallback Callback()
    {
        return [this](HTTP_RETURN_STATE s, const HTTP_RETURN_RESULT &r) {
            ++calls;
            state = s;
            result = r;
            at = clock.elapsed();
        };
    }
};

// Multi-byte characters and a newline make a charset or line-ending conversion show up as a
// mismatch.
const QByteArray kText("订单 order text\n");

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty. Callers compare with non-empty content, so a
    // missing file still fails their check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A failed QVERIFY marks the test as failed but returns only from this helper; the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes on return, so the bytes are written before a
    // download starts.
    file.write(data);
}

// Gives an empty object when the body is not JSON or has no error_response. Lookups in it yield
// empty strings, so a comparison with an expected code or text then fails instead of crashing.
QJsonObject ErrorResponse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError ? document.object().value("error_response").toObject()
                                                     : QJsonObject();
}

} // namespace

// QtTest runs initTestCase first and then the other private slots in declaration order, except
// that a slot ending in _data is called just before its namesake to supply the rows.
class tst_SimpleHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void postWithEmptyBodySendsQuery();
    void postsInARowCarryTheirOwnHeaders();
    void gzipInflatedOnlyWhenAsked_data();
    void gzipInflatedOnlyWhenAsked();
    void failureBecomesErrorObject_data();
    void failureBecomesErrorObject();
    void timeOutReportsOuttime();
    void abortReportsCanceled();
    void deletedExchangeReportsNothing();
    void downloadWritesFile();
    void failedDownloadKeepsEarlierFile_data();
    void failedDownloadKeepsEarlierFile();
    void downloadFollowsRedirects_data();
    void downloadFollowsRedirects();
    void progressWithoutKnownTotal_data();
    void progressWithoutKnownTotal();
    void streamHandsOverCompleteRecords();
    void streamWatchdogFiresAfterSilence();
    void streamBreaksOffOverlongRecord();

private:
    QTemporaryDir m_appDir;
    // Returns the server's id for the opened request, which PushChunk and EndStream need, or -1 if
    // the request did not arrive.
    int OpenStream(SimpleHttp &http, QList<QByteArray> &records, Outcome &outcome, int timeOut);
    Outcome Download(const QString &path, const QString &savePath, int timeOut = 5000);

    FakeHttpServer m_server;
};

void tst_SimpleHttp::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    // Has to be in force before the gzip bomb row runs, since that row expects the inflation to be
    // refused.
    QVERIFY(Zentrova::test::UseInflationCap(m_appDir.path(), 16));
    QVERIFY(m_server.Listen());
    m_server.Route("*", "/echo", [](const FakeHttpRequest &request) { return FakeHttpResponse::Text(request.body); });
    m_server.Route("*", "/held", FakeHttpResponse::Hold());
    m_server.Route("*", "/stream", FakeHttpResponse::ChunkedStream());
    m_server.Route("GET", "/file", FakeHttpResponse::Text(kText));
    m_server.Route("GET", "/empty", FakeHttpResponse::Text(QByteArray()));
    m_server.Route("GET", "/stalled", FakeHttpResponse::StallAfterHeaders("par"));
    m_server.Route("GET", "/dropped", FakeHttpResponse::Drop());
    // The two chains differ by one hop, which pins the limit: ten redirects reach /file, eleven do
    // not.
    m_server.RouteRedirectChain("/r10", 10, "/file");
    m_server.RouteRedirectChain("/r11", 11, "/file");
    m_server.Route("GET", "/to-local", FakeHttpResponse::Redirect("file:///etc/hostname"));
}

// SetPostData is not called here, so the query doubles as the form body. The target still carries
// "?a=1&b=2", and the echo returns "a=1&b=2".
void tst_SimpleHttp::postWithEmptyBodySendsQuery()
{
    SimpleHttp http(HTTP_KIND_POST, nullptr);
    http.SetTimeOut(5000);
    Outcome outcome;
    http.SetUrlAndStart(m_server.Url("/echo?a=1&b=2"), outcome.Callback());
    // The macro runs the event loop while it waits; without that the exchange could make no
    // progress.
    QTRY_COMPARE(outcome.calls, 1);

    const FakeHttpRequest request = m_server.RequestsTo("/echo").last();
    QCOMPARE(request.target, QByteArray("/echo?a=1&b=2"));
    QCOMPARE(request.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(outcome.result.statusCode, 200);
    QCOMPARE(outcome.result.body, QByteArray("a=1&b=2"));
}

// Posts one after the other to one address, each asking for its own: the
// request built for one is never what the next sends.
void tst_SimpleHttp::postsInARowCarryTheirOwnHeaders()
{
    struct Post
    {
        bool gzip;
        QByteArray disposition;
        QByteArray encoding;
    };
    // The order matters: settings are switched on and then off again. Gzip goes false, true,
    // false, and the disposition appears, changes and disappears, so a header left over from the
    // post before would fail the next comparison.
    const QList<Post> posts{{false, "", "identity"},
                            {false, "inline", "identity"},
                            {true, "inline", "gzip, deflate"},
                            {false, "attachment", "identity"},
                            {false, "", "identity"}};
    for (const Post &post : posts) {
        SimpleHttp http(HTTP_KIND_POST, nullptr);
        http.SetTimeOut(5000);
        http.SetPostData("x=1");
        http.gzip = post.gzip;
        // With an empty disposition no header is added, and the check below expects an empty value
        // for it.
        if (!post.disposition.isEmpty())
            http.AddHeaders({qMakePair(QNetworkRequest::ContentDispositionHeader, QVariant(post.disposition))});
        Outcome outcome;
        http.SetUrlAndStart(m_server.Url("/echo"), outcome.Callback());
        QTRY_COMPARE(outcome.calls, 1);

        const FakeHttpRequest request = m_server.RequestsTo("/echo").last();
        QCOMPARE(request.Header("Accept-Encoding"), post.encoding);
        QCOMPARE(request.Header("Content-Disposition"), post.disposition);
        QCOMPARE(request.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("x=1"));
    }
}

void tst_SimpleHttp::gzipInflatedOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<FakeHttpResponse>("reply");
    QTest::addColumn<QByteArray>("expected");
    // These gzip bytes also serve as plain payload: in the rows where nothing may be inflated,
    // they must come out unchanged.
    const QByteArray packed = FakeHttpResponse::Gzip(kText);
    QTest::newRow("asked, gzip reply") << true << FakeHttpResponse::Text(kText).Gzipped() << kText;
    QTest::newRow("asked, deflate reply")
        << true << FakeHttpResponse::Text(packed).SetHeader("Content-Encoding", "deflate") << packed;
    QTest::newRow("asked, reply not marked") << true << FakeHttpResponse::Text(packed) << packed;
    QTest::newRow("not asked, reply not marked") << false << FakeHttpResponse::Text(packed) << packed;
    // Two megabytes claiming two gibibytes: refused at the configured cap, not held.
    QTest::newRow("asked, gzip bomb")
        << true << FakeHttpResponse::Text(Zentrova::test::GzipBomb(2048)).SetHeader("Content-Encoding", "gzip")
        << QByteArray();
}

void tst_SimpleHttp::gzipInflatedOnlyWhenAsked()
{
    QFETCH(bool, gzip);
    QFETCH(FakeHttpResponse, reply);
    QFETCH(QByteArray, expected);
    // Each row puts its own reply under the same path before it posts.
    m_server.Route("POST", "/gzip", reply);
    SimpleHttp http(HTTP_KIND_POST, nullptr);
    http.SetTimeOut(30000);
    http.SetPostData("x=1");
    http.gzip = gzip;
    Outcome outcome;
    http.SetUrlAndStart(m_server.Url("/gzip"), outcome.Callback());
    // The wait is as long as the exchange's own limit. The macro's default of five seconds could
    // give up on a slow row first.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 30000);

    // This holds for the bomb row too: a refused inflation shows as an empty body, not as another
    // status.
    QCOMPARE(outcome.result.statusCode, 200);
    QCOMPARE(outcome.result.body, expected);
    if (gzip)
        QCOMPARE(m_server.RequestsTo("/gzip").last().Header("Accept-Encoding"), QByteArray("gzip, deflate"));
}

void tst_SimpleHttp::failureBecomesErrorObject_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    FakeHttpResponse quoted = FakeHttpResponse::Text("gone", 404);
    // Quotes, a backslash and braces would corrupt JSON pasted together without escaping.
    quoted.reason = "Not \"here\" \\ {}";
    m_server.Route("GET", "/quoted", quoted);
    QTest::newRow("404 with quotes in its reason") << "/quoted" << 404;
    // No status line arrives on a dropped connection, so the status stays 0.
    QTest::newRow("dropped connection") << "/dropped" << 0;
}

void tst_SimpleHttp::failureBecomesErrorObject()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    SimpleHttp http(HTTP_KIND_GET, nullptr);
    http.SetTimeOut(5000);
    Outcome outcome;
    http.SetUrlAndStart(m_server.Url(path), outcome.Callback());
    QTRY_COMPARE(outcome.calls, 1);

    // A failed request still ends as finished. Callers tell it from a success by the status code
    // and the error object.
    QCOMPARE(outcome.state, HTTP_STATE_FINISHED);
    QCOMPARE(outcome.result.statusCode, status);
    const QJsonObject error = ErrorResponse(outcome.result.body);
    QCOMPARE(error.value("code").toString(), QString("-1"));
    QVERIFY(!error.value("zh_desc").toString().isEmpty());
    // The reason must survive the round trip through JSON with its special characters intact.
    if (status == 404)
        QVERIFY(error.value("zh_desc").toString().contains("Not \"here\" \\ {}"));
}

void tst_SimpleHttp::timeOutReportsOuttime()
{
    SimpleHttp http(HTTP_KIND_GET, nullptr);
    http.SetTimeOut(100);
    Outcome outcome;
    http.SetUrlAndStart(m_server.Url("/held"), outcome.Callback());
    QTRY_COMPARE(outcome.calls, 1);

    QCOMPARE(outcome.state, HTTP_STATE_TIMEOUT);
    QCOMPARE(outcome.result.statusCode, 0);
    // A timeout delivers this bare word, not the JSON error object that other failures carry.
    QCOMPARE(outcome.result.body, QByteArray("outtime"));
}

void tst_SimpleHttp::abortReportsCanceled()
{
    SimpleHttp http(HTTP_KIND_GET, nullptr);
    http.SetTimeOut(5000);
    Outcome outcome;
    QSignalSpy finished(&http, &SimpleHttp::RequestFinishedSignal);
    http.SetUrlAndStart(m_server.Url("/held"), outcome.Callback());
    // Waiting until the server has the request makes sure that Abort hits an exchange in flight.
    // The log already holds earlier tests' requests, hence the count plus one.
    QVERIFY(m_server.WaitForRequests(m_server.Requests().size() + 1));
    http.Abort();

    // Checked without running the event loop: Abort must have made the callback before it returns.
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.state, HTTP_STATE_CANCELED);
    QCOMPARE(ErrorResponse(outcome.result.body).value("zh_desc").toString(), QString("Operation canceled"));
    QCOMPARE(finished.count(), 1);
}

// Exchanges share a manager, so one going away must stop only its own reply.
void tst_SimpleHttp::deletedExchangeReportsNothing()
{
    Outcome dropped;
    Outcome kept;
    // On the heap, so that it can be destroyed while its request is still held open.
    SimpleHttp *doomed = new SimpleHttp(HTTP_KIND_GET, nullptr);
    SimpleHttp other(HTTP_KIND_POST, nullptr);
    doomed->SetTimeOut(5000);
    other.SetTimeOut(5000);
    other.SetPostData("k=1");
    doomed->SetUrlAndStart(m_server.Url("/held"), dropped.Callback());
    // Started before the delete, so both exchanges are pending when one goes away.
    other.SetUrlAndStart(m_server.Url("/echo"), kept.Callback());
    delete doomed;

    QTRY_COMPARE(kept.calls, 1);
    QCOMPARE(kept.result.body, QByteArray("k=1"));
    // Gives a stray late callback time to arrive; dropped is still alive to count it.
    QTest::qWait(100);
    QCOMPARE(dropped.calls, 0);
}

// Runs one download until it reports or ten seconds pass. The exchange is destroyed on return, so
// the result cannot change afterwards. If nothing was reported, calls is still 0 and the caller's
// comparison fails.
Outcome tst_SimpleHttp::Download(const QString &path, const QString &savePath, int timeOut)
{
    SimpleHttp http(HTTP_KIND_DOWNLOAD, nullptr);
    http.SetTimeOut(timeOut);
    http.SetSavePath(savePath);
    Outcome outcome;
    http.SetUrlAndStart(m_server.Url(path), outcome.Callback());
    // The callers check the outcome's calls.
    static_cast<void>(QTest::qWaitFor([&outcome] { return outcome.calls > 0; }, 10000));
    return outcome;
}

void tst_SimpleHttp::downloadWritesFile()
{
    QTemporaryDir dir;
    const QString savePath = dir.filePath("order.txt");
    const Outcome outcome = Download("/file", savePath);

    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.state, HTTP_STATE_FINISHED);
    QCOMPARE(outcome.result.statusCode, 200);
    // For a download the body holds the path of the saved file, not its content.
    QCOMPARE(outcome.result.body, savePath.toLocal8Bit());
    QCOMPARE(ReadFile(savePath), kText);
    // The target must be the only file, so a leftover partial or temporary file fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("order.txt"));
}

void tst_SimpleHttp::failedDownloadKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeOut");
    // Passed as int, which spares the enum a meta-type declaration of its own.
    QTest::addColumn<int>("state");
    QTest::newRow("404") << "/missing" << 5000 << int(HTTP_STATE_FINISHED);
    QTest::newRow("dropped") << "/dropped" << 5000 << int(HTTP_STATE_FINISHED);
    QTest::newRow("stalled body") << "/stalled" << 300 << int(HTTP_STATE_TIMEOUT);
}

void tst_SimpleHttp::failedDownloadKeepsEarlierFile()
{
    QFETCH(QString, path);
    QFETCH(int, timeOut);
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString earlier = dir.filePath("earlier.txt");
    WriteFile(earlier, "earlier");

    // The same failure runs twice: for a target that does not exist, which must not appear, and
    // for an existing file, which must keep its old bytes.
    const Outcome missing = Download(path, dir.filePath("new.txt"), timeOut);
    const Outcome replaced = Download(path, earlier, timeOut);

    QCOMPARE(missing.calls, 1);
    QCOMPARE(replaced.calls, 1);
    QCOMPARE(int(missing.state), state);
    QCOMPARE(int(replaced.state), state);
    QVERIFY(missing.result.statusCode != 200);
    QCOMPARE(ReadFile(earlier), QByteArray("earlier"));
    // One listing covers both runs: neither new.txt nor a partial file may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("earlier.txt"));
}

void tst_SimpleHttp::downloadFollowsRedirects_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("followed");
    QTest::newRow("ten hops") << "/r10" << true;
    QTest::newRow("eleven hops") << "/r11" << false;
    QTest::newRow("to a local file") << "/to-local" << false;
}

void tst_SimpleHttp::downloadFollowsRedirects()
{
    QFETCH(QString, path);
    QFETCH(bool, followed);
    QTemporaryDir dir;
    const QString savePath = dir.filePath("t.txt");
    const Outcome outcome = Download(path, savePath);

    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.state, HTTP_STATE_FINISHED);
    // Both sides are booleans, so a refused redirect must not report 200 and a followed one must.
    QCOMPARE(outcome.result.statusCode == 200, followed);
    QCOMPARE(QFile::exists(savePath), followed);
    if (followed)
        QCOMPARE(ReadFile(savePath), kText);
    else
        QCOMPARE(ErrorResponse(outcome.result.body).value("code").toString(), QString("-1"));
}

void tst_SimpleHttp::progressWithoutKnownTotal_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("chunked") << "/stream";
    QTest::newRow("empty body") << "/empty";
}

// A chunked reply has no known length and an empty one has length zero, so neither offers a usable
// divisor. Six bytes against Qt's unknown total of -1 would come to -600 percent; the reported
// value must stay within 0 to 100.
void tst_SimpleHttp::progressWithoutKnownTotal()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    SimpleHttp http(HTTP_KIND_DOWNLOAD, nullptr);
    http.SetTimeOut(5000);
    http.SetSavePath(dir.filePath("p.txt"));
    QList<int> percents;
    http.SetProgressCallback([&percents](int percent, int total) {
        // On a mismatch this leaves only the lambda; the test is marked as failed and the
        // percentage is not recorded.
        QCOMPARE(total, 100);
        percents.append(percent);
    });
    Outcome outcome;
    const int before = m_server.Requests().size();
    http.SetUrlAndStart(m_server.Url(path), outcome.Callback());
    QVERIFY(m_server.WaitForRequests(before + 1));
    if (path == "/stream") {
        const int id = m_server.Requests().last().id;
        m_server.PushChunk(id, "abc");
        // Runs the event loop between the chunks, so "abc" can arrive and report progress before
        // the body is complete.
        QTest::qWait(50);
        m_server.PushChunk(id, "def");
        m_server.EndStream(id);
    }
    QTRY_COMPARE(outcome.calls, 1);

    QCOMPARE(outcome.result.statusCode, 200);
    // Checks the range only; an exchange that reports no progress passes as well.
    for (int percent : percents)
        QVERIFY(percent >= 0 && percent <= 100);
}

// Starts a streaming post and waits until the server has logged it. The callbacks refer to records
// and outcome, so both must remain valid while the exchange can call them.
int tst_SimpleHttp::OpenStream(SimpleHttp &http, QList<QByteArray> &records, Outcome &outcome, int timeOut)
{
    http.SetTimeOut(timeOut);
    http.SetPostData("uid=1");
    http.SetRecvCallback([&records](const QByteArray &data) { records.append(data); });
    // Counted before the start, so the new request cannot already be included.
    const int before = m_server.Requests().size();
    http.SetUrlAndStart(m_server.Url("/stream"), outcome.Callback());
    return m_server.WaitForRequests(before + 1) ? m_server.Requests().last().id : -1;
}

void tst_SimpleHttp::streamHandsOverCompleteRecords()
{
    SimpleHttp http(HTTP_KIND_KEEPALIVE, nullptr);
    QList<QByteArray> records;
    Outcome outcome;
    QSignalSpy finished(&http, &SimpleHttp::RequestFinishedSignal);
    const int id = OpenStream(http, records, outcome, 5000);

    m_server.PushChunk(id, "m1\nm2");
    // Only "m1\n" is complete; "m2" is held back until its newline comes. Waiting here also keeps
    // the two chunks from being read as one, which would change the grouping below.
    QTRY_COMPARE(records, QList<QByteArray>({"m1\n"}));
    m_server.PushChunk(id, "x\nm3\nm4");
    // The held "m2" is joined with "x\n", and everything up to the last newline comes in a single
    // call, so two records form one list entry. "m4" stays behind.
    QTRY_COMPARE(records, QList<QByteArray>({"m1\n", "m2x\nm3\n"}));
    m_server.PushChunk(id, "tail");
    m_server.EndStream(id);
    QTRY_COMPARE(outcome.calls, 1);

    QCOMPARE(outcome.state, HTTP_STATE_FINISHED);
    // What never got its newline, "m4" plus "tail", goes into the final result and not to the
    // receive callback.
    QCOMPARE(outcome.result.body, QByteArray("m4tail"));
    QCOMPARE(records.size(), 2);
    // A stream that ends normally does not emit this signal, whereas the aborted GET above emits
    // it once.
    QCOMPARE(finished.count(), 0);
}

// Records half a period apart keep the stream open for three periods; the
// watchdog ends it a period after the last. Each record is sent half a period
// after the one before arrived, which leaves a busy machine half a period to
// deliver it; the times are taken where the exchange sees the records and ends.
void tst_SimpleHttp::streamWatchdogFiresAfterSilence()
{
    const int period = 2000;
    SimpleHttp http(HTTP_KIND_KEEPALIVE, nullptr);
    QList<QByteArray> records;
    Outcome outcome;
    const int id = OpenStream(http, records, outcome, period);
    qint64 lastRecordAt = -1;
    // Replaces the callback set by OpenStream to note arrival times as well. It must happen before
    // the first chunk is pushed, or that record would go to the old one.
    http.SetRecvCallback([&](const QByteArray &data) {
        records.append(data);
        lastRecordAt = outcome.clock.elapsed();
    });
    for (int i = 0; i < 7; ++i) {
        m_server.PushChunk(id, "ping\n");
        QTRY_COMPARE(records.size(), i + 1);
        // There is no pause after the seventh record, so the silence being measured begins there.
        if (i < 6)
            QTest::qWait(period / 2);
    }
    // The stream has by now outlived its 2000 ms limit several times over, which shows that the
    // limit counts from the last record, not from the start.
    QCOMPARE(outcome.calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, period * 10);

    // The watchdog's timer is coarse: it may fire up to 5 % early.
    const qint64 silence = outcome.at - lastRecordAt;
    // With a period of 2000 the least accepted silence is 1900 ms. Only the wait above bounds it
    // from the other side.
    QVERIFY2(silence >= period * 95 / 100, qPrintable(QString::number(silence)));
    QCOMPARE(outcome.state, HTTP_STATE_TIMEOUT);
    QCOMPARE(outcome.result.body, QByteArray("outtime"));
    QCOMPARE(records.size(), 7);
}

void tst_SimpleHttp::streamBreaksOffOverlongRecord()
{
    SimpleHttp http(HTTP_KIND_KEEPALIVE, nullptr);
    QList<QByteArray> records;
    Outcome outcome;
    const int id = OpenStream(http, records, outcome, 5000);
    // The second record is one byte over the limit and has no newline. The complete "ok\n" before
    // it must still be handed over.
    m_server.PushChunk(id, "ok\n" + QByteArray(SimpleHttp::kMaxStreamRecord + 1, 'x'));
    QTRY_COMPARE(outcome.calls, 1);

    QCOMPARE(records, QList<QByteArray>({"ok\n"}));
    // The server neither ends the stream nor drops it, so the exchange itself must break off, and
    // it reports an error object instead of a timeout.
    QCOMPARE(outcome.state, HTTP_STATE_FINISHED);
    QCOMPARE(ErrorResponse(outcome.result.body).value("code").toString(), QString("-1"));
}

// Provides a QCoreApplication, so there is an event loop but no need for a display. The moc
// include that follows is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_SimpleHttp)
#include "tst_SimpleHttp.moc"
