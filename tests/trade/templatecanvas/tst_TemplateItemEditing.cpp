/*
 * Runs TemplateItemEditing against a real scene and view and checks what becomes of the items, the
 * font tool bar and the undo stack. init opens a fresh waybill editor for each run, and tests that
 * compare the two editors call Open again with the name in their row. Place builds its items from
 * the profile of the editor that is open, so Open has to come first. Input arrives as scene mouse
 * events, tool bar signals or direct calls on m_editing, and results are read from the items'
 * records and the recording base class.
 */
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"
#include "TradePlugin/templatecanvas/DiagramScene.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templatecanvas/TemplateFontToolBar.h"
#include "TradePlugin/templatecanvas/TemplateItem.h"
#include "TradePlugin/templatecanvas/TemplateItemEditing.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"
#include "support/RecordingTemplateEditor.h"
#include "support/SceneMouse.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QScopedPointer>
#include <QTextCursor>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::EntriesOfMenuShownBy;
using Zentrova::test::ModalAnswers;
using Zentrova::test::RecordingTemplateEditor;
using Zentrova::test::SendSceneMouse;

namespace {

const char kWaybill[] = "waybill";

// The two editors' ways, as each builds its profile.
TemplateEditorProfile Profile(const QString &editor)
{
    TemplateEditorProfile profile;
    if (editor == QLatin1String(kWaybill)) {
        profile.createItem = [] { return new CustomItem; };
        // dynamic_cast of a null pointer gives null, so a null item does not count as an own item.
        profile.isOwnItem = [](TemplateItemBase *item) { return dynamic_cast<CustomItem *>(item) != nullptr; };
        profile.editLastSelected = true;
    } else {
        profile.createItem = [] { return new TemplateItem; };
        profile.isOwnItem = [](TemplateItemBase *item) { return dynamic_cast<TemplateItem *>(item) != nullptr; };
        profile.typesWithoutFont = QStringList{QStringLiteral("QXLogo")};
        profile.familyParts = Qt::SkipEmptyParts;
    }
    return profile;
}

// A recording editor that edits its items the shared way, wired as the
// editors wire it.
class EditingEditor : public RecordingTemplateEditor
{
public:
    // The fields are initialised in the order they are declared, and the editing object is built
    // with m_toolBar, so m_toolBar has to stay declared above m_editing. The undo stack belongs to
    // the base class and exists before both.
    EditingEditor(const QString &editor, DiagramScene *scene, ExpressGraphicsView *view)
        : m_toolBar(new TemplateFontToolBar(&m_undoStack, QLocale::FloatingPointShortest, this))
        , m_editing(new TemplateItemEditing(this, m_toolBar, Profile(editor)))
    {
        m_editing->Attach(scene, view);
        m_editing->SetTemplateSize(100, 60);
        m_editing->CreateTextEditor();
    }

    // The base class notes the item in m_editedTexts before the real edit starts. The menu's edit
    // entry arrives through this override, while a test that calls m_editing->EditItemText
    // directly bypasses the list.
    void EditItemText(TemplateItemBase *item) override
    {
        RecordingTemplateEditor::EditItemText(item);
        m_editing->EditItemText(item);
    }

    void SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item) override
    {
        m_editing->SetToolBarEnableAndStatus(bEnabled, item);
    }

    TemplateFontToolBar *m_toolBar;
    TemplateItemEditing *m_editing;
};

// y, width and height are fixed, so x alone decides whether items overlap: x = 10 covers 10 to 110
// and x = 150 covers 150 to 250. The style flags keep their defaults, which toolBarChange expects
// to be off.
TEMPLATE_ITEM_INFO Record(const QString &type, int x)
{
    TEMPLATE_ITEM_INFO info;
    info.text = QStringLiteral("收件人");
    info.type = type;
    info.x = x;
    info.y = 10;
    info.width = 100;
    info.height = 40;
    info.show = true;
    info.FontName = QStringLiteral("Sans Serif");
    info.FontSize = 12;
    info.FontLetterSpace = 100;
    return info;
}

// The result is in scene coordinates and fits scene mouse events as it is: an item at x = 10 gives
// (60, 30). A position in the view needs mapFromScene first.
QPointF Centre(TemplateItemBase *item)
{
    return item->GetRect().center();
}

} // namespace

// Qt Test calls init and cleanup round every data row and feeds a test from the slot of the same
// name ending in _data. Any other slot without parameters added to that section becomes a test.
class tst_TemplateItemEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolBarShowsTheItemsFontAndChangesNothing_data();
    void toolBarShowsTheItemsFontAndChangesNothing();
    void toolBarChange_data();
    void toolBarChange();
    void undoAndRedoTakeTheStandardKeys();
    void twoSelectedItems();
    void fontDialogFamilyList_data();
    void fontDialogFamilyList();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void editOpensOneOfSeveralSelectedTexts_data();
    void editOpensOneOfSeveralSelectedTexts();
    void deleteFromTheMenuRecordsAStepPerItem();
    void droppedTextOpensForTyping();
    void endingAnEdit_data();
    void endingAnEdit();
    void dragIsAStep();

private:
    void Open(const QString &editor);
    TemplateItemBase *Place(const QString &type, int x, int size = 12, int spacing = 100);
    void Press(TemplateItemBase *item);

    QString m_kind;
    QScopedPointer<DiagramScene> m_scene;
    QScopedPointer<ExpressGraphicsView> m_view;
    QScopedPointer<EditingEditor> m_editor;
};

void tst_TemplateItemEditing::init()
{
    Open(QLatin1String(kWaybill));
}

void tst_TemplateItemEditing::cleanup()
{
    // Users go before what they use: the editor was handed the scene and the view, and the view
    // shows the scene. The items are deleted with the scene that owns them. Resetting an empty
    // pointer does nothing, so the first Open can call this too.
    m_editor.reset();
    m_view.reset();
    m_scene.reset();
}

// Replaces whatever is open, so a test may call it after init. Item pointers taken before the call
// are dead afterwards, because the old scene takes its items with it.
void tst_TemplateItemEditing::Open(const QString &editor)
{
    cleanup();
    m_kind = editor;
    m_scene.reset(new DiagramScene);
    m_scene->setSceneRect(0, 0, 377, 226);
    m_view.reset(new ExpressGraphicsView);
    m_view->setScene(m_scene.data());
    m_view->resize(420, 260);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    // the text editor takes the focus in an active scene only
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_scene.data(), &activate);
    m_editor.reset(new EditingEditor(editor, m_scene.data(), m_view.data()));
}

// size and spacing are font values; the frame comes from Record. The scene owns the item, which
// stays valid until Open or cleanup. Placing neither selects it nor records a step, so the tests
// count steps from zero.
TemplateItemBase *tst_TemplateItemEditing::Place(const QString &type, int x, int size, int spacing)
{
    TemplateItemBase *item = Profile(m_kind).createItem();
    TEMPLATE_ITEM_INFO info = Record(type, x);
    info.FontSize = size;
    info.FontLetterSpace = spacing;
    item->SetTemplateMgr(m_editor.data());
    item->SetItemInfo(info);
    item->SetTemplateSize(100, 60);
    m_scene->addItem(item);
    return item;
}

// Press and release fall on the same point, so the item is selected without a drag step. A plain
// press also drops any earlier selection, which is why twoSelectedItems adds its second item with
// setSelected.
void tst_TemplateItemEditing::Press(TemplateItemBase *item)
{
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, Centre(item));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, Centre(item));
}

// The boxes may show an entry that differs from the stored value: 5 pt appears as 6 and 105 % as
// 100. The first two columns are what the record must still hold, the last two what the bar reads.
void tst_TemplateItemEditing::toolBarShowsTheItemsFontAndChangesNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("sizeShown");
    QTest::addColumn<QString>("spacingShown");
    QTest::newRow("5 pt, below the list") << 5 << 100 << "6" << "100";
    QTest::newRow("105 %, not listed") << 12 << 105 << "12" << "100";
    QTest::newRow("both listed") << 14 << 150 << "14" << "150";
}

// Showing a font changes the current entry of the boxes. If that counted as a choice, selecting a
// 5 pt item would rewrite it as 6 pt and record a step, hence the checks on the record and the
// stack after the press.
void tst_TemplateItemEditing::toolBarShowsTheItemsFontAndChangesNothing()
{
    QFETCH(int, size);
    QFETCH(int, spacing);
    TemplateFontToolBar *bar = m_editor->m_toolBar;
    QVERIFY(!bar->FontSizeBox()->isEnabled());
    TemplateItemBase *item = Place(QStringLiteral("receiveName"), 10, size, spacing);
    Press(item);
    QVERIFY(bar->FontSizeBox()->isEnabled());
    QVERIFY(bar->BoldAction()->isEnabled());
    QTEST(bar->FontSizeBox()->currentText(), "sizeShown");
    QTEST(bar->TextSpaceBox()->currentText(), "spacingShown");
    QCOMPARE(item->GetItemInfo().FontSize, size);
    QCOMPARE(item->GetItemInfo().FontLetterSpace, spacing);
    QCOMPARE(m_editor->m_undoStack.count(), 0);
    // a press on the empty canvas leaves the bar disabled
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(300, 200));
    QVERIFY(!bar->FontSizeBox()->isEnabled());
    QVERIFY(!bar->BoldAction()->isEnabled());
}

void tst_TemplateItemEditing::toolBarChange_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("steps");
    QTest::newRow("same size") << "size" << "12" << 0;
    QTest::newRow("other size") << "size" << "20" << 1;
    QTest::newRow("same spacing") << "spacing" << "100" << 0;
    QTest::newRow("other spacing") << "spacing" << "150" << 1;
    QTest::newRow("bold") << "bold" << QString() << 1;
    QTest::newRow("italic") << "italic" << QString() << 1;
    QTest::newRow("underline") << "underline" << QString() << 1;
}

// Choosing an entry equal to the item's value records nothing; the styles
// toggle on every press.
void tst_TemplateItemEditing::toolBarChange()
{
    QFETCH(QString, control);
    QFETCH(QString, entry);
    QFETCH(int, steps);
    TemplateFontToolBar *bar = m_editor->m_toolBar;
    TemplateItemBase *item = Place(QStringLiteral("receiveName"), 10);
    Press(item);
    const TEMPLATE_ITEM_INFO before = item->GetItemInfo();
    // The signals are emitted directly because a combo box set to its current entry again reports
    // no change, and the rows with an equal value have to reach the handler. Size travels as an
    // index into the box, spacing as text.
    if (control == QLatin1String("size"))
        emit bar->FontSizeChosen(bar->FontSizeBox()->findText(entry));
    else if (control == QLatin1String("spacing"))
        emit bar->LetterSpaceChosen(entry);
    else if (control == QLatin1String("bold"))
        bar->BoldAction()->trigger();
    else if (control == QLatin1String("italic"))
        bar->ItalicAction()->trigger();
    else
        bar->UnderlineAction()->trigger();
    QCOMPARE(m_editor->m_undoStack.count(), steps);
    const TEMPLATE_ITEM_INFO after = item->GetItemInfo();
    if (control == QLatin1String("size"))
        QCOMPARE(QString::number(after.FontSize), entry);
    if (control == QLatin1String("spacing"))
        QCOMPARE(QString::number(after.FontLetterSpace), entry);
    QCOMPARE(after.FontBold, control == QLatin1String("bold"));
    QCOMPARE(after.FontItalic, control == QLatin1String("italic"));
    QCOMPARE(after.FontUnderline, control == QLatin1String("underline"));
    // Undo on an empty stack does nothing, so the checks below also hold for the rows with zero
    // steps.
    m_editor->m_undoStack.undo();
    QCOMPARE(item->GetItemInfo().FontSize, before.FontSize);
    QCOMPARE(item->GetItemInfo().FontLetterSpace, before.FontLetterSpace);
    QVERIFY(!item->GetItemInfo().FontBold && !item->GetItemInfo().FontItalic && !item->GetItemInfo().FontUnderline);
    // undo shows the restored font in the bar
    QCOMPARE(bar->FontSizeBox()->currentText(), QStringLiteral("12"));
}

void tst_TemplateItemEditing::undoAndRedoTakeTheStandardKeys()
{
    TemplateFontToolBar *bar = m_editor->m_toolBar;
    QCOMPARE(bar->objectName(), QStringLiteral("templates_main_toolbar"));
    // A platform may have no binding for a standard key; value(0) then gives an empty sequence
    // instead of reading past the end of the list.
    QCOMPARE(bar->UndoAction()->shortcut(), QKeySequence::keyBindings(QKeySequence::Undo).value(0));
    QCOMPARE(bar->RedoAction()->shortcut(), QKeySequence::keyBindings(QKeySequence::Redo).value(0));
    QVERIFY(!bar->UndoAction()->isEnabled());
    TemplateItemBase *item = Place(QStringLiteral("receiveName"), 10);
    Press(item);
    bar->BoldAction()->trigger();
    QVERIFY(bar->UndoAction()->isEnabled());
    bar->UndoAction()->trigger();
    QVERIFY(!item->GetItemInfo().FontBold);
    bar->RedoAction()->trigger();
    QVERIFY(item->GetItemInfo().FontBold);
}

// The tool bar changes one selected item only; the font dialog changes every
// selected item, each undone to its own font.
void tst_TemplateItemEditing::twoSelectedItems()
{
    TemplateFontToolBar *bar = m_editor->m_toolBar;
    TemplateItemBase *first = Place(QStringLiteral("receiveName"), 10, 10);
    TemplateItemBase *second = Place(QStringLiteral("receiveAddr"), 150, 14);
    Press(first);
    second->setSelected(true);
    // 30 differs from both 10 and 14, so the zero count below is due to the double selection and
    // not to an equal value.
    emit bar->FontSizeChosen(bar->FontSizeBox()->findText(QStringLiteral("30")));
    bar->BoldAction()->trigger();
    QCOMPARE(m_editor->m_undoStack.count(), 0);
    QFont chosen = first->GetFont();
    chosen.setPointSize(20);
    ModalAnswers answers;
    // The answer is queued first, since the call that opens the modal dialog returns only once it
    // is closed. Pending() at 0 afterwards proves that the dialog appeared and took it.
    answers.Then(ModalAnswers::ChooseFont(chosen, true));
    m_editor->m_editing->OnMenuItemFontSet();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(first->GetItemInfo().FontSize, 20);
    QCOMPARE(second->GetItemInfo().FontSize, 20);
    QCOMPARE(m_editor->m_undoStack.count(), 2);
    m_editor->m_undoStack.undo();
    m_editor->m_undoStack.undo();
    QCOMPARE(first->GetItemInfo().FontSize, 10);
    QCOMPARE(second->GetItemInfo().FontSize, 14);
}

// The number of parts decides: the waybill keeps the empty part of "Serif,", counts two and
// records nothing, while the slip profile drops it, counts one and records a step. "Serif,Sans
// Serif" is two parts in both.
void tst_TemplateItemEditing::fontDialogFamilyList_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("steps");
    QTest::newRow("waybill, two families") << kWaybill << "Serif,Sans Serif" << 0;
    QTest::newRow("waybill, trailing comma") << kWaybill << "Serif," << 0;
    QTest::newRow("slip, two families") << "slip" << "Serif,Sans Serif" << 0;
    QTest::newRow("slip, trailing comma") << "slip" << "Serif," << 1;
    QTest::newRow("slip, one family") << "slip" << "Serif" << 1;
}

// A family list cannot be stored as one template font; the editors differ on
// an empty part.
void tst_TemplateItemEditing::fontDialogFamilyList()
{
    QFETCH(QString, editor);
    QFETCH(QString, family);
    Open(editor);
    TemplateItemBase *item = Place(QStringLiteral("receiveName"), 10);
    item->setSelected(true);
    QFont chosen = item->GetFont();
    chosen.setFamily(family);
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFont(chosen, true));
    m_editor->m_editing->OnMenuItemFontSet();
    QCOMPARE(answers.Pending(), 0);
    QTEST(m_editor->m_undoStack.count(), "steps");
}

// Only otherMsg gets the edit entry, in both editors, and QXLogo is the one type here without the
// font entry. While a text is being edited no entries are expected at all.
void tst_TemplateItemEditing::contextMenuEntries_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("entries");
    const QStringList all{"编辑", "字体设置", "删除"};
    QTest::newRow("waybill field") << kWaybill << "receiveName" << false << QStringList{"字体设置", "删除"};
    QTest::newRow("waybill custom text") << kWaybill << "otherMsg" << false << all;
    QTest::newRow("waybill while editing") << kWaybill << "otherMsg" << true << QStringList();
    QTest::newRow("slip field") << "slip" << "orderId" << false << QStringList{"字体设置", "删除"};
    QTest::newRow("slip custom text") << "slip" << "otherMsg" << false << all;
    QTest::newRow("slip logo") << "slip" << "QXLogo" << false << QStringList{"删除"};
}

void tst_TemplateItemEditing::contextMenuEntries()
{
    QFETCH(QString, editor);
    QFETCH(QString, type);
    QFETCH(bool, editing);
    Open(editor);
    TemplateItemBase *item = Place(type, 10);
    // In the editing row this second text is the one being edited, so the menu is asked for on a
    // different item. At x = 150 it stands clear of item, whose frame ends at 110.
    TemplateItemBase *text = Place(QStringLiteral("otherMsg"), 150);
    if (editing)
        m_editor->m_editing->EditItemText(text);
    item->setSelected(true);
    const QPoint pos = m_view->mapFromScene(Centre(item));
    QTEST(EntriesOfMenuShownBy([&] { m_editor->m_editing->OnViewContextMenu(pos); }), "entries");
}

// edited is an index into the scene's selection list: with two texts, 1 is the last and 0 the
// first, as editLastSelected in the profile decides.
void tst_TemplateItemEditing::editOpensOneOfSeveralSelectedTexts_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("edited");
    QTest::newRow("waybill: the last") << kWaybill << 1;
    QTest::newRow("slip: the first") << "slip" << 0;
}

// One editor serves one text: the other selected texts stay in view.
void tst_TemplateItemEditing::editOpensOneOfSeveralSelectedTexts()
{
    QFETCH(QString, editor);
    QFETCH(int, edited);
    Open(editor);
    QList<TemplateItemBase *> texts{Place(QStringLiteral("otherMsg"), 10), Place(QStringLiteral("otherMsg"), 150)};
    for (TemplateItemBase *text : texts)
        text->setSelected(true);
    // the scene's order of the selection decides
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    TemplateItemBase *expected = dynamic_cast<TemplateItemBase *>(selected.at(edited));
    m_editor->m_editing->OnMenuItemEdit();
    QCOMPARE(m_editor->m_editedTexts, QList<TemplateItemBase *>{expected});
    // The text editor stands in for the item, which is hidden during the edit. The next check
    // shows that just one of the two was hidden.
    QVERIFY(!expected->isVisible());
    QVERIFY(texts.at(0)->isVisible() != texts.at(1)->isVisible());
    QVERIFY(m_editor->m_editing->IsEditingText());
}

void tst_TemplateItemEditing::deleteFromTheMenuRecordsAStepPerItem()
{
    // Frames 100 wide at 10, 120 and 230 leave gaps of 10, so the menu position hits the first
    // item alone.
    QList<TemplateItemBase *> items{Place(QStringLiteral("receiveName"), 10), Place(QStringLiteral("receiveAddr"), 120),
                                    Place(QStringLiteral("otherMsg"), 230)};
    for (TemplateItemBase *item : items)
        item->setSelected(true);
    const QPoint pos = m_view->mapFromScene(Centre(items.first()));
    EntriesOfMenuShownBy([&] { m_editor->m_editing->OnViewContextMenu(pos); }, QStringLiteral("删除"));
    QCOMPARE(m_editor->m_undoStack.count(), 3);
    for (TemplateItemBase *item : items)
        QVERIFY(!item->isVisible() && !item->GetItemInfo().show);
    // Deleting hides an item but keeps it in the scene, so the pointers stay usable. undo moves
    // the index from 3 to 2 and leaves the command on the stack, where count() still includes it.
    m_editor->m_undoStack.undo();
    QCOMPARE(m_editor->m_undoStack.index(), 2);
}

void tst_TemplateItemEditing::droppedTextOpensForTyping()
{
    QList<TemplateItemBase *> added;
    connect(m_editor->m_editing, &TemplateItemEditing::CustomTextAdded, this,
            [&added](TemplateItemBase *item) { added.append(item); });
    emit m_view->AddDefCustomTextItem(QPointF(200, 150));
    QCOMPARE(added.size(), 1);
    TemplateItemBase *item = added.first();
    QVERIFY(dynamic_cast<CustomItem *>(item));
    const TEMPLATE_ITEM_INFO info = item->GetItemInfo();
    // The frame starts 2 to the left of and 2 above the drop point: (200, 150) gives (198, 148).
    QCOMPARE(QRect(info.x, info.y, info.width, info.height), QRect(198, 148, 100, 28));
    QCOMPARE(info.text, QStringLiteral("请输入"));
    QCOMPARE(info.FontName, QStringLiteral("宋体"));
    QCOMPARE(info.FontSize, 12);
    QVERIFY(info.FontBold);
    DefCustomTextItem *textEditor = m_editor->m_editing->TextEditor();
    QVERIFY(textEditor->isVisible());
    QCOMPARE(textEditor->pos(), QPointF(198, 148));
    QCOMPARE(textEditor->textCursor().selectedText(), QStringLiteral("请输入"));
    QCOMPARE(m_editor->m_undoStack.count(), 1);
    // Losing the focus ends the edit and brings the item back. This has to precede the undo: an
    // item still hidden by a running edit would make the visibility check after it meaningless.
    textEditor->clearFocus();
    QVERIFY(item->isVisible());
    m_editor->m_undoStack.undo();
    QVERIFY(!item->isVisible());
    QVERIFY(!item->GetItemInfo().show);
}

// An empty typed means that nothing is typed, not that the text is cleared, so the original
// caption is expected back.
void tst_TemplateItemEditing::endingAnEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("modified");
    QTest::newRow("unchanged") << QString() << false;
    QTest::newRow("changed") << "易碎品" << true;
}

// Text edits mark the template but record no undo step.
void tst_TemplateItemEditing::endingAnEdit()
{
    QFETCH(QString, typed);
    QFETCH(bool, modified);
    TemplateItemBase *item = Place(QStringLiteral("otherMsg"), 10);
    m_editor->m_editing->EditItemText(item);
    DefCustomTextItem *textEditor = m_editor->m_editing->TextEditor();
    // clearFocus has no effect on an item without the focus, so the edit could not be ended below
    // if this failed.
    QVERIFY(textEditor->hasFocus());
    if (!typed.isEmpty())
        textEditor->setPlainText(typed);
    textEditor->clearFocus();
    QCOMPARE(m_editor->m_modifiedCalls > 0, modified);
    QCOMPARE(item->GetText(), typed.isEmpty() ? QStringLiteral("收件人") : typed);
    QVERIFY(item->isVisible());
    QVERIFY(!textEditor->isVisible());
    QCOMPARE(m_editor->m_undoStack.count(), 0);
}

void tst_TemplateItemEditing::dragIsAStep()
{
    TemplateItemBase *item = Place(QStringLiteral("receiveName"), 10);
    // The pointer travels (30, 10), which takes the frame from (10, 10) to (40, 20). The whole
    // drag is one step, so a single undo restores the start.
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(50, 30));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseMove, QPointF(80, 40));
    SendSceneMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, QPointF(80, 40));
    QCOMPARE(item->GetRect(), QRectF(40, 20, 100, 40));
    QCOMPARE(m_editor->m_undoStack.count(), 1);
    m_editor->m_undoStack.undo();
    QCOMPARE(item->GetRect(), QRectF(10, 10, 100, 40));
}

QTEST_MAIN(tst_TemplateItemEditing)
#include "tst_TemplateItemEditing.moc"
