/*
 * Sets the item's visibility, then the tree's check, then repaints; item must not be null, while a
 * null mgr or scene just skips its step.
 */
#include "TradePlugin/templatecanvas/TemplateItemShow.h"

#include "TradePlugin/templatecanvas/TemplateItemBase.h"
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QGraphicsScene>

namespace Zentrova {
namespace trade {

void ShowTemplateItem(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, bool show)
{
    item->SetShow(show);
    if (mgr)
        mgr->SetItemChecked(item->GetItemInfo(), show);
    if (scene)
        scene->update();
}

} // namespace trade
} // namespace Zentrova
