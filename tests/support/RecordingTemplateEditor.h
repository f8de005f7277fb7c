#pragma once

#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QList>
#include <QPair>
#include <QUndoStack>

namespace Zentrova {
namespace test {

// A template editor that only writes down what the items and the undo
// commands ask of it, with an undo stack of its own.
class RecordingTemplateEditor : public trade::TemplateMgrBase
{
    Q_OBJECT

public:
    RecordingTemplateEditor();

    void InitTemplate(QString templateName) override;
    void SetModified(bool modified) override;
    void OnItemDeleted(trade::TEMPLATE_ITEM_INFO item) override;
    void EditItemText(trade::TemplateItemBase *item) override;
    void SetItemChecked(trade::TEMPLATE_ITEM_INFO item, bool checked) override;
    void SetToolBarEnableAndStatus(bool bEnabled, trade::TemplateItemBase *item) override;

    QUndoStack m_undoStack;
    QStringList m_initialised;
    int m_modifiedCalls = 0;
    QList<trade::TEMPLATE_ITEM_INFO> m_deleted;
    QList<trade::TemplateItemBase *> m_editedTexts;
    QList<QPair<QString, bool>> m_checks;
    QList<QPair<bool, trade::TemplateItemBase *>> m_toolBars;
};

} // namespace test
} // namespace Zentrova
