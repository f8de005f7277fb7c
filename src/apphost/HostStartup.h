#pragma once

#include "apphost/HostSettings.h"
#include "common/core/plugin/LaunchRecord.h"
#include "common/utils/SkinLoader.h"

#include <QObject>
#include <QScopedPointer>

namespace Zentrova {
namespace hostchannel {
class HostChannel;
}
namespace processwatch {
class ProcessWatcher;
}

namespace Plugin {

class ZentrovaApp;

// The host's start-up after the application object and the crash handler:
// skin, logging, the launch record, the watch on the shell, the channel and
// its secrets, and the embedded window.
class HostStartup : public QObject
{
    Q_OBJECT

public:
    HostStartup();
    ~HostStartup() override;

    // True when the event loop is to run; otherwise exitCode says how the host ends.
    bool Start(const QByteArray &argument, int &exitCode);

private:
    void ApplySkin();
    void InitLog();
    bool ReadRecord(const QByteArray &argument);
    void LogRecord() const;
    bool WatchShell(int &exitCode);
    bool OpenChannel(int &exitCode);
    bool CreateWindow(int &exitCode);

    HostSettings m_settings;
    utils::SkinLoader m_skin;
    core::plugin::LaunchRecord m_record;
    QScopedPointer<processwatch::ProcessWatcher> m_watcher;
    QScopedPointer<hostchannel::HostChannel> m_channel;
    // The host's only window. It goes first, before the channel it reports
    // through and before the application: a page still loading must not
    // outlive the application's display connection.
    QScopedPointer<ZentrovaApp> m_window;
};

} // namespace Plugin
} // namespace Zentrova
