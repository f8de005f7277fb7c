/*
 * Tests a thread that downloads a comma-separated list of pictures into a temporary folder and
 * puts them into the images folder only once the whole list has arrived, and a queue that runs
 * such batches in turn. Each case sets the answers of a fake skin folder, runs a batch, then
 * compares files, requests and the success flag. Waiting has to keep the test thread's event loop
 * running, because the fake server answers from it. A new environment is built for each case and
 * data row, with an old a.png in place that shows whether a picture was replaced.
 */
#include "shell/mainframe/DownloadImgsQueue.h"
#include "shell/mainframe/DownloadImgsThread.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Lets the type travel in a QVariant, which addColumn and QFETCH rely on. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Zentrova::test::FakeHttpResponse)

using Zentrova::mainframe::DownloadImgsQueue;
using Zentrova::mainframe::DownloadImgsThread;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeSkinFolder;
using Zentrova::test::LogCapture;

namespace {

const QByteArray kOldPicture = "old picture";

QByteArray ReadFile(const QString &path)
{
    // An absent file reads the same as an empty one, so cases that need a file to be absent ask
    // QFile::exists instead.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure. The file is closed, and so flushed, when it goes out of
    // scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the batch to its end while this thread's loop serves the fake server.
bool Run(DownloadImgsThread &thread)
{
    thread.start();
    // Waiting with thread.wait() would block the loop and leave the downloads unanswered. The
    // result is false if the batch is still running after 10 seconds.
    return QTest::qWaitFor([&thread] { return thread.isFinished(); }, 10000);
}

} // namespace

class tst_DownloadImgsThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void twoPicturesReplaceTheOldOnes();
    void missingSecondKeepsImagesAsTheyWere();
    void unsafeNamesRefuseTheWholeBatch_data();
    void unsafeNamesRefuseTheWholeBatch();
    void badAnswersFail_data();
    void badAnswersFail();
    void missingImagesFolderReplacesNothing();
    void emptyListDoesNothing();
    void laterBatchWinsForTheSamePicture();

private:
    // Both folder paths end in a slash, so a file name can be appended directly. They need m_env,
    // which init() sets.
    QString ImagesDir() const { return m_env->AppDir() + QStringLiteral("/images/"); }
    QString TempDir() const { return m_env->AppDir() + QStringLiteral("/temp/"); }
    FakeSkinFolder &Skins() { return m_env->SkinFolder(); }
    int Requests() const { return m_env->ServiceServer().Http().Requests().size(); }

    std::unique_ptr<FakeNetworkEnvironment> m_env;
};

void tst_DownloadImgsThread::init()
{
    m_env = std::make_unique<FakeNetworkEnvironment>();
    QVERIFY(m_env->Start());
    QVERIFY(QDir().mkpath(ImagesDir()));
    QVERIFY(WriteFile(ImagesDir() + QStringLiteral("a.png"), kOldPicture));
}

void tst_DownloadImgsThread::twoPicturesReplaceTheOldOnes()
{
    const QByteArray red = FakeSkinFolder::Png(0xFF0000);
    const QByteArray blue = FakeSkinFolder::Png(0x0000FF);
    Skins().PutPicture(QStringLiteral("a.png"), red);
    Skins().PutPicture(QStringLiteral("插件中心.png"), blue);
    DownloadImgsThread thread(QStringLiteral("a.png,插件中心.png"));
    QVERIFY(Run(thread));
    QVERIFY(thread.Succeeded());
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), red);
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("插件中心.png")), blue);
    QVERIFY(QDir(TempDir()).entryList(QDir::Files).isEmpty());
    // The non-ASCII name has to reach the server under its proper path, and only once.
    QCOMPARE(m_env->ServiceServer().Http().RequestsTo(Skins().PathOf(QStringLiteral("插件中心.png"))).size(), 1);
}

void tst_DownloadImgsThread::missingSecondKeepsImagesAsTheyWere()
{
    Skins().PutPicture(QStringLiteral("a.png"), FakeSkinFolder::Png(0xFF0000));
    // b.png is never put on the server, so the batch fails after a.png has already arrived; the
    // old a.png must survive that.
    DownloadImgsThread thread(QStringLiteral("a.png,b.png"));
    QVERIFY(Run(thread));
    QVERIFY(!thread.Succeeded());
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), kOldPicture);
    QVERIFY(!QFile::exists(ImagesDir() + QStringLiteral("b.png")));
    // The first download waits in the temporary folder; the next batch fetches it again.
    QCOMPARE(QDir(TempDir()).entryList(QDir::Files), QStringList{QStringLiteral("a.png")});
}

void tst_DownloadImgsThread::unsafeNamesRefuseTheWholeBatch_data()
{
    QTest::addColumn<QString>("names");
    QTest::newRow("parent") << "../x.png";
    QTest::newRow("sub folder") << "a/b.png";
    QTest::newRow("absolute") << "/etc/x.png";
    QTest::newRow("backslash") << "a\\b.png";
    // The first name is good and its picture is on the server, yet nothing may be requested: all
    // names are checked before the first download.
    QTest::newRow("after a good one") << "a.png,../a.png";
    // Splitting at the commas gives three parts with an empty one in the middle, which refuses the
    // batch rather than being skipped.
    QTest::newRow("empty part") << "a.png,,b.png";
}

void tst_DownloadImgsThread::unsafeNamesRefuseTheWholeBatch()
{
    QFETCH(QString, names);
    LogCapture log;
    QVERIFY(log.IsValid());
    Skins().PutPicture(QStringLiteral("a.png"), FakeSkinFolder::Png(0xFF0000));
    const int before = Requests();
    DownloadImgsThread thread(names);
    QVERIFY(Run(thread));
    QVERIFY(!thread.Succeeded());
    QCOMPARE(Requests(), before);
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), kOldPicture);
    // From the images folder, "../x.png" would land here, directly in the application folder.
    QVERIFY(!QFile::exists(m_env->AppDir() + QStringLiteral("/x.png")));
    QVERIFY(log.Text().contains("WARN  main "));
    QVERIFY(log.Text().contains(names.toUtf8()));
}

void tst_DownloadImgsThread::badAnswersFail_data()
{
    QTest::addColumn<FakeHttpResponse>("answer");
    QTest::newRow("empty body") << FakeHttpResponse::Text("");
    QTest::newRow("not found") << FakeHttpResponse::Text("no such picture", 404);
    QTest::newRow("server error") << FakeHttpResponse::Text("oops", 500);
    QTest::newRow("redirect") << FakeHttpResponse::Redirect(QStringLiteral("/elsewhere.png"));
    // The hex escape ends before the P, so the body starts with four bytes and then no more
    // follows.
    QTest::newRow("stalled") << FakeHttpResponse::StallAfterHeaders("\x89PNG");
    QTest::newRow("dropped") << FakeHttpResponse::Drop();
}

void tst_DownloadImgsThread::badAnswersFail()
{
    QFETCH(FakeHttpResponse, answer);
    Skins().Put(QStringLiteral("a.png"), answer);
    DownloadImgsThread thread(QStringLiteral("a.png"));
    // Keeps the stalled row short: the thread has to give up long before Run() does after 10
    // seconds.
    thread.SetTimeoutMs(500);
    QVERIFY(Run(thread));
    QVERIFY(!thread.Succeeded());
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), kOldPicture);
    // A failed answer must not leave a file behind in the temporary folder either.
    QVERIFY(!QFile::exists(TempDir() + QStringLiteral("a.png")));
}

void tst_DownloadImgsThread::missingImagesFolderReplacesNothing()
{
    // Undoes the folder made by init(). The thread must fail rather than create it again.
    QVERIFY(QDir(ImagesDir()).removeRecursively());
    Skins().PutPicture(QStringLiteral("a.png"), FakeSkinFolder::Png(0xFF0000));
    DownloadImgsThread thread(QStringLiteral("a.png"));
    QVERIFY(Run(thread));
    QVERIFY(!thread.Succeeded());
    QVERIFY(!QDir(ImagesDir()).exists());
}

void tst_DownloadImgsThread::emptyListDoesNothing()
{
    const int before = Requests();
    // Braces are needed: with round brackets this line would declare a function instead of a
    // thread.
    DownloadImgsThread thread{QString()};
    QVERIFY(Run(thread));
    // An empty list ends without a request but does not count as success.
    QVERIFY(!thread.Succeeded());
    QCOMPARE(Requests(), before);
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), kOldPicture);
}

void tst_DownloadImgsThread::laterBatchWinsForTheSamePicture()
{
    const QByteArray first = FakeSkinFolder::Png(0xFF0000);
    const QByteArray second = FakeSkinFolder::Png(0x00FF00);
    // The first batch's answer is slow: run side by side, it would land last.
    Skins().Put(QStringLiteral("a.png"), FakeHttpResponse::Text(first).Delay(300));
    DownloadImgsQueue queue;
    QSignalSpy finished(&queue, &DownloadImgsQueue::BatchFinished);
    queue.Add(QStringLiteral("a.png"));
    // The first request has to be in before the picture is swapped below; otherwise the first
    // batch could already fetch the second picture and the order would prove nothing.
    QVERIFY(m_env->ServiceServer().Http().WaitForRequests(1));
    Skins().PutPicture(QStringLiteral("a.png"), second);
    queue.Add(QStringLiteral("a.png"));
    QVERIFY(!queue.IsIdle());
    QTRY_COMPARE(finished.count(), 2);
    // The first argument of BatchFinished is the batch's success.
    QCOMPARE(finished.at(0).first().toBool(), true);
    QCOMPARE(finished.at(1).first().toBool(), true);
    QVERIFY(queue.IsIdle());
    QCOMPARE(ReadFile(ImagesDir() + QStringLiteral("a.png")), second);
    // Each batch's thread is let go after its run.
    QTRY_VERIFY(queue.findChildren<DownloadImgsThread *>().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DownloadImgsThread)
#include "tst_DownloadImgsThread.moc"
