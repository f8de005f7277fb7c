#include "common/utils/LogFolder.h"

#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>

namespace Zentrova {
namespace utils {

bool LogFolder::Configure(const QString &logDir, const QString &propertiesFile)
{
    QDir().mkpath(logDir);
    QFile::setPermissions(logDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QFileInfo &file : QDir(logDir).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    qputenv("ZENTROVA_LOG_DIR", QFile::encodeName(QDir::toNativeSeparators(logDir)));
    // Kept for the rest of the run: a roll-over opens a new file on whichever
    // thread logs, and the mask is the only say in its mode.
    ::umask(077);
    // Lines go to the console too, which may be gone (a closed terminal, a
    // starter that reads no more): a write there fails instead of ending the
    // program, and a started program gets the default back from Qt.
    ::signal(SIGPIPE, SIG_IGN);
    return ZLog::Configure(propertiesFile);
}

} // namespace utils
} // namespace Zentrova
