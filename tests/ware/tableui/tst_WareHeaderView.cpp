/*
 * Tests the table header that carries a label and a filter edit in every column: the place of the
 * edits, sorting by press, dragging of columns and clearing of filters. init() puts the header on
 * a real table view with the goods model and shows it, because positions and visibility are
 * settled only in a shown window. Mouse input is sent as events straight to the header's viewport,
 * with Drag() joining press, moves and release into one gesture. Columns are named by logical
 * index throughout, which stays the same when a section moves.
 */
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/table/WareTableViewModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace Zentrova::ware;

namespace {

// A move event has no button of its own but reports the left one as held, and a release names the
// button while none is held any more. A drag is recognised by these states, so they have to match
// what Qt sends.
void SendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class tst_WareHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editsSitUnderTheirLabels();
    void editsFollowResizeAndMove();
    void labelPressSortsOnceAndFilterRowPressNot();
    void frozenColumnsNeitherMoveNorTakeOthers_data();
    void frozenColumnsNeitherMoveNorTakeOthers();
    void dragShowsTheLabelOnly();
    void clearButtonReportsOnce();
    void hidingAColumnEmptiesItsFilter();
    void frozenHeaderPutsClearButtonOnCheckColumn();

private:
    WareHeaderView *Header() const { return static_cast<WareHeaderView *>(m_view->horizontalHeader()); }
    QPoint LabelPoint(int logical) const
    {
        // The middle of the section, 12 pixels down, lies in the label part: the filter edits
        // start at 31.
        return QPoint(Header()->sectionViewportPosition(logical) + Header()->sectionSize(logical) / 2, 12);
    }
    void Drag(int from, int to);

    QScopedPointer<WareTableViewModel> m_model;
    QScopedPointer<QTableView> m_view;
};

void tst_WareHeaderView::init()
{
    m_model.reset(new WareTableViewModel);
    m_view.reset(new QTableView);
    auto *header = new WareHeaderView(Qt::Horizontal, m_view.data());
    // The header is in place before the model is set, so it sees the model's columns arrive.
    m_view->setHorizontalHeader(header);
    header->setFixedHeight(62);
    m_view->setModel(m_model.data());
    // 14 columns of 80 pixels take 1120, which fits into the width of 1400. No section is scrolled
    // out of view, whatever column a test uses.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_view->setColumnWidth(column, 80);
    m_view->resize(1400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
}

void tst_WareHeaderView::cleanup()
{
    // The view goes before the model it shows; the header goes with it as its child.
    m_view.reset();
    m_model.reset();
}

void tst_WareHeaderView::editsSitUnderTheirLabels()
{
    const QMap<int, QLineEdit *> edits = Header()->FilterEdits();
    QCOMPARE(edits.size(), 14);
    for (int column = 0; column < 14; ++column) {
        const int x = Header()->sectionViewportPosition(column);
        // An edit leaves 2 pixels free on either side of its section, so 80 becomes 76.
        QCOMPARE(edits.value(column)->geometry(), QRect(x + 2, 31, 76, 30));
        QVERIFY(edits.value(column)->isVisible());
    }
    QCOMPARE(Header()->FilterEditRect(3), edits.value(3)->geometry());
}

void tst_WareHeaderView::editsFollowResizeAndMove()
{
    m_view->setColumnWidth(5, 140);
    QCOMPARE(Header()->FilterEdits().value(5)->width(), 136);
    QCOMPARE(Header()->FilterEdits().value(6)->x(), Header()->sectionViewportPosition(6) + 2);
    // Column 9 moves to the place of column 5 and pushes that one to the right. The map still
    // finds both edits by logical index, and each has to stand under its own label.
    Header()->moveSection(Header()->visualIndex(9), 5);
    for (int column : {5, 9})
        QCOMPARE(Header()->FilterEdits().value(column)->x(), Header()->sectionViewportPosition(column) + 2);
}

void tst_WareHeaderView::labelPressSortsOnceAndFilterRowPressNot()
{
    QSignalSpy clicks(Header(), &QHeaderView::sectionClicked);
    const QPoint label = LabelPoint(6);
    SendMouse(Header()->viewport(), QEvent::MouseButtonPress, label);
    // The click is reported on the press already. The release must not report it again, or one
    // click would sort twice.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 6);
    SendMouse(Header()->viewport(), QEvent::MouseButtonRelease, label);
    QCOMPARE(clicks.count(), 1);

    // At 45 the point lies in the band of the edits, from 31 to 60. The event goes to the viewport
    // itself, past the edit, so the header has to ignore it by position.
    const QPoint filterRow(label.x(), 45);
    SendMouse(Header()->viewport(), QEvent::MouseButtonPress, filterRow);
    SendMouse(Header()->viewport(), QEvent::MouseButtonRelease, filterRow);
    QCOMPARE(clicks.count(), 1);
}

void tst_WareHeaderView::Drag(int from, int to)
{
    SendMouse(Header()->viewport(), QEvent::MouseButtonPress, LabelPoint(from));
    const QPoint target = LabelPoint(to);
    // A stop halfway makes the drag arrive in two moves, more like a real hand than a single jump.
    SendMouse(Header()->viewport(), QEvent::MouseMove, (LabelPoint(from) + target) / 2);
    SendMouse(Header()->viewport(), QEvent::MouseMove, target);
    SendMouse(Header()->viewport(), QEvent::MouseButtonRelease, target);
}

void tst_WareHeaderView::frozenColumnsNeitherMoveNorTakeOthers_data()
{
    // In a new header logical and visual positions are equal, so the last column can be read
    // against the first: the same number means that the section stayed where it was.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("fromVisualAfter");
    QTest::newRow("title onto a later column") << 3 << 6 << 3;
    QTest::newRow("later column onto the title") << 6 << 3 << 6;
    QTest::newRow("check column") << 0 << 8 << 0;
    // Neither end is among the frozen columns 0 to 3, so section 6 is allowed to move and lands at
    // visual position 9.
    QTest::newRow("among the rest") << 6 << 9 << 9;
}

void tst_WareHeaderView::frozenColumnsNeitherMoveNorTakeOthers()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, fromVisualAfter);
    Drag(from, to);
    QCOMPARE(Header()->visualIndex(from), fromVisualAfter);
    // Checked after each drag, since a section dropped among the first four would shift them even
    // if none of them was dragged.
    for (int frozen = 0; frozen < 4; ++frozen)
        QCOMPARE(Header()->visualIndex(frozen), frozen);
}

void tst_WareHeaderView::dragShowsTheLabelOnly()
{
    SendMouse(Header()->viewport(), QEvent::MouseButtonPress, LabelPoint(7));
    SendMouse(Header()->viewport(), QEvent::MouseMove, LabelPoint(8));
    // The label that follows the mouse is a child of the viewport and is found by its type alone.
    QLabel *indicator = Header()->viewport()->findChild<QLabel *>();
    QVERIFY(indicator);
    QVERIFY(indicator->isVisible());
    // It covers the label part, 30 pixels, and not the full header of 62 with the filter row.
    QCOMPARE(indicator->height(), 30);
    QCOMPARE(indicator->width(), Header()->sectionSize(7));
    QCOMPARE(Header()->viewport()->cursor().shape(), Qt::ClosedHandCursor);
    SendMouse(Header()->viewport(), QEvent::MouseButtonRelease, LabelPoint(8));
    QVERIFY(!indicator->isVisible());
    QCOMPARE(Header()->visualIndex(7), 8);
}

void tst_WareHeaderView::clearButtonReportsOnce()
{
    // Filled before the spies exist, so these two changes are not counted below.
    Header()->FilterEdits().value(5)->setText(QStringLiteral("abc"));
    Header()->FilterEdits().value(7)->setText(QStringLiteral("x"));
    QSignalSpy changes(Header(), &WareHeaderView::FindEditTextChanged);
    QSignalSpy cleared(Header(), &WareHeaderView::ClickClearFilters);
    QPushButton *button = Header()->viewport()->findChild<QPushButton *>(QStringLiteral("clearfilterbutton"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("清除筛选条件"));
    button->click();
    QCOMPARE(cleared.count(), 1);
    // Both edits are emptied without a change report for each. The listener gets one
    // ClickClearFilters and can filter once instead of once per edit.
    QCOMPARE(changes.count(), 0);
    QVERIFY(Header()->FilterEdits().value(5)->text().isEmpty());
    QVERIFY(Header()->FilterEdits().value(7)->text().isEmpty());
}

void tst_WareHeaderView::hidingAColumnEmptiesItsFilter()
{
    Header()->FilterEdits().value(9)->setText(QStringLiteral("12"));
    QSignalSpy changes(Header(), &WareHeaderView::FindEditTextChanged);
    m_view->setColumnHidden(9, true);
    // The emptied text has to be reported, or rows would stay filtered by an edit that can no
    // longer be seen. How many reports come is left open.
    QVERIFY(changes.count() >= 1);
    QVERIFY(Header()->FilterEdits().value(9)->text().isEmpty());
    // isHidden() asks about the edit itself and not about its parents, so it shows that the header
    // hid this edit.
    QVERIFY(Header()->FilterEdits().value(9)->isHidden());
    m_view->setColumnHidden(9, false);
    QVERIFY(Header()->FilterEdits().value(9)->isVisible());
}

void tst_WareHeaderView::frozenHeaderPutsClearButtonOnCheckColumn()
{
    QTableView frozen;
    auto *header = new WareHeaderView(Qt::Horizontal, &frozen);
    frozen.setHorizontalHeader(header);
    // Set before the model, so that the columns arrive in a header already marked as frozen.
    header->SetFrozen(true);
    frozen.setModel(m_model.data());
    // The check column has no filter edit in this mode; the clear button takes its place, 40
    // pixels down in the filter row.
    QVERIFY(!header->FilterEdits().contains(0));
    QVERIFY(header->FilterEdits().contains(1));
    QCOMPARE(header->viewport()->findChild<QPushButton *>(QStringLiteral("clearfilterbutton"))->pos(), QPoint(0, 40));
}

QTEST_MAIN(tst_WareHeaderView)
#include "tst_WareHeaderView.moc"
