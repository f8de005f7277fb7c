/*
 * Checks how TemplateScriptSync brings a user's template folders in line with an installed set.
 * Each row describes both folders and the expected result as maps from relative path to content.
 * The test writes them to a temporary directory, runs the sync and reads the user folder back. A
 * digest of the installed folder, taken before and after, shows that the sync only reads from
 * there.
 */
#include "TradePlugin/templatefiles/TemplateScriptSync.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::trade::TemplateScriptSync;

namespace {

// Relative path to content; a path ending with "/" is an empty folder.
using Tree = QMap<QString, QByteArray>;

// Root and key are simply joined, so root must end with a slash. An empty tree writes nothing and
// doesn't even create root, whereas the single key "/" creates root as an empty folder.
bool Write(const QString &root, const Tree &tree)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString path = root + it.key();
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        if (it.key().endsWith(QLatin1Char('/')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// Every file below root with the digest of its content.
Tree Read(const QString &root)
{
    // The values are the files' full contents. Empty folders don't appear, since the iterator
    // lists files only, so a comparison can't tell whether one exists.
    Tree tree;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            tree.insert(QDir(root).relativeFilePath(file.fileName()), file.readAll());
    }
    return tree;
}

// QMap iterates in key order, so equal trees give the same digest whatever order the disk lists
// them in. Names are hashed too, so a renamed file counts as a change.
QByteArray Digests(const Tree &tree)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        hash.addData(it.key().toUtf8() + '\n' + it.value());
    return hash.result().toHex();
}

} // namespace

// The user's waybill templates brought to the current script form against
// an installed folder that must stay as it is.
class tst_TemplateScriptSync : public QObject
{
    Q_OBJECT

private slots:
    void userTemplatesAreAligned_data();
    void userTemplatesAreAligned();
    void emptyUserPathTouchesNothing();
};

void tst_TemplateScriptSync::userTemplatesAreAligned_data()
{
    QTest::addColumn<Tree>("installed");
    QTest::addColumn<Tree>("user");
    QTest::addColumn<Tree>("expected");

    // X has only the current script, Y also the old AwbEngine.js, which must never reach the
    // user's folder.
    const Tree installed{{"X/AwbEngine", "x-script"}, {"X/template.ini", "[Info]"}, {"Y/AwbEngine", "y-script"},
                         {"Y/AwbEngine.js", "old-y"}};
    // X_2 isn't installed, so its number is dropped and the script comes from X.
    QTest::newRow("numbered copy takes its base's script")
        << installed << Tree{{"X_2/template.ini", "[Info]"}}
        << Tree{{"X_2/template.ini", "[Info]"}, {"X_2/AwbEngine", "x-script"}};
    QTest::newRow("old script goes, current one comes")
        << installed << Tree{{"Y/AwbEngine.js", "old-y"}, {"Y/template.ini", "[Info]"}}
        << Tree{{"Y/template.ini", "[Info]"}, {"Y/AwbEngine", "y-script"}};
    // Besides keeping "mine", this row shows that a folder with content isn't topped up: neither
    // X/template.ini nor the template Y is added.
    QTest::newRow("own current script is kept")
        << installed << Tree{{"X/AwbEngine", "mine"}} << Tree{{"X/AwbEngine", "mine"}};
    QTest::newRow("template unknown to the installation stays")
        << installed << Tree{{"Z/template.ini", "[Info]"}} << Tree{{"Z/template.ini", "[Info]"}};
    // Here whole templates are copied, not just scripts, but Y/AwbEngine.js is left out.
    QTest::newRow("missing user folder is filled without old scripts")
        << installed << Tree()
        << Tree{{"X/AwbEngine", "x-script"}, {"X/template.ini", "[Info]"}, {"Y/AwbEngine", "y-script"}};
    QTest::newRow("empty user folder is filled too")
        << installed << Tree{{"/", ""}}
        << Tree{{"X/AwbEngine", "x-script"}, {"X/template.ini", "[Info]"}, {"Y/AwbEngine", "y-script"}};
}

void tst_TemplateScriptSync::userTemplatesAreAligned()
{
    QFETCH(Tree, installed);
    QFETCH(Tree, user);
    QFETCH(Tree, expected);
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("system/"));
    const QString userDir = dir.filePath(QStringLiteral("user/"));
    QVERIFY(Write(system, installed));
    QVERIFY(Write(userDir, user));
    // Taken before the sync, so that a file removed from or changed in the installed folder, such
    // as Y/AwbEngine.js, is noticed.
    const QByteArray installedBefore = Digests(Read(system));

    TemplateScriptSync::SyncUserTemplateScripts(userDir, system);

    QCOMPARE(Read(userDir), expected);
    QCOMPARE(Digests(Read(system)), installedBefore);
}

void tst_TemplateScriptSync::emptyUserPathTouchesNothing()
{
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("system/"));
    QVERIFY(Write(system, {{"X/AwbEngine", "x-script"}}));
    // An empty path joined with "X/AwbEngine" is relative and resolves against the working
    // directory. Making that the installed folder means a sync that ran on regardless would hit
    // these files. The setting holds for the whole process.
    QVERIFY(QDir::setCurrent(dir.filePath(QStringLiteral("system"))));

    TemplateScriptSync::SyncUserTemplateScripts(QString(), system);

    QCOMPARE(Read(system), (Tree{{"X/AwbEngine", "x-script"}}));
}

QTEST_GUILESS_MAIN(tst_TemplateScriptSync)
#include "tst_TemplateScriptSync.moc"
