/*
 * Starts the sandbox program on a temporary application folder and checks what it leaves there:
 * the installed plug-in, the seeded goods database and the marketplace it serves. The folder lives
 * for the whole run while the process is started by the tests that need it and killed after each
 * test. Tests therefore build on one another: the first start installs and seeds, and later tests
 * read, change or restart on the result, so the declared order of the slots has to stay. Local
 * data is read straight from the SQLite file, marketplace data through the plug-in's own requests.
 */
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/request/ZekSellerCatsGet.h"
#include "WarePlugin/request/ZekWareGet.h"
#include "WarePlugin/request/ZekWaresSearch.h"
#include "common/core/plugin/Plugin.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/entity/SetEntityProperties.h"
#include "common/utils/IniSetting.h"
#include "support/BusyMachine.h"
#include "support/GoodsFixture.h"
#include "support/TestPaths.h"

#include <QFileInfo>
#include <QPluginLoader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::GoodsFixture;
using Zentrova::ware::WareClassCondition;
using Zentrova::ware::WareQuery;

namespace {

// The shop-category pairs ("parent-cid", a top-level leaf as "cid-cid") the
// marketplace's list of shop categories offers.
QStringList PairsOf(const QVariantList &shopCats)
{
    QStringList pairs;
    for (const QVariant &cat : shopCats) {
        const QVariantMap map = cat.toMap();
        const qint64 cid = map.value(QStringLiteral("cid")).toLongLong();
        const qint64 parent = map.value(QStringLiteral("parent_id")).toLongLong();
        // A top-level category has parent 0 and stands in for its own parent. With cid 13 and
        // parent 0 the pair is 13-13; with cid 21 and parent 13 it is 13-21.
        pairs << QStringLiteral("%1-%2").arg(parent == 0 ? cid : parent).arg(cid);
    }
    return pairs;
}

QStringList Split(const QString &shopCategorys)
{
    // Empty parts are dropped, so goods without a shop category give an empty list and not one
    // empty pair.
    return shopCategorys.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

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
    void groupsOfAClassAddUpToIt_data();
    void groupsOfAClassAddUpToIt();
    void keepsTheGoodsOfAnEarlierRun();
    void installsTheBuildAgainOverAChangedCopy_data();
    void installsTheBuildAgainOverAChangedCopy();
    void servesTheProductPageOfAStoredSku();
    void goodsAreFiledInTheShopsCategories();
    void stockOfGoodsIsThatOfTheirSkus();
    void marketplaceGoodsTellWhenTheyChanged();

private:
    // Starts the sandbox on the folder and returns its description once ready.
    QByteArray StartSandbox();
    // The goods plug-in's requests go to the running sandbox.
    void AskTheSandbox();
    // The database helpers open a connection of their own for each call and close it again, so no
    // handle stays open while the sandbox starts or stops.
    QStringList Column(const QString &sql) const;
    QVariant Scalar(const QString &sql, const QVariantList &values = QVariantList()) const;
    // Goods of the class tree's item of these markers, counted as the tree counts them.
    int Count(const QList<int> &statuses, qint64 parentId, qint64 cid) const;
    bool Exec(const QString &sql) const;
    QString GoodsDb() const;
    QString InstalledModule() const;
    static bool SameContent(const QString &first, const QString &second);

    // Declared before the process, so it is destroyed after it: the folder is removed only when
    // the sandbox is gone.
    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
};

void tst_SandboxGoods::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(m_appDir));
    // Only the configuration is copied. The plug-in folder is left out on purpose of the first
    // test, which expects the sandbox to put the module there.
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), m_appDir}),
             0);
}

void tst_SandboxGoods::cleanup()
{
    // Runs after each test function and each data row, also after tests that started nothing,
    // where both calls have no effect. QProcess refuses to start while it is still running, so the
    // wait is needed before the next start.
    m_sandbox.kill();
    m_sandbox.waitForFinished(5000);
}

QByteArray tst_SandboxGoods::StartSandbox()
{
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray output;
    (void)QTest::qWaitFor(
        [&] {
            // Each read empties the pipe's buffer, so the pieces are collected; the ready line may
            // arrive split over two reads.
            output += m_sandbox.readAllStandardOutput();
            // Also stops when the program has ended, so a sandbox that fails at startup does not
            // cost the whole timeout. The result of the wait is dropped, and callers have to look
            // for the ready line in the returned text.
            return output.contains("\nready\n") || m_sandbox.state() == QProcess::NotRunning;
        },
        Zentrova::test::kProgramStartMs);
    return output;
}

QString tst_SandboxGoods::GoodsDb() const
{
    return m_appDir + QStringLiteral("/users/zentrova_demo/plugin/商品管理/Ware.db");
}

void tst_SandboxGoods::AskTheSandbox()
{
    // The path is set first and the configuration object is then thrown away and built again, so
    // that one created earlier for another folder is not kept. The sandbox should be up before
    // this, as the tests that call it do.
    Zentrova::network::config::OverrideAppDirPath(m_appDir);
    Zentrova::network::config::NetworkConfig::DestroyInstance();
    Zentrova::network::config::NetworkConfig::Instance();
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = "sandbox-token";
    info.app_key = "sandbox-ware-key";
    // What the sandbox's catalogue hands the goods plug-in; its marketplace checks it.
    info.app_secret_key = "sandbox-ware-secret";
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
}

QStringList tst_SandboxGoods::Column(const QString &sql) const
{
    QStringList values;
    {
        // The inner block ends the life of the query and the connection object before
        // removeDatabase is called; Qt warns that the connection is still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("column"));
        db.setDatabaseName(GoodsDb());
        QSqlQuery query(db);
        // A database that does not open or a query that fails gives an empty list, just as a query
        // without rows does.
        if (db.open() && query.exec(sql)) {
            while (query.next())
                values << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("column"));
    return values;
}

QVariant tst_SandboxGoods::Scalar(const QString &sql, const QVariantList &values) const
{
    // Stays invalid when the database, the statement or the first row is missing. Callers that use
    // toInt() then get 0, which is why the tests often ask for a count above some minimum.
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(GoodsDb());
        QSqlQuery query(db);
        const bool prepared = db.open() && query.prepare(sql);
        // Values are bound by position, so their order must be that of the placeholders in the
        // statement.
        for (const QVariant &bound : values)
            query.addBindValue(bound);
        if (prepared && query.exec() && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return value;
}

int tst_SandboxGoods::Count(const QList<int> &statuses, qint64 parentId, qint64 cid) const
{
    // The condition comes from the plug-in's own class, so the test counts by the same rule as the
    // code it checks; text and values have to be taken from the same query object.
    const WareQuery count = WareQuery(QStringLiteral("SELECT COUNT(client_id) FROM ware_data WHERE "))
                                .Append(WareClassCondition::ForItem(statuses, parentId, cid));
    return Scalar(count.Text(), count.Values()).toInt();
}

bool tst_SandboxGoods::Exec(const QString &sql) const
{
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        db.setDatabaseName(GoodsDb());
        // True means that the statement ran, not that it changed a row.
        done = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
    return done;
}

QString tst_SandboxGoods::InstalledModule() const
{
    return m_appDir + QStringLiteral("/plugin/商品管理/Ware.so");
}

bool tst_SandboxGoods::SameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // False when either file cannot be opened, so a missing file counts as different content.
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

void tst_SandboxGoods::installsTheBuiltGoodsModule()
{
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\ngoods plug-in: 商品管理 (installed)\n"), output.constData());
    QVERIFY(SameContent(Zentrova::test::AppDir() + QStringLiteral("/plugin/Ware/Ware.so"), InstalledModule()));
    // Equal bytes say nothing about the mode, so the owner's right to execute is checked
    // separately.
    QVERIFY(QFile(InstalledModule()).permissions() & QFileDevice::ExeOwner);
    QPluginLoader loader(InstalledModule());
    // Reading the metadata does not load the library, so none of the plug-in's code runs here.
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(ZENTROVA_PLUGIN_IID));
    for (const QString &file : {QStringLiteral("preview/preview.html"), QStringLiteral("qml/WareImgsList.qml"),
                                QStringLiteral("qml/basicImg.qml")}) {
        const QString page = QStringLiteral("/plugin/商品管理/") + file;
        QVERIFY2(SameContent(Zentrova::test::AppDir() + page, m_appDir + page), qPrintable(file));
    }
}

void tst_SandboxGoods::seedsTheMerchantsGoodsOfEveryClass()
{
    // The sandbox is not started here: the file is the one left by the first start, and killing
    // the process must not have harmed it.
    QVERIFY(QFile::exists(GoodsDb()));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data")).toInt(), 2000);
    // Compares the number of different statuses with the fixture's list, so a status that no item
    // has shows as a lower count.
    QCOMPARE(Scalar(QStringLiteral("select count(distinct ware_status) from ware_data")).toInt(),
             GoodsFixture::Statuses().size());
    QVERIFY(Scalar(QStringLiteral("select count(*) from ware_sku")).toInt() > 1000);
    QVERIFY(Scalar(QStringLiteral("select count(*) from ware_data where shop_categorys<>''")).toInt() > 1000);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data where length(desc)>0")).toInt(), 2000);
    // Goods made from a template get copies of its picture.
    const QString templates = QStringLiteral("select count(*) from ware_data where ware_status=2013");
    QVERIFY(Scalar(templates).toInt() > 0);
    QCOMPARE(Scalar(templates + QStringLiteral(" and logo='demo-template.png'")), Scalar(templates));
    // One image row for each item made from a template: with 40 such goods there must be 40 rows
    // named demo-template.png in state 2.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_image where name='demo-template.png' and state=2")),
             Scalar(templates));
    QFileInfo picture(m_appDir + QStringLiteral("/users/zentrova_demo/plugin/商品管理/images/demo-template.png"));
    QVERIFY(picture.isFile() && picture.size() > 0);
}

void tst_SandboxGoods::groupsOfAClassAddUpToIt_data()
{
    QTest::addColumn<int>("classType");
    QTest::newRow("线上在售") << int(WARE_CLASS_ONSALE);
    QTest::newRow("线上待售") << int(WARE_CLASS_FORSALE);
}

// The class tree's groups of a class, 未分组 among them, hold each of its goods
// once, and a category's subcategories each of the category's goods once.
void tst_SandboxGoods::groupsOfAClassAddUpToIt()
{
    QFETCH(int, classType);
    const QList<int> statuses = Zentrova::ware::WareClassStatuses().Statuses(classType);
    const int total = Count(statuses, WareClassCondition::ClassParent, WareClassCondition::ClassCid);
    // Guards the sums below, which would also agree if no goods were counted at all.
    QVERIFY(total > 100);
    // The sum starts with the ungrouped goods and then takes in one top-level category after
    // another.
    int grouped = Count(statuses, WareClassCondition::TopParent, WareClassCondition::UngroupedCid);
    const QString childrenOf = QStringLiteral("select cid from seller_category where parent_id=");
    for (const QString &top : Column(childrenOf + QLatin1Char('0'))) {
        const int inTop = Count(statuses, WareClassCondition::TopParent, top.toLongLong());
        grouped += inTop;
        const QStringList children = Column(childrenOf + top);
        int inChildren = 0;
        for (const QString &child : children)
            inChildren += Count(statuses, top.toLongLong(), child.toLongLong());
        // With 40 goods in a category, its subcategories must add up to 40. An item counted under
        // two of them gives more, an item under none gives less. A category without subcategories
        // has nothing to compare.
        QVERIFY2(children.isEmpty() || inChildren == inTop,
                 qPrintable(QStringLiteral("%1: %2 in its subcategories").arg(inTop).arg(inChildren)));
    }
    QCOMPARE(grouped, total);
}

// What the merchant changed in the demo stays for the next run.
void tst_SandboxGoods::keepsTheGoodsOfAnEarlierRun()
{
    // Changes the database behind the sandbox's back while no sandbox runs. When this removes
    // rows, goods written afresh at the next start would show as a different count.
    QVERIFY(Exec(QStringLiteral("delete from ware_data where ware_status=2015")));
    const int kept = Scalar(QStringLiteral("select count(*) from ware_data")).toInt();
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\nlocal goods: kept from an earlier run\n"), output.constData());
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data")).toInt(), kept);
}

void tst_SandboxGoods::installsTheBuildAgainOverAChangedCopy_data()
{
    QTest::addColumn<bool>("cutShort");
    // This row keeps the file's size, so a comparison of sizes alone would not notice the change;
    // the other row alters the size too.
    QTest::newRow("a byte changed") << false;
    QTest::newRow("cut short") << true;
}

// An installed module that is no longer the build's, by a rebuild or by
// hand, is replaced at the next start.
void tst_SandboxGoods::installsTheBuildAgainOverAChangedCopy()
{
    QFETCH(bool, cutShort);
    QFile copy(InstalledModule());
    QVERIFY(copy.open(QIODevice::ReadWrite));
    if (cutShort) {
        QVERIFY(copy.resize(copy.size() / 2));
    } else {
        QVERIFY(copy.seek(copy.size() / 2));
        // Peeking does not move the file position, so the write below lands on this same byte. Its
        // complement differs from it whatever the byte was.
        const char byte = copy.peek(1).at(0);
        QCOMPARE(copy.write(QByteArray(1, char(~byte))), qint64(1));
    }
    // Closing writes out what is buffered, so the sandbox finds the damaged file when it starts.
    copy.close();
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\ngoods plug-in: 商品管理 (installed)\n"), output.constData());
    QVERIFY(SameContent(Zentrova::test::AppDir() + QStringLiteral("/plugin/Ware/Ware.so"), InstalledModule()));
}

// The goods window opens network.ini's wareitemurl with a SKU id of the
// demo's goods; the sandbox answers it with a page.
void tst_SandboxGoods::servesTheProductPageOfAStoredSku()
{
    const QByteArray output = StartSandbox();
    QVERIFY2(output.contains("\nready\n"), output.constData());
    // Read after the start, from the copied configuration and not the source one, because the
    // address must be that of the sandbox now running.
    const QString address = Zentrova::utils::IniSetting(m_appDir + QStringLiteral("/config/network.ini"))
                                .GetValue(QStringLiteral("zeltrourl"), QStringLiteral("wareitemurl"))
                                .toString();
    QVERIFY2(address.startsWith(QStringLiteral("http://127.0.0.1:")), qPrintable(address));
    // Both numbers must be positive, which leaves out SKUs that have no marketplace number yet. No
    // match reads as 0 and fails the next check.
    const qint64 skuId =
        Scalar(QStringLiteral("select sku_id from ware_sku where ware_id>0 and sku_id>0 limit 1")).toLongLong();
    QVERIFY(skuId > 0);
    QNetworkAccessManager network;
    // Declared after the manager and so destroyed before it. The SKU id takes the place of the
    // marker in the configured address.
    QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address.arg(skuId)))));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
    // The status is 0 when no HTTP answer came, so a refused connection fails here as well.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(reply->readAll().contains(QByteArray::number(skuId)));
}

// What the editor shows of an item's shop categories is in the class tree,
// which the category update fills from the marketplace; 新品 is there too.
void tst_SandboxGoods::goodsAreFiledInTheShopsCategories()
{
    QVERIFY(StartSandbox().contains("\nready\n"));
    AskTheSandbox();
    Zentrova::ware::request::ZekSellerCatsGet request;
    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));
    const QStringList offered = PairsOf(request.shopCats.toList());
    QVERIFY(offered.contains(QStringLiteral("13-13")));
    QStringList filed;
    // One stored value can hold several pairs, as in 13-21;13-22, so each is split and the repeats
    // are removed after the loop.
    for (const QString &value : Column(QStringLiteral("select distinct shop_categorys from ware_data")))
        filed << Split(value);
    filed.removeDuplicates();
    // Enough different pairs must be in use, or the loop below would prove little.
    QVERIFY(filed.size() > 3);
    for (const QString &pair : filed)
        QVERIFY2(offered.contains(pair), qPrintable(pair + QStringLiteral(" not in ") + offered.join(' ')));
    // Builds the same form as PairsOf in SQL: parent and cid for subcategories, the cid twice for
    // top-level ones.
    QStringList stored = Column(QStringLiteral("select parent_id||'-'||cid from seller_category where parent_id<>0"))
                         + Column(QStringLiteral("select cid||'-'||cid from seller_category where parent_id=0"));
    // The two queries and the marketplace deliver their rows in different orders, so both lists
    // are sorted. Repeats are kept, and a category stored twice makes the lists differ.
    stored.sort();
    QStringList sortedOffered = offered;
    sortedOffered.sort();
    QCOMPARE(stored.join(QLatin1Char(' ')), sortedOffered.join(QLatin1Char(' ')));
}

// The list's stock and the batch-edit window's, the sum of the SKUs', agree.
void tst_SandboxGoods::stockOfGoodsIsThatOfTheirSkus()
{
    // Makes sure that many goods have SKUs; without them the count of disagreements below would be
    // 0 for want of anything to compare.
    QVERIFY(Scalar(QStringLiteral("select count(*) from ware_data w where exists "
                                  "(select 1 from ware_sku s where s.client_id=w.client_id)"))
                .toInt()
            > 1000);
    // Counts the goods whose own stock differs from the sum over their SKUs: with SKUs of 3 and 7
    // the item must say 10. The exists clause leaves out goods without SKUs, whose stock has no
    // sum to match.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from ware_data w where exists "
                                   "(select 1 from ware_sku s where s.client_id=w.client_id) and w.stock_num<>"
                                   "(select sum(s.stock_num) from ware_sku s where s.client_id=w.client_id)"))
                 .toInt(),
             0);
}

// Downloaded goods show when they last changed and sit in a shop category
// the shop has.
void tst_SandboxGoods::marketplaceGoodsTellWhenTheyChanged()
{
    QVERIFY(StartSandbox().contains("\nready\n"));
    AskTheSandbox();
    // Fetched first, for the check of the item's categories at the end.
    Zentrova::ware::request::ZekSellerCatsGet cats;
    QVERIFY(cats.StartSyncRequest(5000));
    Zentrova::ware::request::ZekWaresSearch search;
    QVERIFY2(search.StartSyncRequest(5000), qPrintable(search.GetErrorMsg()));
    QVERIFY(!search.validWareIds.isEmpty());
    Zentrova::ware::request::ZekWareGet request;
    request.wareId = search.validWareIds.first();
    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));
    const QVariantMap ware = request.ware.toMap();
    // A missing or differently written time gives an invalid QDateTime, which the next check
    // reports with the original text.
    const QDateTime modified =
        QDateTime::fromString(ware.value(QStringLiteral("modified")).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(modified.isValid(), qPrintable(ware.value(QStringLiteral("modified")).toString()));
    Zentrova::ware::entity::WareDataEntity stored(QStringLiteral("downloaded"));
    // Goes through the same transfer of properties as a real item, so the time must also arrive in
    // the entity, not just in the answer.
    Zentrova::utils::entity::SetEntityProperties(request.ware, &stored);
    QCOMPARE(stored.GetModified(), modified);
    // An item with no shop category passes, as there is no pair to look up.
    for (const QString &pair : Split(ware.value(QStringLiteral("shop_categorys")).toString()))
        QVERIFY2(PairsOf(cats.shopCats.toList()).contains(pair), qPrintable(pair));
}

QTEST_GUILESS_MAIN(tst_SandboxGoods)
#include "tst_SandboxGoods.moc"
