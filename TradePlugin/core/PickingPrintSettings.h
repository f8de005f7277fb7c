#pragma once

#include "TradePlugin/core/PrintSettingsGroup.h"

namespace Zentrova {
namespace trade {

// What the picking-list print dialog remembers in the user's trade.ini, group
// "Picking": beside the printer, the paper entry's text as it stands.
class PickingPrintSettings : public PrintSettingsGroup
{
public:
    static const QString Group;

    explicit PickingPrintSettings(const QString &tradeIni);

    using PrintSettingsGroup::PaperName;
    using PrintSettingsGroup::SetPaperName;
};

} // namespace trade
} // namespace Zentrova
