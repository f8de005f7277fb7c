#include "platform/fileversion/FileVersion.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace Zentrova {
namespace platform {

QString FileVersion::Read(const QString &filePath)
{
    if (!QFileInfo(filePath).isFile())
        return QString();
    // metaData() reads the plug-in's metadata section; the library stays unloaded.
    const QPluginLoader loader(filePath);
    const QJsonValue version = loader.metaData().value(QStringLiteral("MetaData")).toObject().value(
        QStringLiteral("version"));
    return version.isString() ? version.toString() : QString();
}

} // namespace platform
} // namespace Zentrova
