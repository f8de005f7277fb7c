/*
 * Decides from a picture's name whether it is an address or a file of the user's folder, and
 * builds paths and digests from it. Removal goes through LocalImageFilePath, so a name that fails
 * the check yields an empty path and never reaches the disk.
 */
#include "WarePlugin/Database/WareImageFiles.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTextCodec>

namespace Zentrova {
namespace ware {

bool IsRemoteImageName(const QString &name)
{
    return name.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsLocalImageName(const QString &name)
{
    // The colon test also refuses names such as "C:a.jpg", which contain no separator and yet
    // point to another drive.
    return utils::IsSinglePathComponent(name) && !name.contains(QLatin1Char(':'));
}

QString ImageNameDigest(const QString &text)
{
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString LocalImageFilePath(const QString &uid, const QString &name)
{
    if (!IsLocalImageName(name))
        return QString();
    const QString dir = GetUserImagesPath(uid);
    // Joined without a separator, so this relies on GetUserImagesPath returning a folder that ends
    // with one.
    return dir.isEmpty() ? QString() : dir + name;
}

// Addresses are not files; any other name that is not one plain file name
// of the user's pictures folder is never looked for elsewhere.
void RemoveLocalImageFiles(const QStringList &names)
{
    const QString uid = CurrentUid();
    for (const QString &name : names) {
        if (name.isEmpty() || IsRemoteImageName(name))
            continue;
        const QString path = LocalImageFilePath(uid, name);
        // A refused name and a missing file are treated alike: one log line, and the loop goes on
        // to the next name.
        if (path.isEmpty() || !QFile::exists(path))
            ZLOG_INFO("ware", QCoreApplication::translate("WareImgDml", "未找到图片文件，无法删除！"));
        else if (!QFile::remove(path))
            ZLOG_INFO("ware", QCoreApplication::translate("WareImgDml", "删除文件失败！"));
    }
}

} // namespace ware
} // namespace Zentrova
