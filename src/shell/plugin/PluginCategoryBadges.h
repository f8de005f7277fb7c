#pragma once

#include <QList>
#include <QString>

namespace Zentrova {
namespace Plugin {

// The plug-in centre's count badges: the unread new-plug-in messages of the
// message library, counted per plug-in category.
class PluginCategoryBadges
{
public:
    struct Badge
    {
        QString categoryName;
        int count = 0;
    };

    // By category identity in ascending order, passing over identities that
    // name no category of the catalogue.
    static QList<Badge> Collect();
    // Marks the category's unread new-plug-in messages read; false when it
    // has none or the store refused.
    static bool MarkRead(const QString &categoryName);
    // Nothing below 1, the count below 100, else "99+".
    static QString Text(int count);
};

} // namespace Plugin
} // namespace Zentrova
