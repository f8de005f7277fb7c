/*
 * Starts the demo sandbox on a temporary copy of the program's config folder, then checks what it
 * prints, the files it installs and the SQLite database it fills. The tests up to the merchant
 * types share one application folder and depend on their order: the first start writes the orders,
 * and the later ones find them there. cleanup stops the sandbox after each test but leaves that
 * folder alone. The merchant type rows need newly written orders, so each uses a folder and a
 * sandbox of its own.
 */
#include "TradePlugin/core/AwbCreateFactory.h"
#include "common/utils/IniSetting.h"
#include "support/DemoSandbox.h"
#include "support/FakeLogisticsService.h"
#include "support/OrdersFixture.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The sandbox as make demo starts it: the order plug-in installed where the
// shell loads "订单管理" from, and the demo merchant's orders written once.
class tst_SandboxTrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void installsTheModuleAndWritesTheOrders();
    void keepsTheOrdersOfAnEarlierRun();
    void seedsTheOutStorageCases();
    void outStorageCasesCarryTheMarketplacesLines();
    void companiesCarryTheIdsTheProgramTreatsApart();
    void ordersFollowTheMerchantType_data();
    void ordersFollowTheMerchantType();

private:
    QByteArray StartSandbox();
    QVariant Scalar(const QString &sql) const;

    // Declared before m_sandbox, so the folder is removed only after the sandbox object is gone.
    QTemporaryDir m_root;
    QString m_appDir;
    Zentrova::test::DemoSandbox m_sandbox;
};

void tst_SandboxTrade::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    // The folder has to exist before the copy: cp then puts config inside it, whereas without it
    // the copy itself would be named app. Only config is copied, so the plug-in found later was
    // put there by the sandbox.
    QVERIFY(QDir().mkpath(m_appDir));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), m_appDir}),
             0);
}

void tst_SandboxTrade::cleanup()
{
    m_sandbox.Stop();
}

QByteArray tst_SandboxTrade::StartSandbox()
{
    return m_sandbox.Start(m_appDir);
}

QVariant tst_SandboxTrade::Scalar(const QString &sql) const
{
    return Zentrova::test::DemoSandbox::OrderDbValue(m_appDir, sql);
}

void tst_SandboxTrade::installsTheModuleAndWritesTheOrders()
{
    const QByteArray output = StartSandbox();
    // The line breaks on both sides make this match a whole line of the output and not a part of a
    // longer one.
    QVERIFY2(output.contains("\norder plug-in: 订单管理 (installed)\n"), output.constData());
    QVERIFY2(output.contains("\nlocal orders: 505 written\n"), output.constData());
    const QString userDir = m_appDir + "/users/zentrova_demo/plugin/订单管理/";
    QVERIFY2(output.contains(("\nprinted pages: PDF文件, files in " + userDir + "PDF/\n").toUtf8()), output.constData());
    // The printer named in the output also has to be in the settings file, in the groups of all
    // three kinds of print.
    Zentrova::utils::IniSetting ini(userDir + "trade.ini");
    for (const char *group : {"invoice", "express", "Picking"})
        QCOMPARE(ini.GetText(group, "printer"), QString("PDF文件"));
    QFile built(Zentrova::test::AppDir() + QStringLiteral("/plugin/Trade/Trade.so"));
    QFile copy(m_appDir + QStringLiteral("/plugin/订单管理/Trade.so"));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The installed module has to equal the built one byte for byte. QVERIFY reports only that
    // they differ, without printing binary data.
    QVERIFY(built.readAll() == copy.readAll());
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data").toInt(), 505);
    QCOMPARE(Scalar("SELECT COUNT(DISTINCT order_state) FROM order_data").toInt(), 15);
    QCOMPARE(Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
    QVERIFY2(output.contains("\nwaybill template: 演示快递 (installed), numbers from DEMO000100\n"), output.constData());
    const QString company = QStringLiteral("SELECT logistics_name FROM company_custom WHERE logistics_id=%1");
    QCOMPARE(Scalar(company.arg(Zentrova::test::FakeLogisticsService::DemoId)).toString(), QStringLiteral("演示快递"));
    QFile script(m_appDir + QStringLiteral("/plugin/订单管理/Templates/演示快递/AwbEngine"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // The installed script must not be readable as it stands, hence the check that the word
    // function doesn't occur in it.
    const QByteArray scrambled = script.readAll();
    QVERIFY(!scrambled.contains("function"));
    // Scramble also turns scrambled text back into plain text, so the same function serves here
    // for reading.
    const QByteArray plain = Zentrova::trade::AwbCreateFactory::Scramble(scrambled);
    QVERIFY2(plain.startsWith("function CreateAwb(n)"), plain.constData());
    const QString templates = m_appDir + QStringLiteral("/plugin/订单管理/Templates/");
    Zentrova::utils::IniSetting express(templates + QStringLiteral("岚港快递/template.ini"));
    QCOMPARE(express.GetText("Info", "LogisticsId"), QString("2087"));
    for (const QString name : {QStringLiteral("演示快递"), QStringLiteral("岚港快递")})
        QVERIFY2(QFileInfo(templates + name + "/template.jpg").size() > 0, qPrintable(name));
    // The slips' logo and the default slip template, as the build lays them out.
    for (const QString file : {QStringLiteral("images/logo.png"), QStringLiteral("Invoice/三联单自定义模板/template.ini")})
        QVERIFY2(QFileInfo(m_appDir + QStringLiteral("/plugin/订单管理/") + file).size() > 0, qPrintable(file));
}

void tst_SandboxTrade::keepsTheOrdersOfAnEarlierRun()
{
    {
        // A named connection of its own. The braces matter: removeDatabase below expects that no
        // QSqlDatabase or query still uses the connection, and both are gone when the block ends.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        db.setDatabaseName(m_appDir + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Trade.db"));
        QVERIFY(db.open());
        // The missing order serves as a mark. The first test left 505 orders; had the second start
        // written them anew, there would be 505 again instead of 504.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM order_data WHERE order_id=%1")
                                       .arg(Zentrova::test::OrdersFixture::OrderId(0))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\nlocal orders: kept from an earlier run\n"), output.constData());
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_data").toInt(), 504);
}

// Waiting orders for the out-storage dialog: three of one receiver, one
// paid on delivery, one with a number of its own.
void tst_SandboxTrade::seedsTheOutStorageCases()
{
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\norders to ship (出库): 80900001 to 80900003 of one receiver"), output.constData());
    // Counts different receivers, not orders: 1 means that the matching orders share name, mobile
    // number and address. A missing waybill number is treated like an empty one, and pay_type 1,
    // cash on delivery, is left out.
    QCOMPARE(Scalar("SELECT COUNT(DISTINCT fullname || mobile || full_address) FROM order_data "
                    "WHERE order_id BETWEEN 80900001 AND 80900003 AND order_state=0 AND IFNULL(awb_no,'')='' AND pay_type<>1")
                 .toInt(),
             1);
    // Joining with || gives NULL if either part is NULL, so this one comparison also shows that
    // both are set.
    QCOMPARE(Scalar("SELECT awb_no || '/' || logisticsid FROM order_data WHERE order_id=80900005").toString(),
             QStringLiteral("DEMO000900/1001"));
}

// Their amounts are the marketplace's, and so are the lines they add up from.
void tst_SandboxTrade::outStorageCasesCarryTheMarketplacesLines()
{
    // Started for the database alone; the output isn't needed.
    StartSandbox();
    // The inner sum leaves out lines without a name or attributes, so an order with such a line
    // that costs something would miss its seller price and not be counted. A result of 5 means
    // that all five orders add up.
    const QString lineSums = QStringLiteral(
        "SELECT COUNT(*) FROM order_data d WHERE d.order_id BETWEEN 80900001 AND 80900005 AND d.order_seller_price = "
        "(SELECT SUM(i.qx_price * i.item_total) FROM order_item i WHERE i.order_id = d.order_id AND i.sku_name <> '' "
        "AND i.attributes <> '')");
    QCOMPARE(Scalar(lineSums).toInt(), 5);
    QCOMPARE(Scalar("SELECT COUNT(*) FROM order_item WHERE order_id BETWEEN 80900001 AND 80900005").toInt(), 15);
    // The marketplace's first line of 80900002: SKU 3000004, 2 pieces at 79.00.
    QCOMPARE(Scalar("SELECT sku_id || ' ' || item_total || ' ' || qx_price FROM order_item WHERE order_id=80900002 "
                    "ORDER BY sku_id LIMIT 1")
                 .toString(),
             QStringLiteral("3000004 2 7900"));
    // Nothing but freight and the seller price may be in the total, so the difference has to be 0.
    QCOMPARE(Scalar("SELECT order_total_price - freight_price - order_seller_price FROM order_data WHERE order_id=80900003")
                 .toInt(),
             0);
}

// SF Express (467) and the merchant's own delivery (1274) under their names;
// the others under ids the program has no rules for.
void tst_SandboxTrade::companiesCarryTheIdsTheProgramTreatsApart()
{
    const QByteArray output = StartSandbox();
    // The list is compared as one line, so a change in the order of the companies fails as well.
    QVERIFY2(output.contains("\nthe merchant's logistics companies: 演示快递 (1001), 岚港快递 (2087), 顺丰速运 (467), "
                             "速达快运 (3101), 货到付款速递 (3102), 厂家自送 (1274)\n"),
             output.constData());
}

// centre is what the orders of types other than 25 carry as their distribution centre; empty means
// that they have none. An empty model starts the sandbox with its default type.
void tst_SandboxTrade::ordersFollowTheMerchantType_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<bool>("cashOnDelivery");
    QTest::addColumn<QString>("centre");

    QTest::newRow("QSB, the default") << QByteArray() << false << QStringLiteral("杭州");
    QTest::newRow("QSAL") << QByteArray("5") << false << QStringLiteral("杭州");
    QTest::newRow("QSA") << QByteArray("0") << true << QString();
    QTest::newRow("QSA_ABROAD") << QByteArray("911") << true << QString();
}

// Only QSA and QSA_ABROAD merchants get orders paid on delivery: the
// shipping dialogs of the others never take them for what they are. Every
// order of a QSB or QSAL merchant comes from a distribution centre; of a
// QSA one only a QSAL order does, which the merchant may not ship. Every
// order has lines, which its count of pieces adds up.
void tst_SandboxTrade::ordersFollowTheMerchantType()
{
    QFETCH(QByteArray, model);
    QFETCH(bool, cashOnDelivery);
    QFETCH(QString, centre);
    // Each row starts from an empty folder, since orders kept from another merchant type would
    // spoil the counts. The folder is declared before the sandbox and so removed after it.
    QTemporaryDir root;
    const QString appDir = root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(appDir));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), appDir}),
             0);
    Zentrova::test::DemoSandbox sandbox;
    const QByteArray output = sandbox.Start(appDir, model);
    QVERIFY2(output.contains("\nready\n"), output.constData());
    const auto value = [&appDir](const char *sql) { return Zentrova::test::DemoSandbox::OrderDbValue(appDir, sql); };
    QCOMPARE(value("SELECT COUNT(*) > 0 FROM order_data WHERE pay_type=1").toBool(), cashOnDelivery);
    // This kind of payment has to make up more than 300 orders for every merchant type, with or
    // without cash on delivery.
    QCOMPARE(value("SELECT COUNT(*) FROM order_data WHERE pay_type=4").toInt() > 300, true);
    // The same order changes with the merchant: pay_type 1 where cash on delivery is allowed, 4
    // otherwise. The two output checks below have to agree with it.
    QCOMPARE(value("SELECT pay_type FROM order_data WHERE order_id=80900004").toInt(), cashOnDelivery ? 1 : 4);
    QCOMPARE(output.contains("80900004 cash on delivery"), cashOnDelivery);
    QCOMPARE(output.contains("refuses the parcel of cash-on-delivery order 81000002"), cashOnDelivery);
    // Needed beside the next query: for an order without lines SUM gives NULL, the comparison is
    // then NULL too, and the order would not be counted there.
    QCOMPARE(value("SELECT COUNT(*) FROM order_data d WHERE NOT EXISTS "
                   "(SELECT 1 FROM order_item i WHERE i.order_id = d.order_id)")
                 .toInt(),
             0);
    QCOMPARE(value("SELECT COUNT(*) FROM order_data d WHERE d.items_count <> "
                   "(SELECT SUM(i.item_total) FROM order_item i WHERE i.order_id = d.order_id)")
                 .toInt(),
             0);
    // GROUP_CONCAT skips NULL, so IFNULL makes a missing centre count as an empty name. With
    // orders of both sorts the text would hold 杭州 and a comma, and match neither expectation.
    QCOMPARE(value("SELECT GROUP_CONCAT(DISTINCT IFNULL(cky2_name, '')) FROM order_data WHERE order_type<>25").toString(),
             centre);
    // Orders of type 25 name the same centre for every merchant type, so this expectation isn't a
    // column of the table.
    QCOMPARE(value("SELECT GROUP_CONCAT(DISTINCT cky2_name) FROM order_data WHERE order_type=25").toString(),
             QStringLiteral("华北仓"));
}

QTEST_GUILESS_MAIN(tst_SandboxTrade)
#include "tst_SandboxTrade.moc"
