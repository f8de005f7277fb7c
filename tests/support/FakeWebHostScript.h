#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace test {

// What FakeWebHost does once it has its secrets, written by a test into a
// file that the environment variable kVariable names (the shell passes the
// host nothing but the launch record).
struct FakeWebHostScript
{
    static const char kVariable[];

    // SecondHello: no result; the host says Hello once more on a second
    // connection and logs "SecondHello accepted" or "SecondHello refused".
    enum Result { Loaded, Failed, NoResult, Crash, ExitOne, SecondHello };

    Result result = Loaded;
    // Commands (text, origin of the calling page), sent one after the other
    // once the load was reported; each reply is logged.
    QList<QPair<QString, QString>> commands;
    // Where the host logs what it was given and what came from the shell, one line each:
    //   "Pid <process id>", "Argument <base64>", "Secrets <token> <secret>", "Window <id>",
    //   "Parent <X11 parent of the window>", "Geometry <x> <y> <w> <h>",
    //   "Reply <text>", "Async <text>", "Reanchor", "Close", "SecondHello <outcome>".
    QString logPath;

    bool Write(const QString &path) const;
    static bool Read(const QString &path, FakeWebHostScript &script);
    // The lines logged so far.
    static QStringList LogLines(const QString &logPath);
};

} // namespace test
} // namespace Zentrova
