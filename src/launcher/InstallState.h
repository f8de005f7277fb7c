#pragma once

#include <QString>

namespace Zentrova {
namespace launcher {

// The install state that the updater leaves in settings.ini, section INSTALL.
class InstallState
{
public:
    // Reads the file; a missing file or section reads as "Installed" with no process.
    static InstallState Read(const QString &settingsPath);

    InstallState(const QString &status, const QString &handle);

    QString Status() const;
    // "installing" in any capitalisation.
    bool IsInstalling() const;
    // The updater's process identifier: leading blanks, an optional sign and the
    // digits up to the first other character; 0 when there are none.
    qint64 ProcessId() const;

private:
    QString m_status;
    QString m_handle;
};

} // namespace launcher
} // namespace Zentrova
