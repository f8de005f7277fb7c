/*
 * Resolves a picture cell to the text stored as a goods record's logo. An address passes through
 * unchanged; a file name is located beside the workbook, read under a size limit, copied under a
 * digest name and then checked as a picture.
 */
#include "WarePlugin/excelimport/ExcelImage.h"

#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "platform/picturegate/PictureGate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace ware {

namespace {

const int kLogoSide = 800;

QString PictureBesideWorkbook(const QString &workbookPath, const QString &name)
{
    // For "/data/goods.xls" and "a.jpg" this gives "/data/goods/a.jpg".
    const QFileInfo workbook(workbookPath);
    return QDir(workbook.absolutePath()).filePath(workbook.completeBaseName() + QLatin1Char('/') + name);
}

bool ReadPicture(const QString &path, QByteArray &content)
{
    QFile file(path);
    // The size is tested before reading, so an oversized file never gets loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWareImageBytes)
        return false;
    content = file.readAll();
    return true;
}

QString DigestName(const QByteArray &content, const QString &clientId)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    // The digest takes the hexadecimal text of the content, not its raw bytes; feeding the bytes
    // would give the same picture another name.
    md5.addData(content.toHex());
    md5.addData(clientId.toUtf8());
    return QString::fromLatin1(md5.result().toHex());
}

// Decoded once, by the gate, which bounds what a small file may declare.
bool IsLogoPicture(const QString &path)
{
    const picture::CheckedPicture checked = picture::PictureGate::LoadFile(path);
    return checked.Passed() && checked.image.size() == QSize(kLogoSide, kLogoSide);
}

} // namespace

QString ImportLogoFromCell(const QString &workbookPath, const QString &text, const QString &clientId)
{
    if (text.isEmpty() || text.contains(QLatin1String("http://")))
        return text;
    QByteArray content;
    const QString source =
        RealPathInside(PictureBesideWorkbook(workbookPath, text), QFileInfo(workbookPath).absolutePath());
    const QString imagesDir = GetUserImagesPath(CurrentUid());
    if (!IsLocalImageName(text) || imagesDir.isEmpty() || source.isEmpty() || !ReadPicture(source, content))
        return QString();
    const QString name = CopyFileToDirUnderFreeName(source, DigestName(content, clientId), imagesDir);
    if (name.isEmpty())
        return QString();
    // The check decodes the copy rather than the source, so what is kept is what was checked; a
    // rejected copy is deleted again.
    if (IsLogoPicture(imagesDir + name))
        return name;
    QFile::remove(imagesDir + name);
    return QString();
}

} // namespace ware
} // namespace Zentrova
