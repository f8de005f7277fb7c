/*
 * Runs the request queue against a local fake HTTP server and checks how it admits, orders,
 * finishes and deletes exchanges. Tasks that report a result go through Add, which counts them in
 * m_added; their outcomes arrive in m_receiver, and cleanup answers held requests until the two
 * counts match. The queue is one instance shared by the cases, so each case relies on the one
 * before having left no counted exchange running or waiting.
 */
#include "common/network/http/DOWNLOADFILE_PARAM.h"
#include "common/network/http/GET_TASK_PARAM.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/KeepAliveTask.h"
#include "common/network/http/POST_TASK_PARAM.h"
#include "common/network/http/SimpleHttp.h"
#include "support/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QtTest>

#include <boost/bind/bind.hpp>

using Zentrova::network::http::DOWNLOADFILE_PARAM;
using Zentrova::network::http::GET_TASK_PARAM;
using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::network::http::HTTP_STATE_ERROR;
using Zentrova::network::http::HTTP_STATE_FINISHED;
using Zentrova::network::http::HttpRequestManage;
using Zentrova::network::http::KeepAliveTask;
using Zentrova::network::http::POST_TASK_PARAM;
using Zentrova::network::http::SimpleHttp;
using Zentrova::network::http::TASK_PARAM;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

// Collects outcomes the way request classes receive them: a member function
// returning bool, bound with boost::bind.
class Receiver
{
public:
    // Both lists grow in step, so the same index in states and results belongs to one outcome.
    bool OnResult(HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result)
    {
        states.append(state);
        results.append(result);
        return true;
    }

    QList<HTTP_RETURN_STATE> states;
    QList<HTTP_RETURN_RESULT> results;
};

namespace {

// A task of the unused kind 3 that tells when it is deleted.
struct UnknownKindTask : public GET_TASK_PARAM
{
    // The flag belongs to the caller and must outlive the task, because the destructor writes
    // through the pointer.
    explicit UnknownKindTask(bool *deletedFlag)
        : deleted(deletedFlag)
    {
        // kind is inherited, so it cannot stand in the initializer list and is set here once the
        // base has been built.
        kind = 3;
    }
    ~UnknownKindTask() override { *deleted = true; }

    bool *deleted;
};

} // namespace

class tst_HttpRequestManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fifthTaskWaitsAndStartsInArrivalOrder();
    void exemptTaskNeitherWaitsNorCounts();
    void unopenableDownloadFreesItsPlace();
    void nullAndUnknownTasksStartNothing();
    void finishedExchangesDeletedAfterLatestFinish();
    void managerOutlivesTheCleanUp();
    void exemptStreamRunsBesideFullQueue();

private:
    // Adds a task whose result m_receiver is told.
    SimpleHttp *Add(TASK_PARAM *task);
    SimpleHttp *AddPost(const QString &path, bool exempt = false);
    // Releases every held request; answers the results told so far.
    int ReleaseHeld();
    // Starts four held counted exchanges and answers their request ids.
    QList<int> FillRunningPlaces();
    void Release(int requestId);
    QStringList PathsSince(int firstIndex) const;

    FakeHttpServer m_server;
    // Callbacks are bound to this object's address. cleanup therefore assigns a fresh value to it
    // and never replaces the object itself.
    Receiver m_receiver;
    HttpRequestManage *m_queue = nullptr;
    // Tasks of the case that tell m_receiver their result.
    int m_added = 0;
};

void tst_HttpRequestManage::initTestCase()
{
    QVERIFY(m_server.Listen());
    // Requests to a held path stay unanswered until Release responds, so a case can keep places
    // occupied for as long as it needs.
    m_server.Route("*", "/held", FakeHttpResponse::Hold());
    for (int i = 1; i <= 3; ++i)
        m_server.Route("*", QStringLiteral("/wait%1").arg(i), FakeHttpResponse::Hold());
    m_server.Route("*", "/fast", FakeHttpResponse::Text("done"));
    m_server.Route("*", "/stream", FakeHttpResponse::ChunkedStream());
    m_queue = HttpRequestManage::Instance();
    QCOMPARE(HttpRequestManage::Instance(), m_queue);
}

// Every case leaves the queue idle: each exchange it added has told its
// result. Released requests let waiting ones start, which are released in turn.
void tst_HttpRequestManage::cleanup()
{
    // The macro evaluates ReleaseHeld anew on each retry, which is how requests that reach the
    // server only later get their answer too.
    QTRY_COMPARE_WITH_TIMEOUT(ReleaseHeld(), m_added, 20000);
    // Cases count on the request list starting empty: PathsSince(4) then skips exactly the four
    // requests of FillRunningPlaces.
    m_server.ClearRequests();
    m_receiver = Receiver();
    m_added = 0;
}

int tst_HttpRequestManage::ReleaseHeld()
{
    // The server keeps answered requests in its list, so Release may be called more than once for
    // the same id.
    for (const auto &request : m_server.Requests()) {
        // The stream is not counted in m_added, so cleanup has no result of it to wait for and
        // leaves it open.
        if (request.path != "/stream")
            Release(request.id);
    }
    return m_receiver.results.size();
}

SimpleHttp *tst_HttpRequestManage::Add(TASK_PARAM *task)
{
    // A task added here must report exactly one result. With none, or with two, the counts never
    // match and cleanup fails at its timeout.
    ++m_added;
    return m_queue->AddTask(task);
}

SimpleHttp *tst_HttpRequestManage::AddPost(const QString &path, bool exempt)
{
    return Add(new POST_TASK_PARAM(m_server.Url(path),
                                   boost::bind(&Receiver::OnResult, &m_receiver, boost::placeholders::_1,
                                               boost::placeholders::_2),
                                   "k=v", 5000, {}, exempt, false));
}

QList<int> tst_HttpRequestManage::FillRunningPlaces()
{
    // Ids are taken from this index on, so they belong to this call even if the server already
    // holds requests. If the new ones do not all arrive in time the list is empty, which callers
    // notice by comparing its size with 4.
    const int before = m_server.Requests().size();
    for (int i = 0; i < HttpRequestManage::kMaxRunning; ++i)
        AddPost("/held");
    if (!m_server.WaitForRequests(before + HttpRequestManage::kMaxRunning))
        return {};
    QList<int> ids;
    for (int i = before; i < m_server.Requests().size(); ++i)
        ids.append(m_server.Requests().at(i).id);
    return ids;
}

void tst_HttpRequestManage::Release(int requestId)
{
    m_server.Respond(requestId, FakeHttpResponse::Text("released"));
}

QStringList tst_HttpRequestManage::PathsSince(int firstIndex) const
{
    QStringList paths;
    for (int i = firstIndex; i < m_server.Requests().size(); ++i)
        paths.append(m_server.Requests().at(i).path);
    return paths;
}

void tst_HttpRequestManage::fifthTaskWaitsAndStartsInArrivalOrder()
{
    const QList<int> running = FillRunningPlaces();
    QCOMPARE(running.size(), 4);
    QCOMPARE(AddPost("/wait1"), nullptr);
    QCOMPARE(AddPost("/wait2"), nullptr);
    QCOMPARE(AddPost("/wait3"), nullptr);
    // That nothing starts can only be shown by waiting: the pause gives a wrongly started request
    // time to reach the server.
    QTest::qWait(200);
    QCOMPARE(PathsSince(4), QStringList());

    // Frees one place, and not that of the oldest exchange, so the choice of the next task cannot
    // hang on which place became free.
    Release(running.at(2));
    QVERIFY(m_server.WaitForRequests(5));
    // Leaves time for a second waiting task to show up, should one freed place start more than
    // one.
    QTest::qWait(100);
    QCOMPARE(PathsSince(4), QStringList({"/wait1"}));
    QCOMPARE(m_receiver.states, QList<HTTP_RETURN_STATE>({HTTP_STATE_FINISHED}));

    Release(running.at(0));
    Release(running.at(1));
    // Four held requests and three that waited make seven; the paths then show that the waiting
    // ones started first in, first out.
    QVERIFY(m_server.WaitForRequests(7));
    QCOMPARE(PathsSince(4), QStringList({"/wait1", "/wait2", "/wait3"}));
}

void tst_HttpRequestManage::exemptTaskNeitherWaitsNorCounts()
{
    QCOMPARE(FillRunningPlaces().size(), 4);
    QCOMPARE(AddPost("/wait1"), nullptr);

    // A pointer instead of null means the task started at once, although four counted exchanges
    // hold every place.
    QVERIFY(AddPost("/fast", true) != nullptr);
    QTRY_COMPARE(m_receiver.results.size(), 1);
    QCOMPARE(m_receiver.results.first().body, QByteArray("done"));
    QTest::qWait(200);
    // The exempt exchange has finished by now, and /wait1 still waits: its end was not mistaken
    // for a freed place.
    QCOMPARE(m_server.RequestsTo("/wait1").size(), 0);
}

void tst_HttpRequestManage::unopenableDownloadFreesItsPlace()
{
    // Three held posts leave a single place, which the download takes.
    for (int i = 0; i < HttpRequestManage::kMaxRunning - 1; ++i)
        QVERIFY(AddPost("/held") != nullptr);

    SimpleHttp *download = Add(new DOWNLOADFILE_PARAM(
        m_server.Url("/fast"), QStringLiteral("/nonexistent-folder/x.txt"),
        boost::bind(&Receiver::OnResult, &m_receiver, boost::placeholders::_1, boost::placeholders::_2), 5000));

    QVERIFY(download != nullptr);
    // Compared without waiting, since the failure to open the file has to be reported inside
    // AddTask, before control returns here.
    QCOMPARE(m_receiver.states, QList<HTTP_RETURN_STATE>({HTTP_STATE_ERROR}));
    QCOMPARE(m_receiver.results.first().statusCode, -1);
    QCOMPARE(m_receiver.results.first().body, QByteArray("open file failed!"));
    // With three held posts still running, this one starts only if the download gave its place
    // back. It is the fourth again, so /wait1 has to wait, which shows that just one place was
    // freed.
    QVERIFY(AddPost("/held") != nullptr);
    QCOMPARE(AddPost("/wait1"), nullptr);
}

void tst_HttpRequestManage::nullAndUnknownTasksStartNothing()
{
    bool deleted = false;
    QCOMPARE(m_queue->AddTask(nullptr), nullptr);
    QCOMPARE(m_queue->AddTask(new UnknownKindTask(&deleted)), nullptr);
    // The queue owns what it is given, even a task it cannot run, and has deleted it by the time
    // AddTask returns.
    QVERIFY(deleted);
    // All four places are still free, so neither refused task was counted as running.
    QCOMPARE(FillRunningPlaces().size(), 4);
}

void tst_HttpRequestManage::finishedExchangesDeletedAfterLatestFinish()
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> finished;
    QList<qint64> deleted;
    auto track = [&](SimpleHttp *http) {
        connect(http, &SimpleHttp::RequestFinishedSignal, this, [&] { finished.append(clock.elapsed()); });
        connect(http, &QObject::destroyed, this, [&] { deleted.append(clock.elapsed()); });
    };

    track(AddPost("/fast"));
    QTRY_COMPARE(finished.size(), 1);
    // Shorter than the clean-up delay of about a second, so the first exchange must still exist.
    // The second finish then has to start the delay anew: with finishes at 0 and 620 ms, the first
    // deletion is accepted from 1560 ms on.
    QTest::qWait(600);
    QCOMPARE(deleted.size(), 0);
    track(AddPost("/fast"));
    QTRY_COMPARE(finished.size(), 2);
    QTRY_COMPARE(deleted.size(), 2);

    // The case proves something only if the second finish fell within the first delay; with a
    // longer gap the first clean-up could already have run.
    QVERIFY(finished.at(1) - finished.at(0) < 1000);
    // The clean-up timer is coarse: it may fire up to 5 % early.
    QVERIFY2(deleted.at(0) - finished.at(1) >= 940, qPrintable(QString::number(deleted.at(0) - finished.at(1))));
    // One clean-up takes both exchanges, so the deletions lie close together.
    QVERIFY(deleted.at(1) - deleted.at(0) < 50);
}

// The next burst finds the network thread and the connections of the last.
void tst_HttpRequestManage::managerOutlivesTheCleanUp()
{
    AddPost("/fast");
    QTRY_COMPARE(m_receiver.results.size(), 1);
    // A QPointer does not keep its object alive and turns null when it is deleted, so it tells
    // whether the clean-up took the manager down.
    const QPointer<QNetworkAccessManager> manager = SimpleHttp::ThreadManager().data();
    m_queue->timeOut();
    // Delivers pending deleteLater requests now, so that a deletion asked for by timeOut would
    // show in the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(manager);
    QCOMPARE(SimpleHttp::ThreadManager().data(), manager.data());
}

// The stream is left open: the queue's exit must take it down cleanly.
void tst_HttpRequestManage::exemptStreamRunsBesideFullQueue()
{
    QCOMPARE(FillRunningPlaces().size(), 4);
    // Goes to AddTask directly and not through Add, because it never tells m_receiver a result.
    KeepAliveTask *task = new KeepAliveTask;
    task->url = m_server.Url("/stream");
    task->body = "uid=7";
    task->exempt = true;
    QList<QByteArray> records;
    task->recvCallback = [&records](const QByteArray &data) { records.append(data); };

    QVERIFY(m_queue->AddTask(task) != nullptr);
    // The four held requests and the stream make five, so the stream is the last one in the list.
    QVERIFY(m_server.WaitForRequests(5));
    const auto request = m_server.Requests().last();
    QCOMPARE(request.body, QByteArray("uid=7"));
    m_server.PushChunk(request.id, "{\"msg\":1}\n");
    QTRY_COMPARE(records, QList<QByteArray>({"{\"msg\":1}\n"}));
}

QTEST_GUILESS_MAIN(tst_HttpRequestManage)
#include "tst_HttpRequestManage.moc"
