#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QFrame>

class QUndoStack;

namespace Zentrova {
namespace trade {

class TemplateItemBase;

// What the template items and their undo commands ask of the editor that
// shows them; both template editors implement it. An editor's undo stack is
// its QUndoStack child.
class TemplateMgrBase : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;

    // Null while the editor has made none.
    QUndoStack *UndoStack() const;

    virtual void InitTemplate(QString templateName) = 0;
    virtual void SetModified(bool modified) = 0;
    // An item hid itself; the record is a copy of its item record.
    virtual void OnItemDeleted(TEMPLATE_ITEM_INFO item) = 0;
    // Opens the in-place text editor over a custom text item.
    virtual void EditItemText(TemplateItemBase *item) = 0;
    virtual void SetItemChecked(TEMPLATE_ITEM_INFO item, bool checked) = 0;

public slots:
    virtual void SetToolBarEnableAndStatus(bool bEnabled, TemplateItemBase *item) = 0;
};

} // namespace trade
} // namespace Zentrova
