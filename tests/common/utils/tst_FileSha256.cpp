/*
 * Compares FileSha256 with known SHA-256 digests in lowercase hex, and checks that a path it
 * cannot read gives an empty result. Each test writes its files into a temporary folder that is
 * removed with the test.
 */
#include "common/utils/FileSha256.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::utils::FileSha256;

// A file's fingerprint as the configured digests are written.
class tst_FileSha256 : public QObject
{
    Q_OBJECT

private slots:
    void digestOfTheWholeFile_data();
    void digestOfTheWholeFile();
    void unreadableFileHasNone();
};

void tst_FileSha256::digestOfTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("digest");
    // An empty file still has a digest of 64 characters, which keeps it apart from the empty
    // result for an unreadable one.
    QTest::newRow("empty") << QByteArray()
                           << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Past any one read's buffer.
    QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                 << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

void tst_FileSha256::digestOfTheWholeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, digest);
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Flushes the buffered content to disk; the digest is taken through the path, not through this
    // object.
    file.close();
    QCOMPARE(FileSha256(file.fileName()), digest);
}

void tst_FileSha256::unreadableFileHasNone()
{
    QTemporaryDir dir;
    QCOMPARE(FileSha256(dir.filePath("missing")), QByteArray());
    // A folder exists but has no content to read as a file, so a test for existence alone would
    // not be enough.
    QCOMPARE(FileSha256(dir.path()), QByteArray());
}

QTEST_GUILESS_MAIN(tst_FileSha256)
#include "tst_FileSha256.moc"
