/*
 * Checks the arithmetic behind placing, moving and resizing an item on a template page. The
 * functions under test are static and keep no state: the frame, the pointer and its last position
 * go in, and the new values come out. Most cases use the frame (10, 10, 100, 40), whose right edge
 * is at 110 and bottom edge at 50, so the expected numbers can be worked out by hand.
 */
#include "TradePlugin/core/TemplateItemGeometry.h"

#include <QtTest>

using Zentrova::trade::TemplateItemGeometry;

class tst_TemplateItemGeometry : public QObject
{
    Q_OBJECT

private slots:
    void pixelsOfAPaperSide_data();
    void pixelsOfAPaperSide();
    void handlesSitOnTheFrame();
    void moveStopsAtTheBound_data();
    void moveStopsAtTheBound();
    void resizeStep_data();
    void resizeStep();
};

void tst_TemplateItemGeometry::pixelsOfAPaperSide_data()
{
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("pixels");
    // At 96 pixels to 25.4 mm, 100 mm comes to 377.95, so the expected 377 shows that the fraction
    // is dropped and not rounded. The same holds for 50 mm, 188.98 giving 188.
    QTest::newRow("100 mm") << 100 << 377;
    QTest::newRow("50 mm") << 50 << 188;
    QTest::newRow("150 mm") << 150 << 566;
    QTest::newRow("none") << 0 << 0;
}

void tst_TemplateItemGeometry::pixelsOfAPaperSide()
{
    QFETCH(int, mm);
    QTEST(TemplateItemGeometry::PixelsFromMm(mm), "pixels");
}

void tst_TemplateItemGeometry::handlesSitOnTheFrame()
{
    // Handles are 6 by 6 squares inside the frame, listed row by row from the top left with no
    // centre one. The middle x is 10 + 50 - 3 = 57 and the right x is 110 - 6 = 104; the middle y
    // is 10 + 20 - 3 = 27 and the bottom y is 50 - 6 = 44. The resize rows below number the
    // handles from 1 in this order.
    const QVector<QPointF> corners = {{10, 10}, {57, 10}, {104, 10}, {10, 27},
                                      {104, 27}, {10, 44}, {57, 44}, {104, 44}};
    const QVector<QRectF> handles = TemplateItemGeometry::Handles(QRectF(10, 10, 100, 40));
    QCOMPARE(handles.size(), 8);
    for (int i = 0; i < handles.size(); ++i)
        QCOMPARE(handles.at(i), QRectF(corners.at(i), QSizeF(6, 6)));
}

void tst_TemplateItemGeometry::moveStopsAtTheBound_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("moved");
    const QRectF frame(10, 10, 100, 40);
    QTest::newRow("inside") << frame << QPointF(5, -3) << QRectF(15, 7, 100, 40);
    QTest::newRow("past left") << frame << QPointF(-50, 0) << QRectF(0, 10, 100, 40);
    QTest::newRow("past top") << frame << QPointF(0, -50) << QRectF(10, 0, 100, 40);
    // The move is cut so that the right edge lands on the bound: 377 - 100 = 277. Likewise the
    // lowest y is 188 - 40 = 148. The size never changes.
    QTest::newRow("past right") << frame << QPointF(400, 0) << QRectF(277, 10, 100, 40);
    QTest::newRow("past bottom") << frame << QPointF(0, 400) << QRectF(10, 148, 100, 40);
    // A frame of 400 cannot satisfy both sides of a bound of 377. The right edge wins, so x
    // becomes 377 - 400 = -23 and not 0.
    QTest::newRow("wider than the bound") << QRectF(10, 10, 400, 40) << QPointF(1, 0)
                                          << QRectF(-23, 10, 400, 40);
}

void tst_TemplateItemGeometry::moveStopsAtTheBound()
{
    QFETCH(QRectF, frame);
    QFETCH(QPointF, delta);
    QTEST(TemplateItemGeometry::ClampedMove(frame, delta.x(), delta.y(), 377, 188), "moved");
}

void tst_TemplateItemGeometry::resizeStep_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("last");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QPointF>("newLast");
    // every row starts from the frame (10, 10, 100, 40)
    QTest::newRow("1 both") << 1 << QPointF(10, 10) << QPointF(20, 15) << QRectF(20, 15, 90, 35)
                            << QPointF(10, 10);
    // The smallest height depends on the handle: the top left corner accepts exactly 20, while the
    // top middle one refuses 20 and needs at least 21.
    QTest::newRow("1 height 20 taken") << 1 << QPointF(10, 10) << QPointF(10, 30) << QRectF(10, 30, 100, 20)
                                       << QPointF(10, 10);
    QTest::newRow("2 height 20 refused") << 2 << QPointF(60, 10) << QPointF(60, 30) << QRectF(10, 10, 100, 40)
                                         << QPointF(60, 10);
    QTest::newRow("2 height 21") << 2 << QPointF(60, 10) << QPointF(60, 29) << QRectF(10, 29, 100, 21)
                                 << QPointF(60, 10);
    QTest::newRow("3 both") << 3 << QPointF(110, 10) << QPointF(120, 5) << QRectF(10, 5, 110, 45)
                            << QPointF(120, 5);
    // The pointer moves 65 to the right, which leaves a width of 100 - 65 = 35, the least that is
    // taken; one pixel more is refused. The last position stays as it was even when the step is
    // taken, as for handles 1 and 2.
    QTest::newRow("4 width 35") << 4 << QPointF(10, 30) << QPointF(75, 30) << QRectF(75, 10, 35, 40)
                                << QPointF(10, 30);
    QTest::newRow("4 width 34 refused") << 4 << QPointF(10, 30) << QPointF(76, 30) << QRectF(10, 10, 100, 40)
                                        << QPointF(10, 30);
    // An accepted step on the right edge stores the whole pointer as the last position, including
    // the y that had no effect on the frame.
    QTest::newRow("5 takes the pointer") << 5 << QPointF(110, 30) << QPointF(120, 33)
                                         << QRectF(10, 10, 110, 40) << QPointF(120, 33);
    QTest::newRow("6 both") << 6 << QPointF(10, 50) << QPointF(5, 55) << QRectF(5, 10, 105, 45)
                            << QPointF(5, 55);
    QTest::newRow("7 height 20") << 7 << QPointF(60, 50) << QPointF(61, 30) << QRectF(10, 10, 100, 20)
                                 << QPointF(61, 30);
    QTest::newRow("7 height 19 refused") << 7 << QPointF(60, 50) << QPointF(61, 29) << QRectF(10, 10, 100, 40)
                                         << QPointF(60, 50);
    // The corner judges each axis by itself. The width would be 100 - 70 = 30 and is refused, the
    // height grows to 50, and only the y of the last position follows the pointer.
    QTest::newRow("8 width refused, height taken") << 8 << QPointF(110, 50) << QPointF(40, 60)
                                                   << QRectF(10, 10, 100, 50) << QPointF(110, 60);
    QTest::newRow("8 height refused, width taken") << 8 << QPointF(110, 50) << QPointF(150, 25)
                                                   << QRectF(10, 10, 140, 40) << QPointF(150, 50);
    // A handle of -1 stands for no handle: frame and last position must come back untouched.
    QTest::newRow("no handle") << -1 << QPointF(110, 50) << QPointF(150, 25) << QRectF(10, 10, 100, 40)
                               << QPointF(110, 50);
}

void tst_TemplateItemGeometry::resizeStep()
{
    QFETCH(int, handle);
    QFETCH(QPointF, last);
    QFETCH(QPointF, pointer);
    const TemplateItemGeometry::Drag drag =
        TemplateItemGeometry::Resized(handle, QRectF(10, 10, 100, 40), pointer, last);
    QTEST(drag.frame, "frame");
    QTEST(drag.last, "newLast");
}

QTEST_GUILESS_MAIN(tst_TemplateItemGeometry)
#include "tst_TemplateItemGeometry.moc"
