#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace launcher {

class UpdaterProcess;

// The launcher's decision: while the updater recorded in settings.ini runs,
// wait for it (the merchant may cancel), then start the shell with the
// launcher's own arguments; in every other case start the shell at once. A
// login request among them reaches the shell through its standard input.
// settings.ini, zvexec and updater are looked up in the launcher's folder.
class CProxyApp
{
public:
    CProxyApp(const QString &launcherDir, const QStringList &arguments);

    // True when the shell was started; false after a cancelled wait or a failed start.
    bool InitInstance();

    QString SettingsPath() const;
    QString ShellPath() const;
    QString UpdaterPath() const;

private:
    // True when the updater ended; false when the merchant cancelled.
    bool WaitForUpdater(UpdaterProcess &updater);
    bool StartShell() const;
    static bool IsLoginRequest(const QString &argument);

    QString m_dir;
    QStringList m_arguments;
};

} // namespace launcher
} // namespace Zentrova
