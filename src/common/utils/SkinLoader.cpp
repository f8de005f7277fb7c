/*
 * Replaces one registered skin resource with another and joins its style files into one text. Load
 * registers the resource file, then ReadStyleSheets reads whatever the resource root holds at that
 * moment. m_currentSkinDir links one Load to the next: it gives the path the next call
 * unregisters.
 */
#include "common/utils/SkinLoader.h"

#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QResource>

namespace Zentrova {
namespace utils {

namespace {

const char kSkinResourceFile[] = "resource.rcc";

} // namespace

QString SkinLoader::SkinDir(const QString &skinName)
{
    return network::config::GetAppDirPath() + QStringLiteral("skins") + QDir::separator() + skinName
           + QDir::separator();
}

SkinLoader::Result SkinLoader::Load(const QString &skinName, QString &styleSheet, QString &failedName)
{
    const QString skinDir = SkinDir(skinName);
    const QString resourceFile = skinDir + QLatin1String(kSkinResourceFile);
    // Set ahead of the checks so that both early returns already name the resource file.
    failedName = resourceFile;
    if (!QFile::exists(resourceFile))
        return NoResourceFile;
    // Runs only once the new file is known to exist, so a wrong skin name does not take away the
    // present skin.
    if (!m_currentSkinDir.isEmpty())
        QResource::unregisterResource(m_currentSkinDir + QLatin1String(kSkinResourceFile));
    m_currentSkinDir = skinDir;
    if (!QResource::registerResource(resourceFile))
        return NotRegistered;
    failedName.clear();
    return ReadStyleSheets(styleSheet, failedName);
}

SkinLoader::Result SkinLoader::ReadStyleSheets(QString &styleSheet, QString &failedName)
{
    const QStringList names =
        QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
    // Collected apart from styleSheet, so the caller's text stays untouched when a later file
    // fails.
    QString text;
    for (const QString &name : names) {
        QFile file(QStringLiteral(":/") + name);
        failedName = name;
        if (!file.exists())
            return StyleMissing;
        if (!file.open(QIODevice::ReadOnly))
            return StyleUnreadable;
        text += QString::fromUtf8(file.readAll());
    }
    failedName.clear();
    styleSheet = text;
    return Loaded;
}

} // namespace utils
} // namespace Zentrova
