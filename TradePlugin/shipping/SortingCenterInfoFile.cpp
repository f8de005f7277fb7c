/*
 * Loads and saves the user's sorting centres as an indexed array in an ini file, and checks a list
 * before it is saved. Reading and writing share the same group and key builder, so both use the
 * same layout. The size key decides how many entries a later read sees. Writing does not run the
 * check itself, so a caller that wants it asks SortingCenterFault first.
 */
#include "TradePlugin/shipping/SortingCenterInfoFile.h"

#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QFileInfo>
#include <QObject>
#include <QSet>

namespace Zentrova {
namespace trade {

namespace {

const QString kCentersArray = QStringLiteral("SortingCenterInfo");

// The list counts from 0 but the file from 1, so index 0 with "City" gives "1/City".
QString EntryKey(int index, const char *key)
{
    return QString::number(index + 1) + QLatin1Char('/') + QLatin1String(key);
}

int BoundedCenterCount(const utils::IniSetting &ini, const QString &path)
{
    // A missing or non-numeric size converts to 0 and a negative one is raised to 0, so either
    // reads as an empty list.
    const int size = qMax(0, ini.CurrentValue(QStringLiteral("size")).toInt());
    if (size <= kMaxSortingCenters)
        return size;
    ZLOG_WARN("trade", QStringLiteral("%1 announces %2 sorting centres; the first %3 are read")
                           .arg(path)
                           .arg(size)
                           .arg(kMaxSortingCenters));
    return kMaxSortingCenters;
}

} // namespace

QList<SORTING_CENTER_INFO> ReadSortingCenterInfo(const QString &path)
{
    QList<SORTING_CENTER_INFO> centers;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return centers;
    utils::IniSetting ini(path);
    ini.BeginGroup(kCentersArray);
    const int count = BoundedCenterCount(ini, path);
    // The keys are relative to the open group, so these reads must come before EndGroup.
    const auto text = [&ini](int i, const char *key) { return ini.CurrentValue(EntryKey(i, key)).toString(); };
    for (int i = 0; i < count; ++i)
        centers.append(SORTING_CENTER_INFO(text(i, "City"), text(i, "Address"), text(i, "ContactPerson"),
                                           text(i, "Telphone")));
    ini.EndGroup();
    return centers;
}

bool WriteSortingCenterInfo(const QString &path, const QList<SORTING_CENTER_INFO> &centers)
{
    if (path.isEmpty())
        return false;
    utils::IniSetting ini(path);
    ini.BeginGroup(kCentersArray);
    for (int i = 0; i < centers.size(); ++i) {
        ini.SetCurrentValue(EntryKey(i, "City"), centers.at(i).City);
        ini.SetCurrentValue(EntryKey(i, "Address"), centers.at(i).Address);
        ini.SetCurrentValue(EntryKey(i, "ContactPerson"), centers.at(i).ContactPerson);
        ini.SetCurrentValue(EntryKey(i, "Telphone"), centers.at(i).Telphone);
    }
    ini.SetCurrentValue(QStringLiteral("size"), centers.size());
    ini.EndGroup();
    return ini.Sync();
}

QString SortingCenterFault(const QList<SORTING_CENTER_INFO> &centers)
{
    QSet<QString> names;
    for (const SORTING_CENTER_INFO &center : centers) {
        if (center.City.trimmed().isEmpty() || center.Address.trimmed().isEmpty())
            return QObject::tr("配送中心和分拣地址不能为空！");
        names.insert(center.City.trimmed());
    }
    // The set keeps one copy of a trimmed name: "A", "A " and "B" are three entries but two names,
    // so the list is refused.
    if (names.size() < centers.size())
        return QObject::tr("分拣中心地址有重复的，请确保每个配送中心只有一个地址！");
    return QString();
}

} // namespace trade
} // namespace Zentrova
