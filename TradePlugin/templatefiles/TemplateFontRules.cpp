/*
 * Translates between the font values of a template item and the texts of the choice lists for size
 * and spacing. The lists hold plain whole numbers as text, and ShownEntry finds a current value in
 * them by exact text. The Chosen functions go the other way and return a value only when it
 * differs from the record. No state is kept.
 */
#include "TradePlugin/templatefiles/TemplateFontRules.h"

namespace Zentrova {
namespace trade {

namespace {

const int kSmallestSize = 6;
const int kLargestSize = 72;
const int kNormalSpacing = 100;
const int kWidestSpacing = 190;
const int kSpacingStep = 10;
const int kBoldWeight = 75;
const int kNormalWeight = 50;
const int kLightestBold = 51;

} // namespace

QStringList TemplateFontRules::SizeEntries()
{
    QStringList entries;
    for (int size = kSmallestSize; size <= kLargestSize; ++size)
        entries << QString::number(size);
    return entries;
}

QStringList TemplateFontRules::SpacingEntries()
{
    QStringList entries;
    for (int spacing = kNormalSpacing; spacing <= kWidestSpacing; spacing += kSpacingStep)
        entries << QString::number(spacing);
    return entries;
}

int TemplateFontRules::ShownEntry(const QStringList &entries, const QString &text)
{
    // A text that is not listed gives -1 and is raised to the first entry: size 80 shows as 6.
    return qMax(0, entries.indexOf(text));
}

QString TemplateFontRules::SizeText(int pointSize)
{
    return QString::number(pointSize);
}

QString TemplateFontRules::SpacingText(double letterSpacing, int precision)
{
    // The format 'g' drops trailing zeros, so 110.0 with precision 6 gives "110" and matches an
    // entry; with precision 2 it would give "1.1e+02" and match none.
    return QString::number(letterSpacing, 'g', precision);
}

bool TemplateFontRules::FamilyChanges(const TEMPLATE_ITEM_INFO &record, const QString &family)
{
    return record.FontName != family;
}

std::optional<int> TemplateFontRules::ChosenSize(const TEMPLATE_ITEM_INFO &record, const QString &entry)
{
    // No value means there is nothing to change, so a caller can tell that from a chosen size.
    if (entry.isEmpty() || entry.toInt() == record.FontSize)
        return std::nullopt;
    return entry.toInt();
}

std::optional<int> TemplateFontRules::ChosenSpacing(const TEMPLATE_ITEM_INFO &record, const QString &entry)
{
    if (entry.isEmpty() || entry.toInt() == record.FontLetterSpace)
        return std::nullopt;
    return entry.toInt();
}

int TemplateFontRules::ToggledWeight(int weight)
{
    // Weights from 51 up count as bold: 50 becomes 75, while 63 becomes 50.
    return weight < kLightestBold ? kBoldWeight : kNormalWeight;
}

bool TemplateFontRules::DialogFamilyAccepted(const QString &family, Qt::SplitBehavior parts)
{
    // A name with a comma between two parts is refused. The split behaviour decides the edges:
    // "A," is one part when empty parts are skipped and two when they are kept, and an empty name
    // passes only when they are kept.
    return family.split(QLatin1Char(','), parts).size() == 1;
}

} // namespace trade
} // namespace Zentrova
