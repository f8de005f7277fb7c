/*
 * Reads and writes the entries of one ini group. Getters go through Text and Value and setters
 * through SetValue, all using the same m_ini with m_group as the group. Call Sync after the
 * setters to learn whether the file took the values.
 */
#include "TradePlugin/core/PrintSettingsGroup.h"

namespace Zentrova {
namespace trade {

namespace {

const QString kGroupPrinter = QStringLiteral("printer");
const QString kGroupHorOffset = QStringLiteral("horoffset");
const QString kGroupVerOffset = QStringLiteral("veroffset");
const QString kGroupPaperName = QStringLiteral("paper_name");

} // namespace

// The group name is copied, so the argument need not outlive the call.
PrintSettingsGroup::PrintSettingsGroup(const QString &tradeIni, const QString &group)
    : m_ini(tradeIni)
    , m_group(group)
{
}

QString PrintSettingsGroup::Printer()
{
    return Text(kGroupPrinter);
}

void PrintSettingsGroup::SetPrinter(const QString &name)
{
    SetValue(kGroupPrinter, name);
}

QString PrintSettingsGroup::HorizontalOffset()
{
    return Offset(kGroupHorOffset);
}

QString PrintSettingsGroup::VerticalOffset()
{
    return Offset(kGroupVerOffset);
}

// Both texts are stored as typed; nothing here checks that they are numbers.
void PrintSettingsGroup::SetOffsets(const QString &horizontal, const QString &vertical)
{
    SetValue(kGroupHorOffset, horizontal);
    SetValue(kGroupVerOffset, vertical);
}

QString PrintSettingsGroup::PaperName()
{
    return Text(kGroupPaperName);
}

void PrintSettingsGroup::SetPaperName(const QString &text)
{
    SetValue(kGroupPaperName, text);
}

bool PrintSettingsGroup::Sync()
{
    return m_ini.Sync();
}

QVariant PrintSettingsGroup::Value(const QString &key, const QVariant &missing)
{
    return m_ini.GetValue(m_group, key, missing);
}

QString PrintSettingsGroup::Text(const QString &key)
{
    // An invalid variant, the default for a missing entry, turns into empty text.
    return Value(key).toString();
}

void PrintSettingsGroup::SetValue(const QString &key, const QVariant &value)
{
    m_ini.SetValue(m_group, key, value);
}

QString PrintSettingsGroup::Offset(const QString &key)
{
    const QString text = Text(key);
    // Only empty text is replaced; a stored "0" stays "0".
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

} // namespace trade
} // namespace Zentrova
