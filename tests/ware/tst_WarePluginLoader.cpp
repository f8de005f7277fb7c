#include "common/core/plugin/Plugin.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "shell/plugin/PluginManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QLibrary>
#include <QPointer>
#include <QPluginLoader>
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
    QDirIterator it(Zentrova::test::AppDir(), {QStringLiteral("Ware.so")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

// The goods plug-in as the shell meets it: the built module, loaded by path.
class tst_WarePluginLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersTheInterfaceId();
    void statesTheProgramsVersion();
    void createWidgetMakesBothDatabases();
    void unwritableFolderIsLoggedAndTheWidgetStillComes();
    // Last: it deletes the root object the other cases use.
    void rootObjectIsOneUntilItIsDeleted();

private:
    void UseUser(const QString &uid);
    QString GoodsDir(const QString &uid) const;

    QTemporaryDir m_root;
    QScopedPointer<QPluginLoader> m_loader;
    Plugin *m_plugin = nullptr;
};

void tst_WarePluginLoader::initTestCase()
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

void tst_WarePluginLoader::cleanupTestCase()
{
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
}

void tst_WarePluginLoader::UseUser(const QString &uid)
{
    DatabaseManage::Instance()->Initialization(uid);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(uid);
}

QString tst_WarePluginLoader::GoodsDir(const QString &uid) const
{
    return m_root.filePath(QStringLiteral("users/%1/plugin/商品管理/").arg(uid));
}

void tst_WarePluginLoader::answersTheInterfaceId()
{
    QCOMPARE(m_loader->metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("Zentrova.plugin.interface/1.0"));
    QObject *root = m_loader->instance();
    QCOMPARE(root->qt_metacast("Zentrova.plugin.interface/1.0"), static_cast<void *>(m_plugin));
    QCOMPARE(m_loader->instance(), root);
}

// What the shell reads from the module without loading it: the program's own
// version, as the four numbers of a version resource.
void tst_WarePluginLoader::statesTheProgramsVersion()
{
    const QString version = Zentrova::Plugin::PluginManager::GetFileVersion(BuiltModule());
    QCOMPARE(version.split(QLatin1Char('.')).size(), 4);
    QCOMPARE(QVersionNumber::fromString(version).normalized(),
             QVersionNumber::fromString(Zentrova::utils::HubnestHelp::Instance()->GetZentrovaVersion()).normalized());
}

void tst_WarePluginLoader::createWidgetMakesBothDatabases()
{
    UseUser(QStringLiteral("u1"));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.uid = "someone-else";
    info.app_key = "key";
    m_plugin->SetUserInfo(info);
    LogCapture log;
    QScopedPointer<QWidget> widget(m_plugin->CreateWidget());
    QVERIFY(widget);
    QVERIFY(widget->metaObject()->indexOfSlot("OnGetNotifyMessage(QVariant)") >= 0);
    QVERIFY(QFileInfo(GoodsDir("u1") + "Ware.db").size() > 0);
    QVERIFY(QFileInfo(GoodsDir("u1") + "Category.db").size() > 0);
    // Neither database check failed; the window itself may log about settings
    // that this bare test gives it none of.
    QVERIFY2(!log.Text().contains("检查商品"), log.Text().constData());
}

// A file where the user's folder belongs: neither database can be made.
void tst_WarePluginLoader::unwritableFolderIsLoggedAndTheWidgetStillComes()
{
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("users")));
    QFile blocker(m_root.filePath(QStringLiteral("users/u2")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UseUser(QStringLiteral("u2"));
    LogCapture log;
    QScopedPointer<QWidget> widget(m_plugin->CreateWidget());
    QVERIFY(widget);
    const QString text = QString::fromUtf8(log.Text());
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("^ERROR trade .*检查商品数据库失败！$"),
                                           QRegularExpression::MultilineOption)),
             1);
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("^ERROR trade .*检查商品类目数据库失败！$"),
                                           QRegularExpression::MultilineOption)),
             1);
}

// The entry function the shell resolves: one object while it lives, a new
// one once it was deleted.
void tst_WarePluginLoader::rootObjectIsOneUntilItIsDeleted()
{
    QLibrary library(BuiltModule());
    using InstanceFunction = QObject *(*)();
    const auto instance = reinterpret_cast<InstanceFunction>(library.resolve("qt_plugin_instance"));
    QVERIFY(instance);
    QPointer<QObject> first = instance();
    QVERIFY(first);
    QCOMPARE(instance(), first.data());
    first->setProperty("first", true);
    delete first.data();
    QVERIFY(first.isNull());
    QObject *second = instance();
    QVERIFY(second);
    QVERIFY(!second->property("first").isValid());
    QVERIFY(qobject_cast<Plugin *>(second));
    QCOMPARE(m_loader->instance(), second);
    m_plugin = qobject_cast<Plugin *>(second);
}

QTEST_MAIN(tst_WarePluginLoader)
#include "tst_WarePluginLoader.moc"
