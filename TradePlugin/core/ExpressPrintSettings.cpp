/*
 * Maps getters and setters onto entries of one ini group, through the helpers of
 * PrintSettingsGroup. No value is kept in this class: each getter asks the base again.
 */
#include "TradePlugin/core/ExpressPrintSettings.h"

namespace Zentrova {
namespace trade {

namespace {

const QString kTemplate = QStringLiteral("expressname");
const QString kMerge = QStringLiteral("iscombine");
const QString kFirstWaybill = QStringLiteral("awbno");

} // namespace

const QString ExpressPrintSettings::Group = QStringLiteral("express");

ExpressPrintSettings::ExpressPrintSettings(const QString &tradeIni)
    : PrintSettingsGroup(tradeIni, Group)
{
}

QString ExpressPrintSettings::TemplateName()
{
    return Text(kTemplate);
}

void ExpressPrintSettings::SetTemplateName(const QString &name)
{
    SetValue(kTemplate, name);
}

bool ExpressPrintSettings::Merge()
{
    // The false is what Value hands back for an entry that was not stored.
    return Value(kMerge, false).toBool();
}

// Stored as a bool variant, which Merge turns back with toBool.
void ExpressPrintSettings::SetMerge(bool merge)
{
    SetValue(kMerge, merge);
}

QString ExpressPrintSettings::FirstWaybill()
{
    return Text(kFirstWaybill);
}

void ExpressPrintSettings::SetFirstWaybill(const QString &number)
{
    SetValue(kFirstWaybill, number);
}

} // namespace trade
} // namespace Zentrova
