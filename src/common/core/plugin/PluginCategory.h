#pragma once

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {

// One category of the plug-in catalogue. The home page, the plug-in centre and
// the developers' test file name a category by its name; the server by its id.
struct PluginCategory
{
    int id = 0;
    int sort_index = 0;
    QString name;
    // Handed to the message library, which files messages by it.
    QString identity;
    QString icon_url;
    // At most one plug-in of such a category is chosen.
    bool single_choice = false;
    // False when the merchant hid the category from the tool bar.
    bool visible = true;
    bool limited_show = true;
};

typedef QSharedPointer<PluginCategory> PluginCategoryPtr;

} // namespace plugin
} // namespace core
} // namespace Zentrova
