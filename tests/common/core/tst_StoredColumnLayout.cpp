/*
 * Tests how stored column records are put onto a table header and read back from it. A record
 * holds a logical column, a width and whether the column is shown; its place in the list is the
 * column's position on screen. ApplyRecord moves, resizes and hides one column, and Read builds
 * the list again from the header and the previously stored records. Columns can also be forced
 * hidden, on top of the user's own choice.
 */
#include "common/core/ui/StoredColumnLayout.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

using Zentrova::core::ui::StoredColumnLayout;
using zentrova::settings::_tagColumnInfo;
using Layout = StoredColumnLayout::Layout;

Q_DECLARE_METATYPE(_tagColumnInfo)

namespace {

// Goes from left to right, so a column put in its place is not pushed away by the moves that
// follow.
void ApplyEach(const StoredColumnLayout &layout, const Layout &stored, bool resizeAll)
{
    for (int visual = 0; visual < stored.size(); ++visual)
        layout.ApplyRecord(visual, stored.at(visual), resizeAll);
}

} // namespace

// The stored column layout on a plain header of four columns, as both lists use it.
class tst_StoredColumnLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedOrderWidthsAndChoicesApply();
    void recordResizesWhenAskedOrWithoutAWidth_data();
    void recordResizesWhenAskedOrWithoutAWidth();
    void forcedHiddenColumnsKeepTheirStoredChoiceOnlyWhenAsked();
    void widthsOfNothingShowAsAHundred();

private:
    // Declared before the header, so it is destroyed after the header that uses it. The columns
    // matter here, not the rows.
    QStandardItemModel m_model{0, 4};
    QScopedPointer<QHeaderView> m_header;
};

void tst_StoredColumnLayout::init()
{
    // A new header for each test, so no moved or hidden column carries over.
    m_header.reset(new QHeaderView(Qt::Horizontal));
    m_header->setModel(&m_model);
}

void tst_StoredColumnLayout::storedOrderWidthsAndChoicesApply()
{
    StoredColumnLayout layout(m_header.data());
    const Layout stored{{2, 70, true}, {0, 80, true}, {1, 0, false}, {3, 60, true}};
    ApplyEach(layout, stored, true);
    QCOMPARE(m_header->logicalIndex(0), 2);
    QCOMPARE(m_header->sectionSize(0), 80);
    QVERIFY(m_header->isSectionHidden(1));
    // Column 1 is hidden with a stored width of 0, and it must come back just so.
    QCOMPARE(layout.Read(stored), stored);
}

// Column 1 starts 50 wide, or hidden; the record is applied at position 0.
void tst_StoredColumnLayout::recordResizesWhenAskedOrWithoutAWidth_data()
{
    QTest::addColumn<bool>("startsHidden");
    QTest::addColumn<bool>("resizeAll");
    QTest::addColumn<_tagColumnInfo>("record");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("all widths") << false << true << _tagColumnInfo(1, 80, true) << 80 << false;
    // With no usable width stored the column gets 100, so it cannot come out invisibly narrow.
    QTest::newRow("all widths, none stored") << false << true << _tagColumnInfo(1, 0, true) << 100 << false;
    // The column is on screen at 50, and without resizeAll that width wins over the stored 80.
    QTest::newRow("width on screen stays") << false << false << _tagColumnInfo(1, 80, true) << 50 << false;
    // A hidden column has no width on screen to keep, so the stored one is used even without
    // resizeAll.
    QTest::newRow("shown again") << true << false << _tagColumnInfo(1, 80, true) << 80 << false;
    QTest::newRow("shown again, none stored") << true << false << _tagColumnInfo(1, -5, true) << 100 << false;
    QTest::newRow("stays hidden") << true << false << _tagColumnInfo(1, 80, false) << 0 << true;
}

void tst_StoredColumnLayout::recordResizesWhenAskedOrWithoutAWidth()
{
    QFETCH(bool, startsHidden);
    QFETCH(bool, resizeAll);
    QFETCH(_tagColumnInfo, record);
    QFETCH(int, width);
    QFETCH(bool, hidden);

    m_header->resizeSection(1, 50);
    m_header->setSectionHidden(1, startsHidden);
    // A temporary object will do, since the result stays in the header.
    StoredColumnLayout(m_header.data()).ApplyRecord(0, record, resizeAll);
    QCOMPARE(m_header->logicalIndex(0), 1);
    QCOMPARE(m_header->isSectionHidden(1), hidden);
    QCOMPARE(m_header->sectionSize(1), width);
}

void tst_StoredColumnLayout::forcedHiddenColumnsKeepTheirStoredChoiceOnlyWhenAsked()
{
    StoredColumnLayout layout(m_header.data());
    const Layout stored{{0, 80, true}, {1, 90, true}, {2, 70, true}, {3, 60, true}};
    // Set before the records are applied, so column 1 is hidden although its record says shown.
    layout.SetForcedHidden({1}, true);
    ApplyEach(layout, stored, true);
    QVERIFY(m_header->isSectionHidden(1));
    // A hidden section reports size 0, so the width 90 and the choice have to come from the stored
    // record.
    QCOMPARE(layout.Read(stored).at(1), _tagColumnInfo(1, 90, true));
    layout.SetForcedHidden({1}, false);
    // With false the forced state is read as if it were the user's choice, and the column counts
    // as not shown.
    QCOMPARE(layout.Read(stored).at(1), _tagColumnInfo(1, 90, false));
}

void tst_StoredColumnLayout::widthsOfNothingShowAsAHundred()
{
    QCOMPARE(StoredColumnLayout::ShownWidth(0), 100);
    QCOMPARE(StoredColumnLayout::ShownWidth(-5), 100);
    // Small positive widths pass through; there is no lower limit.
    QCOMPARE(StoredColumnLayout::ShownWidth(7), 7);
}

QTEST_MAIN(tst_StoredColumnLayout)
#include "tst_StoredColumnLayout.moc"
