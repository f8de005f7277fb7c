#include "WarePlugin/csvimport/CopyFileToDir.h"

#include "common/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace ware {

bool CopyFileToDir(const QString &source, const QString &fileName, const QString &folder)
{
    // The name comes from a file written by someone else: joined as it is, a
    // "../" would reach outside the folder.
    if (!utils::IsSinglePathComponent(fileName) || !QFileInfo(source).isFile())
        return false;
    QDir dir(folder);
    if (folder.isEmpty() || (!dir.exists() && !QDir().mkdir(folder)))
        return false;
    const QString destination = dir.filePath(fileName);
    return QFileInfo::exists(destination) || QFile::copy(source, destination);
}

} // namespace ware
} // namespace Zentrova
