/*
 * Turns tool bar choices, context menu commands, drops and drags into changes of template items
 * and pushes commands for them on the editor's undo stack. Font changes start from the scene's
 * selection and meet in ChangeFont, while what the tool bar displays follows m_focusItem. One text
 * editor per scene is lent to the custom text being edited, whose own item stays hidden until
 * OnEndItemEdit shows it again. Attach has to come before CreateTextEditor, and DropTextEditor
 * before the scene deletes its items, or the pointers kept here would dangle.
 */
#include "TradePlugin/templatecanvas/TemplateItemEditing.h"

#include "TradePlugin/templatefiles/TemplateFontRules.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TemplateItemInfo.h"
#include "TradePlugin/templatecanvas/AddCommand.h"
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"
#include "TradePlugin/templatecanvas/DeleteCommand.h"
#include "TradePlugin/templatecanvas/DiagramScene.h"
#include "TradePlugin/templatecanvas/EditFontCommand.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templatecanvas/MoveCommand.h"
#include "TradePlugin/templatecanvas/TemplateFontDialog.h"
#include "TradePlugin/templatecanvas/TemplateFontToolBar.h"
#include "TradePlugin/templatecanvas/TemplateItemBase.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"
#include "common/utils/ZLog.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QScopedPointer>
#include <QUndoStack>

namespace Zentrova {
namespace trade {

namespace {

const char kOrderRemarkType[] = "otherMsg_order_remark";
const unsigned kCustomTextWidth = 100;
const unsigned kCustomTextHeight = 28;

bool IsCustomText(const TemplateItemBase *item)
{
    return item->GetItemInfo().type == QLatin1String(kCustomTextType);
}

// A new custom text: bold 宋体 12 pt, two pixels up and left of the drop, so
// that the text sits where the dragged row's corner was.
TEMPLATE_ITEM_INFO CustomTextRecord(const QPointF &pos)
{
    // The casts cut the fraction off: a drop at (50.7, 30.2) gives the record x 48 and y 28.
    return TemplateItemEntry::NewItem(TemplateItemEditing::tr("请输入"), QLatin1String(kCustomTextType),
                                      static_cast<int>(pos.x() - 2), static_cast<int>(pos.y() - 2), kCustomTextWidth,
                                      kCustomTextHeight);
}

// What the in-place editor shows a record in; the spacing is left out while typing.
QFont EditingFont(const TEMPLATE_ITEM_INFO &info)
{
    QFont font(info.FontName, info.FontSize, info.FontBold ? QFont::Bold : QFont::Normal, info.FontItalic);
    font.setUnderline(info.FontUnderline);
    return TemplateItemBase::WithPrintFamilies(font);
}

} // namespace

// The editor is the QObject parent, so this object goes with it. The tool bar is connected here,
// before Attach, so its slots can run while there is no scene yet and have to cope with that.
TemplateItemEditing::TemplateItemEditing(TemplateMgrBase *editor, TemplateFontToolBar *toolBar,
                                         const TemplateEditorProfile &profile)
    : QObject(editor)
    , m_editor(editor)
    , m_toolBar(toolBar)
    , m_profile(profile)
{
    ConnectToolBar();
}

// The signals carry a choice but no item; each slot looks up the selected item when it runs.
void TemplateItemEditing::ConnectToolBar()
{
    connect(m_toolBar, &TemplateFontToolBar::FontNameChosen, this, &TemplateItemEditing::SetItemFontName);
    connect(m_toolBar, &TemplateFontToolBar::FontSizeChosen, this, &TemplateItemEditing::SetItemFontSize);
    connect(m_toolBar, &TemplateFontToolBar::LetterSpaceChosen, this, &TemplateItemEditing::SetItemFontLetterSpace);
    connect(m_toolBar, &TemplateFontToolBar::BoldChosen, this, &TemplateItemEditing::SetItemFontBold);
    connect(m_toolBar, &TemplateFontToolBar::ItalicChosen, this, &TemplateItemEditing::SetItemFontItalic);
    connect(m_toolBar, &TemplateFontToolBar::UnderlineChosen, this, &TemplateItemEditing::SetItemFontUnderLine);
}

// Meant for one call per scene and view: connections add up, so attaching the same pair twice
// would run each slot twice and push two undo steps for one move.
void TemplateItemEditing::Attach(DiagramScene *scene, ExpressGraphicsView *view)
{
    m_scene = scene;
    m_view = view;
    // Without this policy the view would not emit customContextMenuRequested.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scene, &DiagramScene::itemSelected, this, &TemplateItemEditing::SetToolBarEnableAndStatus);
    connect(scene, &DiagramScene::itemFocused, this, &TemplateItemEditing::SetFocusItem);
    connect(scene, &DiagramScene::itemMoved, this, &TemplateItemEditing::ItemMoved);
    connect(view, &ExpressGraphicsView::customContextMenuRequested, this, &TemplateItemEditing::OnViewContextMenu);
    connect(view, &ExpressGraphicsView::AddDefCustomTextItem, this, &TemplateItemEditing::OnAddDefCustomTextItem);
}

void TemplateItemEditing::SetTemplateSize(int widthMm, int heightMm)
{
    m_widthMm = widthMm;
    m_heightMm = heightMm;
}

// Looked up at each call and used without a null check, so the editor must have made its stack
// before the first edit.
QUndoStack *TemplateItemEditing::UndoStack() const
{
    return m_editor->UndoStack();
}

// SetFocusItem has to run first for a newly focused item, since one that is not m_focusItem is
// ignored here. A null item passes only when nothing has the focus; the bar is then switched on or
// off and keeps the font it last showed.
void TemplateItemEditing::SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item)
{
    if (item && !m_profile.isOwnItem(item)) {
        ZLOG_ERROR("trade", m_profile.toolBarCastError);
        return;
    }
    // the bar follows the item with the focus only
    if (m_scene && item != m_focusItem)
        return;
    m_toolBar->EnableFontTools(bEnabled);
    if (item) {
        m_toolBar->ShowFont(item->GetFont());
        m_toolBar->EnableStyleActions(true);
    }
}

// Null is a valid argument and clears the focus; an item of another kind leaves the previous focus
// in place.
void TemplateItemEditing::SetFocusItem(TemplateItemBase *item)
{
    if (item && !m_profile.isOwnItem(item)) {
        ZLOG_ERROR("trade", m_profile.focusCastError);
        return;
    }
    m_focusItem = item;
}

// The list is a snapshot, so commands pushed while looping over it may change the scene's
// selection without disturbing the loop. Selected items of other kinds are left out silently.
QList<TemplateItemBase *> TemplateItemEditing::SelectedOwnItems() const
{
    QList<TemplateItemBase *> items;
    if (!m_scene)
        return items;
    for (QGraphicsItem *selected : m_scene->selectedItems()) {
        TemplateItemBase *item = dynamic_cast<TemplateItemBase *>(selected);
        if (item && m_profile.isOwnItem(item))
            items.append(item);
    }
    return items;
}

// Counts whatever is selected, not just the editor's own items: one own item plus one other gives
// null, and the font slots then do nothing.
TemplateItemBase *TemplateItemEditing::SoleSelectedItem() const
{
    if (!m_scene || m_scene->selectedItems().size() != 1)
        return nullptr;
    TemplateItemBase *item = dynamic_cast<TemplateItemBase *>(m_scene->selectedItems().first());
    return item && m_profile.isOwnItem(item) ? item : nullptr;
}

// The old font has to be read before SetFont replaces it, as it is what the command is given to go
// back to. push calls the command's redo at once, when the item already has the new font.
void TemplateItemEditing::ChangeFont(TemplateItemBase *item, const QFont &font)
{
    const QFont oldFont = item->GetFont();
    item->SetFont(font);
    UndoStack()->push(new EditFontCommand(m_scene, item, oldFont, m_editor));
    m_editor->SetModified(true);
}

// When FamilyChanges says no, nothing is pushed and the template is not marked modified. Otherwise
// a copy of the item's font is altered, which keeps its size and style.
void TemplateItemEditing::SetItemFontName(const QString &name)
{
    TemplateItemBase *item = SoleSelectedItem();
    if (!item || !TemplateFontRules::FamilyChanges(item->GetItemInfo(), name))
        return;
    QFont font = item->GetFont();
    font.setFamily(name);
    ChangeFont(item, font);
}

void TemplateItemEditing::SetItemFontSize(int index)
{
    TemplateItemBase *item = SoleSelectedItem();
    // No single selected item and no size to apply both end as nullopt, so one check covers them.
    const std::optional<int> size =
        item ? TemplateFontRules::ChosenSize(item->GetItemInfo(), m_toolBar->FontSizeBox()->itemText(index))
             : std::nullopt;
    if (!size)
        return;
    QFont font = item->GetFont();
    font.setPointSize(*size);
    ChangeFont(item, font);
}

void TemplateItemEditing::SetItemFontLetterSpace(const QString &text)
{
    TemplateItemBase *item = SoleSelectedItem();
    const std::optional<int> spacing =
        item ? TemplateFontRules::ChosenSpacing(item->GetItemInfo(), text) : std::nullopt;
    if (!spacing)
        return;
    QFont font = item->GetFont();
    // The value is a percentage: 100 leaves the spacing as it is, 120 adds a fifth of each
    // character's width.
    font.setLetterSpacing(QFont::PercentageSpacing, *spacing);
    ChangeFont(item, font);
}

// The checked state is ignored; the toggle starts from the item's own weight, so a button out of
// step with the item cannot reverse the result.
void TemplateItemEditing::SetItemFontBold(bool)
{
    TemplateItemBase *item = SoleSelectedItem();
    if (!item)
        return;
    QFont font = item->GetFont();
    font.setWeight(TemplateFontRules::ToggledWeight(font.weight()));
    ChangeFont(item, font);
}

void TemplateItemEditing::SetItemFontItalic()
{
    TemplateItemBase *item = SoleSelectedItem();
    if (!item)
        return;
    QFont font = item->GetFont();
    // Oblique counts as slanted too, so it turns to normal just as italic does.
    font.setStyle(font.style() == QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
    ChangeFont(item, font);
}

void TemplateItemEditing::SetItemFontUnderLine()
{
    TemplateItemBase *item = SoleSelectedItem();
    if (!item)
        return;
    QFont font = item->GetFont();
    font.setUnderline(!font.underline());
    ChangeFont(item, font);
}

// Looks at the topmost item only, so another kind of item lying over an own one gives no menu.
// Empty canvas and a running text edit return null without a log entry.
QMenu *TemplateItemEditing::ContextMenuAt(const QPoint &pos)
{
    QGraphicsItem *under = m_view ? m_view->itemAt(pos) : nullptr;
    if (!under || IsEditingText())
        return nullptr;
    TemplateItemBase *item = dynamic_cast<TemplateItemBase *>(under);
    if (!item || !m_profile.isOwnItem(item)) {
        ZLOG_ERROR("trade", m_profile.menuCastError);
        return nullptr;
    }
    QMenu *menu = new QMenu;
    if (IsCustomText(item))
        connect(menu->addAction(tr("编辑")), &QAction::triggered, this, &TemplateItemEditing::OnMenuItemEdit);
    if (!m_profile.typesWithoutFont.contains(item->GetItemInfo().type))
        connect(menu->addAction(tr("字体设置")), &QAction::triggered, this, &TemplateItemEditing::OnMenuItemFontSet);
    connect(menu->addAction(tr("删除")), &QAction::triggered, this, &TemplateItemEditing::OnMenuItemDelete);
    return menu;
}

// exec blocks until the menu closes, so the chosen slot has run before the scoped pointer deletes
// the menu. It needs a global position, while pos is relative to the view.
void TemplateItemEditing::OnViewContextMenu(const QPoint &pos)
{
    QScopedPointer<QMenu> menu(ContextMenuAt(pos));
    if (menu)
        menu->exec(QCursor::pos());
}

// The menu's commands act on the selection, which the right-button press
// made of the item under the pointer.
void TemplateItemEditing::OnMenuItemEdit()
{
    QList<TemplateItemBase *> texts;
    for (TemplateItemBase *item : SelectedOwnItems()) {
        if (IsCustomText(item))
            texts.append(item);
    }
    // one editor serves one text at a time
    if (!texts.isEmpty())
        m_editor->EditItemText(m_profile.editLastSelected ? texts.last() : texts.first());
}

// The first selected item supplies the dialog's starting font; if it is not an own item, no item
// is changed.
void TemplateItemEditing::OnMenuItemFontSet()
{
    if (!m_scene || m_scene->selectedItems().isEmpty())
        return;
    TemplateItemBase *first = dynamic_cast<TemplateItemBase *>(m_scene->selectedItems().first());
    QFont chosen;
    if (!first || !m_profile.isOwnItem(first) || !AskTemplateFont(first->GetFont(), m_profile.familyParts, &chosen))
        return;
    // The print families are added before the comparison below, so items are compared with the
    // font they would really get, and those that already have it receive no undo step.
    const QFont font = TemplateItemBase::WithPrintFamilies(chosen);
    for (TemplateItemBase *item : SelectedOwnItems()) {
        if (item->GetFont() != font)
            ChangeFont(item, font);
    }
}

void TemplateItemEditing::OnMenuItemDelete()
{
    for (TemplateItemBase *item : SelectedOwnItems()) {
        // The item is read again after the push, which has already run the command's redo, so
        // DeleteCommand must not destroy it.
        UndoStack()->push(new DeleteCommand(m_scene, item, m_editor));
        const QString type = item->GetItemInfo().type;
        // items without a field in the tree, whose unchecking marks nothing
        if (type == QLatin1String(kCustomTextType) || type == QLatin1String(kOrderRemarkType))
            m_editor->SetModified(true);
    }
}

// Does nothing when an editor exists, so repeated calls keep the one in use. The scene owns it
// once it is added.
void TemplateItemEditing::CreateTextEditor()
{
    if (m_textEditor || !m_scene)
        return;
    m_textEditor = new DefCustomTextItem(nullptr, nullptr);
    connect(m_textEditor, &DefCustomTextItem::lostFocus, this, &TemplateItemEditing::OnEndItemEdit);
    m_scene->addItem(m_textEditor);
    m_textEditor->hide();
}

// Pointers to items are cleared first because those items are about to go. The disconnect precedes
// the delete so that a focus loss during destruction cannot reach OnEndItemEdit.
void TemplateItemEditing::DropTextEditor()
{
    m_editedItem = nullptr;
    m_focusItem = nullptr;
    if (!m_textEditor)
        return;
    disconnect(m_textEditor, nullptr, this, nullptr);
    delete m_textEditor;
    m_textEditor = nullptr;
}

DefCustomTextItem *TemplateItemEditing::TextEditor() const
{
    return m_textEditor;
}

// Read from the text item's interaction flags, so there is no separate state to keep in step.
bool TemplateItemEditing::IsEditingText() const
{
    return m_textEditor && m_textEditor->textInteractionFlags() == Qt::TextEditorInteraction;
}

// Puts the text editor in the hidden item's place with its text, font and width, so that lines
// wrap at the same width. m_editedItem tells OnEndItemEdit where the text goes back.
void TemplateItemEditing::EditItemText(TemplateItemBase *item)
{
    if (!item || !m_textEditor)
        return;
    m_editedItem = item;
    item->hide();
    m_textEditor->show();
    const TEMPLATE_ITEM_INFO info = item->GetItemInfo();
    m_textEditor->setPos(info.x, info.y);
    m_textEditor->setFont(EditingFont(info));
    m_textEditor->setPlainText(info.text);
    m_textEditor->m_rect = item->GetRect();
    m_textEditor->setTextWidth(item->boundingRect().width());
    // Keys reach a scene item only through a view with the keyboard focus, which may still be
    // elsewhere, such as in the tree a row was dragged from.
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    m_textEditor->StartEdit();
}

// Text edits record no undo step.
void TemplateItemEditing::OnEndItemEdit(DefCustomTextItem *textItem)
{
    // m_editedItem is null outside an edit, so a stray loss of focus changes nothing.
    if (!textItem || !m_editedItem)
        return;
    const QString text = textItem->toPlainText();
    // Opening and leaving a text without changing it does not mark the template modified.
    if (text != m_editedItem->GetText()) {
        m_editedItem->SetText(text);
        m_editor->SetModified(true);
    }
    textItem->hide();
    m_editedItem->show();
    m_editedItem = nullptr;
}

void TemplateItemEditing::OnAddDefCustomTextItem(QPointF pos)
{
    if (!m_textEditor || !m_scene) {
        ZLOG_ERROR("trade", tr("模板加载失败，添加自定义item失败"));
        return;
    }
    TemplateItemBase *item = NewCustomText(pos);
    // Emitted before the push, whose redo runs at once, so that the editor already keeps the item
    // when the command acts on it.
    emit CustomTextAdded(item);
    UndoStack()->push(new AddCommand(m_scene, item, m_editor));
    m_editor->EditItemText(item);
}

// The profile makes the item, so it is of the editor's own kind. It gets its manager, record and
// paper size before it joins the scene, which then owns it.
TemplateItemBase *TemplateItemEditing::NewCustomText(const QPointF &pos)
{
    TemplateItemBase *item = m_profile.createItem();
    m_editor->SetModified(true);
    item->SetTemplateMgr(m_editor);
    item->SetItemInfo(CustomTextRecord(pos));
    item->SetTemplateSize(m_widthMm, m_heightMm);
    m_scene->addItem(item);
    return item;
}

// The item already has its new frame, so only the old one has to be passed along.
void TemplateItemEditing::ItemMoved(TemplateItemBase *item, QRectF oldFrame)
{
    UndoStack()->push(new MoveCommand(item, oldFrame));
}

} // namespace trade
} // namespace Zentrova
