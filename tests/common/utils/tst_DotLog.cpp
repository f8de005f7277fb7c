/*
 * Sends tracking entries through DotLog to a fake HTTP server and checks what arrives there and
 * what lands in the log. initTestCase fixes the user id and server time that the requests must
 * carry and then starts the servers. init gives the tracking path an empty reply before each test,
 * and tests that need another reply set their own route over it. Since the exchanges run on this
 * thread's event loop, the time-out test can find their timers and fire one by hand. Environment
 * and log capture are shared by the tests, so a request left open in one would disturb the next.
 */
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/SimpleHttp.h"
#include "common/utils/DotLog.h"
#include "common/utils/HubnestHelp.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"

#include <QAbstractEventDispatcher>
#include <QtTest>

using Zentrova::network::http::HttpRequestManage;
using Zentrova::network::http::SimpleHttp;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::utils::DotLog;
using Zentrova::utils::HubnestHelp;

namespace {

// 2026-03-01 08:00:00 UTC.
constexpr uint kServerSecs = 1772352000;

// Fully decodes the value, so it can be compared with the text given to Send. An absent key gives
// an empty string just like an empty value, which is why the field count is checked as well.
QString Item(const FakeHttpRequest &request, const QString &key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

// A time-out clock an HTTP exchange runs on itself.
struct TimeOutClock
{
    // Borrowed from the request manager's children, so a clock is to be used before control
    // returns to the event loop, where the exchange may end.
    SimpleHttp *exchange;
    int timerId;

    // Delivers the clock's event now, as if its time were up.
    void RunOut() const
    {
        // sendEvent delivers before it returns and takes no ownership, so an event on the stack
        // will do. It carries the real timer id, so a handler that compares ids accepts it.
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(exchange, &event);
    }
};

// The running time-out clocks of the HTTP exchanges set to the tracking's time-out.
QList<TimeOutClock> TimeOutClocks()
{
    QList<TimeOutClock> clocks;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Finds exchanges only as children, direct or deeper, of the request manager; the dispatcher
    // is that of the calling thread and knows just that thread's timers.
    for (SimpleHttp *exchange : HttpRequestManage::Instance()->findChildren<SimpleHttp *>()) {
        for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(exchange)) {
            // The interval is the sole mark of a tracking exchange here; another SimpleHttp with
            // the same interval would be counted too.
            if (timer.interval == DotLog::kTimeOutMs)
                clocks.append({exchange, timer.timerId});
        }
    }
    return clocks;
}

} // namespace

class tst_DotLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sendIsOneGetWithTheFields_data();
    void sendIsOneGetWithTheFields();
    void twoSendsDoNotWaitForEachOther();
    void onlyTimeOutIsLogged();

private:
    FakeHttpServer &Http() { return m_env.ServiceServer().Http(); }

    FakeNetworkEnvironment m_env;
    LogCapture m_log;
};

void tst_DotLog::initTestCase()
{
    QVERIFY(m_log.IsValid());
    HubnestHelp *hubnest = HubnestHelp::Instance();
    // The user has to exist before its id can be set, and a failed check leaves the function
    // before the next line uses the pointer.
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->GetCurrentUser()->SetVenderId(7001);
    hubnest->SetServerTime(kServerSecs);
    // Comes last, so user id and server time are in place before any request is served.
    QVERIFY(m_env.Start());
}

void tst_DotLog::init()
{
    // Requests recorded by an earlier test would otherwise count towards WaitForRequests.
    Http().ClearRequests();
    Http().Route("GET", FakeNetworkEnvironment::DotLogPath(), FakeHttpResponse::Text(QByteArray()));
}

void tst_DotLog::sendIsOneGetWithTheFields_data()
{
    QTest::addColumn<QString>("level1");
    QTest::addColumn<QString>("level2");
    QTest::addColumn<QString>("business");
    QTest::newRow("plain") << QStringLiteral("Ware") << QStringLiteral("DownloadImportBookTemplate") << QString();
    // Unescaped, the & and = would split into further parameters, among them a second catId of 9,
    // and # would cut the rest off as a fragment.
    QTest::newRow("separators") << QStringLiteral("a&b c") << QStringLiteral("x=1&catId=9") << QStringLiteral("#1+2");
    // The literal %20 has to travel as %2520; sent as it stands it would come back as a space.
    QTest::newRow("chinese") << QStringLiteral("Ware") << QStringLiteral("导出 商品") << QStringLiteral("店铺%20");
}

void tst_DotLog::sendIsOneGetWithTheFields()
{
    QFETCH(QString, level1);
    QFETCH(QString, level2);
    QFETCH(QString, business);
    // Taken before Send, so the sent time can be bounded from below here and from above at the
    // end.
    const qint64 before = HubnestHelp::Instance()->GetServerTime().toSecsSinceEpoch();

    DotLog::Instance()->Send(level1, level2, 12, business);

    QVERIFY(Http().WaitForRequests(1));
    const FakeHttpRequest request = Http().Requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, FakeNetworkEnvironment::DotLogPath());
    // The exact count catches a doubled or additional field, which the lookups by key would miss.
    QCOMPARE(request.query.queryItems().size(), 8);
    QCOMPARE(Item(request, "venderId"), QStringLiteral("7001"));
    QCOMPARE(Item(request, "sysId"), QStringLiteral("ZeltroZentrova"));
    QCOMPARE(Item(request, "level1"), level1);
    QCOMPARE(Item(request, "level2"), level2);
    QCOMPARE(Item(request, "catId"), QStringLiteral("12"));
    QCOMPARE(Item(request, "bizId"), business);
    QCOMPARE(Item(request, "opType"), QStringLiteral("2"));
    const quint64 time = Item(request, "time").toULongLong();
    // The time is in milliseconds but cut to whole seconds: 1772352000 s is sent as 1772352000000.
    // A missing or unreadable value turns into 0 and fails the lower bound below.
    QCOMPARE(time % 1000, quint64(0));
    QVERIFY(time >= quint64(before) * 1000);
    QVERIFY(time <= quint64(HubnestHelp::Instance()->GetServerTime().toSecsSinceEpoch()) * 1000);
}

void tst_DotLog::twoSendsDoNotWaitForEachOther()
{
    // With replies held back the first exchange cannot finish, so a second request can arrive only
    // if Send does not queue behind it.
    Http().Route("GET", FakeNetworkEnvironment::DotLogPath(), FakeHttpResponse::Hold());

    DotLog::Instance()->Send(QStringLiteral("Ware"), QStringLiteral("first"), 1, QString());
    DotLog::Instance()->Send(QStringLiteral("Ware"), QStringLiteral("second"), 2, QString());

    QVERIFY(Http().WaitForRequests(2));
    QStringList seen;
    for (const FakeHttpRequest &request : Http().Requests())
        seen << Item(request, "level2");
    // Two independent exchanges may arrive in either order.
    seen.sort();
    QCOMPARE(seen, QStringList({"first", "second"}));
    // Ends both exchanges, so their clocks do not run on into the time-out test, which counts
    // them.
    for (const FakeHttpRequest &request : Http().Requests())
        Http().Respond(request.id, FakeHttpResponse::Text(QByteArray()));
}

// An HTTP error status is a finished exchange and leaves no line; a reply
// that never comes is logged once its time is up, which is also when the
// error's outcome has long been handled.
void tst_DotLog::onlyTimeOutIsLogged()
{
    Http().Route("GET", FakeNetworkEnvironment::DotLogPath(), [](const FakeHttpRequest &request) {
        // One route serves both cases and chooses by level2: "held" gets no answer, anything else
        // a status 500.
        return Item(request, "level2") == QLatin1String("held") ? FakeHttpResponse::Hold()
                                                               : FakeHttpResponse::Text("server error", 500);
    });
    // Marks where the log stands now; cutting this length off later leaves just the lines added by
    // this test.
    const QByteArray logged = m_log.Text();

    DotLog::Instance()->Send(QStringLiteral("Ware"), QStringLiteral("error"), 1, QString());
    DotLog::Instance()->Send(QStringLiteral("Ware"), QStringLiteral("held"), 1, QString());

    QVERIFY(Http().WaitForRequests(2));
    // The error's exchange has ended once the held one's is the only clock
    // left at the time-out; that clock then runs out at once instead of in 10 s.
    QList<TimeOutClock> clocks;
    // The assignment sits inside the polled expression, so after success clocks holds the list
    // from the last poll, with live timer ids.
    QTRY_COMPARE_WITH_TIMEOUT((clocks = TimeOutClocks()).size(), 1, 5000);
    clocks.first().RunOut();
    const QString timeOutLine = QStringLiteral("连接超时，请稍后重试！");
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(m_log.Text().mid(logged.size())).contains(timeOutLine), 5000);
    const QString added = QString::fromUtf8(m_log.Text().mid(logged.size()));
    // One line for two failed sends: a second would mean that the status 500 had been logged too.
    QCOMPARE(added.count(timeOutLine), 1);
    // MultilineOption lets ^ match at the start of any added line, not just the first.
    QVERIFY2(added.contains(QRegularExpression(QStringLiteral("^INFO\\s+main DotLog.*%1$").arg(timeOutLine),
                                               QRegularExpression::MultilineOption)),
             qPrintable(added));
    QVERIFY2(!added.contains(QStringLiteral("打点失败")), qPrintable(added));
}

QTEST_GUILESS_MAIN(tst_DotLog)
#include "tst_DotLog.moc"
