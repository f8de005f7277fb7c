#pragma once

#include "TradePlugin/core/PrintSettingsGroup.h"

namespace Zentrova {
namespace trade {

// What the waybill print dialogs, one-step processing and its settings page
// remember in the user's trade.ini, group "express": beside the printer and
// the offsets, the template last printed with, whether orders were merged
// and the first waybill number. Texts are read untrimmed: the platform's
// entries begin and end with a blank.
class ExpressPrintSettings : public PrintSettingsGroup
{
public:
    // The group's name, also the section the settings page reports as changed.
    static const QString Group;

    explicit ExpressPrintSettings(const QString &tradeIni);

    QString TemplateName();
    void SetTemplateName(const QString &name);
    bool Merge();
    void SetMerge(bool merge);
    QString FirstWaybill();
    void SetFirstWaybill(const QString &number);
};

} // namespace trade
} // namespace Zentrova
