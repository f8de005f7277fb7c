/*
 * Runs the sandbox program on a copy of the configuration folder and sends it the shell's own
 * blocking requests, checking that the answers are usable and agree with each other. initTestCase
 * waits for the program to report ready, then reloads the network configuration so that requests
 * go there; the app key and token set on the shared HubnestHelp serve the tests after it. The
 * dashboard figure is checked against a count read straight from the goods database, and the icon
 * addresses by downloading and decoding each picture.
 */
#include "WarePlugin/query/WareClassStatuses.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/HubnestHelp.h"
#include "message/request/MsgAllCategoryQuery.h"
#include "message/request/MsgServernoQuery.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/plugin/request/QFileDownloader.h"
#include "shell/plugin/request/ZVAuth.h"
#include "shell/plugin/request/ZVAuthCheck.h"
#include "shell/request/ZVGetShopInfo.h"
#include "shell/request/ZekServerTimeGet.h"
#include "support/BusyMachine.h"
#include "support/TestPaths.h"

#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::Plugin::request::ZVAuth;
using Zentrova::Plugin::request::ZVAuthCheck;
using Zentrova::network::request::ZVGetShopInfo;
using Zentrova::network::request::ZekServerTimeGet;

namespace {

const int kRequestMs = 5000;
// The sandbox's web plug-in 店铺装修 of its category 商品管理, not yet authorised.
const int kDecorateCategory = 2;
// The consent test leaves this plug-in authorised in the running sandbox, so a test that needs it
// unauthorised has to run earlier.
const int kDecoratePlugin = 201;

} // namespace

// The sandbox as make demo starts it, asked what the shell asks of it.
class tst_SandboxServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersTheServerTime();
    void sendsTheConsentPageThatAuthorises();
    void dashboardCountsTheGoodsOnSale();
    void subscriptionRowsHaveTheirIcons();

private:
    // Goods of these statuses in the demo merchant's goods database.
    int GoodsOf(const QList<int> &statuses) const;

    // Declared before the process, so it is destroyed after it: the folder is removed only once
    // the sandbox is gone.
    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
};

void tst_SandboxServices::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    const QString &appDir = m_appDir;
    QVERIFY(QDir().mkpath(appDir));
    // The target folder must exist by now: cp then places the copy inside it as app/config,
    // whereas otherwise the copy itself would become app.
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), appDir}),
             0);
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), appDir});
    QByteArray output;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Output arrives in pieces, so it is gathered: "\nrea" and "dy\n" in two reads still
            // match. The line feeds on both sides demand a whole line.
            output += m_sandbox.readAllStandardOutput();
            return output.contains("\nready\n");
        },
        Zentrova::test::kProgramStartMs));
    // The shell's side reads the network.ini the sandbox wrote.
    Zentrova::network::config::OverrideAppDirPath(appDir);
    // Any instance made earlier is dropped after the path is overridden, so that the next one is
    // built against the copied folder.
    Zentrova::network::config::NetworkConfig::DestroyInstance();
    Zentrova::network::config::NetworkConfig::Instance();
    Zentrova::utils::HubnestHelp *hubnest = Zentrova::utils::HubnestHelp::Instance();
    hubnest->SetAppKey("sandbox-app");
    hubnest->GetCurrentUser()->SetAccessToken("sandbox-token");
}

void tst_SandboxServices::cleanupTestCase()
{
    m_sandbox.kill();
    // Waiting lets the killed process end before its folder is removed.
    m_sandbox.waitForFinished(5000);
}

// The main window's login-day check gets the time at the first attempt.
void tst_SandboxServices::answersTheServerTime()
{
    ZekServerTimeGet request;
    QVERIFY2(request.StartSyncRequest(kRequestMs), qPrintable(request.GetErrorMsg()));
    // Text in another format gives an invalid time, which the next check reports with the raw
    // answer.
    const QDateTime server = QDateTime::fromString(request.GetServerTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(server.isValid(), qPrintable(request.GetServerTime()));
    // Both times are taken as local, and the clock may differ either way: 4 seconds ahead or
    // behind passes, 6 does not.
    QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) <= 5);
}

// The check of a plug-in not yet authorised carries the page the shell
// shows, with a link to consent; consenting gives the token.
void tst_SandboxServices::sendsTheConsentPageThatAuthorises()
{
    ZVAuthCheck check;
    check.SetPlugin(kDecorateCategory, kDecoratePlugin);
    // Lacking authorisation is no error here: the request succeeds, with an empty token and a page
    // instead.
    QVERIFY2(check.StartSyncRequest(kRequestMs), qPrintable(check.GetErrorMsg()));
    QVERIFY(check.GetAccessToken().isEmpty());
    const QString page = check.GetAuthorizePage();
    QVERIFY2(page.startsWith(QStringLiteral("<html>")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("店铺装修")));
    QVERIFY(page.contains(QStringLiteral("<a ")));

    ZVAuth consent;
    consent.SetPlugin(kDecorateCategory, kDecoratePlugin);
    QVERIFY2(consent.StartSyncRequest(kRequestMs), qPrintable(consent.GetErrorMsg()));
    QVERIFY(!consent.GetAccessToken().isEmpty());
    // The same object asks again, so the second answer must also clear the page kept from the
    // first.
    QVERIFY(check.StartSyncRequest(kRequestMs));
    QCOMPARE(check.GetAccessToken(), consent.GetAccessToken());
    QVERIFY(check.GetAuthorizePage().isEmpty());
}

int tst_SandboxServices::GoodsOf(const QList<int> &statuses) const
{
    QStringList marks;
    for (int i = 0; i < statuses.size(); ++i)
        marks << QStringLiteral("?");
    // Stays -1 when opening, preparing or running the query fails, which keeps a failure apart
    // from a count of 0.
    int count = -1;
    {
        // The inner block ends the lives of the connection and the query before removeDatabase,
        // which must not be called while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("goods"));
        db.setDatabaseName(m_appDir + QStringLiteral("/users/zentrova_demo/plugin/商品管理/Ware.db"));
        QSqlQuery query(db);
        // One mark for each status: three give "in (?,?,?)", bound below in the same order. An
        // empty list gives "in ()", which SQLite accepts and which matches nothing.
        if (db.open() && query.prepare(QStringLiteral("select count(*) from ware_data where ware_status in (%1)")
                                           .arg(marks.join(QLatin1Char(','))))) {
            for (const int status : statuses)
                query.addBindValue(status);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("goods"));
    return count;
}

// The dashboard's 在售商品 and the goods window's 线上在售 count the same goods.
void tst_SandboxServices::dashboardCountsTheGoodsOnSale()
{
    const int onSale = GoodsOf(Zentrova::ware::WareClassStatuses().Statuses(WARE_CLASS_ONSALE));
    // Rejects a failed count, and also a count of 0, with which the comparison would show little.
    QVERIFY(onSale > 0);
    // Asked twice with a new request each time, so the figure must also hold on a refresh.
    for (int refresh = 0; refresh < 2; ++refresh) {
        ZVGetShopInfo request;
        request.requestDate = QDate::currentDate();
        QVERIFY2(request.StartSyncRequest(kRequestMs), qPrintable(request.GetErrorMsg()));
        QString shown;
        for (const Zentrova::network::request::ShopInfoItem &item : request.shopInfo.value(QStringLiteral("商品"))) {
            if (item.key == QStringLiteral("ware_today_onsale"))
                shown = item.value;
        }
        // If the group or the item is absent, shown stays empty and cannot equal a number, so this
        // fails too.
        QCOMPARE(shown, QString::number(onSale));
    }
}

// The subscription window shows the picture at each category's and service
// number's address: every one of them is there.
void tst_SandboxServices::subscriptionRowsHaveTheirIcons()
{
    Zentrova::message::MsgAllCategoryQuery categories;
    QVERIFY2(categories.StartSyncRequest(kRequestMs), qPrintable(categories.GetErrorMsg()));
    Zentrova::message::MsgServernoQuery serviceNumbers;
    QVERIFY2(serviceNumbers.StartSyncRequest(kRequestMs), qPrintable(serviceNumbers.GetErrorMsg()));
    QMap<QString, QString> icons;
    for (const auto &category : categories.categoryInfos)
        icons.insert(category->category_name, category->icon_url);
    for (const auto &serviceNumber : serviceNumbers.servernoInfos)
        icons.insert(serviceNumber->servicenoName, serviceNumber->logo);
    // The map is keyed by name, so a category and a service number of the same name would count
    // once: 8 is the number of distinct names.
    QCOMPARE(icons.size(), 8);
    for (auto icon = icons.cbegin(); icon != icons.cend(); ++icon) {
        const QString file = m_root.filePath(QStringLiteral("icon.png"));
        // Each download reuses this file name; removing the last picture keeps it from passing for
        // the next one.
        QFile::remove(file);
        QVERIFY2(Zentrova::Plugin::request::QFileDownloader().Download(icon.value(), file, kRequestMs,
                                                                      Zentrova::network::http::ReplyLimits::kPluginIcon),
                 qPrintable(icon.key() + QStringLiteral(": '") + icon.value() + QLatin1Char('\'')));
        // A file that arrived but is no readable picture gives a null image, so a completed
        // download alone does not pass.
        QVERIFY2(!QImage(file).isNull(), qPrintable(icon.key()));
    }
}

QTEST_GUILESS_MAIN(tst_SandboxServices)
#include "tst_SandboxServices.moc"
