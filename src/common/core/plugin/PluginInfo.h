#pragma once

#include "common/core/plugin/PluginOverview.h"

#include <QDataStream>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {

// One plug-in's full catalogue record. The shell streams it to the web
// plug-in host inside the launch record and the host reads it back with the
// same operators, so the item order below is a contract between the two.
struct PluginInfo : public PluginOverview
{
    enum DevType { NativePlugin = 0, WebPlugin = 1 };
    enum ShowType { NormalShow = 0, OtherShow = 1, DeveloperTestShow = 2 };

    int dev_type = NativePlugin;
    int show_type = NormalShow;
    bool nplogin_flag = false;
    // Filled by the web launch when nplogin_flag asks for a login-free start.
    QString start_url;
    QString download_url;
    // A web plug-in's page; a native plug-in's library file inside its folder.
    QString call_back_url;
    QString app_key;
    QString app_secret_key;
    // The page that introduces the plug-in's new version.
    QString describe;
    QString plugin_version;
    QString server_code;
    // The launch record's last item: a page address the web plug-in host
    // loads unchanged, ahead of every other rule. The catalogue leaves it empty.
    QString ordered_url;
};

typedef QSharedPointer<PluginInfo> PluginInfoPtr;

// Every field but introduce, with the reserved items of the launch record in
// their places. A read that runs short leaves the record as it was and the
// stream's status says so.
QDataStream &operator<<(QDataStream &out, const PluginInfo &info);
QDataStream &operator>>(QDataStream &in, PluginInfo &info);

} // namespace plugin
} // namespace core
} // namespace Zentrova
