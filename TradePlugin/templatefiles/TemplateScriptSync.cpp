/*
 * Walks the user's template folders, deletes the old script from each and copies the installed
 * script in where none is present. A user without template folders gets the whole installed tree
 * instead, and the old scripts are then removed from that copy. Failures are only logged, so one
 * bad folder does not stop the rest and the caller learns nothing of them.
 */
#include "TradePlugin/templatefiles/TemplateScriptSync.h"

#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QObject>

namespace Zentrova {
namespace trade {

namespace {

const QString kScript = QStringLiteral("AwbEngine");
const QString kOldScript = QStringLiteral("AwbEngine.js");

// Joins dir and name without a separator, so dir must already end with one.
QString ScriptPath(const QString &dir, const QString &name, const QString &file)
{
    return dir + name + QDir::separator() + file;
}

} // namespace

void TemplateScriptSync::SyncUserTemplateScripts(const QString &userDir, const QString &systemDir)
{
    // An empty path would be the working folder.
    if (userDir.isEmpty())
        return;
    // Tested before anything is deleted: without installed templates the old scripts stay, as
    // there is nothing to replace them.
    if (systemDir.isEmpty() || !QDir(systemDir).exists()) {
        ZLOG_INFO("trade", QObject::tr("系统目录不存在，可能需要重新安装该程序！"));
        return;
    }
    const QStringList names = QDir(userDir).exists() ? SubFolders(userDir) : QStringList();
    if (!names.isEmpty()) {
        for (const QString &name : names)
            AlignTemplate(userDir, systemDir, name);
        return;
    }
    if (!utils::CopyDirectory(systemDir, userDir, true))
        ZLOG_INFO("trade", QObject::tr("LoginDialog: 复制系统目录模版到用户目录模版出错！"));
    RemoveTemplateScripts(userDir);
}

void TemplateScriptSync::AlignTemplate(const QString &userDir, const QString &systemDir, const QString &name)
{
    RemoveOldScript(userDir, name);
    QString source = ScriptPath(systemDir, name, kScript);
    // The part before the first underscore names the base template: "X_2" falls back to "X". A
    // name without an underscore gives the same path again.
    if (!QFile::exists(source))
        source = ScriptPath(systemDir, name.section(QLatin1Char('_'), 0, 0), kScript);
    if (!QFile::exists(source)) {
        ZLOG_ERROR("main", QObject::tr("系统模板目录文件%1不存在").arg(source));
        return;
    }
    // A script already in the user's folder is kept as it is, not refreshed from the installed
    // one.
    const QString target = ScriptPath(userDir, name, kScript);
    if (!QFile::exists(target) && !QFile::copy(source, target))
        ZLOG_ERROR("main", QObject::tr("拷贝系统目录文件%1到用户目录%2失败").arg(source, target));
}

void TemplateScriptSync::RemoveTemplateScripts(const QString &userDir)
{
    for (const QString &name : SubFolders(userDir))
        RemoveOldScript(userDir, name);
}

void TemplateScriptSync::RemoveOldScript(const QString &userDir, const QString &name)
{
    const QString path = ScriptPath(userDir, name, kOldScript);
    if (QFile::exists(path) && !QFile::remove(path))
        ZLOG_ERROR("main", QObject::tr("删除用户模板目录文件%1失败").arg(path));
}

QStringList TemplateScriptSync::SubFolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace trade
} // namespace Zentrova
