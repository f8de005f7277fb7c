/*
 * Runs the one-time migration on a throwaway application folder that holds a real system database.
 * The migration moves the older files of each user into plugin folders, deletes older program
 * files and then writes a marker into the database; an empty marker means it still has to run.
 * Each case starts from the state that init() restores, lays out old files, runs
 * AssistantMigrationZentrova() and looks at the disk and the marker.
 */
#include "shell/app/MigrationToZentrova.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/DatabaseLoader.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::database::DatabaseManage;

namespace {

// Both end in a slash, so an entry name can be appended directly.
const QString kOrders = QStringLiteral("users/u1/plugin/订单管理/");
const QString kGoods = QStringLiteral("users/u1/plugin/商品管理/");

// Creates missing parent folders and replaces an existing file. A short write counts as failure,
// and the file is closed when the function returns.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A missing file and an empty one both give an empty array, so the cases write non-empty content
// to tell them apart.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True for a link whose target is gone as well, where QFileInfo::exists() follows the link and
// says false.
bool IsLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

} // namespace

class tst_MigrationToZentrova : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freshInstallationOnlyWritesMarker();
    void movesUserEntriesByName_data();
    void movesUserEntriesByName();
    void existingTargetIsSkipped();
    void deletesOlderProgramFiles_data();
    void deletesOlderProgramFiles();
    void doneMigrationIsNotTriedAgain();
    void symbolicLinksAreNotFollowed();
    void failureKeepsMarkerEmptyUntilSetMigrated();

private:
    QString AppPath(const QString &relative) const { return QDir(m_app.path()).filePath(relative); }
    QString Marker() const;

    QTemporaryDir m_app;
    DatabaseManage *m_manage = nullptr;
};

void tst_MigrationToZentrova::initTestCase()
{
    QVERIFY(m_app.isValid());
    // The application path and the manager's root both have to point at the temporary folder
    // before a case runs; the migration then works on the same tree as the database.
    Zentrova::network::config::OverrideAppDirPath(m_app.path());
    m_manage = Zentrova::utils::DatabaseLoader::Instance()->GetManage();
    QVERIFY(m_manage);
    m_manage->SetRootDir(m_app.path());
}

// Every case starts from an application folder holding only the system database, marker empty.
void tst_MigrationToZentrova::init()
{
    // Hidden and System widen the listing to dot files and to links with a missing target, which
    // would otherwise stay behind for the next case.
    const QFileInfoList entries =
        QDir(m_app.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // The database is kept across cases; only its marker is reset below.
        if (entry.fileName() == QLatin1String("system"))
            continue;
        // isDir() follows links, so without the second test a link to a folder would have the
        // contents of its target deleted. QFile::remove() takes away just the link.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    m_manage->CheckCreateGlobal();
    QVERIFY(m_manage->GetSystemDb()->UpdateConfig(QStringLiteral("PlatFormVersion"), QString()));
}

QString tst_MigrationToZentrova::Marker() const
{
    return m_manage->GetSystemDb()->GetConfigVal(QStringLiteral("PlatFormVersion"));
}

void tst_MigrationToZentrova::freshInstallationOnlyWritesMarker()
{
    MigrationToZentrova migration;
    QVERIFY(migration.AssistantMigrationZentrova());
    QVERIFY(migration.GetErrorText().isEmpty());
    QCOMPARE(Marker(), QStringLiteral("Zentrova"));
    QVERIFY(!QFileInfo::exists(AppPath(QStringLiteral("users"))));
}

void tst_MigrationToZentrova::movesUserEntriesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("expectedDir");

    const QString stays = QStringLiteral("users/u1/");
    QTest::newRow("trade.db") << QStringLiteral("trade.db") << false << kOrders;
    QTest::newRow("senderInfo.ini") << QStringLiteral("senderInfo.ini") << false << kOrders;
    QTest::newRow("SortingCenterInfo.ini") << QStringLiteral("SortingCenterInfo.ini") << false << kOrders;
    QTest::newRow("Templates") << QStringLiteral("Templates") << true << kOrders;
    QTest::newRow("InvoiceTemplates") << QStringLiteral("InvoiceTemplates") << true << kOrders;
    // The name matches both groups; the order folder wins.
    QTest::newRow("trade and ware") << QStringLiteral("tradeware.ini") << false << kOrders;
    QTest::newRow("ware.db") << QStringLiteral("ware.db") << false << kGoods;
    QTest::newRow("category.db") << QStringLiteral("category.db") << false << kGoods;
    QTest::newRow("images") << QStringLiteral("images") << true << kGoods;
    // The next three rows stay where they are: matching is case-sensitive, unrelated names are
    // left alone, and a leading dot keeps a name from matching.
    QTest::newRow("capital T") << QStringLiteral("Trade.db") << false << stays;
    QTest::newRow("unrelated") << QStringLiteral("notes.txt") << false << stays;
    QTest::newRow("hidden") << QStringLiteral(".trade.db") << false << stays;
}

void tst_MigrationToZentrova::movesUserEntriesByName()
{
    QFETCH(QString, name);
    QFETCH(bool, isFolder);
    QFETCH(QString, expectedDir);

    // A folder is created through a file inside it. For "Templates" this writes
    // users/u1/Templates/inside.txt and later expects plugin/订单管理/Templates/inside.txt, which
    // shows that the contents moved along.
    const QString content = name + QStringLiteral("/inside.txt");
    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/") + (isFolder ? content : name)), "old data"));

    MigrationToZentrova migration;
    QVERIFY(migration.AssistantMigrationZentrova());
    const QString moved = AppPath(expectedDir + (isFolder ? content : name));
    QCOMPARE(ReadFile(moved), QByteArray("old data"));
    // For the rows that stay, source and destination are the same path, so the old place must not
    // be checked for absence.
    if (expectedDir != QLatin1String("users/u1/"))
        QVERIFY(!QFileInfo::exists(AppPath(QStringLiteral("users/u1/") + name)));
    QCOMPARE(Marker(), QStringLiteral("Zentrova"));
}

void tst_MigrationToZentrova::existingTargetIsSkipped()
{
    // Two different contents show which file survives. Neither may be overwritten, and the skipped
    // entry does not make the migration fail.
    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/trade.db")), "old"));
    QVERIFY(WriteFile(AppPath(kOrders + QStringLiteral("trade.db")), "new"));

    MigrationToZentrova migration;
    QVERIFY(migration.AssistantMigrationZentrova());
    QCOMPARE(ReadFile(AppPath(QStringLiteral("users/u1/trade.db"))), QByteArray("old"));
    QCOMPARE(ReadFile(AppPath(kOrders + QStringLiteral("trade.db"))), QByteArray("new"));
}

void tst_MigrationToZentrova::deletesOlderProgramFiles_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("Templates") << QStringLiteral("Templates/京东/template.ini");
    QTest::newRow("Invoice") << QStringLiteral("Invoice/a.ini");
    QTest::newRow("Trade.dll") << QStringLiteral("Trade.dll");
    // The page lies below a hidden folder, so deleting preview has to reach hidden entries too.
    QTest::newRow("preview") << QStringLiteral("preview/.hidden/deep/page.html");
    QTest::newRow("qml") << QStringLiteral("qml/list.qml");
    QTest::newRow("Markpane.dll") << QStringLiteral("Markpane.dll");
    QTest::newRow("Ware.dll") << QStringLiteral("Ware.dll");
    QTest::newRow("older program") << QStringLiteral("zvassistant.exe");
}

void tst_MigrationToZentrova::deletesOlderProgramFiles()
{
    QFETCH(QString, path);

    QVERIFY(WriteFile(AppPath(path), "old program"));
    // A file of the current program next to the old ones, to show that the cleanup picks by name.
    QVERIFY(WriteFile(AppPath(QStringLiteral("zvexec")), "ours"));
    MigrationToZentrova migration;
    QVERIFY(migration.AssistantMigrationZentrova());
    // The first path part is what has to vanish: "qml/list.qml" gives "qml", so the whole folder
    // must go, while "Trade.dll" has no slash and gives itself.
    const QString topName = path.section(QLatin1Char('/'), 0, 0);
    QVERIFY(!QFileInfo::exists(AppPath(topName)));
    QCOMPARE(ReadFile(AppPath(QStringLiteral("zvexec"))), QByteArray("ours"));
}

void tst_MigrationToZentrova::doneMigrationIsNotTriedAgain()
{
    // Nothing is there to migrate yet; this run just sets the marker.
    MigrationToZentrova first;
    QVERIFY(first.AssistantMigrationZentrova());

    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/trade.db")), "later"));
    QVERIFY(WriteFile(AppPath(QStringLiteral("Trade.dll")), "later"));
    // A new object, so the knowledge that the work is done has to come from the marker and not
    // from members of the first one.
    MigrationToZentrova second;
    QVERIFY(second.AssistantMigrationZentrova());
    QVERIFY(QFileInfo::exists(AppPath(QStringLiteral("users/u1/trade.db"))));
    QVERIFY(QFileInfo::exists(AppPath(QStringLiteral("Trade.dll"))));
    QVERIFY(!QFileInfo::exists(AppPath(kOrders)));
}

// Links among the older files are removed or moved as links; what they point to stays.
void tst_MigrationToZentrova::symbolicLinksAreNotFollowed()
{
    QTemporaryDir outside;
    const QString precious = QDir(outside.path()).filePath(QStringLiteral("folder/precious.txt"));
    QVERIFY(WriteFile(precious, "keep me"));
    const QString outsideFolder = QDir(outside.path()).filePath(QStringLiteral("folder"));

    QVERIFY(QFile::link(outsideFolder, AppPath(QStringLiteral("preview"))));
    QVERIFY(WriteFile(AppPath(QStringLiteral("Templates/own.ini")), "old"));
    QVERIFY(QFile::link(outsideFolder, AppPath(QStringLiteral("Templates/linked"))));
    QVERIFY(QFile::link(precious, AppPath(QStringLiteral("Ware.dll"))));
    // A link without a target: an existence test alone would take it for already deleted.
    QVERIFY(QFile::link(AppPath(QStringLiteral("nowhere")), AppPath(QStringLiteral("Markpane.dll"))));
    QVERIFY(QDir().mkpath(AppPath(QStringLiteral("users/u1"))));
    QVERIFY(QFile::link(outsideFolder, AppPath(QStringLiteral("users/u1/images"))));

    MigrationToZentrova migration;
    const bool migrated = migration.AssistantMigrationZentrova();
    // The outside files are checked before the result, so a loss there is reported even when the
    // migration also returned false.
    QCOMPARE(ReadFile(precious), QByteArray("keep me"));
    QCOMPARE(QDir(outsideFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("precious.txt")});
    QVERIFY(migrated);
    // Both conditions are needed: the first finds a link left behind even if its target is
    // missing, the second finds a real file or folder.
    for (const QString &name : {QStringLiteral("preview"), QStringLiteral("Templates"),
                                QStringLiteral("Ware.dll"), QStringLiteral("Markpane.dll")})
        QVERIFY2(!IsLink(AppPath(name)) && !QFileInfo::exists(AppPath(name)), qPrintable(name));
    // The link itself has moved to the goods folder, following the same name rule as a real images
    // folder.
    QVERIFY(IsLink(AppPath(kGoods + QStringLiteral("images"))));
    QVERIFY(!IsLink(AppPath(QStringLiteral("users/u1/images"))));
}

void tst_MigrationToZentrova::failureKeepsMarkerEmptyUntilSetMigrated()
{
    // A file where the order folder should be: the folder cannot be made.
    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/plugin/订单管理")), "in the way"));
    // One file for each group: the blocked order folder must hold back trade.db alone, while
    // ware.db still reaches the goods folder.
    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/trade.db")), "old"));
    QVERIFY(WriteFile(AppPath(QStringLiteral("users/u1/ware.db")), "old"));

    MigrationToZentrova migration;
    QVERIFY(!migration.AssistantMigrationZentrova());
    QCOMPARE(migration.GetErrorText(), QStringLiteral("部分用户数据迁移失败！请重新启动进行尝试！\n"));
    // The empty marker is what lets the next start try again.
    QVERIFY(Marker().isEmpty());
    QVERIFY(QFileInfo::exists(AppPath(QStringLiteral("users/u1/trade.db"))));
    QVERIFY(QFileInfo::exists(AppPath(kGoods + QStringLiteral("ware.db"))));

    migration.ClearTrash();
    // Sets the marker although trade.db was not moved, so the caller can end the retries after a
    // failure.
    migration.SetMigrated();
    QCOMPARE(Marker(), QStringLiteral("Zentrova"));
}

QTEST_GUILESS_MAIN(tst_MigrationToZentrova)
#include "tst_MigrationToZentrova.moc"
