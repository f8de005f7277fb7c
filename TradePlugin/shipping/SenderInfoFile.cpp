/*
 * Reads and writes the one sender kept in an INI file. ReadSenderInfo fills a SENDER_INFO from the
 * group, and IsSenderSet tells whether its required fields are filled. WriteSenderInfo parses the
 * present file into a map, lays the values from SenderValues over it and writes the result in the
 * order of SenderKeyOrder. Keys and values are matched by position, so those two lists must change
 * together.
 */
#include "TradePlugin/shipping/SenderInfoFile.h"

#include "common/utils/IniSetting.h"
#include "common/utils/IniTextFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Zentrova {
namespace trade {

namespace {

const QString kSenderGroup = QStringLiteral("SenderInfo");
// The file is a few hundred bytes; what lies beyond this is not ours.
const qint64 kSenderFileMaxBytes = 1 << 20;

// The file's keys in the order a save writes them.
QStringList SenderKeyOrder()
{
    static const QStringList keys{
        QStringLiteral("Name"),     QStringLiteral("CompanyName"), QStringLiteral("CodeZip"),
        QStringLiteral("Address"),  QStringLiteral("TelPhone"),    QStringLiteral("Province"),
        QStringLiteral("ProvinceId"), QStringLiteral("City"),      QStringLiteral("CityId"),
        QStringLiteral("CityArea"), QStringLiteral("CityAreaId"),  QStringLiteral("Town"),
        QStringLiteral("TownId"),   QStringLiteral("CustomerCode")};
    return keys;
}

QString SenderKey(const QString &key)
{
    return kSenderGroup + QLatin1Char('/') + key;
}

// ids must hold the province, city, area and town ids at 0 to 3, in that order.
QSettings::SettingsMap SenderValues(const SENDER_INFO &sender, const SenderRegionIds &ids)
{
    // Entry i belongs to key i of SenderKeyOrder: ids[0], for example, is entry 6, as "ProvinceId"
    // is there. A field added to or moved in one list alone would store values under the wrong
    // keys.
    const QVariantList values{sender.Name,     sender.CompanyName, sender.CodeZip,  sender.Address,
                              sender.TelPhone, sender.Province,    ids[0],          sender.City,
                              ids[1],          sender.CityArea,    ids[2],          sender.Town,
                              ids[3],          sender.CustomerCode};
    QSettings::SettingsMap map;
    const QStringList keys = SenderKeyOrder();
    for (int i = 0; i < keys.size(); ++i)
        map.insert(SenderKey(keys.at(i)), values.at(i).toString());
    return map;
}

// A file that cannot be opened gives an empty map, so a first save simply starts from nothing.
QSettings::SettingsMap ReadIniMap(const QString &path)
{
    QSettings::SettingsMap map;
    QFile file(path);
    // Reads at most 1048576 bytes, however large the file is.
    if (file.open(QIODevice::ReadOnly))
        utils::IniTextFormat::Parse(file.read(kSenderFileMaxBytes), map, path);
    return map;
}

} // namespace

SENDER_INFO ReadSenderInfo(const QString &path)
{
    SENDER_INFO sender;
    // The size of a missing file is 0 as well, so a missing and an empty file both give a blank
    // sender.
    if (path.isEmpty() || QFileInfo(path).size() <= 0)
        return sender;
    utils::IniSetting ini(path);
    ini.BeginGroup(kSenderGroup);
    // The keys are passed without the group name, so this is meant for use between BeginGroup and
    // EndGroup.
    const auto text = [&ini](const char *key) { return ini.CurrentValue(QLatin1String(key)).toString(); };
    sender.Name = text("Name");
    sender.CompanyName = text("CompanyName");
    sender.TelPhone = text("TelPhone");
    sender.CodeZip = text("CodeZip");
    sender.Province = text("Province");
    sender.City = text("City");
    sender.CityArea = text("CityArea");
    sender.Town = text("Town");
    sender.Address = text("Address");
    sender.CustomerCode = text("CustomerCode");
    ini.EndGroup();
    return sender;
}

// Name, phone, street address and zip code are required, and spaces alone do not count. The
// region, the company name and the customer code may be empty.
bool IsSenderSet(const SENDER_INFO &sender)
{
    for (const QString &field : {sender.Name, sender.TelPhone, sender.Address, sender.CodeZip}) {
        if (field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Written whole through a save file, since QSettings would sort the keys.
bool WriteSenderInfo(const QString &path, const SENDER_INFO &sender, const SenderRegionIds &ids)
{
    if (path.isEmpty())
        return false;
    // Starting from the file's present content keeps entries in the map that are not among the
    // sender's own keys; those keys are then overwritten below.
    QSettings::SettingsMap map = ReadIniMap(path);
    const QSettings::SettingsMap values = SenderValues(sender, ids);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        map.insert(it.key(), it.value());
    QStringList order;
    for (const QString &key : SenderKeyOrder())
        order.append(SenderKey(key));
    // QSaveFile writes to a temporary file and replaces the target on commit, so the old file
    // stays in place until the new text is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = utils::IniTextFormat::Write(map, order);
    // After a short write commit is not called, the temporary file is discarded and the old file
    // remains.
    return file.write(text) == text.size() && file.commit();
}

} // namespace trade
} // namespace Zentrova
