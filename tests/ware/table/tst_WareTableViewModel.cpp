/*
 * Drives the goods table model through its public calls and checks what a view would see: cell
 * roles, sorting, filtering, check boxes and rows added in two steps. init() gives each test a
 * new, empty model with a QAbstractItemModelTester attached, which fails the running test when the
 * model breaks the item model contract. A test loads its rows through Load(), acts on the model,
 * then compares client ids in row order, signal counts or single cells. Goods new to the table
 * stay out of rowCount() after AddOrReplaceWare() until FlushInsertedRows() or Refresh() is
 * called, so the order of those calls decides the expected counts.
 */
#include "WarePlugin/table/WareTableViewModel.h"
#include "support/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::ware;

namespace {

// A ware id of 0 means goods without a number, and such goods are matched by client id alone. The
// title is built from the client id, "title c1" for "c1", so a title filter can pick rows by the
// letters of their client id.
WARE_LIST_STRUCT Ware(const QString &clientId, qint64 wareId = 0, const QString &itemNum = QString())
{
    WARE_LIST_STRUCT ware;
    ware.client_id = clientId;
    ware.ware_id = wareId;
    ware.title = QStringLiteral("title ") + clientId;
    ware.item_num = itemNum;
    return ware;
}

// Walks the rows up to rowCount(), so the result shows both the current order and which rows are
// shown. Waiting rows and rows hidden by a filter do not appear in it.
QStringList ClientIds(const WareTableViewModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.GetClientId(row);
    return ids;
}

// Keeps the order of the given list, which matters to the callers: SetRowsChecked() takes its cue
// from the first index, and the collectors return their results in this order.
QModelIndexList Rows(const WareTableViewModel &model, const QList<int> &rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes << model.index(row, 0);
    return indexes;
}

// A multimap lets one column carry several conditions. Inserting the same column again into the
// result adds a condition instead of replacing the first.
QMultiMap<int, QString> Filter(int column, const QString &text)
{
    QMultiMap<int, QString> filters;
    filters.insert(column, text);
    return filters;
}

} // namespace

// Qt Test calls the private slots as tests, with init() and cleanup() around each run. A slot with
// a partner ending in _data runs once for each row that the partner adds, again on a new model
// each time.
class tst_WareTableViewModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cellRolesFollowTheRow();
    void headerHandsOutColumnIdentifiers();
    void indexesOutsideTheRowsAreInvalid();
    void checkBoxToggleReportsTheChange();
    void sortByCheckOrTemplateColumnOrdersByClientId_data();
    void sortByCheckOrTemplateColumnOrdersByClientId();
    void sortTiesFallBackOnClientId();
    void equalPositiveWareIdReplacesKeepingCheck();
    void zeroWareIdMatchesOnlyByClientId_data();
    void zeroWareIdMatchesOnlyByClientId();
    void threeAddsAndFlushAnnounceOneInsertion();
    void topAddsArriveNewestFirst();
    void refreshTakesWaitingRowsIn();
    void removeWareTakesTheRowAway();
    void filtersMatchShownTextsInAnyCase();
    void filtersJoinWithAnd();
    void narrowingFilterGivesTheFullPassResult();
    void filtersUncheckHiddenRows();
    void shownRowsCheckedTogether();
    void rowsToggleAfterTheFirstRow();
    void collectorsFollowTheirRows();
    void wareIdsSkipAndLogRowsWithoutNumber();
    void clearDropsWaitingRowsToo();
    void checkedGoodsAreTheShownOnes();
    void replacingLeavesUnlistedGoodsOut();

private:
    void Load(const QList<WARE_LIST_STRUCT> &wares) { m_model->SetWares(wares); }

    // Declared before the tester that observes it, so that the model would also be destroyed after
    // it if cleanup() had not run.
    QScopedPointer<WareTableViewModel> m_model;
    QScopedPointer<QAbstractItemModelTester> m_tester;
};

void tst_WareTableViewModel::init()
{
    m_model.reset(new WareTableViewModel);
    // In QtTest mode a breach of the contract, such as a wrong row range in an insertion, is
    // reported as a failure of the test that caused it. The tester needs the model to exist, hence
    // the order.
    m_tester.reset(new QAbstractItemModelTester(m_model.data(), QAbstractItemModelTester::FailureReportingMode::QtTest));
}

void tst_WareTableViewModel::cleanup()
{
    // The tester goes first because it still refers to the model.
    m_tester.reset();
    m_model.reset();
}

void tst_WareTableViewModel::cellRolesFollowTheRow()
{
    WARE_LIST_STRUCT ware = Ware(QStringLiteral("c1"), 42);
    // Prices are whole hundredths, so 1999 has to come out as the text "19.99" below.
    ware.qx_price = ware.min_qxprice = ware.max_qxprice = 1999;
    Load({ware, Ware(QStringLiteral("c2"))});

    QCOMPARE(m_model->data(m_model->index(0, kColumnWareId), Qt::DisplayRole), QVariant(qint64(42)));
    QCOMPARE(m_model->data(m_model->index(0, kColumnQxPrice), Qt::EditRole), QVariant(QStringLiteral("19.99")));
    // The same id is a number under the display role and text in the tool tip.
    QCOMPARE(m_model->data(m_model->index(0, kColumnWareId), Qt::ToolTipRole), QVariant(QStringLiteral("42")));
    QCOMPARE(qvariant_cast<QFont>(m_model->data(m_model->index(1, 5), Qt::FontRole)).pointSize(), 9);
    // An invalid variant leaves the alignment of titles to the view, while the status column asks
    // for centring itself.
    QCOMPARE(m_model->data(m_model->index(0, kColumnTitle), Qt::TextAlignmentRole), QVariant());
    QCOMPARE(m_model->data(m_model->index(0, kColumnStatus), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignHCenter | Qt::AlignVCenter));
    // The background depends on the row: the first is light grey, the second white.
    QCOMPARE(qvariant_cast<QColor>(m_model->data(m_model->index(0, 2), Qt::BackgroundRole)), QColor(246, 246, 246));
    QCOMPARE(qvariant_cast<QColor>(m_model->data(m_model->index(1, 2), Qt::BackgroundRole)), QColor(Qt::white));
    QCOMPARE(m_model->data(m_model->index(0, kColumnCheck), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The check state has to be invalid outside the check column, since a delegate draws a box
    // wherever it gets a valid one.
    QCOMPARE(m_model->data(m_model->index(0, kColumnTitle), Qt::CheckStateRole), QVariant());
    QVERIFY(m_model->flags(m_model->index(0, kColumnCheck)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(m_model->flags(m_model->index(0, kColumnTitle)) & Qt::ItemIsUserCheckable));
}

void tst_WareTableViewModel::headerHandsOutColumnIdentifiers()
{
    QCOMPARE(m_model->columnCount(), 14);
    QCOMPARE(m_model->headerData(kColumnItemNum, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("货号"));
    // The user role hands out the column number itself, so a caller can identify a section without
    // comparing translated or changing header texts.
    QCOMPARE(m_model->headerData(kColumnItemNum, Qt::Horizontal, Qt::UserRole).toInt(), int(kColumnItemNum));
    // With 14 columns the last valid section is 13, so 14 is the first one past the end.
    QCOMPARE(m_model->headerData(14, Qt::Horizontal, Qt::UserRole), QVariant());
}

void tst_WareTableViewModel::indexesOutsideTheRowsAreInvalid()
{
    Load({Ware(QStringLiteral("c1"))});
    QVERIFY(!m_model->index(1, 0).isValid());
    QVERIFY(!m_model->index(0, 14).isValid());
    QVERIFY(!m_model->index(-1, 0).isValid());
    // The table is flat: a valid cell used as parent has no rows beneath it, as the item model
    // contract expects of a table.
    QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 0);
    // A row outside the table gives an empty string on both sides of the range, so callers need no
    // range check of their own but must cope with an empty id.
    QCOMPARE(m_model->GetClientId(1), QString());
    QCOMPARE(m_model->GetClientId(-1), QString());
}

void tst_WareTableViewModel::checkBoxToggleReportsTheChange()
{
    Load({Ware(QStringLiteral("c1")), Ware(QStringLiteral("c2"))});
    QSignalSpy states(m_model.data(), &WareTableViewModel::ModelCheckBoxStateChanged);
    QSignalSpy changes(m_model.data(), &QAbstractItemModel::dataChanged);
    const QModelIndex box = m_model->index(1, kColumnCheck);

    // The value passed in does not matter, a write to the box flips it. Unchecked sent to an
    // unchecked row checks it, and an invalid variant then unchecks it again.
    QVERIFY(m_model->setData(box, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(m_model->data(box, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(m_model->setData(box, QVariant(), Qt::CheckStateRole));
    QCOMPARE(m_model->data(box, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(states.count(), 2);
    // The signal carries the new state of the flipped box, 2 for Qt::Checked. It does not describe
    // the whole table, where just one of two rows is checked at this point.
    QCOMPARE(states.at(0).at(0).toInt(), 2);
    QCOMPARE(states.at(1).at(0).toInt(), 0);
    QCOMPARE(changes.count(), 2);
    // The change is announced from the box's own cell, so a view can repaint that cell.
    QCOMPARE(changes.at(0).at(0).toModelIndex(), box);
    // Writes to another column or under another role are refused and return false.
    QVERIFY(!m_model->setData(m_model->index(1, kColumnTitle), 2, Qt::CheckStateRole));
    QVERIFY(!m_model->setData(box, 2, Qt::EditRole));
}

// Both columns lack a sort value of their own in this test, so the client id has to decide.
void tst_WareTableViewModel::sortByCheckOrTemplateColumnOrdersByClientId_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("check box") << int(kColumnCheck);
    QTest::newRow("template name") << int(kColumnTemplateName);
}

void tst_WareTableViewModel::sortByCheckOrTemplateColumnOrdersByClientId()
{
    QFETCH(int, column);
    // The ware ids run against the client ids, so a sort by number would give c3, c2, c1 and be
    // told apart from the expected order.
    Load({Ware(QStringLiteral("c3"), 1), Ware(QStringLiteral("c1"), 3), Ware(QStringLiteral("c2"), 2)});
    QSignalSpy resets(m_model.data(), &QAbstractItemModel::modelReset);
    m_model->SortByColumn(column, true);
    QCOMPARE(ClientIds(*m_model), QStringList({"c1", "c2", "c3"}));
    // Asking for the same direction twice must not reverse the rows: the flag sets the direction,
    // it does not toggle it.
    m_model->SortByColumn(column, true);
    QCOMPARE(ClientIds(*m_model), QStringList({"c1", "c2", "c3"}));
    m_model->SortByColumn(column, false);
    QCOMPARE(ClientIds(*m_model), QStringList({"c3", "c2", "c1"}));
    // Each call resets the model, including the second one, which changes no position.
    QCOMPARE(resets.count(), 3);
}

void tst_WareTableViewModel::sortTiesFallBackOnClientId()
{
    // The variable names and client ids are crossed on purpose of the data: variable a holds
    // client id "b" and variable b holds "a". Load order therefore differs from client id order
    // among the two equal prices.
    WARE_LIST_STRUCT a = Ware(QStringLiteral("b"));
    WARE_LIST_STRUCT b = Ware(QStringLiteral("a"));
    WARE_LIST_STRUCT c = Ware(QStringLiteral("c"));
    a.qx_price = b.qx_price = 500;
    c.qx_price = 100;
    a.title = b.title = c.title = QStringLiteral("same");
    Load({a, b, c});
    m_model->SortByColumn(kColumnQxPrice, true);
    QCOMPARE(ClientIds(*m_model), QStringList({"c", "a", "b"}));
    m_model->SortByColumn(kColumnQxPrice, false);
    // Descending order turns the tie round as well. Ascending gives c at 100, then a and b at 500;
    // descending is its exact mirror, b, a, c.
    QCOMPARE(ClientIds(*m_model), QStringList({"b", "a", "c"}));
    m_model->SortByColumn(kColumnTitle, true);
    QCOMPARE(ClientIds(*m_model), QStringList({"a", "b", "c"}));
}

void tst_WareTableViewModel::equalPositiveWareIdReplacesKeepingCheck()
{
    Load({Ware(QStringLiteral("c0"), 4), Ware(QStringLiteral("c1"), 5)});
    m_model->setData(m_model->index(1, kColumnCheck), 2, Qt::CheckStateRole);
    QSignalSpy changes(m_model.data(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(m_model.data(), &QAbstractItemModel::rowsInserted);

    // Only the number 5 ties this item to row 1, the client id differs. The equal positive number
    // is enough to replace the row, which then takes over the new client id.
    WARE_LIST_STRUCT changed = Ware(QStringLiteral("other"), 5);
    changed.title = QStringLiteral("new title");
    // The return value is the row that was replaced, even though the second argument asks for the
    // end of the table.
    QCOMPARE(m_model->AddOrReplaceWare(changed, 1), 1);
    // A replacement is in place at once and leaves nothing waiting, so the flush must not announce
    // an insertion.
    m_model->FlushInsertedRows();

    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->data(m_model->index(1, kColumnTitle), Qt::DisplayRole).toString(), QStringLiteral("new title"));
    QCOMPARE(m_model->GetClientId(1), QStringLiteral("other"));
    // The incoming item knows nothing of the check mark. It belongs to the row and has to survive
    // the exchange, or an update would silently drop the merchant's selection.
    QCOMPARE(m_model->data(m_model->index(1, kColumnCheck), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(inserts.count(), 0);
}

// The last column is the row count after one add to a table of two: 2 means that a listed row was
// replaced, 3 that the item became a row of its own.
void tst_WareTableViewModel::zeroWareIdMatchesOnlyByClientId_data()
{
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<qint64>("wareId");
    QTest::addColumn<int>("rows");
    // Listed: "c1" numbered 7, "c2" without number.
    QTest::newRow("no number, same client id") << "c1" << qint64(0) << 2;
    QTest::newRow("no number, other client id") << "c9" << qint64(0) << 3;
    QTest::newRow("no number, empty client id") << "" << qint64(0) << 3;
    // Two positive numbers that differ outweigh an equal client id: 8 does not replace the row
    // numbered 7, although both are "c1".
    QTest::newRow("other number, same client id") << "c1" << qint64(8) << 3;
    // Here one side has no number, so the client id decides and the row of "c2" is replaced.
    QTest::newRow("number meets an unnumbered row") << "c2" << qint64(9) << 2;
}

void tst_WareTableViewModel::zeroWareIdMatchesOnlyByClientId()
{
    QFETCH(QString, clientId);
    QFETCH(qint64, wareId);
    QFETCH(int, rows);
    Load({Ware(QStringLiteral("c1"), 7), Ware(QStringLiteral("c2"))});
    m_model->AddOrReplaceWare(Ware(clientId, wareId), 1);
    // Without the flush an added item would still be waiting and the count would stay at 2 in each
    // case.
    m_model->FlushInsertedRows();
    QCOMPARE(m_model->rowCount(), rows);
}

void tst_WareTableViewModel::threeAddsAndFlushAnnounceOneInsertion()
{
    Load({Ware(QStringLiteral("c1")), Ware(QStringLiteral("c2"))});
    QSignalSpy inserts(m_model.data(), &QAbstractItemModel::rowsInserted);
    // The result is the row the item will have after the flush: two listed rows plus the items
    // already waiting, hence 2, 3 and 4.
    QCOMPARE(m_model->AddOrReplaceWare(Ware(QStringLiteral("n1")), 1), 2);
    QCOMPARE(m_model->AddOrReplaceWare(Ware(QStringLiteral("n2")), 1), 3);
    QCOMPARE(m_model->AddOrReplaceWare(Ware(QStringLiteral("n3")), 1), 4);
    QCOMPARE(m_model->rowCount(), 2);
    // Until the flush no index may point at a waiting row, because the views have not been told of
    // it.
    QVERIFY(!m_model->index(2, 0).isValid());

    m_model->FlushInsertedRows();
    // The three items are announced as one range, rows 2 to 4, so a view does its insertion work
    // once and not for each item.
    QCOMPARE(inserts.count(), 1);
    QCOMPARE(inserts.at(0).at(1).toInt(), 2);
    QCOMPARE(inserts.at(0).at(2).toInt(), 4);
    QCOMPARE(ClientIds(*m_model), QStringList({"c1", "c2", "n1", "n2", "n3"}));
    // With nothing waiting a flush stays silent; an empty range would break the insertion
    // contract.
    m_model->FlushInsertedRows();
    QCOMPARE(inserts.count(), 1);
}

void tst_WareTableViewModel::topAddsArriveNewestFirst()
{
    Load({Ware(QStringLiteral("c1"))});
    QSignalSpy inserts(m_model.data(), &QAbstractItemModel::rowsInserted);
    // A second argument of 0 puts the item at the top, 1 at the end. y is added in front of x, so
    // the waiting top block reads y, x and y gets row 0.
    m_model->AddOrReplaceWare(Ware(QStringLiteral("x")), 0);
    QCOMPARE(m_model->AddOrReplaceWare(Ware(QStringLiteral("y")), 0), 0);
    m_model->AddOrReplaceWare(Ware(QStringLiteral("z")), 1);
    // A second add of a waiting item replaces it where it waits.
    QCOMPARE(m_model->AddOrReplaceWare(Ware(QStringLiteral("x")), 1), 1);
    m_model->FlushInsertedRows();
    // The top and end blocks are separate ranges. The first takes rows 0 to 1 and pushes c1 to row
    // 2, so the second starts at row 3, counted after the first has gone in.
    QCOMPARE(inserts.count(), 2);
    QCOMPARE(inserts.at(0).at(1).toInt(), 0);
    QCOMPARE(inserts.at(0).at(2).toInt(), 1);
    QCOMPARE(inserts.at(1).at(1).toInt(), 3);
    QCOMPARE(ClientIds(*m_model), QStringList({"y", "x", "c1", "z"}));
}

void tst_WareTableViewModel::refreshTakesWaitingRowsIn()
{
    Load({Ware(QStringLiteral("c1"))});
    m_model->AddOrReplaceWare(Ware(QStringLiteral("top")), 0);
    m_model->AddOrReplaceWare(Ware(QStringLiteral("end")), 1);
    QSignalSpy resets(m_model.data(), &QAbstractItemModel::modelReset);
    QSignalSpy announced(m_model.data(), &WareTableViewModel::ModelReset);
    // Refresh() needs no flush before it: both blocks are taken in under a single reset, and no
    // insertion has to be announced for them.
    m_model->Refresh();
    QCOMPARE(resets.count(), 1);
    // The model's own ModelReset signal accompanies Qt's modelReset, once for the whole refresh.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(ClientIds(*m_model), QStringList({"top", "c1", "end"}));
}

void tst_WareTableViewModel::removeWareTakesTheRowAway()
{
    Load({Ware(QStringLiteral("c1"), 3), Ware(QStringLiteral("c2")), Ware(QStringLiteral("c3"))});
    m_model->AddOrReplaceWare(Ware(QStringLiteral("waiting")), 1);
    QSignalSpy removals(m_model.data(), &QAbstractItemModel::rowsRemoved);

    // The positive number finds the row, although the client id belongs to none.
    m_model->RemoveWare(3, QStringLiteral("unrelated"));
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.at(0).at(1).toInt(), 0);
    // A waiting row is dropped without rowsRemoved, since no view has seen it. An id that is not
    // found changes nothing either, so the count below stays at 1.
    m_model->RemoveWare(0, QStringLiteral("waiting"));
    m_model->RemoveWare(0, QStringLiteral("missing"));
    QCOMPARE(removals.count(), 1);
    // The flush shows that the waiting row is really gone and not merely hidden.
    m_model->FlushInsertedRows();
    QCOMPARE(ClientIds(*m_model), QStringList({"c2", "c3"}));
    m_model->RemoveWare(0, QStringLiteral("c3"));
    QCOMPARE(ClientIds(*m_model), QStringList({"c2"}));
}

void tst_WareTableViewModel::filtersMatchShownTextsInAnyCase()
{
    WARE_LIST_STRUCT priced = Ware(QStringLiteral("p"), 0, QStringLiteral("zzz"));
    priced.qx_price = priced.min_qxprice = priced.max_qxprice = 1999;
    Load({Ware(QStringLiteral("a"), 0, QStringLiteral("xABCx")), Ware(QStringLiteral("b"), 0, QStringLiteral("abc-1")),
          Ware(QStringLiteral("c"), 0, QStringLiteral("ab c")), priced});
    // The text may sit anywhere in the cell and in any case: "aBc" is found in "xABCx" and
    // "abc-1", but not in "ab c", where the space breaks it.
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("aBc")));
    QCOMPARE(ClientIds(*m_model), QStringList({"a", "b"}));
    // The filter works on the text shown, so "19.9" finds the price stored as 1999.
    m_model->SetFilters(Filter(kColumnQxPrice, QStringLiteral("19.9")));
    QCOMPARE(ClientIds(*m_model), QStringList({"p"}));
    // An empty text is no condition, so all four rows come back, not just those with an empty
    // cell.
    m_model->SetFilters(Filter(kColumnItemNum, QString()));
    QCOMPARE(m_model->rowCount(), 4);
}

void tst_WareTableViewModel::filtersJoinWithAnd()
{
    Load({Ware(QStringLiteral("a1"), 0, QStringLiteral("red")), Ware(QStringLiteral("a2"), 0, QStringLiteral("blue")),
          Ware(QStringLiteral("b1"), 0, QStringLiteral("red"))});
    QMultiMap<int, QString> filters = Filter(kColumnItemNum, QStringLiteral("red"));
    // "red" alone keeps a1 and b1, and the title text "a" alone keeps a1 and a2, so a1 is left.
    // The word "title" itself has no "a" and cannot match by accident.
    filters.insert(kColumnTitle, QStringLiteral("a"));
    m_model->SetFilters(filters);
    QCOMPARE(ClientIds(*m_model), QStringList({"a1"}));
    // The same column filtered in both parts of the table must match both.
    QMultiMap<int, QString> twice = Filter(kColumnTitle, QStringLiteral("a"));
    twice.insert(kColumnTitle, QStringLiteral("2"));
    m_model->SetFilters(twice);
    QCOMPARE(ClientIds(*m_model), QStringList({"a2"}));
}

void tst_WareTableViewModel::narrowingFilterGivesTheFullPassResult()
{
    QList<WARE_LIST_STRUCT> wares;
    // The item numbers repeat from item0 to item12. As 60 is 4 × 13 + 8, item0 to item7 occur five
    // times and item8 to item12 four times.
    for (int i = 0; i < 60; ++i)
        wares << Ware(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), 0, QStringLiteral("item%1").arg(i % 13));
    Load(wares);
    // Each text extends the one before, so its matches are a subset of the rows already shown. A
    // model that searches just those rows has to agree with a new one that searches all 60.
    for (const char *typed : {"i", "it", "ite", "item", "item1", "item12"}) {
        m_model->SetFilters(Filter(kColumnItemNum, QLatin1String(typed)));
        WareTableViewModel full;
        full.SetWares(wares);
        full.SetFilters(Filter(kColumnItemNum, QLatin1String(typed)));
        QCOMPARE(ClientIds(*m_model), ClientIds(full));
    }
    QCOMPARE(m_model->rowCount(), 4);
    // A row announced meanwhile is seen until the next pass, which walks every row again.
    m_model->AddOrReplaceWare(Ware(QStringLiteral("new"), 0, QStringLiteral("other")), 1);
    m_model->FlushInsertedRows();
    // The new row does not match "item12", yet counts here: the flush announces it without
    // applying the filter, giving 4 + 1.
    QCOMPARE(m_model->rowCount(), 5);
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("item12")));
    QCOMPARE(m_model->rowCount(), 4);
    // A shorter text has to bring hidden rows back. "item1" matches item1 five times and item10,
    // item11 and item12 four times each, 17 in all.
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("item1")));
    QCOMPARE(m_model->rowCount(), 17);
}

void tst_WareTableViewModel::filtersUncheckHiddenRows()
{
    Load({Ware(QStringLiteral("a"), 0, QStringLiteral("abc")), Ware(QStringLiteral("b"), 0, QStringLiteral("xyz"))});
    m_model->setAllCheckState(Qt::Checked);
    // Hiding b clears its check mark, so no command can act on goods the merchant cannot see.
    // Lifting the filter later shows it unchecked, while a has kept its mark.
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("abc")));
    m_model->SetFilters(QMultiMap<int, QString>());
    QCOMPARE(m_model->data(m_model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m_model->data(m_model->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void tst_WareTableViewModel::shownRowsCheckedTogether()
{
    Load({Ware(QStringLiteral("a"), 0, QStringLiteral("abc")), Ware(QStringLiteral("b"), 0, QStringLiteral("xyz"))});
    QCOMPARE(m_model->ShownCheckState(), int(Qt::Unchecked));
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("abc")));
    // Reaches the shown rows alone: b is hidden and stays unchecked.
    m_model->SetShownRowsChecked(true);
    QCOMPARE(m_model->ShownCheckState(), int(Qt::Checked));
    m_model->SetFilters(QMultiMap<int, QString>());
    // One of two rows checked counts as Unchecked; there is no partial state here.
    QCOMPARE(m_model->ShownCheckState(), int(Qt::Unchecked));
    QList<WARE_LIST_STRUCT> checked;
    m_model->GetCheckedWares(checked);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.first().client_id, QStringLiteral("a"));
    // With no row shown the answer is Unchecked too, and not Checked for want of an unchecked row.
    m_model->SetFilters(Filter(kColumnItemNum, QStringLiteral("nothing")));
    QCOMPARE(m_model->ShownCheckState(), int(Qt::Unchecked));
}

void tst_WareTableViewModel::rowsToggleAfterTheFirstRow()
{
    Load({Ware(QStringLiteral("a")), Ware(QStringLiteral("b")), Ware(QStringLiteral("c"))});
    m_model->setData(m_model->index(1, 0), 2, Qt::CheckStateRole);
    QSignalSpy states(m_model.data(), &WareTableViewModel::ModelCheckBoxStateChanged);
    // The first index decides for all: a is unchecked, so all three rows become checked, including
    // b, which already was.
    m_model->SetRowsChecked(Rows(*m_model, {0, 1, 2}), false, false);
    QCOMPARE(m_model->ShownCheckState(), int(Qt::Checked));
    // Now b comes first and is checked, so b and a are both unchecked. c is not in the list and
    // keeps its mark.
    m_model->SetRowsChecked(Rows(*m_model, {1, 0}), false, false);
    QCOMPARE(m_model->data(m_model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m_model->data(m_model->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // With the last argument true the state in the second argument is applied as given. Following
    // the first row would have checked both, as a is unchecked here.
    m_model->SetRowsChecked(Rows(*m_model, {0, 2}), false, true);
    QCOMPARE(m_model->data(m_model->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Changing rows in bulk does not emit the signal that a single box emits through setData().
    QCOMPARE(states.count(), 0);
}

void tst_WareTableViewModel::collectorsFollowTheirRows()
{
    Load({Ware(QStringLiteral("a"), 11), Ware(QString(), 12), Ware(QStringLiteral("c"), 13)});
    // The order 2, 0, 1 is neither ascending nor descending, so a collector that sorted its rows
    // would be noticed.
    const QModelIndexList rows = Rows(*m_model, {2, 0, 1});
    QList<WARE_LIST_STRUCT> wares;
    m_model->GetWares(wares, rows);
    QCOMPARE(wares.size(), 3);
    QCOMPARE(wares.first().ware_id, qint64(13));
    QStringList clientIds;
    m_model->GetClientIds(clientIds, rows);
    // The row without client id is left out here, so this list can be shorter than the selection.
    // GetWares() and GetWareKeys() keep that row, and their results still line up with the
    // indexes.
    QCOMPARE(clientIds, QStringList({"c", "a"}));
    QList<WareKey> keys;
    m_model->GetWareKeys(keys, rows);
    QCOMPARE(keys.size(), 3);
    QCOMPARE(keys.at(2).client_id, QString());
    QCOMPARE(keys.at(2).ware_id, qint64(12));
}

void tst_WareTableViewModel::wareIdsSkipAndLogRowsWithoutNumber()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    Load({Ware(QStringLiteral("a")), Ware(QStringLiteral("b"), 5), Ware(QStringLiteral("c"))});
    // The stray 99 shows that the list is emptied before it is filled, even when no row yields a
    // number.
    QList<qint64> ids{99};
    m_model->GetWareIds(ids, Rows(*m_model, {0, 2}));
    QVERIFY(ids.isEmpty());
    // One log entry is written for each skipped row, so rows 0 and 2 give two.
    QCOMPARE(log.Text().count(QStringLiteral("Ware Id 为0！").toUtf8()), 2);
    m_model->GetWareIds(ids, Rows(*m_model, {0, 1}));
    QCOMPARE(ids, QList<qint64>({5}));
}

void tst_WareTableViewModel::clearDropsWaitingRowsToo()
{
    Load({Ware(QStringLiteral("a"))});
    m_model->AddOrReplaceWare(Ware(QStringLiteral("w")), 1);
    QSignalSpy announced(m_model.data(), &WareTableViewModel::ModelReset);
    m_model->Clear();
    QCOMPARE(announced.count(), 1);
    // If Clear() had kept the waiting row, this flush would bring it into the emptied table.
    m_model->FlushInsertedRows();
    QCOMPARE(m_model->rowCount(), 0);
    QList<WARE_LIST_STRUCT> checked;
    m_model->setAllCheckState(Qt::Checked);
    m_model->GetCheckedWares(checked);
    QVERIFY(checked.isEmpty());
}

// A command acts on what the merchant sees checked: a row added but not yet
// shown is not among them.
void tst_WareTableViewModel::checkedGoodsAreTheShownOnes()
{
    Load({Ware(QStringLiteral("a")), Ware(QStringLiteral("b"))});
    m_model->AddOrReplaceWare(Ware(QStringLiteral("w")), 1);
    // The new row is still waiting while all are checked, so the result holds a and b in table
    // order.
    m_model->setAllCheckState(Qt::Checked);
    QList<WARE_LIST_STRUCT> checked;
    m_model->GetCheckedWares(checked);
    QCOMPARE(checked.size(), 2);
    QCOMPARE(checked.at(1).client_id, QStringLiteral("b"));
}

void tst_WareTableViewModel::replacingLeavesUnlistedGoodsOut()
{
    Load({Ware(QStringLiteral("a"), 0, QStringLiteral("old"))});
    m_model->setAllCheckState(Qt::Checked);
    // Unlike AddOrReplaceWare(), this call returns false for goods that are not listed and does
    // not queue them.
    QVERIFY(!m_model->ReplaceWare(Ware(QStringLiteral("gone"))));
    QVERIFY(m_model->ReplaceWare(Ware(QStringLiteral("a"), 0, QStringLiteral("new"))));
    // Takes in whatever is waiting, so a row queued by mistake for "gone" would raise the count to
    // 2.
    m_model->Refresh();
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, kColumnItemNum).data().toString(), QStringLiteral("new"));
    QCOMPARE(m_model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// Creates a QCoreApplication without a GUI, so a test that needs a widget cannot be added to this
// program.
QTEST_GUILESS_MAIN(tst_WareTableViewModel)
#include "tst_WareTableViewModel.moc"
