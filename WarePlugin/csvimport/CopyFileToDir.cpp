#include "WarePlugin/csvimport/CopyFileToDir.h"

#include "WarePlugin/Database/WareImageFiles.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace ware {

namespace {

// Other names tried for a picture before the import gives up on it.
const int kMaxOtherNames = 1000;

// The folder to copy into, made when missing; empty when the copy is refused.
QString TargetFolder(const QString &source, const QString &fileName, const QString &folder)
{
    // The name comes from a file written by someone else: joined as it is, a
    // "../" would reach outside the folder.
    const QFileInfo sourceInfo(source);
    if (!utils::IsSinglePathComponent(fileName) || sourceInfo.isSymLink() || !sourceInfo.isFile())
        return QString();
    QDir dir(folder);
    if (folder.isEmpty() || (!dir.exists() && !QDir().mkdir(folder)))
        return QString();
    return dir.path();
}

bool SameContent(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    const qint64 kChunk = 64 * 1024;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}

// The pictures folder is the user's alone; a copy does not keep the
// source's wider mode.
bool CopyPrivately(const QString &source, const QString &destination)
{
    if (!QFile::copy(source, destination))
        return false;
    if (QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    QFile::remove(destination);
    return false;
}

QString OtherName(const QString &fileName, int n)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    return QStringLiteral("%1_%2%3").arg(base).arg(n).arg(extension);
}

} // namespace

bool CopyFileToDir(const QString &source, const QString &fileName, const QString &folder)
{
    const QString target = TargetFolder(source, fileName, folder);
    if (target.isEmpty())
        return false;
    const QString destination = QDir(target).filePath(fileName);
    return QFileInfo::exists(destination) || QFile::copy(source, destination);
}

// The editor's rules for a picture, looked at before a byte is copied or
// decoded: a file of any size could fill the disk, and one the gate refuses
// would be decoded by every view that shows it.
QString ImportedPictureRefusal(const QString &source)
{
    using picture::PictureGate;
    if (QFileInfo(source).size() > kMaxWareImageBytes) {
        ZLOG_INFO("ware",
                  QStringLiteral("picture larger than %1 bytes not imported: %2").arg(kMaxWareImageBytes).arg(source));
        return QCoreApplication::translate("CopyFileToDir", "图片大于1M，未导入");
    }
    const PictureGate::Verdict verdict = PictureGate::JudgeFile(source);
    if (verdict == PictureGate::Fits)
        return QString();
    ZLOG_INFO("ware", PictureGate::RefusalText(source, verdict));
    return PictureGate::ReasonText(verdict);
}

QString RealPathInside(const QString &path, const QString &folder)
{
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return QString();
    return real;
}

QString KeepFetchedPicture(const QString &path)
{
    const QString refusal = ImportedPictureRefusal(path);
    if (!refusal.isEmpty())
        QFile::remove(path);
    return refusal;
}

QString CopyFileToDirUnderFreeName(const QString &source, const QString &fileName, const QString &folder,
                                   QString *refusal)
{
    const QString target = TargetFolder(source, fileName, folder);
    if (target.isEmpty())
        return QString();
    const QString why = ImportedPictureRefusal(source);
    if (refusal)
        *refusal = why;
    if (!why.isEmpty())
        return QString();
    const QDir dir(target);
    for (int n = 0; n <= kMaxOtherNames; ++n) {
        const QString name = n == 0 ? fileName : OtherName(fileName, n);
        const QString destination = dir.filePath(name);
        if (!QFileInfo::exists(destination) && !QFileInfo(destination).isSymLink())
            return CopyPrivately(source, destination) ? name : QString();
        if (SameContent(source, destination))
            return name;
    }
    return QString();
}

} // namespace ware
} // namespace Zentrova
