#pragma once

#include <QUndoCommand>

class QGraphicsScene;

namespace Zentrova {
namespace trade {

class TemplateItemBase;
class TemplateMgrBase;

// An item put on the canvas (a field checked, a custom text dropped).
class AddCommand : public QUndoCommand
{
public:
    AddCommand(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    TemplateItemBase *m_item;
    QGraphicsScene *m_scene;
    TemplateMgrBase *m_mgr;
};

} // namespace trade
} // namespace Zentrova
