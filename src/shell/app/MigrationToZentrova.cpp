/*
 * Moves an older installation's data into the plug-in layout once, with a marker in the system
 * database deciding whether there is work. AssistantMigrationZentrova tests the marker, deletes
 * the listed leftovers, then walks the user folders and renames matching entries into an order
 * folder and a goods folder. The steps report trouble through the shared m_success flag instead of
 * stopping the run, and the marker is written only while that flag is still true. A later start
 * therefore repeats a failed run, which works because leftovers already deleted and entries
 * already moved are simply not found again.
 */
#include "shell/app/MigrationToZentrova.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/DatabaseLoader.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"

#include <QDir>
#include <QFileInfo>

using Zentrova::database::DatabaseManage;
using Zentrova::database::SystemDb;
using Zentrova::network::config::GetAppDirPath;

namespace {

// Only emptiness of this value is tested, so any text stored under the key counts as already
// migrated.
const QString kMarkerKey = QStringLiteral("PlatFormVersion");
const QString kMarkerDone = QStringLiteral("Zentrova");

// What the older program left directly in the application folder, in deletion order.
const QStringList kOlderProgramFiles = {
    QStringLiteral("Templates"), QStringLiteral("Invoice"),  QStringLiteral("Trade.dll"),
    QStringLiteral("preview"),   QStringLiteral("qml"),      QStringLiteral("Markpane.dll"),
    QStringLiteral("Ware.dll"),  QStringLiteral("zvassistant.exe"),
};

// Null when the loader has no manager; callers must test the result before use.
QSharedPointer<SystemDb> MigrationSystemDb()
{
    DatabaseManage *manage = Zentrova::utils::DatabaseLoader::Instance()->GetManage();
    return manage ? manage->GetSystemDb() : QSharedPointer<SystemDb>();
}

QString ReadMarker()
{
    const QSharedPointer<SystemDb> systemDb = MigrationSystemDb();
    return systemDb ? systemDb->GetConfigVal(kMarkerKey) : QString();
}

// A database that cannot be reached reads as an empty marker, so the migration runs in that case
// too.
bool NeedMigration()
{
    // Comes before the marker is read, so the global database has been checked or created by then.
    if (DatabaseManage *manage = Zentrova::utils::DatabaseLoader::Instance()->GetManage())
        manage->CheckCreateGlobal();
    return ReadMarker().isEmpty();
}

// A dangling link does not "exist" but is still something standing at the path.
bool Occupied(const QString &path)
{
    // exists() follows a link to its target, so a link to a missing file answers false and needs
    // the second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The comparison is case-sensitive: "trade.db" is taken, "Trade.db" is not.
bool IsTradeEntry(const QString &name)
{
    return name == QLatin1String("Templates") || name == QLatin1String("InvoiceTemplates")
        || name.contains(QLatin1String("trade")) || name == QLatin1String("senderInfo.ini")
        || name == QLatin1String("SortingCenterInfo.ini");
}

// Also case-sensitive and by substring. A name that fits both filters, such as "trade_images",
// goes to the order folder because that pass runs first and moves it away.
bool IsWareEntry(const QString &name)
{
    return name.contains(QLatin1String("ware")) || name.contains(QLatin1String("category"))
        || name.contains(QLatin1String("images"));
}

} // namespace

// One plug-in's share of a user folder: its folder name, the entries it takes and its messages.
struct MigrationToZentrova::PluginTarget
{
    QString folderName;
    // Decides by the bare entry name, without its folder.
    bool (*takes)(const QString &name);
    // The place-holders differ by message: user folder and plug-in folder here, entry name and
    // destination in existsMessage, full source and destination in moveFailedMessage.
    QString emptyPathMessage;
    QString existsMessage;
    QString moveFailedMessage;
};

MigrationToZentrova::MigrationToZentrova(QObject *parent)
    : QObject(parent)
{
}

bool MigrationToZentrova::AssistantMigrationZentrova()
{
    // Reset at the start so that a failure in an earlier run of the same object does not block the
    // marker.
    m_success = true;
    if (!NeedMigration())
        return true;
    // A leftover that cannot be deleted does not stop the user data from being moved; it only
    // keeps the marker from being written.
    ClearTrash();
    MigrationUsers();
    if (m_success) {
        SetMigrated();
        ZLOG_ERROR("main", tr("迁移完成！"));
        return true;
    }
    AppendError(tr("部分用户数据迁移失败！请重新启动进行尝试！"));
    return false;
}

void MigrationToZentrova::ClearTrash()
{
    for (const QString &name : kOlderProgramFiles) {
        // The name is appended without a separator, so GetAppDirPath() has to end in one.
        const QFileInfo entry(GetAppDirPath() + name);
        if (!Occupied(entry.filePath()))
            continue;
        if (!DeleteEntry(entry)) {
            ZLOG_ERROR("main", tr("删除文件或目录%1失败").arg(entry.absoluteFilePath()));
            m_success = false;
        }
    }
}

void MigrationToZentrova::SetMigrated()
{
    const QSharedPointer<SystemDb> systemDb = MigrationSystemDb();
    // A marker that already has a value is left as it is.
    if (systemDb && systemDb->GetConfigVal(kMarkerKey).isEmpty())
        systemDb->UpdateConfig(kMarkerKey, kMarkerDone);
}

QString MigrationToZentrova::GetErrorText() const
{
    return m_errorText;
}

void MigrationToZentrova::MigrationUsers()
{
    const QString usersDir = GetAppDirPath() + QStringLiteral("users");
    const QDir users(usersDir);
    if (!users.exists())
        return;
    const QStringList names = users.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        // The trailing separator matters, since "plugin" is appended directly: users/42/ becomes
        // users/42/plugin.
        const QString userDir = usersDir + QDir::separator() + name + QDir::separator();
        const QString pluginDir = userDir + QStringLiteral("plugin");
        if (!QDir(pluginDir).exists() && !QDir().mkpath(pluginDir))
            continue;
        // Trade goes first and so wins the names that both filters accept.
        MigrationTradeData(userDir, pluginDir);
        MigrationWareData(userDir, pluginDir);
    }
}

void MigrationToZentrova::MigrationTradeData(const QString &userDir, const QString &pluginDir)
{
    MigratePluginData(userDir, pluginDir,
                      {tr("订单管理"), &IsTradeEntry, tr("迁移订单管理失败：源-%1或目的-%2路径为空！"),
                       tr("迁移订单管理：%1已存在%2，将跳过！"), tr("迁移订单管理：%1到%2失败")});
}

void MigrationToZentrova::MigrationWareData(const QString &userDir, const QString &pluginDir)
{
    MigratePluginData(userDir, pluginDir,
                      {tr("商品管理"), &IsWareEntry, tr("迁移商品管理失败：源-%1或目的-%2路径为空！"),
                       tr("迁移商品管理：%1已存在%2，将跳过！"), tr("迁移商品管理：%1到%2失败")});
}

// Shared by both plug-ins, which differ only in the target passed in. The target folder is created
// even when no entry matches.
void MigrationToZentrova::MigratePluginData(const QString &userDir, const QString &pluginDir,
                                            const PluginTarget &target)
{
    if (userDir.isEmpty() || pluginDir.isEmpty()) {
        ZLOG_ERROR("main", target.emptyPathMessage.arg(userDir, pluginDir));
        return;
    }
    const QString targetDir = pluginDir + QDir::separator() + target.folderName;
    const QDir user(userDir);
    if (!user.exists())
        return;
    if (!QDir(targetDir).exists() && !QDir().mkpath(targetDir)) {
        ZLOG_ERROR("main", tr("迁移%1至%2失败：%2不存在或创建失败！").arg(userDir, targetDir));
        m_success = false;
        return;
    }
    // The list is complete before the first rename, so moving entries does not disturb the loop.
    // The "plugin" folder is listed too, but neither filter accepts its name, so it is never moved
    // into itself.
    const QStringList names =
        user.entryList(QDir::Files | QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.isEmpty() || !target.takes(name))
            continue;
        const QString source = user.filePath(name);
        const QString destination = QDir(targetDir).filePath(name);
        // What already stands at the destination is kept and the source stays in place. This is
        // not counted as a failure, so it does not hold back the marker.
        if (Occupied(destination)) {
            ZLOG_ERROR("main", target.existsMessage.arg(name, destination));
            continue;
        }
        // A plain rename: a link moves as a link, its target stays where it is.
        if (!QDir().rename(source, destination)) {
            ZLOG_ERROR("main", target.moveFailedMessage.arg(source, destination));
            m_success = false;
        }
    }
}

// Empties the folder depth first through DeleteEntry, which calls back here for real subfolders. A
// missing folder counts as deleted; the first entry that fails ends the work on this folder.
bool MigrationToZentrova::DeleteDir(const QString &dirPath)
{
    const QDir dir(dirPath);
    if (!dir.exists())
        return true;
    // Hidden and system entries are listed as well, because rmdir refuses a folder that still
    // contains anything.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (!DeleteEntry(entry)) {
            ZLOG_ERROR("main", tr("删除文件或目录%1失败").arg(entry.absoluteFilePath()));
            m_success = false;
            return false;
        }
    }
    const bool removed = QDir().rmdir(dirPath);
    ZLOG_ERROR("main", tr("正在删除目录%1").arg(dirPath));
    return removed;
}

// A symbolic link is removed itself, whatever it points to: deleting never
// reaches through a link to data outside the application folder.
bool MigrationToZentrova::DeleteEntry(const QFileInfo &entry)
{
    // isDir() is also true for a link to a folder; without the second test the contents behind the
    // link would be deleted.
    if (entry.isDir() && !entry.isSymLink())
        return DeleteDir(entry.absoluteFilePath());
    return RemoveFile(entry);
}

bool MigrationToZentrova::RemoveFile(const QFileInfo &entry)
{
    const bool removed = QFile::remove(entry.absoluteFilePath());
    ZLOG_ERROR("main", tr("正在删除文件%1").arg(entry.absoluteFilePath()));
    return removed;
}

// Messages accumulate one per line, and blank ones are dropped.
void MigrationToZentrova::AppendError(const QString &message)
{
    if (!message.trimmed().isEmpty())
        m_errorText += message + QLatin1Char('\n');
}
