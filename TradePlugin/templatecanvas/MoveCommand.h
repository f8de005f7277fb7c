#pragma once

#include <QRectF>
#include <QUndoCommand>

namespace Zentrova {
namespace trade {

class TemplateItemBase;

// A drag or resize of an item, built after it happened; consecutive ones stay
// separate undo steps.
class MoveCommand : public QUndoCommand
{
public:
    MoveCommand(TemplateItemBase *item, const QRectF &oldFrame, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void Show(const QRectF &frame);

    TemplateItemBase *m_item;
    QRectF m_oldFrame;
    QRectF m_newFrame;
};

} // namespace trade
} // namespace Zentrova
