/*
 * Checks the path helpers against real files inside one temporary folder. Each test builds its own
 * small tree there with WriteFile(), runs CopyDirectory() or DeleteDirectory() on it, and then
 * looks at what is left on disk. init() empties the folder before each test, so names such as
 * "from", "to" and "gone" can be used again. That clean-up goes through DeleteDirectory() itself,
 * so a fault there can also show up as a failure in init().
 */
#include "common/utils/PathUtils.h"

#include <QtTest>

using Zentrova::utils::CopyDirectory;
using Zentrova::utils::DeleteDirectory;
using Zentrova::utils::IsSinglePathComponent;

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    // The order counts: the parent folders must exist before open() can create the file. A short
    // write gives a byte count below bytes.size() and so returns false.
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one in a QCOMPARE.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class tst_PathUtils : public QObject
{
    Q_OBJECT

private slots:
    void singlePathComponent_data();
    void singlePathComponent();
    void init();
    void copyOntoAnExistingFolder();
    void copyFromAMissingSourceMakesAnEmptyTarget();
    void copyNeedsTheTargetsParent();
    void deleteMissingFolderIsTrue();
    void deleteRemovesReadOnlyFiles();
    void deleteRemovesLinksAsLinks();

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void tst_PathUtils::singlePathComponent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("single");
    QTest::newRow("plain") << "toolbar.png" << true;
    QTest::newRow("chinese") << "插件中心.png" << true;
    QTest::newRow("dots inside") << "a..b.png" << true;
    QTest::newRow("hidden file") << ".png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../x.png" << false;
    QTest::newRow("sub folder") << "a/b.png" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "a\\b.png" << false;
    // Joined from pieces because a plain "a\0b" literal would end at the zero when turned into a
    // QString, and the row would test just "a".
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
}

void tst_PathUtils::singlePathComponent()
{
    QFETCH(QString, name);
    QFETCH(bool, single);
    QCOMPARE(IsSinglePathComponent(name), single);
}

void tst_PathUtils::init()
{
    QVERIFY(m_dir.isValid());
    // Hidden is needed to find entries such as ".hidden", and NoDotAndDotDot keeps the folder
    // itself and its parent out of the deletion. QFile::remove() is the fallback for entries that
    // DeleteDirectory() returns false for.
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QVERIFY(DeleteDirectory(Path(name)) || QFile::remove(Path(name)));
}

void tst_PathUtils::copyOntoAnExistingFolder()
{
    QVERIFY(WriteFile(Path("from/same.txt"), "new"));
    QVERIFY(WriteFile(Path("from/sub/deep/inner.txt"), "inner"));
    // same.txt exists on both sides and only.txt just in the target, so the copy must overwrite
    // the first and leave the second: a merge, not a replacement.
    QVERIFY(WriteFile(Path("to/same.txt"), "old"));
    QVERIFY(WriteFile(Path("to/only.txt"), "kept"));
    QVERIFY(CopyDirectory(Path("from"), Path("to"), true));
    QCOMPARE(ReadFile(Path("to/same.txt")), QByteArray("new"));
    QCOMPARE(ReadFile(Path("to/only.txt")), QByteArray("kept"));
    QCOMPARE(ReadFile(Path("to/sub/deep/inner.txt")), QByteArray("inner"));
}

void tst_PathUtils::copyFromAMissingSourceMakesAnEmptyTarget()
{
    QVERIFY(CopyDirectory(Path("nothing"), Path("to"), true));
    // Needed beside the next check, since isEmpty() is also true for a folder that does not exist.
    QVERIFY(QDir(Path("to")).exists());
    QVERIFY(QDir(Path("to")).isEmpty());
}

void tst_PathUtils::copyNeedsTheTargetsParent()
{
    QVERIFY(WriteFile(Path("from/a.txt"), "a"));
    QVERIFY(!CopyDirectory(Path("from"), Path("no/parent/to"), true));
    // Looks at the topmost missing folder, so a failed copy may not leave even part of the parent
    // path behind.
    QVERIFY(!QFileInfo::exists(Path("no")));
}

void tst_PathUtils::deleteMissingFolderIsTrue()
{
    QVERIFY(DeleteDirectory(Path("nothing")));
}

void tst_PathUtils::deleteRemovesReadOnlyFiles()
{
    QVERIFY(WriteFile(Path("gone/sub/locked.txt"), "x"));
    QVERIFY(WriteFile(Path("gone/.hidden"), "x"));
    QVERIFY(QFile::setPermissions(Path("gone/sub/locked.txt"), QFileDevice::ReadOwner));
    QVERIFY(DeleteDirectory(Path("gone")));
    QVERIFY(!QFileInfo::exists(Path("gone")));
}

// chmod follows links: making a link writable would open its target's folder.
void tst_PathUtils::deleteRemovesLinksAsLinks()
{
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // No write bit: kept.txt has to be created before the folder gets this mode.
    const QFileDevice::Permissions folderMode = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QVERIFY(WriteFile(Path("outside/kept.txt"), "kept"));
    QVERIFY(QFile::setPermissions(Path("outside/kept.txt"), QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(Path("outside"), folderMode));
    QVERIFY(QDir().mkpath(Path("gone")));
    QVERIFY(QFile::link(Path("outside"), Path("gone/link")));
    QVERIFY(QFile::link(Path("outside/kept.txt"), Path("gone/filelink")));
    // Here the link itself is the argument of DeleteDirectory(), while the two links above are met
    // inside a folder being deleted.
    QVERIFY(QFile::link(Path("outside"), Path("toplink")));
    QVERIFY(DeleteDirectory(Path("gone")));
    QVERIFY(DeleteDirectory(Path("toplink")));
    QVERIFY(!QFileInfo::exists(Path("gone")));
    // isSymLink() looks at the link itself, where exists() would follow it to its target.
    QVERIFY(!QFileInfo(Path("toplink")).isSymLink());
    QCOMPARE(ReadFile(Path("outside/kept.txt")), QByteArray("kept"));
    QCOMPARE(QFile::permissions(Path("outside")) & owner, folderMode);
    QCOMPARE(QFile::permissions(Path("outside/kept.txt")) & owner, QFileDevice::ReadOwner);
    // Without the write bit an ordinary user could not remove kept.txt when the temporary folder
    // is emptied.
    QVERIFY(QFile::setPermissions(Path("outside"), owner));
}

QTEST_GUILESS_MAIN(tst_PathUtils)
#include "tst_PathUtils.moc"
