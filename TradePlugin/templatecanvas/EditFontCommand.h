#pragma once

#include <QFont>
#include <QUndoCommand>

class QGraphicsScene;

namespace Zentrova {
namespace trade {

class TemplateItemBase;
class TemplateMgrBase;

// An item's font change, built after the item took the new font.
class EditFontCommand : public QUndoCommand
{
public:
    EditFontCommand(QGraphicsScene *scene, TemplateItemBase *item, const QFont &oldFont, TemplateMgrBase *mgr);

    void undo() override;
    void redo() override;

private:
    void Show(const QFont &font);

    TemplateItemBase *m_item;
    QGraphicsScene *m_scene;
    TemplateMgrBase *m_mgr;
    QFont m_oldFont;
    QFont m_newFont;
};

} // namespace trade
} // namespace Zentrova
