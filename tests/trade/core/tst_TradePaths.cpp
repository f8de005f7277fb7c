/*
 * Checks how the order plug-in's paths are built and which helpers create folders on the way.
 * Every test runs against a fresh temporary folder set as the application folder, so real user
 * data is not touched and the absence of a folder can be checked too. A helper that has to make a
 * folder returns an empty path when it cannot, and an unusable uid gives an empty path from the
 * makers and the namers alike.
 */
#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "support/LogCapture.h"

#include <QtTest>

#include <unistd.h>

using namespace Zentrova::network::config;
using namespace Zentrova::trade;

// The order plug-in's per-user folder: made by one helper, only named by the
// other, and never outside the user's folder.
class tst_TradePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pluginFolderIsMade();
    void emptyTitleGivesTheUserFolder();
    void pathHelperCreatesNothing();
    void uidThatIsNoFolderNameGivesNothing_data();
    void uidThatIsNoFolderNameGivesNothing();
    void folderThatCannotBeMadeGivesNothing();
    void templateFolders_data();
    void templateFolders();
    void slipFolderIsMadeOneLevelDeep();
    void slipFolderThatCannotBeMadeIsLogged_data();
    void slipFolderThatCannotBeMadeIsLogged();

private:
    QString Sep() const { return QDir::separator(); }
    // The parent of all the per-user folders. It is absent from a fresh application folder, so its
    // absence shows that a helper created nothing.
    QString Users() const { return m_dir->path() + Sep() + "users" + Sep(); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_TradePaths::init()
{
    // A new folder for each test and each data row; resetting the pointer deletes the one before
    // with its contents.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    OverrideAppDirPath(m_dir->path());
}

void tst_TradePaths::cleanup()
{
    OverrideAppDirPath(QString());
}

void tst_TradePaths::pluginFolderIsMade()
{
    const QString dir = Users() + "u1" + Sep() + "plugin" + Sep() + "订单管理" + Sep();
    QCOMPARE(GetTradePluginDir("u1"), dir);
    QVERIFY(QFileInfo(dir).isDir());
    // A second call finds the folder in place and must give the same path, not treat it as a
    // failure.
    QCOMPARE(GetTradePluginDir("u1"), dir);
    QCOMPARE(GetTradeIniPath("u1"), dir + "trade.ini");
    QCOMPARE(GetSenderInfoIniPath("u1"), dir + "senderInfo.ini");
    QCOMPARE(GetSortingCenterIniPath("u1"), dir + "SortingCenterInfo.ini");
}

void tst_TradePaths::emptyTitleGivesTheUserFolder()
{
    // With no plug-in title the path stops at the user's folder, without a closing separator, and
    // nothing is created.
    QCOMPARE(GetUserPluginDir("u1", QString()), Users() + "u1");
    QVERIFY(!QFileInfo::exists(Users()));
}

void tst_TradePaths::pathHelperCreatesNothing()
{
    QCOMPARE(GetTradePluginPath("u2"), Users() + "u2" + Sep() + "plugin" + Sep() + "订单管理" + Sep());
    QVERIFY(!QFileInfo::exists(Users()));
}

void tst_TradePaths::uidThatIsNoFolderNameGivesNothing_data()
{
    QTest::addColumn<QString>("uid");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << "..";
    QTest::newRow("up and over") << "../x";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
}

void tst_TradePaths::uidThatIsNoFolderNameGivesNothing()
{
    QFETCH(QString, uid);
    QCOMPARE(GetTradePluginDir(uid), QString());
    QCOMPARE(GetTradePluginPath(uid), QString());
    QCOMPARE(GetTradeIniPath(uid), QString());
    QCOMPARE(GetSenderInfoIniPath(uid), QString());
    QCOMPARE(GetSortingCenterIniPath(uid), QString());
    QCOMPARE(GetUserTemplatesDir(uid), QString());
    QCOMPARE(GetUserInvoiceTemplatesDir(uid), QString());
    // A uid of "../x" below the users' folder would resolve to x right here, and any valid
    // creation would leave a users folder, so an empty listing rules out both.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A file where the users' folder should be: nothing can be made below it.
void tst_TradePaths::folderThatCannotBeMadeGivesNothing()
{
    QFile blocker(m_dir->filePath("users"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failure travels outward: the ini helpers return an empty path as well, not a bare file
    // name that would land in the working directory.
    QCOMPARE(GetTradePluginDir("u1"), QString());
    QCOMPARE(GetTradeIniPath("u1"), QString());
    QCOMPARE(GetSenderInfoIniPath("u1"), QString());
}

void tst_TradePaths::templateFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString app = QDir::tempPath() + "/app/";
    const QString installed = "plugin" + Sep() + "订单管理";
    const QString user = "users" + Sep() + "u1" + Sep() + installed + Sep();
    // QtTest runs a data function before init, so the fixture's folder is not set yet. The paths
    // are computed while the rows are added, which is why the override is set here and taken back
    // at the end.
    OverrideAppDirPath(QDir::tempPath() + "/app");
    QTest::newRow("installed plug-in") << GetSystemPluginDir("商品管理") << "plugin" + Sep() + "商品管理";
    QTest::newRow("installed order plug-in") << GetSystemTradePluginDir() << installed + Sep();
    QTest::newRow("installed waybill") << GetSystemTemplatesDir() << installed + Sep() + "Templates" + Sep();
    // The installed slip templates are in Invoice, while the user's own are in InvoiceTemplates;
    // the two names are not interchangeable.
    QTest::newRow("installed slip") << GetSystemInvoiceTemplatesDir() << installed + Sep() + "Invoice" + Sep();
    OverrideAppDirPath(QString());
}

// Each helper's path below the application folder.
void tst_TradePaths::templateFolders()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // The override set in init plays no part here, as the paths were already fixed in the data
    // function.
    QCOMPARE(path, QDir::tempPath() + "/app" + Sep() + expected);
}

void tst_TradePaths::slipFolderIsMadeOneLevelDeep()
{
    const QString plugin = Users() + "u1" + Sep() + "plugin" + Sep() + "订单管理" + Sep();
    QCOMPARE(GetUserTemplatesDir("u1"), plugin + "Templates" + Sep());
    // The waybill helper only names its folder, whereas the slip helper below also makes its own.
    QVERIFY(!QFileInfo::exists(plugin + "Templates"));
    QCOMPARE(GetUserInvoiceTemplatesDir("u1"), plugin + "InvoiceTemplates" + Sep());
    QVERIFY(QFileInfo(plugin + "InvoiceTemplates").isDir());
    QCOMPARE(GetUserInvoiceTemplatesDir("u1"), plugin + "InvoiceTemplates" + Sep());
}

void tst_TradePaths::slipFolderThatCannotBeMadeIsLogged_data()
{
    QTest::addColumn<bool>("fileInTheWay");
    QTest::newRow("read-only plug-in folder") << false;
    QTest::newRow("file in the way") << true;
}

void tst_TradePaths::slipFolderThatCannotBeMadeIsLogged()
{
    QFETCH(bool, fileInTheWay);
    // The superuser may write to a folder whatever its mode, so the folder would be made and this
    // row could not fail as intended.
    if (!fileInTheWay && ::geteuid() == 0)
        QSKIP("file modes do not stop the superuser");
    const QString plugin = GetTradePluginDir("u1");
    QVERIFY(!plugin.isEmpty());
    if (fileInTheWay) {
        QFile blocker(plugin + "InvoiceTemplates");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        // Read and execute keep the folder listable and reachable; without write no new entry can
        // be made in it.
        QVERIFY(QFile::setPermissions(plugin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // The capture has to exist before the call whose message it should catch.
    Zentrova::test::LogCapture log;
    QCOMPARE(GetUserInvoiceTemplatesDir("u1"), QString());
    QVERIFY(log.Has("ERROR", "trade", "创建模板目录失败！"));
    // Write access is given back so that the temporary folder can be deleted with its contents.
    QVERIFY(QFile::setPermissions(plugin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QTEST_GUILESS_MAIN(tst_TradePaths)
#include "tst_TradePaths.moc"
