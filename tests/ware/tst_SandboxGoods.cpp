#include "common/core/plugin/Plugin.h"
#include "common/utils/IniSetting.h"
#include "support/GoodsFixture.h"
#include "support/TestPaths.h"

#include <QPluginLoader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::GoodsFixture;

// The sandbox as make demo starts it: the goods plug-in installed where the
// shell loads "商品管理" from, and the demo merchant's goods written once.
class tst_SandboxGoods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void installsTheBuiltGoodsModule();
    void seedsTheMerchantsGoodsOfEveryClass();
    void keepsTheGoodsOfAnEarlierRun();
    void servesTheProductPageOfAStoredSku();

private:
    // Starts the sandbox on the folder and returns its description once ready.
    QByteArray StartSandbox();
    QVariant Scalar(const QString &sql) const;
    bool Exec(const QString &sql) const;
    QString GoodsDb() const;

    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
};

void tst_SandboxGoods::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(m_appDir));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), m_appDir}),
             0);
}

void tst_SandboxGoods::cleanup()
{
    m_sandbox.kill();
    m_sandbox.waitForFinished(5000);
}

QByteArray tst_SandboxGoods::StartSandbox()
{
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray output;
    (void)QTest::qWaitFor(
        [&] {
            output += m_sandbox.readAllStandardOutput();
            return output.contains("\nready\n") || m_sandbox.state() == QProcess::NotRunning;
        },
        20000);
    return output;
}

QString tst_SandboxGoods::GoodsDb() const
{
    return m_appDir + QStringLiteral("/users/zentrova_demo/plugin/商品管理/Ware.db");
}

QVariant tst_SandboxGoods::Scalar(const QString &sql) const
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(GoodsDb());
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return value;
}

bool tst_SandboxGoods::Exec(const QString &sql) const
{
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        db.setDatabaseName(GoodsDb());
        done = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
    return done;
}

void tst_SandboxGoods::installsTheBuiltGoodsModule()
{
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\ngoods plug-in: 商品管理 (installed)\n"), output.constData());
    const QString installed = m_appDir + QStringLiteral("/plugin/商品管理/Ware.so");
    QFile built(Zentrova::test::AppDir() + QStringLiteral("/plugin/Ware/Ware.so"));
    QFile copy(installed);
    QVERIFY(built.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QVERIFY(built.readAll() == copy.readAll());
    QVERIFY(copy.permissions() & QFileDevice::ExeOwner);
    QPluginLoader loader(installed);
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(ZENTROVA_PLUGIN_IID));
}

void tst_SandboxGoods::seedsTheMerchantsGoodsOfEveryClass()
{
    QVERIFY(QFile::exists(GoodsDb()));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data")).toInt(), 2000);
    QCOMPARE(Scalar(QStringLiteral("select count(distinct ware_status) from ware_data")).toInt(),
             GoodsFixture::Statuses().size());
    QVERIFY(Scalar(QStringLiteral("select count(*) from ware_sku")).toInt() > 1000);
    QVERIFY(Scalar(QStringLiteral("select count(*) from ware_data where shop_categorys<>''")).toInt() > 1000);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data where length(desc)>0")).toInt(), 2000);
}

// What the merchant changed in the demo stays for the next run.
void tst_SandboxGoods::keepsTheGoodsOfAnEarlierRun()
{
    QVERIFY(Exec(QStringLiteral("delete from ware_data where ware_status=2015")));
    const int kept = Scalar(QStringLiteral("select count(*) from ware_data")).toInt();
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\nlocal goods: kept from an earlier run\n"), output.constData());
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data")).toInt(), kept);
}

// The goods window opens network.ini's wareitemurl with a SKU id of the
// demo's goods; the sandbox answers it with a page.
void tst_SandboxGoods::servesTheProductPageOfAStoredSku()
{
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\nready\n"), output.constData());
    const QString address = Zentrova::utils::IniSetting(m_appDir + QStringLiteral("/config/network.ini"))
                                .GetValue(QStringLiteral("zeltrourl"), QStringLiteral("wareitemurl"))
                                .toString();
    QVERIFY2(address.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(address));
    const qint64 skuId =
        Scalar(QStringLiteral("select sku_id from ware_sku where ware_id>0 and sku_id>0 limit 1")).toLongLong();
    QVERIFY(skuId > 0);
    QNetworkAccessManager network;
    QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address.arg(skuId)))));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(reply->readAll().contains(QByteArray::number(skuId)));
}

QTEST_GUILESS_MAIN(tst_SandboxGoods)
#include "tst_SandboxGoods.moc"
