/*
 * Passes the slip dialogs' remembered choices straight through to one ini object and keeps no
 * copies, so a getter returns what that object gives at the moment of the call. Both offset
 * getters go through one helper that supplies the default.
 */
#include "TradePlugin/printing/SlipPrintSettings.h"

namespace Zentrova {
namespace trade {

namespace {

const QString kGroup = QStringLiteral("invoice");

} // namespace

SlipPrintSettings::SlipPrintSettings(const QString &tradeIni)
    : m_ini(tradeIni)
{
}

QString SlipPrintSettings::Printer()
{
    return m_ini.GetValue(kGroup, QStringLiteral("printer")).toString();
}

void SlipPrintSettings::SetPrinter(const QString &name)
{
    m_ini.SetValue(kGroup, QStringLiteral("printer"), name);
}

QString SlipPrintSettings::PaperName()
{
    return m_ini.GetValue(kGroup, QStringLiteral("paper_name")).toString();
}

void SlipPrintSettings::SetPaperName(const QString &text)
{
    m_ini.SetValue(kGroup, QStringLiteral("paper_name"), text);
}

QString SlipPrintSettings::HorizontalOffset()
{
    return Offset(QStringLiteral("horoffset"));
}

QString SlipPrintSettings::VerticalOffset()
{
    return Offset(QStringLiteral("veroffset"));
}

void SlipPrintSettings::SetOffsets(const QString &horizontal, const QString &vertical)
{
    m_ini.SetValue(kGroup, QStringLiteral("horoffset"), horizontal);
    m_ini.SetValue(kGroup, QStringLiteral("veroffset"), vertical);
}

QString SlipPrintSettings::Offset(const QString &key)
{
    const QString text = m_ini.GetValue(kGroup, key).toString();
    // An offset stored as an empty text reads as "0.00" just like a missing one, while a stored
    // "1.5" comes back as typed, neither padded nor checked to be a number.
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

} // namespace trade
} // namespace Zentrova
