/*
 * Loads the built order plug-in by path and checks its interface id, its version, the database it
 * makes for a user and the life of its root object. initTestCase points the database root and the
 * application folder at one temporary directory and loads the module once; the tests then share
 * the plug-in pointer. A database test calls UseUser, then SetUserInfo, then CreateWidget, and
 * afterwards reads the files below the temporary root with Scalar and QSettings. Each of them has
 * a user id of its own, so neither sees the other's orders.
 */
#include "common/core/plugin/Plugin.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PathUtils.h"
#include "database/DatabaseManage.h"
#include "settings/CUserConfig.h"
#include "shell/plugin/PluginManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/UserConfigFixture.h"

#include <QDirIterator>
#include <QLibrary>
#include <QSettings>
#include <QPluginLoader>
#include <QSqlQuery>
#include <QTableView>
#include <QWidget>
#include <QVersionNumber>
#include <QtTest>

using Zentrova::core::plugin::Plugin;
using Zentrova::database::DatabaseManage;
using Zentrova::test::LogCapture;

namespace {

// The module wherever below the application folder the build puts plug-ins.
QString BuiltModule()
{
    // The first match is taken, and without one the path is empty, which initTestCase reports
    // before it tries to load anything.
    QDirIterator it(Zentrova::test::AppDir(), {QStringLiteral("Trade.so")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

// The order plug-in as the shell meets it: the built module, loaded by path.
class tst_TradePluginLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersTheInterfaceId();
    void statesTheProgramsVersion();
    void createWidgetMakesTheOrderDatabase();
    void anotherShopsFileIsEmptiedAndAnUnreadableOneKept();
    // Stays last, since Qt Test runs the slots in this order and this one deletes the object that
    // m_plugin points to.
    void instanceIsOneObjectUntilDeleted();

private:
    bool UseUser(const QString &uid);
    QString OrderDb(const QString &uid) const;
    QVariant Scalar(const QString &uid, const QString &sql) const;
    QString TradeIni(const QString &uid) const;

    // Holds the databases and user folders the tests look into; the directory is removed together
    // with the test object.
    QTemporaryDir m_root;
    QScopedPointer<QPluginLoader> m_loader;
    // Borrowed from the loader's root object and never deleted through this pointer; null before
    // loading and after the last test.
    Plugin *m_plugin = nullptr;
};

void tst_TradePluginLoader::initTestCase()
{
    QVERIFY(m_root.isValid());
    DatabaseManage::Instance()->SetRootDir(m_root.path());
    // The search strip reads its provinces from the application's config folder.
    Zentrova::network::config::OverrideAppDirPath(m_root.path());
    // QFile::copy creates no folders, so the target folder has to exist first.
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("config"))));
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/config/addressList.ini"),
                        m_root.filePath(QStringLiteral("config/addressList.ini"))));
    // An installation brings the default slip template, which the slip template page shows.
    const QString slips = QStringLiteral("/plugin/订单管理/Invoice");
    QVERIFY(QDir().mkpath(m_root.path() + slips));
    QVERIFY(Zentrova::utils::CopyDirectory(Zentrova::test::AppDir() + slips, m_root.path() + slips, true));
    // UseUser and cleanupTestCase use the current user without a null check, so its presence is
    // settled here.
    QVERIFY(Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser());
    const QString module = BuiltModule();
    QVERIFY(!module.isEmpty());
    m_loader.reset(new QPluginLoader(module));
    QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
    m_plugin = qobject_cast<Plugin *>(m_loader->instance());
    QVERIFY(m_plugin);
}

// The application path and the current user outlive this object, so both are set back to empty
// text.
void tst_TradePluginLoader::cleanupTestCase()
{
    Zentrova::network::config::OverrideAppDirPath(QString());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
}

// With a user configuration, where the order list keeps its column layout.
bool tst_TradePluginLoader::UseUser(const QString &uid)
{
    // The result has to be checked by the caller: on false the user id is still the previous one,
    // and a widget would open that user's data.
    if (!Zentrova::test::InitUserConfig(uid))
        return false;
    // The download would reach for the marketplace.
    zentrova::settings::CUserConfig::Instance().SetAutoDownloadOrder(false);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(uid);
    // the installed waybill templates as the user's, which the template page opens
    return Zentrova::utils::CopyDirectory(Zentrova::test::AppDir() + QStringLiteral("/plugin/订单管理/Templates"),
                                          Zentrova::network::config::GetUserTemplatesDir(uid), true);
}

// Built by hand from the root given to DatabaseManage, so the tests also pin where the file lies:
// user u1 has users/u1/plugin/订单管理/Trade.db.
QString tst_TradePluginLoader::OrderDb(const QString &uid) const
{
    return m_root.filePath(QStringLiteral("users/%1/plugin/订单管理/Trade.db").arg(uid));
}

QString tst_TradePluginLoader::TradeIni(const QString &uid) const
{
    return m_root.filePath(QStringLiteral("users/%1/plugin/订单管理/trade.ini").arg(uid));
}

QVariant tst_TradePluginLoader::Scalar(const QString &uid, const QString &sql) const
{
    // Stays invalid when the file does not open, the query fails or there is no row; it then reads
    // as empty text or 0.
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(OrderDb(uid));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return value;
}

void tst_TradePluginLoader::answersTheInterfaceId()
{
    QCOMPARE(m_loader->metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("Zentrova.plugin.interface/1.0"));
    QObject *root = m_loader->instance();
    // The interface may sit at another address than the QObject it belongs to, so the cast is
    // compared with m_plugin and not with root.
    QCOMPARE(root->qt_metacast("Zentrova.plugin.interface/1.0"), static_cast<void *>(m_plugin));
}

// What the shell reads from the module without loading it: the program's own
// version, as the four numbers of a version resource.
void tst_TradePluginLoader::statesTheProgramsVersion()
{
    const QString version = Zentrova::Plugin::PluginManager::GetFileVersion(BuiltModule());
    QCOMPARE(version.split(QLatin1Char('.')).size(), 4);
    QCOMPARE(QVersionNumber::fromString(version).normalized(),
             QVersionNumber::fromString(Zentrova::utils::HubnestHelp::Instance()->GetZentrovaVersion()).normalized());
}

void tst_TradePluginLoader::createWidgetMakesTheOrderDatabase()
{
    QVERIFY(UseUser(QStringLiteral("u1")));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    // Differs from the current user on purpose: the database must go to u1, and no folder may
    // appear for this id.
    info.uid = "someone-else";
    info.vender_id = 5001;
    m_plugin->SetUserInfo(info);
    // Has to exist before the widget is created, or errors logged while the database is made would
    // be missed.
    LogCapture log;
    QScopedPointer<QWidget> widget(m_plugin->CreateWidget());
    QVERIFY(widget);
    // The slot is looked up by its signature text, and a renamed slot or changed parameter gives
    // -1.
    QVERIFY(widget->metaObject()->indexOfSlot("OnGetNotifyMessage(QVariant)") >= 0);
    QVERIFY(QFileInfo(OrderDb("u1")).size() > 0);
    QCOMPARE(Scalar("u1", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
    QCOMPARE(Scalar("u1", "SELECT value FROM user_data").toString(), QString("5001"));
    QVERIFY(!QDir(m_root.filePath("users/someone-else")).exists());
    QVERIFY2(!log.Text().contains("ERROR"), log.Text().constData());
    auto *table = widget->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 0);
    // Opening the view alone writes no settings file.
    QVERIFY(!QFileInfo::exists(TradeIni("u1")));
}

// Another shop's orders go; orders of a file whose shop cannot be read stay.
void tst_TradePluginLoader::anotherShopsFileIsEmptiedAndAnUnreadableOneKept()
{
    QVERIFY(UseUser(QStringLiteral("u2")));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    info.vender_id = 5001;
    m_plugin->SetUserInfo(info);
    // Makes the database with 5001 as its shop; the widget is deleted at once, before the test
    // writes an order through a connection of its own.
    delete m_plugin->CreateWidget();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(OrderDb("u2"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("INSERT INTO order_data (order_id,order_state,order_start_time) VALUES (7,0,'2014-05-01T10:20:30')"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));

    QScopedPointer<QWidget> same(m_plugin->CreateWidget());
    // The list may fill after CreateWidget has returned, so the row is waited for.
    QTRY_COMPARE(same->findChild<QTableView *>(QStringLiteral("m_tableView"))->model()->rowCount(), 1);
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 1);

    // With -1 the shop cannot be confirmed: the plug-in logs that and leaves the stored order
    // alone.
    info.vender_id = -1;
    m_plugin->SetUserInfo(info);
    LogCapture log;
    delete m_plugin->CreateWidget();
    QVERIFY(log.Text().contains("无法确认订单数据库所属的店铺"));
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 1);

    {
        QSettings ini(TradeIni("u2"), QSettings::IniFormat);
        ini.setValue("order/downloadTime", "2026-12-01 10:00:00");
        ini.setValue("order/allDownloadTime", "2026-12-01 11:00:00");
    }
    // The file belongs to 5001, so opening it as 6002 empties the orders and records the new shop.
    info.vender_id = 6002;
    m_plugin->SetUserInfo(info);
    LogCapture rebuilt;
    QScopedPointer<QWidget> other(m_plugin->CreateWidget());
    QVERIFY(other);
    QVERIFY(rebuilt.Text().contains("检查订单数据库失败！"));
    QVERIFY(!rebuilt.Text().contains("删除数据库失败"));
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 0);
    QSettings ini(TradeIni("u2"), QSettings::IniFormat);
    // The default tells a blank value from a missing key: both times are kept as empty entries,
    // not removed.
    QCOMPARE(ini.value("order/downloadTime", "unset").toString(), QString());
    QCOMPARE(ini.value("order/allDownloadTime", "unset").toString(), QString());
    QCOMPARE(Scalar("u2", "SELECT value FROM user_data").toString(), QString("6002"));
    QCOMPARE(Scalar("u2", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
}

// The loader's entry point keeps one root object, and makes a new one once
// that was deleted.
void tst_TradePluginLoader::instanceIsOneObjectUntilDeleted()
{
    using Instance = QObject *(*)();
    // The temporary QLibrary does not unload the module when it goes, so the resolved function
    // stays callable.
    auto instance = reinterpret_cast<Instance>(QLibrary(BuiltModule()).resolve("qt_plugin_instance"));
    QVERIFY(instance);
    QObject *first = instance();
    QCOMPARE(instance(), first);
    QCOMPARE(static_cast<void *>(first->qt_metacast("Zentrova.plugin.interface/1.0")), static_cast<void *>(m_plugin));
    QPointer<QObject> gone(first);
    delete first;
    // The deleted root object was also the plug-in, so the shared pointer would dangle from here
    // on.
    m_plugin = nullptr;
    QVERIFY(gone.isNull());
    // The new object may get the old address, so it is not compared with first; it only has to be
    // a plug-in and stay the same on the next call.
    QObject *second = instance();
    QVERIFY(second);
    QVERIFY(qobject_cast<Plugin *>(second));
    QCOMPARE(instance(), second);
}

QTEST_MAIN(tst_TradePluginLoader)
#include "tst_TradePluginLoader.moc"
