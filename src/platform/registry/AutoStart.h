#pragma once

#include <QString>

namespace Zentrova {
namespace registry {

// Starting a program with the desktop session: an XDG autostart entry
// "<application name>.desktop" whose Exec names the program.
class AutoStart
{
public:
    AutoStart(const QString &applicationName, const QString &programPath);
    // The running program, by QCoreApplication's name and file path.
    static AutoStart ForThisProgram();

    // On writes the entry, off removes it; false when that failed.
    bool SetEnabled(bool enabled) const;
    // True only while the entry exists and starts this program.
    bool IsEnabled() const;
    QString EntryPath() const;

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or relative.
    static QString AutostartDir();
    // The Exec value that runs path with no argument, quoted and escaped for a desktop entry.
    static QString ExecValue(const QString &path);
    // The program an Exec value runs (its first argument, unquoted); empty when malformed.
    static QString ProgramOfExec(const QString &value);

private:
    bool WriteEntry() const;
    bool RemoveEntry() const;
    QString EntryText() const;

    QString m_applicationName;
    QString m_programPath;
};

} // namespace registry
} // namespace Zentrova
