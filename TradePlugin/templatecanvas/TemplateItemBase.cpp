/*
 * Draws an item's frame and caption and turns pointer positions into moves, resizes and edits. The
 * frame m_rect and the font m_font are the live state, which UpdateItemInfo() copies into the
 * record m_info; text and type live in m_info alone. Moving changes m_rect, not the item's pos(),
 * and goes through SetRect(), which keeps the handles and the scene's index in step. A drag runs
 * from HoverAt(), which picks the handle, over PressAt(), which picks the mode, to DragTo(). The
 * manager m_mgr may be null; otherwise it learns of changes and its undo stack takes the font
 * steps.
 */
#include "TradePlugin/templatecanvas/TemplateItemBase.h"

#include "TradePlugin/core/TemplateItemGeometry.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/templatecanvas/EditFontCommand.h"
#include "TradePlugin/templatecanvas/TemplateFontDialog.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QPainter>
#include <QUndoStack>

namespace Zentrova {
namespace trade {

namespace {
const int kDragMove = 0;
const int kDragResize = 1;

// Indexed by handle number less one, so the order must match that of
// TemplateItemGeometry::Handles(): handle 3 takes entry 2, SizeBDiagCursor.
const Qt::CursorShape kHandleCursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                          Qt::SizeHorCursor,   Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                          Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
} // namespace

TemplateItemBase::TemplateItemBase()
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    setAcceptHoverEvents(true);
}

void TemplateItemBase::SetItemInfo(const TEMPLATE_ITEM_INFO &info)
{
    m_info = info;
    SetRect(info.x, info.y, info.width, info.height);
    SetFontInfo(info.FontName, info.FontSize, info.FontBold, info.FontItalic, info.FontUnderline,
                info.FontLetterSpace);
    setVisible(info.show);
}

TEMPLATE_ITEM_INFO TemplateItemBase::GetItemInfo() const
{
    return m_info;
}

// The casts cut off fractions, so an x of 12.9 is recorded as 12; any weight above Normal counts
// as bold. SetRect() does not call this, so a new frame enters the record at the next paint or
// font change.
void TemplateItemBase::UpdateItemInfo()
{
    m_info.FontName = m_font.family();
    m_info.FontBold = m_font.weight() > QFont::Normal;
    m_info.FontSize = m_font.pointSize();
    m_info.x = static_cast<int>(m_rect.x());
    m_info.y = static_cast<int>(m_rect.y());
    m_info.width = static_cast<unsigned int>(m_rect.width());
    m_info.height = static_cast<unsigned int>(m_rect.height());
    m_info.FontItalic = m_font.style() != QFont::StyleNormal;
    m_info.FontUnderline = m_font.underline();
    m_info.FontLetterSpace = static_cast<int>(m_font.letterSpacing());
}

void TemplateItemBase::SetRect(qreal x, qreal y, qreal w, qreal h)
{
    // the scene's index must learn of the new frame, or the item is not
    // found where it now is
    prepareGeometryChange();
    m_rect = QRectF(x, y, w, h);
    UpdateHandles();
}

QRectF TemplateItemBase::GetRect() const
{
    return m_rect;
}

void TemplateItemBase::SetFont(const QFont &font)
{
    m_font = WithPrintFamilies(font);
    UpdateItemInfo();
}

void TemplateItemBase::SetFontInfo(QString family, int pointSize, bool bold, bool italic, bool underline,
                                   int letterSpacing)
{
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    m_font.setPointSize(pointSize);
    m_font.setFamily(family);
    m_font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    m_font.setUnderline(underline);
    m_font.setLetterSpacing(QFont::PercentageSpacing, letterSpacing);
    // Comes last because the family list is looked up from the family set above.
    m_font = WithPrintFamilies(m_font);
}

QFont TemplateItemBase::WithPrintFamilies(QFont font)
{
    font.setFamilies(PrintFonts::FamiliesFor(font.family()));
    return font;
}

QFont TemplateItemBase::GetFont() const
{
    return m_font;
}

QString TemplateItemBase::GetText() const
{
    return m_info.text;
}

void TemplateItemBase::SetText(const QString &text)
{
    if (text == m_info.text)
        return;
    m_info.text = text;
    if (m_mgr)
        m_mgr->SetModified(true);
}

void TemplateItemBase::SetShow(bool show)
{
    setVisible(show);
    m_info.show = show;
}

void TemplateItemBase::SetTemplateSize(int widthMm, int heightMm)
{
    m_boundWidth = TemplateItemGeometry::PixelsFromMm(widthMm);
    m_boundHeight = TemplateItemGeometry::PixelsFromMm(heightMm);
}

void TemplateItemBase::SetTemplateMgr(TemplateMgrBase *mgr)
{
    m_mgr = mgr;
}

void TemplateItemBase::MoveItemBy(int dx, int dy)
{
    if (m_mgr)
        m_mgr->SetModified(true);
    const QRectF moved = TemplateItemGeometry::ClampedMove(m_rect, dx, dy, m_boundWidth, m_boundHeight);
    SetRect(moved.x(), moved.y(), moved.width(), moved.height());
    if (scene())
        scene()->update();
}

void TemplateItemBase::DeleteItem()
{
    // Hidden first, so that the record handed to the manager already has show set to false.
    SetShow(false);
    if (m_mgr)
        m_mgr->OnItemDeleted(GetItemInfo());
}

void TemplateItemBase::UpdateHandles()
{
    m_handles = TemplateItemGeometry::Handles(m_rect);
}

QPainterPath TemplateItemBase::FrameShape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

void TemplateItemBase::PaintFrame(QPainter *painter)
{
    // Inset by 3 on each side, a frame of 100 by 35 gives a drawn box of 94 by 29.
    const QRectF inner = m_rect.adjusted(3, 3, -3, -3);
    painter->setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine));
    painter->drawRect(inner);
    painter->fillRect(inner, m_info.type == QLatin1String(kCustomTextType) ? QColor(245, 140, 20, 100) : QColor(255, 0, 0, 20));
    if (isSelected()) {
        for (const QRectF &handle : m_handles)
            painter->fillRect(handle, Qt::red);
    }
    painter->setPen(QColor(0, 0, 0));
    painter->setFont(m_font);
    // Clipped to the inset frame: a caption too long for its field is cut there.
    painter->drawText(m_rect.adjusted(6, 6, -6, -6), Qt::TextWordWrap, m_info.text);
    UpdateItemInfo();
}

int TemplateItemBase::HandleAt(const QPointF &pointer) const
{
    // Handles count from 1 and -1 means none, so callers test for below or above zero; where
    // handles overlap, the lowest number wins.
    for (int i = 0; i < m_handles.size(); ++i) {
        if (m_handles.at(i).contains(pointer))
            return i + 1;
    }
    return -1;
}

void TemplateItemBase::HoverAt(const QPointF &pointer)
{
    setCursor(Qt::ArrowCursor);
    m_dragMode = kDragResize;
    if (!isSelected())
        return;
    const int handle = HandleAt(pointer);
    if (handle < 0 && m_rect.contains(pointer)) {
        m_dragMode = kDragMove;
        setCursor(Qt::SizeAllCursor);
    } else if (handle > 0) {
        // DragTo() resizes by this handle; PressAt() sets the mode but not the handle.
        m_activeHandle = handle;
        setCursor(kHandleCursors[handle - 1]);
    }
}

void TemplateItemBase::PressAt(const QPointF &pointer)
{
    // Only one item stays selected after a press; if this one was selected, it is cleared here too
    // and selected again at the end.
    if (scene()) {
        for (QGraphicsItem *item : scene()->selectedItems())
            item->setSelected(false);
    }
    m_lastPos = pointer;
    update();
    m_dragMode = m_rect.contains(pointer) && HandleAt(pointer) < 0 ? kDragMove : kDragResize;
    setSelected(true);
}

void TemplateItemBase::DragTo(const QPointF &pointer)
{
    if (!isSelected())
        return;
    if (m_mgr)
        m_mgr->SetModified(true);
    if (m_dragMode == kDragMove) {
        MoveTo(pointer);
    } else if (m_dragMode == kDragResize) {
        const TemplateItemGeometry::Drag drag =
            TemplateItemGeometry::Resized(m_activeHandle, m_rect, pointer, m_lastPos);
        SetRect(drag.frame.x(), drag.frame.y(), drag.frame.width(), drag.frame.height());
        // The next step measures from the point that Resized() returned, not from the raw pointer.
        m_lastPos = drag.last;
        update();
    }
}

void TemplateItemBase::MoveTo(const QPointF &pointer)
{
    if (qAbs(pointer.x() - m_lastPos.x()) <= 1e-12 && qAbs(pointer.y() - m_lastPos.y()) <= 1e-12)
        return;
    const QPointF delta = pointer - m_lastPos;
    const QRectF moved =
        TemplateItemGeometry::ClampedMove(m_rect, delta.x(), delta.y(), m_boundWidth, m_boundHeight);
    SetRect(moved.x(), moved.y(), moved.width(), moved.height());
    update();
    // Follows the pointer even if the clamp held the frame back, so the next delta counts from
    // where the pointer is: from (40, 20) to (45, 18) it is (5, -2).
    m_lastPos = pointer;
}

void TemplateItemBase::EditOnDoubleClick()
{
    if (m_info.type == QLatin1String(kCustomTextType)) {
        if (m_mgr)
            m_mgr->EditItemText(this);
        return;
    }
    ChooseFont();
}

void TemplateItemBase::ChooseFont()
{
    // Copied before the dialog, since ApplyChosenFont() overwrites m_font and the undo step needs
    // the former font.
    const QFont oldFont = m_font;
    QFont chosen;
    if (AskTemplateFont(m_font, Qt::KeepEmptyParts, &chosen))
        ApplyChosenFont(chosen, oldFont);
}

void TemplateItemBase::ApplyChosenFont(const QFont &chosen, const QFont &oldFont)
{
    // m_font already carries the print families, so the choice must get them too before the two
    // are compared.
    const QFont font = WithPrintFamilies(chosen);
    if (font != m_font) {
        m_font = font;
        if (m_mgr)
            m_mgr->SetModified(true);
    }
    UpdateItemInfo();
    // m_font must be set by now, as the command reads the new font from the item; the stack owns
    // the command and runs its redo() on the push.
    QUndoStack *stack = m_mgr ? m_mgr->UndoStack() : nullptr;
    if (stack)
        stack->push(new EditFontCommand(scene(), this, oldFont, m_mgr));
}

} // namespace trade
} // namespace Zentrova
