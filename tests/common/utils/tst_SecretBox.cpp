/*
 * Tests sealing and opening of small secrets, in byte and text form, and the key file behind them.
 * The sealing tests build boxes from fixed keys made by KeyOf(); the key file tests work in
 * temporary folders and look at the file's mode, size and content. A failed Open() has to return
 * false, whether the key is wrong or the sealed bytes were changed or cut short.
 */
#include "common/utils/SecretBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Zentrova::utils::SecretBox;

namespace {

QByteArray KeyOf(char fill)
{
    return QByteArray(SecretBox::KeySize, fill);
}

int FileMode(const QString &path)
{
    // The mask drops the file type and keeps the permission bits, including set-id and sticky. A
    // failed stat gives -1, which matches no expected mode.
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class tst_SecretBox : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void sameTextSealsDifferently();
    void wrongKeyFails();
    void tamperedFails_data();
    void tamperedFails();
    void textForm();
    void keyFileIsOwnerOnlyAndKept();
    void looseKeyFileIsTightened();
    void badKeyFileGivesInvalidBox();
};

void tst_SecretBox::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ascii") << QByteArray("proxy-pass");
    QTest::newRow("chinese") << QStringLiteral("代理密码").toUtf8();
    QTest::newRow("long") << QByteArray(5000, 'x');
}

void tst_SecretBox::roundTrip()
{
    QFETCH(QByteArray, plain);
    const SecretBox box(KeyOf('k'));
    QByteArray sealed;
    QVERIFY(box.Seal(plain, sealed));
    // Skipped for the empty row, because every byte array contains the empty one.
    if (!plain.isEmpty())
        QVERIFY(!sealed.contains(plain));
    // Starts with old content so that the empty row proves Open() really replaces it.
    QByteArray opened("stale");
    QVERIFY(box.Open(sealed, opened));
    QCOMPARE(opened, plain);
}

void tst_SecretBox::sameTextSealsDifferently()
{
    const SecretBox box(KeyOf('k'));
    QByteArray a, b;
    QVERIFY(box.Seal("same", a));
    QVERIFY(box.Seal("same", b));
    // Equal results would reveal which stored values are the same.
    QVERIFY(a != b);
}

void tst_SecretBox::wrongKeyFails()
{
    QByteArray sealed;
    QVERIFY(SecretBox(KeyOf('k')).Seal("secret", sealed));
    QByteArray opened("untouched");
    QVERIFY(!SecretBox(KeyOf('j')).Open(sealed, opened));
    // A failed Open() must leave the caller's output as it was.
    QCOMPARE(opened, QByteArray("untouched"));
}

void tst_SecretBox::tamperedFails_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("version") << 0;
    QTest::newRow("nonce") << 5;
    QTest::newRow("body") << 14;
    // -1 stands for the last byte, as the sealed length is known only after sealing.
    QTest::newRow("tag") << -1;
}

void tst_SecretBox::tamperedFails()
{
    QFETCH(int, position);
    const SecretBox box(KeyOf('k'));
    QByteArray sealed;
    QVERIFY(box.Seal("secret", sealed));
    const int at = position < 0 ? sealed.size() - 1 : position;
    // Flips a single bit, the smallest change that can be made.
    sealed[at] = char(sealed.at(at) ^ 0x01);
    QByteArray opened;
    QVERIFY(!box.Open(sealed, opened));
    QVERIFY(!box.Open(sealed.left(12), opened));
}

void tst_SecretBox::textForm()
{
    const SecretBox box(KeyOf('k'));
    QString sealed;
    QVERIFY(box.SealText(QStringLiteral("密码 pass"), sealed));
    QVERIFY(SecretBox::IsSealedText(sealed));
    QVERIFY(!sealed.contains(QStringLiteral("pass")));
    QString opened;
    QVERIFY(box.OpenText(sealed, opened));
    QCOMPARE(opened, QStringLiteral("密码 pass"));
    QVERIFY(!SecretBox::IsSealedText(QStringLiteral("plain")));
    QVERIFY(!box.OpenText(QStringLiteral("plain"), opened));
}

void tst_SecretBox::keyFileIsOwnerOnlyAndKept()
{
    QTemporaryDir dir;
    // The folders config/app do not exist yet, so creating the key has to make them too.
    const QString path = dir.filePath(QStringLiteral("config/app/secret.key"));
    // Points ForCurrentUser() at the temporary folder instead of the user's own key file.
    qputenv("ZV_SECRET_KEY_FILE", QFile::encodeName(path));
    QCOMPARE(SecretBox::KeyFilePath(), path);

    const SecretBox first = SecretBox::ForCurrentUser();
    QVERIFY(first.IsValid());
    QCOMPARE(FileMode(path), 0600);
    QCOMPARE(QFileInfo(path).size(), qint64(SecretBox::KeySize));

    QString sealed;
    QVERIFY(first.SealText(QStringLiteral("kept"), sealed));
    QString opened;
    // The second box must read the stored key; with a newly made one, opening would fail as in
    // wrongKeyFails().
    QVERIFY(SecretBox::ForCurrentUser().OpenText(sealed, opened));
    QCOMPARE(opened, QStringLiteral("kept"));
    // The temporary folder goes away with this test, so the variable must not stay set for the
    // next ones.
    qunsetenv("ZV_SECRET_KEY_FILE");
}

void tst_SecretBox::looseKeyFileIsTightened()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.key"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(KeyOf('z'));
    file.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

    QByteArray key;
    QVERIFY(SecretBox::LoadOrCreateKey(path, key));
    // Only the mode may change: with another key, values sealed earlier could no longer be opened.
    QCOMPARE(key, KeyOf('z'));
    QCOMPARE(FileMode(path), 0600);
}

void tst_SecretBox::badKeyFileGivesInvalidBox()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.key"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("short");
    file.close();

    QByteArray key;
    QVERIFY(!SecretBox::LoadOrCreateKey(path, key));
    QCOMPARE(QFileInfo(path).size(), qint64(5)); // an unreadable key is never replaced
    QVERIFY(!SecretBox(key).IsValid());
    QByteArray sealed;
    // An invalid box refuses to seal rather than going on with an unusable key.
    QVERIFY(!SecretBox(key).Seal("x", sealed));
}

QTEST_GUILESS_MAIN(tst_SecretBox)
#include "tst_SecretBox.moc"
