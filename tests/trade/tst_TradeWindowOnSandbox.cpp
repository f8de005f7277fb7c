#include "support/DemoTradeWindow.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/TypeText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::test::OrdersFixture;

namespace {

const QString kDemoUid = QStringLiteral("zentrova_demo");

} // namespace

// The order plug-in as the shell opens it over the sandbox of make demo: the
// module the sandbox installed, the demo merchant's 500 orders, on a real X
// display at the size of the shell's plug-in area.
class tst_TradeWindowOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waitingTabIsFilledByTheAutomaticDownload();
    void senderSavedOnItsPageLandsInTheUsersFolder();
    void openingSeedsTheUsersWaybillTemplates();

private:
    Zentrova::test::DemoTradeWindow m_demo;
};

void tst_TradeWindowOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    QVERIFY2(m_demo.Description().contains("order plug-in: 订单管理 (installed)"), m_demo.Description().constData());
}

// The demo merchant's configuration starts the automatic download with the
// view: the stored waiting and failed orders are listed, and the 60 orders
// and 2 QSAL ones waiting on the sandbox's service join them (its 4 waiting
// warehouse orders have a tab of their own). On a busy machine the download
// can end before the stored orders alone were ever seen: the whole list is
// what is waited for.
void tst_TradeWindowOnSandbox::waitingTabIsFilledByTheAutomaticDownload()
{
    QWidget *window = m_demo.Show();
    QVERIFY(window);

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
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), stored + 62, 30000);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("downloadStatus"))->text(), QStringLiteral("下载完成"));
    QTest::qWait(300);
    Zentrova::test::CheckTextsFit(window);
    Zentrova::test::CheckInsideParents(window);
    Zentrova::test::CheckNoOverlap(window);
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_main_window"))));
}

// The editor opened by the page's "修改" over the sandbox's regions: the
// sender typed there is written to the demo user's folder and shown.
void tst_TradeWindowOnSandbox::senderSavedOnItsPageLandsInTheUsersFolder()
{
    QWidget *window = m_demo.Show();
    QVERIFY(window);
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

    QSettings file(m_demo.AppDir() + QStringLiteral("/users/") + kDemoUid
                       + QStringLiteral("/plugin/订单管理/senderInfo.ini"),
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
    QVERIFY(m_demo.Show());
    const QString installed = m_demo.AppDir() + QStringLiteral("/plugin/订单管理/Templates/");
    const QString user = m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates/");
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
