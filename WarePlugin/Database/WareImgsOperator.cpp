/*
 * Brings the pictures of goods into the current user's folder and keeps the records in step with
 * the files. A picture with an address is downloaded under the last segment of that address; a
 * local one is copied under a digest made with the clientId, so that each item owns its file. For
 * a copied item, PrepareCopiedWareImages first notes the source path and the new name, and
 * CopyImageToUserFolder later makes the copy from them. Without a pictures folder nothing is
 * stored.
 */
#include "WarePlugin/Database/WareImgsOperator.h"

#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/network/http/ReplyLimits.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Zentrova {
namespace ware {

namespace {

const int kImageTimeOutMs = 30000;
// Picture states: marked deleted, and stored in the folder but not uploaded.
const qint16 kImageDeleted = 1;
const qint16 kImageStored = 2;
// The marketplace takes no larger picture.

QString ImgsTr(const char *text)
{
    return QCoreApplication::translate("WareImgsOperator", text);
}

// The last path segment of an address; empty when that is no plain file name.
QString AddressFileName(const QString &url)
{
    const QString name = QUrl(url).fileName();
    return IsLocalImageName(name) ? name : QString();
}

// The name of a picture stored again for another item.
QString CopiedImageName(const QString &name, const QString &clientId)
{
    // "ab.png" for client "c1" becomes the MD5 of "ab.pngc1" followed by ".png". The same name and
    // client give the same result each time, which lets an existing copy be found again.
    return ImageNameDigest(name + clientId) + QLatin1Char('.') + name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

QString ImagesFolder()
{
    return GetUserImagesPath(CurrentUid());
}

void SaveRemoteLogo(entity::WareDataEntity *item, const QString &folder)
{
    const QString address = item->GetLogo();
    // The item changes only after a successful download; on failure the logo keeps its address.
    if (DownloadWareImage(address, folder, kImageTimeOutMs))
        item->SetLogo(AddressFileName(address));
    else
        ZLOG_ERROR("ware", ImgsTr("无法下载该图片:%1").arg(address));
}

void SaveLocalLogo(entity::WareDataEntity *item, const QString &folder)
{
    // Any directory part is dropped, so "D:/pics/a.jpg" is looked for as "a.jpg" in the pictures
    // folder and nowhere else.
    const QString name = QFileInfo(item->GetLogo()).fileName();
    QString target;
    if (!folder.isEmpty() && IsLocalImageName(name)) {
        const QString source = folder + name;
        target = MakeLogoFilePath(source, item->GetClientId());
        if (!target.isEmpty() && !QFile::exists(target) && !QFile::copy(source, target))
            target.clear();
    }
    // If any step failed, target is empty and so the logo becomes empty, unlike a remote logo,
    // which keeps its address on failure.
    item->SetLogo(QFileInfo(target).fileName());
}

// Changes the record only once the file is in place, so a failed download leaves it as it was;
// false makes SaveWareImageMap drop the record.
bool SaveRemoteImage(const entity::WareImgEntityPtr &image, const QString &folder)
{
    const QString address = image->GetImgUrl();
    if (!DownloadWareImage(address, folder, kImageTimeOutMs)) {
        ZLOG_ERROR("ware", ImgsTr("无法下载该图片:%1").arg(address));
        return false;
    }
    image->SetName(AddressFileName(address));
    image->SetImgUrl(image->GetName());
    image->SetIsOnlineMainPic(-1);
    image->SetState(kImageStored);
    return true;
}

// Two records of one picture share the copy: the second finds it in place.
bool SaveLocalImage(const entity::WareImgEntityPtr &image, const QString &folder)
{
    const QString name = image->GetName();
    if (folder.isEmpty() || !IsLocalImageName(name) || !QFile::exists(folder + name)) {
        ZLOG_DEBUG("contol", ImgsTr("原图片文件不存在！"));
        return false;
    }
    const QString newName = CopiedImageName(name, image->GetClientId());
    if (!QFile::exists(folder + newName) && !QFile::copy(folder + name, folder + newName)) {
        ZLOG_DEBUG("contol", ImgsTr("保存图片失败！"));
        return false;
    }
    image->SetName(newName);
    image->SetImgUrl(newName);
    // The copy is a new picture that has not been uploaded, so the id of its source must not stay
    // with it.
    image->SetImgId(0);
    image->SetIsOnlineMainPic(-1);
    image->SetState(kImageStored);
    return true;
}

// False means that the record is to be dropped: it is null, marked deleted or could not be stored.
// The choice between download and copy follows the picture's address field, not its name.
bool SaveOneImage(const entity::WareImgEntityPtr &image, const QString &folder)
{
    if (!image || image->GetState() == kImageDeleted)
        return false;
    if (IsRemoteImageName(image->GetImgUrl()))
        return SaveRemoteImage(image, folder);
    return SaveLocalImage(image, folder);
}

} // namespace

bool DownloadWareImage(const QString &url, const QString &dir, int timeOutMs)
{
    if (url.isEmpty() || dir.isEmpty())
        return false;
    QString address = url;
    // Asks for the "/n0/" variant of the picture. Only a folder segment changes, so the file name
    // is the same as that of the original address, from which callers derive it afterwards.
    address.replace(QLatin1String("/n2/"), QLatin1String("/n0/"));
    const QString name = AddressFileName(address);
    if (name.isEmpty())
        return false;
    const QString target = dir + name;
    // A file of that name counts as the finished download, so repeated saves cause no network
    // traffic.
    if (QFile::exists(target))
        return true;
    network::http::SyncHttpRequest request;
    request.SetBodyLimit(network::http::ReplyLimits::kPicture);
    return request.SyncDownloadFile(address, target, timeOutMs, true);
}

// Without the pictures folder there is no place for the picture: a bare name
// would land wherever the program happens to run.
QString MakeLogoFilePath(const QString &source, const QString &clientId)
{
    const QString folder = ImagesFolder();
    if (folder.isEmpty())
        return QString();
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        ZLOG_ERROR("ware", ImgsTr("商品文件打开失败！"));
        return QString();
    }
    // Content and client both enter the digest: bytes FF D8 for client "42" are hashed as
    // "ffd842". A changed picture thus gets a new name even if its file name stayed the same, and
    // two goods with one logo get separate files.
    const QString digest = ImageNameDigest(QString::fromLatin1(file.readAll().toHex()) + clientId);
    const QString name = QFileInfo(source).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension is kept with its dot; a source name without a dot gives the bare digest.
    return folder + digest + (dot < 0 ? QString() : name.mid(dot));
}

// Addresses in either scheme are downloads; anything else names a file of
// the pictures folder.
void SaveWareLogoImage(entity::WareDataEntity *item)
{
    if (!item || item->GetLogo().isEmpty())
        return;
    if (IsRemoteImageName(item->GetLogo()))
        SaveRemoteLogo(item, ImagesFolder());
    else
        SaveLocalLogo(item, ImagesFolder());
}

void SaveWareImages(entity::WareDataEntity *item)
{
    if (item && !item->ImageMap().isEmpty())
        SaveWareImageMap(item->ImageMap());
}

// The index advances only past a stored picture. With the second of three failing, it is removed,
// the third moves to index 1 and is handled next. A key whose pictures all failed stays in the map
// with an empty list.
void SaveWareImageMap(WareImageMap &images)
{
    const QString folder = ImagesFolder();
    for (auto it = images.begin(); it != images.end(); ++it) {
        QList<entity::WareImgEntityPtr> &list = it.value();
        for (int i = 0; i < list.size();) {
            if (SaveOneImage(list.at(i), folder))
                ++i;
            else
                list.removeAt(i);
        }
    }
}

// Touches records only and copies no file. Afterwards the address field holds the full path of the
// source and the name holds that of the future copy, which is what CopyImageToUserFolder expects.
void PrepareCopiedWareImages(entity::WareDataEntity *item, qint16 state)
{
    if (!item)
        return;
    const QString folder = ImagesFolder();
    for (QList<entity::WareImgEntityPtr> &list : item->ImageMap()) {
        for (int i = 0; i < list.size();) {
            const entity::WareImgEntityPtr &image = list.at(i);
            if (!image || image->GetState() == kImageDeleted) {
                list.removeAt(i);
                continue;
            }
            // Must come before SetName, since the source path is built from the old name.
            image->SetImgUrl(folder + image->GetName());
            image->SetState(state);
            image->SetName(CopiedImageName(image->GetName(), item->GetClientId()));
            ++i;
        }
    }
}

// Expects a non-null image whose address field is a path on disk and whose name is the target. On
// failure the record is unchanged, so the source path is still available.
bool CopyImageToUserFolder(const entity::WareImgEntityPtr &image)
{
    const QString source = image->GetImgUrl();
    const QFileInfo info(source);
    const QString folder = ImagesFolder();
    // An empty file is refused as well as one above the limit: 1048576 bytes pass, 1048577 do not.
    if (source.isEmpty() || !info.isFile() || info.size() <= 0 || info.size() > kMaxWareImageBytes || folder.isEmpty()
        || !IsLocalImageName(image->GetName())) {
        ZLOG_ERROR("ware", ImgsTr("路径%1下的图片可能已被删除或图片大小不符合").arg(source));
        return false;
    }
    const QString target = folder + image->GetName();
    // An existing target is kept and not overwritten, because QFile::copy fails when the target
    // exists.
    if (!QFile::exists(target) && !QFile::copy(source, target)) {
        ZLOG_ERROR("ware", ImgsTr("%1图片拷贝失败").arg(source));
        return false;
    }
    image->SetImgUrl(image->GetName());
    image->SetState(kImageStored);
    return true;
}

void DeleteWareImageFiles(entity::WareDataEntity *item)
{
    if (item && !item->ImageMap().isEmpty())
        DeleteImageMapFiles(item->ImageMap());
}

// Only plain names of the pictures folder are ever removed.
void DeleteImageMapFiles(WareImageMap &images)
{
    const QString uid = CurrentUid();
    for (const QList<entity::WareImgEntityPtr> &list : qAsConst(images)) {
        for (const entity::WareImgEntityPtr &image : list) {
            // An address contains a colon and therefore yields an empty path, so records of remote
            // pictures are passed over.
            const QString path = image ? LocalImageFilePath(uid, image->GetName()) : QString();
            if (!path.isEmpty() && QFile::exists(path))
                QFile::remove(path);
        }
    }
    // The map is emptied even if a file could not be removed; callers that still need the records
    // must copy them first.
    images.clear();
}

} // namespace ware
} // namespace Zentrova
