#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Zentrova {
namespace trade {

// The template editors' font tool bar and font dialog without widgets: the
// entries of the size and spacing lists, the entry shown for an item's font,
// and which choice changes the item (one undo step each) and which leaves it
// as it is (no step). Sizes in points, spacings in percent, as the item
// record keeps them.
class TemplateFontRules
{
public:
    // "6" to "72".
    static QStringList SizeEntries();
    // "100" to "190" in steps of 10.
    static QStringList SpacingEntries();
    // The entry a list shows for text: the one equal to it, else the first.
    static int ShownEntry(const QStringList &entries, const QString &text);
    static QString SizeText(int pointSize);
    // The 'g' form, six digits unless told: 100, 105, 112.5.
    static QString SpacingText(double letterSpacing, int precision = 6);

    static bool FamilyChanges(const TEMPLATE_ITEM_INFO &record, const QString &family);
    // The size an entry sets; none for no entry or the record's own size.
    static std::optional<int> ChosenSize(const TEMPLATE_ITEM_INFO &record, const QString &entry);
    // The spacing an entry sets; none for no entry or the record's own spacing.
    static std::optional<int> ChosenSpacing(const TEMPLATE_ITEM_INFO &record, const QString &entry);
    // Bold for a weight below 51, else normal: every click changes the item.
    static int ToggledWeight(int weight);
    // A family of the font dialog is applied when it names one font: split
    // at "," it gives one part (the waybill editor keeps empty parts, the
    // slip editor drops them).
    static bool DialogFamilyAccepted(const QString &family, Qt::SplitBehavior parts);
};

} // namespace trade
} // namespace Zentrova
