#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// The folder a program's log files go to (${ZENTROVA_LOG_DIR} of the log
// configuration). Logs tell much about the merchant's work: the folder and
// its files are readable by the user alone.
class LogFolder
{
public:
    // Makes the folder owner-only, and the files of earlier runs in it, then
    // configures the logging from propertiesFile (ZLog::Configure). The
    // process's file creation mask stays owner-only from then on, so a log
    // file a roll-over opens is the user's alone from the start, as is every
    // other file the program makes.
    static bool Configure(const QString &logDir, const QString &propertiesFile);
};

} // namespace utils
} // namespace Zentrova
