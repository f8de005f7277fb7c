/*
 * Checks that the Database library can be loaded at run time and its manager used through the
 * returned pointer. One case does real work on plugin and settings databases, and two others
 * expect a null pointer when loading cannot deliver a manager.
 */
#include "common/utils/DatabaseLoader.h"
#include "database/DatabaseManage.h"
#include "database/SettingsInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::utils::DatabaseLoader;

// This program does not link the Database library: it reaches it only by
// name, next to itself, as the modules of the application folder do.
class tst_DatabaseLoader : public QObject
{
    Q_OBJECT

private slots:
    void findsTheLibraryByNameInTheApplicationFolder();
    void managerIsUsableThroughThePointerAlone();
    void missingLibraryGivesNull();
    void libraryWithoutTheExportGivesNull();
};

void tst_DatabaseLoader::findsTheLibraryByNameInTheApplicationFolder()
{
    // The default path has neither prefix nor suffix, while the file on disk is libDatabase.so;
    // loading has to fill in both.
    QCOMPARE(DatabaseLoader::DefaultLibraryPath(), QCoreApplication::applicationDirPath() + "/Database");
    QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/libDatabase.so"));
    QVERIFY(DatabaseLoader::Instance()->GetManage());
    DatabaseLoader second(DatabaseLoader::DefaultLibraryPath());
    // A second loader for the same path must reach the same manager, not a new one with its own
    // state.
    QCOMPARE(second.GetManage(), DatabaseLoader::Instance()->GetManage());
}

void tst_DatabaseLoader::managerIsUsableThroughThePointerAlone()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    auto *manage = DatabaseLoader::Instance()->GetManage();
    QVERIFY(manage);
    // Root folder and user come before GetDB because both are part of the path checked below.
    manage->SetRootDir(root.path());
    manage->Initialization("alice");

    QSqlDatabase db;
    QVERIFY(manage->GetDB("订单管理", "Trade", db));
    QVERIFY(db.isOpen());
    QVERIFY(QFileInfo::exists(root.filePath("users/alice/plugin/订单管理/Trade.db")));

    auto settings = manage->GetAppSettingsDb();
    QVERIFY(settings);
    QVERIFY(settings->SetItem("General", "AutoRun", "1"));
    QString value;
    QVERIFY(settings->QueryItem("General", "AutoRun", value));
    QCOMPARE(value, QString("1"));
    QVERIFY(QFileInfo::exists(root.filePath("system/settings.db")));
}

void tst_DatabaseLoader::missingLibraryGivesNull()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // An absolute path into a new, empty folder keeps the search from finding the real library
    // next to the program.
    DatabaseLoader loader(QDir(empty.path()).absoluteFilePath("Database"));
    QVERIFY(!loader.GetManage());
}

void tst_DatabaseLoader::libraryWithoutTheExportGivesNull()
{
    // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
    DatabaseLoader loader(QStringLiteral(ZV_LIBRARY_WITHOUT_EXPORT));
    QVERIFY(!loader.GetManage());
}

QTEST_GUILESS_MAIN(tst_DatabaseLoader)
#include "tst_DatabaseLoader.moc"
