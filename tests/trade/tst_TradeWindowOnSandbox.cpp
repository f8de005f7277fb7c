#include "common/core/plugin/Plugin.h"
#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/SkinLoader.h"
#include "database/DatabaseManage.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/TestPaths.h"
#include "support/TypeText.h"
#include "support/TextsFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPluginLoader>
#include <QProcess>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::plugin::Plugin;
using Zentrova::database::DatabaseManage;
using Zentrova::test::OrdersFixture;

namespace {

const QString kDemoUid = QStringLiteral("zentrova_demo");
// What a plug-in's window gets in the shell's main window at its smallest,
// 1350 x 730: the plug-in area (1237 x 608) less the sub-window's title bar.
const QSize kPluginRoom(1237, 608 - 35);

} // namespace

// The order plug-in as the shell opens it over the sandbox of make demo: the
// module the sandbox installed, the demo merchant's 500 orders, on a real X
// display at the size of the shell's plug-in area.
class tst_TradeWindowOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void waitingTabIsFilledByTheAutomaticDownload();
    void senderSavedOnItsPageLandsInTheUsersFolder();
    void openingSeedsTheUsersWaybillTemplates();

private:
    QWidget *CreateWindow();

    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
    QScopedPointer<QPluginLoader> m_loader;
};

void tst_TradeWindowOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray description;
    QTRY_VERIFY_WITH_TIMEOUT((description += m_sandbox.readAllStandardOutput()).contains("\nready\n"), 30000);
    QVERIFY2(description.contains("order plug-in: 订单管理 (installed)"), description.constData());
    // The shell's skin: its paddings make buttons and fields larger.
    Zentrova::network::config::OverrideAppDirPath(m_appDir);
    Zentrova::utils::SkinLoader skin;
    QString styleSheet;
    QString failed;
    QCOMPARE(skin.Load(QStringLiteral("default"), styleSheet, failed), Zentrova::utils::SkinLoader::Loaded);
    Zentrova::core::ui::ApplySkinLooks(styleSheet);

    // The shell's state after the demo merchant's login.
    DatabaseManage::Instance()->SetRootDir(m_appDir);
    DatabaseManage::Instance()->Initialization(kDemoUid);
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    QVERIFY(user);
    user->SetUid(kDemoUid);
    m_loader.reset(new QPluginLoader(m_appDir + QStringLiteral("/plugin/订单管理/Trade.so")));
    QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
}

void tst_TradeWindowOnSandbox::cleanupTestCase()
{
    m_sandbox.kill();
    m_sandbox.waitForFinished(5000);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
    Zentrova::network::config::OverrideAppDirPath(QString());
}

// The plug-in's window as the shell makes it for the demo merchant; null
// when the module gives none.
QWidget *tst_TradeWindowOnSandbox::CreateWindow()
{
    auto *plugin = qobject_cast<Plugin *>(m_loader->instance());
    if (!plugin)
        return nullptr;
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = "sandbox-token-101";
    info.app_key = "sandbox-trade-key";
    info.app_secret_key = "sandbox-trade-secret";
    info.model = 0;
    info.vender_id = 10001;
    plugin->SetUserInfo(info);
    return plugin->CreateWidget();
}

// The demo merchant's configuration starts the automatic download with the
// view: the stored waiting and failed orders are listed, and the 60 orders
// and 2 QSAL ones waiting on the sandbox's service join them (its 4 waiting
// warehouse orders have a tab of their own).
void tst_TradeWindowOnSandbox::waitingTabIsFilledByTheAutomaticDownload()
{
    QScopedPointer<QWidget> window(CreateWindow());
    QVERIFY(window);
    window->resize(kPluginRoom);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    auto *tabs = window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("  等待出库  "));
    // The five orders the sandbox adds for the out-storage dialog wait too.
    int stored = 5;
    for (int i = 0; i < 500; ++i) {
        const int state = OrdersFixture::Order(i)->GetOrderState();
        stored += (state == 0 || state == 4) && OrdersFixture::Order(i)->GetStoreOrder().isEmpty();
    }
    auto *table = window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(table);
    QTRY_COMPARE(table->model()->rowCount(), stored);
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), stored + 62, 30000);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("downloadStatus"))->text(), QStringLiteral("下载完成"));
    QTest::qWait(300);
    Zentrova::test::CheckTextsFit(window.data());
    Zentrova::test::CheckInsideParents(window.data());
    Zentrova::test::CheckNoOverlap(window.data());
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_main_window"))));
}

// The editor opened by the page's "修改" over the sandbox's regions: the
// sender typed there is written to the demo user's folder and shown.
void tst_TradeWindowOnSandbox::senderSavedOnItsPageLandsInTheUsersFolder()
{
    QScopedPointer<QWidget> window(CreateWindow());
    QVERIFY(window);
    window->resize(kPluginRoom);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    auto *tree = window->findChild<QTreeWidget *>();
    tree->setCurrentItem(tree->findItems(QStringLiteral("发件人管理"), Qt::MatchExactly).value(0));
    auto *table = window->findChild<QWidget *>(QStringLiteral("SenderManageWidget"))->findChild<QTableView *>();
    QVERIFY(table && table->isVisible());

    Zentrova::test::ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *towns = dialog->findChild<QComboBox *>(QStringLiteral("sCityTownCombo"));
        if (!towns || towns->count() == 0)
            return false;
        const QList<QPair<const char *, QString>> typed{
            {"sAddrEdit", "演示路1号"}, {"sCodeZipEdit", "310000"}, {"sTelEdit", "13800000000"}, {"sNameEdit", "演示"}};
        // Over the sender the sandbox seeds.
        for (const auto &field : typed) {
            auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(field.first));
            edit->clear();
            Zentrova::test::TypeText(edit, field.second);
        }
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")), &QPushButton::click);
        return true;
    });
    const QRect cell = table->visualRect(table->model()->index(0, 5));
    const QPoint button(cell.left() + cell.width() / 4, cell.center().y());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QCOMPARE(answers.Pending(), 0);

    QSettings file(m_appDir + QStringLiteral("/users/") + kDemoUid + QStringLiteral("/plugin/订单管理/senderInfo.ini"),
                   QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    QCOMPARE(file.value(QStringLiteral("SenderInfo/Name")).toString(), QStringLiteral("演示"));
    QCOMPARE(file.value(QStringLiteral("SenderInfo/Province")).toString(), QStringLiteral("浙江"));
    QCOMPARE(table->model()->index(0, 4).data().toString(), QStringLiteral("演示"));
}

// The installed waybill templates, pictures included, reach the demo
// merchant's own folder when the plug-in opens.
void tst_TradeWindowOnSandbox::openingSeedsTheUsersWaybillTemplates()
{
    QScopedPointer<QWidget> window(CreateWindow());
    QVERIFY(window);
    const QString installed = m_appDir + QStringLiteral("/plugin/订单管理/Templates/");
    const QString user = m_appDir + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates/");
    const QStringList names = QDir(installed).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(names.contains(QStringLiteral("邮政EMS")));
    for (const QString &name : names) {
        for (const QString file : {QStringLiteral("/template.ini"), QStringLiteral("/template.jpg")}) {
            QFile shipped(installed + name + file);
            QFile seeded(user + name + file);
            QVERIFY2(shipped.open(QIODevice::ReadOnly) && seeded.open(QIODevice::ReadOnly), qPrintable(name + file));
            QVERIFY(shipped.size() > 0);
            QVERIFY(shipped.readAll() == seeded.readAll());
        }
    }
}

QTEST_MAIN(tst_TradeWindowOnSandbox)
#include "tst_TradeWindowOnSandbox.moc"
