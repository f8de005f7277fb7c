#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"

#include <QtTest>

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

private:
    QString Sep() const { return QDir::separator(); }
    QString Users() const { return m_dir->path() + Sep() + "users" + Sep(); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_TradePaths::init()
{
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
    QCOMPARE(GetTradePluginDir("u1"), dir);
    QCOMPARE(GetTradeIniPath("u1"), dir + "trade.ini");
    QCOMPARE(GetSenderInfoIniPath("u1"), dir + "senderInfo.ini");
    QCOMPARE(GetSortingCenterIniPath("u1"), dir + "SortingCenterInfo.ini");
}

void tst_TradePaths::emptyTitleGivesTheUserFolder()
{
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
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A file where the users' folder should be: nothing can be made below it.
void tst_TradePaths::folderThatCannotBeMadeGivesNothing()
{
    QFile blocker(m_dir->filePath("users"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(GetTradePluginDir("u1"), QString());
    QCOMPARE(GetTradeIniPath("u1"), QString());
    QCOMPARE(GetSenderInfoIniPath("u1"), QString());
}

QTEST_GUILESS_MAIN(tst_TradePaths)
#include "tst_TradePaths.moc"
