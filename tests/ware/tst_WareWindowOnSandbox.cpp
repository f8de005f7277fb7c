/*
 * Loads the goods plug-in's module from a private copy of the application and holds what its
 * window shows against what the demo merchant's database contains. The setup copies the
 * application, runs the sandbox program on the copy until it reports ready, applies the skin and
 * puts the process into the merchant's logged-in state; both tests depend on that one setup. The
 * window test takes its expected numbers straight from the SQLite file, then goes through tree,
 * table, editor, tool bar and editor pages. The picture test needs no window and only reads the
 * database and the pictures folder.
 */
#include "WarePlugin/query/WareClassStatuses.h"
#include "common/core/plugin/Plugin.h"
#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/SkinLoader.h"
#include "database/DatabaseManage.h"
#include "support/BusyMachine.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::plugin::Plugin;
using Zentrova::database::DatabaseManage;

namespace {

const QString kDemoUid = QStringLiteral("zentrova_demo");
const QString kShopName = QStringLiteral("橙岭小店");
// What a plug-in's window gets in the shell's main window at its smallest,
// 1350 x 730: the plug-in area (1237 x 608) less the sub-window's title bar.
const QSize kPluginRoom(1237, 608 - 35);

// The count an item of the class tree shows after its name.
int ShownCount(const QTreeWidgetItem *item)
{
    // The pattern is anchored at the end, so only the last bracketed number counts: "a (3) (12)"
    // gives 12. A text without one gives -1, which can't equal the positive counts the test
    // expects, so its polling goes on until the number appears.
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("\\((\\d+)\\)$")).match(item->text(0));
    return count.hasMatch() ? count.captured(1).toInt() : -1;
}

// The tool bar's commands of those given that are not enabled.
QStringList DisabledCommands(const QWidget *window, const QStringList &commands)
{
    // Starts from the full list and strikes out what is found enabled, so a command that has no
    // button at all is reported too. Visibility is not asked about here.
    QStringList disabled = commands;
    for (const QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->isEnabled())
            disabled.removeAll(button->text());
    }
    return disabled;
}

} // namespace

// The goods plug-in as the shell opens it over the sandbox of make demo: the
// module the sandbox installed, the demo merchant's seeded goods, on a real
// X display at the size of the shell's plug-in area.
class tst_WareWindowOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void treeCountsListAndEditorShowTheDemoGoods();
    void goodsPicturesLieInThePicturesFolder();

private:
    int DemoCount(const QList<int> &statuses) const;
    QStringList DemoLogos() const;

    // Holds everything the sandbox and the plug-in work on. Declared first, so it is destroyed
    // last, after the process and the loader that use files in it.
    QTemporaryDir m_root;
    QString m_appDir;
    QProcess m_sandbox;
    QScopedPointer<QPluginLoader> m_loader;
};

void tst_WareWindowOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    // The target must not exist yet: cp would otherwise put the copy inside it, as app/<name>, and
    // the paths built from m_appDir would miss.
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_appDir});
    QByteArray description;
    // Output arrives in pieces of any size, so each poll appends to what earlier polls read; a
    // "ready" line split over two reads is still found. The newlines on both sides keep the word
    // from matching within another line.
    QTRY_VERIFY_WITH_TIMEOUT((description += m_sandbox.readAllStandardOutput()).contains("\nready\n"),
                             Zentrova::test::kProgramStartMs);
    QVERIFY2(description.contains("goods plug-in: 商品管理"), description.constData());
    // The shell's skin: its paddings make buttons and fields larger.
    Zentrova::network::config::OverrideAppDirPath(m_appDir);
    Zentrova::utils::SkinLoader skin;
    QString styleSheet;
    QString failed;
    // Without a loaded skin the widgets would be smaller, and the size and text checks would pass
    // on a window that users never see.
    QCOMPARE(skin.Load(QStringLiteral("default"), styleSheet, failed), Zentrova::utils::SkinLoader::Loaded);
    Zentrova::core::ui::ApplySkinLooks(styleSheet);

    // The shell's state after the demo merchant's login.
    DatabaseManage::Instance()->SetRootDir(m_appDir);
    // The same uid names the folder under users/ that DemoCount and DemoLogos open, so the window
    // and the expected values draw on one merchant's data.
    DatabaseManage::Instance()->Initialization(kDemoUid);
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    QVERIFY(user);
    user->SetUid(kDemoUid);
    user->SetShopName(kShopName);
    m_loader.reset(new QPluginLoader(m_appDir + QStringLiteral("/plugin/商品管理/Ware.so")));
    // Loading here gives the loader's own error text on failure; instance() in the window test
    // would only give a null pointer.
    QVERIFY2(m_loader->load(), qPrintable(m_loader->errorString()));
}

void tst_WareWindowOnSandbox::cleanupTestCase()
{
    // The sandbox goes on running after "ready", so it is ended here and waited for before its
    // directory is removed.
    m_sandbox.kill();
    m_sandbox.waitForFinished(5000);
    // The user and the path override are process-wide, so they are put back to empty instead of
    // pointing at a directory about to vanish.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
    Zentrova::network::config::OverrideAppDirPath(QString());
}

// Statuses {1, 2} become "IN (1,2)". The result is -1 when the file can't be opened or the query
// fails, which the caller's check for a positive count turns into a failure.
int tst_WareWindowOnSandbox::DemoCount(const QList<int> &statuses) const
{
    QStringList numbers;
    for (const int status : statuses)
        numbers << QString::number(status);
    int count = -1;
    {
        // The inner block destroys the query and the connection handle before removeDatabase; Qt
        // warns about a connection still in use otherwise. Removing it frees the name for the next
        // call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(m_appDir + QStringLiteral("/users/%1/plugin/商品管理/Ware.db").arg(kDemoUid));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT COUNT(*) FROM ware_data WHERE ware_status IN (%1)")
                                        .arg(numbers.join(QLatin1Char(','))))
            && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return count;
}

// Only logos under "jfs/" are taken, and a failed open or query gives an empty list, which the
// caller's minimum size catches.
QStringList tst_WareWindowOnSandbox::DemoLogos() const
{
    QStringList logos;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("logos"));
        db.setDatabaseName(m_appDir + QStringLiteral("/users/%1/plugin/商品管理/Ware.db").arg(kDemoUid));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT logo FROM ware_data WHERE logo LIKE 'jfs/%'"))) {
            while (query.next())
                logos << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("logos"));
    return logos;
}

// The editor and its preview show a goods' main picture from the pictures
// folder, where a download leaves it under its picture-space file name.
void tst_WareWindowOnSandbox::goodsPicturesLieInThePicturesFolder()
{
    const QStringList logos = DemoLogos();
    // Guards the loop below, which would pass without checking a single file if the list were
    // empty.
    QVERIFY(logos.size() > 1000);
    const QDir images(m_appDir + QStringLiteral("/users/%1/plugin/商品管理/images").arg(kDemoUid));
    for (const QString &logo : logos) {
        // Only the part after the last slash counts: "jfs/t1/a.jpg" is looked up as "a.jpg".
        const QString file = images.filePath(QFileInfo(logo).fileName());
        QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }
}

void tst_WareWindowOnSandbox::treeCountsListAndEditorShowTheDemoGoods()
{
    auto *plugin = qobject_cast<Plugin *>(m_loader->instance());
    QVERIFY(plugin);
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 0;
    plugin->SetUserInfo(info);
    // The test owns the window, so it is deleted on an early return from a failed check as well.
    QScopedPointer<QWidget> window(plugin->CreateWidget());
    QVERIFY(window);
    // Asked before the resize, because a top-level window with a layout does not shrink below its
    // minimum and the resize to 1237 x 573 would quietly stop short.
    const QSize least = window->minimumSizeHint();
    QVERIFY2(least.width() <= kPluginRoom.width() && least.height() <= kPluginRoom.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    window->resize(kPluginRoom);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("m_wareTree"));
    QVERIFY(tree);
    QTreeWidgetItem *shop = tree->topLevelItem(0);
    QCOMPARE(shop->text(0), kShopName);
    const Zentrova::ware::WareClassStatuses classes;
    // The shop's first five children stand for classes 1 to 5 in order, so child 0 is compared
    // with Statuses(1). A class without demo goods fails the test, since a count of 0 would prove
    // little.
    for (int i = 0; i < 5; ++i) {
        const int expected = DemoCount(classes.Statuses(i + 1));
        QVERIFY(expected > 0);
        QTRY_COMPARE(ShownCount(shop->child(i)), expected);
    }
    auto *table = window->findChild<QAbstractItemView *>(QStringLiteral("m_wareTableView"));
    QVERIFY(table);
    // No item was clicked: the table has to open with class 4, the one the shop's fourth child
    // counts.
    QTRY_COMPARE(table->model()->rowCount(), DemoCount(classes.Statuses(4)));
    // One index is enough, as the Rows flag widens the selection to the whole row.
    table->selectionModel()->select(table->model()->index(0, 3),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QWidget *editor = nullptr;
    // Found by class name through the meta-object, so the editor's header isn't needed. Visible
    // and higher than 100 pixels rules out an editor squeezed away by the splitter or layout.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->inherits("Zentrova::ware::WareEditerWidget"))
            editor = child;
    }
    QVERIFY(editor && editor->isVisible() && editor->height() > 100);
    bool searchBarButton = false;
    for (const QToolButton *button : window->findChildren<QToolButton *>())
        searchBarButton = searchBarButton || (button->text() == QStringLiteral("收起搜索栏") && button->isVisible());
    QVERIFY(searchBarButton);
    // Every command of the tool bar is there for the local store; 更新类目
    // waits for the automatic category update the window starts.
    const QStringList commands{QStringLiteral("新建新品"), QStringLiteral("更新类目"), QStringLiteral("下载商品"),
                               QStringLiteral("上传商品"), QStringLiteral("批量修改"), QStringLiteral("高级搜索"),
                               QStringLiteral("商品导入"), QStringLiteral("商品导出"), QStringLiteral("删除商品"),
                               QStringLiteral("设置")};
    // Comparing the list instead of a flag makes a failure print the commands that are still
    // disabled.
    QTRY_COMPARE_WITH_TIMEOUT(DisabledCommands(window.data(), commands), QStringList(),
                              Zentrova::test::kProgramStartMs);
    // Each of the editor's pages, the description's tool bar included.
    auto *pages = editor->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(pages);
    // Runs from the last page to the first, so page 0 is current at the end. The page number goes
    // into the picture's name: three pages give ware_main_window_2, _1 and _0.
    for (int page = pages->count() - 1; page >= 0; --page) {
        pages->setCurrentIndex(page);
        // Lets the event loop lay out and paint the new page before it is measured and grabbed.
        QTest::qWait(300);
        Zentrova::test::CheckTextsFit(window.data());
        Zentrova::test::CheckInsideParents(window.data());
        QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("ware_main_window_%1").arg(page))));
    }
}

QTEST_MAIN(tst_WareWindowOnSandbox)
#include "tst_WareWindowOnSandbox.moc"
