/*
 * Turns dashboard choices into entries of the user configuration, read and written through one
 * shared store with no copy kept here, so a read asks the store every time.
 */
#include "shell/mainframe/ShopDataSettings.h"

#include "settings/CUserConfig.h"

namespace Zentrova {
namespace mainframe {

namespace {

const QString kShopField = QStringLiteral("ShopSec");

zentrova::settings::CUserConfig &ShopChoicesStore()
{
    return zentrova::settings::CUserConfig::Instance();
}

// The suffix keeps a group's focus apart from its visibility: group "金额" uses "金额_Focus" and
// "金额_Show".
QString FocusSection(const QString &group)
{
    return group + QLatin1String("_Focus");
}

QString ShowSection(const QString &group)
{
    return group + QLatin1String("_Show");
}

QString FlagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString ShopDataSettings::GetFocusKey(const QString &group)
{
    // Empty when no focus is stored, which ShopFigures::PlaceTodayFigure takes as leave to choose
    // one.
    return ShopChoicesStore().GetStrItem(FocusSection(group), kShopField, QString());
}

bool ShopDataSettings::SetFocusKey(const QString &group, const QString &key)
{
    return ShopChoicesStore().SetItem(FocusSection(group), kShopField, key);
}

bool ShopDataSettings::IsFigureShown(const QString &key)
{
    // The default of 1 lists a figure without a stored choice; a number other than 1 hides it.
    return ShopChoicesStore().GetNumItem(key, kShopField, 1) == 1;
}

bool ShopDataSettings::SetFigureShown(const QString &key, bool shown)
{
    return ShopChoicesStore().SetItem(key, kShopField, FlagText(shown));
}

bool ShopDataSettings::IsGroupShown(const QString &group)
{
    return ShopChoicesStore().GetNumItem(ShowSection(group), kShopField, 1) == 1;
}

bool ShopDataSettings::SetGroupShown(const QString &group, bool shown)
{
    return ShopChoicesStore().SetItem(ShowSection(group), kShopField, FlagText(shown));
}

} // namespace mainframe
} // namespace Zentrova
