/*
 * Turns autostart on and off by writing or removing one desktop entry, and tells its state by
 * reading that entry back. Nothing is cached: IsEnabled parses the file on each call and compares
 * the program in its Exec line with the stored path, so an entry that starts a copy elsewhere
 * counts as off. ProgramOfExec undoes ExecValue, and a change to the escaping in one needs its
 * counterpart in the other.
 */
#include "platform/registry/AutoStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Zentrova {
namespace registry {

namespace {

// An entry is a few lines; anything larger is not ours.
const qint64 kMaxEntrySize = 64 * 1024;

// Inside a quoted Exec argument these four take a backslash.
bool NeedsArgumentEscape(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

// The escapes every string value of a desktop entry takes.
QString EscapeStringValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString UnescapeStringValue(const QString &text)
{
    // Position pairs the two strings: a letter found at some index in kFrom becomes the character
    // at that index in kTo. Backslash and letter are consumed together, so an escaped backslash
    // followed by n gives a backslash and an n, not a line break. An unknown escape or a lone
    // backslash at the end is copied unchanged.
    static const QString kFrom = QStringLiteral("sntr\\");
    static const QString kTo = QStringLiteral(" \n\t\r\\");
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const int escape = i + 1 < text.size() && text.at(i) == QLatin1Char('\\') ? kFrom.indexOf(text.at(i + 1)) : -1;
        if (escape >= 0) {
            out += kTo.at(escape);
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// The text of a quoted argument that starts at text[0]; empty when it never closes.
QString UnquoteArgument(const QString &text, bool *closed)
{
    QString out;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            *closed = true;
            return out;
        }
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // argument.
        if (c == QLatin1Char('\\') && i + 1 < text.size())
            out += text.at(++i);
        else
            out += c;
    }
    *closed = false;
    return QString();
}

// The Exec line's value in the entry's text; empty when there is none.
QString ExecOf(const QString &entryText)
{
    const QString key = QStringLiteral("Exec=");
    // The first match in the file wins, whatever group it stands in; TryExec= does not match, as
    // the line has to begin with the key.
    for (const QString &line : entryText.split(QLatin1Char('\n'))) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    }
    return QString();
}

} // namespace

AutoStart::AutoStart(const QString &applicationName, const QString &programPath)
    : m_applicationName(applicationName)
    , m_programPath(programPath)
{
}

AutoStart AutoStart::ForThisProgram()
{
    return AutoStart(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath());
}

bool AutoStart::SetEnabled(bool enabled) const
{
    return enabled ? WriteEntry() : RemoveEntry();
}

bool AutoStart::IsEnabled() const
{
    QFile entry(EntryPath());
    if (!entry.open(QIODevice::ReadOnly) || entry.size() > kMaxEntrySize)
        return false;
    const QString program = ProgramOfExec(ExecOf(QString::fromUtf8(entry.readAll())));
    // A malformed or missing Exec gives an empty program, which must not count as equal to an
    // empty m_programPath.
    return !program.isEmpty() && program == m_programPath;
}

QString AutoStart::EntryPath() const
{
    return AutostartDir() + QLatin1Char('/') + m_applicationName + QStringLiteral(".desktop");
}

QString AutoStart::AutostartDir()
{
    const QString configHome = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    const QString base = QDir::isAbsolutePath(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString AutoStart::ExecValue(const QString &path)
{
    // Two layers: the argument's own escapes first, the desktop entry's string escapes over them.
    // The path /opt/a$b gets one backslash before the dollar sign, then the quotes, and
    // EscapeStringValue doubles that backslash; /opt/50% ends in 50%%.
    QString argument;
    for (const QChar c : path) {
        if (NeedsArgumentEscape(c))
            argument += QLatin1Char('\\');
        argument += c;
    }
    // A lone percent sign would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return EscapeStringValue(QLatin1Char('"') + argument + QLatin1Char('"'));
}

QString AutoStart::ProgramOfExec(const QString &value)
{
    // The layers come off in reverse order: string escapes, then quoting, then doubled percent
    // signs.
    const QString command = UnescapeStringValue(value);
    QString program;
    if (command.startsWith(QLatin1Char('"'))) {
        bool closed = false;
        program = UnquoteArgument(command, &closed);
        if (!closed)
            return QString();
    } else {
        program = command.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool AutoStart::WriteEntry() const
{
    if (!QDir().mkpath(AutostartDir()))
        return false;
    // QSaveFile writes to a temporary file and renames it in commit, so a failed write leaves an
    // existing entry as it was.
    QSaveFile entry(EntryPath());
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = EntryText().toUtf8();
    return entry.write(text) == text.size() && entry.commit();
}

bool AutoStart::RemoveEntry() const
{
    QFile entry(EntryPath());
    return !entry.exists() || entry.remove();
}

QString AutoStart::EntryText() const
{
    // Both values go into one arg call: chained calls would also replace a %2 that stands in the
    // application name.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n")
        .arg(EscapeStringValue(m_applicationName), ExecValue(m_programPath));
}

} // namespace registry
} // namespace Zentrova
