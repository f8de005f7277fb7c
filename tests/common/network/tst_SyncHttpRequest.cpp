/*
 * Runs the blocking calls of SyncHttpRequest against a fake HTTP server inside the test process
 * and compares status, body, files on disk, sent bytes and log text with fixed expectations. The
 * routes are set up once in initTestCase and serve the whole run, while each test function makes
 * its own request object. The server keeps what it received across tests, so a test that counts
 * requests clears that record first. The data-driven tests come in pairs, a _data function filling
 * rows and a function of the same name running once for each row. The last tests end a held call
 * from a second thread.
 */
#include "support/LogCapture.h"
#include "common/network/http/ErrorObject.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/Deflate.h"
#include "support/FakeHttpServer.h"
#include "support/InflationCap.h"

#include <QDateTime>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QSemaphore>
#include <QtTest>

using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::RedactFormForLog;
using Zentrova::network::http::SyncHttpRequest;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

// Builds the body that a timed-out call returns. The text is encoded as GBK, not UTF-8, so the
// tests compare it as raw bytes; reading it as UTF-8 would garble the Chinese part.
QByteArray TimeoutText()
{
    return QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("{\"timeout\":\"http 请求超时\"}"));
}

// Returns a marker when the file cannot be opened, so a deleted file does not look like an empty
// one in a comparison.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gives true only when the full length was accepted. The QFile closes as the function returns, so
// the data is on disk before the caller hands the path to a request.
bool WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Starts with the eight signature bytes of a PNG file and is 22 bytes long, enough for
// GetContentType to name a type. The readable tail is what the log test searches for.
const QByteArray kPicture("\x89PNG\r\n\x1a\n-picture-bytes");
const QByteArray kOldFile("old picture");

// QFETCH and addColumn take the type as a macro or template argument. Written out in QFETCH, the
// comma inside QMap<QByteArray, QByteArray> would split it into two macro arguments, so the map
// needs a name without a comma.
typedef QMap<QByteArray, QByteArray> FieldMap;

} // namespace

class tst_SyncHttpRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void post_data();
    void post();
    void refusedConnectionGivesStatusZero();
    void logLineHidesSecrets();
    void redactForm_data();
    void redactForm();
    void download_data();
    void download();
    void multipart_data();
    void multipart();
    void missingUploadFileSendsNothing();
    void multipartTimeOutGivesTimeOutText();
    void multipartLogsNoFieldValues();
    void contentType_data();
    void contentType();
    void abortWhileIdleChangesNothing();
    void abortFromAnotherThreadEndsHeldCall();
    void queuedAbortReachesTheExchangeAboutToStart();

private:
    // Looks up what the server recorded, so it is meaningful only after a call that reached the
    // server.
    FakeHttpRequest LastRequestTo(const QString &path) const;

    // Listens from initTestCase until the test object goes. Its list of received requests grows
    // from test to test unless ClearRequests is called.
    FakeHttpServer m_server;
    // Holds the files to upload and the download target, and is removed with its contents when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

// A failed check here makes QtTest skip the test functions, so they may rely on the directory and
// the listening server. Routes are told apart by HTTP method as well as path, which is why /held
// is registered once for POST and once for GET.
void tst_SyncHttpRequest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(Zentrova::test::UseInflationCap(m_dir.path(), 16));
    QVERIFY(m_server.Listen());
    // Must stay the same text as the literal in post_data, where the inflated reply is compared
    // with it byte for byte.
    const QByteArray json("{\"zentrova_response\":{\"code\":0,\"名\":\"值\"}}");
    // The received body is put between the quotes as it stands, which suits plain form text: a=1
    // comes back as {"echo":"a=1"}.
    m_server.Route("POST", "/ok", [](const FakeHttpRequest &request) {
        return FakeHttpResponse::Json("{\"echo\":\"" + request.body + "\"}");
    });
    m_server.Route("POST", "/gzip", FakeHttpResponse::Json(json).Gzipped());
    m_server.Route("POST", "/bomb",
                   FakeHttpResponse::Json(Zentrova::test::GzipBomb(2048)).SetHeader("Content-Encoding", "gzip"));
    m_server.Route("POST", "/none", FakeHttpResponse::Text(QByteArray(), 204));
    m_server.Route("POST", "/missing", FakeHttpResponse::Text("no such api", 404));
    // Leaves the client waiting, so a call to this path ends by its own time limit or by an abort.
    m_server.Route("POST", "/held", FakeHttpResponse::Hold());
    // Sends the headers and the first five bytes of a body, then stops, so the time limit strikes
    // when part of the reply is already in hand.
    m_server.Route("POST", "/partial", FakeHttpResponse::StallAfterHeaders("{\"par"));
    m_server.Route("GET", "/picture", FakeHttpResponse::Text(kPicture));
    m_server.Route("GET", "/zipped", FakeHttpResponse::Text(kPicture).Gzipped());
    m_server.Route("GET", "/empty", FakeHttpResponse::Text(QByteArray()));
    m_server.Route("GET", "/gone", FakeHttpResponse::Text("not here", 404));
    m_server.Route("GET", "/held", FakeHttpResponse::Hold());
    m_server.Route("POST", "/upload", FakeHttpResponse::Json("{\"ok\":1}"));
}

// Falls back to a default request when nothing arrived. The comparisons that follow then fail with
// a readable message instead of last() being called on an empty list.
FakeHttpRequest tst_SyncHttpRequest::LastRequestTo(const QString &path) const
{
    const QList<FakeHttpRequest> requests = m_server.RequestsTo(path);
    return requests.isEmpty() ? FakeHttpRequest() : requests.last();
}

// The status column mixes codes from the server with codes made by the client: 201 stands for a
// time-out and 0 for a refused reply, though no route here sends either.
void tst_SyncHttpRequest::post_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Compared with the body after inflation, so it repeats the literal served by the /gzip route.
    const QByteArray json("{\"zentrova_response\":{\"code\":0,\"名\":\"值\"}}");
    QTest::newRow("success") << "/ok" << 5000 << false << 200 << QByteArray("{\"echo\":\"a=1\"}");
    QTest::newRow("gzip asked") << "/gzip" << 5000 << true << 200 << json;
    // Qt would inflate it without a limit; asked for the plain body, we refuse it.
    QTest::newRow("gzip not asked") << "/gzip" << 5000 << false << 0
                                    << Zentrova::network::http::ErrorObject(
                                           QStringLiteral("reply encoded as \"gzip\", which was not asked for"));
    // Two megabytes claiming two gibibytes: an empty body, which requests read as a failed reply.
    QTest::newRow("gzip bomb") << "/bomb" << 30000 << true << 200 << QByteArray();
    QTest::newRow("real 204") << "/none" << 5000 << false << 204 << QByteArray();
    QTest::newRow("http error") << "/missing" << 5000 << false << 404 << QByteArray("no such api");
    // A limit of 0 gives the time-out result straight away instead of meaning no limit.
    QTest::newRow("time-out 0") << "/held" << 0 << false << 201 << TimeoutText();
    QTest::newRow("time-out") << "/held" << 150 << false << 201 << TimeoutText();
    // Bytes that arrived before the limit are kept and the time-out text is appended. The result
    // {"par{"timeout":...} is therefore not valid JSON, and a caller cannot count on parsing a 201
    // body.
    QTest::newRow("partial, then time-out") << "/partial" << 300 << false << 201 << "{\"par" + TimeoutText();
}

// Sends the same small form for each row and checks the result, then what the server saw.
void tst_SyncHttpRequest::post()
{
    QFETCH(QString, path);
    QFETCH(int, timeOut);
    QFETCH(bool, gzip);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result = request.Post(m_server.Url(path), "a=1", timeOut, gzip);

    QCOMPARE(result.statusCode, status);
    QCOMPARE(result.body, body);
    // With a limit of 0 the call may end before the server has recorded anything, and last() needs
    // a non-empty list. The sent request is therefore examined only for rows that give the
    // exchange some time.
    if (timeOut > 0) {
        const FakeHttpRequest sent = m_server.RequestsTo(path).last();
        QCOMPARE(sent.body, QByteArray("a=1"));
        QCOMPARE(sent.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }
}

// A connection that cannot be made gives status 0 and an empty body, which sets it apart from a
// time-out with its 201 and text.
void tst_SyncHttpRequest::refusedConnectionGivesStatusZero()
{
    // Listening without naming a port lets the system pick a free one. Closing the probe before
    // the request leaves an address on which nothing is expected to listen, so the connection is
    // refused quickly instead of running into the limit.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/ok").arg(probe.serverPort());
    probe.close();
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result = request.Post(url, "a=1", 5000, false);

    QCOMPARE(result.statusCode, 0);
    QCOMPARE(result.body, QByteArray());
}

// Secrets can sit in the query of the address, in form fields and inside the percent-encoded
// parameter JSON. The call uses all three places at once, and the log must show none of the
// values.
void tst_SyncHttpRequest::logLineHidesSecrets()
{
    // Has to exist before the request is made, or the line under test would be written without
    // being captured.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());

    SyncHttpRequest request;
    request.Post(m_server.Url("/ok?sign=URLSIGN"),
                 "access_token=TOKEN123&app_key=appkey1&method=m&sign=ABCDEF0123&zeltro_param_json="
                 "%7B%22pwd%22%3A%22d41d8cd9%22%2C%22name%22%3A%22n%22%7D",
                 5000, false);

    const QByteArray text = log.Text();
    // The log joins address and form with a question mark. The sign in the address is masked like
    // the one in the form, while app_key and method stay readable. The expected text stops before
    // the JSON value, whose secret is covered by the loop below.
    QVERIFY(text.contains("/ok?sign=***?access_token=***&app_key=appkey1&method=m&sign=***&zeltro_param_json="));
    for (const char *secret : {"URLSIGN", "TOKEN123", "ABCDEF0123", "d41d8cd9"})
        QVERIFY2(!text.contains(secret), secret);
}

// Each row pairs a form with its logged text. Masking replaces the value and keeps names, order
// and spacing, so the log line still shows the shape of the request.
void tst_SyncHttpRequest::redactForm_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("plain fields") << QByteArray("a=1&b=2") << QByteArray("a=1&b=2");
    QTest::newRow("secret fields") << QByteArray("access_token=t&password=p&app_secret=s&v=2.0")
                                   << QByteArray("access_token=***&password=***&app_secret=***&v=2.0");
    // The JSON is masked in its decoded form and encoded again, so the three asterisks show up as
    // %2A%2A%2A.
    QTest::newRow("json member") << QByteArray("json=%7B%22loginSign%22%3A%22x%22%7D")
                                 << QByteArray("json=%7B%22loginSign%22%3A%22%2A%2A%2A%22%7D");
    // The value holds an escaped quote. Ending the mask at that quote would leave the q after it
    // in the log.
    QTest::newRow("plain json body") << QByteArray("{\"aes_key\":\"k\\\"q\",\"a\":1}")
                                     << QByteArray("{\"aes_key\":\"***\",\"a\":1}");
    // The value does not decode to JSON, so no members can be picked out and the whole value is
    // masked. The readable JSON row further down passes through unchanged.
    QTest::newRow("encrypted parameter json") << QByteArray("zeltro_param_json=q8Zk%2Bw%3D%3D&v=2.0")
                                              << QByteArray("zeltro_param_json=***&v=2.0");
    QTest::newRow("pictures in the parameter json")
        << QByteArray("zeltro_param_json=%7B%22ware_image%22%3A%22QUJD%22%2C%22image_data%22%3A%22REVG%22%7D")
        << QByteArray("zeltro_param_json=%7B%22ware_image%22%3A%22%2A%2A%2A%22%2C%22image_data%22%3A%22%2A%2A%2A%22%7D");
    QTest::newRow("readable parameter json") << QByteArray("zeltro_param_json=%7B%22a%22%3A1%7D")
                                             << QByteArray("zeltro_param_json=%7B%22a%22%3A1%7D");
    // White space between name, colon and value, even a line break, must not hide the secret from
    // the search, and it is kept in the output.
    QTest::newRow("spaces around the colon") << QByteArray("{\"token\" :\n \"t\", \"x\": \"token\"}")
                                             << QByteArray("{\"token\" :\n \"***\", \"x\": \"token\"}");
    QTest::newRow("secret name as a value") << QByteArray("{\"a\":\"password\",\"b\":\"c\"}")
                                            << QByteArray("{\"a\":\"password\",\"b\":\"c\"}");
    // Only a quoted value is replaced. The number stays, and the search goes on to mask the member
    // after it.
    QTest::newRow("number value") << QByteArray("{\"sign\":12,\"pwd\":\"p\"}")
                                  << QByteArray("{\"sign\":12,\"pwd\":\"***\"}");
    // Text cut off inside a secret value is masked to its end, and no closing quote is made up.
    QTest::newRow("unfinished value") << QByteArray("{\"a\":\"b\",\"token\":\"abc")
                                      << QByteArray("{\"a\":\"b\",\"token\":\"***");
}

void tst_SyncHttpRequest::redactForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, logged);
    QCOMPARE(RedactFormForLog(form), logged);
}

// The content column is what the target file must hold after the call. An empty acceptEncoding
// means that no request may reach the server.
void tst_SyncHttpRequest::download_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("emptyTarget");
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("acceptEncoding");
    QTest::newRow("picture") << "/picture" << false << false << 5000 << true << kPicture << QByteArray("identity");
    QTest::newRow("empty url") << QString() << false << false << 5000 << false << kOldFile << QByteArray();
    QTest::newRow("empty path") << "/picture" << true << false << 5000 << false << kOldFile << QByteArray();
    QTest::newRow("404 keeps the old file") << "/gone" << false << false << 5000 << false << kOldFile
                                            << QByteArray("identity");
    QTest::newRow("empty body keeps the old file") << "/empty" << false << false << 5000 << false << kOldFile
                                                   << QByteArray("identity");
    QTest::newRow("gzip unasked, refused") << "/zipped" << false << false << 5000 << false << kOldFile
                                           << QByteArray("identity");
    QTest::newRow("gzip asked, inflated") << "/zipped" << false << true << 5000 << true << kPicture
                                          << QByteArray("gzip, deflate");
    QTest::newRow("time-out") << "/held" << false << false << 100 << false << kOldFile << QByteArray("identity");
}

// The target already holds an older file before each call, so a failed download that truncates,
// deletes or overwrites it is noticed.
void tst_SyncHttpRequest::download()
{
    QFETCH(QString, path);
    QFETCH(bool, emptyTarget);
    QFETCH(bool, gzip);
    QFETCH(int, timeOut);
    QFETCH(bool, written);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, acceptEncoding);
    const QString target = m_dir.filePath(QStringLiteral("download.png"));
    QVERIFY(WriteAll(target, kOldFile));
    // Makes the count below cover this call alone, and makes first() the request that it sent.
    m_server.ClearRequests();
    SyncHttpRequest request;

    // For the empty target the call gets no path, yet the older file is still read afterwards and
    // must be unchanged.
    const bool result = request.SyncDownloadFile(path.isEmpty() ? QString() : m_server.Url(path),
                                                 emptyTarget ? QString() : target, timeOut, gzip);

    QCOMPARE(result, written);
    QCOMPARE(ReadAll(target), content);
    QCOMPARE(m_server.Requests().size(), acceptEncoding.isEmpty() ? 0 : 1);
    if (!acceptEncoding.isEmpty())
        QCOMPARE(m_server.Requests().first().Header("Accept-Encoding"), acceptEncoding);
}

// The sentName and contentType columns hold what must appear in the head of the file part, which
// can differ from the name on disk.
void tst_SyncHttpRequest::multipart_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("sentName");
    QTest::addColumn<QByteArray>("contentType");
    QMap<QByteArray, QByteArray> fields;
    fields.insert("v", "2.0");
    fields.insert("method", "zeltro.ware.propimg.add");
    // The value contains backslashes followed by letters, not real line breaks, and must arrive
    // exactly so.
    fields.insert("zeltro_param_json", "{\"a\":\"x\\r\\ny\"}");
    const QByteArray seconds = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    QTest::newRow("fields and a png") << fields << "p.png" << kPicture << QByteArray("p.png")
                                      << QByteArray("image/png");
    QTest::newRow("no fields") << FieldMap() << "p.jpg" << QByteArray("0123456789ab")
                               << QByteArray("p.jpg") << QByteArray("image/jpeg");
    // Nine bytes are one short of what GetContentType needs, so the part is sent with an empty
    // content type.
    QTest::newRow("under 10 bytes") << fields << "s.jpg" << QByteArray("123456789") << QByteArray("s.jpg")
                                    << QByteArray();
    // The file holds lines shaped like a part delimiter and a closing delimiter built from the
    // current Unix seconds. A boundary made of just that number would split the file early if the
    // request fell in the same second, and the part count or data would differ.
    QTest::newRow("time-like digit run") << fields << "t.jpg"
                                         << QByteArray("JPEG\r\n--" + seconds + "\r\n--" + seconds + "--\r\n")
                                         << QByteArray("t.jpg") << QByteArray("image/jpeg");
    // A quote would end the filename parameter and a line break would start a new header line, so
    // each is sent as an underscore: a"b, line break, c.png becomes a_b_c.png.
    QTest::newRow("quote and line break in the name") << fields << "a\"b\nc.png" << kPicture
                                                      << QByteArray("a_b_c.png") << QByteArray("image/png");
}

void tst_SyncHttpRequest::multipart()
{
    QFETCH(FieldMap, fields);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, sentName);
    QFETCH(QByteArray, contentType);
    const QString path = m_dir.filePath(fileName);
    QVERIFY(WriteAll(path, data));
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result =
        request.PostFileByMultiPart(m_server.Url("/upload"), fields, qMakePair(QStringLiteral("image"), path), 5000, false);

    QCOMPARE(result.statusCode, 200);
    QCOMPARE(result.body, QByteArray("{\"ok\":1}"));
    // Several rows post to the same path without clearing the record, so the newest request is the
    // one that belongs to this row.
    const FakeHttpRequest sent = LastRequestTo("/upload");
    QVERIFY(sent.Header("Content-Type").startsWith("multipart/form-data;boundary="));
    QVERIFY(!sent.Header("Accept-Encoding").contains("gzip"));
    const QList<Zentrova::test::FakeMultipartPart> parts = sent.Parts();
    QCOMPARE(parts.size(), fields.size() + 1);
    int index = 0;
    // QMap iterates in key order, and the parts are expected in that same order with the file
    // after them. The index advances together with the iterator.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it, ++index) {
        QCOMPARE(parts.at(index).head, "Content-Disposition: form-data; name=\"" + it.key()
                                           + "\"\r\nContent-Type: text/plain");
        QCOMPARE(parts.at(index).data, it.value());
    }
    // Heads are compared to the byte. The file head has no space after its semicolons, unlike the
    // field heads above.
    QCOMPARE(parts.last().head, "Content-Disposition: form-data;name=\"image\";filename=\"" + sentName
                                    + "\"\r\nContent-Type: " + contentType + "\r\nContent-Transfer-Encoding: binary");
    QCOMPARE(parts.last().data, data);
    // Reading the form back on the server side must give the fields alone, without the file.
    QCOMPARE(sent.Form(), fields);
}

// The 202 comes from the client, which reports the unreadable file before it contacts the server.
void tst_SyncHttpRequest::missingUploadFileSendsNothing()
{
    m_server.ClearRequests();
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result = request.PostFileByMultiPart(
        m_server.Url("/upload"), {}, qMakePair(QStringLiteral("image"), m_dir.filePath("none.png")), 5000, false);

    QCOMPARE(result.statusCode, 202);
    QCOMPARE(result.body, QByteArray("Open file failed!"));
    // Gives a request sent by mistake 50 ms to be recorded; counting at once could miss it.
    QTest::qWait(50);
    QCOMPARE(m_server.Requests().size(), 0);
}

// An upload that runs out of time reports the same 201 and text as Post does.
void tst_SyncHttpRequest::multipartTimeOutGivesTimeOutText()
{
    const QString path = m_dir.filePath(QStringLiteral("slow.png"));
    QVERIFY(WriteAll(path, kPicture));
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result = request.PostFileByMultiPart(
        m_server.Url("/held"), {}, qMakePair(QStringLiteral("image"), path), 100, false);

    QCOMPARE(result.statusCode, 201);
    QCOMPARE(result.body, TimeoutText());
}

void tst_SyncHttpRequest::multipartLogsNoFieldValues()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    const QString path = m_dir.filePath(QStringLiteral("logged.png"));
    QVERIFY(WriteAll(path, kPicture));
    QMap<QByteArray, QByteArray> fields;
    fields.insert("access_token", "TOKEN123");
    fields.insert("sign", "ABCDEF0123");
    SyncHttpRequest request;

    request.PostFileByMultiPart(m_server.Url("/upload"), fields, qMakePair(QStringLiteral("image"), path), 5000, false);

    const QByteArray text = log.Text();
    // Shows that the upload was logged at all. Without this, the searches below would also succeed
    // on an empty log.
    QVERIFY(text.contains("/upload"));
    for (const char *secret : {"TOKEN123", "ABCDEF0123", "picture-bytes"})
        QVERIFY2(!text.contains(secret), secret);
}

// The type follows from length and content: below 10 bytes there is none, PNG after the first byte
// gives image/png, and the other rows give image/jpeg, the GIF included.
void tst_SyncHttpRequest::contentType_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("type");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("9 bytes of png") << QByteArray("\x89PNG\r\n\x1a\n-") << QString();
    QTest::newRow("10 bytes of png") << QByteArray("\x89PNG\r\n\x1a\n--") << QStringLiteral("image/png");
    QTest::newRow("gif") << QByteArray("GIF89a-----") << QStringLiteral("image/jpeg");
    // The letters stand at offset 0 instead of 1, so this is not taken for a PNG.
    QTest::newRow("PNG at the start") << QByteArray("PNG-------") << QStringLiteral("image/jpeg");
}

void tst_SyncHttpRequest::contentType()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, type);
    QCOMPARE(SyncHttpRequest::GetContentType(data), type);
}

// An Abort with no call running must not be remembered, or it would end the next call.
void tst_SyncHttpRequest::abortWhileIdleChangesNothing()
{
    SyncHttpRequest request;
    request.Abort();

    const HTTP_RETURN_RESULT result = request.Get(m_server.Url("/picture"), 5000, false);

    QCOMPARE(result.statusCode, 200);
    QCOMPARE(result.body, kPicture);
}

// Abort is called on this thread while the worker is blocked inside Get. The held route never
// completes the call and its limit is 30 seconds, so an end within 5 seconds must come from the
// abort.
void tst_SyncHttpRequest::abortFromAnotherThreadEndsHeldCall()
{
    m_server.ClearRequests();
    const QString url = m_server.Url("/held");
    std::atomic<SyncHttpRequest *> running{nullptr};
    // The starting values match no outcome tested here, so a worker that never stored its result
    // cannot pass.
    HTTP_RETURN_RESULT result(-5, "unset");
    QScopedPointer<QThread> worker(QThread::create([&] {
        SyncHttpRequest request;
        // Published before Get starts and cleared before the object goes out of scope. Once the
        // server has seen the request, the pointer is therefore set.
        running = &request;
        result = request.Get(url, 30000, false);
        running = nullptr;
    }));
    worker->start();
    // Waits until the exchange is really under way; an earlier abort would meet an idle object and
    // change nothing.
    QVERIFY(m_server.WaitForRequests(1));

    running.load()->Abort();

    // The result is written by the worker without a lock, so it is read only after the thread has
    // finished.
    QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    QCOMPARE(result.statusCode, 0);
}

// The worker had checked that it may go on just before the abort came.
void tst_SyncHttpRequest::queuedAbortReachesTheExchangeAboutToStart()
{
    // The semaphore fixes the order: the worker makes its request object and stops, the abort is
    // queued, and only then may Get begin. Unlike Abort on an idle object, AbortQueued has to end
    // the exchange that starts next.
    m_server.ClearRequests();
    const QString url = m_server.Url("/held");
    std::atomic<SyncHttpRequest *> made{nullptr};
    QSemaphore aborted;
    HTTP_RETURN_RESULT result(-5, "unset");
    QScopedPointer<QThread> worker(QThread::create([&] {
        SyncHttpRequest request;
        made = &request;
        // Holds the worker between making the object and starting the exchange.
        aborted.acquire();
        result = request.Get(url, 30000, false);
        made = nullptr;
    }));
    worker->start();
    QVERIFY(QTest::qWaitFor([&] { return made.load() != nullptr; }, 5000));

    // Must come before the release. The other way round, Get could already be running and the test
    // would cover a different case.
    made.load()->AbortQueued();
    aborted.release();

    QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    QCOMPARE(result.statusCode, 0);
}

// Runs the tests with a core application and no GUI. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_SyncHttpRequest)
#include "tst_SyncHttpRequest.moc"
