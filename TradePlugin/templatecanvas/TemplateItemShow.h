#pragma once

class QGraphicsScene;

namespace Zentrova {
namespace trade {

class TemplateItemBase;
class TemplateMgrBase;

// Shows or hides an item for an undo step, with its field's check in the
// editor's tree, and repaints the canvas.
void ShowTemplateItem(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, bool show);

} // namespace trade
} // namespace Zentrova
