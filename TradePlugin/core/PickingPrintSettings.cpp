/*
 * Binds the shared print settings to their own group name; reading and writing stay in
 * PrintSettingsGroup.
 */
#include "TradePlugin/core/PickingPrintSettings.h"

namespace Zentrova {
namespace trade {

const QString PickingPrintSettings::Group = QStringLiteral("Picking");

PickingPrintSettings::PickingPrintSettings(const QString &tradeIni)
    : PrintSettingsGroup(tradeIni, Group)
{
}

} // namespace trade
} // namespace Zentrova
