/*
 * Checks the folder and file paths that the plug-in builds for a user and for its QML files, and
 * which calls create folders while others just name them. The application folder is redirected to
 * a fresh temporary directory before each test, so a test can tell exactly what was created. The
 * data-driven tests feed in user ids and picture names that must give an empty path instead of one
 * outside the expected folder.
 */
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "common/network/config/AppPaths.h"

#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::network::config::OverrideAppDirPath;

class tst_WarePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userAndPluginFolders();
    void emptyPluginNameGivesTheUserFolder();
    void imagesFolderNeedsThePluginFolder();
    void qmlFolderIsMadeInTheApplication();
    void qmlFolderThatCantBeMadeIsEmpty();
    void unsafeUidGivesNothing_data();
    void unsafeUidGivesNothing();
    void pictureNames_data();
    void pictureNames();

private:
    QString Sep() const { return QDir::separator(); }
    // Usable only after init has set m_dir. Ends with a separator, so a user id can be appended
    // directly.
    QString Users() const { return m_dir->path() + Sep() + "users" + Sep(); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_WarePaths::init()
{
    // The reset also destroys the previous QTemporaryDir, which removes its folder from disk.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    OverrideAppDirPath(m_dir->path());
}

// Runs after each test, also a failed one, so the path of this test's folder is not carried on.
void tst_WarePaths::cleanup()
{
    OverrideAppDirPath(QString());
}

void tst_WarePaths::userAndPluginFolders()
{
    // The user folder comes without a trailing separator, the plug-in folders below with one.
    QCOMPARE(GetUserDir("u1"), Users() + "u1");
    const QString wareDir = Users() + "u1" + Sep() + "plugin" + Sep() + "商品管理" + Sep();
    QCOMPARE(GetWarePluginPath("u1"), wareDir);
    // Has to come before GetWarePluginDir: GetWarePluginPath just names the folder, and the next
    // call creates it.
    QVERIFY(!QFileInfo::exists(wareDir));
    QCOMPARE(GetWarePluginDir("u1"), wareDir);
    QVERIFY(QFileInfo(wareDir).isDir());
    QCOMPARE(MakeUserPluginDir("u1", "订单"), Users() + "u1" + Sep() + "plugin" + Sep() + "订单" + Sep());
}

void tst_WarePaths::emptyPluginNameGivesTheUserFolder()
{
    // Without a plug-in name no "plugin" level is added: the result is users/u1, again with no
    // trailing separator.
    QCOMPARE(GetUserPluginDir("u1", QString()), Users() + "u1");
    QCOMPARE(MakeUserPluginDir("u1", QString()), Users() + "u1");
    QVERIFY(QFileInfo(Users() + "u1").isDir());
}

void tst_WarePaths::imagesFolderNeedsThePluginFolder()
{
    QCOMPARE(GetUserImagesPath("u2"), QString());
    // Asking for the pictures folder too early creates nothing, not even the users folder above
    // it.
    QVERIFY(!QFileInfo::exists(Users()));

    const QString wareDir = GetWarePluginDir("u2");
    // Once the plug-in folder exists, this call creates "images" itself.
    QCOMPARE(GetUserImagesPath("u2"), wareDir + "images" + Sep());
    QVERIFY(QFileInfo(wareDir + "images").isDir());
}

void tst_WarePaths::qmlFolderIsMadeInTheApplication()
{
    const QString qml = m_dir->path() + "/plugin/商品管理/qml/";
    QVERIFY(!QFileInfo::exists(qml));
    // Compared as QDir, so that a different separator style or a trailing slash doesn't matter.
    QCOMPARE(QDir(GetQmlDir()), QDir(qml));
    QVERIFY(QFileInfo(qml).isDir());
    QCOMPARE(QmlFileUrl("basicImg.qml"), QUrl::fromLocalFile(qml + "basicImg.qml"));
}

// A file where the plug-in's folder belongs leaves no folder to name.
void tst_WarePaths::qmlFolderThatCantBeMadeIsEmpty()
{
    QVERIFY(QDir().mkpath(m_dir->path() + "/plugin"));
    QFile blocker(m_dir->path() + "/plugin/商品管理");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(GetQmlDir(), QString());
    // The URL has to be empty too, not one made from the bare file name.
    QVERIFY(QmlFileUrl("basicImg.qml").isEmpty());
}

void tst_WarePaths::unsafeUidGivesNothing_data()
{
    QTest::addColumn<QString>("uid");
    QTest::newRow("parent") << "../x";
    QTest::newRow("dots") << "..";
    QTest::newRow("separator") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("empty") << "";
}

void tst_WarePaths::unsafeUidGivesNothing()
{
    QFETCH(QString, uid);
    QCOMPARE(GetUserDir(uid), QString());
    QCOMPARE(GetUserPluginDir(uid, "商品管理"), QString());
    QCOMPARE(GetWarePluginDir(uid), QString());
    QCOMPARE(GetUserImagesPath(uid), QString());
    // The temporary directory must still be empty, although GetWarePluginDir creates folders for a
    // valid id.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A name may be remote, local or neither. Rows with false twice are names that must be refused as
// both.
void tst_WarePaths::pictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("local");
    QTest::newRow("file") << "a.jpg" << false << true;
    QTest::newRow("http") << "http://h/b.jpg" << true << false;
    // The scheme is recognised whatever its case.
    QTest::newRow("HTTPS") << "HTTPS://h/b.jpg" << true << false;
    QTest::newRow("other scheme") << "file:/etc/passwd" << false << false;
    QTest::newRow("parent") << "../../victim.jpg" << false << false;
    QTest::newRow("absolute") << "/tmp/x.jpg" << false << false;
    QTest::newRow("backslash") << "..\\x.jpg" << false << false;
    // Contains no separator, yet must not pass as a plain file name.
    QTest::newRow("drive") << "c:x.jpg" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void tst_WarePaths::pictureNames()
{
    QFETCH(QString, name);
    QFETCH(bool, remote);
    QFETCH(bool, local);
    QCOMPARE(IsRemoteImageName(name), remote);
    QCOMPARE(IsLocalImageName(name), local);
    // Called for its effect: without the plug-in folder GetUserImagesPath gives an empty string,
    // and the "file" row would fail.
    GetWarePluginDir("u4");
    const QString path = LocalImageFilePath("u4", name);
    // The path is empty exactly when the name is not local, so callers can test the path alone.
    QCOMPARE(path.isEmpty(), !local);
    if (local)
        QCOMPARE(path, GetUserImagesPath("u4") + name);
}

QTEST_GUILESS_MAIN(tst_WarePaths)
#include "tst_WarePaths.moc"
