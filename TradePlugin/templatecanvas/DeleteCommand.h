#pragma once

#include <QUndoCommand>

class QGraphicsScene;

namespace Zentrova {
namespace trade {

class TemplateItemBase;
class TemplateMgrBase;

// A field taken off the canvas: the item is only hidden, so undo shows it.
class DeleteCommand : public QUndoCommand
{
public:
    DeleteCommand(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    TemplateItemBase *m_item;
    QGraphicsScene *m_scene;
    TemplateMgrBase *m_mgr;
};

} // namespace trade
} // namespace Zentrova
