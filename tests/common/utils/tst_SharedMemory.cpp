/*
 * Tests the named shared memory block within one process and between two. The program plays both
 * parts: started normally it runs the tests, and started with the hold argument and a name it
 * becomes the other process, which owns a block. The two keep in step through the child's standard
 * streams: "ready" tells the test that the block exists, and closing the child's input tells it to
 * check the answer and exit.
 */
#include "common/utils/SharedMemory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

using namespace Zentrova::utils;

namespace {

const char kHoldArgument[] = "--hold-block";

QString UniqueName(const QString &tag)
{
    // The process id keeps test runs at the same time apart, and the tag keeps the tests of one
    // run apart.
    return QStringLiteral("zv-tst-shm-%1-%2").arg(QCoreApplication::applicationPid()).arg(tag);
}

// The other side of the block: creates it, writes a text, reports "ready" and
// keeps the block until its standard input closes.
int HoldBlock(const QString &name)
{
    CreateSharedMemory(name);
    WriteSharedMemory(QStringLiteral("from the host"), name);
    QTextStream out(stdout);
    // Qt::endl also flushes; without that, "ready" could stay in the buffer while the test waits
    // for it.
    out << "ready" << Qt::endl;
    QTextStream in(stdin);
    in.readLine();
    // The exit code carries the result back, as the test cannot see inside this process.
    return ReadSharedMemory(name) == QStringLiteral("answer") ? 0 : 1;
}

} // namespace

class tst_SharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void newBlockHoldsUpdate();
    void writeThenRead_data();
    void writeThenRead();
    void unknownNameHasNoBlock();
    void blockIsSharedWithAnotherProcessWhileItsCreatorLives();
};

void tst_SharedMemory::newBlockHoldsUpdate()
{
    const QString name = UniqueName(QStringLiteral("new"));
    CreateSharedMemory(name);
    QCOMPARE(ReadSharedMemory(name), QStringLiteral("update"));
}

void tst_SharedMemory::writeThenRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("expected");

    const QString before = QStringLiteral("a longer text that was there before");
    // No tail of the longer earlier text may remain.
    QTest::newRow("short over long") << QStringLiteral("ok") << true << QStringLiteral("ok");
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("chinese becomes ?") << QStringLiteral("page 中文") << true << QStringLiteral("page ??");
    QTest::newRow("latin-1 kept") << QStringLiteral("café ü") << true << QStringLiteral("café ü");
    QTest::newRow("1023 bytes fit") << QString(1023, QLatin1Char('x')) << true << QString(1023, QLatin1Char('x'));
    // A text that is too long is refused whole: the earlier text must still be there, not a
    // shortened new one.
    QTest::newRow("1024 bytes refused") << QString(1024, QLatin1Char('y')) << false << before;
    QTest::newRow("much longer refused") << QString(5000, QLatin1Char('z')) << false << before;
}

void tst_SharedMemory::writeThenRead()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(QString, expected);
    // Gives every row its own block, so no text is carried over from another row.
    const QString name = UniqueName(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    CreateSharedMemory(name);
    QVERIFY(WriteSharedMemory(QStringLiteral("a longer text that was there before"), name));

    QCOMPARE(WriteSharedMemory(text, name), written);
    QCOMPARE(ReadSharedMemory(name), expected);
}

void tst_SharedMemory::unknownNameHasNoBlock()
{
    const QString name = UniqueName(QStringLiteral("never-created"));
    QCOMPARE(ReadSharedMemory(name), QString());
    QVERIFY(!WriteSharedMemory(QStringLiteral("text"), name));
    // Read again to show that the refused write did not create the block.
    QCOMPARE(ReadSharedMemory(name), QString());
}

void tst_SharedMemory::blockIsSharedWithAnotherProcessWhileItsCreatorLives()
{
    const QString name = UniqueName(QStringLiteral("host"));
    QProcess host;
    // Starts this same executable, which main() then sends to HoldBlock().
    host.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldArgument), name});
    QVERIFY(host.waitForStarted(5000));
    QVERIFY(host.waitForReadyRead(5000));
    QCOMPARE(host.readLine().trimmed(), QByteArray("ready"));

    QCOMPARE(ReadSharedMemory(name), QStringLiteral("from the host"));
    QVERIFY(WriteSharedMemory(QStringLiteral("answer"), name));

    // Ends the child's readLine(). The answer has to be written before this, since the child
    // checks it straight afterwards.
    host.closeWriteChannel();
    QVERIFY(host.waitForFinished(5000));
    QCOMPARE(host.exitCode(), 0);
    // The block is gone once its creator has exited, even though this process has read and written
    // it.
    QCOMPARE(ReadSharedMemory(name), QString());
}

int main(int argc, char **argv)
{
    // Has to come before qExec(), which would try to read the hold argument as one of its own
    // options.
    if (argc == 3 && qstrcmp(argv[1], kHoldArgument) == 0)
        return HoldBlock(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    tst_SharedMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SharedMemory.moc"
