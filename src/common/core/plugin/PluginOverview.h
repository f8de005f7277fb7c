#pragma once

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {

// One entry of a category's plug-in list. Developer-test plug-ins, read from
// a local file, carry negative ids.
struct PluginOverview
{
    int id = 0;
    int sort_index = 0;
    int category_id = 0;
    // Also the name of the plug-in's folder under <appDir>/plugin/.
    QString name;
    QString icon_url;
    QString sp_nick;
    // Only the list reply carries it.
    QString introduce;
};

typedef QSharedPointer<PluginOverview> PluginOverviewPtr;

} // namespace plugin
} // namespace core
} // namespace Zentrova
