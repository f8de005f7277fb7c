/*
 * Checks the two copy functions that bring pictures into a folder: CopyFileToDir leaves a file of
 * the same name alone, while CopyFileToDirUnderFreeName returns the name under which the picture
 * is found afterwards. Each row starts in a new temporary folder with src/a.jpg, a symbolic link
 * and an empty out folder. Write and Read take paths relative to that folder, and tables supply
 * the cases.
 */
#include "WarePlugin/csvimport/CopyFileToDir.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::ware::CopyFileToDir;
using Zentrova::ware::CopyFileToDirUnderFreeName;

class tst_CopyFileToDir : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copiesIntoFolders_data();
    void copiesIntoFolders();
    void refusesWhatItCannotCopy_data();
    void refusesWhatItCannotCopy();
    void keepsAFileAlreadyThere();
    void importGivesAnotherFileANewName_data();
    void importGivesAnotherFileANewName();

private:
    QString Write(const QString &relative, const QByteArray &bytes);
    QByteArray Read(const QString &relative);
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

// A real picture: imports copy only what reads as one.
QByteArray Picture()
{
    // The bytes are built anew on each call, and the tests compare them with the stored copies, so
    // the encoding has to give the same result each time.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The table's "picture" is that picture, "pictur!" one of its length with other bytes.
QByteArray Content(const QString &text)
{
    QByteArray other = Picture();
    // A PNG ends with the checksum of its IEND chunk, whose last byte is 0x82, so '!' really
    // changes the content while the length stays the same. A comparison by size alone would take
    // the two for equal.
    other[other.size() - 1] = '!';
    return text == QLatin1String("picture") ? Picture() : text == QLatin1String("pictur!") ? other : text.toUtf8();
}

} // namespace

void tst_CopyFileToDir::init()
{
    // QtTest calls init before each data row too, so files written to out by one row are gone in
    // the next.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("out")));
    Write(QStringLiteral("src/a.jpg"), Picture());
    // A link in the picture folder to a file of the user's elsewhere.
    QVERIFY(QFile::link(Write(QStringLiteral("private/key.jpg"), "secret"), m_dir->filePath(QStringLiteral("src/link.jpg"))));
}

// Makes the parent folders as needed and returns the full path, which init hands straight to
// QFile::link. It stops the program with qFatal because QVERIFY contains a plain return and cannot
// be used in a function with a result.
QString tst_CopyFileToDir::Write(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray tst_CopyFileToDir::Read(const QString &relative)
{
    QFile file(m_dir->filePath(relative));
    // The marker keeps a missing file apart from an empty one, which would otherwise both read as
    // no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void tst_CopyFileToDir::copiesIntoFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("copied");
    QTest::newRow("existing folder with separator") << "out/" << "out/b.jpg";
    QTest::newRow("existing folder without separator") << "out" << "out/b.jpg";
    // One missing level is created. The refusal table holds the counterpart: out/x/y/ with neither
    // x nor y present is refused.
    QTest::newRow("missing folder one level down") << "out/new/" << "out/new/b.jpg";
}

void tst_CopyFileToDir::copiesIntoFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, copied);
    QVERIFY(CopyFileToDir(m_dir->filePath(QStringLiteral("src/a.jpg")), QStringLiteral("b.jpg"),
                          m_dir->filePath(folder)));
    QCOMPARE(Read(copied), Picture());
}

void tst_CopyFileToDir::refusesWhatItCannotCopy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing source") << "src/none.jpg" << "b.jpg" << "out/";
    QTest::newRow("source is a folder") << "src" << "b.jpg" << "out/";
    QTest::newRow("folder two levels down") << "src/a.jpg" << "b.jpg" << "out/x/y/";
    QTest::newRow("folder is a file") << "src/a.jpg" << "b.jpg" << "src/a.jpg/";
    // From out/ this name would land beside it as b.jpg in the temporary folder's root, which is
    // why the test also looks there.
    QTest::newRow("name climbs out") << "src/a.jpg" << "../b.jpg" << "out/";
    QTest::newRow("name with a folder") << "src/a.jpg" << "sub/b.jpg" << "out/";
    // Linux accepts a backslash as an ordinary character in a file name, so there the refusal has
    // to come from a check of the name and not from a failing copy.
    QTest::newRow("name with a backslash") << "src/a.jpg" << "..\\b.jpg" << "out/";
    QTest::newRow("empty name") << "src/a.jpg" << "" << "out/";
    // The link's target exists and can be read, so it is the link itself that has to be refused.
    QTest::newRow("source is a symbolic link") << "src/link.jpg" << "b.jpg" << "out/";
}

void tst_CopyFileToDir::refusesWhatItCannotCopy()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QVERIFY(!CopyFileToDir(m_dir->filePath(source), name, m_dir->filePath(folder)));
    // Both functions share the refusals, but this one reports them by an empty name instead of
    // false.
    QCOMPARE(CopyFileToDirUnderFreeName(m_dir->filePath(source), name, m_dir->filePath(folder)), QString());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("b.jpg"))));
    // AllEntries counts folders as well, so a refusal must not leave behind a subfolder such as
    // out/x or out/sub.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("out"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void tst_CopyFileToDir::keepsAFileAlreadyThere()
{
    Write(QStringLiteral("out/b.jpg"), "older");
    // The result is true although nothing is copied: a file already under that name counts as
    // success, whatever its content.
    QVERIFY(CopyFileToDir(m_dir->filePath(QStringLiteral("src/a.jpg")), QStringLiteral("b.jpg"),
                          m_dir->filePath(QStringLiteral("out/"))));
    QCOMPARE(Read(QStringLiteral("out/b.jpg")), QByteArray("older"));
}

void tst_CopyFileToDir::importGivesAnotherFileANewName_data()
{
    QTest::addColumn<QStringList>("already"); // "name=content" in out/
    QTest::addColumn<QString>("stored");

    QTest::newRow("free name") << QStringList() << "b.jpg";
    // Equal content means the name is reused, so importing the same picture again adds no second
    // copy.
    QTest::newRow("the same picture there") << QStringList{"b.jpg=picture"} << "b.jpg";
    QTest::newRow("another goods' picture") << QStringList{"b.jpg=older"} << "b_1.jpg";
    QTest::newRow("same length, other bytes") << QStringList{"b.jpg=pictur!"} << "b_1.jpg";
    // The search goes on past taken names and compares at each: b.jpg and b_1.jpg differ, b_2.jpg
    // holds the same picture, so b_2.jpg is the answer and no b_3.jpg is needed.
    QTest::newRow("its copy under the next name")
        << QStringList{"b.jpg=older", "b_1.jpg=other", "b_2.jpg=picture"} << "b_2.jpg";
    QTest::newRow("two names taken") << QStringList{"b.jpg=older", "b_1.jpg=other"} << "b_2.jpg";
}

// Two imports each with their own b.jpg: the second goods get their own picture.
void tst_CopyFileToDir::importGivesAnotherFileANewName()
{
    QFETCH(QStringList, already);
    QFETCH(QString, stored);
    // Each entry is split at its first '=': "b.jpg=older" writes out/b.jpg with the bytes "older".
    for (const QString &file : already)
        Write(QStringLiteral("out/") + file.section('=', 0, 0), Content(file.section('=', 1)));

    QCOMPARE(CopyFileToDirUnderFreeName(m_dir->filePath(QStringLiteral("src/a.jpg")), QStringLiteral("b.jpg"),
                                        m_dir->filePath(QStringLiteral("out/"))),
             stored);
    QCOMPARE(Read(QStringLiteral("out/") + stored), Picture());
    // The pictures folder is the user's alone: a copy made here is 0600.
    const bool copied = !already.join(QLatin1Char(' ')).contains(stored + QLatin1Char('='));
    // The rights are checked just for files the function made. With "b.jpg=older" and b_1.jpg
    // stored, the list has no "b_1.jpg=", so it is a copy; with "b.jpg=picture" the stored file
    // came from Write and has the rights of the test's umask.
    if (copied)
        QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("out/") + stored)).permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    // The files that were there first must keep their content, whether the picture got a new name
    // or reused one.
    for (const QString &file : already)
        QCOMPARE(Read(QStringLiteral("out/") + file.section('=', 0, 0)), Content(file.section('=', 1)));
}

QTEST_GUILESS_MAIN(tst_CopyFileToDir)
#include "tst_CopyFileToDir.moc"
