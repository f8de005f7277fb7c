/*
 * Reads and writes one ini value, the folder of the user's last picture pick. Each call opens the
 * ini afresh for the uid current at that moment, so a change of user needs no reset here.
 */
#include "WarePlugin/Database/ImagePickFolder.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QFileInfo>
#include <QObject>
#include <QSharedPointer>

namespace Zentrova {
namespace ware {

namespace {

// Group and key are the stored format: with a changed spelling, folders already remembered would
// no longer be found.
const char kGroup[] = "ImageMananger";
const char kKey[] = "UserImagePath";

// Null without a user or a folder for the user's ini.
QSharedPointer<utils::IniSetting> UserWareIni()
{
    const QString path = network::config::GetWareIniPath(CurrentUid());
    if (path.isEmpty()) {
        ZLOG_INFO("ware", QObject::tr("IniSetting内存分配失败"));
        return {};
    }
    return QSharedPointer<utils::IniSetting>::create(path);
}

} // namespace

QString ImagePickStartFolder()
{
    const QSharedPointer<utils::IniSetting> ini = UserWareIni();
    return utils::DialogStartFolder(ini ? ini->GetValue(QLatin1String(kGroup), QLatin1String(kKey)).toString()
                                        : QString());
}

void RememberImagePickFolder(const QString &file)
{
    // absolutePath() drops the file name, so "/home/a/pics/x.jpg" is stored as "/home/a/pics".
    if (const QSharedPointer<utils::IniSetting> ini = UserWareIni())
        ini->SetValue(QLatin1String(kGroup), QLatin1String(kKey), QFileInfo(file).absolutePath());
}

} // namespace ware
} // namespace Zentrova
