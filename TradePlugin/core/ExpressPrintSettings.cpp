#include "TradePlugin/core/ExpressPrintSettings.h"

namespace Zentrova {
namespace trade {

namespace {

const QString kPrinter = QStringLiteral("printer");
const QString kHorOffset = QStringLiteral("horoffset");
const QString kVerOffset = QStringLiteral("veroffset");
const QString kTemplate = QStringLiteral("expressname");
const QString kMerge = QStringLiteral("iscombine");
const QString kFirstWaybill = QStringLiteral("awbno");

} // namespace

const QString ExpressPrintSettings::Group = QStringLiteral("express");

ExpressPrintSettings::ExpressPrintSettings(const QString &tradeIni)
    : m_ini(tradeIni)
{
}

QString ExpressPrintSettings::Printer()
{
    return Text(kPrinter);
}

void ExpressPrintSettings::SetPrinter(const QString &name)
{
    m_ini.SetValue(Group, kPrinter, name);
}

QString ExpressPrintSettings::HorizontalOffset()
{
    return Offset(kHorOffset);
}

QString ExpressPrintSettings::VerticalOffset()
{
    return Offset(kVerOffset);
}

void ExpressPrintSettings::SetOffsets(const QString &horizontal, const QString &vertical)
{
    m_ini.SetValue(Group, kHorOffset, horizontal);
    m_ini.SetValue(Group, kVerOffset, vertical);
}

QString ExpressPrintSettings::TemplateName()
{
    return Text(kTemplate);
}

void ExpressPrintSettings::SetTemplateName(const QString &name)
{
    m_ini.SetValue(Group, kTemplate, name);
}

bool ExpressPrintSettings::Merge()
{
    return m_ini.GetValue(Group, kMerge, false).toBool();
}

void ExpressPrintSettings::SetMerge(bool merge)
{
    m_ini.SetValue(Group, kMerge, merge);
}

QString ExpressPrintSettings::FirstWaybill()
{
    return Text(kFirstWaybill);
}

void ExpressPrintSettings::SetFirstWaybill(const QString &number)
{
    m_ini.SetValue(Group, kFirstWaybill, number);
}

bool ExpressPrintSettings::Sync()
{
    return m_ini.Sync();
}

QString ExpressPrintSettings::Text(const QString &key)
{
    return m_ini.GetValue(Group, key).toString();
}

QString ExpressPrintSettings::Offset(const QString &key)
{
    const QString text = Text(key);
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

} // namespace trade
} // namespace Zentrova
