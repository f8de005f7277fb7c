/*
 * Locates the plug-in libraries built for tests and packs one into a zip archive in memory, so
 * that a test can offer it as a download or write it out itself.
 */
#include "support/TestPlugins.h"

#include "support/ZipBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace test {

namespace {

QString BuiltPlugin(const QString &name)
{
    // arg replaces both places of %1: SamplePlugin gives "SamplePlugin/SamplePlugin.so".
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../testplugins/%1/%1.so").arg(name);
}

} // namespace

QString TestPlugins::SampleFileName()
{
    return QStringLiteral("SamplePlugin.so");
}

QString TestPlugins::SampleLibrary()
{
    return BuiltPlugin(QStringLiteral("SamplePlugin"));
}

QString TestPlugins::OtherIidFileName()
{
    return QStringLiteral("OtherIidPlugin.so");
}

QString TestPlugins::OtherIidLibrary()
{
    return BuiltPlugin(QStringLiteral("OtherIidPlugin"));
}

QByteArray TestPlugins::Zipped(const QString &libraryPath)
{
    QFile library(libraryPath);
    if (!library.open(QIODevice::ReadOnly))
        return QByteArray();
    // Only the bare file name enters the archive, without the build folders.
    const QByteArray name = QFileInfo(libraryPath).fileName().toUtf8();
    return BuildZip({ZipMember::Deflated(name, library.readAll())});
}

} // namespace test
} // namespace Zentrova
