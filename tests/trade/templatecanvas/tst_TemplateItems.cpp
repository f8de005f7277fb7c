/*
 * Checks the canvas items on their own: CustomItem and TemplateItem stand in a plain
 * QGraphicsScene with a recording editor as their manager, and DefCustomTextItem is tried without
 * one. Tests send mouse events or call the item, then read its frame, its record, the undo stack
 * and the calls the editor noted. One scene serves all tests and is emptied between them, while
 * the editor is new each time. The caption test renders the scene into images and counts rows of
 * dark pixels.
 */
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"
#include "TradePlugin/templatecanvas/EditFontCommand.h"
#include "TradePlugin/templatecanvas/TemplateItem.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "support/ModalAnswers.h"
#include "support/RecordingTemplateEditor.h"
#include "support/SceneMouse.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTextCursor>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::ModalAnswers;
using Zentrova::test::RecordingTemplateEditor;
using Zentrova::test::SendSceneMouse;

namespace {

// The frame runs from (10, 10) to (110, 50), and the mouse positions in the tests are worked out
// from these corners.
TEMPLATE_ITEM_INFO Record(const QString &type)
{
    TEMPLATE_ITEM_INFO info;
    info.text = QStringLiteral("收件人");
    info.type = type;
    info.x = 10;
    info.y = 10;
    info.width = 100;
    info.height = 40;
    info.show = true;
    info.FontName = QStringLiteral("Sans Serif");
    info.FontSize = 10;
    info.FontLetterSpace = 100;
    return info;
}

// Built the way the editors build their items.
template <typename Item>
Item *PlaceItem(QGraphicsScene &scene, RecordingTemplateEditor &editor, const QString &type)
{
    // The scene takes ownership of the item. The editor stays with the caller and is only referred
    // to.
    Item *item = new Item;
    item->SetTemplateMgr(&editor);
    item->SetItemInfo(Record(type));
    item->SetTemplateSize(100, 50);
    scene.addItem(item);
    return item;
}

// The rows of image that hold a dark pixel: the caption's ink, as the frame
// and its fill are red or light.
int InkRows(const QImage &image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // All three channels have to be low: pure red fails on its red channel, and the pale
            // smoothed edges of letters do not count either.
            if (pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100) {
                ++rows;
                // One dark pixel is enough, so a row counts once however much ink it holds.
                break;
            }
        }
    }
    return rows;
}

QImage White(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A real double click reaches the scene as these four events, with the second press replaced by
// the double click event.
void DoubleClick(QGraphicsScene &scene, const QPointF &pos)
{
    SendSceneMouse(scene, QEvent::GraphicsSceneMousePress, pos);
    SendSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, pos);
    SendSceneMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, pos);
    SendSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, pos);
}

} // namespace

class tst_TemplateItems : public QObject
{
    Q_OBJECT

private slots:
    void repaintWritesTheTruncatedFrame();
    void templateSizeGivesTheBound();
    void pressOnAFreshItemsHandleResizesNothing();
    void hoveredHandleResizesTheSelectedItem();
    void dragStopsAtTheTemplateEdge();
    void logoTakesNoFont();
    void customTextOpensTheTextEditor();
    void fontDialog_data();
    void fontDialog();
    void deleteHidesAndReports();
    void textEditorSelectsAllAndReportsItsEnd();
    void canvasShowsThePrintedFont_data();
    void canvasShowsThePrintedFont();
    void captionIsCutAtItsInsetFrame_data();
    void captionIsCutAtItsInsetFrame();

private:
    // The same 377 x 188 bound that the items get from SetTemplateSize(100, 50).
    QGraphicsScene m_scene{0, 0, 377, 188};
    RecordingTemplateEditor *m_editor = nullptr;

private slots:
    void init();
    void cleanup();
};

void tst_TemplateItems::init()
{
    m_editor = new RecordingTemplateEditor;
}

void tst_TemplateItems::cleanup()
{
    // The items go while the editor they hold as manager still exists. clear() also deletes the
    // text editor that one test adds itself.
    m_scene.clear();
    delete m_editor;
}

void tst_TemplateItems::repaintWritesTheTruncatedFrame()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    item->SetRect(10.9, 20.7, 100.99, 40.5);
    QCOMPARE(item->GetItemInfo().x, 10);
    // The scene is rendered only to make the item paint; the image is not looked at. Fractions are
    // cut, not rounded: 20.7 gives 20 and 100.99 gives 100.
    QImage image(377, 188, QImage::Format_ARGB32);
    QPainter painter(&image);
    m_scene.render(&painter, QRectF(0, 0, 377, 188), QRectF(0, 0, 377, 188));
    const TEMPLATE_ITEM_INFO info = item->GetItemInfo();
    QCOMPARE(info.x, 10);
    QCOMPARE(info.y, 20);
    QCOMPARE(info.width, 100u);
    QCOMPARE(info.height, 40u);
}

void tst_TemplateItems::templateSizeGivesTheBound()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    // the bound of 377 x 188 pixels holds the item's far edges
    item->MoveItemBy(400, 400);
    // The move is shortened, not refused: x stops at 377 - 100 = 277 and y at 188 - 40 = 148.
    QCOMPARE(item->GetRect(), QRectF(277, 148, 100, 40));
}

void tst_TemplateItems::pressOnAFreshItemsHandleResizesNothing()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    // (107, 47) lies 3 inside the corner at (110, 50). With no hover before it the press just
    // selects the item, and the move that follows neither resizes nor drags it.
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMousePress, QPointF(107, 47));
    QVERIFY(item->isSelected());
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseMove, QPointF(150, 80));
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseRelease, QPointF(150, 80));
    QCOMPARE(item->GetRect(), QRectF(10, 10, 100, 40));
}

void tst_TemplateItems::hoveredHandleResizesTheSelectedItem()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    item->setSelected(true);
    // This move with no button down is the hover that arms the handle; without it the press would
    // not start a resize. Dragging by (20, 10) then turns 100 x 40 into 120 x 50.
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseMove, QPointF(107, 47), Qt::NoButton, Qt::NoButton);
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMousePress, QPointF(107, 47));
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseMove, QPointF(127, 57));
    QCOMPARE(item->GetRect(), QRectF(10, 10, 120, 50));
    QVERIFY(m_editor->m_modifiedCalls > 0);
}

void tst_TemplateItems::dragStopsAtTheTemplateEdge()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    // 30 to the left would put x at -20, so it stops at 0, while y moves freely from 10 to 5. Each
    // direction is limited separately.
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseMove, QPointF(20, 25));
    QCOMPARE(item->GetRect(), QRectF(0, 5, 100, 40));
    SendSceneMouse(m_scene, QEvent::GraphicsSceneMouseMove, QPointF(500, 25));
    QCOMPARE(item->GetRect(), QRectF(277, 5, 100, 40));
    // the scene's index follows the frame, so the item is clicked where it now is
    QCOMPARE(m_scene.itemAt(QPointF(370, 30), QTransform()), item);
}

void tst_TemplateItems::logoTakesNoFont()
{
    TemplateItem *item = PlaceItem<TemplateItem>(m_scene, *m_editor, QStringLiteral("QXLogo"));
    ModalAnswers answers;
    // This answer is meant to be left over: Pending() still at 1 shows that no dialog opened.
    answers.Then(ModalAnswers::Dismiss());
    DoubleClick(m_scene, QPointF(50, 30));
    QCOMPARE(answers.Pending(), 1);
    QCOMPARE(m_editor->m_undoStack.count(), 0);
    QVERIFY(m_editor->m_editedTexts.isEmpty());
    QCOMPARE(item->GetFont().family(), QStringLiteral("Sans Serif"));
}

void tst_TemplateItems::customTextOpensTheTextEditor()
{
    TemplateItem *item = PlaceItem<TemplateItem>(m_scene, *m_editor, QStringLiteral("otherMsg"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Dismiss());
    DoubleClick(m_scene, QPointF(50, 30));
    QCOMPARE(answers.Pending(), 1);
    QCOMPARE(m_editor->m_editedTexts, QList<TemplateItemBase *>{item});
}

// Accepting counts even when the font stays the same, so the first row expects a command. Its
// empty family makes the dialog return the item's own font.
void tst_TemplateItems::fontDialog_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("familyAfter");
    QTest::newRow("accepted unchanged") << QString() << true << 1 << "Sans Serif";
    QTest::newRow("comma in the family") << "Sans Serif,Serif" << true << 0 << "Sans Serif";
    QTest::newRow("rejected") << "Serif" << false << 0 << "Sans Serif";
}

void tst_TemplateItems::fontDialog()
{
    QFETCH(QString, family);
    QFETCH(bool, accept);
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    QFont chosen = item->GetFont();
    if (!family.isEmpty())
        chosen.setFamily(family);
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFont(chosen, accept));
    DoubleClick(m_scene, QPointF(50, 30));
    QCOMPARE(answers.Pending(), 0);
    QTEST(m_editor->m_undoStack.count(), "commands");
    QTEST(item->GetFont().family(), "familyAfter");
    // A refused or cancelled font must not mark the template as modified either.
    if (m_editor->m_undoStack.count() == 0)
        QCOMPARE(m_editor->m_modifiedCalls, 0);
}

void tst_TemplateItems::deleteHidesAndReports()
{
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    item->DeleteItem();
    QVERIFY(!item->isVisible());
    QCOMPARE(m_editor->m_deleted.size(), 1);
    QCOMPARE(m_editor->m_deleted.first().type, QStringLiteral("receiveName"));
    // The record is reported with show already off.
    QCOMPARE(m_editor->m_deleted.first().show, false);
}

void tst_TemplateItems::textEditorSelectsAllAndReportsItsEnd()
{
    // An item gets the focus only in an active scene, and there is no view here to activate this
    // one.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&m_scene, &activate);
    DefCustomTextItem *editor = new DefCustomTextItem(nullptr, nullptr);
    m_scene.addItem(editor);
    editor->setPlainText(QStringLiteral("易碎品"));
    // The spy is in place before StartEdit, so the count of 1 covers the whole edit and not just
    // its end.
    QSignalSpy ended(editor, &DefCustomTextItem::lostFocus);
    editor->StartEdit();
    QCOMPARE(editor->textInteractionFlags(), Qt::TextEditorInteraction);
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("易碎品"));
    editor->clearFocus();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).value<DefCustomTextItem *>(), editor);
    QCOMPARE(editor->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!editor->textCursor().hasSelection());
}

void tst_TemplateItems::canvasShowsThePrintedFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("宋体") << QStringLiteral("宋体");
    QTest::newRow("新宋体") << QStringLiteral("新宋体");
    QTest::newRow("黑体") << QStringLiteral("黑体");
    QTest::newRow("Sans Serif") << QStringLiteral("Sans Serif");
}

// fontconfig alone matches 宋体 with a sans face, which the printers do not use.
void tst_TemplateItems::canvasShowsThePrintedFont()
{
    QFETCH(QString, name);
    TEMPLATE_ITEM_INFO info = Record(QStringLiteral("receiveName"));
    info.FontName = name;
    TemplateItem *item = PlaceItem<TemplateItem>(m_scene, *m_editor, QStringLiteral("receiveName"));
    item->SetItemInfo(info);
    // QFontInfo names the face the system really matched, while QFont repeats what was asked for.
    // The first check is therefore about the face drawn, the second about the list of families
    // requested.
    QCOMPARE(QFontInfo(item->GetFont()).family(), QFontInfo(PrintFonts::ItemFont(info)).family());
    QCOMPARE(item->GetFont().families(), PrintFonts::FamiliesFor(name));
    // Giving an item its own font back must not replace the recorded name with another family from
    // the list.
    item->SetFont(item->GetFont());
    QCOMPARE(item->GetItemInfo().FontName, name);
}

void tst_TemplateItems::captionIsCutAtItsInsetFrame_data()
{
    // The inset takes 12 off each dimension: a height of 24 leaves 12 for the caption, 22 leaves
    // 10 and 40 leaves 28. The 60 x 60 field keeps 48 x 48, too little for the doubled caption
    // once it wraps.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    const QString phone = QStringLiteral("收件人手机号码");
    // The field rows of the platform's waybill and of the default slip template.
    QTest::newRow("waybill field") << QStringLiteral("otherMsg") << QSize(320, 24) << 10 << phone << true;
    QTest::newRow("slip field") << QStringLiteral("OrderId") << QSize(320, 22) << 9 << phone << true;
    QTest::newRow("roomy field") << QStringLiteral("receiveName") << QSize(320, 40) << 10 << phone << false;
    QTest::newRow("tall field, long caption")
        << QStringLiteral("receiveName") << QSize(60, 60) << 10 << phone + phone << true;
}

// The caption wraps inside the frame inset by 6 and is cut there: neither a
// low field nor a long caption runs past it.
void tst_TemplateItems::captionIsCutAtItsInsetFrame()
{
    QFETCH(QString, type);
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    TEMPLATE_ITEM_INFO info = Record(type);
    info.text = text;
    info.FontName = QStringLiteral("宋体");
    info.FontSize = fontSize;
    info.width = size.width();
    info.height = size.height();
    CustomItem *item = PlaceItem<CustomItem>(m_scene, *m_editor, type);
    item->SetItemInfo(info);
    QImage shown = White(m_scene.sceneRect().size().toSize());
    {
        QPainter painter(&shown);
        // Source and target are the same rect, so one scene unit is one pixel and inset can be
        // used on the image directly.
        m_scene.render(&painter, m_scene.sceneRect(), m_scene.sceneRect());
    }
    const QRect inset = QRect(info.x, info.y, info.width, info.height).adjusted(6, 6, -6, -6);
    // With the inset painted white on a copy, only what was drawn outside it remains, and no dark
    // row may be left there.
    QImage outside = shown;
    {
        QPainter painter(&outside);
        painter.fillRect(inset, Qt::white);
    }
    QCOMPARE(InkRows(outside), 0);
    QImage whole = White(shown.size());
    {
        QPainter painter(&whole);
        painter.setFont(item->GetFont());
        painter.setPen(Qt::black);
        // The same text in the same font, but unclipped, gives the number of rows that the full
        // caption needs.
        painter.drawText(inset, Qt::TextWordWrap | Qt::TextDontClip, info.text);
    }
    // A caption that was not drawn at all would pass the check outside the inset and also look
    // cut, so some ink is required first.
    QVERIFY(InkRows(shown) > 0);
    // Cut means that at least two rows are missing: of 13 rows needed, 11 shown count as cut and
    // 12 do not.
    QVERIFY2((InkRows(shown) < InkRows(whole) - 1) == cut,
             qPrintable(QStringLiteral("%1 of %2 rows").arg(InkRows(shown)).arg(InkRows(whole))));
}

QTEST_MAIN(tst_TemplateItems)
#include "tst_TemplateItems.moc"
