#include "markpane/PictureCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace markpane {

namespace {

// The suffix is kept only when it is a plain one, so the name stays one the
// pictures folder accepts.
QString ContentName(const QByteArray &data, const QString &suffix)
{
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    for (const QChar c : suffix) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return digest;
    }
    return suffix.isEmpty() ? digest : digest + QLatin1Char('.') + suffix.toLower();
}

// Written under a temporary name first, so a half-written copy never carries
// the name of a whole one.
bool WriteCopy(const QString &target, const QByteArray &data)
{
    const QString partial = target + QStringLiteral(".part");
    QFile file(partial);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
    file.close();
    if (written && QFile::rename(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}

} // namespace

bool IsInFolder(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString dir = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !dir.isEmpty() && QFileInfo(file).absolutePath() == dir;
}

QString PictureInFolder(const QString &path, const QString &folder)
{
    if (IsInFolder(path, folder))
        return path;
    QFile source(path);
    if (folder.isEmpty() || !source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = source.readAll();
    const QString target = QDir(folder).filePath(ContentName(data, QFileInfo(path).suffix()));
    return QFile::exists(target) || WriteCopy(target, data) ? target : QString();
}

} // namespace markpane
} // namespace Zentrova
