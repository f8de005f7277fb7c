#pragma once

#include "common/core/plugin/LaunchRecord.h"
#include "support/FakeWebHostScript.h"

#include <QObject>
#include <QScopedPointer>

class QWidget;
class QWindow;

namespace Zentrova {
namespace hostchannel {
class HostChannel;
}

namespace test {

// The web plug-in host as the shell meets it, for tests: reads the launch
// record, connects to the shell's channel, waits for its secrets, then does
// what the script says (report a load with a real X11 window embedded into
// the sub-window, report a failure, stay silent, crash or exit with 1) and
// sends the script's commands. Everything it is given is logged to a file.
class FakeWebHost : public QObject
{
    Q_OBJECT

public:
    FakeWebHost();
    ~FakeWebHost() override;

    // The process's exit code when the event loop is not to run.
    bool Start(const QByteArray &argument, int &exitCode);

private:
    void Log(const QString &line) const;
    bool Connect();
    void Act();
    void ReportLoaded();
    void SayHelloAgain();
    void SendCommands();

    FakeWebHostScript m_script;
    core::plugin::LaunchRecord m_record;
    QScopedPointer<hostchannel::HostChannel> m_channel;
    QScopedPointer<QWidget> m_window;
    QWindow *m_foreignParent = nullptr;
};

} // namespace test
} // namespace Zentrova
