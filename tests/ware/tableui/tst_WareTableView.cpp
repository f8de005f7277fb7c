/*
 * Tests how the goods table sorts, filters, checks rows, stores its column layout and keeps its
 * frozen left part in step with the rest. For each test init() empties the stored layout and
 * builds a new model and view, which stay apart until ShowView() joins them. A test can therefore
 * store a layout or replace the wares first and see what the view makes of them. Clicks and keys
 * go to the real headers and edits, and results are read from the model, the view, CUserConfig,
 * its database or the fake server.
 */
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "settings/CUserConfig.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"
#include "support/SettingsFixture.h"
#include "support/UserConfigFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::test::SettingsFixture;
using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CUserConfig;
using Layout = QVector<_tagColumnInfo>;

namespace {

// Names both the user that is opened and the folder in UserConfigDb(); the two must agree for the
// database to be found.
const QString kUser = QStringLiteral("ware-table-user");
const QByteArray kStatistics = "zentrova.log.statistics";

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

WARE_LIST_STRUCT Ware(const QString &clientId, qint64 wareId, const QString &itemNum, const QString &title)
{
    WARE_LIST_STRUCT ware;
    ware.client_id = clientId;
    ware.ware_id = wareId;
    ware.item_num = itemNum;
    ware.title = title;
    return ware;
}

// Ids run from 1 to count, so no two rows tie in the sort by ware id.
QList<WARE_LIST_STRUCT> ManyWares(int count)
{
    QList<WARE_LIST_STRUCT> wares;
    for (int i = 0; i < count; ++i)
        wares << Ware(QStringLiteral("c%1").arg(i), i + 1, QStringLiteral("n%1").arg(i), QStringLiteral("cap"));
    return wares;
}

// Ids 3, 1, 4, 2 are out of order on purpose: sorted by id downwards the rows read c3, c1, c4, c2.
// Only c1 and c3 contain "abc" in the item number, in different case.
QList<WARE_LIST_STRUCT> Wares()
{
    return {Ware(QStringLiteral("c1"), 3, QStringLiteral("ABC-1"), QStringLiteral("red cap")),
            Ware(QStringLiteral("c2"), 1, QStringLiteral("zzz"), QStringLiteral("blue cap")),
            Ware(QStringLiteral("c3"), 4, QStringLiteral("xabcx"), QStringLiteral("red shoe")),
            Ware(QStringLiteral("c4"), 2, QStringLiteral("qq"), QStringLiteral("green hat"))};
}

// Column n lies at position n, so a test may index the result by column constant until it moves a
// record.
Layout EvenLayout(int width)
{
    Layout layout;
    for (int column = 0; column < kWareColumnCount; ++column)
        layout << _tagColumnInfo(column, width, true);
    return layout;
}

// Aims at the middle of the section, away from the edges where a press would start a resize, and
// 12 pixels below the top of the header. sendEvent() delivers at once, so the caller can check the
// new order straight away. The section must be scrolled into view.
void ClickLabel(QHeaderView *header, int logical)
{
    const QPoint point(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, 12);
    QMouseEvent press(QEvent::MouseButtonPress, point, header->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, header->viewport()->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &release);
}

} // namespace

// Qt Test calls initTestCase() once and init() and cleanup() around each test, and each data row
// counts as a test of its own.
class tst_WareTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelClicksSortAndTurnTheOrder();
    void filterHidesRowsInAnyCaseAndUnchecksThem();
    void twoFiltersMustBothMatch();
    void selectAllChecksShownRowsOnly();
    void spaceFollowsTheFirstSelectedRow();
    void forcedHiddenColumnComesBackWithItsWidth();
    void hidingKeepsOrderWidthsAndVisibility();
    void storedGoodsLayoutIsAppliedOtherSettingsNot();
    void columnsPastAShortLayoutKeepTheirWidths();
    void refusedSaveIsLoggedAndTheColumnsStay();
    void frozenPartCoversTheFirstFourColumns();
    void frozenRowsLineUpWithTheRest_data();
    void frozenRowsLineUpWithTheRest();
    void frozenPartFollowsTheRowNumbersWidth_data();
    void frozenPartFollowsTheRowNumbersWidth();
    void merchantModelOneHidesStock();

private:
    void ShowView();
    // The cast is not checked at run time: both parts of the table must carry a WareHeaderView as
    // their horizontal header.
    WareHeaderView *MainHeader() const { return static_cast<WareHeaderView *>(m_view->horizontalHeader()); }
    WareHeaderView *FrozenHeader() const
    {
        return static_cast<WareHeaderView *>(m_view->FrozenView()->horizontalHeader());
    }
    QStringList ShownClientIds() const;
    int CheckedCount() const;
    QString UserConfigDb() const { return m_fixture.FilePath(QStringLiteral("users/%1/userconfig.db").arg(kUser)); }
    // Reads the setting from the database file instead of asking CUserConfig, so a test sees what
    // was really written.
    QVariant StoredLayoutText() const
    {
        return SettingsFixture::StoredValue(UserConfigDb(), QStringLiteral("Ware"), QStringLiteral("WareColumnOrder"));
    }

    // Members are destroyed in reverse order: the view goes before the model it shows, and the
    // settings fixture goes last.
    SettingsFixture m_fixture;
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<WareTableViewModel> m_model;
    QScopedPointer<WareTableView> m_view;
};

void tst_WareTableView::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(Zentrova::test::InitUserConfig(kUser));
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
    // Filtering sends usage reports, so the statistics call needs an answer for the whole run.
    m_env->ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
}

void tst_WareTableView::init()
{
    // An empty layout wipes what the previous test's view stored; otherwise its widths and order
    // would carry over.
    QVERIFY(Config().SetWareColumnInfo(Layout()));
    m_model.reset(new WareTableViewModel);
    m_model->SetWares(Wares());
    m_view.reset(new WareTableView);
    m_view->resize(1200, 400);
}

void tst_WareTableView::cleanup()
{
    // The view still refers to the model, so it has to go first.
    m_view.reset();
    m_model.reset();
}

// Call this after storing a layout or setting merchant options, since the view takes its columns
// from the settings when it gets the model. A failed check in here ends only this helper, not the
// calling test.
void tst_WareTableView::ShowView()
{
    m_view->SetWareModel(m_model.data());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
}

QStringList tst_WareTableView::ShownClientIds() const
{
    QStringList ids;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids << m_model->GetClientId(row);
    return ids;
}

int tst_WareTableView::CheckedCount() const
{
    QList<WARE_LIST_STRUCT> checked;
    m_model->GetCheckedWares(checked);
    return checked.size();
}

void tst_WareTableView::labelClicksSortAndTurnTheOrder()
{
    ShowView();
    // A fresh view is already sorted by ware id downwards: ids 4, 3, 2, 1.
    QCOMPARE(ShownClientIds(), QStringList({"c3", "c1", "c4", "c2"}));
    QCOMPARE(MainHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The id column lies in the frozen part, so its label is clicked there. The first click turns
    // the order to ascending, the second turns it back.
    ClickLabel(FrozenHeader(), kColumnWareId);
    QCOMPARE(ShownClientIds(), QStringList({"c2", "c4", "c1", "c3"}));
    QCOMPARE(FrozenHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickLabel(FrozenHeader(), kColumnWareId);
    QCOMPARE(ShownClientIds(), QStringList({"c3", "c1", "c4", "c2"}));

    ClickLabel(MainHeader(), kColumnItemNum);
    // A newly chosen column starts in descending order: zzz, xabcx, qq, ABC-1.
    QCOMPARE(ShownClientIds(), QStringList({"c2", "c3", "c4", "c1"}));
    QCOMPARE(MainHeader()->sortIndicatorSection(), int(kColumnItemNum));
    QCOMPARE(MainHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The check box column does not sort: rows and sort arrow stay as the click before left them.
    ClickLabel(FrozenHeader(), kColumnCheck);
    QCOMPARE(ShownClientIds(), QStringList({"c2", "c3", "c4", "c1"}));
    QCOMPARE(MainHeader()->sortIndicatorSection(), int(kColumnItemNum));
}

void tst_WareTableView::filterHidesRowsInAnyCaseAndUnchecksThem()
{
    ShowView();
    m_view->HeaderCheckBox()->click();
    QCOMPARE(CheckedCount(), 4);
    // Reports sent so far are dropped so that the count below starts from zero.
    m_env->ServiceServer().ClearCalls();

    QTest::keyClicks(MainHeader()->FilterEdits().value(kColumnItemNum), QStringLiteral("aBc"));
    QCOMPARE(ShownClientIds(), QStringList({"c3", "c1"}));
    // All four rows were checked. c2 and c4 lost their checks on being filtered out, and the
    // header box stays checked because both rows left are checked.
    QCOMPARE(CheckedCount(), 2);
    QCOMPARE(m_view->HeaderCheckBox()->checkState(), Qt::Checked);

    MainHeader()->FilterEdits().value(kColumnItemNum)->clear();
    QCOMPARE(m_model->rowCount(), 4);
    // The two rows that come back are unchecked, so not every row is checked any more and the
    // header box goes off.
    QCOMPARE(m_view->HeaderCheckBox()->checkState(), Qt::Unchecked);
    // One usage report per filter pass: three keys and the clearing.
    QVERIFY(m_env->ServiceServer().WaitForCalls(4));
    QCOMPARE(m_env->ServiceServer().CallsOf(kStatistics).size(), 4);
    QVERIFY(m_env->ServiceServer().LastCall().paramJson.contains("\"operationId\":208006"));
}

void tst_WareTableView::twoFiltersMustBothMatch()
{
    ShowView();
    MainHeader()->FilterEdits().value(kColumnItemNum)->setText(QStringLiteral("abc"));
    FrozenHeader()->FilterEdits().value(kColumnTitle)->setText(QStringLiteral("SHOE"));
    // "abc" alone leaves c1 and c3, and "SHOE" matches only the title of c3. Clearing the title
    // filter brings back the two rows the other filter allows.
    QCOMPARE(ShownClientIds(), QStringList({"c3"}));
    FrozenHeader()->FilterEdits().value(kColumnTitle)->clear();
    QCOMPARE(m_model->rowCount(), 2);
}

void tst_WareTableView::selectAllChecksShownRowsOnly()
{
    ShowView();
    MainHeader()->FilterEdits().value(kColumnItemNum)->setText(QStringLiteral("abc"));
    m_view->HeaderCheckBox()->click();
    QCOMPARE(CheckedCount(), 2);
    MainHeader()->FilterEdits().value(kColumnItemNum)->setText(QStringLiteral("nothing"));
    QCOMPARE(m_model->rowCount(), 0);
    // With no rows shown the header box must not count as "all checked", and the two rows just
    // filtered out are no longer checked.
    QCOMPARE(m_view->HeaderCheckBox()->checkState(), Qt::Unchecked);
    QCOMPARE(CheckedCount(), 0);
}

void tst_WareTableView::spaceFollowsTheFirstSelectedRow()
{
    ShowView();
    // Row 1 starts checked and rows 0 and 2 do not, so that following the first row differs from
    // toggling each one: toggling would leave 2 checked instead of 3.
    m_model->setData(m_model->index(1, kColumnCheck), 2, Qt::CheckStateRole);
    // The current cell is a check box: its own Space handling must not toggle it again.
    m_view->setCurrentIndex(m_model->index(0, kColumnCheck));
    // This comes after setCurrentIndex(), which changes the selection itself.
    m_view->selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(2, 0)),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(m_view.data(), Qt::Key_Space);
    QCOMPARE(CheckedCount(), 3);
    QTest::keyClick(m_view.data(), Qt::Key_Space);
    // Row 0 is now checked, so the second Space unchecks all three.
    QCOMPARE(CheckedCount(), 0);
}

void tst_WareTableView::forcedHiddenColumnComesBackWithItsWidth()
{
    Layout layout = EvenLayout(90);
    layout[kColumnTemplateName].width = 123;
    QVERIFY(Config().SetWareColumnInfo(layout));
    ShowView();
    QCOMPARE(m_view->columnWidth(kColumnTemplateName), 123);
    m_view->SetHiddenColumns({kColumnTemplateName});
    QVERIFY(m_view->isColumnHidden(kColumnTemplateName));
    m_view->hide();
    // Saving on hide records the column as visible and 123 wide: hiding forced through
    // SetHiddenColumns() must not pass for the user's own choice, or the column would stay away
    // for good.
    QCOMPARE(Config().GetWareColumnInfo().at(kColumnTemplateName), _tagColumnInfo(kColumnTemplateName, 123, true));
    m_view->show();
    m_view->SetHiddenColumns({});
    QVERIFY(!m_view->isColumnHidden(kColumnTemplateName));
    QCOMPARE(m_view->columnWidth(kColumnTemplateName), 123);
}

void tst_WareTableView::hidingKeepsOrderWidthsAndVisibility()
{
    QVERIFY(Config().SetWareColumnInfo(EvenLayout(90)));
    ShowView();
    MainHeader()->moveSection(MainHeader()->visualIndex(kColumnMarketPrice), 5);
    m_view->setColumnWidth(kColumnCostPrice, 140);
    m_view->setColumnHidden(kColumnUploadStatus, true);
    // Hiding the view stores the layout. The same view must come back unchanged, and a second one
    // must be able to rebuild it from the settings alone.
    m_view->hide();
    m_view->show();
    QCOMPARE(MainHeader()->visualIndex(kColumnMarketPrice), 5);
    QCOMPARE(m_view->columnWidth(kColumnCostPrice), 140);
    QVERIFY(m_view->isColumnHidden(kColumnUploadStatus));

    WareTableView again;
    again.SetWareModel(m_model.data());
    QCOMPARE(again.horizontalHeader()->visualIndex(kColumnMarketPrice), 5);
    QCOMPARE(again.columnWidth(kColumnCostPrice), 140);
    QVERIFY(again.isColumnHidden(kColumnUploadStatus));
}

void tst_WareTableView::storedGoodsLayoutIsAppliedOtherSettingsNot()
{
    QVERIFY(Config().SetWareColumnInfo(EvenLayout(90)));
    ShowView();
    m_view->setColumnWidth(kColumnErrorMsg, 150);
    // Changing another setting must not reapply the stored layout, which still says 90 for this
    // column and would undo the 150 just set.
    QVERIFY(Config().SetQuitOption(true));
    QCOMPARE(m_view->columnWidth(kColumnErrorMsg), 150);
    QVERIFY(!m_view->isColumnHidden(kColumnStatus));
    Layout layout = EvenLayout(90);
    layout[kColumnStatus].visible = false;
    // A record's position in the list decides the column's visual place, so moving the record
    // moves the column in the open view.
    layout.move(kColumnErrorMsg, 5);
    QVERIFY(Config().SetWareColumnInfo(layout));
    QCOMPARE(MainHeader()->visualIndex(kColumnErrorMsg), 5);
    QVERIFY(m_view->isColumnHidden(kColumnStatus));
    // Widths already on screen stay; the layout's own width serves columns without one.
    QCOMPARE(m_view->columnWidth(kColumnErrorMsg), 150);
}

// A layout stored before the last columns existed: past its records a column
// shows unless the goods class hides it, at the width it has.
void tst_WareTableView::columnsPastAShortLayoutKeepTheirWidths()
{
    Layout layout = EvenLayout(90);
    // Drops the records from the upload status column onwards. The error column thus has no stored
    // width and gets the header's default.
    layout.resize(kColumnUploadStatus);
    QVERIFY(Config().SetWareColumnInfo(layout));
    ShowView();
    QCOMPARE(m_view->columnWidth(kColumnQxPrice), 90);
    QCOMPARE(MainHeader()->visualIndex(kColumnErrorMsg), int(kColumnErrorMsg));
    QVERIFY(!m_view->isColumnHidden(kColumnErrorMsg));
    QCOMPARE(m_view->columnWidth(kColumnErrorMsg), MainHeader()->defaultSectionSize());

    // The error column has no record that could keep this hiding, so the next SetHiddenColumns()
    // shows it again.
    m_view->setColumnHidden(kColumnErrorMsg, true);
    m_view->setColumnWidth(kColumnUploadStatus, 140);
    m_view->SetHiddenColumns({kColumnUploadStatus});
    QVERIFY(m_view->isColumnHidden(kColumnUploadStatus));
    QVERIFY(!m_view->isColumnHidden(kColumnErrorMsg));
    m_view->SetHiddenColumns({});
    QVERIFY(!m_view->isColumnHidden(kColumnUploadStatus));
    QCOMPARE(m_view->columnWidth(kColumnUploadStatus), 140);
}

void tst_WareTableView::refusedSaveIsLoggedAndTheColumnsStay()
{
    QVERIFY(Config().SetWareColumnInfo(EvenLayout(90)));
    ShowView();
    m_view->setColumnWidth(kColumnCostPrice, 140);
    const QVariant stored = StoredLayoutText();
    QVERIFY(stored.isValid());
    // The trigger makes SQLite refuse each insert into the settings, so the save on hide fails
    // while reading still works.
    QVERIFY(SettingsFixture::Exec(UserConfigDb(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    LogCapture log;
    m_view->hide();
    // Dropped before any result is checked: a failing check leaves the test at once, and a trigger
    // left behind would block the layout reset in the next init().
    QVERIFY(SettingsFixture::Exec(UserConfigDb(), QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY2(log.Has("ERROR", "trade", QStringLiteral("保存商品列表的列设置失败！")), log.Text().constData());
    // The database keeps the old layout while the view keeps the new width, so nothing the user
    // set is lost from the screen.
    QCOMPARE(StoredLayoutText(), stored);
    QCOMPARE(m_view->columnWidth(kColumnCostPrice), 140);
}

void tst_WareTableView::frozenPartCoversTheFirstFourColumns()
{
    QVERIFY(Config().SetWareColumnInfo(EvenLayout(90)));
    ShowView();
    QTableView *frozen = m_view->FrozenView();
    // The frozen part is as wide as its visible columns: 360 at first, 380 once one grows to 110,
    // and 270 when that one is hidden.
    QCOMPARE(frozen->width(), 4 * 90);
    for (int column = 4; column < kWareColumnCount; ++column)
        QVERIFY(frozen->isColumnHidden(column));
    m_view->setColumnWidth(kColumnTemplateName, 110);
    QCOMPARE(frozen->columnWidth(kColumnTemplateName), 110);
    QCOMPARE(frozen->width(), 3 * 90 + 110);
    m_view->SetHiddenColumns({kColumnTemplateName});
    QCOMPARE(frozen->width(), 3 * 90);
    QVERIFY(frozen->isColumnHidden(kColumnTemplateName));
    // Both parts share one selection model, so a row selected in one is selected in the other.
    QCOMPARE(frozen->selectionModel(), m_view->selectionModel());
}

void tst_WareTableView::frozenRowsLineUpWithTheRest_data()
{
    QTest::addColumn<bool>("fromFrozen");
    QTest::newRow("scrolled in the rest") << false;
    QTest::newRow("scrolled in the frozen part") << true;
}

// Each row lies at one height in both parts, down to the last row, whichever
// part the wheel turns.
void tst_WareTableView::frozenRowsLineUpWithTheRest()
{
    QFETCH(bool, fromFrozen);
    m_model->SetWares(ManyWares(60));
    ShowView();
    QTableView *frozen = m_view->FrozenView();
    // Only one of the two scroll bars is moved; the other has to follow to the same value.
    QScrollBar *bar = (fromFrozen ? frozen : m_view.data())->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > 0);
    QCOMPARE(frozen->verticalScrollBar()->value(), m_view->verticalScrollBar()->value());
    // Each part measures from its own viewport, so the cell's top is mapped into the outer view
    // before the two are compared.
    const auto top = [this](QTableView *part, int row, int column) {
        const QRect cell = part->visualRect(m_model->index(row, column));
        return part->viewport()->mapTo(m_view.data(), cell.topLeft()).y();
    };
    // The first visible row shows a constant shift; the last row also shows whether both parts can
    // scroll equally far.
    for (const int row : {m_view->rowAt(0), m_model->rowCount() - 1})
        QCOMPARE(top(frozen, row, kColumnCheck), top(m_view.data(), row, kColumnItemNum));
}

void tst_WareTableView::frozenPartFollowsTheRowNumbersWidth_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // 1200 rows need four digits and 40 only two, so the width of the row numbers must change in
    // either direction.
    QTest::newRow("fewer digits, as after a search") << 1200 << 40;
    QTest::newRow("more digits") << 40 << 1200;
}

// The row numbers' column widens and narrows with the count of rows; the
// frozen part stays right beside it, over the first columns of the rest.
void tst_WareTableView::frozenPartFollowsTheRowNumbersWidth()
{
    QFETCH(int, before);
    QFETCH(int, after);
    m_model->SetWares(ManyWares(before));
    ShowView();
    QTableView *frozen = m_view->FrozenView();
    QCOMPARE(frozen->x(), m_view->viewport()->x());
    const int numbersWidth = m_view->verticalHeader()->width();
    m_model->SetWares(ManyWares(after));
    // The row number header gets its new width only once events have been processed, so the test
    // polls. It also proves that the width did change before the position is compared.
    QTRY_VERIFY(m_view->verticalHeader()->width() != numbersWidth);
    QCOMPARE(frozen->x(), m_view->viewport()->x());
}

void tst_WareTableView::merchantModelOneHidesStock()
{
    // Set before the view has its model, so the choice must be remembered and take effect when the
    // columns are set up.
    m_view->SetMerchantModel(1);
    ShowView();
    QVERIFY(m_view->isColumnHidden(kColumnStock));
    QVERIFY(m_view->isColumnHidden(kColumnCid));
    m_view->SetMerchantModel(0);
    QVERIFY(!m_view->isColumnHidden(kColumnStock));
}

QTEST_MAIN(tst_WareTableView)
#include "tst_WareTableView.moc"
