#include "platform/sevenzip/ArchiveClient.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"
#include "support/SevenZipProgram.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::archive::CArchiveUpdateCallback;
using Zentrova::test::Run7z;

// Archives checked with the 7z program itself.
class tst_ArchiveClient : public QObject
{
    Q_OBJECT

private slots:
    void passwordArchiveOpensOnlyWithItsPassword();
    void replacesAnExistingArchive();
    void packsFoldersRelativeToTheWorkingFolder();
    void failedPackLeavesNoArchive();
    void progressReadFromBackspacedOutput();

private:
    QString Write(const QString &relative, const QByteArray &content);
    QTemporaryDir m_dir;
};

QString tst_ArchiveClient::Write(const QString &relative, const QByteArray &content)
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void tst_ArchiveClient::passwordArchiveOpensOnlyWithItsPassword()
{
    const QString file = Write(QStringLiteral("work/订单.xls"), QByteArray(5000, 'x'));
    const QString archive = m_dir.filePath(QStringLiteral("orders.0001.zip"));
    QVERIFY(Zentrova::archive::CompressFileWithPassword(archive, file, QStringLiteral("001234")));
    QString listing;
    QCOMPARE(Run7z({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p001234"), archive}, &listing), 0);
    QCOMPARE(listing.count(QStringLiteral("Path = 订单.xls")), 1);
    QCOMPARE(listing.count(QStringLiteral("\nPath = ")), 2); // the archive and its one entry
    QVERIFY(listing.contains(QStringLiteral("7zAES")));
    QVERIFY(listing.contains(QStringLiteral("Type = 7z")));
    QCOMPARE(Run7z({QStringLiteral("t"), QStringLiteral("-p001234"), archive}), 0);
    QVERIFY(Run7z({QStringLiteral("t"), QStringLiteral("-p1234"), archive}) != 0);
}

void tst_ArchiveClient::replacesAnExistingArchive()
{
    const QString first = Write(QStringLiteral("replace/a.txt"), "a");
    const QString second = Write(QStringLiteral("replace/b.txt"), "b");
    const QString archive = m_dir.filePath(QStringLiteral("replace.zip"));
    QVERIFY(Zentrova::archive::CompressFileWithPassword(archive, first, QStringLiteral("111111")));
    QVERIFY(Zentrova::archive::CompressFileWithPassword(archive, second, QStringLiteral("222222")));
    QString listing;
    QCOMPARE(Run7z({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p222222"), archive}, &listing), 0);
    QVERIFY(listing.contains(QStringLiteral("Path = b.txt")));
    QVERIFY(!listing.contains(QStringLiteral("Path = a.txt")));
}

void tst_ArchiveClient::packsFoldersRelativeToTheWorkingFolder()
{
    Write(QStringLiteral("user/Templates/快递单/t.xml"), "<t/>");
    Write(QStringLiteral("user/InvoiceTemplates/i.xml"), "<i/>");
    const QString before = QDir::currentPath();
    const QString archive = m_dir.filePath(QStringLiteral("templates.zip"));
    CArchiveUpdateCallback callback;
    QSignalSpy progress(&callback, &CArchiveUpdateCallback::Progress);
    QCOMPARE(Zentrova::archive::CompressFiles(archive,
                                              {QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")},
                                              m_dir.filePath(QStringLiteral("user")), &callback),
             0);
    QCOMPARE(QDir::currentPath(), before);
    QString listing;
    QCOMPARE(Run7z({QStringLiteral("l"), QStringLiteral("-slt"), archive}, &listing), 0);
    QVERIFY(listing.contains(QStringLiteral("Path = Templates/快递单/t.xml")));
    QVERIFY(listing.contains(QStringLiteral("Path = InvoiceTemplates/i.xml")));
    QVERIFY(!listing.contains(QStringLiteral("7zAES")));
    QCOMPARE(callback.Percent(), 100);
    QVERIFY(!progress.isEmpty());
}

void tst_ArchiveClient::failedPackLeavesNoArchive()
{
    const QString file = Write(QStringLiteral("fail/a.txt"), "a");
    // A folder that cannot be made: its parent is a file.
    const QString underFile = file;
    QVERIFY(!Zentrova::archive::CompressFileWithPassword(underFile + QStringLiteral("/a.zip"), file,
                                                         QStringLiteral("123456")));
    QVERIFY(!QFile::exists(underFile + QStringLiteral("/a.zip")));
    QCOMPARE(Zentrova::archive::CompressFiles(underFile + QStringLiteral("/t.zip"), {QStringLiteral("fail")},
                                              m_dir.path(), nullptr),
             1);
    QVERIFY(!Zentrova::archive::CompressFileWithPassword(m_dir.filePath(QStringLiteral("b.zip")),
                                                         m_dir.filePath(QStringLiteral("missing.xls")),
                                                         QStringLiteral("123456")));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("b.zip"))));
}

void tst_ArchiveClient::progressReadFromBackspacedOutput()
{
    CArchiveUpdateCallback callback;
    QSignalSpy progress(&callback, &CArchiveUpdateCallback::Progress);
    callback.ReadProgress("  0M Scan\b\b\b\b  0%\b\b\b\b 37% 2 + a.xls\b\b\b\b");
    callback.ReadProgress(" 12%\b\b\b\b100%");
    QCOMPARE(callback.Percent(), 100);
    QCOMPARE(progress.size(), 2);
}

QTEST_GUILESS_MAIN(tst_ArchiveClient)
#include "tst_ArchiveClient.moc"
