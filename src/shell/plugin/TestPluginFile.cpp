/*
 * Reads the test plug-ins' array into plain entries. Read opens the file and selects one element
 * after another; the helpers take their keys relative to the element selected, so they work only
 * between beginReadArray and endArray.
 */
#include "shell/plugin/TestPluginFile.h"

#include "common/utils/IniTextFormat.h"

#include <QFileInfo>
#include <QSettings>

namespace Zentrova {
namespace Plugin {

namespace {

// The file's "size" line is not trusted to be small.
const int kMaxTestPlugins = 256;

QString IniTextOf(const QSettings &settings, const QString &key)
{
    // The type is checked before toString(), which would also turn other types, such as numbers,
    // into text.
    const QVariant value = settings.value(key);
    return value.type() == QVariant::String ? value.toString() : QString();
}

int DevTypeOf(const QSettings &settings)
{
    bool ok = false;
    // " 2 " gives 2; an empty text or "x" gives -1.
    const int devType = IniTextOf(settings, QStringLiteral("DevType")).trimmed().toInt(&ok);
    return ok ? devType : -1;
}

TestPluginEntry EntryOf(const QSettings &settings)
{
    TestPluginEntry entry;
    entry.category = IniTextOf(settings, QStringLiteral("Category"));
    entry.name = IniTextOf(settings, QStringLiteral("Name"));
    entry.iconUrl = IniTextOf(settings, QStringLiteral("IconUrl"));
    entry.spNick = IniTextOf(settings, QStringLiteral("SPNick"));
    entry.devType = DevTypeOf(settings);
    entry.downloadUrl = IniTextOf(settings, QStringLiteral("DownloadUrl"));
    entry.callbackUrl = IniTextOf(settings, QStringLiteral("CallbackUrl"));
    entry.appKey = IniTextOf(settings, QStringLiteral("AppKey"));
    entry.appSecret = IniTextOf(settings, QStringLiteral("AppSecret"));
    entry.authCallbackUrl = IniTextOf(settings, QStringLiteral("AuthCallbackUrl"));
    return entry;
}

} // namespace

QList<TestPluginEntry> TestPluginFile::Read(const QString &path)
{
    QList<TestPluginEntry> entries;
    if (!QFileInfo(path).isFile())
        return entries;
    QSettings settings(path, utils::IniTextFormat::Format());
    // A size of 1000 is cut to 256. A size of 3 with two elements written still gives three
    // entries, the last with empty texts and devType -1.
    const int size = qMin(settings.beginReadArray(QStringLiteral("PluginInfo")), kMaxTestPlugins);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        entries.append(EntryOf(settings));
    }
    settings.endArray();
    return entries;
}

} // namespace Plugin
} // namespace Zentrova
