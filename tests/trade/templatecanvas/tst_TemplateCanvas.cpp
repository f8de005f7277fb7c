/*
 * Checks the template canvas and its field tree by sending them synthetic mouse, key and drag
 * events, then reading back signals, item frames, log lines and grabbed pixels. A fresh editor,
 * scene and view are built before each test function or data row and torn down after it, so no
 * state carries over. Mouse tests send events straight to the scene, while key, drop and painting
 * tests go through the view. Drag data is tested in two halves: the tree writes a payload, and the
 * view reads one built here by hand.
 */
#include "TradePlugin/core/TemplateDropData.h"
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DiagramScene.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templatecanvas/ScaledPicture.h"
#include "TradePlugin/templatecanvas/TemplateTreeWidget.h"
#include "support/LogCapture.h"
#include "support/RecordingTemplateEditor.h"
#include "support/SceneMouse.h"
#include "support/TestPaths.h"

#include <QGraphicsRectItem>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::LogCapture;
using Zentrova::test::RecordingTemplateEditor;
using Zentrova::test::SendSceneMouse;

namespace {

// Opens the tree's drag data to the test.
class OpenTree : public TemplateTreeWidget
{
public:
    using TemplateTreeWidget::mimeData;
};

// Returns a payload the caller must delete. The two points describe a row by where it is held:
// hotSpot is the offset from its top-left corner to the pointer, toBottomRight the offset from the
// pointer to its far corner. (10, 5) and (90, 15) together make a row of 100 x 20.
QMimeData *DropPayload(const QString &type, const QPoint &hotSpot, const QPoint &toBottomRight)
{
    QMimeData *mime = new QMimeData;
    mime->setData(TemplateDropData::kMimeType, TemplateDropData{type, hotSpot, toBottomRight}.ToBytes());
    return mime;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Helpers therefore belong in the plain private
// section, or they would be run as tests too.
class tst_TemplateCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickLeavesNoMove();
    void dragAndBackLeavesNoMove();
    void dragReportsTheOldFrame();
    void rightPressSelectsNothing();
    void keysWithoutSelectionReachTheView_data();
    void keysWithoutSelectionReachTheView();
    void keysMoveAndHideTheSelection();
    void otherSelectedItemStopsTheLoop();
    void onlyTheDragRowDrags();
    void dragRowCarriesWhereItWasHeld();
    void drop_data();
    void drop();
    void missingPictureDrawsNothing();
    void outlineWithoutPicture();
    void pictureUnderTheItems();
    void pictureScaledOncePerSize();

private:
    CustomItem *PlaceItem(const QRectF &frame, const QString &type = QStringLiteral("receiveName"),
                          const QString &text = QStringLiteral("收件人"));
    QRgb PixelAtTemplateCorner();

    // These pointers are valid only between init and cleanup.
    RecordingTemplateEditor *m_editor = nullptr;
    DiagramScene *m_scene = nullptr;
    ExpressGraphicsView *m_view = nullptr;
};

// Runs once, before any test. QSignalSpy has to know an argument's type by its registered name to
// record it, and the tests read item pointers back out of the spies.
void tst_TemplateCanvas::initTestCase()
{
    // the signals name the class as the editors' connections spell it
    qRegisterMetaType<TemplateItemBase *>("TemplateItemBase*");
}

void tst_TemplateCanvas::init()
{
    m_editor = new RecordingTemplateEditor;
    m_scene = new DiagramScene(m_editor);
    m_view = new ExpressGraphicsView;
    m_view->setScene(m_scene);
    m_view->resize(600, 700);
    m_view->SetTemplateSize(100, 150);
}

// The view goes first, while the editor given to the scene and its items is still alive.
void tst_TemplateCanvas::cleanup()
{
    delete m_view;
    delete m_editor;
}

// Puts a visible text item on the scene, with its frame in scene coordinates. The scene owns the
// item from addItem on, so tests keep the returned pointer without deleting it.
CustomItem *tst_TemplateCanvas::PlaceItem(const QRectF &frame, const QString &type, const QString &text)
{
    CustomItem *item = new CustomItem;
    item->SetTemplateMgr(m_editor);
    TEMPLATE_ITEM_INFO info;
    info.text = text;
    info.type = type;
    info.show = true;
    info.FontName = QStringLiteral("Sans Serif");
    info.FontSize = 10;
    info.FontLetterSpace = 100;
    item->SetItemInfo(info);
    item->SetRect(frame.x(), frame.y(), frame.width(), frame.height());
    item->SetTemplateSize(100, 150);
    m_scene->addItem(item);
    return item;
}

void tst_TemplateCanvas::clickLeavesNoMove()
{
    PlaceItem(QRectF(10, 10, 100, 40));
    QSignalSpy moved(m_scene, &DiagramScene::itemMoved);
    // (50, 30) lies inside the frame, which spans 10 to 110 across and 10 to 50 down, so the press
    // lands on the item.
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, QPointF(50, 30));
    QCOMPARE(moved.count(), 0);
}

void tst_TemplateCanvas::dragAndBackLeavesNoMove()
{
    PlaceItem(QRectF(10, 10, 100, 40));
    QSignalSpy moved(m_scene, &DiagramScene::itemMoved);
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseMove, QPointF(70, 40));
    // The pointer returns to the press point, so the item ends where it began. Passing through
    // (70, 40) on the way must not count as a move.
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseMove, QPointF(50, 30));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, QPointF(50, 30));
    QCOMPARE(moved.count(), 0);
}

void tst_TemplateCanvas::dragReportsTheOldFrame()
{
    CustomItem *item = PlaceItem(QRectF(10, 10, 100, 40));
    QSignalSpy moved(m_scene, &DiagramScene::itemMoved);
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseMove, QPointF(70, 40));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, QPointF(70, 40));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).value<TemplateItemBase *>(), item);
    // The drag shifts the item by (20, 10), yet the signal carries the frame from before it. A
    // receiver that wants the new frame has to ask the item.
    QCOMPARE(moved.at(0).at(1).toRectF(), QRectF(10, 10, 100, 40));
}

void tst_TemplateCanvas::rightPressSelectsNothing()
{
    PlaceItem(QRectF(10, 10, 100, 40));
    QSignalSpy focused(m_scene, &DiagramScene::itemFocused);
    QSignalSpy selected(m_scene, &DiagramScene::itemSelected);
    // The press is right on top of the item, so the null pointers and the false flag show that the
    // button decides, not what lies under the pointer.
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30), Qt::RightButton);
    QCOMPARE(focused.count(), 1);
    QCOMPARE(focused.at(0).at(0).value<TemplateItemBase *>(), nullptr);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toBool(), false);
    QCOMPARE(selected.at(0).at(1).value<TemplateItemBase *>(), nullptr);
}

void tst_TemplateCanvas::keysWithoutSelectionReachTheView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("scrolled");
    QTest::newRow("down scrolls") << int(Qt::Key_Down) << 1;
    QTest::newRow("right scrolls") << int(Qt::Key_Right) << 1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0;
}

void tst_TemplateCanvas::keysWithoutSelectionReachTheView()
{
    QFETCH(int, key);
    QFETCH(int, scrolled);
    CustomItem *item = PlaceItem(QRectF(10, 10, 100, 40));
    // A 400 x 400 template in a 200 x 200 view leaves something to scroll. Without that range the
    // arrow keys could not move the bars.
    m_view->SetTemplateSize(400, 400);
    m_view->resize(200, 200);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QScrollBar *bar = key == Qt::Key_Right ? m_view->horizontalScrollBar() : m_view->verticalScrollBar();
    // Starting at the minimum leaves room for Down and Right to raise the value.
    bar->setValue(bar->minimum());
    const int before = bar->value();
    QTest::keyClick(m_view, Qt::Key(key));
    QCOMPARE(bar->value() > before ? 1 : 0, scrolled);
    QCOMPARE(item->GetRect(), QRectF(10, 10, 100, 40));
    QVERIFY(item->isVisible());
    // With nothing selected, Delete must neither hide the item nor report it to the editor.
    QVERIFY(m_editor->m_deleted.isEmpty());
}

void tst_TemplateCanvas::keysMoveAndHideTheSelection()
{
    CustomItem *item = PlaceItem(QRectF(10, 10, 100, 40));
    item->setSelected(true);
    QTest::keyClick(m_view, Qt::Key_Right);
    QTest::keyClick(m_view, Qt::Key_Down);
    QTest::keyClick(m_view, Qt::Key_Down);
    QTest::keyClick(m_view, Qt::Key_Left);
    QTest::keyClick(m_view, Qt::Key_Up);
    // Each arrow key moves the item by one unit: right and left cancel out, and two downs less one
    // up take y from 10 to 11. The size stays the same.
    QCOMPARE(item->GetRect(), QRectF(10, 11, 100, 40));
    QTest::keyClick(m_view, Qt::Key_Delete);
    // Delete hides the item and keeps the object, so the pointer can still be read here.
    QVERIFY(!item->isVisible());
    QCOMPARE(m_editor->m_deleted.size(), 1);
}

void tst_TemplateCanvas::otherSelectedItemStopsTheLoop()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    // A plain rectangle is a QGraphicsItem but no TemplateItemBase, so the key handler's
    // conversion fails on it. It has to be made selectable first, since setSelected is ignored
    // otherwise.
    QGraphicsRectItem *other = m_scene->addRect(200, 200, 20, 20);
    other->setFlag(QGraphicsItem::ItemIsSelectable);
    other->setSelected(true);
    QTest::keyClick(m_view, Qt::Key_Delete);
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("QGraphicsItem转换为TemplateItemBase出错 ")));
    QVERIFY(other->isVisible());
}

void tst_TemplateCanvas::onlyTheDragRowDrags()
{
    OpenTree tree;
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QVariant &data : {QVariant(QStringLiteral("receiveName")), QVariant(QStringLiteral("receiveMobile")),
                                 QVariant(QStringLiteral("receiveAddress"))}) {
        // These rows hold strings as user data, unlike the drag row in the next test, which holds
        // the number 1.
        QTreeWidgetItem *row = new QTreeWidgetItem(&tree, {data.toString()});
        row->setData(0, Qt::UserRole, data);
    }
    tree.resize(200, 200);
    tree.show();
    // Row rectangles are dependable only once the shown tree has laid out its rows.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QPoint first = tree.visualItemRect(tree.topLevelItem(0)).center();
    const QPoint third = tree.visualItemRect(tree.topLevelItem(2)).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    // Built by hand to state that the left button is held during the move, which is what makes it
    // a sweep. In extended selection such a sweep would normally select all three rows.
    QMouseEvent sweep(QEvent::MouseMove, third, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &sweep);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, third);
    QCOMPARE(tree.selectedItems().size(), 1);
}

void tst_TemplateCanvas::dragRowCarriesWhereItWasHeld()
{
    OpenTree tree;
    QTreeWidgetItem *field = new QTreeWidgetItem(&tree, {QStringLiteral("收件人")});
    field->setData(0, Qt::UserRole, QStringLiteral("receiveName"));
    QTreeWidgetItem *dragRow = new QTreeWidgetItem(&tree, {QStringLiteral("用户自定义(拖动)")});
    dragRow->setData(0, Qt::UserRole, 1);
    tree.resize(200, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QRect row = tree.visualItemRect(dragRow);
    const QPoint pointer = row.topLeft() + QPoint(7, 3);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, pointer);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, pointer);
    // Calling mimeData directly gets the payload without starting a real drag, which would block
    // in its own event loop. The held point comes from the press above and must outlast the
    // release. The caller owns the result.
    QScopedPointer<QMimeData> mime(tree.mimeData({dragRow}));
    QVERIFY(mime->hasFormat(TemplateDropData::kMimeType));
    const TemplateDropData data = TemplateDropData::FromBytes(mime->data(TemplateDropData::kMimeType));
    // The type is a fixed one for the drag row; it comes from neither the row's text nor its user
    // data.
    QCOMPARE(data.type, QStringLiteral("otherMsg"));
    QCOMPARE(data.hotSpot, QPoint(7, 3));
    // QRect::bottomRight is the last pixel inside the rectangle, so a 100 x 20 row held at (7, 3)
    // would give (92, 16), not (93, 17).
    QCOMPARE(data.toBottomRight, row.bottomRight() - pointer);
}

void tst_TemplateCanvas::drop_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPoint>("pointerFromCorner");
    QTest::addColumn<bool>("accepted");
    // the row is held 10, 5 from its top-left corner and is 100 x 20
    QTest::newRow("whole row on the template") << "otherMsg" << QPoint(40, 30) << true;
    // The row's left edge would be at 5 - 10 = -5, outside the template.
    QTest::newRow("row past the left edge") << "otherMsg" << QPoint(5, 30) << false;
    // The row's bottom would be at 560 + 15 = 575, below the template's height of 566.
    QTest::newRow("row past the bottom edge") << "otherMsg" << QPoint(40, 560) << false;
    QTest::newRow("another type") << "receiveName" << QPoint(40, 30) << false;
}

void tst_TemplateCanvas::drop()
{
    QFETCH(QString, type);
    QFETCH(QPoint, pointerFromCorner);
    QFETCH(bool, accepted);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // The view decides where the template sits in the viewport, so the corner is looked up after
    // the window is exposed and the test offsets are added to it.
    const QPoint pointer = m_view->mapFromScene(QPointF(0, 0)) + pointerFromCorner;
    // The events only point at this data, so it must outlive all three of them.
    QScopedPointer<QMimeData> mime(DropPayload(type, QPoint(10, 5), QPoint(90, 15)));
    QSignalSpy added(m_view, &ExpressGraphicsView::AddDefCustomTextItem);
    // Qt delivers the moves and the drop to the widget that took the enter
    QDragEnterEvent enter(pointer, Qt::CopyAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &enter);
    // The enter is accepted even in rows whose drop is refused; otherwise no move would follow to
    // judge the position.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(pointer, Qt::CopyAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &move);
    // a move looks only at where the row would lie
    QCOMPARE(move.isAccepted(), accepted || type != QLatin1String("otherMsg"));
    QDropEvent drop(pointer, Qt::CopyAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &drop);
    // The drop checks the type as well as the position, so a field of another type that fits is
    // accepted as a move and still refused here.
    QCOMPARE(drop.isAccepted(), accepted);
    // The signal gives the row's top-left corner in scene coordinates, not the pointer: (40, 30)
    // less (10, 5) is (30, 25).
    QCOMPARE(added.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(added.at(0).at(0).toPointF(), QPointF(pointerFromCorner - QPoint(10, 5)));
}

// Shows the view and reads a pixel two in from the template's corner, clear of the outline. If the
// window is never exposed it returns 0, which QColor reads as black.
QRgb tst_TemplateCanvas::PixelAtTemplateCorner()
{
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view))
        return 0;
    const QPoint corner = m_view->mapFromScene(QPointF(0, 0));
    return m_view->viewport()->grab().toImage().pixel(corner + QPoint(2, 2));
}

void tst_TemplateCanvas::missingPictureDrawsNothing()
{
    // The capture must exist before the load that writes the error.
    LogCapture log;
    QVERIFY(log.IsValid());
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("template.jpg"));
    m_view->LoadBackground(missing, 100, 150);
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("加载图像") + missing + QStringLiteral("失败 !")));
    const QColor background = m_view->viewport()->palette().color(m_view->viewport()->backgroundRole());
    QCOMPARE(QColor(PixelAtTemplateCorner()), background);
    m_view->show();
    const QPoint corner = m_view->mapFromScene(QPointF(0, 0));
    // This pixel is the corner itself, where an outline would run. After a failed load the outline
    // is missing as well, unlike a canvas that was never given a picture.
    QCOMPARE(QColor(m_view->viewport()->grab().toImage().pixel(corner)), background);
}

void tst_TemplateCanvas::outlineWithoutPicture()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 377, 566));
    const QPoint corner = m_view->mapFromScene(QPointF(0, 0));
    // Samples the top edge 20 pixels along. Lightness runs from 0 to 255, so the check only asks
    // for a dark line, not an exact colour.
    const QColor outline = m_view->viewport()->grab().toImage().pixel(corner + QPoint(20, 0));
    QVERIFY2(outline.lightness() < 128, qPrintable(outline.name()));
}

void tst_TemplateCanvas::pictureUnderTheItems()
{
    QTemporaryDir dir;
    QImage picture(2480, 3508, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString path = dir.filePath(QStringLiteral("template.jpg"));
    QVERIFY(picture.save(path));
    m_view->LoadBackground(path, 100, 150);
    PlaceItem(QRectF(20, 20, 150, 40));
    PlaceItem(QRectF(20, 80, 200, 60), QStringLiteral("receiveAddress"), QStringLiteral("收件地址"))->setSelected(true);
    PlaceItem(QRectF(200, 200, 120, 35), QStringLiteral("otherMsg"), QStringLiteral("易碎品 轻放"));
    const QColor shown = PixelAtTemplateCorner();
    // JPEG is lossy and the picture is scaled down, so the colour is compared with a tolerance.
    // The items start at (20, 20) and leave this pixel uncovered; how they look over the picture
    // is left to the saved screenshot.
    QVERIFY2(qAbs(shown.blue() - 200) < 10 && qAbs(shown.red() - 40) < 10, qPrintable(shown.name()));
    QVERIFY(m_view->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_template_canvas"))));
}

// Repaints reuse the copy at the canvas's size; another size makes a new one.
void tst_TemplateCanvas::pictureScaledOncePerSize()
{
    QTemporaryDir dir;
    QImage picture(400, 600, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString path = dir.filePath(QStringLiteral("template.jpg"));
    QVERIFY(picture.save(path));
    ScaledPicture scaled;
    QString refusal;
    QVERIFY(scaled.Load(path, &refusal));
    // Images sharing the same data have the same cacheKey, while a newly scaled one gets its own.
    // Equal keys therefore prove that the copy was reused, which equal sizes would not.
    const qint64 first = scaled.At(QSize(377, 566)).cacheKey();
    QCOMPARE(scaled.At(QSize(377, 566)).cacheKey(), first);
    QCOMPARE(scaled.At(QSize(377, 566)).size(), QSize(377, 566));
    // The size asked for is filled exactly, without keeping proportions. Fitting the 400 x 600
    // source into 793 x 566 proportionally would give a width of only about 377.
    QCOMPARE(scaled.At(QSize(793, 566)).size(), QSize(793, 566));
    QVERIFY(scaled.At(QSize(793, 566)).cacheKey() != first);
    // A failed load also drops the picture held before. The refusal text stays empty for a missing
    // file, so callers must go by the return value.
    QVERIFY(!scaled.Load(dir.filePath(QStringLiteral("missing.jpg")), &refusal));
    QVERIFY(refusal.isEmpty());
    QVERIFY(scaled.IsNull());
}

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_TemplateCanvas)
#include "tst_TemplateCanvas.moc"
