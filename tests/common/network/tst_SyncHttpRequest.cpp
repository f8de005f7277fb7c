#include "support/LogCapture.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/FakeHttpServer.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::RedactFormForLog;
using Zentrova::network::http::SyncHttpRequest;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

QByteArray TimeoutText()
{
    return QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("{\"timeout\":\"http 请求超时\"}"));
}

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

private:
    FakeHttpServer m_server;
    QTemporaryDir m_dir;
};

void tst_SyncHttpRequest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.Listen());
    const QByteArray json("{\"zentrova_response\":{\"code\":0,\"名\":\"值\"}}");
    m_server.Route("POST", "/ok", [](const FakeHttpRequest &request) {
        return FakeHttpResponse::Json("{\"echo\":\"" + request.body + "\"}");
    });
    m_server.Route("POST", "/gzip", FakeHttpResponse::Json(json).Gzipped());
    m_server.Route("POST", "/none", FakeHttpResponse::Text(QByteArray(), 204));
    m_server.Route("POST", "/missing", FakeHttpResponse::Text("no such api", 404));
    m_server.Route("POST", "/held", FakeHttpResponse::Hold());
    m_server.Route("POST", "/partial", FakeHttpResponse::StallAfterHeaders("{\"par"));
}

void tst_SyncHttpRequest::post_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<bool>("gzip");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    const QByteArray json("{\"zentrova_response\":{\"code\":0,\"名\":\"值\"}}");
    QTest::newRow("success") << "/ok" << 5000 << false << 200 << QByteArray("{\"echo\":\"a=1\"}");
    QTest::newRow("gzip asked") << "/gzip" << 5000 << true << 200 << json;
    QTest::newRow("gzip left to Qt") << "/gzip" << 5000 << false << 200 << json;
    QTest::newRow("real 204") << "/none" << 5000 << false << 204 << QByteArray();
    QTest::newRow("http error") << "/missing" << 5000 << false << 404 << QByteArray("no such api");
    QTest::newRow("time-out 0") << "/held" << 0 << false << 201 << TimeoutText();
    QTest::newRow("time-out") << "/held" << 150 << false << 201 << TimeoutText();
    QTest::newRow("partial, then time-out") << "/partial" << 300 << false << 201 << "{\"par" + TimeoutText();
}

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
    if (timeOut > 0) {
        const FakeHttpRequest sent = m_server.RequestsTo(path).last();
        QCOMPARE(sent.body, QByteArray("a=1"));
        QCOMPARE(sent.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }
}

void tst_SyncHttpRequest::refusedConnectionGivesStatusZero()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/ok").arg(probe.serverPort());
    probe.close();
    SyncHttpRequest request;

    const HTTP_RETURN_RESULT result = request.Post(url, "a=1", 5000, false);

    QCOMPARE(result.statusCode, 0);
    QCOMPARE(result.body, QByteArray());
}

void tst_SyncHttpRequest::logLineHidesSecrets()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());

    SyncHttpRequest request;
    request.Post(m_server.Url("/ok?sign=URLSIGN"),
                 "access_token=TOKEN123&app_key=appkey1&method=m&sign=ABCDEF0123&zeltro_param_json="
                 "%7B%22pwd%22%3A%22d41d8cd9%22%2C%22name%22%3A%22n%22%7D",
                 5000, false);

    const QByteArray text = log.Text();
    QVERIFY(text.contains("/ok?sign=***?access_token=***&app_key=appkey1&method=m&sign=***&zeltro_param_json="));
    for (const char *secret : {"URLSIGN", "TOKEN123", "ABCDEF0123", "d41d8cd9"})
        QVERIFY2(!text.contains(secret), secret);
}

void tst_SyncHttpRequest::redactForm_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("plain fields") << QByteArray("a=1&b=2") << QByteArray("a=1&b=2");
    QTest::newRow("secret fields") << QByteArray("access_token=t&password=p&app_secret=s&v=2.0")
                                   << QByteArray("access_token=***&password=***&app_secret=***&v=2.0");
    QTest::newRow("json member") << QByteArray("json=%7B%22loginSign%22%3A%22x%22%7D")
                                 << QByteArray("json=%7B%22loginSign%22%3A%22%2A%2A%2A%22%7D");
    QTest::newRow("plain json body") << QByteArray("{\"aes_key\":\"k\\\"q\",\"a\":1}")
                                     << QByteArray("{\"aes_key\":\"***\",\"a\":1}");
    QTest::newRow("encrypted parameter json") << QByteArray("zeltro_param_json=q8Zk%2Bw%3D%3D&v=2.0")
                                              << QByteArray("zeltro_param_json=***&v=2.0");
    QTest::newRow("readable parameter json") << QByteArray("zeltro_param_json=%7B%22a%22%3A1%7D")
                                             << QByteArray("zeltro_param_json=%7B%22a%22%3A1%7D");
}

void tst_SyncHttpRequest::redactForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, logged);
    QCOMPARE(RedactFormForLog(form), logged);
}

QTEST_GUILESS_MAIN(tst_SyncHttpRequest)
#include "tst_SyncHttpRequest.moc"
