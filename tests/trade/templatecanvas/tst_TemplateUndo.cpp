/*
 * Checks that the undo commands of the template canvas put an item, and what its editor shows of
 * it, back as they were. The tests share one CustomItem in a scene and push commands onto the
 * editor's undo stack, then step through undo and redo. QUndoStack::push calls redo() at once, so
 * the push already counts as one run of the command. The recording editor collects what the
 * commands report, and the tests compare those lists entry by entry.
 */
#include "TradePlugin/templatecanvas/AddCommand.h"
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DeleteCommand.h"
#include "TradePlugin/templatecanvas/EditFontCommand.h"
#include "TradePlugin/templatecanvas/MoveCommand.h"
#include "support/RecordingTemplateEditor.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::RecordingTemplateEditor;

// An item type with the state reported for it, in the form of the entries of m_checks.
typedef QPair<QString, bool> Check;

class tst_TemplateUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dragThenResizeUndoEachFrame();
    void deleteUndoneShowsAndChecks();
    void addUndoneHidesAndRedoneSelectsNothing();
    void fontUndoneRestoresTheToolBar_data();
    void fontUndoneRestoresTheToolBar();

private:
    // Owned by m_scene once init() has added it, so cleanup() deletes it through the scene.
    CustomItem *m_item = nullptr;
    QGraphicsScene m_scene{0, 0, 377, 188};
    RecordingTemplateEditor *m_editor = nullptr;
};

void tst_TemplateUndo::init()
{
    m_editor = new RecordingTemplateEditor;
    m_item = new CustomItem;
    m_item->SetTemplateMgr(m_editor);
    TEMPLATE_ITEM_INFO info;
    info.type = QStringLiteral("receiveName");
    info.show = true;
    info.FontName = QStringLiteral("Sans Serif");
    info.FontSize = 10;
    info.FontLetterSpace = 100;
    m_item->SetItemInfo(info);
    m_item->SetRect(10, 10, 100, 40);
    m_item->SetTemplateSize(100, 50);
    m_scene.addItem(m_item);
}

void tst_TemplateUndo::cleanup()
{
    // The commands go first, while the item, scene and editor they were given still exist; the
    // editor goes last because it holds the stack.
    m_editor->m_undoStack.clear();
    m_scene.clear();
    delete m_editor;
}

void tst_TemplateUndo::dragThenResizeUndoEachFrame()
{
    QUndoStack &stack = m_editor->m_undoStack;
    m_item->SetRect(30, 20, 100, 40);
    // The command takes the frame from before the change, since the item already has the new one.
    stack.push(new MoveCommand(m_item, QRectF(10, 10, 100, 40)));
    m_item->SetRect(30, 20, 150, 60);
    stack.push(new MoveCommand(m_item, QRectF(30, 20, 100, 40)));
    // QUndoStack offers neighbours with the same id for merging, so a count of 2 shows that drag
    // and resize stay separate steps.
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.command(0)->id(), 1234);
    stack.undo();
    QCOMPARE(m_item->GetRect(), QRectF(30, 20, 100, 40));
    stack.undo();
    QCOMPARE(m_item->GetRect(), QRectF(10, 10, 100, 40));
    // Looks the item up by position, so the scene has to find it at the restored place too.
    QCOMPARE(m_scene.itemAt(QPointF(12, 12), QTransform()), m_item);
    stack.redo();
    QCOMPARE(m_item->GetRect(), QRectF(30, 20, 100, 40));
}

void tst_TemplateUndo::deleteUndoneShowsAndChecks()
{
    QUndoStack &stack = m_editor->m_undoStack;
    m_item->DeleteItem();
    stack.push(new DeleteCommand(&m_scene, m_item, m_editor));
    QVERIFY(!m_item->isVisible());
    stack.undo();
    QVERIFY(m_item->isVisible());
    QVERIFY(m_item->GetItemInfo().show);
    stack.redo();
    QVERIFY(!m_item->isVisible());
    // One report each for push, undo and redo; a doubled report would lengthen the list.
    const QList<Check> checks = {{"receiveName", false}, {"receiveName", true}, {"receiveName", false}};
    QCOMPARE(m_editor->m_checks, checks);
}

void tst_TemplateUndo::addUndoneHidesAndRedoneSelectsNothing()
{
    QUndoStack &stack = m_editor->m_undoStack;
    m_item->setSelected(true);
    stack.push(new AddCommand(&m_scene, m_item, m_editor));
    QVERIFY(m_item->isVisible());
    QVERIFY(m_scene.selectedItems().isEmpty());
    stack.undo();
    QVERIFY(!m_item->isVisible());
    // Qt ignores setSelected(true) on an invisible item, so it is shown for a moment and then
    // hidden again as undo left it.
    m_item->setVisible(true);
    m_item->setSelected(true);
    m_item->setVisible(false);
    stack.redo();
    QVERIFY(m_item->isVisible());
    QVERIFY(m_scene.selectedItems().isEmpty());
    const QList<Check> checks = {{"receiveName", true}, {"receiveName", false}, {"receiveName", true}};
    QCOMPARE(m_editor->m_checks, checks);
}

void tst_TemplateUndo::fontUndoneRestoresTheToolBar_data()
{
    QTest::addColumn<QString>("newFamily");
    QTest::newRow("changed") << "Serif";
    QTest::newRow("unchanged") << "Sans Serif";
}

void tst_TemplateUndo::fontUndoneRestoresTheToolBar()
{
    QFETCH(QString, newFamily);
    QUndoStack &stack = m_editor->m_undoStack;
    const QFont oldFont = m_item->GetFont();
    QFont newFont = oldFont;
    newFont.setFamily(newFamily);
    // Bold changes in both rows, so "unchanged" still has something to undo although its family
    // stays the same.
    newFont.setBold(true);
    m_item->SetFont(newFont);
    stack.push(new EditFontCommand(&m_scene, m_item, oldFont, m_editor));
    stack.undo();
    QCOMPARE(m_item->GetFont(), oldFont);
    QCOMPARE(m_item->GetItemInfo().FontBold, false);
    stack.redo();
    QCOMPARE(m_item->GetFont(), newFont);
    QCOMPARE(m_item->GetItemInfo().FontName, newFamily);
    const QPair<bool, TemplateItemBase *> shown(true, m_item);
    // The tool bar is reported after push, undo and redo alike. The extra parentheses keep the
    // commas from splitting the macro's arguments.
    QCOMPARE(m_editor->m_toolBars, (QList<QPair<bool, TemplateItemBase *>>{shown, shown, shown}));
}

QTEST_MAIN(tst_TemplateUndo)
#include "tst_TemplateUndo.moc"
