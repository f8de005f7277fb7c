/*
 * Swaps an item between two fonts through Show(), which sets the font, repaints and brings the
 * tool bar into line with the item.
 */
#include "TradePlugin/templatecanvas/EditFontCommand.h"

#include "TradePlugin/templatecanvas/TemplateItemBase.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QGraphicsScene>

namespace Zentrova {
namespace trade {

EditFontCommand::EditFontCommand(QGraphicsScene *scene, TemplateItemBase *item, const QFont &oldFont,
                                 TemplateMgrBase *mgr)
    : m_item(item)
    , m_scene(scene)
    , m_mgr(mgr)
    , m_oldFont(oldFont)
    , m_newFont(item->GetFont())
{
}

void EditFontCommand::undo()
{
    Show(m_oldFont);
}

void EditFontCommand::redo()
{
    Show(m_newFont);
}

void EditFontCommand::Show(const QFont &font)
{
    // SetFont() also refreshes the item's record, so an undone font is not left behind in its
    // TEMPLATE_ITEM_INFO.
    m_item->SetFont(font);
    m_item->update();
    if (m_scene)
        m_scene->update();
    if (m_mgr)
        m_mgr->SetToolBarEnableAndStatus(true, m_item);
}

} // namespace trade
} // namespace Zentrova
