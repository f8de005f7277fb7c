#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {

// The one command-line argument with which the shell starts the web plug-in
// host: a Qt 4.8 data stream of the items below in this order, compressed as
// qCompress does it and Base64-encoded. The host reads it with the same code.
struct LaunchRecord
{
    // X11 id of the shell's sub-window that the host window goes into.
    int parentWindow = 0;
    QString uid;
    QString nickname;
    // The shell's client identifier.
    QString assistantId;
    QString version;
    // Item 6, the plug-in's token: always written empty, since a command line
    // is readable by every local user; it travels in the channel's Secrets.
    QString token;
    // Item 7: the socket path of the shell's host channel.
    QString channel;
    // Items 8-28; its app_secret_key and start_url (the login-free address,
    // which carries a token) are written empty as well.
    PluginInfo plugin;
    // Item 29: the host watches this process and ends with it.
    qint64 shellPid = 0;

    QByteArray ToArgument() const;
    // False for bad Base64, bad or oversized compressed data, a stream that
    // runs short or bytes after item 29; record is then left as it was.
    static bool FromArgument(const QByteArray &argument, LaunchRecord &record);
};

} // namespace plugin
} // namespace core
} // namespace Zentrova
