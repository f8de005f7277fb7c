#include "platform/sevenzip/ArchiveClient.h"

#include "common/utils/ZLog.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace Zentrova {
namespace archive {

namespace {

const int kPollMs = 100;

// The order plug-in is its one user, hence its logger.
// Runs 7z with input on its standard input; the callback reads its progress.
bool Run7z(const QStringList &arguments, const QString &workingFolder, const QByteArray &input,
           CArchiveUpdateCallback *callback)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral("7z"), arguments);
    if (!process.waitForStarted()) {
        ZLOG_ERROR("trade", QStringLiteral("Can not load 7-zip library"));
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    while (!process.waitForFinished(kPollMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (callback)
            callback->ReadProgress(process.readAllStandardOutput());
    }
    if (callback)
        callback->ReadProgress(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ZLOG_ERROR("trade",
                   QStringLiteral("Update Error: %1").arg(QString::fromUtf8(process.readAllStandardError()).trimmed()));
        return false;
    }
    if (callback)
        callback->Finish();
    return true;
}

// 7z adds to an archive that exists; the archive is made anew instead, and
// a failed run leaves nothing behind.
bool Pack(const QString &archivePath, const QStringList &arguments, const QString &workingFolder,
          const QByteArray &input, CArchiveUpdateCallback *callback)
{
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    if (QFileInfo::exists(archive) && !QFile::remove(archive)) {
        ZLOG_ERROR("trade", QStringLiteral("can't create archive file"));
        return false;
    }
    if (Run7z(QStringList{QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-bsp1"), QStringLiteral("-bso0"),
                          QStringLiteral("-y")}
                  + arguments.mid(0, arguments.indexOf(QStringLiteral("--")))
                  + QStringList{QStringLiteral("--"), archive}
                  + arguments.mid(arguments.indexOf(QStringLiteral("--")) + 1),
              workingFolder, input, callback))
        return true;
    QFile::remove(archive);
    return false;
}

} // namespace

int CompressFiles(const QString &archivePath, const QStringList &folders, const QString &workingFolder,
                  CArchiveUpdateCallback *callback)
{
    return Pack(archivePath, QStringList{QStringLiteral("--")} + folders, workingFolder, QByteArray(), callback) ? 0
                                                                                                                 : 1;
}

bool CompressFileWithPassword(const QString &archivePath, const QString &filePath, const QString &password)
{
    const QFileInfo file(filePath);
    if (!file.isFile() || password.isEmpty()) {
        ZLOG_ERROR("trade", QStringLiteral("Can't find file %1").arg(filePath));
        return false;
    }
    return Pack(archivePath,
                QStringList{QStringLiteral("-mx=9"), QStringLiteral("-ms=off"), QStringLiteral("-p"),
                            QStringLiteral("--"), file.fileName()},
                file.absolutePath(), password.toUtf8() + '\n', nullptr);
}

} // namespace archive
} // namespace Zentrova
