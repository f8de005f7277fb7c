/*
 * Keeps one edited flag for a set of pages; Save and Discard call the pages' callbacks in the
 * order they were added and then clear it.
 */
#include "shell/settings/SettingsSaveFlow.h"

namespace Zentrova {
namespace mainframe {

SettingsSaveFlow::SettingsSaveFlow(QObject *parent)
    : QObject(parent)
{
}

SettingsSaveFlow::~SettingsSaveFlow() = default;

void SettingsSaveFlow::AddPage(const Apply &apply, const Reset &reset)
{
    m_pages.append({apply, reset});
}

bool SettingsSaveFlow::IsEdited() const
{
    return m_edited;
}

bool SettingsSaveFlow::Save()
{
    if (!m_edited)
        return true;
    for (const Page &page : m_pages) {
        // A failure leaves the flag set and later pages untried; the next Save starts again from
        // the first page.
        if (!page.apply())
            return false;
    }
    SetEdited(false);
    return true;
}

void SettingsSaveFlow::Discard()
{
    for (const Page &page : m_pages)
        page.reset();
    SetEdited(false);
}

void SettingsSaveFlow::OnEdited()
{
    SetEdited(true);
}

void SettingsSaveFlow::SetEdited(bool edited)
{
    m_edited = edited;
    emit EditedChanged(edited);
}

} // namespace mainframe
} // namespace Zentrova
