/*
 * Reads the version a Qt plug-in states in its metadata and normalises it to four dotted numbers.
 * Read fetches the text and FourNumbers checks it; a missing key turns into an empty string along
 * the way, which fails the pattern and so needs no check of its own.
 */
#include "platform/fileversion/FileVersion.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QRegularExpression>

namespace Zentrova {
namespace platform {

namespace {

const uint kLargestPart = 0xFFFF;

} // namespace

QString FileVersion::Read(const QString &filePath)
{
    if (!QFileInfo(filePath).isFile())
        return QString();
    // metaData() reads the plug-in's metadata section; the library stays unloaded.
    const QPluginLoader loader(filePath);
    const QJsonValue version = loader.metaData().value(QStringLiteral("MetaData")).toObject().value(
        QStringLiteral("version"));
    return FourNumbers(version.toString());
}

QString FileVersion::FourNumbers(const QString &stated)
{
    static const QRegularExpression fourParts(QStringLiteral("^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch match = fourParts.match(stated);
    if (!match.hasMatch())
        return QString();
    uint parts[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        parts[i] = match.captured(i + 1).toUInt(&ok);
        if (!ok || parts[i] > kLargestPart)
            return QString();
    }
    return QString::asprintf("%d.%d.%d.%d", int(parts[0]), int(parts[1]), int(parts[2]), int(parts[3]));
}

} // namespace platform
} // namespace Zentrova
