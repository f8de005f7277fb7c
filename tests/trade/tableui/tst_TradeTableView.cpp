/*
 * Checks how the order list's view, header and delegate work with the model: filter edits, tick
 * boxes, column moves, stored layouts and the warehouse mark. ShowView builds a fresh model and
 * view for a user type, and most tests then act through real mouse, key or edit events. Column
 * layouts live in the shared CUserConfig: the view reads them when it gets its model, follows
 * later changes at once and writes its own back when hidden. init therefore stores the same even
 * layout before each test.
 */
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeColumnLayout.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/NoFocusDelegate.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "settings/CUserConfig.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/SettingsFixture.h"
#include "support/UserConfigFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::SettingsFixture;
using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CUserConfig;
using Layout = QVector<_tagColumnInfo>;

namespace {

const QString kUser = QStringLiteral("trade-table-user");
// The service that receives the usage reports; initTestCase gives it a canned empty reply.
const QByteArray kStatistics = "zentrova.log.statistics";

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

ORDER_LIST_STRUCT Order(qint64 id, const QString &name, const QString &pin = QString())
{
    ORDER_LIST_STRUCT order;
    order.order_id = id;
    order.order_state = 0;
    order.fullname = name;
    order.pin = pin;
    return order;
}

// The names of orders 1, 2 and 4 hold "ab" in some mix of cases, order 3's doesn't. The pins of 1,
// 3 and 4 hold a "p", order 2's doesn't. Each filter alone thus drops a different order, and both
// together leave 1 and 4.
QList<ORDER_LIST_STRUCT> Orders()
{
    return {Order(1, QStringLiteral("Ab张"), QStringLiteral("p1")), Order(2, QStringLiteral("xAB"), QStringLiteral("q2")),
            Order(3, QStringLiteral("cd"), QStringLiteral("p3")), Order(4, QStringLiteral("aB"), QStringLiteral("p4"))};
}

// The order list's columns and one more, the pin after a plus, sorted by the
// order id the other way round.
TableInfo ColumnsAndOneMore()
{
    // The new record takes kOrderColumnCount as its id, the first free one, so that ids and
    // positions still match.
    QVector<OrderColumnRecord> records = TableInfo::Instance()->Records();
    records << OrderColumnRecord{kOrderColumnCount, "加号用户名",
                                 [](const TradeCellText &, const ORDER_LIST_STRUCT &o) -> QVariant {
                                     return QStringLiteral("+") + o.pin;
                                 },
                                 [](const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) {
                                     // The difference fits an int because the ids used here are 1
                                     // to 4.
                                     return int(b.order_id - a.order_id);
                                 },
                                 {ColumnWidth::Pixels, 123}, ColumnShown::Chosen, ""};
    return TableInfo(records);
}

// Every column visible, in catalogue order, at one width. That includes the always hidden columns,
// so the view has to hide them itself.
Layout EvenLayout(int width)
{
    Layout layout;
    for (int column = 0; column < kOrderColumnCount; ++column)
        layout << _tagColumnInfo(column, width, true);
    return layout;
}

// Delivers the event at once, without the event queue. The buttons are those held after the event,
// which is why a release passes none.
void SendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

// In viewport coordinates, so a scrolled header still gives the right spot. The default height of
// 12 lies in the title band, above the filter edits.
QPoint TitleCentre(const QHeaderView *header, int logical, int y = 12)
{
    return QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, y);
}

// A drag on the title band from one section to another, past the drag distance.
void Drag(QHeaderView *header, int from, int to)
{
    // A header is a scroll area and receives its mouse events on the viewport, not on itself.
    QWidget *viewport = header->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, TitleCentre(header, from), Qt::LeftButton);
    // The first move only has to exceed the drag distance, so that the press becomes a drag and
    // not a click; the second one goes to the target.
    SendMouse(viewport, QEvent::MouseMove, TitleCentre(header, from) + QPoint(QApplication::startDragDistance() + 2, 0),
              Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, TitleCentre(header, to), Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, TitleCentre(header, to), Qt::NoButton);
}

} // namespace

// The order list's view, header and delegate, offscreen, with a user
// configuration of the test's own.
class tst_TradeTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterKeepsNamesHoldingTheTextInAnyCase();
    void filteredOutTickedRowsAreUnticked();
    void cornerBoxTicksVisibleRowsOnly();
    void spaceFollowsTheFirstSelectedRow();
    void firstColumnNeitherMovesNorIsReplaced();
    void moveIsStoredOnHideAndAppliedAtNextStart();
    void storedLayoutKeepsTheAlwaysHiddenColumnsHidden();
    void columnOfOneRecordShowsSortsAndSurvivesALayout();
    void storedLayoutWithoutTheNewestColumnLeavesItAsTheHeaderHasIt();
    void defaultLayoutFollowsTheScreenAndIsStored_data();
    void defaultLayoutFollowsTheScreenAndIsStored();
    void titleClickReportsOneClickButMoveOrResizeNone_data();
    void titleClickReportsOneClickButMoveOrResizeNone();
    void filterEditsSitBelowTheTitles();
    void hiddenColumnLosesItsFilter();
    void warehouseOrderShowsItsMark();

private:
    void ShowView(int userType = 0, const QList<ORDER_LIST_STRUCT> &orders = Orders());
    TradeHeaderView *Header() const { return m_view->Header(); }
    // Gives null for a column without a filter edit, so it is only for columns known to have one.
    QLineEdit *Edit(int column) const { return Header()->FilterEdits().value(column); }
    QList<qint64> ShownIds() const;
    QList<qint64> CheckedIds() const;
    // The file behind the configuration, so that a test can look at what was really written
    // instead of asking CUserConfig.
    QString UserConfigDb() const { return m_fixture.FilePath(QStringLiteral("users/%1/userconfig.db").arg(kUser)); }

    SettingsFixture m_fixture;
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<TradeTableModel> m_model;
    // Declared after the model and so destroyed before it, the order cleanup keeps as well.
    QScopedPointer<TradeTableView> m_view;
};

// The fake server is up before any view exists, because each filter pass sends a usage report.
void tst_TradeTableView::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(Zentrova::test::InitUserConfig(kUser));
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
    m_env->ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
}

// The configuration outlives a test, so without this a moved or hidden column would carry over
// into the next one.
void tst_TradeTableView::init()
{
    QVERIFY(Config().SetOrderColumnInfo(EvenLayout(90)));
}

void tst_TradeTableView::cleanup()
{
    m_view.reset();
    m_model.reset();
}

// The user type is set before model and view are made, as it decides which columns are hidden.
// SetTradeModel applies the stored layout, so a test that wants another layout at start must store
// it before calling this.
void tst_TradeTableView::ShowView(int userType, const QList<ORDER_LIST_STRUCT> &orders)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = userType;
    UserInfo::Instance()->SetUserInfo(info);
    m_model.reset(new TradeTableModel);
    m_model->SetOrders(orders);
    m_view.reset(new TradeTableView);
    m_view->resize(1400, 400);
    m_view->SetTradeModel(m_model.data());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
}

QList<qint64> tst_TradeTableView::ShownIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids << m_model->GetOrderAt(row).order_id;
    return ids;
}

// Asks the model instead of reading the boxes, so it also shows whether filtering has really
// dropped a tick.
QList<qint64> tst_TradeTableView::CheckedIds() const
{
    QList<qint64> ids;
    m_model->GetCheckedOrderIds(ids);
    return ids;
}

void tst_TradeTableView::filterKeepsNamesHoldingTheTextInAnyCase()
{
    ShowView();
    // Forgets reports sent earlier, so that the count at the end covers this test's passes only.
    m_env->ServiceServer().ClearCalls();
    QTest::keyClicks(Edit(kColumnFullname), QStringLiteral("Ab"));
    QCOMPARE(ShownIds(), QList<qint64>({1, 2, 4}));
    Edit(kColumnPin)->setText(QStringLiteral("P"));
    // Filters add up: a row must match every filled edit. The name leaves 1, 2 and 4, and the pin
    // then drops 2.
    QCOMPARE(ShownIds(), QList<qint64>({1, 4}));
    Header()->ClearButton()->click();
    QVERIFY(Edit(kColumnFullname)->text().isEmpty());
    QCOMPARE(ShownIds(), QList<qint64>({1, 2, 3, 4}));
    // One usage report per filter pass: two keys, the second edit and the clearing.
    QVERIFY(m_env->ServiceServer().WaitForCalls(4));
    QVERIFY(m_env->ServiceServer().LastCall().paramJson.contains("\"operationId\":207010"));
}

void tst_TradeTableView::filteredOutTickedRowsAreUnticked()
{
    ShowView();
    m_view->TopCheckBox()->click();
    QCOMPARE(CheckedIds(), QList<qint64>({1, 2, 3, 4}));
    Edit(kColumnFullname)->setText(QStringLiteral("ab"));
    QCOMPARE(CheckedIds(), QList<qint64>({1, 2, 4}));
    // The corner box speaks for the shown rows only, and all three of them are ticked.
    QCOMPARE(m_view->TopCheckBox()->checkState(), Qt::Checked);
    Edit(kColumnFullname)->clear();
    // Order 3 is back without its tick, so not all shown rows are ticked any more and the box goes
    // off.
    QCOMPARE(m_view->TopCheckBox()->checkState(), Qt::Unchecked);
    Edit(kColumnFullname)->setText(QStringLiteral("nobody"));
    QCOMPARE(m_model->rowCount(), 0);
    // An empty list must not count as fully ticked.
    QCOMPARE(m_view->TopCheckBox()->checkState(), Qt::Unchecked);
    QVERIFY(CheckedIds().isEmpty());
    // The commands act on what the merchant sees: unticking the shown rows leaves nothing ticked.
    Edit(kColumnFullname)->clear();
    m_view->TopCheckBox()->click();
    Edit(kColumnFullname)->setText(QStringLiteral("ab"));
    QSignalSpy hasChecked(m_view.data(), &TradeTableView::HasOrderChecked);
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->setData(m_model->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    // Each of the three changes is reported, and only the last one leaves nothing ticked.
    QCOMPARE(hasChecked.size(), 3);
    QCOMPARE(hasChecked.last().at(0).toBool(), false);
    QVERIFY(CheckedIds().isEmpty());
}

// Ticking through the corner box while a filter is set must not reach the hidden order 3.
void tst_TradeTableView::cornerBoxTicksVisibleRowsOnly()
{
    ShowView();
    QSignalSpy hasChecked(m_view.data(), &TradeTableView::HasOrderChecked);
    Edit(kColumnFullname)->setText(QStringLiteral("AB"));
    m_view->TopCheckBox()->click();
    QCOMPARE(hasChecked.last().at(0).toBool(), true);
    Edit(kColumnFullname)->clear();
    QCOMPARE(CheckedIds(), QList<qint64>({1, 2, 4}));
    m_model->setData(m_model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(CheckedIds(), QList<qint64>({2, 4}));
    // Unticking one row of three still leaves ticked orders, so the signal keeps saying true.
    QCOMPARE(hasChecked.last().at(0).toBool(), true);
}

// Space gives all selected rows the opposite of the first selected row's tick. Row 1 starts out
// ticked and row 0 doesn't, so the first press ticks all three and the second unticks all three,
// where separate toggling would have left a mix.
void tst_TradeTableView::spaceFollowsTheFirstSelectedRow()
{
    ShowView();
    m_model->setData(m_model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // The current cell is a check box: its own Space handling must not toggle it again.
    m_view->setCurrentIndex(m_model->index(0, 0));
    m_view->selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(2, 0)),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(m_view.data(), Qt::Key_Space);
    QCOMPARE(CheckedIds(), QList<qint64>({1, 2, 3}));
    QTest::keyClick(m_view.data(), Qt::Key_Space);
    QVERIFY(CheckedIds().isEmpty());
    // Select adds to the selection: rows 0 to 3 are now selected, Space ticks all four, and the
    // corner box follows.
    m_view->selectionModel()->select(m_model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(m_view.data(), Qt::Key_Space);
    QCOMPARE(m_view->TopCheckBox()->checkState(), Qt::Checked);
}

// The order id column stays first: it can't be dragged away, and no other column can be dropped on
// its place. The last drag, between two ordinary columns, proves that the simulated drags do move
// columns where that is allowed.
void tst_TradeTableView::firstColumnNeitherMovesNorIsReplaced()
{
    ShowView();
    Drag(Header(), kColumnOrderId, kColumnStartTime);
    QCOMPARE(Header()->visualIndex(kColumnOrderId), 0);
    Drag(Header(), kColumnStartTime, kColumnOrderId);
    QCOMPARE(Header()->visualIndex(kColumnOrderId), 0);
    QCOMPARE(Header()->visualIndex(kColumnStartTime), int(kColumnStartTime));
    Drag(Header(), kColumnStartTime, kColumnGoods);
    QVERIFY(Header()->visualIndex(kColumnStartTime) < int(kColumnStartTime));
    QCOMPARE(Header()->visualIndex(kColumnOrderId), 0);
}

void tst_TradeTableView::moveIsStoredOnHideAndAppliedAtNextStart()
{
    ShowView();
    // moveSection takes positions, not column ids, hence the visualIndex call.
    Header()->moveSection(Header()->visualIndex(kColumnMobile), 2);
    m_view->setColumnWidth(kColumnTotalPrice, 140);
    // Moving and widening aren't stored at once: position 2 still holds column 2 until the view is
    // hidden.
    QCOMPARE(Config().GetOrderColumnInfo().at(2).column, 2);
    m_view->hide();
    const Layout stored = Config().GetOrderColumnInfo();
    // The stored list is in the order shown on screen, and each record carries its column's id.
    QCOMPARE(stored.at(2), _tagColumnInfo(kColumnMobile, 90, true));
    QVERIFY(stored.contains(_tagColumnInfo(kColumnTotalPrice, 140, true)));
    // The even layout said visible; the view stores the always hidden column as hidden.
    QVERIFY(stored.contains(_tagColumnInfo(kColumnFailure, 90, false)));
    // Each column is written as id, width and visibility. Column 25 now stands third, between 1
    // and 2.
    QVERIFY(SettingsFixture::StoredValue(UserConfigDb(), QStringLiteral("Order"), QStringLiteral("OrderColumnOrder"))
                .toString()
                .startsWith(QStringLiteral("0,90,1;1,90,1;25,90,1;2,90,1;")));

    // Stands for the next start: a new view takes the stored layout when it gets its model,
    // without being shown.
    TradeTableView again;
    again.SetTradeModel(m_model.data());
    QCOMPARE(again.horizontalHeader()->visualIndex(kColumnMobile), 2);
    QCOMPARE(again.columnWidth(kColumnTotalPrice), 140);
}

// The stored layout has two entries the view may not follow: a width of 0, which becomes 100, and
// an always hidden column marked visible.
void tst_TradeTableView::storedLayoutKeepsTheAlwaysHiddenColumnsHidden()
{
    Layout layout = EvenLayout(90);
    layout[kColumnPayType].width = 0;
    layout[kColumnFailure].visible = true;
    QVERIFY(Config().SetOrderColumnInfo(layout));
    ShowView();
    QVERIFY(m_view->isColumnHidden(kColumnFailure));
    QVERIFY(m_view->isColumnHidden(kColumnCustomerType));
    QVERIFY(m_view->isColumnHidden(kColumnCky2Name));
    QVERIFY(!m_view->isColumnHidden(kColumnRegion));
    QCOMPARE(m_view->columnWidth(kColumnPayType), 100);
}

// Adding one record to the catalogue must be enough for a column to get its title, cells, sorting,
// a place in the header and a place in the stored layout. The test builds its own model and view,
// since ShowView knows only the standard columns.
void tst_TradeTableView::columnOfOneRecordShowsSortsAndSurvivesALayout()
{
    const TableInfo columns = ColumnsAndOneMore();
    const int added = kOrderColumnCount;
    UserInfo::Instance()->SetUserInfo({});
    // Declared before the view, so it outlives the view that shows it.
    TradeTableModel model(nullptr, columns);
    model.SetOrders(Orders());
    TradeTableView view;
    view.resize(1400, 400);
    view.SetTradeModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(model.headerData(added, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("加号用户名"));
    QCOMPARE(model.index(0, added).data().toString(), QStringLiteral("+p1"));
    // The stored layout lacks it: it stays last, at the header's width.
    QVERIFY(!view.isColumnHidden(added));
    QCOMPARE(view.horizontalHeader()->visualIndex(added), added);
    QCOMPARE(view.columnWidth(added), view.horizontalHeader()->defaultSectionSize());

    model.SortByColumn(added, true);
    // The column's own comparison runs against the ids, so ascending puts order 4 first and order
    // 1 last.
    QCOMPARE(model.GetOrderAt(0).order_id, 4);
    QCOMPARE(model.GetOrderAt(3).order_id, 1);

    view.horizontalHeader()->moveSection(view.horizontalHeader()->visualIndex(added), 1);
    view.setColumnWidth(added, 140);
    view.hide();
    QCOMPARE(Config().GetOrderColumnInfo().at(1), _tagColumnInfo(added, 140, true));
    TradeTableView again;
    again.SetTradeModel(&model);
    QCOMPARE(again.horizontalHeader()->visualIndex(added), 1);
    QCOMPARE(again.columnWidth(added), 140);
}

// A merchant's layout stored before the newest column existed: its records
// apply, and the newest column stays where and as the header has it.
void tst_TradeTableView::storedLayoutWithoutTheNewestColumnLeavesItAsTheHeaderHasIt()
{
    const int newest = kOrderColumnCount - 1;
    Layout layout = EvenLayout(90);
    // Leaves out the record with the highest id, which is how a layout from before that column
    // looks.
    layout.removeLast();
    QVERIFY(Config().SetOrderColumnInfo(layout));
    ShowView();
    QVERIFY(!m_view->isColumnHidden(newest));
    QCOMPARE(Header()->visualIndex(newest), newest);
    // The header's default width, not the 90 of the neighbouring columns, shows that no stored
    // record was applied to it.
    QCOMPARE(m_view->columnWidth(newest), Header()->defaultSectionSize());
    QCOMPARE(m_view->columnWidth(newest - 1), 90);

    // Another such layout leaves the merchant's own choice for it alone.
    m_view->setColumnHidden(newest, true);
    layout.move(kColumnTotalPrice, 2);
    // A layout stored while the view is open is applied to it at once.
    QVERIFY(Config().SetOrderColumnInfo(layout));
    QCOMPARE(Header()->visualIndex(kColumnTotalPrice), 2);
    QVERIFY(m_view->isColumnHidden(newest));
    m_view->setColumnHidden(newest, false);
    m_view->setColumnWidth(newest, 77);
    m_view->hide();
    // Hiding writes a record for the newest column too, so from then on its width and visibility
    // are kept like the others'.
    QCOMPARE(Config().GetOrderColumnInfo().last(), _tagColumnInfo(newest, 77, true));
}

void tst_TradeTableView::defaultLayoutFollowsTheScreenAndIsStored_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("hiddenArea");

    QTest::newRow("QSA") << 0 << int(kColumnCky2Name);
    QTest::newRow("QSA abroad") << 911 << int(kColumnCky2Name);
    QTest::newRow("QSB") << 2 << int(kColumnRegion);
}

void tst_TradeTableView::defaultLayoutFollowsTheScreenAndIsStored()
{
    QFETCH(int, userType);
    QFETCH(int, hiddenArea);
    // An empty layout stands for a user without a stored one and makes the view work out the
    // defaults.
    QVERIFY(Config().SetOrderColumnInfo(Layout()));
    ShowView(userType);
    const QMap<int, int> widths =
        TradeColumnLayout::DefaultWidths(m_view->screen()->availableGeometry().width());
    // The screen's share, or more where a title or a fixed text needs it.
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        QVERIFY(m_view->columnWidth(it.key()) >= it.value() || m_view->isColumnHidden(it.key()));
    QCOMPARE(m_view->columnWidth(kColumnGoods), 200);
    for (int column : {int(kColumnCustomerType), int(kColumnFailure), hiddenArea})
        QVERIFY(m_view->isColumnHidden(column));
    // Stored while the view is still showing: the defaults don't wait for the view to be hidden.
    const Layout stored = Config().GetOrderColumnInfo();
    QCOMPARE(stored.size(), int(kOrderColumnCount));
    QCOMPARE(stored.at(kColumnGoods), _tagColumnInfo(kColumnGoods, 200, true));
    QCOMPARE(stored.at(kColumnFailure).visible, false);
}

// The title band ends at y 30 and the filter edits start at 31, so 30 must still count as a title
// and 45 must not. A press that becomes a move or a resize reports no click.
void tst_TradeTableView::titleClickReportsOneClickButMoveOrResizeNone_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("onBorder");
    QTest::addColumn<bool>("drag");
    QTest::addColumn<int>("clicks");

    QTest::newRow("title") << 12 << false << false << 1;
    QTest::newRow("title's last row") << 30 << false << false << 1;
    QTest::newRow("title, then a move") << 12 << false << true << 0;
    QTest::newRow("border, then a resize") << 12 << true << true << 0;
    QTest::newRow("filter band") << 45 << false << false << 0;
}

// The main view sorts on a click: moving or widening a column must not sort.
void tst_TradeTableView::titleClickReportsOneClickButMoveOrResizeNone()
{
    QFETCH(int, y);
    QFETCH(bool, onBorder);
    QFETCH(bool, drag);
    QFETCH(int, clicks);
    ShowView();
    QSignalSpy clicked(Header(), &QHeaderView::sectionClicked);
    QWidget *viewport = Header()->viewport();
    const int width = Header()->sectionSize(kColumnStartTime);
    // One pixel inside the right edge, where the header takes a press as the start of a resize.
    const QPoint at = onBorder ? QPoint(Header()->sectionViewportPosition(kColumnStartTime) + width - 1, y)
                               : TitleCentre(Header(), kColumnStartTime, y);
    SendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    const QPoint end = !drag ? at : onBorder ? at + QPoint(40, 0) : TitleCentre(Header(), kColumnGoods);
    if (drag) {
        SendMouse(viewport, QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
    }
    SendMouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
    QCOMPARE(clicked.count(), clicks);
    if (clicks)
        QCOMPARE(clicked.first().at(0).toInt(), int(kColumnStartTime));
    // Makes sure the press really caught the border; otherwise a missing click would prove
    // nothing.
    if (onBorder)
        QVERIFY(Header()->sectionSize(kColumnStartTime) > width);
}

// An edit runs from 2 pixels inside its section's left edge to 3 short of its end. The first one
// gives up 16 more on the left for the clear button. At position 0 and width 90 that is 18 to 87.
void tst_TradeTableView::filterEditsSitBelowTheTitles()
{
    ShowView();
    for (int column : {kColumnOrderId, kColumnStartTime}) {
        const int left = Header()->sectionViewportPosition(column) + 2 + (column == kColumnOrderId ? 16 : 0);
        const int right = Header()->sectionViewportPosition(column) + Header()->sectionSize(column) - 3;
        QCOMPARE(Edit(column)->geometry(), QRect(QPoint(left, 31), QPoint(right, 60)));
    }
    QCOMPARE(Header()->ClearButton()->pos(), QPoint(Header()->sectionViewportPosition(kColumnOrderId) + 2, 40));
    QCOMPARE(Header()->height(), 62);
}

void tst_TradeTableView::hiddenColumnLosesItsFilter()
{
    ShowView();
    Edit(kColumnPin)->setText(QStringLiteral("p"));
    QCOMPARE(ShownIds(), QList<qint64>({1, 3, 4}));
    Layout layout = EvenLayout(90);
    layout[kColumnPin].visible = false;
    // Hiding the column must also drop its filter, or order 2 would stay hidden by an edit nobody
    // can see.
    QVERIFY(Config().SetOrderColumnInfo(layout));
    QVERIFY(m_view->isColumnHidden(kColumnPin));
    QCOMPARE(ShownIds(), QList<qint64>({1, 2, 3, 4}));
}

// Only the second order has a store_order text, so the mark's picture must appear in row 1 and
// must not appear at the same place in row 0.
void tst_TradeTableView::warehouseOrderShowsItsMark()
{
    QList<ORDER_LIST_STRUCT> orders = Orders();
    orders[1].store_order = QStringLiteral("岚仓订单");
    ShowView(0, orders);
    const QImage shown = m_view->viewport()->grab().toImage();
    QImage mark(QStringLiteral(":/images/store_order.png"));
    QVERIFY(!mark.isNull());
    // Images of different formats can't be compared pixel by pixel, so the picture takes the
    // format of the grabbed view first.
    mark = mark.convertToFormat(shown.format());
    for (int row : {0, 1}) {
        const QRect rect = NoFocusDelegate::MarkRect(m_view->visualRect(m_model->index(row, kColumnOrderId)));
        QCOMPARE(rect.size(), QSize(13, 14));
        QCOMPARE(shown.copy(rect) == mark, row == 1);
    }
}

// Supplies main with an application object for the widgets; the moc output is included after it
// because the class is declared in this source file.
QTEST_MAIN(tst_TradeTableView)
#include "tst_TradeTableView.moc"
