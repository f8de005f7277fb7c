#include "common/core/plugin/Plugin.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/UserConfigFixture.h"

#include <QDirIterator>
#include <QPluginLoader>
#include <QSqlQuery>
#include <QTableView>
#include <QWidget>
#include <QtTest>

using Zentrova::core::plugin::Plugin;
using Zentrova::database::DatabaseManage;
using Zentrova::test::LogCapture;

namespace {

// The module wherever below the application folder the build puts plug-ins.
QString BuiltModule()
{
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
    void createWidgetMakesTheOrderDatabase();
    void anotherShopsFileIsEmptiedAndAnUnreadableOneKept();

private:
    bool UseUser(const QString &uid);
    QString OrderDb(const QString &uid) const;
    QVariant Scalar(const QString &uid, const QString &sql) const;

    QTemporaryDir m_root;
    QScopedPointer<QPluginLoader> m_loader;
    Plugin *m_plugin = nullptr;
};

void tst_TradePluginLoader::initTestCase()
{
    QVERIFY(m_root.isValid());
    DatabaseManage::Instance()->SetRootDir(m_root.path());
    QVERIFY(Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser());
    const QString module = BuiltModule();
    QVERIFY(!module.isEmpty());
    m_loader.reset(new QPluginLoader(module));
    QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
    m_plugin = qobject_cast<Plugin *>(m_loader->instance());
    QVERIFY(m_plugin);
}

void tst_TradePluginLoader::cleanupTestCase()
{
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
}

// With a user configuration, where the order list keeps its column layout.
bool tst_TradePluginLoader::UseUser(const QString &uid)
{
    if (!Zentrova::test::InitUserConfig(uid))
        return false;
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(uid);
    return true;
}

QString tst_TradePluginLoader::OrderDb(const QString &uid) const
{
    return m_root.filePath(QStringLiteral("users/%1/plugin/订单管理/Trade.db").arg(uid));
}

QVariant tst_TradePluginLoader::Scalar(const QString &uid, const QString &sql) const
{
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
    QCOMPARE(root->qt_metacast("Zentrova.plugin.interface/1.0"), static_cast<void *>(m_plugin));
}

void tst_TradePluginLoader::createWidgetMakesTheOrderDatabase()
{
    QVERIFY(UseUser(QStringLiteral("u1")));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.uid = "someone-else";
    info.vender_id = 5001;
    m_plugin->SetUserInfo(info);
    LogCapture log;
    QScopedPointer<QWidget> widget(m_plugin->CreateWidget());
    QVERIFY(widget);
    QVERIFY(widget->metaObject()->indexOfSlot("OnGetNotifyMessage(QVariant)") >= 0);
    QVERIFY(QFileInfo(OrderDb("u1")).size() > 0);
    QCOMPARE(Scalar("u1", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
    QCOMPARE(Scalar("u1", "SELECT value FROM user_data").toString(), QString("5001"));
    QVERIFY(!QDir(m_root.filePath("users/someone-else")).exists());
    QVERIFY2(!log.Text().contains("ERROR"), log.Text().constData());
    auto *table = widget->findChild<QTableView *>(QStringLiteral("orderTable"));
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 0);
}

// Another shop's orders go; orders of a file whose shop cannot be read stay.
void tst_TradePluginLoader::anotherShopsFileIsEmptiedAndAnUnreadableOneKept()
{
    QVERIFY(UseUser(QStringLiteral("u2")));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.vender_id = 5001;
    m_plugin->SetUserInfo(info);
    delete m_plugin->CreateWidget();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(OrderDb("u2"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("INSERT INTO order_data (order_id,order_start_time) VALUES (7,'2014-05-01T10:20:30')"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));

    QScopedPointer<QWidget> same(m_plugin->CreateWidget());
    QTRY_COMPARE(same->findChild<QTableView *>(QStringLiteral("orderTable"))->model()->rowCount(), 1);
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 1);

    info.vender_id = -1;
    m_plugin->SetUserInfo(info);
    LogCapture log;
    delete m_plugin->CreateWidget();
    QVERIFY(log.Text().contains("无法确认订单数据库所属的店铺"));
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 1);

    info.vender_id = 6002;
    m_plugin->SetUserInfo(info);
    delete m_plugin->CreateWidget();
    QCOMPARE(Scalar("u2", "SELECT COUNT(*) FROM order_data").toInt(), 0);
    QCOMPARE(Scalar("u2", "SELECT value FROM user_data").toString(), QString("6002"));
    QCOMPARE(Scalar("u2", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
}

QTEST_MAIN(tst_TradePluginLoader)
#include "tst_TradePluginLoader.moc"
