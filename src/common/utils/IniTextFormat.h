#pragma once

#include <QByteArray>
#include <QSettings>
#include <QStringList>

class QIODevice;

namespace Zentrova {
namespace utils {

// The ini file syntax of QSettings (sections, escaped keys, quoted and
// escaped values, comma lists, UTF-8 text) as a QSettings format of our own
// that never decodes a value into an object. Qt's own ini reader turns
// "@Variant(...)" and "@DateTime(...)" values into objects through QDataStream,
// which a crafted file makes allocate gigabytes or build broken GUI objects;
// here such a value is refused: logged and left out, so a reader gets its
// default. Other values come back as text ("@ByteArray(...)" as bytes,
// "@Invalid()" as no value, lists as QStringList), as Qt reads them.
class IniTextFormat
{
public:
    // Registered once per process.
    static QSettings::Format Format();

    // Parses ini bytes into map; refused values are left out and logged with
    // source (the file name) as their place.
    static void Parse(const QByteArray &data, QSettings::SettingsMap &map, const QString &source = QString());
    // The ini text of map, which Qt's ini reader reads back as written. The
    // keys of leadingKeys that map holds come first in their sections, in
    // that order (files whose readers expect an order); the rest sorted.
    static QByteArray Write(const QSettings::SettingsMap &map, const QStringList &leadingKeys = QStringList());

private:
    static bool Read(QIODevice &device, QSettings::SettingsMap &map);
    static bool WriteTo(QIODevice &device, const QSettings::SettingsMap &map);
};

} // namespace utils
} // namespace Zentrova
