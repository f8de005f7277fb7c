/*
 * Tests how a request is handed to a started program through its standard input, and how the
 * receiving side reads it. The first test runs StartDetached on a small shell script that records
 * what it was given. The reading tests fill a pipe themselves and call Read on it, so each side is
 * checked without the other. Both sides keep to kMaxSize: a longer request is refused by the
 * sender and reads as nothing at the receiver.
 */
#include "platform/handover/HandOverPipe.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using Zentrova::handover::HandOverPipe;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ends of a pipe, closed on destruction unless handed on.
struct Pipe
{
    // Close-on-exec keeps a started program from inheriting the write end, which would hold back
    // the end of input.
    Pipe() { ok = ::pipe2(ends, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        CloseWriteEnd();
        ::close(ends[0]);
    }
    void CloseWriteEnd()
    {
        if (ends[1] >= 0)
            ::close(ends[1]);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // have been reused since.
        ends[1] = -1;
    }
    // Blocks when the pipe is full. The tests read only after writing, so the data has to fit into
    // the pipe's buffer.
    bool Write(const QByteArray &data) { return ::write(ends[1], data.constData(), size_t(data.size())) == data.size(); }

    int ends[2] = {-1, -1};
    bool ok = false;
};

} // namespace

class tst_HandOverPipe : public QObject
{
    Q_OBJECT

private slots:
    void startedProgramReadsRequestFromInput();
    void refusesEmptyOrOversizedRequest_data();
    void refusesEmptyOrOversizedRequest();
    void readsUpToTheEnd_data();
    void readsUpToTheEnd();
    void noEndWithinTimeReadsNothing();
};

// The stand-in records its arguments, one a line, and what came on its input;
// the request stands only in the latter.
void tst_HandOverPipe::startedProgramReadsRequestFromInput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("shell"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Both records are written under temporary names and renamed when complete, input first. Once
    // args exists, input is therefore complete too. The cat ends only when the write end of its
    // input is closed.
    script.write("#!/bin/sh\n"
                 "dir=$(dirname \"$0\")\n"
                 "cat > \"$dir/input.tmp\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$dir/args.tmp\"; done\n"
                 "mv \"$dir/input.tmp\" \"$dir/input\"; mv \"$dir/args.tmp\" \"$dir/args\"\n");
    // Must come before the start: it flushes the script, and Linux does not execute a file that is
    // open for writing.
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);

    const QByteArray request = "x://login?param=c2VjcmV0IGhhbmQtb3Zlcg==";
    QVERIFY(HandOverPipe::StartDetached(program, {QStringLiteral("橙岭"), QStringLiteral("two words")}, request));
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("args"))));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("input"))), request);
    // The option comes first, then the caller's arguments in order; "two words" on a single line
    // shows that it was not split.
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("args"))),
             HandOverPipe::Option() + "\n" + QStringLiteral("橙岭").toUtf8() + "\ntwo words\n");
}

void tst_HandOverPipe::refusesEmptyOrOversizedRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte over the limit") << QByteArray(HandOverPipe::kMaxSize + 1, 'a');
}

void tst_HandOverPipe::refusesEmptyOrOversizedRequest()
{
    QFETCH(QByteArray, request);
    // The program is a real one, so the refusal comes from the request.
    QVERIFY(!HandOverPipe::StartDetached(QStringLiteral("/bin/true"), {}, request));
}

void tst_HandOverPipe::readsUpToTheEnd_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("read");
    // The limit is inclusive: kMaxSize bytes come back whole, while one more gives nothing, not a
    // shortened request.
    const QByteArray full(HandOverPipe::kMaxSize, 'p');
    QTest::newRow("request") << QByteArray("x://login?param=abc") << QByteArray("x://login?param=abc");
    QTest::newRow("nothing") << QByteArray() << QByteArray();
    QTest::newRow("at the limit") << full << full;
    QTest::newRow("over the limit") << full + 'p' << QByteArray();
}

void tst_HandOverPipe::readsUpToTheEnd()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, read);
    Pipe pipe;
    QVERIFY(pipe.ok);
    QVERIFY(pipe.Write(written));
    // Without this, Read would see no end of input and wait out its 2000 ms.
    pipe.CloseWriteEnd();
    QCOMPARE(HandOverPipe::Read(pipe.ends[0], 2000), read);
}

void tst_HandOverPipe::noEndWithinTimeReadsNothing()
{
    Pipe pipe;
    QVERIFY(pipe.ok);
    // The write end stays open, so the bytes already in the pipe are an unfinished request and
    // must not be returned.
    QVERIFY(pipe.Write("x://login?param="));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(HandOverPipe::Read(pipe.ends[0], 300), QByteArray());
    // Leaves 50 ms below the limit of 300 for timer rounding.
    QVERIFY(clock.elapsed() >= 250);
}

QTEST_GUILESS_MAIN(tst_HandOverPipe)
#include "tst_HandOverPipe.moc"
