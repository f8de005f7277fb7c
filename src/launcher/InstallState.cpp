/*
 * Reads the updater's record as two plain texts and interprets them only on request: IsInstalling
 * compares the status, ProcessId parses the handle. The object is a snapshot, so a later change of
 * the file needs another Read.
 */
#include "launcher/InstallState.h"

#include "common/utils/IniTextFormat.h"

#include <QSettings>

#include <cstdlib>

namespace Zentrova {
namespace launcher {

namespace {

// A value with a comma comes back as a list; joined, it is the text as written.
QString ReadText(const QSettings &settings, const QString &key, const QString &defaultValue)
{
    const QVariant value = settings.value(key, defaultValue);
    return value.type() == QVariant::StringList ? value.toStringList().join(QStringLiteral(", "))
                                                : value.toString();
}

} // namespace

InstallState InstallState::Read(const QString &settingsPath)
{
    QSettings settings(settingsPath, utils::IniTextFormat::Format());
    return InstallState(ReadText(settings, QStringLiteral("INSTALL/Status"), QStringLiteral("Installed")),
                        ReadText(settings, QStringLiteral("INSTALL/Handle"), QString()));
}

InstallState::InstallState(const QString &status, const QString &handle)
    : m_status(status)
    , m_handle(handle)
{
}

QString InstallState::Status() const
{
    return m_status;
}

bool InstallState::IsInstalling() const
{
    return m_status.toLower() == QLatin1String("installing");
}

qint64 InstallState::ProcessId() const
{
    // Parsing stops at the first character that is no digit, so a list joined to "4711, 2" gives
    // 4711. A number too large is held at the type's limit and does not wrap.
    return std::strtoll(m_handle.toLatin1().constData(), nullptr, 10);
}

} // namespace launcher
} // namespace Zentrova
