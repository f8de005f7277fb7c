/*
 * Turns each editor call into an entry in a public list or counter, in call order, and changes
 * nothing else, so tests can compare what was asked.
 */
#include "support/RecordingTemplateEditor.h"

namespace Zentrova {
namespace test {

RecordingTemplateEditor::RecordingTemplateEditor()
{
    // The stack is a member, yet has a parent: it is destroyed first and leaves the parent's
    // children, so it isn't deleted twice.
    m_undoStack.setParent(this);
}

void RecordingTemplateEditor::InitTemplate(QString templateName)
{
    m_initialised.append(templateName);
}

void RecordingTemplateEditor::SetModified(bool modified)
{
    // Calls with false leave no trace.
    if (modified)
        ++m_modifiedCalls;
}

void RecordingTemplateEditor::OnItemDeleted(trade::TEMPLATE_ITEM_INFO item)
{
    m_deleted.append(item);
}

void RecordingTemplateEditor::EditItemText(trade::TemplateItemBase *item)
{
    m_editedTexts.append(item);
}

void RecordingTemplateEditor::SetItemChecked(trade::TEMPLATE_ITEM_INFO item, bool checked)
{
    m_checks.append(qMakePair(item.type, checked));
}

void RecordingTemplateEditor::SetToolBarEnableAndStatus(bool bEnabled, trade::TemplateItemBase *item)
{
    m_toolBars.append(qMakePair(bEnabled, item));
}

} // namespace test
} // namespace Zentrova
