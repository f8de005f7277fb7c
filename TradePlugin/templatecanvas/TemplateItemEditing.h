#pragma once

#include "TradePlugin/templatecanvas/TemplateEditorProfile.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

class QFont;
class QMenu;
class QUndoStack;

namespace Zentrova {
namespace trade {

class DefCustomTextItem;
class DiagramScene;
class ExpressGraphicsView;
class TemplateFontToolBar;
class TemplateMgrBase;

// The editing of items on a template editor's canvas, as both editors do it:
// the font tool bar following the item with the focus, font changes with
// their undo steps, the canvas's context menu (编辑, 字体设置, 删除), custom
// texts dropped from the field tree and their in-place text editor, moves
// made undoable. The editor keeps the items, the template and its files.
class TemplateItemEditing : public QObject
{
    Q_OBJECT

public:
    TemplateItemEditing(TemplateMgrBase *editor, TemplateFontToolBar *toolBar, const TemplateEditorProfile &profile);

    // The canvas whose signals drive the editing.
    void Attach(DiagramScene *scene, ExpressGraphicsView *view);
    // The open template's paper, which bounds new custom texts.
    void SetTemplateSize(int widthMm, int heightMm);

    // The in-place text editor lives hidden in the scene of a shown template;
    // dropped before the scene's items go.
    void CreateTextEditor();
    void DropTextEditor();
    DefCustomTextItem *TextEditor() const;
    bool IsEditingText() const;
    void EditItemText(TemplateItemBase *item);

    // The menu for the item at pos of the view, null when none is due; the
    // caller owns it.
    QMenu *ContextMenuAt(const QPoint &pos);

public slots:
    void SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item);
    void SetFocusItem(TemplateItemBase *item);
    void OnViewContextMenu(const QPoint &pos);
    void OnMenuItemEdit();
    void OnMenuItemFontSet();
    void OnMenuItemDelete();
    void OnAddDefCustomTextItem(QPointF pos);
    void OnEndItemEdit(DefCustomTextItem *textItem);
    void ItemMoved(TemplateItemBase *item, QRectF oldFrame);
    void SetItemFontName(const QString &name);
    void SetItemFontSize(int index);
    void SetItemFontLetterSpace(const QString &text);
    void SetItemFontBold(bool checked);
    void SetItemFontItalic();
    void SetItemFontUnderLine();

signals:
    // A dropped custom text joined the canvas; the editor keeps it with the
    // template's other items.
    void CustomTextAdded(TemplateItemBase *item);

private:
    void ConnectToolBar();
    QUndoStack *UndoStack() const;
    QList<TemplateItemBase *> SelectedOwnItems() const;
    TemplateItemBase *SoleSelectedItem() const;
    void ChangeFont(TemplateItemBase *item, const QFont &font);
    TemplateItemBase *NewCustomText(const QPointF &pos);

    TemplateMgrBase *m_editor;
    TemplateFontToolBar *m_toolBar;
    const TemplateEditorProfile m_profile;
    DiagramScene *m_scene = nullptr;
    ExpressGraphicsView *m_view = nullptr;
    DefCustomTextItem *m_textEditor = nullptr;
    TemplateItemBase *m_editedItem = nullptr;
    TemplateItemBase *m_focusItem = nullptr;
    int m_widthMm = 0;
    int m_heightMm = 0;
};

} // namespace trade
} // namespace Zentrova
