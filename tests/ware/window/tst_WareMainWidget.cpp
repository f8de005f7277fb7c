/*
 * Drives the goods window through a probe and compares what it shows with the fixture's goods, the
 * user's database and the calls that reach a fake marketplace. Before each test init makes a new
 * user with known goods, so expected lists and counts are computed from the fixture and not typed
 * in. Dialogs are handled by queued answers: a test queues them, gives the command, then checks
 * that the expected number was used up. The environment lives through all tests, so a test that
 * delays, holds or breaks a reply has to set it back itself.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/ImportWareCSVDlg.h"
#include "WarePlugin/dialogs/QuickImportDlg.h"
#include "WarePlugin/dialogs/WareDownloadDlg.h"
#include "WarePlugin/dialogs/WareExcelExportDlg.h"
#include "WarePlugin/dialogs/WareVenderImportDlg.h"
#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/upload/SyncRedCommentThread.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/window/WareMainWidget.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "support/BrowserStandIn.h"
#include "support/BusyMachine.h"
#include "support/CategoryFixture.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/GoodsFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "ware/WareRequestEnv.h"
#include "ware/WareWindowProbe.h"

#include <QClipboard>
#include <QDialog>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QHeaderView>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QtTest>

using namespace Zentrova::ware;
using namespace Zentrova::ware::entity;
using Zentrova::test::BrowserStandIn;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeServiceServer;
using Zentrova::test::GoodsFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Broken = Zentrova::test::FakeMarketplace::BrokenCategoryReply;

// Lets the enum be a column of test data, which QFETCH reads back by its type. The macro has to
// stand outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(Zentrova::test::FakeMarketplace::BrokenCategoryReply)

namespace {

// An answer held past any stop that cuts it short: a stop that waited for it
// instead fails the test's bound.
const int kHeldAnswerMs = 3 * Zentrova::test::kCutShortMs;

// init writes this many goods and FixtureIds walks the same number, so the two stay in step
// through this constant. A test that writes another number of goods cannot take its expectation
// from FixtureIds.
const int kGoods = 130;

// The probe's window, with its goods listed in id order and slots that must run.
class Window : public Zentrova::test::WareWindowProbe
{
public:
    // Sorted, so that comparisons do not depend on the column the list is sorted by. FixtureIds
    // gives its ids in index order, so the two agree only while the fixture's ids sort as text in
    // the order of their indexes. Tests about the order of rows use ListedIds or the model.
    QStringList ClientIds() const
    {
        QStringList ids = ListedIds();
        ids.sort();
        return ids;
    }
    // Hides the base's Call, which returns whether the slot ran. A failing QVERIFY returns from
    // this method only: the failure is recorded, but the calling test goes on with its next line.
    void Call(const char *slot) const { QVERIFY(WareWindowProbe::Call(slot)); }
};

// Returns the entry with exactly this text, or nullptr, which a caller has to check before it uses
// an uncertain entry. The search is recursive, so entries owned by a nested menu are found as
// well.
QAction *MenuEntry(QToolButton *button, const QString &text)
{
    // The menus get their entries when they are about to show. Without this signal a menu that was
    // never opened would have nothing to find.
    emit button->menu()->aboutToShow();
    for (QAction *action : button->menu()->findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Each way the list offers to leave the edited item or to act on goods.
void LeaveTheEditedItem(Window &window, const QString &way)
{
    // Ways that are a plain click on a tool button. A way that has neither a branch below nor an
    // entry here ends in Button with an empty text, so a new data row needs one of the two.
    const QMap<QString, QString> buttons = {{"upload", "上传商品"}, {"delete", "删除商品"},   {"export", "商品导出"},
                                            {"batch", "批量修改"},  {"download", "下载商品"}, {"import", "商品导入"}};
    // Row 2, while the edited item is in row 0, so that selecting or double-clicking it really
    // leaves the item. Column 3 holds the title.
    const QModelIndex other = window.Model()->index(2, 3);
    // Expects the close to be refused, so this helper suits only tests whose save fails. A failure
    // here ends the helper, not the test that called it.
    if (way == "close")
        QVERIFY(!window.widget.close());
    else if (way == "class")
        window.Select(WARE_CLASS_ONSALE);
    else if (way == "tab")
        window.Tabs()->setCurrentIndex(1);
    else if (way == "row")
        window.Table()->selectionModel()->select(other,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else if (way == "double")
        emit window.Table()->doubleClicked(other);
    else if (way == "upload entry")
        window.Call("OnMenuUploadWare");
    else if (way == "delete entry")
        Window::Entry(window.ContextMenu(window.RowPoint(0)), "本地删除")->trigger();
    else if (way == "book export")
        MenuEntry(window.Button("商品导出"), "图书商品导出")->trigger();
    else if (way == "book import")
        MenuEntry(window.Button("商品导入"), "导入图书CSV")->trigger();
    else
        window.Button(buttons.value(way))->click();
}

// Computes which goods a class should list: WareClassStatuses decides by the item's status, then
// the optional condition narrows the result. For the failed goods on sale, pass WARE_CLASS_ONSALE
// and a condition upload_status == 2. The ids come in index order.
QStringList FixtureIds(int classType, const std::function<bool(const WARE_LIST_STRUCT &)> &also = nullptr)
{
    QStringList ids;
    for (int i = 0; i < kGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        if (WareClassStatuses().Contains(classType, ware.ware_status) && (!also || also(ware)))
            ids << ware.client_id;
    }
    return ids;
}

// Joins ids for an SQL IN list: a and b become 'a','b'. An empty list becomes '', which matches
// only an empty client_id, so the statement stays valid.
QString QuotedIds(const QStringList &ids)
{
    return "'" + ids.join("','") + "'";
}

// Reads the summary of a finished deletion and closes its window.
ModalAnswers::Answer ReadSummary(QString &text)
{
    // While the dialog has no label with 共完成, the deletion is still running and false keeps the
    // answer pending. The text is written through a reference, so the caller's string has to
    // outlive the queued answer.
    return [&text](QDialog *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text().contains("共完成")) {
                text = label->text();
                dialog->reject();
                return true;
            }
        }
        return false;
    };
}

// The time comes from the server's clock, not the machine's, and carries the hours, minutes and
// seconds too. The format is the one in which the category update time is stored.
QString Today()
{
    return Zentrova::utils::HubnestHelp::Instance()->GetServerTime().toString("yyyy-MM-dd hh:mm:ss");
}

// Both conditions have to hold for the same line: a line with the right head and another with the
// right text do not add up to a match.
bool LoggedLine(const LogCapture &log, const QString &head, const QString &text)
{
    for (const QString &line : QString::fromUtf8(log.Text()).split('\n')) {
        if (line.startsWith(head) && line.contains(text))
            return true;
    }
    return false;
}

// A worker that makes a goods record in its own thread and hands it over.
class RecordWorker : public QThread
{
    Q_OBJECT

public:
    explicit RecordWorker(const WARE_LIST_STRUCT &row) : m_row(row) {}
    // Becomes null when the record is destroyed, which is how the test sees that the window
    // released it. The worker sets it and the test reads it only after wait(), so the two threads
    // do not touch it at the same time.
    QPointer<WareDataEntity> made;

signals:
    // The test connects this signal by its text, with SIGNAL and SLOT. The parameter types
    // therefore have to be spelled as in the window's slot; a difference would show only when the
    // connection fails at run time.
    void Stored(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before, QString beforeCats);

protected:
    // Starts no event loop, so the thread ends right after the emit while the record still belongs
    // to it. The record is on sale and the status before is the local store, which is the move the
    // window has to show.
    void run() override
    {
        auto *ware = new WareDataEntity(m_row.client_id);
        ware->SetWareId(m_row.ware_id);
        ware->SetTitle(m_row.title);
        ware->SetWareStatus(WareDataEntity::ON_SALE);
        ware->SetShopCategorys(QString());
        made = ware;
        emit Stored(ware, WareDataEntity::WARE_LOCAL, QString());
    }

private:
    WARE_LIST_STRUCT m_row;
};

} // namespace

class tst_WareMainWidget : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once and init before each test and each data row. A slot ending in
    // _data fills the rows for the slot of the same name without the ending; any other private
    // slot runs as a test of its own, so helpers must not be declared here.
    void initTestCase();
    void init();
    void firstLoadShowsTheLocalStoreNewestFirst();
    void eachClassListsItsGoodsUnderItsTabs_data();
    void eachClassListsItsGoodsUnderItsTabs();
    void switchDuringLoadingShowsOnlyTheNewClass();
    void merchantWithoutStockNeverSeesIt();
    void uploadFailedTabStaysWhereTheClassHasIt();
    void searchesEndInTheSearchResultWithItsCount();
    void searchKeepsTheFrozenPartInPlace();
    void fixedSearchesSortTheirOwnWay();
    void clearingTheSearchElsewhereOnlyResetsItsCount();
    void contextMenuFollowsTheClass();
    void menusAreFilledOnceAndTheCategoriesMenuEachTime();
    void searchBarButtonHidesAndShowsTheBar();
    void pasteIntoTemplatesMakesNewTemplates();
    void pasteIntoOnSaleGoodsPastesNothing();
    void restoreMovesOnlyWhatTheDatabaseTookBack();
    void goodsNumbersOfSelectedRowsGoToTheClipboard();
    void recordFromAWorkerMovesItsRowAndIsReleased();
    void editorSaveReplacesTheRow();
    void editorSaveMovingOutOfTheCategoryLeavesTheList();
    void closingAsksAboutUnsavedEdits_data();
    void closingAsksAboutUnsavedEdits();
    void refusedSaveKeepsTheWindowAndTheEdits_data();
    void refusedSaveKeepsTheWindowAndTheEdits();
    void answeredQuestionLetsTheRowChange_data();
    void answeredQuestionLetsTheRowChange();
    void selectedRowGoesToTheEditor_data();
    void selectedRowGoesToTheEditor();
    void statusTextsGoToTheirLabels_data();
    void statusTextsGoToTheirLabels();
    void uploadedItemMovesOrMarksItsRow_data();
    void uploadedItemMovesOrMarksItsRow();
    void uploadSendsTheCheckedGoods_data();
    void uploadSendsTheCheckedGoods();
    void listTakesTheRoomTheEditorLeaves();
    void refusedUploadShowsItsReasonInTheList();
    void flashSaleMerchantRunsCommentSync_data();
    void flashSaleMerchantRunsCommentSync();
    void categoryUpdateByHandFillsTheCache_data();
    void categoryUpdateByHandFillsTheCache();
    void cancelledCategoryUpdateSaysSo();
    void closingTheWindowEndsTheRunningUpdate();
    void closingTheWindowCutsHeldRequestsShort();
    void buttonsWithoutCheckedGoodsAskForThem_data();
    void buttonsWithoutCheckedGoodsAskForThem();
    void deleteFollowsTheClass_data();
    void deleteFollowsTheClass();
    void contextMenuDeletesTemplatesForGood();
    void onlineDeleteStopsAtTheCancel();
    void uploadFromTheMenuSendsTheSelectedRows();
    void automaticUpdateRunsOncePerServerDate_data();
    void automaticUpdateRunsOncePerServerDate();
    void byHandRefusedWhileTheAutomaticUpdateRuns();
    void categoryDownloadByVersionAsksForItsVersion_data();
    void categoryDownloadByVersionAsksForItsVersion();
    void downloadStopEnablesTheDownloadButton();
    void templateDownloadsMenuGoesUnderItsParent();

    void importEntriesOpenTheirDialogs_data();
    void importEntriesOpenTheirDialogs();
    void csvImportKindsOfOtherMenus_data();
    void csvImportKindsOfOtherMenus();
    void csvImportRefreshesTheEditor();
    void quickImportFromAnotherSenderIsRefused();
    void importedItemJoinsTheListAndCounts_data();
    void importedItemJoinsTheListAndCounts();
    void templateCommandTellsOnlyOfAWrittenFile_data();
    void templateCommandTellsOnlyOfAWrittenFile();
    void onlineTemplateEntriesAskForTheirKind_data();
    void onlineTemplateEntriesAskForTheirKind();
    void exportWithoutCheckedGoodsAsksForThem_data();
    void exportWithoutCheckedGoodsAsksForThem();
    void exportHandsTheCheckedGoodsOn_data();
    void exportHandsTheCheckedGoodsOn();
    void bookAudioVideoExportChecksCategories_data();
    void bookAudioVideoExportChecksCategories();
    void productPagesOfTheSelectedItems();
    void downloadedGoodsJoinTheListAndCounts();

private:
    // Shared by all tests. init renews the user, the goods and the category time, but leaves the
    // marketplace's delays, held replies and recorded calls as they are, so tests clear the calls
    // before counting them.
    WareRequestEnv m_env;
};

void tst_WareMainWidget::initTestCase()
{
    RegisterWareMetaTypes();
    QVERIFY(m_env.Start());
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // The category tests depend on this shop: a full update is expected to bring exactly its five
    // categories. It is seeded once, since the marketplace is not renewed between tests.
    Zentrova::test::SeedSampleShop(m_env.Market());
}

void tst_WareMainWidget::init()
{
    // The new user has to come first, because what follows is stored for the current user; the
    // path of ware.ini, for one, depends on the user's id. The goods are written before the seller
    // categories are reloaded, so the loader does not keep those of the previous test's user.
    m_env.Db().UseNewUser();
    QVERIFY(GoodsFixture::Write(kGoods));
    CatsLoader::Instance()->ReloadSellerCats();
    WareRequestEnv::SetUser(0);
    // The categories count as updated today, so windows do not update them on their own.
    QVERIFY(CategorySync::WriteCategoryUpdateTime(Today()));
}

void tst_WareMainWidget::firstLoadShowsTheLocalStoreNewestFirst()
{
    Window window;
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_LOCAL));
    QCOMPARE(window.TabTexts(), QStringList({"所有商品", "上传失败的商品"}));
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_LOCAL));
    QCOMPARE(window.Table()->horizontalHeader()->sortIndicatorSection(), 5);
    QCOMPARE(window.Table()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column 5 sorts downwards, so row 0 is the newest item. The fixture's later indexes are the
    // newer goods, which makes the last expected id the first one listed.
    QCOMPARE(window.Model()->GetClientId(0), FixtureIds(WARE_CLASS_LOCAL).last());
}

void tst_WareMainWidget::eachClassListsItsGoodsUnderItsTabs_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<QStringList>("tabs");
    // Columns hidden for the class, in rising order, because the test collects them by walking the
    // columns from left to right. Column 0, which holds the check box, is left out of the walk and
    // so must not be named here.
    QTest::addColumn<QList<int>>("hidden");
    QTest::newRow("root") << int(WARE_CLASS_NONE) << QStringList({"所有商品", "更改未上传的商品", "上传失败的商品"})
                          << QList<int>{1, 4, 13};
    // No tabs at all for templates: the test then also expects the tab bar itself to be hidden, as
    // it derives that from the empty list.
    QTest::newRow("templates") << int(WARE_CLASS_TEMPLATE) << QStringList() << QList<int>{2, 4, 12, 13};
    QTest::newRow("on sale") << int(WARE_CLASS_ONSALE) << QStringList({"所有商品", "更改未上传的商品", "上传失败的商品"})
                             << QList<int>{1, 4};
    QTest::newRow("for sale") << int(WARE_CLASS_FORSALE)
                              << QStringList({"所有商品", "更改未上传的商品", "上传失败的商品"}) << QList<int>{1, 4};
    QTest::newRow("local store") << int(WARE_CLASS_LOCAL) << QStringList({"所有商品", "上传失败的商品"})
                                 << QList<int>{1, 2, 4, 12};
    QTest::newRow("recycle bin") << int(WARE_CLASS_RECYCLE) << QStringList({"所有商品"}) << QList<int>{1, 2, 4, 12, 13};
    QTest::newRow("search result") << int(WARE_CLASS_SEARCH) << QStringList({"所有商品"}) << QList<int>{1, 4, 12, 13};
}

// The root lists nothing and the search result nothing before a search.
void tst_WareMainWidget::eachClassListsItsGoodsUnderItsTabs()
{
    QFETCH(int, classType);
    QFETCH(QStringList, tabs);
    QFETCH(QList<int>, hidden);
    Window window;
    // The root is not picked through Select like the classes, but set as the tree's first
    // top-level item.
    if (classType == WARE_CLASS_NONE)
        window.Tree()->setCurrentItem(window.Tree()->topLevelItem(0));
    else
        window.Select(classType);
    QCOMPARE(window.TabTexts(), tabs);
    QCOMPARE(window.Tabs()->isHidden(), tabs.isEmpty());
    QList<int> shownHidden;
    for (int column = 1; column < window.Model()->columnCount(); ++column) {
        if (window.Table()->isColumnHidden(column))
            shownHidden << column;
    }
    QCOMPARE(shownHidden, hidden);
    const bool listed = classType != WARE_CLASS_NONE && classType != WARE_CLASS_SEARCH;
    QCOMPARE(window.ClientIds(), listed ? FixtureIds(classType) : QStringList());
}

// The tree is driven past the probe, which would wait for each list.
void tst_WareMainWidget::switchDuringLoadingShowsOnlyTheNewClass()
{
    Window window;
    WareClassification *tree = window.widget.findChild<WareClassification *>("m_wareTree");
    // Two switches with no wait in between, so the first class may still be loading when the
    // second is chosen. Goods of the first that arrive late must neither replace nor join the
    // templates.
    tree->SelectClass(WARE_CLASS_FORSALE);
    tree->SelectClass(WARE_CLASS_TEMPLATE);
    window.WaitForList();
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_TEMPLATE));
    QCOMPARE(window.Table()->horizontalHeader()->sortIndicatorSection(), 5);
}

void tst_WareMainWidget::merchantWithoutStockNeverSeesIt()
{
    // With SetUser(1) column 11 has to stay hidden in all six classes. For the user of init,
    // SetUser(0), no class hides it, as the hidden columns listed for
    // eachClassListsItsGoodsUnderItsTabs show. Every switch sets the hidden columns anew, so the
    // check is repeated after each one.
    WareRequestEnv::SetUser(1);
    Window window;
    for (const int classType : {1, 2, 3, 4, 5, 6}) {
        window.Select(classType);
        QVERIFY2(window.Table()->isColumnHidden(11), qPrintable(QString::number(classType)));
    }
}

void tst_WareMainWidget::uploadFailedTabStaysWhereTheClassHasIt()
{
    Window window;
    window.Select(WARE_CLASS_ONSALE);
    // The failed goods are tab 2 here but tab 1 in the local store, which lacks the tab for
    // changed goods. The window has to keep the tab by its meaning: going from index 2 to index 2
    // would point past the end.
    window.Tabs()->setCurrentIndex(2);
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_ONSALE, [](const WARE_LIST_STRUCT &w) { return w.upload_status == 2; }));
    window.Select(WARE_CLASS_LOCAL);
    QCOMPARE(window.Tabs()->tabText(window.Tabs()->currentIndex()), QString("上传失败的商品"));
    const QStringList failed = FixtureIds(WARE_CLASS_LOCAL, [](const WARE_LIST_STRUCT &w) { return w.upload_status == 2; });
    // Without a failed item in the local store the comparison below would also pass on a list that
    // is wrongly empty.
    QVERIFY(!failed.isEmpty());
    QCOMPARE(window.ClientIds(), failed);

    window.Select(WARE_CLASS_FORSALE);
    // Tab 1 is for changed goods here, and the local store has no such tab, though it does have a
    // tab 1. The switch has to fall back to the first tab, not land on the failed goods by index.
    window.Tabs()->setCurrentIndex(1);
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_FORSALE, [](const WARE_LIST_STRUCT &w) { return w.upload_status == 0; }));
    window.Select(WARE_CLASS_LOCAL);
    QCOMPARE(window.Tabs()->tabText(window.Tabs()->currentIndex()), QString("所有商品"));
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_LOCAL));
}

void tst_WareMainWidget::searchesEndInTheSearchResultWithItsCount()
{
    Window window;
    window.widget.findChild<QLineEdit *>("lineEdit_WareName")->setText("T恤");
    window.widget.findChild<QPushButton *>("m_SearchBtn")->click();
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_SEARCH));
    // The search bar looks at every stored item, whatever its class.
    QStringList found;
    for (int i = 0; i < kGoods; ++i) {
        if (GoodsFixture::Ware(i).title.contains("T恤"))
            found << GoodsFixture::Ware(i).client_id;
    }
    // Guards the fixture: if no title held the word, an empty result and a count of 0 would pass
    // for a working search.
    QVERIFY(!found.isEmpty());
    QCOMPARE(window.ClientIds(), found);
    QCOMPARE(window.Count(WARE_CLASS_SEARCH), found.size());
    // The count is kept in the item's data and also written behind its name, as in (12) for twelve
    // found goods. Both are checked, since one could be updated without the other.
    QVERIFY(window.Tree()->findItem(WARE_CLASS_SEARCH, -1, -1)->text(0).endsWith(QStringLiteral("(%1)").arg(found.size())));
}

// The row numbers' column narrows with the fewer rows a search finds; the
// frozen part stays beside it, its rows level with the rest's.
void tst_WareMainWidget::searchKeepsTheFrozenPartInPlace()
{
    // Replaces the goods init wrote by 2000, so that one class alone has at least 1000 rows. Its
    // row numbers then have four digits, and a result with fewer rows needs a narrower column for
    // them. The new user needs its own seller categories and update time again.
    m_env.Db().UseNewUser();
    QVERIFY(GoodsFixture::Write(2000));
    CatsLoader::Instance()->ReloadSellerCats();
    QVERIFY(CategorySync::WriteCategoryUpdateTime(Today()));
    Window window;
    window.Select(WARE_CLASS_FORSALE);
    window.widget.resize(1350, 730);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    WareTableView *table = window.Table();
    QVERIFY(window.Model()->rowCount() >= 1000);
    // Scrolled well down before the search, so the frozen part has to follow both a changed width
    // and a changed scroll position.
    table->verticalScrollBar()->setValue(700);
    const int numbersWidth = table->verticalHeader()->width();
    window.widget.findChild<QLineEdit *>("lineEdit_WareName")->setText("T恤");
    window.widget.findChild<QPushButton *>("m_SearchBtn")->click();
    QTRY_VERIFY(table->verticalHeader()->width() < numbersWidth);
    QTableView *frozen = table->FrozenView();
    // The two viewports have different parents. Mapping the origin of both into the table's
    // coordinates makes their positions comparable.
    QCOMPARE(frozen->viewport()->mapTo(table, QPoint()), table->viewport()->mapTo(table, QPoint()));
    QCOMPARE(frozen->viewport()->height(), table->viewport()->height());
    // Row 0 pixels from the top must be the same in both views; a frozen part that kept its old
    // scroll position would show another row there.
    QCOMPARE(frozen->rowAt(0), table->rowAt(0));
}

void tst_WareMainWidget::fixedSearchesSortTheirOwnWay()
{
    Window window;
    window.Call("OnSearchRepeatWare");
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_SEARCH));
    QCOMPARE(window.Table()->horizontalHeader()->sortIndicatorSection(), 3);
    // The fixture has no goods this search regards as repeated, so the count is 0 while the class
    // and the sort column still change. Column 3 is the title; the search for goods without a shop
    // category sorts by column 2 instead.
    QCOMPARE(window.Count(WARE_CLASS_SEARCH), 0);
    window.Call("OnSearchNoShopCategoryWare");
    QCOMPARE(window.Table()->horizontalHeader()->sortIndicatorSection(), 2);
    const QStringList none = FixtureIds(WARE_CLASS_SEARCH, [](const WARE_LIST_STRUCT &w) { return w.shop_categorys.isEmpty(); });
    QCOMPARE(window.ClientIds(), none);
    QCOMPARE(window.Count(WARE_CLASS_SEARCH), none.size());
}

void tst_WareMainWidget::clearingTheSearchElsewhereOnlyResetsItsCount()
{
    Window window;
    window.Call("OnSearchNoShopCategoryWare");
    // Has to be above 0 first, otherwise the reset to 0 further down would prove nothing.
    QVERIFY(window.Count(WARE_CLASS_SEARCH) > 0);
    window.Select(WARE_CLASS_ONSALE);
    const QStringList onSale = window.ClientIds();
    window.widget.findChild<QPushButton *>("ClearBtn")->click();
    QCOMPARE(window.ClientIds(), onSale);
    QCOMPARE(window.Count(WARE_CLASS_SEARCH), 0);
    QVERIFY(window.Tree()->m_searchCondition.IsEmpty());
    // Going back to the search result must not run the old search again: the condition was
    // emptied, so the list stays empty just as before a first search.
    window.Select(WARE_CLASS_SEARCH);
    QCOMPARE(window.Model()->rowCount(), 0);
}

void tst_WareMainWidget::contextMenuFollowsTheClass()
{
    Window window;
    window.widget.resize(1000, 900);
    // Gives nearly all the height to the list, so that free room is left below the last row. The
    // point beside the rows lies there, and the check on indexAt fails early if the rows ever fill
    // the view.
    window.widget.findChild<QSplitter *>("splitter")->setSizes({800, 100});
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    const QPoint beside(5, window.Table()->viewport()->height() - 2);
    QVERIFY(window.Table()->indexAt(beside).row() < 0);
    // The paste entry reads 粘贴商品- as long as nothing was copied. After OnMenuCopyWare the same
    // entry comes without the dash, although the class has changed to the templates in between.
    QCOMPARE(window.ContextTexts(beside), QStringList({"新建商品", "粘贴商品-"}));
    const QStringList onRow = window.ContextTexts(window.RowPoint(0));
    QVERIFY(onRow.contains("粘贴商品-"));
    QVERIFY(onRow.contains("本地删除"));
    window.SelectRows({0});
    window.Call("OnMenuCopyWare");
    window.Select(WARE_CLASS_TEMPLATE);
    QCOMPARE(window.ContextTexts(beside), QStringList({"新建模板", "粘贴商品"}));
    window.Select(WARE_CLASS_RECYCLE);
    // The recycle bin offers nothing beside its rows, not even an empty paste entry; on a row it
    // offers the way back to the local store.
    QCOMPARE(window.ContextTexts(beside), QStringList());
    QVERIFY(window.ContextTexts(window.RowPoint(0)).contains("还原至本地仓库"));
    window.Call("OnSearchNoShopCategoryWare");
    QCOMPARE(window.ContextTexts(window.RowPoint(0)),
             QStringList({"勾选", "取消勾选", "全选", "上传", "复制商品", "复制商品编号"}));
}

void tst_WareMainWidget::menusAreFilledOnceAndTheCategoriesMenuEachTime()
{
    Window window;
    const QList<QMenu *> menus = {window.Button("商品导入")->menu(), window.Button("高级搜索")->menu(),
                                  window.Button("商品导出")->menu()};
    const QList<int> sizes = {8, 3, 3};
    for (int i = 0; i < menus.size(); ++i) {
        // Showing a menu a second time must not append its entries again: the import menu stays at
        // 8 entries, the other two at 3.
        for (int round = 0; round < 2; ++round) {
            emit menus.at(i)->aboutToShow();
            QCOMPARE(menus.at(i)->actions().size(), sizes.at(i));
        }
    }
    QMenu *cats = window.Button("更新类目")->menu();
    emit cats->aboutToShow();
    // Marks an entry to tell a rebuilt menu from one that was kept. After the next aboutToShow the
    // mark has to be gone and the number of entries still be 2.
    cats->actions().first()->setText("changed");
    emit cats->aboutToShow();
    QCOMPARE(cats->actions().size(), 2);
    QCOMPARE(cats->actions().first()->text(), QString("默认下载方式（速度快，但失败率高）"));
}

void tst_WareMainWidget::searchBarButtonHidesAndShowsTheBar()
{
    Window window;
    // Fetched once and kept: the button is looked up by its text, and a click changes that text to
    // 展开搜索栏.
    QToolButton *button = window.Button("收起搜索栏");
    QWidget *bar = window.widget.findChild<QLineEdit *>("lineEdit_WareName")->parentWidget();
    // Climbs from the name field until it meets the search bar itself, recognised by its class
    // name. If there is none, the loop ends with a null pointer and the check below fails instead
    // of crashing.
    while (bar && !bar->inherits("Zentrova::ware::WareSearch"))
        bar = bar->parentWidget();
    QVERIFY(bar && !bar->isHidden());
    button->click();
    QVERIFY(bar->isHidden());
    QCOMPARE(button->text(), QString("展开搜索栏"));
    QCOMPARE(button->toolTip(), QString("展开搜索栏"));
    button->click();
    QVERIFY(!bar->isHidden());
    QCOMPARE(button->text(), QString("收起搜索栏"));
}

void tst_WareMainWidget::pasteIntoTemplatesMakesNewTemplates()
{
    Window window;
    window.Select(WARE_CLASS_ONSALE);
    // Read before the class changes, as the model lists the templates afterwards and the rows no
    // longer mean these goods.
    const QStringList copied = {window.Model()->GetClientId(0), window.Model()->GetClientId(1)};
    window.SelectRows({0, 1});
    window.Call("OnMenuCopyWare");
    window.Select(WARE_CLASS_TEMPLATE);
    const int before = window.Model()->rowCount();
    const int count = window.Count(WARE_CLASS_TEMPLATE);
    window.Call("OnMenuPasteWare");
    QCOMPARE(window.Model()->rowCount(), before + 2);
    QCOMPARE(window.Count(WARE_CLASS_TEMPLATE), count + 2);
    QList<WARE_LIST_STRUCT> rows;
    // In LIKE each underscore stands for exactly one character, so only names made of 模板 and a
    // fixed number of characters are found. Those are the names given to pasted templates.
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(
        WareQuery::ListHead() + "WHERE template_name LIKE '模板__________' ORDER BY title", rows, {}));
    QCOMPARE(rows.size(), 2);
    // A pasted template gets a new id in braces, with 36 hexadecimal digits and hyphens inside. It
    // is a new item: no number at the marketplace (0) and the status 2013, whatever the copied
    // item had.
    QRegularExpression braced("^\\{[0-9a-f-]{36}\\}$");
    for (const WARE_LIST_STRUCT &row : rows) {
        QVERIFY(braced.match(row.client_id).hasMatch());
        QVERIFY(!copied.contains(row.client_id));
        QCOMPARE(row.ware_id, qint64(0));
        QCOMPARE(int(row.ware_status), 2013);
        QVERIFY(window.ClientIds().contains(row.client_id));
    }
    // Pasting again pastes again: the copy stays.
    window.Call("OnMenuPasteWare");
    QCOMPARE(window.Model()->rowCount(), before + 4);
}

void tst_WareMainWidget::pasteIntoOnSaleGoodsPastesNothing()
{
    // Started before the window so that the refusal is captured. The log is the only sign of it
    // here, since the list and the count stay as they were.
    LogCapture log;
    QVERIFY(log.IsValid());
    Window window;
    window.SelectRows({0});
    window.Call("OnMenuCopyWare");
    window.Select(WARE_CLASS_ONSALE);
    const QStringList listed = window.ClientIds();
    const int count = window.Count(WARE_CLASS_ONSALE);
    window.Call("OnMenuPasteWare");
    QCOMPARE(window.ClientIds(), listed);
    QCOMPARE(window.Count(WARE_CLASS_ONSALE), count);
    QVERIFY(LoggedLine(log, "INFO  ware ", "粘贴：当前分类不能进行粘贴操作！"));
}

void tst_WareMainWidget::restoreMovesOnlyWhatTheDatabaseTookBack()
{
    Window window;
    window.Select(WARE_CLASS_RECYCLE);
    // The counts in the tree can arrive after the window has opened. Waiting for the expected
    // value first gives a firm starting point; a count read too early would spoil the differences
    // checked at the end.
    QTRY_COMPARE(window.Count(WARE_CLASS_RECYCLE), FixtureIds(WARE_CLASS_RECYCLE).size());
    const int binned = window.Count(WARE_CLASS_RECYCLE);
    const int local = window.Count(WARE_CLASS_LOCAL);
    // One of three has SKUs whose ids the database refuses to clear.
    int refused = -1;
    for (int row = 0; row < 3; ++row) {
        // Takes the fixture's index out of the client id: the part behind the first hyphen, so an
        // id ending in -24 gives 24. The last of the three rows that has SKUs is the one to be
        // refused.
        const int i = window.Model()->GetClientId(row).section('-', 1).toInt();
        if (!GoodsFixture::Skus(i).isEmpty())
            refused = row;
    }
    QVERIFY(refused >= 0);
    const QString refusedId = window.Model()->GetClientId(refused);
    // The trigger aborts any update of this one item's SKU rows, so its restore fails in the
    // database while the other two succeed. That gives the numbers below: the list and the bin
    // lose 2, the local store gains 2, and the refused row stays listed.
    QVERIFY(m_env.Db().ExecStatement("Ware", QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ware_sku WHEN "
                                                            "old.client_id='%1' BEGIN SELECT RAISE(ABORT, 'no'); END")
                                                 .arg(refusedId)));
    window.SelectRows({0, 1, 2});
    const int rows = window.Model()->rowCount();
    window.Call("OnMenuRestoreWare");
    QCOMPARE(window.Model()->rowCount(), rows - 2);
    QVERIFY(window.ClientIds().contains(refusedId));
    QCOMPARE(window.Count(WARE_CLASS_RECYCLE), binned - 2);
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), local + 2);
}

void tst_WareMainWidget::goodsNumbersOfSelectedRowsGoToTheClipboard()
{
    Window window;
    const WARE_LIST_STRUCT local = GoodsFixture::Ware(11);
    const WARE_LIST_STRUCT onSale = GoodsFixture::Ware(3);
    const WARE_LIST_STRUCT forSale = GoodsFixture::Ware(1);
    // The local item has no number at the marketplace. Three rows are selected, but the clipboard
    // must get two lines and no 0 among them.
    QCOMPARE(local.ware_id, qint64(0));
    const WareQuery search(WareQuery::ListHead() + "WHERE client_id IN (?,?,?)",
                           {local.client_id, onSale.client_id, forSale.client_id});
    // Lists exactly these three goods of different classes by setting the condition and calling
    // the window's search slot directly; the search bar has no field for such a choice.
    window.Tree()->m_searchCondition = search;
    QVERIFY(QMetaObject::invokeMethod(&window.widget, "OnSearchWare", Q_ARG(QString, search.Text())));
    QCOMPARE(window.Model()->rowCount(), 3);
    // Emptied so that text left from elsewhere cannot pass for the result.
    QApplication::clipboard()->clear();
    window.SelectRows({0, 1, 2});
    window.Call("OnMenuCopyWareIdToClipboard");
    QStringList lines = QApplication::clipboard()->text().split('\n');
    lines.sort();
    QCOMPARE(lines, QStringList({QString::number(forSale.ware_id), QString::number(onSale.ware_id)}));
}

// The record is made in a worker whose thread has ended by the time the
// window releases it: it must still go.
void tst_WareMainWidget::recordFromAWorkerMovesItsRowAndIsReleased()
{
    Window window;
    QTRY_COMPARE(window.Count(WARE_CLASS_LOCAL), FixtureIds(WARE_CLASS_LOCAL).size());
    const int local = window.Count(WARE_CLASS_LOCAL);
    const int onSale = window.Count(WARE_CLASS_ONSALE);
    WARE_LIST_STRUCT row = GoodsFixture::Ware(11);
    QVERIFY(window.ClientIds().contains(row.client_id));
    row.ware_id = 1777;
    RecordWorker worker(row);
    // Queued, so the slot runs in the window's thread and not in the worker that emits the signal.
    // The argument types have to be registered for that, which initTestCase does before any window
    // exists.
    QObject::connect(&worker, SIGNAL(Stored(WareDataEntity *, WareDataEntity::ENUM_WARE_STATUS, QString)),
                     &window.widget,
                     SLOT(OnOneWareDownloadFinished(WareDataEntity *, WareDataEntity::ENUM_WARE_STATUS, QString)),
                     Qt::QueuedConnection);
    worker.start();
    // Blocks this thread, so the queued signal is still undelivered when the worker ends. It is
    // handled only in the wait that follows, when the record's own thread has already finished.
    QVERIFY(worker.wait(5000));
    QVERIFY(worker.made);
    QTRY_VERIFY(!window.ClientIds().contains(row.client_id));
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), local - 1);
    QCOMPARE(window.Count(WARE_CLASS_ONSALE), onSale + 1);
    // Delivers deletions that were posted with deleteLater, so the pointer below tells whether the
    // record was really released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!worker.made);
}

void tst_WareMainWidget::editorSaveReplacesTheRow()
{
    Window window;
    WARE_LIST_STRUCT row = GoodsFixture::Ware(11);
    const int rows = window.Model()->rowCount();
    row.title = QStringLiteral("改过的标题");
    // Emits the editor's signal as a finished save would, without storing anything. The row is
    // matched by its client id: the number of rows stays, only the title in column 3 changes.
    QVERIFY(QMetaObject::invokeMethod(window.Editor(), "SaveChangeSuccess", Q_ARG(WARE_LIST_STRUCT, row)));
    QCOMPARE(window.Model()->rowCount(), rows);
    bool found = false;
    for (int r = 0; r < rows; ++r) {
        if (window.Model()->GetClientId(r) == row.client_id) {
            QCOMPARE(window.Model()->index(r, 3).data().toString(), row.title);
            found = true;
        }
    }
    // Without this the loop could pass by never meeting the item.
    QVERIFY(found);
    QCOMPARE(window.Editor()->GetClientId(), row.client_id);
}

// The editor tells the new shop categories before the saved row comes: a
// row that left the selected category stays out of its list.
void tst_WareMainWidget::editorSaveMovingOutOfTheCategoryLeavesTheList()
{
    Window window;
    // The entry of the waiting goods with category 0, which holds those without a shop category.
    // An item given the category 12-12 no longer belongs there.
    QTreeWidgetItem *ungrouped = window.Tree()->findItem(WARE_CLASS_FORSALE, 0, 0);
    window.Tree()->setCurrentItem(ungrouped);
    const QStringList listed = window.ListedIds();
    QVERIFY(!listed.isEmpty());
    QTRY_COMPARE(WareClassification::ItemData(ungrouped)->nCount, listed.size());
    WARE_LIST_STRUCT row = GoodsFixture::Ware(listed.first().section('-', 1).toInt());
    QCOMPARE(row.client_id, listed.first());
    row.shop_categorys = QStringLiteral("12-12");
    // Number, client id, old categories (none) and new ones, in the order the editor gives them.
    // This signal has to come before SaveChangeSuccess, or the window would put the saved row into
    // a list it has just left.
    QVERIFY(QMetaObject::invokeMethod(window.Editor(), "sigWareSellerCatChanged", Q_ARG(qint64, row.ware_id),
                                      Q_ARG(QString, row.client_id), Q_ARG(QString, QString()),
                                      Q_ARG(QString, row.shop_categorys)));
    QVERIFY(QMetaObject::invokeMethod(window.Editor(), "SaveChangeSuccess", Q_ARG(WARE_LIST_STRUCT, row)));
    // The rest keeps its order, with only the first item gone. The count falls by exactly one
    // although two signals speak of the same item.
    QCOMPARE(window.ListedIds(), listed.mid(1));
    QCOMPARE(WareClassification::ItemData(ungrouped)->nCount, listed.size() - 1);
}

void tst_WareMainWidget::closingAsksAboutUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("saved") << int(QMessageBox::Yes);
    QTest::newRow("dropped") << int(QMessageBox::No);
}

// Whatever closes the window (its sub-window, the program's 退出) asks about
// the editor's changes first, as switching the class does.
void tst_WareMainWidget::closingAsksAboutUnsavedEdits()
{
    QFETCH(int, answer);
    Window window;
    window.SelectRows({0});
    const QString clientId = window.Editor()->GetClientId();
    // The title is read from the database and not from the editor, so the result shows whether the
    // change was really stored or dropped.
    const QString stored = "SELECT title FROM ware_data WHERE client_id='" + clientId + "'";
    const QString before = m_env.Db().Scalar("Ware", stored).toString();
    auto *title = window.Editor()->findChild<QLineEdit *>("m_ptitleEdit");
    title->selectAll();
    // Sends the whole text with one key event, since keyClicks types single plain characters. The
    // selected old title is replaced, which marks the item as modified.
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_A, QStringLiteral("关窗前改的标题"), Qt::NoModifier);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    // Saved, the fixture's item is listed with what the basic page finds missing.
    if (answer == QMessageBox::Yes)
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Closing succeeds with either answer, because Yes is followed by a save that goes through. A
    // refused save is covered by refusedSaveKeepsTheWindowAndTheEdits.
    QVERIFY(window.widget.close());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains("商品有修改是否保存？"), qPrintable(answers.Seen().first()));
    QCOMPARE(m_env.Db().Scalar("Ware", stored).toString(),
             answer == QMessageBox::Yes ? QString("关窗前改的标题") : before);
}

void tst_WareMainWidget::refusedSaveKeepsTheWindowAndTheEdits_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("window's close") << QStringLiteral("close");
    QTest::newRow("class switch") << QStringLiteral("class");
    QTest::newRow("tab switch") << QStringLiteral("tab");
    QTest::newRow("another row") << QStringLiteral("row");
    QTest::newRow("double click") << QStringLiteral("double");
    QTest::newRow("upload button") << QStringLiteral("upload");
    QTest::newRow("upload entry") << QStringLiteral("upload entry");
    QTest::newRow("delete button") << QStringLiteral("delete");
    QTest::newRow("delete entry") << QStringLiteral("delete entry");
    QTest::newRow("export button") << QStringLiteral("export");
    QTest::newRow("book export") << QStringLiteral("book export");
    QTest::newRow("batch edit") << QStringLiteral("batch");
    QTest::newRow("goods download") << QStringLiteral("download");
    QTest::newRow("import button") << QStringLiteral("import");
    QTest::newRow("book import") << QStringLiteral("book import");
}

// Yes to the question with a value the editor refuses: the window, the list,
// the selected row and the typed values stay as they were, still waiting for
// a save, and the command asked for goes no further.
void tst_WareMainWidget::refusedSaveKeepsTheWindowAndTheEdits()
{
    QFETCH(QString, way);
    Window window;
    window.widget.resize(1000, 900);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    // Two goods are checked so that upload, delete and export would have something to act on. With
    // nothing checked they would stop at their own request to check goods, and the test could not
    // tell whether the refused save stopped them.
    window.CheckFirst(2);
    window.SelectRows({0});
    const QString clientId = window.Editor()->GetClientId();
    // A 岚港价 above the 市场价, which no save may store; the item's stock is its SKUs'.
    auto *price = window.Editor()->findChild<QLineEdit *>("m_pQXPriceEdit");
    price->selectAll();
    QTest::keyClicks(price, "999999999");
    // A dialog other than the one expected is closed, so a command that goes
    // on shows as answers left over instead of a wait.
    const auto orClose = [](const ModalAnswers::Answer &answer) {
        // Counts every dialog as one answer, whether it is the expected one or not. The number of
        // answers left therefore equals three minus the number of modal dialogs that appeared.
        return [answer](QDialog *dialog) {
            if (!answer(dialog))
                dialog->reject();
            return true;
        };
    };
    ModalAnswers answers;
    // Yes to the question whether to save, then OK to the refusal. The third answer is there to be
    // left over: a command that went on to a dialog of its own would use it up, and Pending would
    // be 0 instead of 1.
    answers.Then(orClose(ModalAnswers::Click(QMessageBox::Yes))).Then(orClose(ModalAnswers::Click(QMessageBox::Ok)));
    answers.Then(orClose(ModalAnswers::Click(QMessageBox::No)));
    LeaveTheEditedItem(window, way);
    QCOMPARE(answers.Pending(), 1);
    QVERIFY2(answers.Seen().first().contains("商品有修改是否保存？"), qPrintable(answers.Seen().first()));
    QVERIFY2(answers.Seen().at(1).contains("岚港价必须小于或等于市场价"), qPrintable(answers.Seen().at(1)));
    // Looked for separately because the export dialog is opened beside the window and is not
    // modal, so it would not show in the count of answers.
    QVERIFY(!window.widget.findChild<QDialog *>("ware_export_dialog"));
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_LOCAL));
    QCOMPARE(window.Tabs()->currentIndex(), 0);
    QCOMPARE(window.ClientIds(), FixtureIds(WARE_CLASS_LOCAL));
    QCOMPARE(window.SelectedClientId(), clientId);
    QCOMPARE(window.Editor()->GetClientId(), clientId);
    // Neither the typed price nor the mark of being modified may be lost, so the merchant can
    // correct the value and save again.
    QCOMPARE(price->text(), QStringLiteral("999999999"));
    QVERIFY(window.Editor()->IsModified());
}

void tst_WareMainWidget::answeredQuestionLetsTheRowChange_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("saved") << int(QMessageBox::Yes);
    QTest::newRow("dropped") << int(QMessageBox::No);
}

// A save that is stored, or changes the merchant drops, let the list move on.
void tst_WareMainWidget::answeredQuestionLetsTheRowChange()
{
    QFETCH(int, answer);
    Window window;
    window.SelectRows({0});
    const QString edited = window.Editor()->GetClientId();
    auto *title = window.Editor()->findChild<QLineEdit *>("m_ptitleEdit");
    title->selectAll();
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_A, QStringLiteral("换行前改的标题"), Qt::NoModifier);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    // Saved, the fixture's item is listed with what the basic page finds missing.
    if (answer == QMessageBox::Yes)
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Read before the selection changes and compared with both the list and the editor afterwards,
    // since one could move on without the other.
    const QString other = window.Model()->GetClientId(2);
    window.Table()->selectionModel()->select(window.Model()->index(2, 3),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.SelectedClientId(), other);
    QCOMPARE(window.Editor()->GetClientId(), other);
    QVERIFY(!window.Editor()->IsModified());
    const QString stored = "SELECT title FROM ware_data WHERE client_id='" + edited + "'";
    // One comparison for both rows of data: the stored title equals the typed one exactly when the
    // answer was Yes.
    QCOMPARE(m_env.Db().Scalar("Ware", stored).toString() == QStringLiteral("换行前改的标题"),
             answer == QMessageBox::Yes);
}

void tst_WareMainWidget::selectedRowGoesToTheEditor_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<bool>("editable");
    QTest::newRow("local store") << int(WARE_CLASS_LOCAL) << true;
    QTest::newRow("recycle bin") << int(WARE_CLASS_RECYCLE) << false;
}

void tst_WareMainWidget::selectedRowGoesToTheEditor()
{
    QFETCH(int, classType);
    QFETCH(bool, editable);
    Window window;
    window.Select(classType);
    // With no row selected the editor takes no input. In the recycle bin it shows the selected
    // item but stays disabled, and clearing the selection disables it again in either class.
    QVERIFY(!window.Editor()->findChild<QLineEdit *>()->isEnabled());
    window.SelectRows({1});
    QCOMPARE(window.Editor()->GetClientId(), window.Model()->GetClientId(1));
    QCOMPARE(window.Editor()->findChild<QLineEdit *>()->isEnabled(), editable);
    window.Table()->clearSelection();
    QVERIFY(!window.Editor()->findChild<QLineEdit *>()->isEnabled());
}

void tst_WareMainWidget::statusTextsGoToTheirLabels_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("left") << "已保存" << 0 << "已保存" << "旧的右边";
    QTest::newRow("right in red") << "保存失败" << 1 << "旧的左边" << "<font color=#FF0000>保存失败</font>";
    // A server's error shows as written: its markup loads nothing.
    QTest::newRow("markup left") << "<img src=\"data:image/png;base64,AA\">" << 0
                                 << "<img src=\"data:image/png;base64,AA\">" << "旧的右边";
    QTest::newRow("markup right") << "<img src=\"x.png\">" << 1 << "旧的左边"
                                  << "<font color=#FF0000>&lt;img src=&quot;x.png&quot;&gt;</font>";
    QTest::newRow("cleared") << "" << 2 << "" << "";
    QTest::newRow("text with 2 changes nothing") << "x" << 2 << "旧的左边" << "旧的右边";
    QTest::newRow("other index") << "x" << 7 << "旧的左边" << "旧的右边";
}

void tst_WareMainWidget::statusTextsGoToTheirLabels()
{
    QFETCH(QString, message);
    QFETCH(int, index);
    QFETCH(QString, left);
    QFETCH(QString, right);
    Window window;
    // The left label comes first, then the right one. Both get an old text beforehand, so a
    // message that should leave a label alone can be told from one that clears it.
    QList<QLabel *> labels = window.widget.findChild<QStatusBar *>("WareStatusBar")->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);
    labels.at(0)->setText("旧的左边");
    labels.at(1)->setText("旧的右边");
    QVERIFY(QMetaObject::invokeMethod(window.Editor(), "WareStatusChanged", Q_ARG(QString, message), Q_ARG(int, index)));
    QCOMPARE(labels.at(0)->text(), left);
    // Plain text on the left shows markup as it was written. The right label needs markup for its
    // red colour, so there the message itself has to be escaped: <img becomes &lt;img inside the
    // font tag.
    QCOMPARE(labels.at(0)->textFormat(), Qt::PlainText);
    QCOMPARE(labels.at(1)->text(), right);
}

void tst_WareMainWidget::uploadedItemMovesOrMarksItsRow_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("dstType");
    QTest::addColumn<int>("uploadStatus");
    // The last column is the mark expected in the row: 1 for 已上传, 2 for 上传失败, and -1 when the item
    // has left the local store and no row is to be found.
    QTest::newRow("uploaded, same class") << 1 << int(WARE_CLASS_LOCAL) << 1;
    QTest::newRow("failed, same class") << 0 << int(WARE_CLASS_LOCAL) << 2;
    QTest::newRow("now on sale") << 1 << int(WARE_CLASS_ONSALE) << -1;
}

void tst_WareMainWidget::uploadedItemMovesOrMarksItsRow()
{
    QFETCH(int, state);
    QFETCH(int, dstType);
    QFETCH(int, uploadStatus);
    Window window;
    QTRY_COMPARE(window.Count(WARE_CLASS_LOCAL), FixtureIds(WARE_CLASS_LOCAL).size());
    const int local = window.Count(WARE_CLASS_LOCAL);
    const QString clientId = GoodsFixture::Ware(11).client_id;
    QVERIFY(QMetaObject::invokeMethod(&window.widget, "OnUploadSucceed", Q_ARG(QString, clientId),
                                      Q_ARG(qint16, qint16(state)), Q_ARG(WARE_CLASS, WARE_CLASS_LOCAL),
                                      Q_ARG(WARE_CLASS, dstType), Q_ARG(int, 1), Q_ARG(QString, QString())));
    QCOMPARE(window.ClientIds().contains(clientId), uploadStatus >= 0);
    // An upload within the class changes no count, even a failed one. Only an item that goes on
    // sale takes one off the local store.
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), dstType == WARE_CLASS_LOCAL ? local : local - 1);
    for (int row = 0; row < window.Model()->rowCount() && uploadStatus >= 0; ++row) {
        if (window.Model()->GetClientId(row) == clientId)
            QCOMPARE(window.Model()->index(row, 12).data().toString(), uploadStatus == 1 ? QString("已上传") : QString("上传失败"));
    }
}

void tst_WareMainWidget::uploadSendsTheCheckedGoods_data()
{
    QTest::addColumn<int>("merchantType");
    // Number of SKU pairs expected at the comment synchronisation: one for the flash-sale shop,
    // none for the other. The test goes no further than the empty list of calls when it is 0.
    QTest::addColumn<int>("pairs");
    QTest::newRow("flash-sale shop") << 8 << 1;
    QTest::newRow("other shop") << 0 << 0;
}

// The dialog uploads the checked goods; the item leaves the local store for
// the goods on the marketplace, and a flash-sale shop's new SKUs reach the
// comment synchronisation.
void tst_WareMainWidget::uploadSendsTheCheckedGoods()
{
    QFETCH(int, merchantType);
    QFETCH(int, pairs);
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = WareRequestEnv::Token;
    info.app_key = WareRequestEnv::AppKey;
    info.app_secret_key = WareRequestEnv::PluginSecret;
    info.flash_sale = merchantType;
    UserInfo::Instance()->SetUserInfo(info);
    // Removes the fixture's goods and waiting comment pairs, so up1 is the only item listed and
    // the counts can be compared with 1 and 0.
    QVERIFY(m_env.Db().Exec("Ware", "DELETE FROM ware_data; DELETE FROM ware_sku; DELETE FROM synccomment"));
    m_env.Network().ServiceServer().ClearCalls();
    // The SKU whose comments the new one takes is on the marketplace.
    FakeMarketplace::Ware old;
    FakeMarketplace::Sku oldSku;
    oldSku.skuId = 501;
    oldSku.attributes = "1:1";
    old.skus << oldSku;
    m_env.Market().AddWare(old);
    WareDataEntity ware("up1");
    ware.SetTitle("上传的茶");
    ware.SetQxPrice(1234);
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId("up1");
    sku->SetAttributes("1:1");
    // The local SKU still carries 501, the id of the old SKU on the marketplace. The uploaded one
    // gets an id of its own, and the pair sent later joins the two: original_skuid 501 and
    // red_skuid the new id.
    sku->SetSkuId(501);
    sku->SetQxPrice(1234);
    ware.SkuList() << sku;
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));
    // Marks the item as complete, since an item stored as incomplete is refused by the upload, as
    // refusedUploadShowsItsReasonInTheList shows.
    QVERIFY(m_env.Db().Exec("Ware", "UPDATE ware_data SET is_wareinfo_complete=1"));
    Window window;
    QCOMPARE(window.ClientIds(), QStringList({"up1"}));
    QTRY_COMPARE(window.Count(WARE_CLASS_LOCAL), 1);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    window.Button("上传商品")->click();
    QVERIFY(answers.Seen().join(' ').contains("提示：请勾选要上传的商品！"));
    bool started = false;
    // Called again as long as it returns false. The flag makes sure the upload is started only
    // once, and the text 关闭 on the second button is the sign that it has ended and the dialog may
    // be closed.
    answers.Then([&started](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>("Upload");
        auto *close = dialog->findChild<QPushButton *>("Cancel");
        if (!start || !close)
            return false;
        if (!started)
            start->click();
        started = true;
        if (close->text() != QString("关闭"))
            return false;
        close->click();
        return true;
    });
    window.Model()->setData(window.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    window.Button("上传商品")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Model()->rowCount(), 0);
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), 0);
    const qint64 wareId = m_env.Db().Scalar("Ware", "SELECT ware_id FROM ware_data WHERE client_id='up1'").toLongLong();
    QCOMPARE(m_env.Market().FindWare(wareId)->title, QString("上传的茶"));
    const QList<Zentrova::test::FakeApiCall> sent =
        m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod);
    if (pairs == 0) {
        QVERIFY(sent.isEmpty());
        return;
    }
    // The synchronisation runs in its own thread, so its call may come after the dialog has
    // closed. The list taken above could be too early for this case and serves only the shop
    // without pairs.
    QTRY_VERIFY(!m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod).isEmpty());
    const QVariantMap pair = m_env.Network()
                                 .ServiceServer()
                                 .CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod)
                                 .first()
                                 .ParamJsonObject();
    QCOMPARE(pair.value("original_skuid").toString(), QString("501"));
    QCOMPARE(pair.value("red_skuid").toLongLong(), m_env.Market().FindWare(wareId)->skus.first().skuId);
    // The stored pair is removed once it has been sent. That happens after the call was seen, so
    // the empty table is waited for.
    QTRY_COMPARE(m_env.Db().Scalar("Ware", "SELECT count(*) FROM synccomment").toInt(), 0);
}

// An item stored as incomplete without a reason is refused with what it
// lacks, and its row says so once the upload dialog has closed.
void tst_WareMainWidget::refusedUploadShowsItsReasonInTheList()
{
    const QString clientId = GoodsFixture::Ware(24).client_id;
    // Clears the stored reason, so the text found in the list at the end can only come from this
    // upload.
    QVERIFY(m_env.Db().Exec("Ware", "UPDATE ware_data SET error_msg='' WHERE client_id='" + clientId + "'"));
    Window window;
    const int row = window.ListedIds().indexOf(clientId);
    QVERIFY(row >= 0);
    QCOMPARE(window.Model()->index(row, kColumnErrorMsg).data().toString(), QString());
    QString status;
    ModalAnswers answers;
    answers.Then([&status](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>("Upload");
        auto *close = dialog->findChild<QPushButton *>("Cancel");
        if (!start || !close)
            return false;
        if (start->isEnabled())
            start->click();
        if (close->text() != QString("关闭"))
            return false;
        // Column 2 of the dialog's table holds the result. It is read before the click on close,
        // while the table still exists.
        status = dialog->findChild<QTableWidget *>()->item(0, 2)->text();
        close->click();
        return true;
    });
    window.Model()->setData(window.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    window.Button("上传商品")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(status, QString("商品主图不能为空"));
    // The item was not uploaded and keeps its row, so the reason can be read from the same row as
    // before.
    QCOMPARE(window.Model()->GetClientId(row), clientId);
    QCOMPARE(window.Model()->index(row, kColumnErrorMsg).data().toString(), QString("商品主图不能为空"));
}

// In a goods window as short as the shell's default frame gives it, the
// editor keeps to what it needs and the list shows five rows at least; a
// taller window lengthens the list alone.
void tst_WareMainWidget::listTakesTheRoomTheEditorLeaves()
{
    Window window;
    window.widget.resize(1340, 600);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    const int editor = window.Editor()->height();
    // The window's 210 pixels, or more when the editor needs more (its basic page scrolls).
    QCOMPARE(editor, qMax(210, window.Editor()->minimumSizeHint().height()));
    // Measured in rows and not in pixels, since the height of a row depends on the font. The text
    // on failure gives the height found.
    QVERIFY2(window.Table()->viewport()->height() >= 5 * window.Table()->rowHeight(0),
             qPrintable(QString::number(window.Table()->viewport()->height())));
    window.widget.resize(1340, 800);
    // The window grows by 200 pixels, from 600 to 800, and all of it has to go to the list: it
    // then shows more than seven rows while the editor keeps its exact height.
    QTRY_COMPARE(window.Table()->viewport()->height() > 7 * window.Table()->rowHeight(0), true);
    QCOMPARE(window.Editor()->height(), editor);
}

void tst_WareMainWidget::flashSaleMerchantRunsCommentSync_data()
{
    QTest::addColumn<int>("merchantType");
    QTest::addColumn<bool>("syncs");
    QTest::newRow("flash-sale shop") << 8 << true;
    QTest::newRow("other shop") << 0 << false;
    QTest::newRow("no record") << -1 << false;
}

// The window owns the thread: it runs while the window is there, and the
// window ends it when it goes.
void tst_WareMainWidget::flashSaleMerchantRunsCommentSync()
{
    QFETCH(int, merchantType);
    QFETCH(bool, syncs);
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.flash_sale = merchantType;
    UserInfo::Instance()->SetUserInfo(info);
    QPointer<SyncRedCommentThread> sync;
    QElapsedTimer clock;
    {
        // The bare widget without the probe, in a block of its own, because the end of the block
        // destroys it and that is what is being timed.
        WareMainWidget widget;
        sync = widget.findChild<SyncRedCommentThread *>();
        QCOMPARE(!sync.isNull(), syncs);
        if (!syncs)
            return;
        QTRY_VERIFY(sync->isRunning());
        clock.start();
    }
    // Null means the thread object went together with the window. Under one second means the
    // window did not sit through a pause of the thread before it could end it.
    QVERIFY(!sync);
    QVERIFY(clock.elapsed() < 1000);
}

void tst_WareMainWidget::categoryUpdateByHandFillsTheCache_data()
{
    QTest::addColumn<bool>("byCategory");
    QTest::addColumn<Broken>("broken");
    // The beginning of the text that the progress window shows at the end. The comparison is with
    // startsWith, so a reason may have further details behind it.
    QTest::addColumn<QString>("outcome");
    QTest::newRow("good reply") << false << Broken::None << "类目数据更新完成！";
    QTest::newRow("broken reply") << false << Broken::JsonObject << "类目数据更新失败，原因：类目数据请求失败";
    QTest::newRow("category by category") << true << Broken::None << "类目数据更新完成！";
}

// The sample shop's three-level tree reaches the cache the pickers read, by
// either way; a failed run says why.
void tst_WareMainWidget::categoryUpdateByHandFillsTheCache()
{
    QFETCH(bool, byCategory);
    QFETCH(Broken, broken);
    QFETCH(QString, outcome);
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    m_env.Market().BreakCategoryReply(broken);
    Window window;
    QString shown;
    QStringList labels;
    ModalAnswers answers;
    // Stays pending until the bar carries a final text. The labels are collected as well, because
    // the line 更新类目... of the running state must be gone by then.
    answers.Then([&shown, &labels](QDialog *dialog) {
        QProgressBar *bar = dialog->findChild<QProgressBar *>();
        if (!bar || !bar->format().contains(QStringLiteral("类目数据更新")))
            return false;
        shown = bar->format();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        dialog->reject();
        return true;
    });
    // Leaves the local store on purpose: the update rebuilds the tree and has to end with the
    // local store selected, which would otherwise be true from the start.
    window.Select(WARE_CLASS_RECYCLE);
    QToolButton *button = window.Button("更新类目");
    if (byCategory) {
        emit button->menu()->aboutToShow();
        // The second entry of the menu walks category by category, while a click on the button
        // itself takes the default way.
        button->menu()->actions().at(1)->trigger();
    } else {
        button->click();
    }
    // The button is disabled before the download has ended, which keeps a second run from being
    // started; that it is enabled again marks the end of the run.
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(shown.startsWith(outcome), qPrintable(shown));
    QVERIFY2(!labels.contains(QStringLiteral("更新类目...")), qPrintable(labels.join('|')));
    QCOMPARE(window.Tree()->GetCurrentClassType(), WARE_CLASS_LOCAL);
    m_env.Market().BreakCategoryReply(Broken::None);
    bool ok = false;
    // The sample shop's 服饰内衣, 男装, 衬衫, T恤 and 西装.
    QCOMPARE(CatsLoader::Instance()->GetVenderCats(ok).size(), broken == Broken::None ? 5 : 0);
}

void tst_WareMainWidget::cancelledCategoryUpdateSaysSo()
{
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // Longer than the 15 seconds allowed below, so the test can pass only if the cancel ends the
    // waiting request; simply receiving the answer would take too long.
    m_env.Market().Delay(Zentrova::test::FakeMarketplace::IncrCategoryMethod, 20000);
    Window window;
    QString shown;
    QString button;
    ModalAnswers answers;
    answers.Then([&shown, &button](QDialog *dialog) {
        QProgressBar *bar = dialog->findChild<QProgressBar *>();
        if (!bar || bar->format() != QStringLiteral("类目更新已取消"))
            return false;
        shown = bar->format();
        for (QPushButton *shown : dialog->findChildren<QPushButton *>()) {
            // Joins the texts of the visible buttons. The result has to be exactly 确定, so a 取消
            // that stayed beside it would show as a longer text.
            if (shown->isVisibleTo(dialog) && !shown->text().isEmpty())
                button += shown->text();
        }
        dialog->reject();
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    m_env.Network().ServiceServer().ClearCalls();
    window.Button("更新类目")->click();
    // The cancel is pressed only after the request has reached the server, so it has to break off
    // a request on its way and not one that was never sent.
    QTRY_VERIFY(!m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::IncrCategoryMethod).isEmpty());
    QDialog *progress = nullptr;
    QTRY_VERIFY((progress = qobject_cast<QDialog *>(QApplication::activeModalWidget())));
    QPushButton *cancel = nullptr;
    for (QPushButton *shown : progress->findChildren<QPushButton *>()) {
        if (shown->text() == QStringLiteral("取消"))
            cancel = shown;
    }
    QVERIFY(cancel);
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.Button("更新类目")->isEnabled(), 15000);
    m_env.Market().Delay(Zentrova::test::FakeMarketplace::IncrCategoryMethod, 0);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(shown, QString("类目更新已取消"));
    QCOMPARE(button, QString("确定"));
    QVERIFY(clock.elapsed() < 15000);
}

// The stop request aborts the request on the wire, so the window goes at once.
void tst_WareMainWidget::closingTheWindowEndsTheRunningUpdate()
{
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    m_env.Market().Delay(Zentrova::test::FakeMarketplace::IncrCategoryMethod, kHeldAnswerMs);
    QPointer<QThread> thread;
    QElapsedTimer clock;
    {
        // The block's end destroys the window while the download is running. Thread and clock are
        // declared outside, so they can be checked afterwards.
        Window window;
        m_env.Network().ServiceServer().ClearCalls();
        window.Button("更新类目")->click();
        QTRY_VERIFY(
            !m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::IncrCategoryMethod).isEmpty());
        // The thread is found by its class name among the window's children. The QPointer becomes
        // null when the thread object is deleted, which is how its end is seen.
        for (QThread *running : window.widget.findChildren<QThread *>()) {
            if (running->isRunning() && running->inherits("Zentrova::ware::CatsDownloadThread"))
                thread = running;
        }
        QVERIFY(thread);
        clock.start();
    }
    // Set back before the checks, since a failing check leaves the test at once and would pass the
    // delay on to the next one.
    m_env.Market().Delay(Zentrova::test::FakeMarketplace::IncrCategoryMethod, 0);
    QVERIFY(!thread);
    QVERIFY2(clock.elapsed() < Zentrova::test::kCutShortMs, qPrintable(QString::number(clock.elapsed())));
}

// Neither the category walk nor the comment sending gives way to a stop on
// its own; both end long before their held answers would come.
void tst_WareMainWidget::closingTheWindowCutsHeldRequestsShort()
{
    const QByteArray catsMethod("zeltro.warecats.get");
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // Makes the user a flash-sale merchant with the second argument 8; without it the window would
    // have no comment thread to stop.
    WareRequestEnv::SetUser(0, 8);
    m_env.Market().Delay(catsMethod, kHeldAnswerMs);
    FakeServiceServer &service = m_env.Network().ServiceServer();
    service.On(FakeMarketplace::SynchroMethod, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    QPointer<QThread> walk;
    QPointer<QThread> comments;
    QElapsedTimer clock;
    {
        Window window;
        QToolButton *button = window.Button("更新类目");
        emit button->menu()->aboutToShow();
        button->menu()->actions().at(1)->trigger();
        QTRY_VERIFY(!m_env.Gateway().CallsOf(catsMethod).isEmpty());
        // Gives the comment thread a pair to send. Its request is held by the server, so both
        // threads hang in a request when the window is closed.
        QMetaObject::invokeMethod(&window.widget, "OnAddNewSyncRedPair", Q_ARG(qint64, 501), Q_ARG(qint64, 51));
        QTRY_VERIFY(!service.CallsOf(FakeMarketplace::SynchroMethod).isEmpty());
        for (QThread *running : window.widget.findChildren<QThread *>()) {
            if (running->inherits("Zentrova::ware::CatsDownloadThreadByVKS"))
                walk = running;
        }
        comments = window.widget.findChild<SyncRedCommentThread *>();
        QVERIFY(walk && walk->isRunning() && comments && comments->isRunning());
        clock.start();
    }
    m_env.Market().Delay(catsMethod, 0);
    // On replaced the marketplace's answer for this method by one that never comes; Install puts
    // the usual answers back for the tests that follow.
    m_env.Market().Install();
    QVERIFY(!walk);
    QVERIFY(!comments);
    QVERIFY2(clock.elapsed() < Zentrova::test::kCutShortMs, qPrintable(QString::number(clock.elapsed())));
}

void tst_WareMainWidget::buttonsWithoutCheckedGoodsAskForThem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete") << "删除商品" << "提示：请勾选要删除的商品！";
    QTest::newRow("upload") << "上传商品" << "提示：请勾选要上传的商品！";
}

// A selected row is not a checked one.
void tst_WareMainWidget::buttonsWithoutCheckedGoodsAskForThem()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    Window window;
    const QStringList listed = window.ClientIds();
    window.SelectRows({0});
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // The button is not disabled when nothing is checked. It can be pressed and explains itself
    // with a message, and the list stays as it was.
    QVERIFY(window.Button(button)->isEnabled());
    window.Button(button)->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains(message), qPrintable(answers.Seen().join(' ')));
    QCOMPARE(window.ClientIds(), listed);
}

void tst_WareMainWidget::deleteFollowsTheClass_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("targetClass");
    QTest::addColumn<int>("stored");
    // stored: rows of the three left in ware_data, -1: all three with status 2015.
    QTest::newRow("local store") << int(WARE_CLASS_LOCAL) << int(QMessageBox::Yes) << int(WARE_CLASS_RECYCLE) << -1;
    QTest::newRow("on sale") << int(WARE_CLASS_ONSALE) << int(QMessageBox::Yes) << int(WARE_CLASS_RECYCLE) << -1;
    QTest::newRow("recycle bin") << int(WARE_CLASS_RECYCLE) << int(QMessageBox::Yes) << int(WARE_CLASS_NONE) << 0;
    QTest::newRow("answered no") << int(WARE_CLASS_LOCAL) << int(QMessageBox::No) << int(WARE_CLASS_NONE) << 3;
    QTest::newRow("search result") << int(WARE_CLASS_SEARCH) << int(QMessageBox::Yes) << int(WARE_CLASS_NONE) << 3;
}

// The delete button: the question of the class, then the checked rows leave
// the list and the database or go to the recycle bin, the counts follow and
// the summary says how many went.
void tst_WareMainWidget::deleteFollowsTheClass()
{
    QFETCH(int, classType);
    QFETCH(int, answer);
    QFETCH(int, targetClass);
    QFETCH(int, stored);
    Window window;
    QTRY_COMPARE(window.Count(WARE_CLASS_RECYCLE), FixtureIds(WARE_CLASS_RECYCLE).size());
    if (classType == WARE_CLASS_SEARCH)
        window.Call("OnSearchNoShopCategoryWare");
    else
        window.Select(classType);
    const int listed = window.Model()->rowCount();
    const int before = window.Count(classType);
    const int recycled = window.Count(WARE_CLASS_RECYCLE);
    // The ids are kept before the deletion, because the rows are gone afterwards and the database
    // has to be asked about exactly these three.
    const QStringList ids = window.CheckFirst(3);
    QCOMPARE(ids.size(), 3);
    QString summary;
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    // No summary is expected after a No, nor for the search result, where the goods stay even
    // after a Yes. Queueing an answer for it then would leave one pending.
    const bool deletes = answer == QMessageBox::Yes && classType != WARE_CLASS_SEARCH;
    if (deletes)
        answers.Then(ReadSummary(summary));
    window.Call("OnDeleteLocalWare");
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains("您确认要删除选中的商品吗？"));
    const int kept = m_env.Db()
                         .Scalar("Ware", "SELECT count(*) FROM ware_data WHERE client_id IN (" + QuotedIds(ids) + ")")
                         .toInt();
    const int inBin = m_env.Db()
                          .Scalar("Ware", "SELECT count(*) FROM ware_data WHERE ware_status=2015 AND client_id IN (" +
                                              QuotedIds(ids) + ")")
                          .toInt();
    // With -1 the three have to be in the database with the status of the recycle bin; otherwise
    // the number of their rows left counts: 0 after a deletion for good, 3 when nothing was done.
    if (stored < 0)
        QCOMPARE(inBin, 3);
    else
        QCOMPARE(kept, stored);
    if (!deletes) {
        QCOMPARE(window.Model()->rowCount(), listed);
        QVERIFY(summary.isEmpty());
        return;
    }
    QCOMPARE(summary, QString("已完成删除商品，共完成3个，其中成功3个，失败0个"));
    QCOMPARE(window.Model()->rowCount(), listed - 3);
    QCOMPARE(window.Count(classType), before - 3);
    // From the local store or the goods on sale the bin gains 3. When the bin itself is emptied of
    // 3, before and recycled are the same number, and it has to fall by 3.
    QCOMPARE(window.Count(WARE_CLASS_RECYCLE), targetClass == WARE_CLASS_RECYCLE ? recycled + 3 : before - 3);
}

// The row's entry deletes the selected templates, asked about as templates.
void tst_WareMainWidget::contextMenuDeletesTemplatesForGood()
{
    Window window;
    window.widget.resize(1000, 900);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.Select(WARE_CLASS_TEMPLATE);
    QTRY_COMPARE(window.Count(WARE_CLASS_TEMPLATE), FixtureIds(WARE_CLASS_TEMPLATE).size());
    const int before = window.Count(WARE_CLASS_TEMPLATE);
    window.SelectRows({0, 1});
    const QString first = window.Model()->GetClientId(0);
    // Opens the menu on the row, which fills it. Only then can its entry be found below and
    // triggered.
    QVERIFY(window.ContextTexts(window.RowPoint(0)).contains("本地删除"));
    QAction *remove = nullptr;
    for (QAction *action : window.widget.findChild<QMenu *>("ware_context_menu")->actions()) {
        if (action->text() == QString("本地删除"))
            remove = action;
    }
    QVERIFY(remove);
    QString summary;
    ModalAnswers answers;
    // Both answers have to be queued before the trigger: first the question, then the summary at
    // the end of the deletion, which is read and closed.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(ReadSummary(summary));
    remove->trigger();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains("注意：选中的模板将彻底删除！"));
    QCOMPARE(summary, QString("已完成删除模板，共完成2个，其中成功2个，失败0个"));
    QCOMPARE(window.Count(WARE_CLASS_TEMPLATE), before - 2);
    QVERIFY(!window.ClientIds().contains(first));
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT count(*) FROM ware_data WHERE client_id='" + first + "'").toInt(), 0);
}

// The menu's upload takes the selected rows, checked or not.
// Goods waiting for sale go from the marketplace first; the progress
// window's cancel cuts the delete on its way short and leaves that row and
// the rows not reached as they are.
void tst_WareMainWidget::onlineDeleteStopsAtTheCancel()
{
    Window window;
    window.widget.resize(1000, 900);
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.Select(WARE_CLASS_FORSALE);
    QTRY_COMPARE(window.Count(WARE_CLASS_RECYCLE), FixtureIds(WARE_CLASS_RECYCLE).size());
    const int waiting = window.Count(WARE_CLASS_FORSALE);
    const int recycled = window.Count(WARE_CLASS_RECYCLE);
    window.SelectRows({0, 1, 2});
    QList<WARE_LIST_STRUCT> rows;
    window.Table()->GetSelectedWares(rows);
    QCOMPARE(rows.size(), 3);
    for (const WARE_LIST_STRUCT &row : rows) {
        QVERIFY(row.ware_id > 0);
        FakeMarketplace::Ware ware;
        ware.wareId = row.ware_id;
        ware.title = row.title;
        // The goods are put on the marketplace too, so the delete requests would succeed if they
        // were not cut short. Unchanged goods at the end are then due to the cancel alone.
        m_env.Market().AddWare(ware);
    }
    m_env.Gateway().ClearCalls();
    // Holds the first delete long enough for the cancel to be pressed while it is on its way.
    m_env.Market().Delay("zeltro.ware.delete", 20000);
    const auto deleteCalls = [this] {
        QList<Zentrova::test::FakeApiCall> calls;
        for (const Zentrova::test::FakeApiCall &call : m_env.Gateway().Calls()) {
            if (call.Method() == "zeltro.ware.delete")
                calls << call;
        }
        return calls;
    };
    QVERIFY(window.ContextTexts(window.RowPoint(0)).contains("删除待售商品"));
    QAction *remove = nullptr;
    for (QAction *action : window.widget.findChild<QMenu *>("ware_context_menu")->actions()) {
        if (action->text() == QString("删除待售商品"))
            remove = action;
    }
    QVERIFY(remove);
    QString summary;
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    // Waits until the first delete request has arrived before it presses 取消. Pressed earlier, the
    // cancel could come before any request, and the single call expected below would be missing.
    answers.Then([&deleteCalls](QDialog *dialog) {
        if (deleteCalls().isEmpty())
            return false;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QString("取消")) {
                button->click();
                return true;
            }
        }
        return false;
    });
    answers.Then(ReadSummary(summary));
    remove->trigger();
    m_env.Market().Delay("zeltro.ware.delete", 0);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains("注意：选中的待售商品将从商家后台删除，同时橙岭工作台将其放入本地回收站！"));
    // The item on its way counts neither as done nor as failed: all three numbers are 0, though
    // one request was sent.
    QCOMPARE(summary, QString("删除商品已取消，共完成0个，其中成功0个，失败0个"));
    const QList<Zentrova::test::FakeApiCall> calls = deleteCalls();
    // One call for three selected rows, and it names the first of them. The other two were never
    // asked for.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().paramJson, "{\"ware_id\":\"" + QByteArray::number(rows.first().ware_id) + "\"}");
    QCOMPARE(window.Count(WARE_CLASS_FORSALE), waiting);
    QCOMPARE(window.Count(WARE_CLASS_RECYCLE), recycled);
    QCOMPARE(m_env.Db()
                 .Scalar("Ware", "SELECT count(*) FROM ware_data WHERE ware_status=2015 AND client_id IN (" +
                                     QuotedIds({rows.at(0).client_id, rows.at(1).client_id, rows.at(2).client_id}) + ")")
                 .toInt(),
             0);
}

void tst_WareMainWidget::uploadFromTheMenuSendsTheSelectedRows()
{
    Window window;
    // Row 0 is checked and rows 1 and 2 are selected. The dialog must offer the two selected
    // titles in their order, without the checked one.
    window.CheckFirst(1);
    window.SelectRows({1, 2});
    QList<WARE_LIST_STRUCT> rows;
    window.Table()->GetSelectedWares(rows);
    QStringList selected;
    for (const WARE_LIST_STRUCT &row : rows)
        selected << row.title;
    QCOMPARE(selected.size(), 2);
    QStringList offered;
    ModalAnswers answers;
    answers.Then([&offered](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>("Upload");
        auto *table = dialog->findChild<QTableWidget *>();
        if (!start || !table)
            return false;
        for (int row = 0; row < table->rowCount(); ++row)
            offered << table->item(row, 1)->text();
        // Closes the dialog without starting the upload; only what it offers matters here.
        dialog->reject();
        return true;
    });
    window.Call("OnMenuUploadWare");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(offered, selected);
}

void tst_WareMainWidget::automaticUpdateRunsOncePerServerDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Broken>("broken");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("no ware.ini") << QString() << Broken::None << "类目同步已完成，最新一次同步时间";
    QTest::newRow("yesterday") << "2000-01-01 08:00:00" << Broken::None << "类目同步已完成，最新一次同步时间";
    QTest::newRow("broken reply") << "2000-01-01 08:00:00" << Broken::EmptyBody
                                  << "类目同步失败，原因：类目数据请求失败,请稍后手动进行更新！！";
}

// Shown in the status bar; a success stores the server time, after which a
// second window starts nothing; the tree is rebuilt with the local store selected.
void tst_WareMainWidget::automaticUpdateRunsOncePerServerDate()
{
    QFETCH(QString, stored);
    QFETCH(Broken, broken);
    QFETCH(QString, outcome);
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    const QString ini = Zentrova::network::config::GetWareIniPath(m_env.Db().Uid());
    // Removes the file in which init has just stored the current time. An empty stored value
    // leaves it missing, as for a user who has never updated.
    QFile::remove(ini);
    if (!stored.isEmpty())
        QVERIFY(CategorySync::WriteCategoryUpdateTime(stored));
    m_env.Market().BreakCategoryReply(broken);
    // A seller category unknown to the window so far. Finding it in the tree afterwards shows that
    // the tree was really rebuilt; after a failed update it must be absent.
    m_env.Market().AddSellerCategory(77, 0, QStringLiteral("秋冬上新"));
    m_env.Network().ServiceServer().ClearCalls();
    // Opening the window waits for the counts and the list; a prompt reply
    // would end the update meanwhile, so it is held until the running state is seen.
    m_env.Market().Hold(Zentrova::test::FakeMarketplace::IncrCategoryMethod);
    {
        Window window;
        window.Select(WARE_CLASS_RECYCLE);
        QLabel *status = window.widget.findChild<QStatusBar *>("WareStatusBar")->findChildren<QLabel *>().first();
        auto *bar = window.widget.findChild<QProgressBar *>("cats_progress_bar");
        QVERIFY(bar);
        QCOMPARE(bar->maximumWidth(), 260);
        QVERIFY(!bar->isTextVisible());
        QVERIFY(status->text().startsWith("正在下载类目信息，进度"));
        QVERIFY(!window.Button("更新类目")->isEnabled());
        m_env.Market().Release(Zentrova::test::FakeMarketplace::IncrCategoryMethod);
        QTRY_VERIFY_WITH_TIMEOUT(window.Button("更新类目")->isEnabled(), 30000);
        m_env.Market().BreakCategoryReply(Broken::None);
        QVERIFY(!window.widget.findChild<QProgressBar *>("cats_progress_bar"));
        QVERIFY2(status->text().startsWith(outcome), qPrintable(status->text()));
        QSettings settings(ini, QSettings::IniFormat);
        const QString now = settings.value("Synchronize/categoryUpdateTime").toString();
        // A success stores the server time and shows the same value behind the text. A failure
        // leaves the old time in place, so the day still counts as not updated.
        if (broken == Broken::None)
            QCOMPARE(status->text(), outcome + now);
        else
            QCOMPARE(now, stored);
        QCOMPARE(window.Tree()->GetCurrentClassType(), WARE_CLASS_LOCAL);
        const bool newCategory =
            !window.Tree()->findItems("秋冬上新", Qt::MatchStartsWith | Qt::MatchRecursive).isEmpty();
        QCOMPARE(newCategory, broken == Broken::None);
    }
    if (broken != Broken::None)
        return;
    const auto downloads = [this] {
        return m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::IncrCategoryMethod).size();
    };
    // One request for the first window, and still one after the second was opened: the stored time
    // of today keeps the second from starting an update.
    QCOMPARE(downloads(), 1);
    Window second;
    QVERIFY(!second.widget.findChild<QProgressBar *>("cats_progress_bar"));
    QVERIFY(second.Button("更新类目")->isEnabled());
    QCOMPARE(downloads(), 1);
}

// Either way by hand is refused while the day's update runs, and the button
// stays disabled until it has ended.
void tst_WareMainWidget::byHandRefusedWhileTheAutomaticUpdateRuns()
{
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // A date long past makes the window start its own update, and the held reply keeps that update
    // running for as long as the test needs it.
    QVERIFY(CategorySync::WriteCategoryUpdateTime("2000-01-01 08:00:00"));
    m_env.Market().Hold(Zentrova::test::FakeMarketplace::IncrCategoryMethod);
    m_env.Network().ServiceServer().ClearCalls();
    Window window;
    QToolButton *button = window.Button("更新类目");
    QVERIFY(!button->isEnabled());
    ModalAnswers answers;
    // One message for each of the two ways. Both must be refused with the same text, and no
    // progress window may be left open afterwards.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Click(QMessageBox::Ok));
    window.Call("OnPartCatsDownload");
    QVERIFY(!button->isEnabled());
    window.Call("OnFullCatsDownload");
    QVERIFY(!button->isEnabled());
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(answers.Seen().filter("正在进行自动更新类目，请稍后再手动更新！").size(), 2);
    QVERIFY(!QApplication::activeModalWidget());
    m_env.Market().Release(Zentrova::test::FakeMarketplace::IncrCategoryMethod);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
    // Only the automatic update asked the server; a refused one that had been put off instead of
    // dropped would show as a second call.
    QCOMPARE(m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::IncrCategoryMethod).size(), 1);
}

// Imports, exports and product pages -------------------------------------

namespace {

// Takes the first label with a text from the dialog's title bar, passing over those without one. A
// dialog without such a title bar gives an empty string.
QString DialogTitle(const QDialog *dialog)
{
    const auto *title = dialog->findChild<Zentrova::core::ui::BaseDialogTitle *>();
    for (const QLabel *label : title ? title->findChildren<QLabel *>() : QList<QLabel *>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

// What an import dialog was opened with, read when it shows and then closed.
struct OpenedImport
{
    QString page;
    // The defaults mean that no import dialog was seen: an empty page and kind -1. A dialog counts
    // as resizable until the CSV branch of ReadImport has asked it.
    int kind = -1;
    QString title;
    QString tipOrWord;
    bool resizable = true;
};

// Looks for the quick import's page first, then for the CSV page, and leaves any other dialog
// unanswered. The struct is filled before reject, while the pages still exist, and has to outlive
// the queued answer.
ModalAnswers::Answer ReadImport(OpenedImport &opened)
{
    return [&opened](QDialog *dialog) {
        if (auto *quick = dialog->findChild<QuickImportDlg *>()) {
            opened = {"quick", quick->ImportType(), DialogTitle(dialog), quick->TipText()};
        } else if (auto *csv = dialog->findChild<ImportWareCSVDlg *>()) {
            opened = {"csv", csv->ImportType(), DialogTitle(dialog), csv->KindName()};
            opened.resizable = static_cast<Zentrova::core::ui::FramelessDialogBase *>(dialog)->IsResizable();
        } else {
            return false;
        }
        dialog->reject();
        return true;
    };
}

// Goes from the client id back to the fixture's index, the part behind the first hyphen, and gives
// that item's category.
qint64 FixtureCid(const QString &clientId)
{
    return GoodsFixture::Ware(clientId.section('-', 1).toInt()).cid;
}

} // namespace

void tst_WareMainWidget::categoryDownloadByVersionAsksForItsVersion_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("version");
    QTest::newRow("without flag") << "none"
                                  << "77";
    QTest::newRow("incremental") << "false"
                                 << "77";
    QTest::newRow("everything") << "true"
                                << "0";
}

// By hand in the progress window: the stored category version, or 0 for everything.
void tst_WareMainWidget::categoryDownloadByVersionAsksForItsVersion()
{
    QFETCH(QString, call);
    QFETCH(QString, version);
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    {
        // In a block of its own, so that the settings are written to the file when the object
        // goes, before the window reads the version.
        QSettings settings(Zentrova::network::config::GetWareIniPath(m_env.Db().Uid()), QSettings::IniFormat);
        settings.setValue("Synchronize/catsVersion", 77);
    }
    Window window;
    m_env.Network().ServiceServer().ClearCalls();
    QString shown;
    ModalAnswers answers;
    answers.Then([&shown](QDialog *dialog) {
        QProgressBar *bar = dialog->findChild<QProgressBar *>();
        if (!bar || !bar->format().contains(QStringLiteral("类目数据更新")))
            return false;
        shown = bar->format();
        dialog->reject();
        return true;
    });
    // Called without an argument the slot has to behave as with false: it asks from the stored
    // version 77. Only true asks from 0 and so for everything.
    if (call == "none")
        QVERIFY(QMetaObject::invokeMethod(&window.widget, "OnCategoryDownload"));
    else
        QVERIFY(QMetaObject::invokeMethod(&window.widget, "OnCategoryDownload", Q_ARG(bool, call == "true")));
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
    QCOMPARE(shown, QString("类目数据更新完成！"));
    const QList<Zentrova::test::FakeApiCall> calls =
        m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::IncrCategoryMethod);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().ParamJsonObject().value("category_version").toString(), version);
}

void tst_WareMainWidget::downloadStopEnablesTheDownloadButton()
{
    Window window;
    QToolButton *button = window.Button("下载商品");
    // Stands in for a running download, during which the button is disabled; no real download is
    // started.
    button->setEnabled(false);
    window.Call("OnWareDownloadStop");
    QVERIFY(button->isEnabled());
}

// The marketplace's import templates by kind, in a submenu of the menu given.
void tst_WareMainWidget::templateDownloadsMenuGoesUnderItsParent()
{
    Window window;
    // A null parent has to be accepted: the call must simply go through, with nothing added
    // anywhere.
    QVERIFY(QMetaObject::invokeMethod(&window.widget, "showDownloadTemplateMenu", Q_ARG(QString, "模板下载"),
                                      Q_ARG(QMenu *, nullptr)));
    QMenu parent;
    QVERIFY(QMetaObject::invokeMethod(&window.widget, "showDownloadTemplateMenu", Q_ARG(QString, "模板下载"),
                                      Q_ARG(QMenu *, &parent)));
    QCOMPARE(parent.actions().size(), 1);
    QMenu *downloads = parent.actions().first()->menu();
    QVERIFY(downloads);
    QCOMPARE(downloads->parent(), &parent);
    QCOMPARE(downloads->title(), QString("模板下载"));
    QStringList entries;
    for (const QAction *entry : downloads->actions())
        entries << QStringLiteral("%1 %2").arg(entry->text()).arg(entry->isEnabled() ? entry->data().toInt() : -1);
    QCOMPARE(entries, QStringList({"分类查询表 11", "详描字段格式模板 12", "图书导入模板 4", "音像导入模板 5"}));
}

void tst_WareMainWidget::importEntriesOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tipOrWord");
    const QString hint = "请确保相应品牌已经开通，并且商品类目（包括颜色、尺码自定义\n"
                         "别名）与原店铺一致，否则sku信息和商品图片可能无法导入。";
    // The button itself, with no entry named, has to open the same dialog as the menu's entry for
    // the platform's CSV: the two rows differ only in their first value.
    QTest::newRow("tool button") << QString() << "quick" << 1 << "导入平台CSV" << hint;
    QTest::newRow("platform CSV") << "导入平台格式CSV" << "quick" << 1 << "导入平台CSV" << hint;
    QTest::newRow("other marketplace's CSV") << "导入淘宝CSV" << "quick" << 3 << "导入淘宝CSV" << QString();
    QTest::newRow("books") << "导入图书CSV" << "csv" << 4 << "导入图书CSV" << "图书";
    QTest::newRow("audio-video") << "导入音像影视CSV" << "csv" << 5 << "导入音像影视CSV" << "音像影视";
}

void tst_WareMainWidget::importEntriesOpenTheirDialogs()
{
    QFETCH(QString, entry);
    QFETCH(QString, page);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, tipOrWord);
    Window window;
    QToolButton *button = window.Button("商品导入");
    QVERIFY(button->isEnabled());
    OpenedImport opened;
    ModalAnswers answers;
    answers.Then(ReadImport(opened));
    if (entry.isEmpty()) {
        button->click();
    } else {
        QAction *action = MenuEntry(button, entry);
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(opened.page, page);
    QCOMPARE(opened.kind, kind);
    QCOMPARE(opened.title, title);
    QCOMPARE(opened.tipOrWord, tipOrWord);
    // Only the CSV pages fix the size of their dialog. For the quick import ReadImport leaves the
    // default, which would say nothing.
    if (page == "csv")
        QVERIFY(!opened.resizable);
}

void tst_WareMainWidget::csvImportKindsOfOtherMenus_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::newRow("item numbers") << "导入商品货号" << 6 << "货号";
    QTest::newRow("stock") << "导入库存" << 7 << "库存";
    QTest::newRow("SKU prices") << "导入岚港价" << 8 << "SKU岚港价";
    QTest::newRow("book attributes") << "导入图书规格参数" << 9 << "图书规格参数";
    QTest::newRow("audio-video attributes") << "导入音像规格参数" << 10 << "音像规格参数";
    // An empty text means that the entry is made by the test and carries kind 11, for which no
    // dialog may open.
    QTest::newRow("no such kind") << QString() << 11 << QString();
}

// The batch-edit menu's import entries reach the same command with their
// kind; an entry of another kind opens nothing.
void tst_WareMainWidget::csvImportKindsOfOtherMenus()
{
    QFETCH(QString, entry);
    QFETCH(int, kind);
    QFETCH(QString, word);
    Window window;
    QAction other("other", nullptr);
    // The slot takes the kind from the data of the action that sent the signal, so any action
    // connected to it can stand for a menu entry.
    other.setData(kind);
    connect(&other, SIGNAL(triggered()), &window.widget, SLOT(OnMenuImportCSV()));
    QAction *action = entry.isEmpty() ? &other : MenuEntry(window.Button("批量修改"), entry);
    QVERIFY(action && action->isEnabled());
    OpenedImport opened;
    ModalAnswers answers;
    answers.Then(ReadImport(opened));
    action->trigger();
    if (word.isEmpty()) {
        // The answer is left over because nothing was opened. For the known kinds it has to be
        // used up.
        QCOMPARE(answers.Pending(), 1);
        return;
    }
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(opened.kind, kind);
    QCOMPARE(opened.title, QStringLiteral("导入%1CSV").arg(word));
    QCOMPARE(opened.tipOrWord, word);
}

// What the import changed of the item the editor shows is shown after it.
void tst_WareMainWidget::csvImportRefreshesTheEditor()
{
    Window window;
    window.SelectRows({1});
    const QString clientId = window.Model()->GetClientId(1);
    QLineEdit *title = window.Editor()->findChild<QLineEdit *>();
    QVERIFY(title->text() != "导入改过的标题");
    ModalAnswers answers;
    answers.Then([&clientId](QDialog *dialog) {
        if (!dialog->findChild<ImportWareCSVDlg *>())
            return false;
        // Changes the stored title while the import dialog is open, as an import would. The editor
        // still holds the old title then and has to read the item again once the dialog has
        // closed.
        database::WareDBMgr::Instance()->GetWareDb()->ExecSql("UPDATE ware_data SET title=? WHERE client_id=?",
                                                             {QStringLiteral("导入改过的标题"), clientId});
        dialog->reject();
        return true;
    });
    MenuEntry(window.Button("商品导入"), "导入图书CSV")->trigger();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Editor()->GetClientId(), clientId);
    QCOMPARE(title->text(), QStringLiteral("导入改过的标题"));
}

void tst_WareMainWidget::quickImportFromAnotherSenderIsRefused()
{
    Window window;
    QPushButton other("other");
    // The slot looks at who called it. This button is not one the window knows, so it is refused
    // with a message about the file format and no import page follows.
    connect(&other, SIGNAL(clicked()), &window.widget, SLOT(OnQuickImport()));
    OpenedImport opened;
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ReadImport(opened));
    other.click();
    // The second answer waits for an import dialog and has to stay unused; it is there to notice
    // one that opens after all.
    QCOMPARE(answers.Pending(), 1);
    QVERIFY2(answers.Seen().join(' ').contains("文件格式错误！"), qPrintable(answers.Seen().join(' ')));
    QVERIFY(opened.page.isEmpty());
}

void tst_WareMainWidget::importedItemJoinsTheListAndCounts_data()
{
    QTest::addColumn<bool>("backOffice");
    QTest::newRow("quick import") << false;
    QTest::newRow("back-office import") << true;
}

// The imports' stored items reach the list and the counts.
void tst_WareMainWidget::importedItemJoinsTheListAndCounts()
{
    QFETCH(bool, backOffice);
    Window window;
    const int local = window.Count(WARE_CLASS_LOCAL);
    const int rows = window.Model()->rowCount();
    QPointer<WareDataEntity> handed;
    ModalAnswers answers;
    answers.Then([&handed](QDialog *dialog) {
        QObject *page = dialog->findChild<WareVenderImportDlg *>();
        // The page decides which signal is emitted below: the two import dialogs have different
        // ones for the same message. A dialog with neither page is left pending.
        page = page ? page : dialog->findChild<QuickImportDlg *>();
        if (!page)
            return false;
        auto *ware = new WareDataEntity(QStringLiteral("imported-1"));
        ware->SetTitle(QStringLiteral("导入的商品"));
        ware->SetWareStatus(WareDataEntity::WARE_LOCAL);
        // The record is handed over with the signal and not deleted here. The window has to
        // release it once the row is made, which the wait at the end checks.
        handed = ware;
        if (auto *vender = qobject_cast<WareVenderImportDlg *>(page))
            emit vender->OneWareImportFinished(ware, WareDataEntity::WARE_STATUS_UNKNOWN, QString());
        else
            emit qobject_cast<QuickImportDlg *>(page)->OneWareImportFinishedSignal(
                ware, WareDataEntity::WARE_STATUS_UNKNOWN, QString());
        dialog->reject();
        return true;
    });
    if (backOffice)
        QVERIFY(QMetaObject::invokeMethod(&window.widget, "OnVenderImport"));
    else
        window.Button("商品导入")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Model()->rowCount(), rows + 1);
    QVERIFY(window.ClientIds().contains("imported-1"));
    // The imported item had no known status before, so the local store gains one and no other
    // class is expected to lose it.
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), local + 1);
    QTRY_VERIFY(!handed);
}

void tst_WareMainWidget::templateCommandTellsOnlyOfAWrittenFile_data()
{
    QTest::addColumn<bool>("choosePath");
    QTest::newRow("path chosen") << true;
    QTest::newRow("no path chosen") << false;
}

// Success only for a written file, the dot log always.
void tst_WareMainWidget::templateCommandTellsOnlyOfAWrittenFile()
{
    QFETCH(bool, choosePath);
    QTemporaryDir files;
    const QString path = files.filePath("模板.CSV");
    Window window;
    auto &http = m_env.Network().ServiceServer().Http();
    // Earlier requests are dropped, so the single log request counted below belongs to this
    // command.
    http.ClearRequests();
    QString proposed;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser)
            return false;
        proposed = chooser->selectedFiles().value(0);
        return ModalAnswers::ChooseFile(choosePath ? path : QString())(dialog);
    });
    // Waits for the message of success. It is left over when no path was chosen, since then no
    // file is written and nothing may be reported.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    MenuEntry(window.Button("商品导入"), "下载商品导入模板")->trigger();
    QCOMPARE(answers.Pending(), choosePath ? 0 : 1);
    QVERIFY2(proposed.endsWith("岚港商品导入字段模板"), qPrintable(proposed));
    QCOMPARE(QFileInfo::exists(path), choosePath);
    // The log request goes out whether a file was written or not, and possibly after the command
    // has returned, so it is waited for in both cases.
    QTRY_COMPARE(http.RequestsTo(FakeNetworkEnvironment::DotLogPath()).size(), 1);
    const QUrlQuery query = http.RequestsTo(FakeNetworkEnvironment::DotLogPath()).first().query;
    QCOMPARE(query.queryItemValue("level1"), QStringLiteral("Ware"));
    QCOMPARE(query.queryItemValue("level2"), QStringLiteral("DownloadImportBookTemplate"));
}

void tst_WareMainWidget::onlineTemplateEntriesAskForTheirKind_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("category table") << "分类查询表" << "WareCatsLookup.xls";
    QTest::newRow("description fields") << "详描字段格式模板" << "DescFormat.xls";
    QTest::newRow("books") << "图书导入模板" << "BookImportTemplate.xls";
    QTest::newRow("audio-video") << "音像导入模板" << "AudioVideoImportTemplate.xls";
}

void tst_WareMainWidget::onlineTemplateEntriesAskForTheirKind()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QTemporaryDir dir;
    Window window;
    QToolButton *button = window.Button("商品导入");
    emit button->menu()->aboutToShow();
    QMenu *templates = nullptr;
    for (QAction *action : button->menu()->actions()) {
        // The templates are in a menu within the import menu, filled like the others when that
        // menu is about to show.
        if (action->text() == "图书音像模板下载")
            templates = action->menu();
    }
    QVERIFY(templates);
    QAction *action = nullptr;
    for (QAction *candidate : templates->actions())
        action = candidate->text() == entry ? candidate : action;
    QVERIFY(action && action->isEnabled());
    ModalAnswers answers;
    // First the choice of the path, then the download window, which is waited for until it has
    // finished. The file must exist under the chosen name and not be empty.
    answers.Then(ModalAnswers::ChooseFile(dir.filePath(name))).Then(ModalAnswers::FinishDownload());
    action->trigger();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(QFileInfo(dir.filePath(name)).size() > 0);
}

void tst_WareMainWidget::exportWithoutCheckedGoodsAsksForThem_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("tool button") << QString();
    QTest::newRow("goods export") << "工作台商品导出";
    QTest::newRow("books") << "图书商品导出";
    QTest::newRow("audio-video") << "音像影音商品导出";
}

// A selected row is not a checked one.
void tst_WareMainWidget::exportWithoutCheckedGoodsAsksForThem()
{
    QFETCH(QString, entry);
    Window window;
    window.SelectRows({0});
    QToolButton *button = window.Button("商品导出");
    QVERIFY(button->isEnabled());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    if (entry.isEmpty())
        button->click();
    else
        MenuEntry(button, entry)->trigger();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains("提示：请勾选要操作的商品！"), qPrintable(answers.Seen().join(' ')));
    // No export page may exist, not even one that was opened and hidden behind the message.
    QVERIFY(!window.widget.findChild<WareExcelExportDlg *>());
}

void tst_WareMainWidget::exportHandsTheCheckedGoodsOn_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<bool>("online");
    QTest::newRow("templates") << int(WARE_CLASS_TEMPLATE) << false;
    QTest::newRow("on sale") << int(WARE_CLASS_ONSALE) << true;
    QTest::newRow("waiting for sale") << int(WARE_CLASS_FORSALE) << true;
    QTest::newRow("local store") << int(WARE_CLASS_LOCAL) << false;
}

// The export runs beside the window and its dialog goes when it is closed.
void tst_WareMainWidget::exportHandsTheCheckedGoodsOn()
{
    QFETCH(int, classType);
    QFETCH(bool, online);
    Window window;
    window.Select(classType);
    const QStringList checked = window.CheckFirst(3);
    window.Button("商品导出")->click();
    // Found by its name as a child of the window, without a queued answer: the export is not modal
    // and the click returns while its dialog is open.
    QPointer<QDialog> dialog = window.widget.findChild<QDialog *>("ware_export_dialog");
    QVERIFY(dialog && dialog->isVisible());
    auto *page = dialog->findChild<WareExcelExportDlg *>();
    QCOMPARE(page->ExportClientIds(), checked);
    QCOMPARE(page->ExportKind(), 1);
    QCOMPARE(page->IsOnline(), online);
    dialog->close();
    // Closing must delete the dialog and not just hide it, or each export would leave one behind.
    // The deletion comes later through the event loop, hence the wait.
    QTRY_VERIFY(!dialog);
}

void tst_WareMainWidget::bookAudioVideoExportChecksCategories_data()
{
    QTest::addColumn<bool>("booksKnown");
    QTest::addColumn<QList<int>>("rows");
    // Kind 3 is the book export and 4 the audio-video export, the same numbers the export page
    // reports. They also decide which menu entry the test triggers.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exports");
    // Rows: 0 a book, 1 music, 2 clothes; answer 0: no question.
    QTest::newRow("books as books") << true << QList<int>{0} << 3 << 0 << QString() << true;
    QTest::newRow("music as audio-video") << true << QList<int>{1} << 4 << 0 << QString() << true;
    QTest::newRow("mixed, answered no") << true << QList<int>{0, 1} << 4 << int(QMessageBox::No)
                                        << "提示：存在非音像影音商品，橙岭将忽略那些商品导出" << false;
    QTest::newRow("mixed, answered yes") << true << QList<int>{0, 1, 2} << 4 << int(QMessageBox::Yes)
                                         << "是，将继续导出；否，将退出！" << true;
    QTest::newRow("clothes as books") << true << QList<int>{2} << 3 << int(QMessageBox::Ok)
                                      << "不存在图书商品，请重新选择" << false;
    QTest::newRow("no book category") << false << QList<int>{0} << 3 << int(QMessageBox::Ok)
                                      << "不存在图书类目信息，请确认是否已经开通相关类目且类目已更新到最新" << false;
}

void tst_WareMainWidget::bookAudioVideoExportChecksCategories()
{
    QFETCH(bool, booksKnown);
    QFETCH(QList<int>, rows);
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, exports);
    Window window;
    // Three listed goods of three categories: a book, music and clothes.
    QList<int> picked;
    QSet<qint64> cids;
    for (int row = 0; row < window.Model()->rowCount() && picked.size() < 3; ++row) {
        // Takes the first three rows that differ in category. Their categories are then declared
        // to be a book, music and clothes, so the fixture itself needs no such goods.
        if (!cids.contains(FixtureCid(window.Model()->GetClientId(row)))) {
            cids << FixtureCid(window.Model()->GetClientId(row));
            picked << row;
        }
    }
    QCOMPARE(picked.size(), 3);
    auto cidOf = [&](int i) { return FixtureCid(window.Model()->GetClientId(picked.at(i))); };
    // Each line gives the id, the parent's id, the level and the name. The item's category hangs
    // on the third level: CD under 21 流行, which is under 2 音乐, and by that chain it counts as
    // music.
    QList<Zentrova::test::CategoryFixture::VenderCat> cats = {
        {2, 0, 1, "音乐", 1}, {21, 2, 2, "流行", 1}, {cidOf(1), 21, 3, "CD", 0},
        {3, 0, 1, "服装", 1}, {31, 3, 2, "上衣", 1}, {cidOf(2), 31, 3, "T恤", 0}};
    // Without this branch the item's category is not in the tree at all. The export then reports
    // missing category data, which is another message than the one for a wrong choice of goods.
    if (booksKnown)
        cats << Zentrova::test::CategoryFixture::VenderCat{1, 0, 1, "图书", 1}
             << Zentrova::test::CategoryFixture::VenderCat{11, 1, 2, "小说", 1}
             << Zentrova::test::CategoryFixture::VenderCat{cidOf(0), 11, 3, "言情", 0};
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats(cats));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    QStringList checked;
    for (int row = 0; row < window.Model()->rowCount(); ++row) {
        // For a row that was not picked indexOf gives -1, which no data row contains, so it stays
        // unchecked. The ids are gathered in the order of the list, as the export page returns
        // them.
        if (rows.contains(picked.indexOf(row))) {
            window.Model()->setData(window.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
            checked << window.Model()->GetClientId(row);
        }
    }
    ModalAnswers answers;
    if (answer)
        answers.Then(ModalAnswers::Click(answer));
    MenuEntry(window.Button("商品导出"), kind == 3 ? "图书商品导出" : "音像影音商品导出")->trigger();
    QCOMPARE(answers.Pending(), 0);
    if (answer)
        QVERIFY2(answers.Seen().first().contains(message), qPrintable(answers.Seen().join(' ')));
    QPointer<QDialog> dialog = window.widget.findChild<QDialog *>("ware_export_dialog");
    QCOMPARE(!dialog.isNull(), exports);
    if (!dialog)
        return;
    auto *page = dialog->findChild<WareExcelExportDlg *>();
    // The page gets the full list of checked goods, even in the mixed case answered with Yes,
    // where 0, 1 and 2 are checked and only 1 is music.
    QCOMPARE(page->ExportClientIds(), checked);
    QCOMPARE(page->ExportKind(), kind);
    QVERIFY(!page->IsOnline());
    dialog->close();
    QTRY_VERIFY(!dialog);
}

// An item without a SKU opens nothing.
void tst_WareMainWidget::productPagesOfTheSelectedItems()
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler("http", &browser, "Open");
    Window window;
    window.widget.resize(1000, 900);
    window.widget.findChild<QSplitter *>("splitter")->setSizes({800, 100});
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.Select(WARE_CLASS_ONSALE);
    QList<int> rows;
    QList<qint64> expected;
    for (int row = 0; row < window.Model()->rowCount() && rows.size() < 4; ++row) {
        const int index = window.Model()->GetClientId(row).section('-', 1).toInt();
        const QList<GoodsFixture::Sku> skus = GoodsFixture::Skus(index);
        // Goods without a SKU are passed over, except as the second pick, where the next row is
        // taken as it comes. With SKUs in rows 0, 3 and 4 but not in 1 and 2, the picks are 0, 1,
        // 3 and 4, and three pages are expected.
        if (skus.isEmpty() && rows.size() != 1)
            continue;
        rows << row;
        if (!skus.isEmpty())
            expected << skus.first().skuId;
    }
    QCOMPARE(rows.size(), 4);
    window.SelectRows(rows);
    QVERIFY(window.ContextTexts(window.RowPoint(rows.first())).contains("浏览商品"));
    QMenu *menu = window.widget.findChild<QMenu *>("ware_context_menu");
    for (QAction *action : menu->actions()) {
        if (action->text() == "浏览商品")
            action->trigger();
    }
    QDesktopServices::unsetUrlHandler("http");
    QStringList opened;
    for (const QUrl &url : browser.opened)
        opened << url.path();
    QStringList pages;
    for (const qint64 skuId : expected)
        pages << QStringLiteral("/item/%1.html").arg(skuId);
    // The pages come in the order of the selected rows, one per item, each with the id of the
    // item's first SKU.
    QCOMPARE(opened, pages);
}

// The goods found at the marketplace join the listed class and its count.
void tst_WareMainWidget::downloadedGoodsJoinTheListAndCounts()
{
    FakeMarketplace::Ware ware;
    ware.cid = 66;
    ware.fields.insert("ware_status", "ON_SALE");
    ware.fields.insert("logo", "jfs/t1/logo.jpg");
    FakeMarketplace::PropImage image;
    image.url = "jfs/n5/main.jpg";
    image.isMain = true;
    ware.images << image;
    // The same record is added twice with only the title changed. Both titles begin with the
    // keyword searched for later, so one search finds the two.
    for (const char *title : {"窗口下载的商品甲", "窗口下载的商品乙"}) {
        ware.title = title;
        m_env.Market().AddWare(ware);
    }
    Window window;
    window.Select(WARE_CLASS_ONSALE);
    const int onSale = window.Count(WARE_CLASS_ONSALE);
    const int rows = window.Model()->rowCount();
    ModalAnswers answers;
    answers.Then(Window::DownloadByKeyword("窗口下载的商品"));
    window.Button("下载商品")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Model()->rowCount(), rows + 2);
    QCOMPARE(window.Count(WARE_CLASS_ONSALE), onSale + 2);
    QStringList titles;
    for (int row = 0; row < window.Model()->rowCount(); ++row) {
        // Counts alone could be right for the wrong goods, so the titles are read from the list as
        // well.
        const QString title = window.Model()->index(row, Zentrova::ware::kColumnTitle).data().toString();
        if (title.startsWith("窗口下载的商品"))
            titles << title;
    }
    titles.sort();
    // Sorted by character code, where 乙 comes before 甲; the order says nothing about the order in
    // the list.
    QCOMPARE(titles, QStringList({"窗口下载的商品乙", "窗口下载的商品甲"}));
}

// The classes with Q_OBJECT are defined in this source file itself, so the code generated for them
// has to be included here, behind their definitions. Without it their signals and test slots would
// not link.
QTEST_MAIN(tst_WareMainWidget)
#include "tst_WareMainWidget.moc"
