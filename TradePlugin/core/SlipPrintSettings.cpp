/*
 * Maps the slip settings to keys of the "invoice" group through the Value, Text and SetValue of
 * PrintSettingsGroup, adding no state of its own.
 */
#include "TradePlugin/core/SlipPrintSettings.h"

namespace Zentrova {
namespace trade {

namespace {

// These are the names stored in users' files: a renamed key would no longer find the value saved
// before.
const QString kSlipPaperType = QStringLiteral("paper_type");
const QString kSlipLogisticsId = QStringLiteral("logisticsid");
const QString kSlipLogisticsName = QStringLiteral("logisticsname");
const QString kPrintSlips = QStringLiteral("ischecked");
const QString kPrintSlipRemark = QStringLiteral("isremark");

} // namespace

const QString SlipPrintSettings::Group = QStringLiteral("invoice");

SlipPrintSettings::SlipPrintSettings(const QString &tradeIni)
    : PrintSettingsGroup(tradeIni, Group)
{
}

int SlipPrintSettings::PaperType()
{
    // toInt gives 0 for text that is no number, so an empty code reads the same as a missing one.
    return Value(kSlipPaperType, 0).toInt();
}

void SlipPrintSettings::SetPaperType(const QString &code)
{
    SetValue(kSlipPaperType, code);
}

int SlipPrintSettings::LogisticsId()
{
    return Value(kSlipLogisticsId, 0).toInt();
}

QString SlipPrintSettings::LogisticsIdText()
{
    // Where LogisticsId turns "abc" into 0, this keeps "abc"; " 12 " gives "12".
    return Text(kSlipLogisticsId).trimmed();
}

void SlipPrintSettings::SetLogisticsId(int logisticsId)
{
    SetValue(kSlipLogisticsId, logisticsId);
}

QString SlipPrintSettings::LogisticsName()
{
    return Text(kSlipLogisticsName);
}

void SlipPrintSettings::SetLogistics(int logisticsId, const QString &name)
{
    // SetLogisticsId alone leaves the stored name as it was.
    SetLogisticsId(logisticsId);
    SetValue(kSlipLogisticsName, name);
}

bool SlipPrintSettings::PrintSlips()
{
    return Value(kPrintSlips, true).toBool();
}

void SlipPrintSettings::SetPrintSlips(bool print)
{
    SetValue(kPrintSlips, print);
}

bool SlipPrintSettings::PrintRemark()
{
    return Value(kPrintSlipRemark, false).toBool();
}

void SlipPrintSettings::SetPrintRemark(bool print)
{
    SetValue(kPrintSlipRemark, print);
}

} // namespace trade
} // namespace Zentrova
