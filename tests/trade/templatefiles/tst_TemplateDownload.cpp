/*
 * Checks TemplateDownload on real files, with no network transfer and no window. Static helpers
 * are tested alone: the address inside a qxva link and a file's MD5. For installing, a test writes
 * a folder tree, puts an archive at the download's own ArchivePath and calls OnDownloadFinished
 * itself; it then compares the Installed signal, the error log, the number of questions and the
 * resulting tree. The application folder is redirected to one temporary directory before the first
 * test, because the archives' paths lie below its temp folder.
 */
#include "TradePlugin/templatefiles/TemplateDownload.h"
#include "common/network/config/AppPaths.h"
#include "support/FakeTemplatePage.h"
#include "support/FileTree.h"
#include "support/LogCapture.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::FakeTemplatePage;
using Zentrova::test::ZipMember;
using Zentrova::trade::TemplateDownload;

namespace {

using Tree = Zentrova::test::FileTree;

// Returns false when the file can't be opened or is written short. A parent folder that can't be
// made shows up the same way, as open() then fails. The file is closed on return, so the code
// under test reads the full content.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray Zip(const QString &name, const QByteArray &ini, const QByteArray &picture, const QByteArray &script)
{
    return FakeTemplatePage::TemplateZip(name, ini, picture, script);
}

// 速达快运 as the merchant has it: own edits in template.ini.
Tree Installed()
{
    // The folder has an entry of its own, with a trailing slash, beside its files. Expected trees
    // are built from this one by changing single entries.
    return {{"速达快运/", ""}, {"速达快运/template.ini", "edited"}, {"速达快运/template.jpg", "picture"},
            {"速达快运/AwbEngine", "old script"}};
}

// NotAsked isn't the same as No: the callback returns false for both, but NotAsked also demands
// that the callback is never called.
enum Answer { NotAsked, Yes, No };

} // namespace

// addColumn and QFETCH carry Tree values through Qt's meta-type system, which needs this
// declaration outside the anonymous namespace.
Q_DECLARE_METATYPE(Tree)

// A downloaded template archive installed into the user's templates folder,
// and the download links' addresses, without a window.
class tst_TemplateDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linkGivesItsAddress_data();
    void linkGivesItsAddress();
    void fileMd5IsLowerCaseHex_data();
    void fileMd5IsLowerCaseHex();
    void archiveIsInstalled_data();
    void archiveIsInstalled();
    void downloadsUseFoldersOfTheirOwn();

private:
    // Stands in for the application's folder in all tests of this class, so what one download left
    // under temp would also fail a later row.
    QTemporaryDir m_appDir;
    // Shared by all rows of archiveIsInstalled. The message looked up there contains the archive's
    // path, which ties it to one download.
    Zentrova::test::LogCapture m_log;
};

// Qt Test runs this first and skips the tests if a check here fails, so none of them runs without
// the redirected folder.
void tst_TemplateDownload::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    QVERIFY(m_log.IsValid());
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
}

void tst_TemplateDownload::cleanupTestCase()
{
    Zentrova::network::config::OverrideAppDirPath(QString());
}

// An empty address means that the link is refused. Only http and https targets are accepted.
void tst_TemplateDownload::linkGivesItsAddress_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("address");
    const QString zip = QStringLiteral("http://127.0.0.1:8080/template/AbC.zip");
    // The question mark is the 27th byte, thus the third of its base64 group. The low six bits of
    // 0x3F are all ones, which base64 writes as a slash, so cutting the payload at a slash would
    // lose the rest.
    const QString query = QStringLiteral("http://tpl.example.com/get?id=%3F%3F");
    QTest::newRow("mixed case with padding") << FakeTemplatePage::QxvaLink(zip) << zip;
    QTest::newRow("slash inside the payload") << FakeTemplatePage::QxvaLink(query) << query;
    // A slash is itself a base64 character, so the one added at the end has to be dropped before
    // decoding.
    QTest::newRow("trailing slash") << FakeTemplatePage::QxvaLink(zip) + QLatin1Char('/') << zip;
    QTest::newRow("https") << FakeTemplatePage::QxvaLink(QStringLiteral("https://a.example.com/t.zip"))
                           << QStringLiteral("https://a.example.com/t.zip");
    QTest::newRow("file") << FakeTemplatePage::QxvaLink(QStringLiteral("file:///etc/passwd")) << QString();
    QTest::newRow("ftp") << FakeTemplatePage::QxvaLink(QStringLiteral("ftp://tpl.example.com/a.zip")) << QString();
    // '*' and '!' are outside the base64 alphabet. Qt's default decoding skips such characters, so
    // the expected refusal needs a strict check.
    QTest::newRow("invalid base64") << QStringLiteral("qxva://aHR0c*Dov!L2E=") << QString();
    // Replaces the first four characters only; the payload stays valid, so the refusal comes from
    // the scheme's case.
    QTest::newRow("upper-case scheme") << FakeTemplatePage::QxvaLink(zip).replace(0, 4, QStringLiteral("QXVA"))
                                       << QString();
    QTest::newRow("plain link") << zip << QString();
}

void tst_TemplateDownload::linkGivesItsAddress()
{
    QFETCH(QString, href);
    QFETCH(QString, address);
    QCOMPARE(TemplateDownload::DecodeQxvaAddress(href), address);
}

void tst_TemplateDownload::fileMd5IsLowerCaseHex_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("md5");
    QTest::newRow("abc") << QByteArray("abc") << true << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    // An empty file has a digest, while a missing one gives an empty string; the two must stay
    // distinguishable.
    QTest::newRow("empty") << QByteArray() << true << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("missing") << QByteArray() << false << QString();
}

void tst_TemplateDownload::fileMd5IsLowerCaseHex()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, md5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.jpg"));
    if (exists)
        QVERIFY(WriteFile(path, content));
    QCOMPARE(TemplateDownload::GetFileMd5(path), md5);
}

void tst_TemplateDownload::archiveIsInstalled_data()
{
    QTest::addColumn<Tree>("before");
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Tree>("after");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("refused");

    // The picture's bytes equal those in Installed(), and that decides whether the user is asked.
    // The ini differs as well, yet doesn't lead to a question.
    const QByteArray samePicture = Zip("速达快运", "new ini", "picture", "new script");
    const QByteArray newPicture = Zip("速达快运", "new ini", "new picture", "new script");
    // The expected trees build on each other: the script is replaced in all three, the picture in
    // the last two, and the user's edited ini only in the last, after a Yes.
    Tree kept = Installed();
    kept["速达快运/AwbEngine"] = "new script";
    Tree newPictureKept = kept;
    newPictureKept["速达快运/template.jpg"] = "new picture";
    Tree replaced = newPictureKept;
    replaced["速达快运/template.ini"] = "new ini";
    Tree added = Installed();
    added.insert("货到付款速递/", "");
    added.insert("货到付款速递/template.ini", "ini");
    added.insert("货到付款速递/template.jpg", "jpg");
    added.insert("货到付款速递/AwbEngine", "script");
    QTest::newRow("new template") << Installed() << Zip("货到付款速递", "ini", "jpg", "script") << int(NotAsked) << added
                                  << QStringLiteral("货到付款速递") << false;
    QTest::newRow("same picture") << Installed() << samePicture << int(NotAsked) << kept << QStringLiteral("速达快运") << false;
    QTest::newRow("new picture, no") << Installed() << newPicture << int(No) << newPictureKept
                                     << QStringLiteral("速达快运") << false;
    QTest::newRow("new picture, yes") << Installed() << newPicture << int(Yes) << replaced
                                      << QStringLiteral("速达快运") << false;

    // A non-empty folder sits where the script file belongs, so that copy can't succeed. The tree
    // must end as it began and no name is reported, but the archive itself was fine, hence no
    // extraction error.
    Tree scriptBlocked = Installed();
    scriptBlocked.remove("速达快运/AwbEngine");
    scriptBlocked.insert("速达快运/AwbEngine/", "");
    scriptBlocked.insert("速达快运/AwbEngine/x", "x");
    QTest::newRow("last copy fails") << scriptBlocked << samePicture << int(NotAsked) << scriptBlocked << QString()
                                     << false;

    // The first entry names one folder and the last writes into another, installed one. The whole
    // archive is refused, so the new folder must not appear either.
    const QList<ZipMember> escaping{ZipMember::Stored("新/", "", 040755), ZipMember::Stored("新/template.ini", "x"),
                                    ZipMember::Stored("速达快运/AwbEngine", "foreign")};
    QTest::newRow("entry of another folder") << Installed() << Zentrova::test::BuildZip(escaping) << int(NotAsked)
                                             << Installed() << QString() << true;
    QTest::newRow("first entry a file")
        << Installed() << Zentrova::test::BuildZip({ZipMember::Stored("速达快运/AwbEngine", "foreign")})
        << int(NotAsked) << Installed() << QString() << true;
    QTest::newRow("empty archive") << Installed() << Zentrova::test::BuildZip({}) << int(NotAsked) << Installed()
                                   << QString() << true;
    // An error page saved under the archive's name must end like a broken archive.
    QTest::newRow("no zip") << Installed() << QByteArray("<html>404</html>") << int(NotAsked) << Installed()
                            << QString() << true;
}

void tst_TemplateDownload::archiveIsInstalled()
{
    QFETCH(Tree, before);
    QFETCH(QByteArray, archive);
    QFETCH(int, answer);
    QFETCH(Tree, after);
    QFETCH(QString, installed);
    QFETCH(bool, refused);
    QTemporaryDir user;
    const QString templates = user.path() + QStringLiteral("/Templates/");
    QVERIFY(Zentrova::test::WriteTree(templates, before));
    QStringList asked;
    {
        // The callback keeps a reference to asked, which is declared outside the block and so
        // outlives the download.
        TemplateDownload download(templates, [&asked, answer] {
            asked << QStringLiteral("asked");
            return answer == Yes;
        });
        // The spy has to exist before OnDownloadFinished, or a signal sent during that call would
        // be missed.
        QSignalSpy done(&download, &TemplateDownload::Installed);
        QVERIFY(WriteFile(download.ArchivePath(), archive));
        download.OnDownloadFinished(download.ArchivePath());
        // Without a signal the name reads as empty, which is what the failing rows expect.
        QCOMPARE(done.isEmpty() ? QString() : done.first().first().toString(), installed);
        const QString failure = QStringLiteral("快递模板下载后解压失败(%1)！").arg(download.ArchivePath());
        QCOMPARE(m_log.Has("ERROR", "trade", failure), refused);
    }
    QCOMPARE(asked.size(), answer == NotAsked ? 0 : 1);
    QCOMPARE(Zentrova::test::ReadTree(templates), after);
    // Checked after the block because the download must be destroyed first; by then its folder
    // below temp has to be gone.
    QCOMPARE(QDir(m_appDir.filePath(QStringLiteral("temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// Two downloads at once, as two users' browsers make them, never share an archive.
void tst_TemplateDownload::downloadsUseFoldersOfTheirOwn()
{
    // Both objects live at the same time, so equal paths would mean a shared archive. The empty
    // callback is enough, as no download finishes here.
    TemplateDownload first(QStringLiteral("/nowhere/"), {});
    TemplateDownload second(QStringLiteral("/nowhere/"), {});
    QVERIFY(!first.ArchivePath().isEmpty());
    QVERIFY(first.ArchivePath() != second.ArchivePath());
    QVERIFY(first.ArchivePath().startsWith(m_appDir.filePath(QStringLiteral("temp/"))));
    // Without a templates folder there is no archive path at all.
    QCOMPARE(TemplateDownload(QString(), {}).ArchivePath(), QString());
}

QTEST_GUILESS_MAIN(tst_TemplateDownload)
#include "tst_TemplateDownload.moc"
