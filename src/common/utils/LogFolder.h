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
    // configures the logging from propertiesFile (ZLog::Configure); the
    // files made meanwhile are owner-only from the start.
    static bool Configure(const QString &logDir, const QString &propertiesFile);
};

} // namespace utils
} // namespace Zentrova
