/*
 * Holds the merchant's edits in the plug-in centre apart from the manager's stored state until
 * they are committed. PageOf lays pending edits over the stored records, KeepPage files the
 * choices of a page marked as changed, and Commit sends what was filed. KeepPage therefore has to
 * run for the current page before Commit, or its choices are not sent.
 */
#include "shell/plugin/PluginCenterChoices.h"

#include "shell/plugin/PluginManager.h"

namespace Zentrova {
namespace Plugin {

PluginCenterChoices::PluginCenterChoices(PluginManager *manager)
    : m_manager(manager)
{
}

PluginCenterChoices::Page PluginCenterChoices::PageOf(const QString &categoryName)
{
    Page page;
    const PluginManager::PluginCategoryPtr category = m_manager->FindCategory(categoryName);
    if (!category)
        return page;
    page.categoryId = category->id;
    page.singleChoice = category->single_choice;
    // Returning here leaves visible and entries at their defaults and spares the fetch of plug-ins
    // the shop may not use.
    if (!category->limited_show) {
        page.kind = NoPolicy;
        return page;
    }
    page.visible = m_pendingVisibilities.value(categoryName, category->visible);
    page.entries = EntriesOf(categoryName, category->id);
    page.kind = page.entries.isEmpty() ? NoPlugins : PluginList;
    return page;
}

QList<PluginCenterChoices::Entry> PluginCenterChoices::EntriesOf(const QString &categoryName, int categoryId)
{
    const QList<PluginManager::PluginOverviewPtr> plugins = m_manager->GetPluginListByName(categoryName);
    // Only for its side effect: the subscribed records are fetched now.
    m_manager->GetSubscribePlugin(categoryName);
    const auto pending = m_pendingChoices.constFind(categoryName);
    QList<Entry> entries;
    for (const PluginManager::PluginOverviewPtr &plugin : plugins) {
        Entry entry;
        entry.pluginId = plugin->id;
        entry.name = plugin->name;
        // A pending list stands for the whole category: a plug-in missing from it shows unchecked
        // even while it is still subscribed.
        entry.checked = pending != m_pendingChoices.constEnd() ? pending->contains(plugin->name)
                                                               : m_manager->IsSubscribed(categoryId, plugin->id);
        entries.append(entry);
    }
    return entries;
}

QList<bool> PluginCenterChoices::AfterClick(QList<bool> states, int index, bool checked, bool singleChoice)
{
    if (index < 0 || index >= states.size())
        return states;
    if (!singleChoice || !checked) {
        // Clicking off the chosen one of a single-choice category gives false || true, so it stays
        // chosen. With multiple choice the state Qt set is kept.
        states[index] = checked || singleChoice;
        return states;
    }
    for (int i = 0; i < states.size(); ++i)
        states[i] = i == index;
    return states;
}

void PluginCenterChoices::MarkPageChanged()
{
    m_bPageChanged = true;
}

bool PluginCenterChoices::IsPageChanged() const
{
    return m_bPageChanged;
}

void PluginCenterChoices::KeepPage(const QString &categoryName, const QStringList &chosen)
{
    if (!m_bPageChanged)
        return;
    m_pendingChoices.insert(categoryName, chosen);
    // The flag belongs to the page just left; the next page starts unchanged.
    m_bPageChanged = false;
}

void PluginCenterChoices::SetVisibility(const QString &categoryName, bool visible)
{
    m_pendingVisibilities.insert(categoryName, visible);
}

QMap<QString, QStringList> PluginCenterChoices::PendingChoices() const
{
    return m_pendingChoices;
}

QMap<QString, bool> PluginCenterChoices::PendingVisibilities() const
{
    return m_pendingVisibilities;
}

bool PluginCenterChoices::Commit(QString &failure)
{
    if (!m_pendingChoices.isEmpty()) {
        if (!m_manager->ChangeSubscribePlugin(m_pendingChoices)) {
            failure = QStringLiteral("更改订阅关系失败");
            return false;
        }
        // Cleared before the visibilities are sent, so a second Commit after their failure does
        // not send the choices again.
        m_pendingChoices.clear();
    }
    if (!m_pendingVisibilities.isEmpty()) {
        if (!m_manager->ChangeVisibleCategory(m_pendingVisibilities)) {
            failure = QStringLiteral("更改类别显隐失败");
            return false;
        }
        m_pendingVisibilities.clear();
    }
    return true;
}

void PluginCenterChoices::Discard()
{
    m_bPageChanged = false;
    m_pendingChoices.clear();
    m_pendingVisibilities.clear();
}

} // namespace Plugin
} // namespace Zentrova
