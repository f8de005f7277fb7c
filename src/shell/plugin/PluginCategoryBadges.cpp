/*
 * Counts the unread new-plug-in messages per category for the badges and marks one category's
 * messages read. The message library groups them by category identity while the plug-in centre
 * works with names, so both directions go through the plug-in manager's category records. Collect
 * and MarkRead each ask the message library anew; no count is kept here.
 */
#include "shell/plugin/PluginCategoryBadges.h"

#include "message/MsgManager.h"
#include "shell/plugin/PluginManager.h"

namespace Zentrova {
namespace Plugin {

namespace {

using NewPluginMsgs = QMap<QString, QList<message::MsgManager::ServiceMsgPtr>>;

const int kLargestCount = 99;

bool UnreadNewPluginMsgs(NewPluginMsgs &msgs)
{
    // A failed query and an empty answer both count as nothing unread.
    return message::MsgManager::Instance()->GetUnReadNewPluginMsgs(msgs) && !msgs.isEmpty();
}

} // namespace

QList<PluginCategoryBadges::Badge> PluginCategoryBadges::Collect()
{
    QList<Badge> badges;
    NewPluginMsgs msgs;
    if (!UnreadNewPluginMsgs(msgs))
        return badges;
    for (auto it = msgs.cbegin(); it != msgs.cend(); ++it) {
        const PluginManager::PluginCategoryPtr category = PluginManager::Instance()->FindCategoryByIdentity(it.key());
        // A category since dropped from the catalogue has no badge to carry.
        if (!category)
            continue;
        badges.append({category->name, int(it.value().size())});
    }
    return badges;
}

bool PluginCategoryBadges::MarkRead(const QString &categoryName)
{
    NewPluginMsgs msgs;
    const PluginManager::PluginCategoryPtr category = PluginManager::Instance()->FindCategory(categoryName);
    if (!category || !UnreadNewPluginMsgs(msgs) || !msgs.contains(category->identity))
        return false;
    // The store takes message ids as text, so the ids of the whole group are converted and sent in
    // one call.
    QStringList ids;
    for (const message::MsgManager::ServiceMsgPtr &msg : msgs.value(category->identity))
        ids.append(QString::number(msg->GetId()));
    return message::MsgManager::Instance()->SetMsgRead(message::MsgManager::MsgBaseEntity::MSG_TYPE_SYSTEM, ids);
}

QString PluginCategoryBadges::Text(int count)
{
    if (count < 1)
        return QString();
    // 99 gives "99", 100 gives "99+".
    return count <= kLargestCount ? QString::number(count) : QStringLiteral("%1+").arg(kLargestCount);
}

} // namespace Plugin
} // namespace Zentrova
