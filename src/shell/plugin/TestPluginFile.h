#pragma once

#include <QList>
#include <QString>

namespace Zentrova {
namespace Plugin {

// One element of the developers' test file, as written.
struct TestPluginEntry
{
    QString category;
    QString name;
    QString iconUrl;
    QString spNick;
    // -1 when "DevType" is missing or no number.
    int devType = -1;
    QString downloadUrl;
    QString callbackUrl;
    QString appKey;
    QString appSecret;
    QString authCallbackUrl;
};

// The developers' test file <appDir>/plugin/PluginInfo.ini: a UTF-8 ini file
// holding the array "PluginInfo". A missing file is an empty array. Values
// are taken as text only; one that Qt would decode into an object
// ("@Variant(...)") reads as empty. At most 256 elements are read.
class TestPluginFile
{
public:
    static QList<TestPluginEntry> Read(const QString &path);
};

} // namespace Plugin
} // namespace Zentrova
