/*
 * Checks that the table view spares itself the repaint when rows are appended below the visible
 * area, and still repaints when visible content changes. Each test shows a filled view, counts the
 * paint events of its viewport while the model changes, and finally compares the screen with a
 * newly drawn picture of the view. The comparison catches a paint that was skipped although the
 * content had changed.
 */
#include "WarePlugin/tableui/AppendingTableView.h"
#include "support/EventCounter.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

using namespace Zentrova::ware;

namespace {

const int kColumns = 3;

void AppendRows(QStandardItemModel &model, int count)
{
    for (int i = 0; i < count; ++i) {
        const int row = model.rowCount();
        QList<QStandardItem *> cells;
        for (int column = 0; column < kColumns; ++column)
            cells << new QStandardItem(QStringLiteral("行 %1 列 %2").arg(row).arg(column));
        model.appendRow(cells);
    }
}

// As the goods table scrolls.
bool Show(AppendingTableView &view, QStandardItemModel &model)
{
    // The view does not own the model. The tests declare the model first, so it outlives the view.
    view.setModel(&model);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(320, 240);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

} // namespace

class tst_AppendingTableView : public QObject
{
    Q_OBJECT

private slots:
    void appendedRowsAreDrawnOnlyWhereTheyShow_data();
    void appendedRowsAreDrawnOnlyWhereTheyShow();
    void otherChangesDrawEverything();
};

void tst_AppendingTableView::appendedRowsAreDrawnOnlyWhereTheyShow_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("appended");
    QTest::addColumn<bool>("drawn");
    // A view 240 pixels high cannot show 100 rows of usual height, so rows added after them need
    // no paint. With 2 or 0 rows there is free space that the new ones fill.
    QTest::newRow("below the shown rows") << 100 << 50 << false;
    QTest::newRow("into the shown area") << 2 << 3 << true;
    QTest::newRow("into an empty table") << 0 << 3 << true;
}

// What the screen shows is what the view draws afresh either way.
void tst_AppendingTableView::appendedRowsAreDrawnOnlyWhereTheyShow()
{
    QFETCH(int, before);
    QFETCH(int, appended);
    QFETCH(bool, drawn);
    QStandardItemModel model(0, kColumns);
    AppendRows(model, before);
    AppendingTableView view;
    QVERIFY(Show(view, model));
    // With scrolling per pixel the scroll bar's maximum is the height of all rows less that of the
    // viewport, or 0 if they fit.
    const int rowsHeight = view.verticalHeader()->defaultSectionSize() * (before + appended);
    const int maximum = qMax(0, rowsHeight - view.viewport()->height());
    // Installed after the window is exposed, so that the first drawing is not counted.
    Zentrova::test::EventCounter counter(QEvent::Paint);
    view.viewport()->installEventFilter(&counter);
    AppendRows(model, appended);
    // Waits until the view has laid out the new rows. Checked earlier, the case without a paint
    // would pass before the view had done anything.
    QTRY_COMPARE(view.verticalScrollBar()->maximum(), maximum);
    if (drawn)
        QTRY_VERIFY(counter.count > 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.count > 0, drawn);
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Both pictures are brought to one pixel format, so that they differ only where the drawing
    // does.
    QCOMPARE(shown, view.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A change of the rows shown, after rows came below them, still reaches the screen.
void tst_AppendingTableView::otherChangesDrawEverything()
{
    QStandardItemModel model(0, kColumns);
    AppendRows(model, 100);
    AppendingTableView view;
    QVERIFY(Show(view, model));
    Zentrova::test::EventCounter counter(QEvent::Paint);
    view.viewport()->installEventFilter(&counter);
    AppendRows(model, 10);
    // Moves the last rows to the top, so the visible cells change right after an append that
    // needed no paint by itself.
    model.sort(0, Qt::DescendingOrder);
    QTRY_VERIFY(counter.count > 0);
    QCoreApplication::sendPostedEvents();
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, view.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(tst_AppendingTableView)
#include "tst_AppendingTableView.moc"
